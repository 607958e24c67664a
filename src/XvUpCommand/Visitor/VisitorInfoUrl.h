#pragma once
// Command 345: asks for the identified-visitor information page; the answer arrives as a server
// message.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class VisitorInfoUrl : public GetCommand {
public:
    VisitorInfoUrl();
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "VisitorInfoUrl"; }
};

}  // namespace Quillmead::Vostrel
