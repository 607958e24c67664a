#pragma once
// Command 3126: cancels the AI request running for the visitor's chat.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class CCancleCurRunAIInput : public GetCommand {
public:
    CCancleCurRunAIInput(std::string visitorId, std::string imType, std::string msgId, std::string chatMsgId);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "CCancleCurRunAIInput"; }

    std::string visitorId;
    std::string imType;
    std::string msgId;
    std::string chatMsgId;
};

}  // namespace Quillmead::Vostrel
