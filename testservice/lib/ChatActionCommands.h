#pragma once
// Commands of the operator's chat actions: pushes of pages and cards (306, 3128, 3131),
// messages to channel visitors (357), typing (307), transfers (311, 312), invitations and
// joined chats (314, 315, 349, 352, 353), the deletion of a frequently used file (346) and the list
// link list upload by form (407). The message sends are guarded by the one-time random ids of the
// world's ledger: a repeated id of the same message is dropped as a duplicate.

#include "CommandTable.h"

namespace testservice {

class ChatActionCommands {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
