#pragma once
// Command 312: this operator's answer to a chat transferred to it, acceptance or refusal with
// a note; a refusal, and any failed answer, returns the visitor to its previous state.

#include <string>
#include <string_view>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class AcceptTransfer : public FormCommand {
public:
    AcceptTransfer(std::string_view operatorId, std::string_view visitorId, bool accept, bool view,
                   std::string_view message, std::string_view imType);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "AcceptTransfer"; }

    std::string operatorId;
    std::string visitorId;
    bool accept;
    bool view;
    std::string message;
    std::string imType;

protected:
    Net::FormFields Fields() const override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
