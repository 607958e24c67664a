// The toolbar's counters of chats waiting for an evaluation or a work order, and the two
// evaluation windows behind them.

#include <json/json.h>

#include <QAction>
#include <algorithm>
#include <cmath>
#include <memory>

#include "CRM/CRMManager.h"
#include "Common/language/AppLanguage.h"
#include "Frame/VisitorList/ChatToolbarButton.h"
#include "Frame/VisitorList/ChatToolbarEvaluate.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentModel.h"
#include "agent/AgentSettings.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/WaitForEvalue.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::TWaitForEvalue;
using Quillmead::Vostrel::Visitor;
namespace VisitorState = Quillmead::Vostrel::VisitorState;

namespace {

AgentFaces CounterAgent() {
    return Quillmead::Vostrel::CurrentAgentFaces();
}

// Decides the extra button width in English: 33 for the evaluation counter and 85 for the work
// order counter.
bool CounterEnglish() {
    return AppLanguage::GetInstance()->GetLanguage() == "en";
}

// The number is added from 1 upwards: "等待评估" stays as it is for 0 and becomes "等待评估(3)" for 3.
QString CounterText(const QString& base, int count) {
    return count < 1 ? base : base + QStringLiteral("(") + QString::number(count) + QStringLiteral(")");
}

}  // namespace

// Opens no window; it only gets the windows and counters ready.
void TVisitorChatToolbarFrame::ShowChatEvaluateForm() {
    InitEvaluateForms();
}

void TVisitorChatToolbarFrame::InitEvaluateForms() {
    CreateEvaluateForms(false);
    InitEvaluateCounters();
}

// Subscribes to the filing replies and then draws both counters from the model, so chats that were
// already waiting are counted from the start.
void TVisitorChatToolbarFrame::InitEvaluateCounters() {
    // One place in the filing replies, whatever windows come and go meanwhile.
    m_evaluateDone = Quillmead::Vostrel::TCRMManager::GetInstance()->OnEvaluateChatDone.Subscribe(
        [this](const std::string& chatId, bool ok) { OnEvaluateChatDone(chatId, ok); });
    OnWaitForEvalueChangeImpl();
    // An empty chat id neither adds nor removes anything; the call just redraws the work order
    // counter.
    HandleWaitForWorkOrderChanged("", "", true);
}

// Windows that already exist reload their name card first; missing ones are built afterwards and
// so are not reloaded straight after being made.
void TVisitorChatToolbarFrame::CreateEvaluateForms(bool reload) {
    if (Evaluate->EvaluateForm) Evaluate->EvaluateForm->ReloadNameCard(reload);
    if (Evaluate->WorkOrderEvaluateForm) Evaluate->WorkOrderEvaluateForm->ReloadNameCard(reload);
    EnsureEvaluateForms();
}

// Builds only what is missing, so it can be called before every use. The windows have no parent,
// so Qt does not delete them with the toolbar; FreeEvaluateForm and FreeSecondEvaluateForm do
// that.
void TVisitorChatToolbarFrame::EnsureEvaluateForms() {
    if (!Evaluate->EvaluateForm) {
        Evaluate->EvaluateForm = new TChatEvaluateForm(nullptr, 0);
        // The callback captures this, so the window must not report a change after the toolbar is
        // gone.
        Evaluate->EvaluateForm->OnWaitForEvalueChanged = [this](void*) { OnWaitForEvalueChangeImpl(); };
    }
    if (!Evaluate->WorkOrderEvaluateForm) {
        Evaluate->WorkOrderEvaluateForm = new TChatEvaluateForm(nullptr, 2);
        Evaluate->WorkOrderEvaluateForm->OnWaitForWorkOrderChanged =
            [this](const std::string& chatId, const std::string& text, bool done) {
                HandleWaitForWorkOrderChanged(chatId, text, done);
            };
    }
}

// Deleting a null pointer does nothing, so this can be called before the window was ever built.
void TVisitorChatToolbarFrame::FreeEvaluateForm() {
    delete Evaluate->EvaluateForm.data();
}

void TVisitorChatToolbarFrame::FreeSecondEvaluateForm() {
    delete Evaluate->WorkOrderEvaluateForm.data();
}

