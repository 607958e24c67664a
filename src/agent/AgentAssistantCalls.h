#pragma once
// The operator's calls to the AI assistant: automatic input, its settings, hosting. The agent
// implements it.

#include <string>

namespace Quillmead::Vostrel {

class Visitor;

class AgentAssistantCalls {
public:
    virtual void ActionAIAutoInput(const std::string& vid, const std::string& msgId, int mode, int polishType,
                                   const std::string& preEdit, const std::string& serialNumber) = 0;
    virtual void ActionSetAiConfig(bool open) = 0;
    virtual void ActionCancleCurRunAIInput(Visitor* visitor, const std::string& msgId) = 0;
    virtual void ActionCloseNewFeatures(int type) = 0;
    virtual void CloseAssistant(const std::string& vid, const std::string& channelType) = 0;
    virtual void ActionSwitchIA(Visitor* visitor, const std::string& enable) = 0;
    virtual void ActionCancleAutoTriAIInput(Visitor* visitor, int kind) = 0;

protected:
    ~AgentAssistantCalls() = default;
};

}  // namespace Quillmead::Vostrel
