// The title bar's queue counters, their drop-down lists of waiting, chatting and transferred
// visitors, the waiting-visitor notice and the queue queries of the main window.

#include <algorithm>
#include <string_view>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Frame/MainFrame/MainTitlebarShared.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/MainFrame/UnitTitlebarCounter.h"
#include "agent/AgentCallCenter.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSlots.h"
#include "model/NavigationList.h"
#include "model/Visitor.h"
#include "model/VisitorManager.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

using namespace TitlebarShared;

namespace {

enum ListKind { kWaitForChat = 0, kChatWithMe = 1, kTransferChat = 2 };

// A visitor list's lines as the drop-down's rows; a line break inside a line (a visitor's name)
// would split a row from its visitor id, so it becomes a blank.
QString RowsText(const TNavigationList& list) {
    QString text;
    for (const std::string& lineText : list.Lines()) {
        QString line = QString::fromStdString(lineText);
        line.replace('\r', ' ').replace('\n', ' ');
        text += line + '\n';
    }
    return text;
}

// The wait since the stamp as "hh:mm:ss" into out (room for 32); returns its length.
size_t FormatWaitTime(char* out, int64_t nowMs, int64_t waitStartMs) {
    // As unsigned: any two stamps have their true distance.
    const uint64_t elapsed =
        nowMs > waitStartMs ? (static_cast<uint64_t>(nowMs) - static_cast<uint64_t>(waitStartMs)) / 1000 : 0;
    char hours[24];
    size_t digits = 0;
    for (uint64_t h = elapsed / 3600; h > 0 || digits < 2; h /= 10)
        hours[digits++] = static_cast<char>('0' + h % 10);
    size_t n = 0;
    while (digits > 0) out[n++] = hours[--digits];
    const int minutes = static_cast<int>(elapsed / 60 % 60), seconds = static_cast<int>(elapsed % 60);
    out[n++] = ':';
    out[n++] = static_cast<char>('0' + minutes / 10);
    out[n++] = static_cast<char>('0' + minutes % 10);
    out[n++] = ':';
    out[n++] = static_cast<char>('0' + seconds / 10);
    out[n++] = static_cast<char>('0' + seconds % 10);
    return n;
}

// Greater row text first, as the list always compared its rows.
bool RowTextFirst(const std::string& a, const std::string& b) {
    return QString::fromStdString(a) > QString::fromStdString(b);
}

// The row's time text written over its old one when of the same length (the usual case), so
// the refresh of every second allocates nothing.
void SetTimeText(ItemInfo& row, const char* text, size_t length) {
    if (row.TimeText.size() != static_cast<qsizetype>(length)) {
        row.TimeText = QString::fromLatin1(text, static_cast<qsizetype>(length));
        return;
    }
    QChar* chars = row.TimeText.data();
    for (size_t i = 0; i < length; ++i) chars[i] = QLatin1Char(text[i]);
}

}  // namespace

std::string WaitTimeText(int64_t nowMs, int64_t waitStartMs) {
    char text[32];
    return std::string(text, FormatWaitTime(text, nowMs, waitStartMs));
}

bool CompareWaitItems(const KWaitItemInfo& a, const KWaitItemInfo& b) {
    if (a.WaitStart != b.WaitStart) return a.WaitStart < b.WaitStart;
    if (a.Text == b.Text) return false;
    return RowTextFirst(a.Text, b.Text);
}

std::string TMainTitlebarFrame::GetWaitTimeText(const Visitor* visitor) const {
    if (!visitor || !CurrentAgentFaces()) return "";
    return WaitTimeText(CurrentAgentFaces().lookup->GetServerTimestamp(), visitor->waitStartTime);
}

void TMainTitlebarFrame::AdjustQueueButtonWidth(TTitlebarCounter* counter, int count, int extra) {
    const int base = count >= 100 ? 110 : count >= 10 ? 104 : 97;
    const int wanted = static_cast<int>(SystemScale * (base + extra));
    counter->SetWidth(wanted);
}

void TMainTitlebarFrame::SetCounter(TTitlebarCounter* counter, const QString& text, int count, int extra) {
    // Refreshed every slice: the counter draws itself again only when its text, width or
    // enabled state changes.
    AdjustQueueButtonWidth(counter, count, extra);
    counter->SetHintText(text);
    counter->setEnabled(count > 0);
}

