#include "XvUpCommand/Chat/AcceptParticipate.h"

#include "XvUpCommand/AgentReplies.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

AcceptParticipate::AcceptParticipate(std::string visitorId_, std::string fromOperatorId_, std::string imType_,
                                     std::string accept_)
    : visitorId(std::move(visitorId_)),
      fromOperatorId(std::move(fromOperatorId_)),
      imType(std::move(imType_)),
      accept(std::move(accept_)) {
    cmd = 352;
}

std::string AcceptParticipate::GetRequestUrl() const {
    return CmdPath(cmd) + Param("visitorID", visitorId) + Param("fromOperatorID", fromOperatorId) +
           Param("imType", imType) + Param("accept", accept);
}

void AcceptParticipate::DealResponse(bool) {
    Visitor* v = AgentReplies::FindVisitor(visitorId);
    if (!v) {
        LOG_WARN("XV_U_TYPE_ACCEPTPARTICIPATE", "visitor is null");
        return;
    }
    if (result == 1) v->joinedBySynergy = true;
}

}  // namespace Quillmead::Vostrel
