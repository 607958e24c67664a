#pragma once
// Command 3028: asks for the company's operator list, naming the version the client holds; the
// list arrives as a server message. The session travels in the session cookie only.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class GetOperatorList : public AgentCommand {
public:
    GetOperatorList(std::string sessionId, std::string operatorId, std::string version);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "GetOperatorList"; }

    std::string sessionId;  // sent as "HttpSession" (masked in every log line)
    std::string operatorId;
    std::string version;

protected:
    bool Execute() override;
};

}  // namespace Quillmead::Vostrel
