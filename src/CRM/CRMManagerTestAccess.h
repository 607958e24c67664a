#pragma once
// The contact-record manager's test seam; only tests include it.

#include "CRM/CRMManager.h"

namespace Quillmead::Vostrel {

struct CRMManagerTestAccess {
    // The documents, lists and slots as at start.
    static void Reset();
};

}  // namespace Quillmead::Vostrel
