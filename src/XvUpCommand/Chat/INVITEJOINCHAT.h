#pragma once
// Command 349: invites other operators into a chat, with the reason in the query ("Reson")
// and, escaped, as the form field; the reply changes nothing.

#include <string>
#include <vector>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class INVITEJOINCHAT : public FormCommand {
public:
    INVITEJOINCHAT(std::string visitorId, std::vector<std::string> operatorIds, std::string imType,
                   std::string reason);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "INVITEJOINCHAT"; }

    std::string visitorId;
    std::vector<std::string> operatorIds;
    std::string imType;
    std::string reason;

protected:
    Net::FormFields Fields() const override;
};

}  // namespace Quillmead::Vostrel
