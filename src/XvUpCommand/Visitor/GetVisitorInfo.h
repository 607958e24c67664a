#pragma once
// Command 324: asks the service for a visitor's details, sent when an arriving visitor is new to
// the client. Fire and forget: the reply is not read, the command is deleted after it.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class GetVisitorInfo : public GetCommand {
public:
    explicit GetVisitorInfo(std::string visitorId);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "GetVisitorInfo"; }

    std::string visitorId;
};

}  // namespace Quillmead::Vostrel
