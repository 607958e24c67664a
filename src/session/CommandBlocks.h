#pragma once
// Blocks for the up commands: an operator's action makes one, it is queued, sent on a pool thread
// and freed there, thousands of times a session. Each thread keeps a few freed blocks of every
// size class for its next commands, which spares the general allocator most of its work.

#include <cstddef>

namespace Quillmead::Vostrel::CommandBlocks {

// A block of at least `size` bytes, aligned as operator new aligns.
void* Take(std::size_t size);
// Gives back a block of Take(size); the thread keeps it or frees it.
void Give(void* block, std::size_t size) noexcept;
}  // namespace Quillmead::Vostrel::CommandBlocks
