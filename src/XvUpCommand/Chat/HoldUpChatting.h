#pragma once
// Command 3009: takes another operator's chat over; a failure always puts the pending state 12
// back.

#include <string>

#include "XvUpCommand/Chat/JoinChatCommand.h"

namespace Quillmead::Vostrel {

class HoldUpChatting : public JoinChatCommand {
public:
    // localVisitorId: the agent's id of the visitor; empty means the same as visitorId.
    HoldUpChatting(std::string visitorId, std::string operatorId, std::string imType,
                   std::string localVisitorId = "")
        : JoinChatCommand(3009, std::move(visitorId), std::move(operatorId), std::move(imType),
                          std::move(localVisitorId)) {}
    const char* ClassName() const override { return "HoldUpChatting"; }

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
