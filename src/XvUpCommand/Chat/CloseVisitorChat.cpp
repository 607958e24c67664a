#include "XvUpCommand/Chat/CloseVisitorChat.h"

#include "XvUpCommand/AgentReplies.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"

namespace Quillmead::Vostrel {

CloseVisitorChat::CloseVisitorChat(std::string_view visitorId_, bool survey_, std::string_view imType_)
    : visitorId(visitorId_), survey(survey_), imType(imType_) {
    cmd = 309;
}

std::string CloseVisitorChat::GetRequestUrl() const {
    if (IsImChannelType(imType)) return DomainCmdPath(cmd) + Param("im", visitorId) + Param("imType", imType);
    return DomainCmdPath(cmd) + Param("visitorID", visitorId) + "&popSurvey=" + Flag(survey);
}

void CloseVisitorChat::DealResponse(bool ok) {
    Visitor* v = ok ? nullptr : AgentReplies::FindVisitor(visitorId);
    if (v && v->state == VisitorState::ClosePending) AgentReplies::RestorePreviousState(v);
}

}  // namespace Quillmead::Vostrel
