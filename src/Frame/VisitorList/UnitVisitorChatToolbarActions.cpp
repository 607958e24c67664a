// What the chat toolbar's chat commands do. Each handler takes its visitor when it starts and,
// after any question or dialog, looks the visitor up again by id: the visitor may have left and
// been freed while the box was open.

#include <QAction>

#include "Common/HtmlHelper.h"
#include "Common/ParamString.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Frame/Transfer/UnitTransferChatForm.h"
#include "Frame/VisitorList/UnitAcceptTransferChatForm.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentOperatorCalls.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "runtime/Loger.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Util::ParamString;
using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::Operator;
using Quillmead::Vostrel::Visitor;
namespace VS = Quillmead::Vostrel::VisitorState;

namespace {

// Fetched anew at each use, so a handler does not hold on to an agent taken before a box was
// opened. The result can be empty, which Fresh tests.
AgentFaces ActionAgent() {
    return Quillmead::Vostrel::CurrentAgentFaces();
}

std::string ActionText(int key, const char* def) {
    return AppLanguage::GetInstance()->GetText("TVisitorChatToolbarFrame", key, def);
}

// The caption comes from the "String" section, not from the toolbar's own section that ActionText
// reads.
std::string BoxCaption() {
    return AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知");
}

// A visitor looked up afresh by id; null when it has gone.
Visitor* Fresh(const std::string& id) {
    // No agent, an empty id and an unknown id all give null, so callers need only one test.
    const AgentFaces agent = ActionAgent();
    return agent && !id.empty() ? agent.lookup->GetVisitorByID(id) : nullptr;
}

// Null without a visitor, without a current chat, or when the chat has no operator; callers can
// pass any of these without testing first.
Operator* ServingOperator(const Visitor* v) {
    return v && v->currentChat ? v->currentChat->GetOperator() : nullptr;
}

}  // namespace

// Hands back the box's result. Callers go on only with 1, so every other way of closing the box
// counts as no.
int TVisitorChatToolbarFrame::Confirm(const std::string& text) const {
    return ShowCustomMessageBox(text, BoxCaption(), 0);
}

// The result is dropped, since a notice asks nothing.
void TVisitorChatToolbarFrame::NoticeBox(const std::string& text) const {
    ShowCustomMessageBox(text, BoxCaption(), 3);
}

// Opens no box, so the visitor pointer is used directly and is not looked up again by id.
void TVisitorChatToolbarFrame::ActionAcceptChatExecute(ToolbarActionOrigin origin) {
    Visitor* v = GetActionVisitor(origin);
    if (!v) return;
    // The chat may have been handed over since the accept was offered: only a waiting visitor
    // is picked.
    if (v->state != VS::Waiting) {
        LOG_INFO("TVisitorChatToolbarFrame::ActionAcceptChatExecute", "the visitor no longer waits");
        return;
    }
    // The accepted chat comes in front (the row menu's visitor may not be the current one): what
    // the operator types next is for it.
    const AgentFaces agent = ActionAgent();
    // The current visitor is switched before the pick, and only when it is a different one, so
    // accepting the chat already in front causes no switch.
    if (agent.lookup->GetCurVisitor() != v) agent.chat->SetCurVisitor(v);
    agent.chat->ActionPickVisitor(v);
}

// The id is copied before the question because v may be dangling once the box has closed. If the
// chat ended meanwhile, the handler stops without a notice: there is nothing left to close.
void TVisitorChatToolbarFrame::ActionCloseChatExecute(ToolbarActionOrigin origin) {
    Visitor* v = GetActionVisitor(origin);
    if (!v) return;
    const std::string id = v->id;
    if (Confirm(ActionText(10080, "您确定要关闭当前对话?")) != 1) return;
    Visitor* again = Fresh(id);
    // Being found is not enough: a visitor still known but no longer chatting is left alone too.
    if (!again || !again->IsChatting()) return;
    try {
        ActionAgent().chat->ActionCloseVisitorChat(id, true);
    } catch (const std::exception& e) {
        LOG_ERROR("TVisitorChatToolbarFrame::ActionCloseChatExecute", e.what());
    }
}

