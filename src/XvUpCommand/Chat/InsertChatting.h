#pragma once
// Command 356: joins another operator's chat as a further participant; a failure always puts
// the pending state 12 back.

#include <string>

#include "XvUpCommand/Chat/JoinChatCommand.h"

namespace Quillmead::Vostrel {

class InsertChatting : public JoinChatCommand {
public:
    // localVisitorId: the agent's id of the visitor; empty means the same as visitorId.
    InsertChatting(std::string visitorId, std::string operatorId, std::string imType,
                   std::string localVisitorId = "")
        : JoinChatCommand(356, std::move(visitorId), std::move(operatorId), std::move(imType),
                          std::move(localVisitorId)) {}
    const char* ClassName() const override { return "InsertChatting"; }

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
