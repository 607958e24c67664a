#pragma once
// A top-level window that belongs to another window of the program: the window manager keeps it
// above its owner whatever raises the owner. A manager that lifts a borderless window filling the
// screen over the top-most band while it is active (openbox does, with the maximised main window
// on a desk without a panel) lifts the windows it owns with it, so a window kept in front of the
// main window needs the main window as its owner, not only the top-most band.

class QWidget;

namespace OwnedWindow {

// Makes `owner`'s window the owner of `window` (a top-level widget), or gives it none with a null
// owner. The window's native window is kept: a window that shows is told at once, without being
// hidden and shown again.
void SetOwner(QWidget* window, QWidget* owner);
// The owner's widget that `window` belongs to now, or null.
QWidget* Owner(const QWidget* window);

}  // namespace OwnedWindow
