#pragma once
// Command 308: the operator takes a waiting visitor; a failed request returns the visitor to its
// previous state.

#include <string>
#include <string_view>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class PickVisitor : public GetCommand {
public:
    PickVisitor(std::string_view visitorId, std::string_view imType);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "PickVisitor"; }

    std::string visitorId;
    std::string imType;

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