void TMainTitlebarFrame::UpdateNavCounter(TNavigationList* list, TZCustomListBox* box,
                                          TTitlebarCounter* counter, int extra) {
    // The lines as the box last took them: an unchanged list costs one comparison.
    std::vector<std::string>& applied =
        list == ChatWithMeNavList.get() ? m_chatLinesApplied : m_transferLinesApplied;
    if (box && list->Lines() == applied) return;
    const QString rows = RowsText(*list);
    if (!box || rows != box->GetItemsText()) {
        SetCounter(counter, QString::fromStdString(list->GetTitle()), list->Count(), extra);
        if (box) box->SetItemsText(rows);
    }
    applied = list->Lines();
}

void TMainTitlebarFrame::UpdateQueueLists() {
    if (!WaitForChatNavList || !TransferChatNavList || !ChatWithMeNavList) return;
    WaitForChatNavList->ClearAll();
    TransferChatNavList->ClearAll();
    ChatWithMeNavList->ClearAll();
    const VisitorManager* buckets = VisitorManager::GetInstance();
    const int limit = AppConfig::GetGeneralConfig()->WaitForCnt;  // 0: all
    int listed = 0;
    m_waitingListed.clear();
    for (Visitor* v : buckets->waitingVisitors) {
        if (limit > 0 && listed >= limit) break;
        if (!v) continue;
        const int before = WaitForChatNavList->Count();
        WaitForChatNavList->AddVisitor(v);
        if (WaitForChatNavList->Count() > before) m_waitingListed.push_back(v);
        ++listed;
    }
    for (Visitor* v : buckets->otherVisitors)
        if (v && v->state == VisitorState::TransferOffered) TransferChatNavList->AddVisitor(v);
    for (Visitor* v : buckets->myChatVisitors)
        if (v) ChatWithMeNavList->AddVisitor(v);

    const bool english = AppLanguage::GetInstance()->GetLanguage() == "en";
    UpdateNavCounter(ChatWithMeNavList.get(), ChatWithMeListBox, Button_ChatWithMe, english ? 55 : 0);
    UpdateNavCounter(TransferChatNavList.get(), TransferChatListBox, Button_TransferChat, english ? 18 : 0);

    const int waiting = GetWaitingVisitorCount();
    std::string text = Text(10007, "在线排队");
    if (waiting > 0) text += "(" + std::to_string(waiting) + ")";
    SetCounter(Button_WaitForChat, QString::fromStdString(text), waiting, english ? 60 : 0);

    const int calls = CurrentAgentFaces() ? CurrentAgentFaces().callCenter->WaitingCallCount : 0;
    text = Text(10004, "呼叫排队");
    if (calls >= 1) text += "(" + std::to_string(calls) + ")";
    SetCounter(Button_WaitForCall, QString::fromStdString(text), calls >= 1 ? calls : 0, english ? 60 : 0);

    if (WaitForChatListBox && WaitForChatListBox->IsShown) {
        if (WaitForChatNavList->Count() == 0)
            WaitForChatListBox->CloseList();
        else
            UpdateWaitForChatList(true);
    }
    m_waitingListed.clear();
}

void TMainTitlebarFrame::UpdateWaitForChatList(bool justListed) {
    if (!WaitForChatListBox || !WaitForChatNavList) return;
    const AgentFaces agent = CurrentAgentFaces();
    m_waitOrder.clear();
    const int64_t now = agent ? agent.lookup->GetServerTimestamp() : 0;
    if (agent) ListWaitingVisitors(agent, now, justListed);
    ShowWaitRows(now);
    const Visitor* current = agent ? agent.lookup->GetCurVisitor() : nullptr;
    int selected = -1;
    if (current)
        for (size_t n = 0; n < m_waitItems.size(); ++n)
            if (current->id == m_waitItems[n].VisitorId) selected = static_cast<int>(n);
    WaitForChatListBox->ItemIndex = selected;
    WaitForChatListBox->DrawList();
}

