#pragma once
// The agent's test seam; only tests include it.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "agent/BusinessAgent.h"
#include "agent/BusinessAgentPrivate.h"

namespace Quillmead::Vostrel {

struct BusinessAgentTestAccess {
    // The millisecond tick source (steady clock by default); an empty one restores it.
    static void SetTickSource(BusinessAgent& agent, std::function<int64_t()> tick) {
        std::lock_guard<std::mutex> g(agent.m_private->m_clockLock);
        const int64_t now = agent.m_private->m_serverTimeBase + agent.Tick() - agent.m_private->m_tickBase;
        agent.m_private->m_tickSource = std::move(tick);
        // Keep the present server time across the change of source.
        agent.m_private->m_serverTimeBase = now;
        agent.m_private->m_tickBase = agent.Tick();
    }
};

}  // namespace Quillmead::Vostrel
