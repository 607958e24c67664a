#pragma once
// Command 3015: asks the service to show the visitor a login page; the reply is not used. The
// session travels in the session cookie only.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class ShowLoginPage : public GetCommand {
public:
    ShowLoginPage(std::string sessionId, std::string operatorId, std::string visitorId);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "ShowLoginPage"; }

    std::string sessionId;  // not put into the address
    std::string operatorId;
    std::string visitorId;
};

}  // namespace Quillmead::Vostrel