void TMainTitlebarFrame::ListWaitingVisitors(const AgentFaces& agent, int64_t now, bool justListed) {
    const std::vector<std::string>& ids = WaitForChatNavList->NavVisitorIds;
    const std::vector<std::string>& lines = WaitForChatNavList->Lines();
    const size_t count = std::min(ids.size(), lines.size());
    // Right after the refill the list's visitors are those just taken from the buckets;
    // later (a click) they are looked up again, as one may have gone meanwhile.
    const bool listed = justListed && m_waitingListed.size() == count;
    m_waitOrder.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const std::string& id = ids[i];
        Visitor* v = listed ? m_waitingListed[i] : agent.lookup->GetVisitorByID(id);
        if (!v || v->state != VisitorState::Waiting) continue;
        if (v->waitStartTime > now && std::find(m_futureStampsLogged.begin(), m_futureStampsLogged.end(),
                                                id) == m_futureStampsLogged.end()) {
            // The service's clock and ours disagree; the visitor is listed as just arrived.
            LOG_WARN(VPOS, "a wait-start time ahead of the server time; shown as 00:00:00");
            m_futureStampsLogged.push_back(id);
        }
        // A visitor without a wait-start stamp counts as just arrived.
        m_waitOrder.push_back({v->waitStartTime > 0 ? v->waitStartTime : now, static_cast<uint32_t>(i)});
    }
    // Equal rows keep the queue's order.
    std::sort(m_waitOrder.begin(), m_waitOrder.end(), [&lines](const WaitPlace& a, const WaitPlace& b) {
        if (a.start != b.start) return a.start < b.start;
        const std::string &x = lines[a.position], &y = lines[b.position];
        if (x != y) return RowTextFirst(x, y);
        return a.position < b.position;
    });
}

void TMainTitlebarFrame::ShowWaitRows(int64_t now) {
    const std::vector<std::string>& ids = WaitForChatNavList->NavVisitorIds;
    // The list's line is the row text: "String"/10133 with the visitor's display name.
    const std::vector<std::string>& lines = WaitForChatNavList->Lines();
    // The same visitors in the same order (the usual refresh, once a second): only the wait
    // times change, so the rows keep their measured captions.
    bool sameRows = m_waitItems.size() == m_waitOrder.size() &&
                    WaitForChatListBox->GetCount() == static_cast<int>(m_waitItems.size());
    for (size_t n = 0; sameRows && n < m_waitOrder.size(); ++n) {
        const uint32_t at = m_waitOrder[n].position;
        sameRows = m_waitItems[n].VisitorId == ids[at] && m_waitItems[n].Text == lines[at];
    }
    char wait[32];
    if (sameRows) {
        for (size_t n = 0; n < m_waitOrder.size(); ++n) {
            KWaitItemInfo& item = m_waitItems[n];
            item.WaitStart = m_waitOrder[n].start;
            const size_t length = FormatWaitTime(wait, now, item.WaitStart);
            if (std::string_view(wait, length) == item.WaitTime) continue;
            item.WaitTime.assign(wait, length);
            SetTimeText(*WaitForChatListBox->GetItemInfo(static_cast<int>(n)), wait, length);
        }
        return;
    }
    m_waitItems.clear();
    m_waitItems.reserve(m_waitOrder.size());
    WaitForChatListBox->ClearItems();
    WaitForChatListBox->SetItemsText("");
    for (const WaitPlace& place : m_waitOrder) {
        const size_t length = FormatWaitTime(wait, now, place.start);
        m_waitItems.emplace_back(ids[place.position], lines[place.position], std::string(wait, length),
                                 place.start);
        QString row = QString::fromStdString(m_waitItems.back().Text);
        row.replace('\r', ' ').replace('\n', ' ');
        WaitForChatListBox->AddTextItem(row, QString::fromLatin1(wait, static_cast<qsizetype>(length)));
    }
}

TZCustomListBox* TMainTitlebarFrame::CreateListBox(int kind) {
    auto* box = new TZCustomListBox(this, SystemScale);
    box->setObjectName(kind == kWaitForChat  ? "WaitForChatListBox"
                       : kind == kChatWithMe ? "ChatWithMeListBox"
                                             : "TransferChatListBox");
    box->SetFontName(QString::fromStdString(CurrentAgentFaces() ? CurrentAgentFaces().checks->GetFontName()
                                                                : kInterfaceFace));
    box->OnItemClick = [this, kind](QObject* sender) {
        if (kind == kWaitForChat)
            ZCLB_WaitForChatClick(sender);
        else if (kind == kChatWithMe)
            ZCLB_ChatWithMeClick(sender);
        else
            ZCLB_TransferChatClick(sender);
    };
    box->SetAutoSize(true);
    if (kind == kWaitForChat) box->ShowTimeColumn = true;
    box->SetHighlightColor(kListHighlight);
    box->SetSelectedFontColor(0);
    box->SetFontColor(0);
    return box;
}

