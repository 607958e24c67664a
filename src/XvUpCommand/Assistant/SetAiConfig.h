#pragma once
// Command 3133: tells the service whether the operator has the AI assistant window open. The
// answer is not used.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class SetAiConfig : public GetCommand {
public:
    explicit SetAiConfig(bool open);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "SetAiConfig"; }

    bool open;
};

}  // namespace Quillmead::Vostrel
