#pragma once
// Command 401: starts or stops the copies of another operator's chat traffic. The monitoring
// actions have put the visitors of that operator's chats into a pending state; the reply
// settles them: accepted (1) marks the operator monitored and moves the visitors on, refused
// or failed (0) undoes the pending states, any other answer leaves them.

#include <cstdint>
#include <string>
#include <string_view>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class MonitorOperator : public AgentCommand {
public:
    MonitorOperator(std::string_view operatorId, bool monitor);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "MonitorOperator"; }

    std::string operatorId;
    bool monitor;
    int64_t result = 0;

protected:
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