void TMainTitlebarFrame::CreateNavigationBar() {
    TRACE_IN();
    if (!WaitForChatListBox) (WaitForChatListBox = CreateListBox(kWaitForChat))->hide();
    if (!ChatWithMeListBox) (ChatWithMeListBox = CreateListBox(kChatWithMe))->hide();
    if (!TransferChatListBox) (TransferChatListBox = CreateListBox(kTransferChat))->hide();
    if (!ChatWithMeNavList) ChatWithMeNavList = std::make_unique<TNavigationList>(2);
    if (!TransferChatNavList) TransferChatNavList = std::make_unique<TNavigationList>(1);
    if (!WaitForChatNavList) WaitForChatNavList = std::make_unique<TNavigationList>(0);
    TRACE_OUT("");
}

void TMainTitlebarFrame::Button_ChatWithMeClick(QObject* sender) {
    TRACE_IN();
    const Visitor* current = CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetCurVisitor() : nullptr;
    auto* counter = qobject_cast<QWidget*>(sender);
    if (sender == Button_WaitForChat) {
        if (!WaitForChatListBox) WaitForChatListBox = CreateListBox(kWaitForChat);
        const QPoint at = BelowButton(counter);
        UpdateWaitForChatList();
        WaitForChatListBox->ShowAt(at.x(), at.y());
    } else if (sender == Button_ChatWithMe || sender == Button_TransferChat) {
        const bool chat = sender == Button_ChatWithMe;
        QPointer<TZCustomListBox>& box = chat ? ChatWithMeListBox : TransferChatListBox;
        if (!box) box = CreateListBox(chat ? kChatWithMe : kTransferChat);
        const QPoint at = BelowButton(counter);
        box->ShowAt(at.x(), at.y());
        const TNavigationList* list = chat ? ChatWithMeNavList.get() : TransferChatNavList.get();
        box->SetItemIndex(list && current ? list->IndexOfVisitor(current) : -1);
    }
    TRACE_OUT("");
}

void TMainTitlebarFrame::ZCLB_WaitForChatClick(QObject*) {
    TRACE_IN();
    constexpr const char* kTag = "ZCLB_WaitForChatClick";
    if (!CurrentAgentFaces() || !CurrentAgentFaces().checks->CanReceiveOnline()) {
        LOG_WARN(kTag, "Has no priviledge !");
        return;
    }
    const int row = WaitForChatListBox ? WaitForChatListBox->ItemIndex : -1;
    if (row < 0 || row >= static_cast<int>(m_waitItems.size())) {
        LOG_WARN(kTag, "The ItemIndex is -1 .");
        return;
    }
    const std::string vid = m_waitItems[static_cast<size_t>(row)].VisitorId;
    if (vid.empty()) {
        LOG_WARN(kTag, "The vid is empty .");
        return;
    }
    Publish([vid](::Listener& l) { l.OnTitlebarWaitforChatClick(vid); }, VPOS);
    TRACE_OUT("");
}

void TMainTitlebarFrame::ZCLB_ChatWithMeClick(QObject*) {
    TRACE_IN();
    const int row = ChatWithMeListBox ? ChatWithMeListBox->ItemIndex : -1;
    const std::string vid = ChatWithMeNavList ? ChatWithMeNavList->GetVisitorIdAt(row) : "";
    Publish([vid](::Listener& l) { l.OnTitlebarChatWithMeClick(vid); }, VPOS);
    TRACE_OUT("");
}

void TMainTitlebarFrame::ZCLB_TransferChatClick(QObject*) {
    TRACE_IN();
    const int row = TransferChatListBox ? TransferChatListBox->ItemIndex : -1;
    const std::string vid = TransferChatNavList ? TransferChatNavList->GetVisitorIdAt(row) : "";
    Publish([vid](::Listener& l) { l.OnTitlebarTransferChatClick(vid); }, VPOS);
    TRACE_OUT("");
}

