/*
 * Answers the model's questions about the business agent through one shared set of slots and about
 * a company switch through the session agent. A missing agent, control record or empty slot gives
 * false or an empty string.
 */
#include "model/VisitorAgentHooks.h"

#include "session/FunctionControl.h"
#include "session/ISessionAgent.h"

namespace Quillmead::Vostrel {

namespace {
// Index of function code "133_1" in the company's switch record.
constexpr std::size_t kSwitch133_1 = 45;
}  // namespace

VisitorAgentHooks& GetVisitorAgentHooks() {
    static VisitorAgentHooks hooks;
    return hooks;
}

bool IsAssistantStateSwitchOn() {
    ISessionAgent* agent = GetSessionAgent();
    const FunctionControl* ctrl = agent ? agent->GetFunctionControl() : nullptr;
    return ctrl && ctrl->Get(kSwitch133_1);
}

bool AgentCanUseChatRecordAI() {
    auto& hooks = GetVisitorAgentHooks();
    // Calling an empty std::function throws, so the slot is tested first.
    return hooks.CanUseChatRecordAI && hooks.CanUseChatRecordAI();
}

std::string AgentGetChatDuration(Visitor* visitor) {
    auto& hooks = GetVisitorAgentHooks();
    return hooks.GetChatDuration ? hooks.GetChatDuration(visitor) : std::string();
}

}  // namespace Quillmead::Vostrel
