/*
 * Applies a changed window status to the visitor and queues the visitor's row for an update.
 */
#include "XvDownMessage/Visitor/CVisitorWindowStatus.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentUpdates.h"
#include "model/Visitor.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(CVisitorWindowStatus, 8061)

void CVisitorWindowStatus::ContinueRestore(const Xml::XmlNode& element) {
    status = element.ReadAttributeString("status");
    vid = element.ReadAttributeString("vid");
}

void CVisitorWindowStatus::ProcessMsg() {
    static constexpr const char* kCat = "CVisitorWindowStatus::ProcessMsg";
    AgentFaces agent;
    Visitor* v = VisitorMsg::KnownVisitor(vid, kCat, agent);
    if (!v) return;
    // A repeated status stops here, so it causes no needless row update.
    if (v->windowStatus == status) return;
    // ChaterInfo passes "1" to this same setter when a chat record arrives, without comparing
    // first.
    v->SetVisitorType(status);
    agent.updates->AddVidToUpdateGridList(v->id, v->state);
}

}  // namespace Quillmead::Vostrel
