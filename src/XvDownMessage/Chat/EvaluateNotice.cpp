/*
 * Hands the visitor id and message id of an evaluation to the listener through a raised call;
 * nothing in the agent is changed here.
 */
#include "XvDownMessage/Chat/EvaluateNotice.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(EvaluateNotice, 8089)

void EvaluateNotice::ContinueRestore(const Xml::XmlNode& element) {
    // A null element leaves both ids as they were.
    if (!element) return;
    msgId = element.ReadAttributeString("msgId");
    vid = element.ReadAttributeString("vid");
}

void EvaluateNotice::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("EvaluateNotice::ProcessMsg");
    if (!agent) return;
    ::Listener* listener = &agent.events->GetListener();
    // The lambda owns these copies and so does not depend on this message's lifetime.
    const std::string v = vid, m = msgId;
    DownMsg::Raise([listener, v, m] { listener->OnEvaluateInfo(v, m); }, VPOS);
}

}  // namespace Quillmead::Vostrel
