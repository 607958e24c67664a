// AI help in the input box: polishing (the menu, the mask, the answer), text correction while
// typing (requests, the cache, the order of answers, the marks) and chat hosting.
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "AI/TextCorrectCacheKeeper.h"
#include "AI/UnitAiBeautifyMaskForm.h"
#include "AI/UnitAiCorrectTooltipForm.h"
#include "Common/StringUtil.h"
#include "Common/Utf16.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/RichEditData.h"
#include "Component/TCRichEdit.h"
#include "Frame/VisitorChat/AiBeautifyPopMenu.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "agent/AgentAssistantCalls.h"
#include "agent/AgentChecks.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSettings.h"
#include "model/Beautify.h"
#include "model/TextCorrectCache.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "session/FunctionControl.h"
#include "session/OperatorRights.h"
#include "session/RightIndex.h"
#include "ui/UnitCustomMessageBox.h"

using namespace Quillmead::Vostrel;
using Quillmead::Component::RC_IDENTIFIED_IMAGE;
using Quillmead::Component::RC_LOCAL_IMAGE;
using Quillmead::Component::RC_REMOTE_IMAGE;
using Quillmead::Component::RC_TEXT;
using Quillmead::Component::RichEditElementList;
using Quillmead::Component::VostrelRichEditFormatElement;

// How long a polishing request may run; the tests shorten it
// (tests/Frame/VisitorChat/ChatInputTestAccess.h).
namespace ChatInputState {

// Read each time StartBeautify sets its timer, so a new value holds from the next request on.
int g_beautifyTimeoutMs = 60000;

}  // namespace ChatInputState

namespace {

using ChatInputState::g_beautifyTimeoutMs;

constexpr const char* kInputAiSection = "TVisitorChatInputFrame";
// Stands in the kept input at the place where the polished text belongs. TakeWholeText and
// TakeSelectedText put it in once at most.
constexpr const char* kBeautifyMarker = "!@#$#@!";
// The company switch of text correction ("149_8").
constexpr size_t kSwitchTextCorrect = 61;

// A null element counts as no picture, so callers may pass list entries unchecked.
bool IsInputPicture(const Quillmead::Component::RichEditElementPtr& e) {
    return e && (e->type == RC_LOCAL_IMAGE || e->type == RC_REMOTE_IMAGE || e->type == RC_IDENTIFIED_IMAGE);
}

bool IsOwnInputChat(const Visitor& v) {
    return v.currentChat && v.currentChat->IsMyChat();
}

}  // namespace

// ---- polishing ----

