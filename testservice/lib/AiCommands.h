#pragma once
// The AI assistant page (page key 1049 of command 3048): pages/ai/index.html, whose script
// functions record every call the client makes, and the path it reports them to ("/ai/seen"),
// so that tests read what reached the page from the request log.

#include "CommandTable.h"

namespace testservice {

class AiCommands {
public:
    // Wraps the 3048 handler registered before it (its other page keys keep their pages).
    static void Register(CommandTable& table);
};

}  // namespace testservice
