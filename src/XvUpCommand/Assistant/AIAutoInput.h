#pragma once
// Command 3125: asks the service's AI to write text for a visitor's chat (subject, summary,
// transfer summary, polish, or correction of the unsent input). The results arrive as AI
// result messages; a correction's answer is itself a document of server messages and goes
// straight to the receiver. A failed polish ends the polish in the input (event 241).

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class AIAutoInput : public AgentCommand {
public:
    AIAutoInput(std::string visitorId, std::string imType, int mode, std::string msgId, int polishType,
                std::string preEdit, std::string serialNumber);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "AIAutoInput"; }

    // 12 is "correct"; otherwise the names of the bits 1, 2, 4, 8, joined by ",".
    static std::string ModeText(int mode);

    std::string visitorId;
    std::string imType;
    int mode;
    std::string msgId;
    int polishType;
    std::string preEdit;
    std::string serialNumber;

protected:
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
