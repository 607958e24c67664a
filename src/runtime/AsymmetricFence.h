#pragma once
// A store-load fence split between a frequent side and a rare one. The frequent side (a send's
// step, a lock's release) fences only against the compiler; the rare side (a removal, a waiter
// going to sleep) has the kernel run a full barrier on every processor that runs a thread of the
// process, which orders both sides at once. Where the kernel cannot, each side fences itself.
// Both sides must be used in pairs: a light fence orders nothing against another light one.

#include <atomic>

namespace AsymmetricFence {

// Whether the kernel's barrier is in use (asked once, the same answer for every caller).
bool Registered();

inline bool Available() {
    static const bool on = Registered();
    return on;
}

// The frequent side; a loop passes Available() read once before it.
inline void Light(bool available = Available()) {
    if (available) [[likely]]
        std::atomic_signal_fence(std::memory_order_seq_cst);
    else
        std::atomic_thread_fence(std::memory_order_seq_cst);
}

// The rare side.
void Heavy();

}  // namespace AsymmetricFence
