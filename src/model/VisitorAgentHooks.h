#pragma once
// What a visitor and the queue sort read of the business agent beyond the chat model's hooks
// (ChatModelHooks.h gives the logged-in operator) and the session agent (ISessionAgent gives
// the company switches). The agent fills these slots when it is created and empties them at
// teardown; until then the right reads off and the chat duration is empty. User-interface
// thread only.

#include <functional>
#include <string>

namespace Quillmead::Vostrel {

class Visitor;

struct VisitorAgentHooks {
    // BusinessAgent::CanUseChatRecordAI.
    std::function<bool()> CanUseChatRecordAI;
    // BusinessAgent::GetChatDuration: "hh:mm:ss" or "", storing the duration in ms on the
    // visitor (chatDuration).
    std::function<std::string(Visitor*)> GetChatDuration;
};

VisitorAgentHooks& GetVisitorAgentHooks();

// Switch of function code "133_1" (assistant hosting shown from the server's state).
bool IsAssistantStateSwitchOn();
bool AgentCanUseChatRecordAI();
std::string AgentGetChatDuration(Visitor* visitor);

}  // namespace Quillmead::Vostrel
