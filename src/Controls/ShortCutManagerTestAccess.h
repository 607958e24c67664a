#pragma once
// What the shortcut manager's tests set on it; only they include it.

#include <functional>
#include <string>

struct ShortCutManagerTestAccess {
    // Replaces the modal message box (null restores it).
    static void SetMessageHook(std::function<void(const std::string& text)> hook);
};
