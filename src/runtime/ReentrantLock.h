#pragma once
// A re-entrant lock for the event bus, which takes it on every send. Taken and released without
// contention it costs one compare-exchange and a store (std::recursive_mutex costs several
// times that in the C library's generic path). A thread that finds it held by another spins a
// little, then sleeps on the lock word until the holder wakes it: a long hold (a Notify that
// opens a modal window) costs the waiter no processor time. The release looks for sleepers
// after a light fence; a thread going to sleep counts itself and takes the heavy one first, so
// either the release sees it or it sees the release (AsymmetricFence).

#include <atomic>

#include "runtime/AsymmetricFence.h"

class ReentrantLock {
public:
    ReentrantLock() = default;
    ReentrantLock(const ReentrantLock&) = delete;
    ReentrantLock& operator=(const ReentrantLock&) = delete;

    void lock() {
        const void* const me = Me();
        // Only this thread ever stores its own id here, so a relaxed read tells whether it holds.
        if (m_owner.load(std::memory_order_relaxed) == me) {
            ++m_depth;
            return;
        }
        int expected = kFree;
        if (!m_state.compare_exchange_strong(expected, kHeld, std::memory_order_acquire,
                                             std::memory_order_relaxed))
            Wait();
        m_owner.store(me, std::memory_order_relaxed);
        m_depth = 1;
    }

    void unlock() {
        if (--m_depth != 0) return;
        m_owner.store(nullptr, std::memory_order_relaxed);
        m_state.store(kFree, std::memory_order_release);
        AsymmetricFence::Light();
        if (m_sleepers.load(std::memory_order_relaxed) != 0) m_state.notify_one();
    }

private:
    enum : int { kFree = 0, kHeld = 1 };

    // This thread's mark: the address of a variable of its own, read without a library call.
    static const void* Me() {
        static thread_local const char mark = 0;
        return &mark;
    }

    void Wait() {
        for (int spin = 0; spin < 100; ++spin) {
            int expected = kFree;
            if (m_state.load(std::memory_order_relaxed) == kFree &&
                m_state.compare_exchange_weak(expected, kHeld, std::memory_order_acquire,
                                              std::memory_order_relaxed))
                return;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        // Counted before the heavy fence: a release after it sees the sleeper and wakes one; a
        // release before it is seen here. A woken thread that loses the lock again stays
        // counted, so the next release wakes it too.
        m_sleepers.fetch_add(1, std::memory_order_relaxed);
        AsymmetricFence::Heavy();
        for (;;) {
            int expected = kFree;
            if (m_state.compare_exchange_strong(expected, kHeld, std::memory_order_acquire,
                                                std::memory_order_relaxed))
                break;
            m_state.wait(kHeld, std::memory_order_relaxed);
        }
        m_sleepers.fetch_sub(1, std::memory_order_relaxed);
    }

    std::atomic<int> m_state{kFree};
    std::atomic<int> m_sleepers{0};
    std::atomic<const void*> m_owner{nullptr};
    int m_depth = 0;  // touched only by the holder
};
