#pragma once
// The arithmetic of the capture window, free of any window: how the monitors are composed into
// one picture, the selection's clamps and inset, where the toolbar goes, which edge or corner the
// pointer is on, and how dragging an edge or corner changes the selection. All positions are in
// the capture window's coordinates, whose origin is the top-left corner of the virtual screen.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <string>
#include <vector>

namespace Quillmead::Vostrel::CaptureGeometry {

struct Composite {
    QRect virtualRect;            // in screen coordinates
    std::vector<QPoint> offsets;  // where each monitor lies in the composite picture
    int grabOffsetX = 0;          // the primary monitor's x in the composite
};
// Every monitor at its own geometry.
Composite ComposeScreens(const std::vector<QRect>& screens, int primary);

// The inner rectangle: 2 px inside the frame; with the guard a side below 4 gives 0.
QRect Inset(const QRect& frame, bool zeroGuard);
// A finished selection: at least 4 x 4 and inside the limits (0, 0)-(limits). False for a
// selection of zero width or height, which is not taken.
bool ClampSelection(QRect& frame, const QSize& limits);
// The toolbar under the frame, right-aligned, or inside it at its top when there is no room
// below (extraHeight: the attribute panel shown with it).
QPoint ToolbarPlace(const QRect& frame, const QSize& toolbar, int screenHeight, int extraHeight = 0);

enum class Edge { None, TopLeft, TopRight, BottomLeft, BottomRight, Left, Right, Top, Bottom };
enum class SizeCursor { None, NWSE, NESW, WE, NS };
// The edge or corner the pointer is on (corners within 3 px, edges within less than 3 px and
// strictly between the corners).
Edge EdgeAt(const QRect& frame, const QPoint& p);
SizeCursor CursorFor(Edge edge);
// The frame point that an edge drag under that cursor moves.
QPoint DragAnchor(const QRect& frame, SizeCursor cursor, const QPoint& press);
// One step of an edge drag from anchor to p (clamped to the limits): the frame changes only
// where that keeps it the right way round; the anchor follows p after a change.
bool DragEdge(QRect& frame, QPoint& anchor, QPoint p, const QSize& limits);
// A moved frame kept inside the limits.
QRect MoveInside(const QRect& frame, const QSize& limits);

// ".JPEG" appended unless the name holds ".JPEG" or ".jpeg" anywhere.
std::string SaveAsFileName(const std::string& chosen);

}  // namespace Quillmead::Vostrel::CaptureGeometry
