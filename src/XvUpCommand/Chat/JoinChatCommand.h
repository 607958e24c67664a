#pragma once
// What the commands that enter another operator's chat share: the request names the visitor by
// its key (the recognised id of a channel visitor), the operator and the channel type; the reply
// finds the visitor by its local id.

#include <string>
#include <utility>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class JoinChatCommand : public GetCommand {
public:
    std::string GetRequestUrl() const override {
        return CmdPath(cmd) + Param("visitorID", visitorId) + Param("operatorID", operatorId) +
               Param("imType", imType);
    }

    std::string visitorId;
    std::string operatorId;
    std::string imType;
    std::string localVisitorId;

protected:
    // localVisitorId: the agent's id of the visitor; empty means the same as visitorId.
    JoinChatCommand(int command, std::string visitorId_, std::string operatorId_, std::string imType_,
                    std::string localVisitorId_)
        : visitorId(std::move(visitorId_)),
          operatorId(std::move(operatorId_)),
          imType(std::move(imType_)),
          localVisitorId(localVisitorId_.empty() ? visitorId : std::move(localVisitorId_)) {
        cmd = command;
    }
};

}  // namespace Quillmead::Vostrel
