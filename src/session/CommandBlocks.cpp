#include "session/CommandBlocks.h"

#include <cstdint>
#include <new>

namespace Quillmead::Vostrel::CommandBlocks {

namespace {

// Address checking sees a reused block as a live one: under it every block goes back at once.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif
#else
constexpr bool kKeepBlocks = true;
#endif

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 16;  // blocks up to 1 KiB; larger ones are not kept
constexpr std::uint16_t kKeep = 64;   // per class and thread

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
thread_local Cache t_cache{};

void Drain() noexcept {
    for (std::size_t c = 0; c < kClasses; ++c) {
        while (FreeBlock* b = t_cache.heads[c]) {
            t_cache.heads[c] = b->next;
            ::operator delete(static_cast<void*>(b));
        }
        t_cache.counts[c] = 0;
    }
}

// Frees the thread's blocks when the thread ends; blocks given back after that are freed at once.
struct Drainer {
    ~Drainer() {
        Drain();
        t_cache.gone = true;
    }
};

void RegisterDrain() {
    thread_local Drainer drainer;
    static_cast<void>(drainer);
    t_cache.drainRegistered = true;
}

// The class of a size, or kClasses for one too large to keep.
std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kGrain < kClasses ? (size - 1) / kGrain : kClasses;
}

}  // namespace

void* Take(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kKeepBlocks || c == kClasses) return ::operator new(size);
    if (FreeBlock* b = t_cache.heads[c]) {
        t_cache.heads[c] = b->next;
        --t_cache.counts[c];
        return b;
    }
    // Every block of a class has the class's full size, so any of them serves any size in it.
    return ::operator new((c + 1) * kGrain);
}

void Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (!kKeepBlocks || c == kClasses || t_cache.gone || t_cache.counts[c] >= kKeep) {
        ::operator delete(block);
        return;
    }
    if (!t_cache.drainRegistered) {
        try {
            RegisterDrain();
        } catch (...) {
            ::operator delete(block);
            return;
        }
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = t_cache.heads[c];
    t_cache.heads[c] = b;
    ++t_cache.counts[c];
}

std::size_t KeptOnThisThread() {
    std::size_t n = 0;
    for (std::size_t c = 0; c < kClasses; ++c) n += t_cache.counts[c];
    return n;
}

}  // namespace Quillmead::Vostrel::CommandBlocks
