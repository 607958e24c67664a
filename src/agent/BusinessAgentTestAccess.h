#pragma once
// The agent's test seam; only tests include it.

#include <cstdint>
#include <functional>
#include <string>

#include "agent/BusinessAgent.h"

namespace Quillmead::Vostrel {

struct BusinessAgentTestAccess {
    // The millisecond tick source (steady clock by default); an empty one restores it.
    static void SetTickSource(BusinessAgent& agent, std::function<int64_t()> tick);
};

}  // namespace Quillmead::Vostrel
