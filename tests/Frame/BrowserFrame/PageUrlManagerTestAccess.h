#pragma once
// The sources of the page addresses the tests put in place of the server detector and the
// business agent; only tests include it.

#include <utility>

#include "Frame/BrowserFrame/PageUrlManager.h"

namespace Quillmead::Vostrel {

namespace PageUrlManagerState {
TPageUrlManager::Sources DefaultSources();
}  // namespace PageUrlManagerState

struct PageUrlManagerTestAccess {
    // The sources of the process's manager; an empty one keeps its default.
    static void SetSources(TPageUrlManager::Sources sources) {
        const TPageUrlManager::Sources defaults = PageUrlManagerState::DefaultSources();
        TPageUrlManager::Sources& s = TPageUrlManager::Instance().m_sources;
        s = std::move(sources);
        if (!s.server) s.server = defaults.server;
        if (!s.operatorId) s.operatorId = defaults.operatorId;
        if (!s.pageSwitchA) s.pageSwitchA = defaults.pageSwitchA;
        if (!s.pageSwitchB) s.pageSwitchB = defaults.pageSwitchB;
    }
};

}  // namespace Quillmead::Vostrel
