#pragma once
// Command 310: turns the service's preview of what visitors are typing on ("view=1") or off
// ("view=0"). When the service does not confirm, the [Evalue] setting "IsViewInstantTyping" is
// turned back (in memory), so the client's view matches the service's.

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
