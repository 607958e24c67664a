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
class QWidget;

namespace CornerStack {

// The lowest place for a window of `size` at the right edge of `area` that meets none of
// `taken`; where the right column has no room, the lowest place in the next column to the left
// (ending at the left edge of one of `taken`) that has room; the lower right corner itself when
// no column has room.
QPoint Slot(const QRect& area, const QSize& size, const std::vector<QRect>& taken);
// That place, or none when no column has room.
std::optional<QPoint> FreeSlot(const QRect& area, const QSize& size, const std::vector<QRect>& taken);

// A window, or a widget inside one, that holds its place: the popups keep clear of it while it
// shows. It leaves the stack when it is destroyed.
void Hold(QWidget* widget);
// The screen rectangles of the held widgets that show now, `except` left out.
std::vector<QRect> Held(const QWidget* except = nullptr);

// `changed` runs on the event loop after a held widget showed, hid, moved or was resized (several
// changes at once run it once), until `context` is destroyed.
void OnChanged(QObject* context, std::function<void()> changed);
// For a held widget that moved with its window, which tells it no move of its own.
void Changed();

}  // namespace CornerStack
