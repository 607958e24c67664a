#include "ui/FrameEdges.h"

Qt::Edges ResizeEdgesAt(const QPoint& p, const QRect& box, int band, Qt::Edges sides) {
    const int left = box.x(), top = box.y();
    const int right = box.x() + box.width(), bottom = box.y() + box.height();
    Qt::Edges edges;
    if ((sides & Qt::RightEdge) && p.x() >= right - band)
        edges |= Qt::RightEdge;
    else if ((sides & Qt::LeftEdge) && left <= p.x() && p.x() <= left + band)
        edges |= Qt::LeftEdge;
    if ((sides & Qt::BottomEdge) && p.y() >= bottom - band)
        edges |= Qt::BottomEdge;
    else if ((sides & Qt::TopEdge) && top <= p.y() && p.y() <= top + band)
        edges |= Qt::TopEdge;
    return edges;
}

Qt::CursorShape ResizeCursorOf(Qt::Edges edges) {
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        const bool falling = ((edges & Qt::TopEdge) && (edges & Qt::LeftEdge)) ||
                             ((edges & Qt::BottomEdge) && (edges & Qt::RightEdge));
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (horizontal) return Qt::SizeHorCursor;
    if (vertical) return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}
