/*
 * Holds scripts back until the page is loaded or the load window has run out. Once that is so, Add
 * no longer looks at the queue, so TakeReady's scripts must run first to keep the order.
 * RestartLoad leaves the queue as it is.
 */
#include "AI/AiScriptChannel.h"

namespace Quillmead::Vostrel {

AiScriptChannel::AiScriptChannel(Clock clock) : m_clock(std::move(clock)) {}

std::chrono::steady_clock::time_point AiScriptChannel::Now() const {
    return m_clock ? m_clock() : std::chrono::steady_clock::now();
}

void AiScriptChannel::BeginLoad() {
    if (!m_loadStart) m_loadStart = Now();
}

void AiScriptChannel::RestartLoad() {
    m_pageLoaded = false;
    m_loadStart = Now();
}

bool AiScriptChannel::StillLoading() const {
    if (m_pageLoaded) return false;
    // Before any load has begun there is no time limit, so scripts wait however long that takes.
    if (!m_loadStart) return true;
    // A clock that went backwards counts as still loading, as a short elapsed time would.
    return Now() - *m_loadStart <= kLoadWindow;
}

bool AiScriptChannel::Add(const std::string& script) {
    if (!StillLoading()) return true;
    m_queue.push_back(script);
    return false;
}

std::vector<std::string> AiScriptChannel::TakeReady() {
    if (StillLoading()) return {};
    std::vector<std::string> out;
    out.swap(m_queue);
    return out;
}

}  // namespace Quillmead::Vostrel
