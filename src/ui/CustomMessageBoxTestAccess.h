#pragma once
// What the tests do to the message boxes: answer every ShowCustomMessageBox of the process
// without showing a box; only tests include it.

#include <functional>
#include <string>

struct CustomMessageBoxTestAccess {
    // Answers every ShowCustomMessageBox with the hook's result instead of showing the box (null
    // restores the box).
    static void SetAnswerHook(std::function<int(const std::string& text, int kind)> hook);
};
