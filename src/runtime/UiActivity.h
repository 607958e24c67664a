#pragma once
// A count of the work from outside the user-interface thread's own timers that may change the
// model: each task another thread handed to the user-interface thread (dispatch_main: a server
// message, a command's reply, a worker's result) and each input event a window notes. A window
// that redraws on a timer may skip the redraw's walk over the model while the count has not moved
// since its last one.

#include <atomic>
#include <cstdint>

namespace UiActivity {

inline std::atomic<uint64_t>& Counter() {
    static std::atomic<uint64_t> count{0};
    return count;
}

inline void Note() {
    Counter().fetch_add(1, std::memory_order_relaxed);
}

inline uint64_t Count() {
    return Counter().load(std::memory_order_relaxed);
}

}  // namespace UiActivity
