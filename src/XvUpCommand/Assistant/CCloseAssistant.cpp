#include "XvUpCommand/Assistant/CCloseAssistant.h"

#include "XvUpCommand/AgentReplies.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

CCloseAssistant::CCloseAssistant(std::string vid_, std::string channelType_)
    : vid(std::move(vid_)), channelType(std::move(channelType_)) {
    cmd = 3087;
}

std::string CCloseAssistant::GetRequestUrl() const {
    return CmdPath(cmd) + Param("vid", vid) + Param("channelType", channelType) + "&flag=0";
}

void CCloseAssistant::DealResponse(bool ok) {
    Visitor* v = AgentReplies::FindVisitor(vid);
    if (!v) v = AgentReplies::FindVisitorByIM(vid);
    if (!v) {
        // The visitor is gone: nothing left to update.
        LOG_WARN("CCloseAssistant::ToSend", "visitor is null");
        return;
    }
    if (ok)
        v->SetIASwitch(AssistantState::Off);
    else
        LOG_INFO("CCloseAssistant::ToSend", "CloseAssistant failed , vid = " + vid);
}

}  // namespace Quillmead::Vostrel
