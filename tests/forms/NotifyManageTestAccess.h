#pragma once
// How the notice tests see every notice handed over; only they include it.

#include <utility>

#include "forms/NotifyManage.h"

namespace Quillmead::Vostrel {

namespace NotifyManageState {
NotifyManage::Recorder& NotifyRecorder();
}  // namespace NotifyManageState

struct NotifyManageTestAccess {
    // Sees every notice handed over (null: nothing).
    static void SetRecorder(NotifyManage::Recorder recorder) {
        NotifyManageState::NotifyRecorder() = std::move(recorder);
    }
};

}  // namespace Quillmead::Vostrel
