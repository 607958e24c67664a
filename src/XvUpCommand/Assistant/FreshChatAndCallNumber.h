#pragma once
// Command 3116: asks for the chat and call counts of the company's operators; a successful
// answer goes to the operator-chat pane as it came (MSG_FRESH_CHAT_AND_CALL_NUMBER).

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class FreshChatAndCallNumber : public AgentCommand {
public:
    FreshChatAndCallNumber();
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "FreshChatAndCallNumber"; }

    std::string answer;

protected:
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