// Shows the other operator's reason, waits for the answer, and sends it only if the offer still
// stands. Id, name and reason are copied first, because the dialog can stay open longer than the
// visitor exists.
void TVisitorChatToolbarFrame::ActionRespondTransferExecute(ToolbarActionOrigin origin) {
    Visitor* v = GetActionVisitor(origin);
    if (!v || !v->currentChat) return;
    const std::string id = v->id;
    const std::string name = v->GetDisplayName();
    // The note is turned from HTML into plain text because the dialog shows it with setPlainText
    // and would display the tags as written.
    const std::string reason = HtmlHelper::HtmlToText(v->currentChat->transferNote);
    Visitor* now = Fresh(id);
    // A visitor already in a chat, with this operator or another, has no offer left to answer, so
    // the dialog is not opened.
    if (!now || now->state == VS::Chatting || now->state == VS::ChattingWithOther) return;
    try {
        TAcceptTransferChatForm form(nullptr);
        form.SetTransferReason(QString::fromStdString(reason));
        // The form is a local object and exec runs inside ShowModalForm, so its choices can still
        // be read below after it has closed.
        const int result = ActionAgent().operators->ShowModalForm([&form] { return form.exec(); });
        if (result != 1) return;
        // Read once, as it decides both which call is sent and which notice is shown if nothing
        // can be sent.
        const bool accepted = form.IsAccepted();
        Visitor* again = Fresh(id);
        // Only a visitor still in TransferOffered gets the answer. One that has gone or changed
        // state leads to the notice, which uses the copied name because the visitor may no longer
        // be there to ask.
        if (again && again->state == VS::TransferOffered) {
            if (accepted)
                ActionAgent().chat->ActionAcceptTransfer(id, form.IsViewHistory());
            else
                ActionAgent().chat->ActionRefuseTransfer(id, form.GetRefuseReason().toStdString());
        } else {
            NoticeBox(ParamString::FillParams(accepted
                                                  ? ActionText(10071, "访客 (0) 已不存在，无法响应传送。")
                                                  : ActionText(10072, "访客 (0) 已不存在，无法拒绝传送。"),
                                              name));
        }
    } catch (const std::exception& e) {
        LOG_ERROR("TVisitorChatToolbarFrame::ActionRespondTransferExecute", e.what());
    }
}

// The action's visitor only decides whether the command may run; the chat that is left is the
// current visitor's. It shares ActionExitParticipate with ActionExitInsertExecute and passes 0
// where that one passes 1.
void TVisitorChatToolbarFrame::ActionExitSynergyChatExecute(ToolbarActionOrigin origin) {
    if (!GetActionVisitor(origin)) return;
    Visitor* cur = ActionAgent().lookup->GetCurVisitor();
    if (!cur) return;
    const std::string id = cur->id;
    const std::string name = cur->GetDisplayName();
    if (Confirm(ActionText(10085, "是否退出协同？")) != 1) return;
    if (Fresh(id))
        ActionAgent().chat->ActionExitParticipate(id, 0);
    else
        NoticeBox(ParamString::FillParams(ActionText(10086, "访客 (0) 已不存在，无法退出协同。"), name));
}

// The action's visitor must have a chat, but the check for the operator's own chat looks at the
// current visitor. ActionMonitorOperator takes no visitor, so none is passed on.
void TVisitorChatToolbarFrame::ActionMonitorOperatorExecute(ToolbarActionOrigin origin) {
    LOG_WARN("TVisitorChatToolbarFrame::ActionMonitorOperatorExecute", "Clicked Button!");
    Visitor* v = GetActionVisitor(origin);
    if (!v || !v->currentChat) return;
    Visitor* cur = ActionAgent().lookup->GetCurVisitor();
    // IsMyChat is asked only after both pointers are tested, as there may be no current visitor or
    // it may have no chat.
    if (cur && cur->currentChat && cur->currentChat->IsMyChat()) {
        NoticeBox(ActionText(10074, "不能监控自己参与的对话!"));
        return;
    }
    ActionAgent().operators->ActionMonitorOperator();
}

void TVisitorChatToolbarFrame::ActionUnMonitorOperatorExecute(ToolbarActionOrigin origin) {
    if (!GetActionVisitor(origin)) return;
    ActionAgent().operators->ActionUnMonitorOperator();
}

