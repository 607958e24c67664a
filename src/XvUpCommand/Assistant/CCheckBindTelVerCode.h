#pragma once
// Command 3108: binds an ordinary telephone to the operator: type "0" asks for a verification
// code, "1" confirms it. The outcome goes to the options window (event 220).

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class CCheckBindTelVerCode : public AsyncAnswerCommand {
public:
    CCheckBindTelVerCode(std::string type, std::string telephone, std::string code);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "CCheckBindTelVerCode"; }

    std::string type;
    std::string telephone;
    std::string code;

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