void TVisitorChatToolbarFrame::ReloadEvaluateSubjects() {
    // The subject tree of the evaluation window is the evaluation pane's to reload; nothing the
    // toolbar draws depends on the subjects.
    LOG_DEBUG("TVisitorChatToolbarFrame::ReloadEvaluateSubjects", "business subjects arrived");
}

// Picks a width by the number of digits, scaled by Scale. With scale 1 and extra 0, an 86 wide
// button becomes 106 for 5 chats, 112 for 12 and 118 for 100; extra 33 turns 106 into 139. A
// button already wider than its step keeps its width, so 112 stays when the count falls from 12 to
// 5.
void TVisitorChatToolbarFrame::AdjustCounterButtonWidth(TChatToolbarButton* button, int count, int extra) {
    if (!button) return;
    const double s = Scale;
    const int w = button->width();
    // Starting from the present width means that no change is made when none of the steps applies.
    int next = w;
    if (count >= 100 && w <= s * 118 + s * extra)
        next = static_cast<int>(std::lround(s * (extra + 118)));
    else if (count > 9 && w <= s * 112 + s * extra)
        next = static_cast<int>(std::lround(s * (extra + 112)));
    else if (count > 0 && w <= s * 106 + s * extra)
        next = static_cast<int>(std::lround(s * (extra + 106)));
    else if (count == 0 && w <= s * 86 + s * extra)
        next = static_cast<int>(std::lround(s * (extra + 86)));
    // A hint longer than those widths allow (a language pack's) is not cut short.
    next = std::max(next, button->FullCaptionWidth());
    // The width only ever grows, so the bar does not jump as chats are evaluated.
    if (next > w) {
        // A wider button would cover its neighbour, so the bar is laid out again, but only when
        // the width really changed.
        button->resize(next, button->height());
        RelayoutButtons(false);
    }
}

// Counts from the model each time instead of adding and subtracting, so extra calls do no harm. No
// agent or no list counts as 0, which disables the button. The hint is set before the width is
// adjusted, because that step asks for the full caption width.
void TVisitorChatToolbarFrame::OnWaitForEvalueChangeImpl() {
    const AgentFaces agent = CounterAgent();
    const int n = agent && agent.model->WaitForEvalueList ? agent.model->WaitForEvalueList->Count() : 0;
    SetActionHint(ActionEvaluateChat, CounterText(ToolbarText(10023, "等待评估"), n));
    SetButtonEnabled(btnEvaluateChat, n >= 1);
    AdjustCounterButtonWidth(btnEvaluateChat, n, CounterEnglish() ? 33 : 0);
}

// Shows the evaluation window for an entry when asked to, and redraws the counter in every case.
// Without an entry, or with show false, only the counter is redrawn.
void TVisitorChatToolbarFrame::OnWaitForEvalueComingImpl(TWaitForEvalue* entry, bool show) {
    // The window may be asked for before the main window's first paint has built it.
    if (show && entry) EnsureEvaluateForms();
    if (show && entry && Evaluate->EvaluateForm) {
        // An exception from the window is caught here so that the counter below is still brought
        // up to date.
        try {
            Evaluate->EvaluateForm->ShowDialog(entry, window());
        } catch (const std::exception& e) {
            LOG_ERROR("TVisitorChatToolbarFrame.OnWaitForEvalueComingImpl-1", e.what());
        }
    }
    OnWaitForEvalueChangeImpl();
}

// With created true the chat leaves the waiting list, with false it joins it. A chat that is not
// in the list is not removed, and one already there is not added twice. The counter and the
// visitor's flag are updated in each of these cases.
void TVisitorChatToolbarFrame::HandleWaitForWorkOrderChanged(const std::string& chatId, const std::string&,
                                                             bool created) {
    const AgentFaces agent = CounterAgent();
    if (!agent) return;
    const auto& list = agent.model->WaitForWorkOrderList;
    const auto it = std::find(list.begin(), list.end(), chatId);
    // Kept as an index because changing the list can invalidate the iterator. In a list A, B, C
    // with B done, i is 1; once B is out, place 1 holds C, so the window moves on to the next
    // waiting chat.
    const int i = it == list.end() ? -1 : static_cast<int>(it - list.begin());
    if (created && i >= 0 && !chatId.empty()) {
        agent.chat->RemoveWorkOrderWait(chatId);
        if (Evaluate->WorkOrderEvaluateForm) Evaluate->WorkOrderEvaluateForm->ShowWorkOrderChatAt(i);
    } else if (!created && i == -1 && !chatId.empty()) {
        agent.chat->AddWorkOrderWait(chatId);
    }
    // The list is a reference to the model's own, so this is the size after the call above and not
    // an earlier one.
    const int m = static_cast<int>(list.size());
    SetActionHint(ActionUnCreatedWorkOrder, CounterText(ToolbarText(10025, "等待提单"), m));
    SetButtonEnabled(btnWorkOrderForChat, m >= 1);
    AdjustCounterButtonWidth(btnWorkOrderForChat, m, CounterEnglish() ? 85 : 0);
    // The flag is set even if the list did not change, so a work order for a chat that never
    // waited is still marked on its visitor.
    SetVisitorWorkOrderFlag(chatId, created);
}

