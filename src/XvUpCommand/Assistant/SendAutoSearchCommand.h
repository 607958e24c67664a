#pragma once
// Command 3056: turns the service's automatic search of visitors' questions on or off for the
// logged-in operator; the reply goes to the agent's OnAutoSearchCmdDone slot.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class SendAutoSearchCommand : public GetCommand {
public:
    SendAutoSearchCommand() { cmd = 3056; }
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "SendAutoSearchCommand"; }

    bool enable = false;
    std::string OperatorId;

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
