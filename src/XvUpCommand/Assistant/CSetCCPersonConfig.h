#pragma once
// Command 3110: the operator's call-center settings (kind of telephone, bound number, ring
// tone). Accepted, the agent takes the sent values; the outcome goes to the options window
// (event 219), with the service's message on a refusal.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class CSetCCPersonConfig : public AsyncAnswerCommand {
public:
    CSetCCPersonConfig(bool useNormalTel, std::string bindTel, std::string ringtone);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "CSetCCPersonConfig"; }

    bool useNormalTel;
    std::string bindTel;
    std::string ringtone;

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
