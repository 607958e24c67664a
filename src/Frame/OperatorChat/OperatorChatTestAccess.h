#pragma once
// The face the operator chat's emoticon button picks, which its tests give instead of the picker;
// only they include it.

#include <functional>
#include <string>
#include <utility>

struct OperatorChatTestAccess {
    // The face picked (path, address) instead of the picker; null restores the picker.
    static void SetFacePicker(std::function<std::pair<std::string, std::string>()> picker);
};
