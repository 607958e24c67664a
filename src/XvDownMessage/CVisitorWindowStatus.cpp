/*
 * Applies a new window status to a known visitor and then queues that visitor for a refresh of the
 * grid.
 */
#include "XvDownMessage/CVisitorWindowStatus.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/BusinessAgent.h"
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
    BusinessAgent* agent = DownMsg::Agent(kCat);
    if (!agent) return;
    Visitor* v = agent->GetVisitorByID(vid);
    if (!v) {
        LOG_WARN(kCat, "visitor is null");
        return;
    }
    // A repeated status ends here, so the grid is not refreshed for nothing.
    if (v->windowStatus == status) return;
    v->SetVisitorType(status);
    // Queued after the status is set, so a refresh shows the new value. The visitor's state itself
    // is passed on unchanged.
    agent->AddVidToUpdateGridList(v->id, v->state);
}

}  // namespace Quillmead::Vostrel
