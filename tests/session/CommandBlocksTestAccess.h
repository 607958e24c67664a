#pragma once
// What the tests of the command blocks read of a thread's cache; only those tests include it.

#include <cstddef>

namespace Quillmead::Vostrel::CommandBlocks {

// Blocks this thread keeps at the moment.
std::size_t KeptOnThisThread();

}  // namespace Quillmead::Vostrel::CommandBlocks
