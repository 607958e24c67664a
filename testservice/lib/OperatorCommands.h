#pragma once
// Commands about operators and the operator's own tools: messages between operators (305,
// delivered to the other operators' sessions as message 825), monitoring (401) and forcing
// operators offline (402) with the service's own right checks, the login-page push (3015), the
// visitor star (3098), the AI requests (3125-3127, 3130) and the call-center commands (3108,
// 3110, 3113, 3120-3122).

#include "CommandTable.h"

namespace testservice {

class OperatorCommands {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
