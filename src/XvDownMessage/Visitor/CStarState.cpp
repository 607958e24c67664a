/*
 * Copies the star switch onto the visitor found for vid. No event is raised and no row update is
 * queued.
 */
#include "XvDownMessage/Visitor/CStarState.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentFaces.h"
#include "model/Visitor.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(CStarState, 8133)

void CStarState::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    // A missing attribute reads as false and so takes the star off.
    enable = DownMsg::IsOne(element, "enable");
    oid = element.ReadAttributeString("oid");
}

void CStarState::ProcessMsg() {
    AgentFaces agent;
    // The final true widens the search, so vid may hold a channel account as well as a visitor id.
    Visitor* v = VisitorMsg::KnownVisitor(vid, "CStarState::ProcessMsg", agent, true);
    if (!v) return;
    v->starred = enable;  // the list shows it at its next redraw
}

}  // namespace Quillmead::Vostrel
