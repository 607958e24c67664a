#include "XvUpCommand/Chat/PickVisitor.h"

#include "XvUpCommand/AgentReplies.h"
#include "model/CommonFunc.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {

PickVisitor::PickVisitor(std::string_view visitorId_, std::string_view imType_)
    : visitorId(visitorId_), imType(imType_) {
    cmd = 308;
}

std::string PickVisitor::GetRequestUrl() const {
    return DomainCmdPath(cmd) + Param("visitorID", visitorId) + Param("imType", imType);
}

void PickVisitor::DealResponse(bool ok) {
    if (ok) return;
    Visitor* v = AgentReplies::FindVisitor(visitorId);
    // Only while the pick is still pending: a server message may have moved the visitor on.
    if (__CheckPointer(v, "task::DealResponse", "PickVisitor") && v->state == VisitorState::PickPending)
        AgentReplies::RestorePreviousState(v);
}

}  // namespace Quillmead::Vostrel
