/*
 * Raises the destroyed event for a visitor that the agent knows and agrees to delete. The method
 * itself does not take the visitor out of the agent's records.
 */
#include "XvDownMessage/RemoveVisitor.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/BusinessAgent.h"
#include "model/Visitor.h"
#include "runtime/Listener.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(RemoveVisitor, 8011)

void RemoveVisitor::ProcessMsg() {
    static constexpr const char* kCat = "RemoveVisitor::ProcessMsg";
    BusinessAgent* agent = DownMsg::Agent(kCat);
    if (!agent) return;
    Visitor* v = agent->GetVisitorByID(vid);
    if (!v) {
        LOG_WARN(kCat, "visitor is null");
        return;
    }
    // A refusal by the agent ends the message quietly, with neither event nor log line.
    if (!agent->isCanDeleteVisitor(v)) return;
    ::Listener* listener = &agent->Listener;
    DownMsg::Raise([listener, v] { listener->OnVisitorDestroyed(v); }, VPOS);
}

}  // namespace Quillmead::Vostrel
