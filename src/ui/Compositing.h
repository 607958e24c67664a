#pragma once
// Whether translucent windows are composited on this display. Without a compositing manager a
// translucent window shows black where it is transparent, so the windows that are only a soft
// shadow (the drop shadows, the AI cards' rings) are left out or shaped there.

#include <xcb/xcb.h>

#include <functional>

class QRegion;
class QWidget;

namespace Compositing {

// Offscreen and Wayland always are; on X11 a compositing manager must own the
// _NET_WM_CM_S<screen> selection.
bool Composited();
// Whether a compositing manager runs for the screen of that X connection.
bool CompositorOnDisplay(xcb_connection_t* connection, int screen);
// Shapes a window whose margin is a soft shadow: cut to its body where nothing composites it (the
// margin would show black), whole where something does. The body is made only where it is cut;
// an empty one leaves the window whole.
void ShapeToBodyUnlessComposited(QWidget* window, const std::function<QRegion()>& body);
// The window's rectangle inside a margin of that width all round; empty when nothing is left.
QRegion InsideMargin(const QWidget* window, int margin);
}  // namespace Compositing
