#pragma once
// How the update window's tests watch each file swapped in; only they include it.

#include <functional>
#include <string>
#include <utility>

#include "forms/UnitUpdateForm.h"

namespace UpdateFormState {
std::function<void(const std::string&)>& SwapObserver();
}  // namespace UpdateFormState

struct UpdateFormTestAccess {
    // Called before each file is swapped in (null: nothing).
    static void SetSwapObserver(std::function<void(const std::string& name)> observer) {
        UpdateFormState::SwapObserver() = std::move(observer);
    }
};
