#pragma once
// Command 309: the operator ends the chat (a channel visitor by its account, a web visitor with
// the survey question); a failed request reopens it when the visitor is still closing.

#include <string>
#include <string_view>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class CloseVisitorChat : public GetCommand {
public:
    CloseVisitorChat(std::string_view visitorId, bool survey, std::string_view imType);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "CloseVisitorChat"; }

    std::string visitorId;
    bool survey;
    std::string imType;

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