void TVisitorChatInputFrame::SpeedButtonAiBeautifyClick() {
    // Only text counts here: an input of pictures or blanks alone has nothing to polish and gets
    // the message.
    std::string text;
    for (const auto& e : RichEdit_MsgInput->GetItems())
        if (e && e->type == RC_TEXT) text += e->text;
    // ShowBeautifyMask disables the Send button, so this test also turns down a second polishing
    // while the first is running.
    if (!AdvToolButton_SendMsg->isEnabled() || StringUtil::Trim(text).empty()) {
        ShowCustomMessageBox(
            AppLanguage::GetInstance()->GetText(kInputAiSection, 10196, "当前没有可美化的内容"),
            AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知"), 3);
        SpeedButtonAiBeautify->setDown(false);
        return;
    }
    TAiBeautifyPopMenu menu(this);
    const auto caption = [](int key, const char* def) {
        return QString::fromStdString(AppLanguage::GetInstance()->GetText(kInputAiSection, key, def));
    };
    menu.AddHeading(caption(10191, "话术扩写"), QStringLiteral("ai-menu-expand"));
    // The four numbers are what StartBeautify receives as polishType: 0 and 1 expand, 2 and 3
    // polish, the even one more formal and the odd one warmer. The captions repeat, so only the
    // number tells the entries apart.
    menu.AddMode(caption(10193, "更正式"), 0);
    menu.AddMode(caption(10194, "更亲切"), 1);
    menu.addSeparator();
    menu.AddHeading(caption(10192, "话术润色"), QStringLiteral("ai-menu-polish"));
    menu.AddMode(caption(10193, "更正式"), 2);
    menu.AddMode(caption(10194, "更亲切"), 3);
    SpeedButtonAiBeautify->setDown(true);
    // Waits here until the menu closes; the button stays down for that time and is released
    // whatever was chosen.
    QAction* chosen =
        menu.exec(SpeedButtonAiBeautify->mapToGlobal(QPoint(0, SpeedButtonAiBeautify->height() + 5)));
    SpeedButtonAiBeautify->setDown(false);
    // Nothing is chosen when the menu is dismissed, and an entry without a number starts nothing.
    if (chosen && chosen->data().isValid()) StartBeautify(chosen->data().toInt());
}

namespace {

// The text to polish when nothing is selected: every text and a tag per picture; the box keeps
// only the marker where the answer goes.
std::string TakeWholeText(const RichEditElementList& items, RichEditElementList& kept) {
    std::string text;
    for (const auto& e : items) {
        if (!e) continue;
        if (e->type == RC_TEXT)
            text += e->text;
        else if (IsInputPicture(e))
            text += "<img id='" + e->id + "'/>";
    }
    // The whole input makes way for the answer, pictures included; they travel as tags inside the
    // text.
    kept.push_back(std::make_shared<VostrelRichEditFormatElement>(RC_TEXT, kBeautifyMarker));
    return text;
}

// The selected text [from, to) to polish; the box keeps the rest with the marker where the
// selection began.
std::string TakeSelectedText(const RichEditElementList& items, int from, int to, RichEditElementList& kept) {
    std::string text;
    // Positions over all elements: one per picture, one per UTF-16 unit of text ("\r\n" one).
    int pos = 0;
    // A selection may run over several text elements; only the first one touched gets the marker,
    // so the answer has one place to go.
    bool marked = false;
    for (const auto& e : items) {
        if (!e) continue;
        if (IsInputPicture(e)) {
            // A picture inside the selection goes neither into the text nor into the kept input. A
            // selection of pictures alone therefore gives an empty text, and StartBeautify stops.
            if (pos < from || pos >= to) kept.push_back(e);
            ++pos;
            continue;
        }
        if (e->type != RC_TEXT) continue;
        // Line ends are reduced to one unit first, since the box counts them so; with two units
        // each, positions would drift by one per line.
        const std::u16string run = Utf16::ToUtf16(StringUtil::ReplaceAll(e->text, "\r\n", "\n"));
        const int begin = pos, end = pos + static_cast<int>(run.size());
        pos = end;
        // The selection's part of this element, counted from the element's start. An element at 5
        // to 12 under a selection of 8 to 20 gives a = 3 and b = 7: its first three units stay and
        // the last four are polished.
        const int a = std::clamp(from, begin, end) - begin, b = std::clamp(to, begin, end) - begin;
        // Untouched by the selection: the element itself is kept, with its line ends as they were.
        if (a >= b) {
            kept.push_back(e);
            continue;
        }
        text += Utf16::FromUtf16(run.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)));
        std::string rest = Utf16::FromUtf16(run.substr(0, static_cast<size_t>(a)));
        if (!marked) rest += kBeautifyMarker;
        marked = true;
        rest += Utf16::FromUtf16(run.substr(static_cast<size_t>(b)));
        // Back to the line ends of the stored form, undoing the reduction made for counting.
        kept.push_back(std::make_shared<VostrelRichEditFormatElement>(
            RC_TEXT, StringUtil::ReplaceAll(rest, "\n", "\r\n")));
    }
    return text;
}

}  // namespace

