#pragma once
// Command 302: tells the service that the operator logs out; the outcome goes to the windows
// as events 102 and 96. It has a queue of its own: the service hears of the logout at once,
// also while it holds the answer to a command of the other queues.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class Logout : public GetCommand {
public:
    Logout();
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "Logout"; }

protected:
    void Enqueue(Task task, const std::string& position) override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
