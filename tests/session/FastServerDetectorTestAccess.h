#pragma once
// The server detector's test seam; only tests include it.

#include <mutex>
#include <string>
#include <vector>

#include "session/FastServerDetector.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

struct FastServerDetectorTestAccess {
    // Stops the probes and forgets every address.
    static void Reset() {
        TFastServerDetector& d = *TFastServerDetector::GetInstance();
        d.StopProbes();
        d.m_stopping = false;
        d.m_cancel->Reset();
        const std::vector<std::string> servers = SessionContext::GetInstance().GetConfiguredServers();
        std::string first = servers.empty() ? std::string() : servers.front();
        std::lock_guard<std::mutex> g(d.m_lock);
        d.m_found = false;
        d.m_fastServerUrl = first;
        d.m_fixedFastServerUrl.clear();
        d.m_cmdDomains.clear();
        d.m_appKey.Reset();
        d.m_curCmdDomain.clear();
        ++d.m_run;
        d.m_runProbes = 0;
    }
};

}  // namespace Quillmead::Vostrel
