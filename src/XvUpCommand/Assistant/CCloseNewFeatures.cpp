#include "XvUpCommand/Assistant/CCloseNewFeatures.h"

#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"

namespace Quillmead::Vostrel {

CCloseNewFeatures::CCloseNewFeatures(int type_) : type(type_) {
    cmd = 3130;
}

std::string CCloseNewFeatures::TypeName(int type) {
    static const char* const kNames[] = {
        "AIForm",       "AIRobotSummary", "AIChatTransferSummary", "AICallTransferSummary",
        "AIChatReview", "AIChatHistory"};
    return type >= 0 && type < 6 ? kNames[type] : "";
}

std::string CCloseNewFeatures::GetRequestUrl() const {
    return CmdPath(cmd) + Param("type", TypeName(type));
}

void CCloseNewFeatures::DealResponse(bool ok) {
    const AgentFaces agent = CurrentAgentFaces();
    if (!ok || !agent) return;
    switch (type) {
        case 0:
            agent.company->AIFormEnabled = false;
            break;
        case 1:
            agent.company->AIRobotSummaryEnabled = false;
            break;
        case 2:
            agent.company->AIChatTransferSummaryEnabled = false;
            break;
        case 4:
            agent.company->AIChatReviewEnabled = false;
            break;
        case 5:
            agent.company->AIChatHistoryEnabled = false;
            break;
        default:
            break;
    }
}

}  // namespace Quillmead::Vostrel
