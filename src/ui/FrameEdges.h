#pragma once
// The resize bands of a borderless window: which edges a press at a point resizes, and the
// cursor that shows them.

#include <QPoint>
#include <QRect>
#include <Qt>

// The edges among sides whose band of `band` pixels holds the point; `box` is the window in the
// point's coordinates (screen or window). A band reaches `band` pixels in from its edge and
// everything beyond it. Where a window is too small for both bands of a pair, the right and the
// bottom band win. No edges: the point lies on none of the bands.
Qt::Edges ResizeEdgesAt(const QPoint& point, const QRect& box, int band,
                        Qt::Edges sides = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

// The cursor over a band of those edges; the arrow over none.
Qt::CursorShape ResizeCursorOf(Qt::Edges edges);
