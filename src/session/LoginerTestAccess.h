#pragma once
// The login runner's test seam; only tests include it.

#include "session/Loginer.h"

namespace Quillmead::Vostrel {

struct LoginerTestAccess {
    // The next attempt counts as the first login of the process again.
    static void ResetFirstLogin();
};

}  // namespace Quillmead::Vostrel
