#pragma once
// The business agent's own state: included only by the agent's source files.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "agent/BusinessAgent.h"
#include "runtime/Loger.h"
#include "session/ISessionAgent.h"

namespace Quillmead::Vostrel {

// The agent's tasks on the worker pools. A task runs only until the agent is torn down, and the
// teardown waits for those running; queued ones may outlive the agent and hold this by share.
struct AgentTasks {
    // Queues the task on the background pool; it does nothing when it starts after Stop.
    static void RunInBackground(const std::shared_ptr<AgentTasks>& tasks, std::function<void()> task,
                                const std::string& position);
    // From then on no task starts; returns once the running ones have ended. Not from a task.
    void StopAndWait();

    std::mutex lock;
    std::condition_variable idle;
    int running = 0;
    bool stopped = false;

    // The order of the cache files' writes: a write overtaken by a newer one is skipped. The
    // interface thread takes cacheLock only to number its request; the writes follow one another
    // under cacheWriteLock, which only the workers take (a write flushes to the disk).
    std::mutex cacheLock;
    std::map<std::string, uint64_t> latestCacheWrite;
    std::mutex cacheWriteLock;
};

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
    std::shared_ptr<AgentTasks> m_tasks = std::make_shared<AgentTasks>();
    // Counts the connection losses: the clean-up after a re-login leaves a later loss alone.
    int m_losses = 0;
    bool m_released = false;
};

}  // namespace Quillmead::Vostrel
