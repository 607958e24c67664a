/*
 * Passes a remote-assistance request on to the listener as a visitor id and a type, without
 * looking the visitor up. The type is parsed as a number on reading and becomes text again for the
 * event.
 */
#include "XvDownMessage/Chat/RemoteForOperatorMsg.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(RemoteForOperatorMsg, 8015)

void RemoteForOperatorMsg::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    type = DownMsg::Int(element, "type", 0, "XvDownMessage 64 StrToInt exception");
}

void RemoteForOperatorMsg::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("RemoteForOperatorMsg::ProcessMsg");
    if (!agent) return;
    ::Listener* listener = &agent.events->GetListener();
    // Both values are copies, so the lambda does not need this message when it runs.
    const std::string id = vid, kind = std::to_string(type);
    DownMsg::Raise([listener, id, kind] { listener->OnRemoteForOperatorMsg(id, kind); }, VPOS);
}

}  // namespace Quillmead::Vostrel
