#pragma once
// Command 314: an invitation to chat for a browsing visitor, with the invitation settings and
// text as form fields. Delivered, the visitor waits for its answer (state 17); a failed request
// returns it to its previous state while the invitation is still pending.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class InvitedChat : public FormCommand {
public:
    InvitedChat(std::string visitorId, std::string settings, std::string content);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "InvitedChat"; }

    std::string visitorId;
    std::string settings;
    std::string content;

protected:
    Net::FormFields Fields() const override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
