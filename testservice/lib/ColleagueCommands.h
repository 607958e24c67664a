#pragma once
// The colleagues' side of chat exchanges: a colleague the stand-in plays (one with no client of
// its own) takes the chats offered to it at once (311), a monitoring start or stop (401) makes
// the room copy the watched operator's chats to the watcher (814), and a take-over (3009) hands
// the chat to the operator who asked for it. Each wraps the plain answer registered before it.

#include <string>

#include "CommandTable.h"

namespace testservice {

class ColleagueCommands {
public:
    static void Register(CommandTable& table);
    // Whether the operator accepts the transfers offered to it by itself; safe from any thread.
    static void SetTakesTransfers(const std::string& operatorId, bool on);
    static void ClearTakers();
};

}  // namespace testservice
