#pragma once
// The AI assistant's requests: an AI text request (3125) is answered as the service does, with
// AI result messages (8160) queued for the session (a loading one and the result; a correction's
// result in the answer itself), and the AI window's state (3133).

#include "CommandTable.h"

namespace testservice {

class AssistantCommands {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
