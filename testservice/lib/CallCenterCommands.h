#pragma once
// The call-center page (page key 1037 of command 3048): a small page of pages/callcenter/ whose
// window.PcApi records the client's script calls, and the path it reports them to
// ("/callcenter/seen"), so that tests read what reached the page from the request log.

#include "CommandTable.h"

namespace testservice {

class CallCenterCommands {
public:
    // Wraps the 3048 handler registered before it (its other page keys keep their pages).
    static void Register(CommandTable& table);
};

}  // namespace testservice
