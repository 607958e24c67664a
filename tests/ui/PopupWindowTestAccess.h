#pragma once
// The popup clock the tests shorten; only tests include it.

#include <algorithm>

namespace Popup {
extern int g_timeDivisor;
}  // namespace Popup

struct PopupWindowTestAccess {
    // Every popup interval (Popup::Interval) is divided by `divisor` (1 restores real time).
    static void SetTimeDivisor(int divisor) { Popup::g_timeDivisor = std::max(1, divisor); }
};
