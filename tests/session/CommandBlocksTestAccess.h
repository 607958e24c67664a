#pragma once
// What the tests of the command blocks read of a thread's cache; only those tests include it.

#include <cstddef>

#include "session/CommandBlocksPrivate.h"

namespace Quillmead::Vostrel::CommandBlocks {

// Blocks this thread keeps at the moment.
inline std::size_t KeptOnThisThread() {
    std::size_t n = 0;
    for (std::size_t c = 0; c < detail::kClasses; ++c) n += detail::t_cache.counts[c];
    return n;
}

}  // namespace Quillmead::Vostrel::CommandBlocks
