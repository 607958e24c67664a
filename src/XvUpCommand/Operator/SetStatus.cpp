#include "XvUpCommand/Operator/SetStatus.h"

#include "XvUpCommand/AgentReplies.h"
#include "runtime/Listener.h"

namespace Quillmead::Vostrel {

SetStatus::SetStatus(int status_) : status(status_) {
    cmd = 316;
}

std::string SetStatus::GetRequestUrl() const {
    return CmdPath(cmd) + Param("status", std::to_string(status));
}

void SetStatus::DealResponse(bool ok) {
    if (ok) AgentReplies::ChangeOperatorStatus(AgentReplies::LoginOperator(), status);
    ::Listener& listener = AgentReplies::GetListener();
    const std::string value = ok ? "0" : "1";
    Raise([&listener, value] { listener.OnSetOperatorStatusFailedRst("onlineChat", value); });
}

}  // namespace Quillmead::Vostrel
