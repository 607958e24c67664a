#include "LoopbackListener.h"

#include <httplib.h>

#include <chrono>

#include "ServiceOptions.h"

namespace testservice {

bool LoopbackListener::Start(int port) {
    if (m_thread.joinable()) return false;
    m_port = port == 0 ? m_server.bind_to_any_port(kLoopbackHost)
                       : (m_server.bind_to_port(kLoopbackHost, port) ? port : -1);
    if (m_port <= 0) return false;
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void LoopbackListener::Stop() {
    if (!m_thread.joinable()) return;
    m_server.stop();
    m_thread.join();
}

}  // namespace testservice
