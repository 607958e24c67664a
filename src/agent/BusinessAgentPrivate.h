#pragma once
// The business agent's own state: included only by the agent's source files.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "agent/BusinessAgent.h"
#include "runtime/Loger.h"
#include "session/ISessionAgent.h"

namespace Quillmead::Vostrel {

struct BusinessAgent::Private {
    mutable std::mutex m_clockLock;  // ServerTimeBase and TickBase
    int64_t m_serverTimeBase = 0;    // ms since 1970
    int64_t m_tickBase = 0;          // tick at base, ms
    std::function<int64_t()> m_tickSource;

    mutable std::mutex m_loginLock;  // values the login runner writes
    std::string m_applicationKey;
    CC_LOGIN_INFO m_callCenterAccount;
    // Keep the session's values masked in the log while the agent holds them.
    SecretHold m_sessionIdHold;
    SecretHold m_applicationKeyHold;
    SecretHold m_loginRidHold;
    std::vector<SecretHold> m_callCenterHolds;

    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
    // Counts the connection losses: the clean-up after a re-login leaves a later loss alone.
    int m_losses = 0;
    bool m_released = false;
};

}  // namespace Quillmead::Vostrel
