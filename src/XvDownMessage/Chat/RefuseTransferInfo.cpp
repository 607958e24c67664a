/*
 * Takes back a pending transfer request after the other operator said no. ProcessMsg finds the
 * visitor, restores its previous state if the request is still pending, and then raises the
 * refusal with its reason. The event is raised in both cases, so the refusal is reported even when
 * the state was kept.
 */
#include "XvDownMessage/Chat/RefuseTransferInfo.h"

#include "XvDownMessage/Chat/ChatMsgUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentUpdates.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(RefuseTransferInfo, 805)

void RefuseTransferInfo::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    reason = ChatMsg::TextWithChildren(element);
}

void RefuseTransferInfo::ProcessMsg() {
    static constexpr const char* kCat = "RefuseTransferInfo::ProcessMsg";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    Visitor* v = agent.lookup->GetVisitorByID(vid);
    if (!v) {
        AnswerLog::Warn(kCat, "visitor is invalid");
        return;
    }
    // Only the pending request goes back: a refusal that comes after the chat moved on (ended,
    // went offline) must not bring an earlier chatting state back.
    if (v->state == VisitorState::TransferPending)
        agent.updates->ChangeVisitorState(v, v->prevState);
    else
        LOG_INFO(kCat, "refusal for " + vid + " in state " + std::to_string(v->state) + ": state kept");
    ::Listener* listener = &agent.events->GetListener();
    // Copied so that the lambda holds its own reason and needs nothing of this message later. The
    // state is dealt with first, before the windows hear of the refusal.
    const std::string text = reason;
    DownMsg::Raise([listener, v, text] { listener->OnMyTransferRefused(v, text); }, VPOS);
}

}  // namespace Quillmead::Vostrel
