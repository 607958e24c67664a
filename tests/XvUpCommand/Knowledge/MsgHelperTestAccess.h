#pragma once
// The picture uploads' test seam; only tests include it.

#include <atomic>

#include "XvUpCommand/Knowledge/MsgHelper.h"

namespace Quillmead::Vostrel {

namespace MsgHelperState {
extern std::atomic<int> g_timeoutDivisor;
}  // namespace MsgHelperState

struct MsgHelperTestAccess {
    // Every time-out is divided by this (1 restores the real ones).
    static void SetTimeoutDivisor(int divisor) {
        MsgHelperState::g_timeoutDivisor = divisor < 1 ? 1 : divisor;
    }
};

}  // namespace Quillmead::Vostrel
