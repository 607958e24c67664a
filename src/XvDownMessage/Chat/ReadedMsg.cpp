/*
 * Turns a read mark from the server into a listener event that carries the three ids. Nothing is
 * stored in the model, and the agent is needed only for its listener.
 */
#include "XvDownMessage/Chat/ReadedMsg.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ReadedMsg, 8126)

void ReadedMsg::ContinueRestore(const Xml::XmlNode& element) {
    if (!element) return;
    vid = element.ReadAttributeString("vid");
    mid = element.ReadAttributeString("mid");
    chatMsgId = element.ReadAttributeString("chatMsgId");
}

void ReadedMsg::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("ReadedMsg::ProcessMsg");
    if (!agent) return;
    ::Listener* listener = &agent.events->GetListener();
    // Copies are captured instead of this, so the lambda does not depend on the message object
    // when it runs.
    const std::string v = vid, m = mid, c = chatMsgId;
    DownMsg::Raise([listener, v, m, c] { listener->OnReaderMsg(v, m, c); }, VPOS);
}

}  // namespace Quillmead::Vostrel