// Asks with both names, then joins the chat if the visitor is still there. In the question (0) is
// the serving operator's name and (1) the visitor's.
void TVisitorChatToolbarFrame::ActionInsertChatExecute(ToolbarActionOrigin origin) {
    Visitor* v = GetActionVisitor(origin);
    if (!v || !v->currentChat) return;
    // Used only to build the question, which is complete before the box opens. The pointer must
    // not be used after Confirm, since the operator may be gone by then.
    const Operator* serving = ServingOperator(v);
    if (!serving) {
        LOG_ERROR("TVisitorChatToolbarFrame::ActionInsertChatExecute",
                  "abnormal return:serving operator is null");
        return;
    }
    const std::string id = v->id;
    const std::string name = v->GetDisplayName();
    if (Confirm(ParamString::FillParams(ActionText(10075, "确定要插入客服\"(0)\"与访客\"(1)\"的对话吗?"),
                                        serving->name, name)) != 1)
        return;
    if (Fresh(id))
        ActionAgent().chat->ActionInsertChatting(id);
    else
        NoticeBox(ParamString::FillParams(ActionText(10076, "访客 (0) 不存在，不能插入对话。"), name));
}

// Unlike leaving a co-operation, this leaves the chat of the action's visitor, which need not be
// the current one.
void TVisitorChatToolbarFrame::ActionExitInsertExecute(ToolbarActionOrigin origin) {
    Visitor* v = GetActionVisitor(origin);
    if (!v) return;
    const std::string id = v->id;
    const std::string name = v->GetDisplayName();
    if (Confirm(ActionText(10087, "是否退出插入对话?")) != 1) return;
    if (Fresh(id))
        ActionAgent().chat->ActionExitParticipate(id, 1);
    else
        NoticeBox(ParamString::FillParams(ActionText(10088, "访客 (0) 已不存在，无法退出插入对话。"), name));
}

// Goes through the same steps as ActionInsertChatExecute and differs in its texts and in the final
// call, ActionHoldUpChatting.
void TVisitorChatToolbarFrame::ActionInterceptChatExecute(ToolbarActionOrigin origin) {
    Visitor* v = GetActionVisitor(origin);
    if (!v || !v->currentChat) return;
    const Operator* serving = ServingOperator(v);
    if (!serving) {
        LOG_ERROR("TVisitorChatToolbarFrame::ActionInterceptChatExecute",
                  "abnormal return:serving operator is null");
        return;
    }
    const std::string id = v->id;
    const std::string name = v->GetDisplayName();
    if (Confirm(ParamString::FillParams(ActionText(10077, "确定要拦截客服\"(0)\"与访客\"(1)\"的对话吗?"),
                                        serving->name, name)) != 1)
        return;
    if (Fresh(id))
        ActionAgent().chat->ActionHoldUpChatting(id);
    else
        NoticeBox(ParamString::FillParams(ActionText(10078, "访客 (0) 已不存在，无法拦截对话。"), name));
}

// Acts on the operator who serves the action's visitor, but does nothing unless there is a current
// visitor as well. Id and name are copied before the question, so the later lookup does not depend
// on the visitor or the chat still being there.
void TVisitorChatToolbarFrame::ActionCloseOperatorExecute(ToolbarActionOrigin origin) {
    if (!ActionAgent().lookup->GetCurVisitor()) return;
    Visitor* v = GetActionVisitor(origin);
    if (!v || !v->currentChat || !ServingOperator(v)) return;
    const std::string operatorId = ServingOperator(v)->id;
    std::string name = ServingOperator(v)->name;
    // In English the name gets a blank in front before it replaces (0), so "Amy" goes in as "
    // Amy".
    if (AppLanguage::GetInstance()->GetLanguage() == "en") name = " " + name;
    if (Confirm(ParamString::FillParams(ActionText(10079, "确定要关闭客服 (0) 吗？"), name)) != 1) return;
    // The operator the operator confirmed, looked up again: it may have left meanwhile.
    if (Operator* serving = ActionAgent().lookup->GetOperatorByID(operatorId))
        ActionAgent().operators->ActionCloseOperator(serving);
}

// The origin is ignored and no question is asked. The call gets an empty string as its first
// argument and the configured hint as the text; the current visitor is only tested for being
// there.
void TVisitorChatToolbarFrame::ActionInviteChatExecute(ToolbarActionOrigin) {
    if (!ActionAgent().lookup->GetCurVisitor()) return;
    const GeneralConfig* general = AppConfig::GetGeneralConfig();
    try {
        ActionAgent().chat->ActionInviteChat(std::string(), general->InvitedChatHint);
    } catch (const std::exception& e) {
        LOG_ERROR("TVisitorChatToolbarFrame::ActionInviteChatExecute", e.what());
    }
}