// Takes the text, covers the input, saves it with the visitor and sends the request. The answer
// comes back through OnAiBeautifyOverImpl; the timer set at the end ends the wait if none does.
void TVisitorChatInputFrame::StartBeautify(int polishType) {
    const AgentFaces agent = Agent();
    Visitor* v = CurVisitor();
    if (!agent || !v) {
        LOG_WARN("GetContentToBeBeautified", "The v is NULL !");
        return;
    }
    const RichEditElementList& items = RichEdit_MsgInput->GetItems();
    std::string text;
    RichEditElementList kept;
    // Read before the mask goes up and the box is disabled, and in the same units that
    // TakeSelectedText counts.
    const int selStart = RichEdit_MsgInput->GetSelStart();
    const int selLength = RichEdit_MsgInput->GetSelLength();
    const bool whole = selLength < 1;
    if (whole)
        text = TakeWholeText(items, kept);
    else
        text = TakeSelectedText(items, selStart, selStart + selLength, kept);
    // Leaves before anything has been changed: no mask, no pending state, no request.
    if (StringUtil::Trim(text).empty()) return;
    ShowBeautifyMask();
    // The input is stored with the visitor first and then marked as pending, so it stays with the
    // visitor if the operator turns to another one meanwhile.
    Quillmead::Component::GetDataFromCRichEdit(RichEdit_MsgInput, v->inputContent);
    SetBeautifyPending(v->inputContent, kept, whole);
    // A visitor without a running chat is addressed by the last one.
    const std::string chatId = v->currentChat ? v->currentChat->mid : v->lastChatId.str();
    agent.assistant->ActionAIAutoInput(v->id, chatId, 8, polishType, text, "");
    // The timer keeps the id and not the pointer, as the visitor may be gone by the time it fires.
    const std::string vid = v->id;
    QPointer<TVisitorChatInputFrame> self(this);
    QTimer::singleShot(g_beautifyTimeoutMs, this, [self, vid] {
        if (!self || !self->Agent()) return;
        Visitor* again = self->Agent().lookup->GetVisitorByID(vid);
        if (!again) return;
        again->inputContent.beautifyPending = false;
        // The mask covers the visitor on display; when another has been chosen, only the pending
        // state of the first is ended.
        if (again == self->CurVisitor()) self->HideBeautifyMask();
    });
}

void TVisitorChatInputFrame::OnAiBeautifyOverImpl(const std::string& visitorId, bool ok) {
    Visitor* v = CurVisitor();
    // An answer for a visitor who is not on display leaves the box alone.
    if (!v || v->id != visitorId) return;
    HideBeautifyMask();
    // The mask goes down on failure too, but the box is filled from the visitor's stored input
    // only on success and while the chat still runs.
    if (ok && v->IsChatting()) {
        RichEdit_MsgInput->setEnabled(true);
        // The flag is up only while the box is being filled. The change handler is then called
        // once by hand with the flag down, so it sees the finished input.
        m_restoring = true;
        Quillmead::Component::SetDataToCRichEdit(RichEdit_MsgInput, v->inputContent);
        m_restoring = false;
        RichEdit_MsgInputChange();
    }
}

// The mask is made at the first polishing and used again afterwards.
void TVisitorChatInputFrame::ShowBeautifyMask() {
    if (!BeautifyMask) {
        BeautifyMask = new TAiBeautifyMaskForm(pnlLayout);
        BeautifyMask->setObjectName(QStringLiteral("BeautifyMask"));
        BeautifyMask->hide();
    }
    // Fitted at each showing, because the panel may have changed its size since the last one.
    BeautifyMask->setGeometry(pnlLayout->rect());
    BeautifyMask->raise();
    BeautifyMask->show();
    BeautifyMask->StartAnimation();
    RichEdit_MsgInput->setEnabled(false);
    AdvToolButton_SendMsg->setEnabled(false);
    // A correction waiting to start would otherwise be asked for while the text is being polished.
    InputTimer.stop();
}

void TVisitorChatInputFrame::HideBeautifyMask() {
    // No polishing has been started yet, so there is nothing to take down.
    if (!BeautifyMask) return;
    BeautifyMask->hide();
    BeautifyMask->StopAnimation();
}

// ---- chat hosting ----

void TVisitorChatInputFrame::SetChatHostState(int state) {
    // State 1 is hosting on, 0 is off and 3 is not available, which disables the button. The value
    // is kept because a click needs it to put the check mark back.
    m_chatHostState = state;
    SpeedButtonChatHost->setEnabled(state != 3);
    SpeedButtonChatHost->setChecked(state == 1);
    SpeedButtonChatHost->update();
}

