#pragma once
// The popup clock the tests shorten; only tests include it.

struct PopupWindowTestAccess {
    // Every popup interval (Popup::Interval) is divided by `divisor` (1 restores real time).
    static void SetTimeDivisor(int divisor);
};
