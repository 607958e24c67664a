#pragma once
// Chats with visitors: pick (308, of the site or of a channel), close (309) and the operator's
// messages (304, 350).

#include "CommandTable.h"

namespace testservice {

class ChatCommands {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
