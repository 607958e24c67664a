#pragma once
// The server detector's test seam; only tests include it.

#include "session/FastServerDetector.h"

namespace Quillmead::Vostrel {

struct FastServerDetectorTestAccess {
    // Stops the probes and forgets every address.
    static void Reset();
};

}  // namespace Quillmead::Vostrel
