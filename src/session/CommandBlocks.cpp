#include "session/CommandBlocks.h"

#include <new>

#include "session/CommandBlocksPrivate.h"

namespace Quillmead::Vostrel::CommandBlocks {

namespace detail {
thread_local constinit Cache t_cache{};
}  // namespace detail

using namespace detail;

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

}  // namespace Quillmead::Vostrel::CommandBlocks
