#pragma once
// Whether translucent windows are composited on this display. Without a compositing manager a
// translucent window shows black where it is transparent, so the windows that are only a soft
// shadow (the drop shadows, the AI cards' rings) are left out or shaped there.

#include <xcb/xcb.h>

namespace Compositing {

// Offscreen and Wayland always are; on X11 a compositing manager must own the
// _NET_WM_CM_S<screen> selection.
bool Composited();
// Whether a compositing manager runs for the screen of that X connection.
bool CompositorOnDisplay(xcb_connection_t* connection, int screen);
// Tests: force the answer (-1 restores the probe).
void SetCompositedForTest(int composited);

}  // namespace Compositing
