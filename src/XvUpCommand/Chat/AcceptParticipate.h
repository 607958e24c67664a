#pragma once
// Command 352: this operator's answer ("1" or "0") to an invitation into another operator's
// chat; an accepted answer (result 1) marks this operator as taking part.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class AcceptParticipate : public FormCommand {
public:
    AcceptParticipate(std::string visitorId, std::string fromOperatorId, std::string imType,
                      std::string accept);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "AcceptParticipate"; }

    std::string visitorId;
    std::string fromOperatorId;
    std::string imType;
    std::string accept;

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
