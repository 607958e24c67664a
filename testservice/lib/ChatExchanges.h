#pragma once
// The chat exchanges between operators, played out between their sessions: a transfer offered
// to a colleague (823) and refused (805) or accepted (new owner, and the chat's history 828 for
// the colleague), invitations to take part (855), and the withdrawal feedback (8069). These
// handlers take the place of the plain answers of the same commands.

#include "CommandTable.h"

namespace testservice {

struct ChatExchanges {
    static void Register(CommandTable& table);
};

}  // namespace testservice
