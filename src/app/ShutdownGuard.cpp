#include "app/ShutdownGuard.h"

#include "agent/BusinessAgent.h"
#include "platform/net/HttpRequestFactory.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "session/FastServerDetector.h"

namespace Quillmead::Vostrel {

ShutdownGuard::ShutdownGuard(std::unique_ptr<BusinessAgent> agent) : m_agent(std::move(agent)) {
    g_BusinessAgent = m_agent.get();
}

ShutdownGuard::~ShutdownGuard() {
    Stop();
}

void ShutdownGuard::Stop() {
    if (m_stopped) return;
    m_stopped = true;
    LOG_INFO(VPOS, "stopping");
    // Requests under way end at once, so no worker waits out a read time-out below.
    Net::HttpRequestFactory::CancelAllRequests();
    TFastServerDetector::GetInstance()->StopProbes();
    for (auto& step : m_steps) step();
    // Pool tasks still reach the agent: they end and are joined before it goes.
    StopAllDispatchQueues();
    if (m_agent) {
        m_agent->unInit();  // joins the receiver, the delivery and the re-login threads
        g_BusinessAgent = nullptr;
        m_agent.reset();
    }
    dispatch_set_main_window(nullptr);
    LOG_INFO(VPOS, "stopped");
}

}  // namespace Quillmead::Vostrel
