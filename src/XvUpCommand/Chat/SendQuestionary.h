#pragma once
// Command 3010: asks the service to push the satisfaction questionnaire to a visitor. The chat line
// that notes the push waits as "sending" until this reply says whether it went out.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class SendQuestionary : public GetCommand {
public:
    SendQuestionary(std::string visitorId, std::string imType);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "SendQuestionary"; }

    std::string visitorId;
    std::string imType;
    std::string chatMsgId;  // set by the sending action

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
