#pragma once
// Commands of the operator's actions that answer with a message document rather than a code:
// the file announcements to a visitor (3066) and into an operator chat (3067), which answer the
// media receipt, and the close of a visitor's marketing assistant (3087). Registered after the
// plain acknowledgements, so these answers are the ones the stand-in gives.

#include "CommandTable.h"

namespace testservice {

class ActionCommands {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