// Brings the button in line with the visitor on display. The state is read from the visitor's own
// iaSwitchEnable; the value passed along is not used.
void TVisitorChatInputFrame::OnIASwitchImpl(Visitor* visitor, bool on) {
    (void)on;
    const AgentFaces agent = Agent();
    Visitor* cur = CurVisitor();
    if (!cur || !agent) {
        LOG_WARN("OnIASwitchImpl", "The curVisitor is NULL");
        SetChatHostState(3);
        return;
    }
    // A change for another visitor must not alter this button.
    if (visitor != cur) {
        LOG_INFO("OnIASwitchImpl", "The v is not the curvisitor");
        return;
    }
    const bool mine = IsOwnInputChat(*cur) && !cur->IsGroupChat();
    // With assistant hosting on, the operator's own chat with a single visitor is enough; rights
    // and the company's global setting are not asked.
    if (agent.settings->IsFunctionOn(AgentCompany::kSwitchAssistantHosting)) {
        SetChatHostState(mine ? (cur->iaSwitchEnable == 1 ? 1 : 0) : 3);
        return;
    }
    const Operator* me = agent.identity->LoginOperator.get();
    // Otherwise all of these must hold. An operator who is neither administrator nor holder of the
    // hosting right gets state 3, even in a chat of their own.
    const bool allowed = agent.settings->IsFunctionOn(AgentCompany::kSwitchChatRecordAI) &&
                         (agent.settings->IsAdministrator() || (me && me->rights.Has(kRightChatHosting))) &&
                         agent.company->IAGlobalEnable != 0 && mine;
    SetChatHostState(allowed ? (cur->iaSwitchEnable == 1 ? 1 : 0) : 3);
}

void TVisitorChatInputFrame::SpeedButtonChatHostClick() {
    // The button follows event 35, not the click.
    SpeedButtonChatHost->setChecked(m_chatHostState == 1);
    const AgentFaces agent = Agent();
    Visitor* v = CurVisitor();
    if (!agent || !v) {
        LOG_WARN("SpeedButtonChatHost", "The v is NULL");
        return;
    }
    // Here a click can only end hosting that is running; when it is off, the click does nothing.
    if (agent.settings->IsFunctionOn(AgentCompany::kSwitchAssistantHosting)) {
        if (v->iaSwitchEnable == 1) agent.assistant->CloseAssistant(v->id, v->channelType.str());
        return;
    }
    if (agent.company->IAGlobalEnable == 1 && IsOwnInputChat(*v) && !v->IsGroupChat()) {
        // Asks for the opposite of the present state; a value other than 0 or 1 sends nothing.
        if (v->iaSwitchEnable == 1)
            agent.assistant->ActionSwitchIA(v, "0");
        else if (v->iaSwitchEnable == 0)
            agent.assistant->ActionSwitchIA(v, "1");
    }
}

void TVisitorChatInputFrame::OnIASwitchResponseImpl(const std::string& visitorId, const std::string& result) {
    // This result leaves the visitor's state as it was.
    if (result == "-1") return;
    // Looked up by id, since the operator may have moved on to another visitor before the response
    // came.
    Visitor* v = Agent() ? Agent().lookup->GetVisitorByID(visitorId) : nullptr;
    if (!v) {
        LOG_WARN("OnIASwitchResponseImpl", "The v is NULL");
        return;
    }
    v->SetIASwitchEnable(result == "1" ? 1 : 0);
}

// ---- text correction ----

bool TVisitorChatInputFrame::IsTextCorrectOn() const {
    // Three things must agree: the company's switch, the operator's right, which an administrator
    // doesn't need, and the operator's personal setting.
    const AgentFaces agent = Agent();
    if (!agent || !agent.settings->IsFunctionOn(kSwitchTextCorrect)) return false;
    const Operator* me = agent.identity->LoginOperator.get();
    if (!agent.settings->IsAdministrator() && !(me && me->rights.Has(kRightTextCorrect))) return false;
    return agent.settings->PersonalAISettings().textCorrectionEnabled;
}

void TVisitorChatInputFrame::InputTimerTimer() {
    // Stopped first, so one pause in typing leads to one check at most.
    InputTimer.stop();
    Visitor* v = CurVisitor();
    if (!v || !IsTextCorrectOn()) return;
    size_t length = 0;
    for (const auto& e : RichEdit_MsgInput->GetItems())
        if (e && e->type == RC_TEXT) length += Utf16::Length(e->text);
    // Very short input is not worth a request: "abc" is passed over, "abcd" is sent. Pictures
    // don't count towards the length, and input equal to the last snapshot is not sent again.
    if (length > 3 && IsInputChangedSinceCorrect(v)) StartTextCorrect();
}

