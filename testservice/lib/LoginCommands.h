#pragma once
// Sign-in: the login (301) with its 808 answer, and the verification picture (3100).

#include "CommandTable.h"

namespace testservice {

class LoginCommands {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