// Does nothing for an empty id or when no visitor has this chat any more.
void TVisitorChatToolbarFrame::SetVisitorWorkOrderFlag(const std::string& chatId, bool created) {
    const AgentFaces agent = CounterAgent();
    if (!agent || chatId.empty()) return;
    if (Visitor* v = agent.lookup->GetVisitorByChatID(chatId)) v->createdWorkOrder = created;
}

// Opens the first waiting entry; a null entry means there is nothing to show. The counter is
// redrawn by the method called.
void TVisitorChatToolbarFrame::ActionEvaluateChatExecute() {
    const AgentFaces agent = CounterAgent();
    if (!agent || !agent.model->WaitForEvalueList) return;
    if (TWaitForEvalue* first = agent.model->WaitForEvalueList->GetWaitForEvalue(0))
        OnWaitForEvalueComingImpl(first, true);
}

// Stays on the window's current chat while that one is still waiting and otherwise starts with the
// first. With A and B waiting, a window on B reopens on B; a window on a finished C opens on A.
void TVisitorChatToolbarFrame::ActionUnCreatedWorkOrderExecute() {
    const AgentFaces agent = CounterAgent();
    // The test for an empty list also protects list.front() below, which is undefined on an empty
    // list.
    if (!agent || agent.model->WaitForWorkOrderList.empty()) return;
    EnsureEvaluateForms();
    if (!Evaluate->WorkOrderEvaluateForm) return;
    const auto& list = agent.model->WaitForWorkOrderList;
    std::string chatId = Evaluate->WorkOrderEvaluateForm->GetCurrentChatId();
    if (chatId.empty() || std::find(list.begin(), list.end(), chatId) == list.end()) chatId = list.front();
    try {
        Evaluate->WorkOrderEvaluateForm->ShowDialog(chatId, window());
    } catch (const std::exception& e) {
        LOG_ERROR("TVisitorChatToolbarFrame.OnWaitForEvalueComingImpl-1", e.what());
    }
}

// A chat evaluated elsewhere no longer waits: its entry is removed and the counter redrawn. For an
// unknown visitor the list stays as it is, and an empty chat id only redraws.
void TVisitorChatToolbarFrame::HandleEvaluateInfo(const std::string& visitorId, const std::string& chatId) {
    const AgentFaces agent = CounterAgent();
    if (!agent || !agent.lookup->GetVisitorByID(visitorId)) return;
    if (!chatId.empty() && agent.model->WaitForEvalueList)
        agent.model->WaitForEvalueList->RemoveWaitForEvalue(chatId);
    OnWaitForEvalueChangeImpl();
}

