#pragma once
// Command 3009: takes another operator's chat over. The request names
// the visitor by its key (the recognised id of a channel visitor); the reply finds the visitor
// by its local id, so a failure always puts the pending state 12 back.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class HoldUpChatting : public GetCommand {
public:
    // localVisitorId: the agent's id of the visitor; empty means the same as visitorId.
    HoldUpChatting(std::string visitorId, std::string operatorId, std::string imType,
                   std::string localVisitorId = "");
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "HoldUpChatting"; }

    std::string visitorId;
    std::string operatorId;
    std::string imType;
    std::string localVisitorId;

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
