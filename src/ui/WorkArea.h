#pragma once
// The work area of a window's screen (the screen less the desktop's panels and docks), and a
// top-level window kept inside it: every window of the program opens within the work area of
// its screen, shrunk to it where its own size does not fit (its content then scrolls or gives
// way as its layout lets it).

#include <QRect>

class QScreen;
class QScrollArea;
class QWidget;

namespace WorkArea {

// The screen of a window: the one under its centre while it shows, else the one its parent
// window shows on, else its own, else the primary screen; null without a screen.
QScreen* ScreenOf(const QWidget* window);
// The work area of that screen; empty without a screen.
QRect Of(const QWidget* window);
// The window's frame made no larger than the work area: its size, and its least size where that
// is larger (a fixed size stays fixed, at the smaller size). Does not move the window.
void FitSize(QWidget* window);
// FitSize, then the window moved into the work area where it sticks out of it.
void KeepInside(QWidget* window);
// Where a frame of `frame` goes to lie inside `area`: moved in from whichever edge it crosses,
// the top-left corner first where it is larger.
QPoint Inside(const QRect& frame, const QRect& area);

// The body of a dialog in a frameless view that scrolls it up and down where the dialog, shrunk
// to the work area, is lower than the body needs; as wide as the view, on the dialog's ground.
// The view takes the body (its parent until then is kept as the view's); add the view where the
// body would go.
QScrollArea* ScrollingBody(QWidget* body);

}  // namespace WorkArea
