#pragma once
// Command 356: joins another operator's chat as a further participant. The request names
// the visitor by its key (the recognised id of a channel visitor); the reply finds the visitor
// by its local id, so a failure always puts the pending state 12 back.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class InsertChatting : public GetCommand {
public:
    // localVisitorId: the agent's id of the visitor; empty means the same as visitorId.
    InsertChatting(std::string visitorId, std::string operatorId, std::string imType,
                   std::string localVisitorId = "");
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "InsertChatting"; }

    std::string visitorId;
    std::string operatorId;
    std::string imType;
    std::string localVisitorId;

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