// Compares with the snapshot of the last request. Texts are compared by content and pictures by
// kind only; when elements were merely removed at the end, the input counts as unchanged.
bool TVisitorChatInputFrame::IsInputChangedSinceCorrect(Visitor* v) {
    const RichEditElementList& now = RichEdit_MsgInput->GetItems();
    const RichEditElementList& then = v->inputContent.correctInfo.items;
    if (now.size() > then.size()) return true;
    for (size_t i = 0; i < now.size() && i < then.size(); ++i) {
        if (!now[i] || !then[i] || now[i]->type != then[i]->type) return true;
        if (now[i]->type == RC_TEXT && now[i]->text != then[i]->text) return true;
    }
    return false;
}

void TVisitorChatInputFrame::StartTextCorrect() {
    const AgentFaces agent = Agent();
    Visitor* v = CurVisitor();
    if (!agent || !v) return;
    std::string text;
    RichEditElementList snapshot;
    for (const auto& e : RichEdit_MsgInput->GetItems()) {
        if (!e) continue;
        // A copy of the element, not another pointer to it, so that later typing can't change what
        // the answer will be compared with.
        snapshot.push_back(std::make_shared<VostrelRichEditFormatElement>(*e));
        // Pictures leave a placeholder, so that the text on both sides of one is not run together.
        // All elements other than text and remote images get the image placeholder.
        if (e->type == RC_TEXT)
            text += e->text;
        else if (e->type == RC_REMOTE_IMAGE)
            text += "[[Face]]";
        else
            text += "[[Image]]";
    }
    const std::string serial = m_serials.Next(agent.checks->GetServerTimeText());
    TextCorrectInfo& info = v->inputContent.correctInfo;
    // The request's traces are stored before the cache is asked and before anything is sent. Even
    // a cache hit thus raises the visitor's sequence, and a late answer to an earlier request is
    // dropped.
    info.requestId = serial;
    info.items = snapshot;
    info.sourceText = text;
    m_correctSequence[v->id] = m_serials.SequenceOf(serial);
    // The signed-in account's own corrections; the file is read on the first look-up.
    TTextCorrectCacheKeeper::GetInstance()->OpenAccount(agent.identity->CompanyID,
                                                        agent.identity->LoginAccount);
    std::string cached;
    // The key is the whole text with its placeholders, so any change to the input misses. A hit
    // marks the box at once and needs no request.
    if (CTextCorrectCacheManage::GetInstance()->Find(text, cached)) {
        LOG_DEBUG("StartTextCorrect", "Hit cache");
        Quillmead::Component::MarkTextCorrections(RichEdit_MsgInput, info, cached);
        return;
    }
    const std::string chatId = v->currentChat ? v->currentChat->mid : v->lastChatId.str();
    agent.assistant->ActionAIAutoInput(v->id, chatId, 12, 0, text, serial);
}

// The operator may have typed on since the request. The answer stays usable if all elements of the
// snapshot are still there and only the last text has grown: "helo wrld" may have become "helo
// wrld, sir". A change in an earlier text, or inside the last one, rules it out.
bool TVisitorChatInputFrame::IsCorrectionStillValid(Visitor* v) {
    const RichEditElementList& now = RichEdit_MsgInput->GetItems();
    const RichEditElementList& then = v->inputContent.correctInfo.items;
    if (now.size() < then.size()) return false;
    for (size_t i = 0; i < now.size() && i < then.size(); ++i) {
        if (!now[i] || !then[i] || now[i]->type != then[i]->type) return false;
        if (now[i]->type == RC_TEXT && now[i]->text != then[i]->text) {
            const bool last = i + 1 == then.size();
            if (!last || now[i]->text.find(then[i]->text) == std::string::npos) return false;
        }
    }
    return true;
}

