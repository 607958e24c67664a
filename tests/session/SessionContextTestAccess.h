#pragma once
// The session context's test seam; only tests include it.

#include <chrono>
#include <memory>
#include <mutex>

#include "session/ServerAddressBook.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

struct SessionContextTestAccess {
    // Back to the values of a fresh process.
    static void Reset() {
        SessionContext& c = SessionContext::GetInstance();
        {
            std::lock_guard<std::mutex> g(c.m_lock);
            c.m_companyId.clear();
            c.m_sessionId.Reset();
            c.m_operatorId.reset();
            c.m_serverBaseMs = 0;
            c.m_serverBaseAt = std::chrono::steady_clock::now();
            c.m_addresses = std::make_shared<ServerAddressBook>();
            c.m_configuredServers.clear();
            c.m_fileServerUrl.clear();
            c.m_http = HttpSettings{};
            c.m_proxy = ProxySettings{};
            c.m_viewInstantTyping = false;
            c.m_instantTypingAction = nullptr;
            c.m_receiver.reset();
        }
        c.m_loggedOut = false;
        c.m_requestReset = false;
        c.SetMainWindowReady(false);
    }
};

}  // namespace Quillmead::Vostrel
