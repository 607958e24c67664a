#pragma once
// The pages of the client's small windows: the picture gallery of the preview window, the billing
// page, the log-fetch page and the knowledge page, each a small page of pages/dialogs/ that
// answers the client's script calls; and the path those pages report to ("/dialogs/seen"), so
// that tests read what reached a page from the request log.

#include "CommandTable.h"

namespace testservice {

class DialogCommands {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
