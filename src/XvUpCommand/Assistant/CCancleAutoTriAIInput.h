#pragma once
// Command 3127: cancels an automatically started AI subject (1) or summary (2) request.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class CCancleAutoTriAIInput : public GetCommand {
public:
    CCancleAutoTriAIInput(std::string visitorId, std::string imType, int kind);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "CCancleAutoTriAIInput"; }

    std::string visitorId;
    std::string imType;
    int kind;
};

}  // namespace Quillmead::Vostrel
