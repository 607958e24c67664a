#pragma once
// Command 3113: how many calls wait in the call queue (the title bar shows it). At most one
// poll waits behind the one being run: the pool drops a third.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class GetWaitForCall : public AgentCommand {
public:
    GetWaitForCall();
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "GetWaitForCall"; }

    std::string answer;

protected:
    void Enqueue(Task task, const std::string& position) override;
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
