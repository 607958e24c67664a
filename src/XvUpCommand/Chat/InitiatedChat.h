#pragma once
// Command 315: the operator opens a chat on the operator's own initiative; a failed request returns
// the visitor to its previous state while it is still pending.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class InitiatedChat : public GetCommand {
public:
    explicit InitiatedChat(std::string visitorId);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "InitiatedChat"; }

    std::string visitorId;

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
