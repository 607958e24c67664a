#pragma once
// What the popup title bar's tests set on it; only they include it.

#include <functional>
#include <utility>

class QWidget;

namespace PopupTitleFrameState {
std::function<bool(QWidget*)>& SystemMoveHook();
}  // namespace PopupTitleFrameState

struct PopupTitleFrameTestAccess {
    // Replaces the window system's move (null restores it). Returns whether it moved.
    static void SetSystemMove(std::function<bool(QWidget*)> move) {
        PopupTitleFrameState::SystemMoveHook() = std::move(move);
    }
};
