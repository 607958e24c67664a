#pragma once
// Command 310: whether the operator wants to see what visitors are typing; a refused request turns the
// [Evalue] setting back, so that the client's view matches the service's.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class SetViewInstantTyping : public GetCommand {
public:
    explicit SetViewInstantTyping(bool view);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "SetViewInstantTyping"; }

    bool view;

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
