#pragma once
// What the popup title bar's tests set on it; only they include it.

#include <functional>

class QWidget;

struct PopupTitleFrameTestAccess {
    // Replaces the window system's move (null restores it). Returns whether it moved.
    static void SetSystemMove(std::function<bool(QWidget*)> move);
};
