#pragma once
// The picture uploads' test seam; only tests include it.

#include "XvUpCommand/Knowledge/MsgHelper.h"

namespace Quillmead::Vostrel {

struct MsgHelperTestAccess {
    // Every time-out is divided by this (1 restores the real ones).
    static void SetTimeoutDivisor(int divisor);
};

}  // namespace Quillmead::Vostrel
