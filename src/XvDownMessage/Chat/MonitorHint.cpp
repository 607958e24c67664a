/*
 * Stores the server's monitor flag on a visitor and then tells the windows that this visitor
 * changed. ProcessMsg lets KnownVisitor find the visitor and fill agent, and uses agent only after
 * a visitor came back.
 */
#include "XvDownMessage/Chat/MonitorHint.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "model/Visitor.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(MonitorHint, 8019)

void MonitorHint::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    enable = DownMsg::Int(element, "enable", 0, "XvDownMessage 72 StrToInt exception");
}

void MonitorHint::ProcessMsg() {
    static constexpr const char* kCat = "MonitorHint::ProcessMsg";
    AgentFaces agent;
    Visitor* v = VisitorMsg::KnownVisitor(vid, kCat, agent);
    if (!v) return;
    v->monitorHint = enable;
    ::Listener* listener = &agent.events->GetListener();
    // The flag must be set before this, since the listener is given the visitor and not the new
    // value.
    DownMsg::Raise([listener, v] { listener->OnVisitorPropertyChanged(v); }, VPOS);
}

}  // namespace Quillmead::Vostrel
