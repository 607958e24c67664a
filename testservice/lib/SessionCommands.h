#pragma once
// The signed-in session: the message poll (303), logout (302), random ids (325), the operator list
// (3028), typing preview (310) and the own status (316).

#include "CommandTable.h"

namespace testservice {

class SessionCommands {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
