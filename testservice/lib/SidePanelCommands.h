#pragma once
// The visitor pages of the client's side panel: name card, work orders, call records, the two
// push pages and a server-defined page, each a small page of pages/sidepanel/ that shows the
// visitor its address names and answers the client's script calls; and the path those pages
// report to ("/sidepanel/seen"), so that tests read what reached a page from the request log.

#include "CommandTable.h"

namespace testservice {

class SidePanelCommands {
public:
    // Registers 3050 and wraps the 3048 handler registered before it (its other page keys keep
    // their pages), so call it after PageServer::Register.
    static void Register(CommandTable& table);
};

}  // namespace testservice
