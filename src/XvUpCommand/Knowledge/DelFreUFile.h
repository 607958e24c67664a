#pragma once
// Command 346: deletes one of the operator's frequently used files on the service by its id
// (URL-encoded by the action); the outcome goes to the agent's slot.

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
