#pragma once
// The session context's test seam; only tests include it.

#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

struct SessionContextTestAccess {
    // Back to the values of a fresh process.
    static void Reset();
};

}  // namespace Quillmead::Vostrel
