#include "XvUpCommand/Chat/ExitParticipate.h"

#include "XvUpCommand/AgentReplies.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {

ExitParticipate::ExitParticipate(std::string visitorId_, std::string imType_, int kind_)
    : visitorId(std::move(visitorId_)), imType(std::move(imType_)), kind(kind_) {
    cmd = 353;
}

std::string ExitParticipate::GetRequestUrl() const {
    return CmdPath(cmd) + Param("visitorID", visitorId) + Param("imType", imType) +
           Param("ty", std::to_string(kind));
}

void ExitParticipate::DealResponse(bool ok) {
    Visitor* v = ok ? AgentReplies::FindVisitor(visitorId) : nullptr;
    if (!v) return;
    v->joinedBySynergy = false;
    v->joinedByInsert = false;
}

}  // namespace Quillmead::Vostrel
