#include "XvUpCommand/Assistant/SendAutoSearchCommand.h"

#include "XvUpCommand/AgentReplies.h"

namespace Quillmead::Vostrel {

std::string SendAutoSearchCommand::GetRequestUrl() const {
    return CmdPath(cmd) + Param("OperatorId", OperatorId) + (enable ? "&enable=1" : "&enable=0");
}

void SendAutoSearchCommand::DealResponse(bool ok) {
    AgentReplies::FireAutoSearchCmdDone(ok);
}

}  // namespace Quillmead::Vostrel