void TMainTitlebarFrame::UpdateCurVisitorForNavigationBarImpl() {
    TRACE_IN();
    for (TZCustomListBox* box :
         {WaitForChatListBox.data(), ChatWithMeListBox.data(), TransferChatListBox.data()})
        if (box) box->SetItemIndex(0);
    const Visitor* v = CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetCurVisitor() : nullptr;
    if (v) {
        if (v->state == VisitorState::Waiting) {
            if (WaitForChatListBox && WaitForChatNavList)
                WaitForChatListBox->SetItemIndex(WaitForChatNavList->IndexOfVisitor(v));
        } else if (v->IsChatting()) {
            if (ChatWithMeListBox && ChatWithMeNavList)
                ChatWithMeListBox->SetItemIndex(ChatWithMeNavList->IndexOfVisitor(v));
        } else if (v->state == VisitorState::TransferOffered) {
            if (TransferChatListBox && TransferChatNavList)
                TransferChatListBox->SetItemIndex(TransferChatNavList->IndexOfVisitor(v));
        }
    }
    TRACE_OUT("");
}

void TMainTitlebarFrame::OnVisitorWaitForChattingImpl(Visitor* visitor) {
    TRACE_IN();
    if (visitor) {
        NotifySysParameter notice;
        notice.type = 7;  // the scene "OnVisitorWaitForChatting"
        notice.title = visitor->id;
        notice.content = FillIn(Text(10134, "访客 %s 请求对话。"), visitor->GetDisplayName());
        notice.id = 2;
        if (CurrentAgentFaces() && CurrentAgentFaces().eventSlots->NotifySystem)
            CurrentAgentFaces().eventSlots->NotifySystem(notice);
        else
            LOG_INFO(VPOS, "a visitor waits; no notification manager to show it");
    }
    if (!TimerReplaySound.isActive()) TimerReplaySound.start();
    TRACE_OUT("");
}

void TMainTitlebarFrame::TimerReplaySoundTimer() {
    // Repeats the scene's sound while visitors wait now (the rows of the last drop-down build
    // may be old), and stops once the queue is empty.
    if (WaitForChatNavList && WaitForChatNavList->Count() > 0 && CurrentAgentFaces() &&
        CurrentAgentFaces().eventSlots->NotifySystem) {
        NotifySysParameter notice;
        notice.type = 7;
        notice.id = 2;
        CurrentAgentFaces().eventSlots->NotifySystem(notice);
    } else {
        TimerReplaySound.stop();
    }
}

void TMainTitlebarFrame::StopReplaySound() {
    TimerReplaySound.stop();
}

void TMainTitlebarFrame::UpdateVisitorNewMessage(Visitor* visitor) {
    TRACE_IN();
    constexpr const char* kTag = "UpdateVisitorNewMessage";
    if (!visitor) {
        LOG_WARN(kTag, "The v is NULL!");
        return;
    }
    if (ChatWithMeNavList && ChatWithMeListBox && ChatWithMeListBox->ItemIndex >= 0) {
        if (ChatWithMeNavList->IndexOfVisitor(visitor) >= 0) ChatWithMeNavList->AddVisitor(visitor);
        const int position = ChatWithMeNavList->IndexOfVisitor(visitor);
        ChatWithMeListBox->SetItemsText(RowsText(*ChatWithMeNavList));
        m_chatLinesApplied = ChatWithMeNavList->Lines();
        ChatWithMeListBox->SetItemIndex(position);
    } else {
        LOG_WARN(kTag, "Check failed!");
    }
    TRACE_OUT("");
}

Visitor* TMainTitlebarFrame::GetLongestWaitingVisitor() const {
    Visitor* longest = nullptr;
    for (Visitor* v : VisitorManager::GetInstance()->waitingVisitors)
        if (v && (!longest || v->waitStartTime < longest->waitStartTime)) longest = v;
    return longest;
}

int TMainTitlebarFrame::GetWaitingVisitorCount() const {
    return static_cast<int>(VisitorManager::GetInstance()->waitingVisitors.size());
}

}  // namespace Quillmead::Vostrel
