// The title bar's queue counters, their drop-down lists of waiting, chatting and transferred
// visitors, the waiting-visitor notice and the queue queries of the main window.

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Frame/MainFrame/MainTitlebarShared.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/MainFrame/UnitTitlebarCounter.h"
#include "agent/BusinessAgent.h"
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
    for (int i = 0; i < list.Count(); ++i) {
        QString line = QString::fromStdString(list.GetLineAt(i));
        line.replace('\r', ' ').replace('\n', ' ');
        text += line + '\n';
    }
    return text;
}

}  // namespace

std::string WaitTimeText(int64_t nowMs, int64_t waitStartMs) {
    const int64_t elapsed = nowMs > waitStartMs ? (nowMs - waitStartMs) / 1000 : 0;
    char text[48];
    std::snprintf(text, sizeof text, "%02" PRId64 ":%02d:%02d", elapsed / 3600,
                  static_cast<int>(elapsed / 60 % 60), static_cast<int>(elapsed % 60));
    return text;
}

bool CompareWaitItems(const KWaitItemInfo& a, const KWaitItemInfo& b) {
    if (a.WaitStart != b.WaitStart) return a.WaitStart < b.WaitStart;
    return QString::fromStdString(a.Text) > QString::fromStdString(b.Text);
}

std::string TMainTitlebarFrame::GetWaitTimeText(const Visitor* visitor) const {
    if (!visitor || !g_BusinessAgent) return "";
    return WaitTimeText(g_BusinessAgent->GetServerTimestamp(), visitor->waitStartTime);
}

void TMainTitlebarFrame::AdjustQueueButtonWidth(TTitlebarCounter* counter, int count, int extra) {
    const int base = count >= 100 ? 110 : count >= 10 ? 104 : 97;
    const int wanted = static_cast<int>(SystemScale * (base + extra));
    if (counter->width() != wanted || counter->minimumWidth() != wanted) counter->setFixedWidth(wanted);
}

void TMainTitlebarFrame::SetCounter(TTitlebarCounter* counter, const QString& text, int count, int extra) {
    AdjustQueueButtonWidth(counter, count, extra);
    counter->SetHintText(text);
    counter->setEnabled(count > 0);
    counter->update();
}

void TMainTitlebarFrame::UpdateNavCounter(TNavigationList* list, TZCustomListBox* box,
                                          TTitlebarCounter* counter, int extra) {
    const QString rows = RowsText(*list);
    if (box && rows == box->GetItemsText()) return;
    SetCounter(counter, QString::fromStdString(list->GetTitle()), list->Count(), extra);
    if (box) box->SetItemsText(rows);
}

void TMainTitlebarFrame::UpdateQueueLists() {
    if (!WaitForChatNavList || !TransferChatNavList || !ChatWithMeNavList) return;
    WaitForChatNavList->ClearAll();
    TransferChatNavList->ClearAll();
    ChatWithMeNavList->ClearAll();
    const VisitorManager* buckets = VisitorManager::GetInstance();
    const int limit = AppConfig::GetGeneralConfig()->WaitForCnt;  // 0: all
    int listed = 0;
    for (Visitor* v : buckets->waitingVisitors) {
        if (limit > 0 && listed >= limit) break;
        if (!v) continue;
        WaitForChatNavList->AddVisitor(v);
        ++listed;
    }
    for (Visitor* v : buckets->otherVisitors)
        if (v && v->state == 5) TransferChatNavList->AddVisitor(v);
    for (Visitor* v : buckets->myChatVisitors)
        if (v) ChatWithMeNavList->AddVisitor(v);

    const bool english = AppLanguage::GetInstance()->GetLanguage() == "en";
    UpdateNavCounter(ChatWithMeNavList.get(), ChatWithMeListBox, Button_ChatWithMe, english ? 55 : 0);
    UpdateNavCounter(TransferChatNavList.get(), TransferChatListBox, Button_TransferChat, english ? 18 : 0);

    const int waiting = GetWaitingVisitorCount();
    std::string text = Text(10007, "在线排队");
    if (waiting > 0) text += "(" + std::to_string(waiting) + ")";
    SetCounter(Button_WaitForChat, QString::fromStdString(text), waiting, english ? 60 : 0);

    const int calls = g_BusinessAgent ? g_BusinessAgent->WaitingCallCount : 0;
    text = Text(10004, "呼叫排队");
    if (calls >= 1) text += "(" + std::to_string(calls) + ")";
    SetCounter(Button_WaitForCall, QString::fromStdString(text), calls >= 1 ? calls : 0, english ? 60 : 0);

    if (WaitForChatListBox && WaitForChatListBox->IsShown) {
        if (WaitForChatNavList->Count() == 0)
            WaitForChatListBox->CloseList();
        else
            UpdateWaitForChatList();
    }
}