void TVisitorChatInputFrame::OnAiTextCorrectOverImpl(const std::string& visitorId, const std::string& serial,
                                                     const std::string& answer, bool ok) {
    Visitor* v = CurVisitor();
    if (!ok || !v || v->id != visitorId || !v->IsChatting()) return;
    TextCorrectInfo& info = v->inputContent.correctInfo;
    // No correction is awaited for this input.
    if (info.requestId.str().empty()) return;
    // Ordered by the sequence handed out with each serial: the wire text repeats after 999.
    const uint64_t answered = m_serials.SequenceOf(serial);
    const auto last = m_correctSequence.find(v->id);
    // If the visitor's last request has sequence 1001, an answer with 1000 is too old and 1001 is
    // accepted. An answer whose sequence is 0, or for a visitor without a recorded request, is
    // dropped too.
    if (answered == 0 || last == m_correctSequence.end() || answered < last->second) {
        LOG_INFO("OnAiTextCorrectOverImpl", "a correction answer older than the last request is dropped");
        return;
    }
    if (!IsCorrectionStillValid(v)) return;
    // Up while the program itself changes the colours; CorrectText and CheckCaretMark do the same
    // around their changes.
    info.marking = true;
    Quillmead::Component::MarkTextCorrections(RichEdit_MsgInput, info, answer);
    info.marking = false;
}

// ---- correction marks under the caret ----

namespace Quillmead::Vostrel {
namespace {

bool IsMarkColour(uint32_t colour) {
    return colour == Quillmead::Component::kMarkSameLength ||
           colour == Quillmead::Component::kMarkOtherLength;
}

constexpr uint32_t kJustCorrected = 5620799;  // green 196, for a second

}  // namespace
}  // namespace Quillmead::Vostrel

// Finds the marked passage around the caret by walking outwards from it one character at a time.
// When there is none, it returns false with both results 0.
bool TVisitorChatInputFrame::GetMarkedRange(int& start, int& length) {
    start = length = 0;
    auto* box = RichEdit_MsgInput;
    const int caret = box->GetSelStart();
    if (!IsMarkColour(box->GetSelColor())) return false;
    const std::u16string text = Utf16::ToUtf16(box->GetText());
    const int n = static_cast<int>(text.size());
    // Character i carries the colour that ends at i + 1.
    auto marked = [&](int i) {
        // A line end stops the walk, so marks on two neighbouring lines stay two passages.
        return i >= 0 && i < n && text[static_cast<size_t>(i)] != u'\n' &&
               IsMarkColour(box->GetColorBefore(i + 1));
    };
    int from = caret, to = caret;
    while (marked(from - 1)) --from;
    while (marked(to)) ++to;
    // Reading colours at other positions must not leave the caret somewhere else.
    box->SetSelStart(caret);
    start = from;
    length = to - from;
    return length > 0;
}

// Empty when the caret is not in a mark. Cut in UTF-16 units, in which the range is counted, and
// not in bytes.
std::string TVisitorChatInputFrame::GetMarkedText() {
    int start = 0, length = 0;
    if (!GetMarkedRange(start, length)) return std::string();
    const std::u16string text = Utf16::ToUtf16(RichEdit_MsgInput->GetText());
    return Utf16::FromUtf16(text.substr(static_cast<size_t>(start), static_cast<size_t>(length)));
}

// True means that the passage is known; the suggestion may still be empty, which
// RichEdit_MsgInputMouseUp handles.
bool TVisitorChatInputFrame::GetCorrectText(const std::string& passage, std::string& suggestion) {
    Visitor* v = CurVisitor();
    if (v && FindCorrectText(v->inputContent.correctInfo, passage, suggestion)) return true;
    LOG_INFO("GetCorrectText failed !", "a marked passage without a suggestion");
    return false;
}

