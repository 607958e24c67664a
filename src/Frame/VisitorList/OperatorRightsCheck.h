#pragma once
// The logged-in operator's chat-handling rights as the chat toolbar and the visitor list's row
// menu offer their actions by (the flags are session/OperatorRights.h's kRight... numbers).

#include <cstddef>

#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSettings.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

// The operator holds the flag; false without an agent or before login. An administrator
// counts only by its own flags here.
inline bool OperatorHoldsRight(const AgentFaces& agent, std::size_t right) {
    const Operator* me = agent ? agent.lookup->GetLoginOperator() : nullptr;
    return me && me->rights.Has(right);
}

// An administrator, or an operator holding the flag.
inline bool AdminOrHoldsRight(const AgentFaces& agent, std::size_t right) {
    return agent && (agent.settings->IsAdministrator() || OperatorHoldsRight(agent, right));
}

}  // namespace Quillmead::Vostrel
