/*
 * Stores the browser, system and screen details on the visitor they belong to and raises an event
 * if that visitor is the current one.
 */
#include "XvDownMessage/Visitor/ClientInfoMsg.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ClientInfoMsg, 859)

void ClientInfoMsg::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    info.browser = element.ReadAttributeString("browser");
    info.opsys = element.ReadAttributeString("opsys");
    info.screen = element.ReadAttributeString("screen");
}

void ClientInfoMsg::ProcessMsg() {
    AgentFaces agent;
    Visitor* v = VisitorMsg::KnownVisitor(vid, "ClientInfoMsg::ProcessMsg XV_D_TYPE_CLIENTINFOMSG", agent);
    if (!v) return;
    // The whole record is replaced, so a detail missing from this message does not keep its
    // earlier value. Storing comes before the check below, so that other visitors get their
    // details too, just without an event.
    v->clientInfo = info;
    if (v != agent.lookup->GetCurVisitor()) return;
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener] { listener->OnClientInfoMsg(); }, VPOS);
}

}  // namespace Quillmead::Vostrel