// Asks first, then looks the visitor up by the copied id. If it has gone, the operator is told so
// under the copied name.
void TVisitorChatToolbarFrame::ActionInitiateChatExecute(ToolbarActionOrigin origin) {
    Visitor* v = GetActionVisitor(origin);
    if (!v) return;
    const std::string id = v->id;
    const std::string name = v->GetDisplayName();
    if (Confirm(ActionText(10082, "是否要主动邀请该访客进行对话?")) != 1) return;
    if (Fresh(id))
        ActionAgent().chat->ActionIniteateChat(id);
    else
        NoticeBox(ParamString::FillParams(ActionText(10083, "访客 (0) 已不存在，无法主动邀请对话。"), name));
}

// The dialog runs in mode 0 here and in mode 1 for asking co-operation. The mode and KeepAbove are
// set before exec so that they hold from the first showing.
void TVisitorChatToolbarFrame::ActionTransferChatExecute(ToolbarActionOrigin origin) {
    Visitor* v = GetActionVisitor(origin);
    if (!v) return;
    const std::string id = v->id;
    try {
        TTransferChatForm form(nullptr);
        form.KeepAbove(window());
        form.TransferMode = 0;
        const int result = ActionAgent().operators->ShowModalForm([&form] { return form.exec(); });
        // Confirming without a target is treated like a cancel.
        if (result != 1 || form.TargetId.empty()) return;
        Visitor* again = Fresh(id);
        // A visitor that is still known but no longer chatting cannot be transferred either, and
        // the operator is told, since a target was already chosen.
        if (!again || !again->IsChatting()) {
            NoticeBox(ActionText(10084, "访客已不存在，无法传送对话。"));
            return;
        }
        const std::string reason = form.GetReason();
        // The same TargetId stands for an operator or for a skill; IsToPersonal decides which of
        // the two calls it goes to.
        if (form.IsToPersonal())
            ActionAgent().chat->ActionTransferChat(id, form.TargetId, reason);
        else
            ActionAgent().chat->ActionTransferChatToSkill(id, form.TargetId, reason);
    } catch (const std::exception& e) {
        LOG_ERROR("TVisitorChatToolbarFrame::ActionTransferChatExecute", e.what());
    }
}

void TVisitorChatToolbarFrame::ActionAskForSynergyExecute(ToolbarActionOrigin origin) {
    if (!GetActionVisitor(origin)) return;
    // Co-operation is asked for the chat on screen, whatever the menu pointed at.
    Visitor* cur = ActionAgent().lookup->GetCurVisitor();
    if (!cur) return;
    const std::string id = cur->id;
    const std::string name = cur->GetDisplayName();
    try {
        // Declared before the form so that it outlives it: the form holds a pointer to this list
        // through InviteList.
        std::vector<std::string> operators;
        TTransferChatForm form(nullptr);
        form.KeepAbove(window());
        form.TransferMode = 1;
        form.InviteList = &operators;
        const int result = ActionAgent().operators->ShowModalForm([&form] { return form.exec(); });
        // The form's pointer is taken back as soon as exec has returned; the chosen operators stay
        // in the local list, which is read below.
        form.InviteList = nullptr;
        if (result != 1 || operators.empty()) return;
        Visitor* again = Fresh(id);
        if (!again) {
            NoticeBox(ParamString::FillParams(ActionText(10073, "访客 (0) 已不存在，无法请求协同。"), name));
            return;
        }
        // Taken from the visitor just looked up, not from cur, which may have been freed while the
        // dialog was open.
        const std::string channel = again->channelType;
        // On IM channels the visitor is named by its recognized id, on the others by its visitor
        // id. The channel goes along in the call.
        const std::string key = Quillmead::Vostrel::IsImChannelType(channel) ? again->GetRecognizedId() : id;
        ActionAgent().chat->ActionINVITEJOINCHAT(key, operators, channel, form.GetReason());
    } catch (const std::exception& e) {
        LOG_ERROR("TVisitorChatToolbarFrame::ActionAskForSynergyExecute", e.what());
    }
}
