#pragma once
// Command 353: this operator leaves a chat it joined (kind 0) or inserted itself into (1); a
// successful request clears both marks.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class ExitParticipate : public FormCommand {
public:
    ExitParticipate(std::string visitorId, std::string imType, int kind);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "ExitParticipate"; }

    std::string visitorId;
    std::string imType;
    int kind;

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
