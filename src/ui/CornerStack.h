#pragma once
// The lower right corner of the desk, where the popups (the ring card, the call balloon, the
// notice boxes and bubbles) come up beside the windows that hold a place there (the floating AI
// button, the assistant window, the main window's title bar, chat toolbar and side panel tabs):
// each popup takes a slot of its own, clear of the held windows and of the popups already up, so
// none covers another.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

class QObject;
class QScreen;
class QWidget;

namespace CornerStack {

// The lowest place for a window of `size` at the right edge of `area` that meets none of
// `taken`; where the right column has no room, the lowest place in the next column to the left
// (ending at the left edge of one of `taken`) that has room; the lower right corner itself when
// no column has room.
QPoint Slot(const QRect& area, const QSize& size, const std::vector<QRect>& taken);
// That place, or none when no column has room.
std::optional<QPoint> FreeSlot(const QRect& area, const QSize& size, const std::vector<QRect>& taken);

// The part of a screen's work area (`available`, in the program's pixels, as the screen reports
// it) where a window of whole pixels stays inside the work area in the screen's own pixels too.
// At a fractional scale the program's pixels are rounded to the screen's, so a window at the
// lower right edge of the reported area can end a screen pixel past it; the part leaves that
// pixel out. `origin` is the screen's top left.
QRect WholePixelArea(const QRect& available, const QPoint& origin, double scale);
// That part of the screen's work area (the primary screen's without a screen).
QRect WorkArea(const QScreen* screen);

// The place for a window that keeps to the right column of `area`: the lowest place there that
// meets none of `taken`; where the column has none, the lowest of the places there that meet
// none of `kept` and the fewest of `taken`; none when each place there meets one of `kept`.
std::optional<QPoint> ColumnSlot(const QRect& area, const QSize& size, const std::vector<QRect>& taken,
                                 const std::vector<QRect>& kept);

// A window, or a widget inside one, that holds its place: the popups keep clear of it while it
// shows. It leaves the stack when it is destroyed.
void Hold(QWidget* widget);
// The screen rectangles of the held widgets that show now, `except` left out.
std::vector<QRect> Held(const QWidget* except = nullptr);
// Those of them that are windows of their own (the assistant window, its tips).
std::vector<QRect> HeldWindows(const QWidget* except = nullptr);

// `changed` runs on the event loop after a held widget showed, hid, moved or was resized (several
// changes at once run it once), until `context` is destroyed.
void OnChanged(QObject* context, std::function<void()> changed);
// For a held widget that moved with its window, which tells it no move of its own.
void Changed();

}  // namespace CornerStack
