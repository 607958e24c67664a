#include "session/ISessionAgent.h"

#include <atomic>

namespace Quillmead::Vostrel {

namespace {
std::atomic<ISessionAgent*> g_agent{nullptr};
}

void SetSessionAgent(ISessionAgent* agent) {
    g_agent = agent;
}

ISessionAgent* GetSessionAgent() {
    return g_agent;
}

}  // namespace Quillmead::Vostrel
