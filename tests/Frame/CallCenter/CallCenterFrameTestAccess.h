#pragma once
// What the call-center pane's tests set on it: its clock and the re-login check's delay; only
// they include it.

#include <QtGlobal>
#include <functional>
#include <utility>

namespace CallCenterFrameState {
extern double g_reloginCheckDelay;
std::function<qint64()>& ClockSource();
}  // namespace CallCenterFrameState

struct CallCenterFrameTestAccess {
    // Replaces the pane's clock (nullptr: the monotonic clock again).
    static void SetClock(std::function<qint64()> clock) {
        CallCenterFrameState::ClockSource() = std::move(clock);
    }
    // How long the re-login check waits (default 60 s).
    static void SetReloginCheckDelay(double seconds) { CallCenterFrameState::g_reloginCheckDelay = seconds; }
};
