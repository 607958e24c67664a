#pragma once
// Command 307: tells the visitor that the operator is typing; the reply is not used.

#include <string>
#include <string_view>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class Typing : public GetCommand {
public:
    explicit Typing(std::string_view visitorId);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "Typing"; }

    std::string visitorId;
};

}  // namespace Quillmead::Vostrel
