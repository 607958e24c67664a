#pragma once
// The command blocks' per-thread cache: included only by their source file and by what reads
// their state from outside the program.

#include <cstddef>
#include <cstdint>

namespace Quillmead::Vostrel::CommandBlocks::detail {

inline constexpr std::size_t kGrain = 64;
inline constexpr std::size_t kClasses = 16;  // blocks up to 1 KiB; larger ones are not kept
inline constexpr std::uint16_t kKeep = 64;   // per class and thread

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so that it can still be read while the thread's other objects go
// (a command freed by a thread-local destructor).
struct Cache {
    FreeBlock* heads[kClasses];
    std::uint16_t counts[kClasses];
    bool drainRegistered;
    bool gone;
};
// Constant-initialised: no thread-local wrapper stands between a use and the cache.
extern thread_local constinit Cache t_cache;

}  // namespace Quillmead::Vostrel::CommandBlocks::detail
