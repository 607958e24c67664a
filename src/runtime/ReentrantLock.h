#pragma once
// A re-entrant lock for the event bus, which takes it on every send. Taken and released without
// contention it costs one compare-exchange and one exchange (std::recursive_mutex costs several
// times that in the C library's generic path). A thread that finds it held by another spins a
// little, then sleeps on the lock word until the holder wakes it: a long hold (a Notify that
// opens a modal window) costs the waiter no processor time.

#include <atomic>
#include <thread>

class ReentrantLock {
public:
    ReentrantLock() = default;
    ReentrantLock(const ReentrantLock&) = delete;
    ReentrantLock& operator=(const ReentrantLock&) = delete;

    void lock() {
        const std::thread::id me = std::this_thread::get_id();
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
        m_owner.store(std::thread::id(), std::memory_order_relaxed);
        if (m_state.exchange(kFree, std::memory_order_release) == kContended) {
            m_state.notify_one();
        }
    }

private:
    enum : int { kFree = 0, kHeld = 1, kContended = 2 };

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
        // Marked contended, so the holder's release wakes a sleeper; whoever takes it from here
        // keeps the mark, which costs at most one needless wake.
        while (m_state.exchange(kContended, std::memory_order_acquire) != kFree)
            m_state.wait(kContended, std::memory_order_relaxed);
    }

    std::atomic<int> m_state{kFree};
    std::atomic<std::thread::id> m_owner{};
    int m_depth = 0;  // touched only by the holder
};
