#pragma once
// The sources of the page addresses the tests put in place of the server detector and the
// business agent; only tests include it.

#include "Frame/BrowserFrame/PageUrlManager.h"

namespace Quillmead::Vostrel {

struct PageUrlManagerTestAccess {
    // The sources of the process's manager; an empty one keeps its default.
    static void SetSources(TPageUrlManager::Sources sources);
};

}  // namespace Quillmead::Vostrel
