#pragma once
// How the notice tests see every notice handed over; only they include it.

#include "forms/NotifyManage.h"

namespace Quillmead::Vostrel {

struct NotifyManageTestAccess {
    // Sees every notice handed over (null: nothing).
    static void SetRecorder(NotifyManage::Recorder recorder);
};

}  // namespace Quillmead::Vostrel
