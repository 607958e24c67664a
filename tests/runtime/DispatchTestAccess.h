#pragma once
// The work queues' test seam; only tests include it.

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

#include "runtime/Dispatch.h"

namespace DispatchState {
struct Pools;
extern std::atomic<bool> g_stopping;
extern std::mutex g_poolsLock;
std::shared_ptr<Pools>& PoolsSlot();
}  // namespace DispatchState

struct DispatchTestAccess {
    // Clears the stop flag and drops the pools; the next task makes them afresh.
    static void RestartQueues() {
        StopAllDispatchQueues();
        std::shared_ptr<DispatchState::Pools> old;
        {
            std::lock_guard<std::mutex> g(DispatchState::g_poolsLock);
            old = std::exchange(DispatchState::PoolsSlot(), nullptr);
        }
        old.reset();
        DispatchState::g_stopping = false;
    }
};
