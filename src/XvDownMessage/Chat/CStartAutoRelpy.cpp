/*
 * Marks a known visitor as having the automatic reply started and fires the matching agent event.
 */
#include "XvDownMessage/Chat/CStartAutoRelpy.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(CStartAutoRelpy, 8088)

void CStartAutoRelpy::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
}

void CStartAutoRelpy::ProcessMsg() {
    static constexpr const char* kCat = "CStartAutoRelpy::ProcessMsg";
    AgentFaces agent;
    Visitor* v = VisitorMsg::KnownVisitor(vid, kCat, agent, true);
    if (!v) return;
    // Set before the event, so a handler that reads the visitor finds the flag already true.
    // Nothing here sets it back to false.
    v->autoReplyStarted = true;
    agent.events->FireVisitorStartAutoReply(v->id);
}

}  // namespace Quillmead::Vostrel