void TMainTitlebarFrame::UpdateWaitForChatList() {
    if (!WaitForChatListBox || !WaitForChatNavList) return;
    WaitForChatListBox->ClearItems();
    WaitForChatListBox->SetItemsText("");
    m_waitItems.clear();
    const BusinessAgent* agent = g_BusinessAgent;
    if (!agent) return;
    const int64_t now = agent->GetServerTimestamp();
    const std::string format = StringText(10133, "访客%s请求对话");
    for (int i = 0; i < WaitForChatNavList->Count(); ++i) {
        const std::string id = WaitForChatNavList->GetVisitorIdAt(i);
        Visitor* v = agent->GetVisitorByID(id);
        if (!v || v->state != 1) continue;
        if (v->waitStartTime > now && std::find(m_futureStampsLogged.begin(), m_futureStampsLogged.end(),
                                                id) == m_futureStampsLogged.end()) {
            // The service's clock and ours disagree; the visitor is listed as just arrived.
            LOG_WARN(VPOS, "a wait-start time ahead of the server time; shown as 00:00:00");
            m_futureStampsLogged.push_back(id);
        }
        m_waitItems.emplace_back(id, FillIn(format, v->GetDisplayName()), WaitTimeText(now, v->waitStartTime),
                                 v->waitStartTime);
    }
    std::stable_sort(m_waitItems.begin(), m_waitItems.end(), CompareWaitItems);
    const Visitor* current = agent->GetCurVisitor();
    int selected = -1;
    for (size_t n = 0; n < m_waitItems.size(); ++n) {
        if (current && current->id == m_waitItems[n].VisitorId) selected = static_cast<int>(n);
        QString row = QString::fromStdString(m_waitItems[n].Text);
        row.replace('\r', ' ').replace('\n', ' ');
        WaitForChatListBox->AddTextItem(row, QString::fromStdString(m_waitItems[n].WaitTime));
    }
    WaitForChatListBox->ItemIndex = selected;
    WaitForChatListBox->DrawList();
}

TZCustomListBox* TMainTitlebarFrame::CreateListBox(int kind) {
    auto* box = new TZCustomListBox(this, SystemScale);
    box->setObjectName(kind == kWaitForChat  ? "WaitForChatListBox"
                       : kind == kChatWithMe ? "ChatWithMeListBox"
                                             : "TransferChatListBox");
    box->SetFontName(QString::fromStdString(g_BusinessAgent ? g_BusinessAgent->GetFontName() : "微软雅黑"));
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
    const Visitor* current = g_BusinessAgent ? g_BusinessAgent->GetCurVisitor() : nullptr;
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
    if (!g_BusinessAgent || !g_BusinessAgent->CanReceiveOnline()) {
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
    const Visitor* v = g_BusinessAgent ? g_BusinessAgent->GetCurVisitor() : nullptr;
    if (v) {
        if (v->state == 1) {
            if (WaitForChatListBox && WaitForChatNavList)
                WaitForChatListBox->SetItemIndex(WaitForChatNavList->IndexOfVisitor(v));
        } else if (v->IsChatting()) {
            if (ChatWithMeListBox && ChatWithMeNavList)
                ChatWithMeListBox->SetItemIndex(ChatWithMeNavList->IndexOfVisitor(v));
        } else if (v->state == 5) {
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
        if (g_BusinessAgent && g_BusinessAgent->NotifySystem)
            g_BusinessAgent->NotifySystem(notice);
        else
            LOG_INFO(VPOS, "a visitor waits; no notification manager to show it");
    }
    if (!TimerReplaySound.isActive()) TimerReplaySound.start();
    TRACE_OUT("");
}

void TMainTitlebarFrame::TimerReplaySoundTimer() {
    // Repeats the scene's sound while visitors wait now (the rows of the last drop-down build
    // may be old), and stops once the queue is empty.
    if (WaitForChatNavList && WaitForChatNavList->Count() > 0 && g_BusinessAgent &&
        g_BusinessAgent->NotifySystem) {
        NotifySysParameter notice;
        notice.type = 7;
        notice.id = 2;
        g_BusinessAgent->NotifySystem(notice);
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
