#pragma once
// Test pages for the browser panes, from the pages folder.

#include "CommandTable.h"

namespace testservice {

class PageServer {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
