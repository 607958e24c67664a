#include "XvUpCommand/Operator/ConnectivityTest.h"

#include <atomic>

#include "XvUpCommand/AgentReplies.h"
#include "runtime/Listener.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

namespace {
// Only keep-alive worker steps touch it, and they all run on the one serial worker.
std::atomic<int> g_failures{0};
}  // namespace

ConnectivityTest::ConnectivityTest() {
    cmd = 327;
}

int ConnectivityTest::FailureCount() {
    return g_failures.load();
}

std::string ConnectivityTest::GetRequestUrl() const {
    return CmdPath(cmd);
}

bool ConnectivityTest::Execute() {
    const uint64_t start = TickCountMs();
    const int64_t answer = InternalPost(GetRequestUrl(), {});
    if (!SessionContext::GetInstance().IsMainWindowReady()) return answer != 0;
    const int64_t elapsed = static_cast<int64_t>(TickCountMs() - start);
    if (answer == 0) {
        const int failures = ++g_failures;
        m_speed = std::make_unique<SendNetSpeed>(failures > 5 ? -1 : 700);
        return false;
    }
    m_speed = std::make_unique<SendNetSpeed>(static_cast<int>(elapsed));
    AgentReplies::SyncServerTimestamp(answer);
    g_failures = 0;
    return true;
}

void ConnectivityTest::DealResponse(bool) {
    if (!m_speed) return;
    ::Listener& listener = AgentReplies::GetListener();
    // The event's payload takes the grade over; a call dropped by a stopping program frees it.
    auto holder = std::make_shared<std::unique_ptr<SendNetSpeed>>(std::move(m_speed));
    Raise([&listener, holder] { listener.OnNetSpeedTestInfo(holder->release()); });
}

}  // namespace Quillmead::Vostrel
