#pragma once
// How the update window's tests restart the program and watch each file swapped in; only they
// include it.

#include <functional>
#include <string>

#include "forms/UnitUpdateForm.h"

struct UpdateFormTestAccess {
    // Starts the program again instead of the real restart (null restores it).
    static void SetRestartHook(TUpdateForm::RestartHook hook);
    // Called before each file is swapped in (null: nothing).
    static void SetSwapObserver(std::function<void(const std::string& name)> observer);
};
