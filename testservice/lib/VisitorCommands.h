#pragma once
// The commands about visitors and instant-messaging channel visitors: the operator's message to
// a channel visitor (357), star marks (3098), the login-page push (3015), the identified-visitor
// information page (345, answered with message 846), the members of a group chat (3101) and the
// page-detection scripts of message 868 (under /detect/).

#include "CommandTable.h"

namespace testservice {

class VisitorCommands {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
