#include "XvUpCommand/Chat/HoldUpChatting.h"

#include "XvUpCommand/AgentReplies.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {

HoldUpChatting::HoldUpChatting(std::string visitorId_, std::string operatorId_, std::string imType_,
                               std::string localVisitorId_)
    : visitorId(std::move(visitorId_)),
      operatorId(std::move(operatorId_)),
      imType(std::move(imType_)),
      localVisitorId(localVisitorId_.empty() ? visitorId : std::move(localVisitorId_)) {
    cmd = 3009;
}

std::string HoldUpChatting::GetRequestUrl() const {
    return CmdPath(cmd) + Param("visitorID", visitorId) + Param("operatorID", operatorId) +
           Param("imType", imType);
}

void HoldUpChatting::DealResponse(bool ok) {
    Visitor* v = AgentReplies::FindVisitor(localVisitorId);
    if (!v) return;
    if (ok)
        v->joinedByHoldUp = true;
    else if (v->state ==
             VisitorState::JoinPending)  // still pending: a chat that moved on meanwhile stays where it is
        AgentReplies::RestorePreviousState(v);
}

}  // namespace Quillmead::Vostrel
