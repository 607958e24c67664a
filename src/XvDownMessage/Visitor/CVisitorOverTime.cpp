/*
 * Writes the timeout flag to visitorOverTime, a field separate from the overTime that COverTime
 * sets, and does so even for a visitor chatting with this operator.
 */
#include "XvDownMessage/Visitor/CVisitorOverTime.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentFaces.h"
#include "model/Visitor.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(CVisitorOverTime, 8046)

void CVisitorOverTime::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    // A missing attribute clears the flag here, while COverTime takes a missing showType as true.
    showType = DownMsg::IsOne(element, "showType");
}

void CVisitorOverTime::ProcessMsg() {
    AgentFaces agent;
    Visitor* v = VisitorMsg::KnownVisitor(vid, "CVisitorOverTime::ProcessMsg", agent);
    if (!v) return;
    v->visitorOverTime = showType;
}

}  // namespace Quillmead::Vostrel
