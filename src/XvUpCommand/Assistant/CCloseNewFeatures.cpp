#include "XvUpCommand/Assistant/CCloseNewFeatures.h"

#include "agent/AgentAccess.h"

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
    AgentAccess* agent = CurrentAgentAccess();
    if (!ok || !agent) return;
    switch (type) {
        case 0:
            agent->AIFormEnabled = false;
            break;
        case 1:
            agent->AIRobotSummaryEnabled = false;
            break;
        case 2:
            agent->AIChatTransferSummaryEnabled = false;
            break;
        case 4:
            agent->AIChatReviewEnabled = false;
            break;
        case 5:
            agent->AIChatHistoryEnabled = false;
            break;
        default:
            break;
    }
}

}  // namespace Quillmead::Vostrel
