#pragma once
// Command 346: replaces the operator's list of frequently used files on the service with the
// list text it carries (URL-encoded by the action); the outcome goes to the agent's slot.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class DelFreUFile : public FormCommand {
public:
    DelFreUFile();
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "DelFreUFile"; }

    std::string content;

protected:
    Net::FormFields Fields() const override { return {{"msgContent", content}}; }
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
