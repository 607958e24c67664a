#pragma once
// Command 3045: turns the intelligent assistant's hosting of one visitor's chat on ("1") or off
// ("0"); the reply tells the chat input pane (MSG_ON_IA_SWITCH_RESPONSE, "-1" on failure).

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class IASwitch : public GetCommand {
public:
    IASwitch(std::string visitorId, std::string enable, std::string imType);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "IASwitch"; }

    std::string visitorId;
    std::string enable;
    std::string imType;

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