void TVisitorChatInputFrame::RichEdit_MsgInputMouseUp() {
    // A drag that selected text is not a click on a mark.
    if (!CorrectTooltip || !IsTextCorrectOn() || RichEdit_MsgInput->GetSelLength() > 0) return;
    if (!IsMarkColour(RichEdit_MsgInput->GetSelColor())) {
        CorrectTooltip->HideTip();
        return;
    }
    QPointer<TVisitorChatInputFrame> self(this);
    // The place is taken now, a little above the pointer, because the mouse may move on during the
    // delay.
    const QPoint at = QCursor::pos() - QPoint(0, 15);
    // Whatever is configured, the delay stays between 0 and 200 ms: 500 becomes 200 and -5 becomes
    // 0.
    const int delayMs = std::clamp(AppConfig::GetGeneralConfig()->CorrectTipDelayMs, 0, 200);
    QTimer::singleShot(delayMs, this, [self, at] {
        if (!self) return;
        // Read after the delay, so it is the passage under the caret at that moment; if the mark
        // has gone meanwhile, no tip appears.
        const std::string passage = self->GetMarkedText();
        if (passage.empty()) return;
        std::string suggestion;
        if (self->GetCorrectText(passage, suggestion)) {
            // With no suggestion the tip shows the passage itself, and ShowAt is told so by its
            // last argument.
            self->CorrectTooltip->SetContent(
                nullptr, QString::fromStdString(suggestion.empty() ? passage : suggestion), -1, -1,
                QString::fromStdString(AppLanguage::GetInstance()->GetText("String", 10219, "文字纠错")));
            self->CorrectTooltip->ShowAt(at.x(), at.y(), suggestion.empty());
        }
        auto* box = self->RichEdit_MsgInput;
        // Showing the tip may take the focus away; it is given back so that the operator can go on
        // typing, unless the box is disabled or hidden.
        if (!box->hasFocus() && box->isEnabled() && box->isVisible()) box->setFocus(Qt::OtherFocusReason);
    });
}

void TVisitorChatInputFrame::CorrectText(const std::string& text) {
    auto* box = RichEdit_MsgInput;
    // Kept before the replacement, which moves the caret.
    const int caret = box->GetSelStart();
    int start = 0, length = 0;
    if (!GetMarkedRange(start, length)) return;
    Visitor* v = CurVisitor();
    if (v) v->inputContent.correctInfo.marking = true;
    box->SetSelStart(start);
    box->SetSelLength(length);
    box->SetSelText(text);
    // Counted in UTF-16 units like the box's positions; the byte length would colour too far.
    const int replaced = static_cast<int>(Utf16::Length(text));
    box->SetRangeColor(start, replaced, kJustCorrected);
    // The caret stays where it was, but not beyond the new text: with start 2 and a replacement of
    // one unit, a caret at 5 moves to 3.
    box->SetSelStart(std::min(caret, start + replaced));
    if (v) v->inputContent.correctInfo.marking = false;
    QPointer<TVisitorChatInputFrame> self(this);
    QTimer::singleShot(1000, this, [self, start, replaced] {
        if (!self) return;
        auto* edit = self->RichEdit_MsgInput;
        // Colouring may move the caret, and the operator may be typing by now, so its present
        // place is restored and not the one from a second ago.
        const int at = edit->GetSelStart();
        edit->SetRangeColor(start, replaced, 0);
        edit->SetSelStart(at);
    });
}

// Removes a mark that typing has made out of date: once the passage under the caret no longer
// matches a stored correction, its colour and the tip go.
void TVisitorChatInputFrame::CheckCaretMark() {
    if (!CorrectTooltip || !IsTextCorrectOn() || !IsMarkColour(RichEdit_MsgInput->GetSelColor())) return;
    int start = 0, length = 0;
    if (!GetMarkedRange(start, length)) return;
    const std::u16string text = Utf16::ToUtf16(RichEdit_MsgInput->GetText());
    std::string suggestion;
    Visitor* v = CurVisitor();
    const std::string passage =
        Utf16::FromUtf16(text.substr(static_cast<size_t>(start), static_cast<size_t>(length)));
    // The passage still has its correction, so the mark stays.
    if (v && FindCorrectText(v->inputContent.correctInfo, passage, suggestion)) return;
    CorrectTooltip->HideTip();
    // The clearing starts one unit before the mark where there is one: start 2 and length 3 clear
    // units 1 to 4.
    const int from = start > 0 ? start - 1 : start;
    const int caret = RichEdit_MsgInput->GetSelStart();
    if (v) v->inputContent.correctInfo.marking = true;
    RichEdit_MsgInput->SetRangeColor(from, length + 1, 0);
    RichEdit_MsgInput->SetSelStart(caret);
    if (v) v->inputContent.correctInfo.marking = false;
}