// Handles the reply to a filed evaluation. A chat on the waiting list is reported to the
// evaluation window; any other is matched against the current visitor's chat. The operator gets a
// box when the window is not on screen or when a case below asks for one.
void TVisitorChatToolbarFrame::OnEvaluateChatDone(const std::string& chatId, bool success) {
    try {
        const AgentFaces agent = CounterAgent();
        if (!agent) return;
        TChatEvaluateForm* form = Evaluate->EvaluateForm;
        Visitor* v = agent.lookup->GetCurVisitor();
        // The window reports the result itself while it is on screen.
        bool notice = !form || !form->isVisible();
        // Null when the chat is not on the waiting list, or when there is no list.
        TWaitForEvalue* entry = agent.model->WaitForEvalueList
                                    ? agent.model->WaitForEvalueList->FindWaitForEvalue(chatId)
                                    : nullptr;
        const std::string caption = AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知");
        if (success) {
            std::string entryVisitor;
            if (entry) {
                // Copied before the window is told of the result, since that may remove the entry;
                // entry is not read after this point.
                entryVisitor = entry->EvalVisitorId;
                if (form) form->OnUpdateChatResult(chatId, true);
                OnWaitForEvalueChangeImpl();
            } else if (v) {
                // The running chat comes first, otherwise the latest past one; a visitor with
                // neither gives null.
                Quillmead::Vostrel::VChatItems* chat =
                    v->currentChat ? v->currentChat : (v->pastChats.empty() ? nullptr : v->pastChats.back());
                // The current visitor may have changed since the evaluation was sent, so the chat
                // is marked only if its id is the one in the reply.
                if (chat && chat->mid == chatId) {
                    chat->evaluated = true;
                    // Asks for the box even when the evaluation window is on screen.
                    if (chat->HasVisitorMessage()) notice = true;
                    ::Listener* listener = &agent.model->Listener;
                    // The listener is called through dispatch_main and not directly. The lambda
                    // holds only the listener's pointer and nothing of this toolbar.
                    dispatch_main([listener] { listener->OnMsg149(); }, "OnEvaluateChatDone", false);
                } else if (v->state == VisitorState::Browsing) {
                    notice = true;
                }
            }
            if (notice) ShowCustomMessageBox(ToolbarText(10089, "保存成功").toStdString(), caption, 3);
            // The visitor may have gone while the box was open.
            v = agent.lookup->GetCurVisitor();
            // If the visitor on screen has ended and is the one just evaluated, its next waiting
            // chat takes over: msgId gets that chat's id, and the three evaluation fields are
            // emptied so that nothing from the finished chat is carried along. An empty
            // entryVisitor means the chat was not on the list, and this step is skipped.
            if (v && v->state == VisitorState::Ended && !entryVisitor.empty() && v->id == entryVisitor &&
                agent.model->WaitForEvalueList) {
                if (TWaitForEvalue* next = agent.model->WaitForEvalueList->FindByVisitor(v->id)) {
                    v->msgId = next->EvalChatId;
                    v->evaluationKind = std::string();
                    v->evaluationSummary = std::string();
                    v->evaluationDialogue = std::string();
                }
            }
        } else {
            // After a failure the entry is not removed here. The window learns of the failure, or,
            // for a chat not on the list, the operator is told if it is the current visitor's chat
            // or that visitor is only browsing.
            if (entry) {
                if (form) form->OnUpdateChatResult(chatId, false);
                OnWaitForEvalueChangeImpl();
            } else if (v && ((v->currentChat && v->currentChat->mid == chatId) ||
                             v->state == VisitorState::Browsing)) {
                notice = true;
            }
            if (notice)
                ShowCustomMessageBox(ToolbarText(10090, "提示:提交评估信息失败,请重试!").toStdString(),
                                     caption, 3);
        }
    } catch (const std::exception& e) {
        LOG_ERROR("OnEvaluateChatDone()::Error", e.what());
    }
}

// Reads a JSON notice from the work order page and passes it on as a created work order.
// {"sourceType":"1","sourceId":"c7"} takes chat c7 off the waiting list; another sourceType, or an
// operator without the work order setting, changes nothing.
void TVisitorChatToolbarFrame::HandleWorkOrderPageNotice(const std::string& text) {
    try {
        Json::CharReaderBuilder builder;
        Json::Value root;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
            LOG_ERROR("HandleWorkOrderPageNotice", "error");
            return;
        }
        // Text such as [1] is valid JSON but not an object, and looking up a member by name in it
        // would throw.
        if (!root.isObject()) {
            LOG_ERROR("ParseWaitForCallJson", "jsonObj is NULL");
            return;
        }
        // A missing member or one that is not a string reads as empty, so a sourceType given as
        // the number 1 does not match "1".
        const auto field = [&root](const char* name) {
            const Json::Value& v = root[name];
            return v.isString() ? v.asString() : std::string();
        };
        const std::string sourceId = field("sourceId");
        const AgentFaces agent = CounterAgent();
        // The agent is tested before its settings are read. A notice without a sourceId passes an
        // empty id, which only redraws the counter.
        if (field("sourceType") == "1" && agent && agent.settings->CanUseWorkOrderForChat())
            HandleWaitForWorkOrderChanged(sourceId, "", true);
    } catch (const std::exception& e) {
        LOG_ERROR("HandleWorkOrderPageNotice exception", e.what());
    }
}
