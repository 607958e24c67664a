#pragma once
// The work queues' test seam; only tests include it.

#include "runtime/Dispatch.h"

struct DispatchTestAccess {
    // Clears the stop flag and recreates the pools.
    static void RestartQueues();
};
