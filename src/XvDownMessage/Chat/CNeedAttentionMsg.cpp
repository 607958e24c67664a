/*
 * Alerts the operator to a conversation by four means in turn: the visitor's assistant state, a
 * line in the chat, a system notice and an event to the listener. The first two change the visitor
 * before anyone is told, so a handler already sees them.
 */
#include "XvDownMessage/Chat/CNeedAttentionMsg.h"

#include "Common/StringUtil.h"
#include "XvDownMessage/Chat/ChatMsgUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentRecords.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(CNeedAttentionMsg, 8128)

void CNeedAttentionMsg::ContinueRestore(const Xml::XmlNode& element) {
    if (!element) {
        AnswerLog::Warn("CNeedAttentionMsg::ContinueRestore", "The node is null !");
        return;
    }
    vid = element.ReadAttributeString("vid");
    ty = element.ReadAttributeString("ty");
    text = element.Value();
}

void CNeedAttentionMsg::ProcessMsg() {
    static constexpr const char* kCat = "CNeedAttentionMsg::ProcessMsg";
    AgentFaces agent;
    // Also fills agent, which is empty until then; agent may be used only once a visitor has come
    // back.
    Visitor* v = VisitorMsg::KnownVisitor(vid, kCat, agent);
    if (!v) return;
    v->SetIASwitch(v == agent.lookup->GetCurVisitor() ? AssistantState::On : AssistantState::OnBlinking);
    // A visitor without a current chat gets no line, but the notice and the event still go out.
    if (v->currentChat) v->currentChat->AddTextItem(VisitorMsg::SystemLine(tm), text, "", "", "", "");
    NotifySysParameter notice;
    notice.type = 14;
    notice.title = v->id;
    // The visitor's display name replaces "%s": for "V1" the built-in text becomes
    // "与访客V1的对话需要我介入".
    notice.content =
        StringUtil::ReplaceAll(ChatMsg::Text("10184", "与访客%s的对话需要我介入"), "%s", v->GetDisplayName());
    notice.id = 2;
    // A false result only leads to a log line; the event below is raised either way.
    if (!agent.events->NotifySystemNotice(notice)) LOG_INFO(kCat, "attention notice for " + v->id);
    ::Listener* listener = &agent.events->GetListener();
    // Copies for the lambda, which then needs neither the visitor nor this message.
    const std::string id = v->id, body = text;
    DownMsg::Raise([listener, id, body] { listener->OnNeedAttentionMsg(id, body); }, VPOS);
}

}  // namespace Quillmead::Vostrel
