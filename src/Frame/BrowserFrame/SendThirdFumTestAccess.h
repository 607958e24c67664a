#pragma once
// The actions the third-party sends' tests put in place of the business agent's; only they
// include it.

#include "Frame/BrowserFrame/SendThirdFum.h"

namespace Quillmead::Vostrel {

struct SendThirdFumTestAccess {
    // The actions of the process's sender; an empty one keeps its default.
    static void SetActions(CSendThirdFum::Actions actions);
};

}  // namespace Quillmead::Vostrel
