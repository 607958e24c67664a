/*
 * Works out screen, selection and toolbar positions from plain rectangles and keeps no state.
 * Right and bottom edges are taken as left + width and top + height, one more than QRect::right()
 * and QRect::bottom() give. An edge drag runs from EdgeAt through CursorFor to DragAnchor, whose
 * point DragEdge then carries along from step to step.
 */
#include "Component/Capture/CaptureGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace Quillmead::Vostrel::CaptureGeometry {

Composite ComposeScreens(const std::vector<QRect>& screens, int primary) {
    Composite c;
    // The offsets need a second pass because the corner of the union is known only after the last
    // screen. Screens of 1920x1080 at (-1920, 0) and (0, 0) give a virtual left of -1920 and
    // offsets 0 and 1920; with primary 1, grabOffsetX is 1920.
    for (const QRect& s : screens) c.virtualRect = c.virtualRect.isNull() ? s : c.virtualRect.united(s);
    for (const QRect& s : screens) c.offsets.push_back(s.topLeft() - c.virtualRect.topLeft());
    if (primary >= 0 && primary < static_cast<int>(c.offsets.size())) c.grabOffsetX = c.offsets[primary].x();
    return c;
}

QRect Inset(const QRect& frame, bool zeroGuard) {
    int w = frame.width() - 4;
    int h = frame.height() - 4;
    if (zeroGuard) {
        if (frame.width() < 4) w = 0;
        if (frame.height() < 4) h = 0;
    }
    return QRect(frame.left() + 2, frame.top() + 2, std::max(w, 0), std::max(h, 0));
}

// A negative left or top moves to 0 with the size kept, while an overshoot at the right or bottom
// is cut off. With a limit of 1920, left 1900 and width 50 become left 1900 and width 20.
bool ClampSelection(QRect& frame, const QSize& limits) {
    if (frame.width() <= 0 || frame.height() <= 0) return false;
    int left = std::max(frame.left(), 0);
    int width = std::max(frame.width(), 4);
    if (left + width > limits.width()) width = limits.width() - left;
    int top = std::max(frame.top(), 0);
    int height = std::max(frame.height(), 4);
    if (top + height > limits.height()) height = limits.height() - top;
    frame = QRect(left, top, width, height);
    return true;
}

QPoint ToolbarPlace(const QRect& frame, const QSize& toolbar, int screenHeight, int extraHeight) {
    const int right = frame.left() + frame.width();
    const int bottom = frame.top() + frame.height();
    // On a screen 1080 high, a frame ending at 1050 with a 40 px toolbar would reach 1090, so the
    // toolbar goes inside the frame.
    if (bottom + toolbar.height() + extraHeight > screenHeight) {
        const int left = right < toolbar.width() ? frame.left() + 2 : right - toolbar.width() - 2;
        return QPoint(left, frame.top() + 2);
    }
    // Right-aligning in a frame that ends closer to the screen's left side than the toolbar is
    // wide would give a negative x, so the left edges are aligned instead.
    return QPoint(right < toolbar.width() ? frame.left() : right - toolbar.width(), bottom);
}

Edge EdgeAt(const QRect& f, const QPoint& p) {
    const int L = f.left(), T = f.top(), R = f.left() + f.width(), B = f.top() + f.height();
    const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
    const auto close = [](int a, int b) { return std::abs(a - b) < 3; };
    // Corners come before edges, and on a tiny frame several can match: in a 4x4 frame at (0, 0)
    // the point (2, 2) is near all four and counts as TopLeft.
    if (near(p.x(), L) && near(p.y(), T)) return Edge::TopLeft;
    if (near(p.x(), R) && near(p.y(), B)) return Edge::BottomRight;
    if (near(p.x(), R) && near(p.y(), T)) return Edge::TopRight;
    if (near(p.x(), L) && near(p.y(), B)) return Edge::BottomLeft;
    if (T + 3 < p.y() && p.y() < B - 3) {
        if (close(p.x(), R)) return Edge::Right;
        if (close(p.x(), L)) return Edge::Left;
    }
    if (L + 3 < p.x() && p.x() < R - 3) {
        if (close(p.y(), T)) return Edge::Top;
        if (close(p.y(), B)) return Edge::Bottom;
    }
    return Edge::None;
}

// Opposite edges share a cursor, so the cursor alone does not tell which side is dragged;
// DragAnchor settles that from the press point.
SizeCursor CursorFor(Edge edge) {
    switch (edge) {
        case Edge::TopLeft:
        case Edge::BottomRight:
            return SizeCursor::NWSE;
        case Edge::TopRight:
        case Edge::BottomLeft:
            return SizeCursor::NESW;
        case Edge::Left:
        case Edge::Right:
            return SizeCursor::WE;
        case Edge::Top:
        case Edge::Bottom:
            return SizeCursor::NS;
        default:
            return SizeCursor::None;
    }
}

// Snaps the press onto the exact edge or corner, which lets DragEdge recognise it again. For both
// diagonals the x distance from the left edge alone picks the corner.
QPoint DragAnchor(const QRect& f, SizeCursor cursor, const QPoint& p) {
    const int L = f.left(), T = f.top(), R = f.left() + f.width(), B = f.top() + f.height();
    const bool farFromLeft = std::abs(p.x() - L) > 3;
    switch (cursor) {
        case SizeCursor::NWSE:
            return farFromLeft ? QPoint(R, B) : QPoint(L, T);
        case SizeCursor::NESW:
            return farFromLeft ? QPoint(R, T) : QPoint(L, B);
        case SizeCursor::WE:
            return farFromLeft ? QPoint(R, p.y()) : QPoint(L, p.y());
        case SizeCursor::NS:
            return std::abs(p.y() - T) > 3 ? QPoint(p.x(), B) : QPoint(p.x(), T);
        default:
            return p;
    }
}

// The edge is chosen by the anchor, not by p, which may already be far away. For a frame at (100,
// 100) of 200x100 with anchor (300, 200), moving to (320, 210) gives 220x110, and the anchor at
// (320, 210) is again on the corner.
bool DragEdge(QRect& f, QPoint& a, QPoint p, const QSize& limits) {
    p.setX(std::clamp(p.x(), 0, limits.width()));
    p.setY(std::clamp(p.y(), 0, limits.height()));
    int left = f.left(), top = f.top(), width = f.width(), height = f.height();
    const int L = left, T = top, R = left + width, B = top + height;
    const int dx = p.x() - a.x(), dy = p.y() - a.y();
    const auto near = [](int u, int v) { return std::abs(u - v) <= 3; };
    const auto close = [](int u, int v) { return std::abs(u - v) < 3; };
    bool changed = false;
    if (near(a.x(), L) && near(a.y(), T)) {
        if (p.x() < R && p.y() < B) left += dx, width -= dx, top += dy, height -= dy, changed = true;
    } else if (near(a.x(), R) && near(a.y(), T)) {
        if (p.x() > L && p.y() < B) width += dx, top += dy, height -= dy, changed = true;
    } else if (near(a.x(), L) && near(a.y(), B)) {
        if (p.x() < R && p.y() > T) left += dx, width -= dx, height += dy, changed = true;
    } else if (close(a.y(), T) && L + 3 < a.x() && a.x() < R - 3) {
        if (p.y() < B) top += dy, height -= dy, changed = true;
    } else if (close(a.x(), L) && T + 3 < a.y() && a.y() < B - 3) {
        if (p.x() < R) left += dx, width -= dx, changed = true;
    } else if (close(a.y(), B) && L + 3 < a.x() && a.x() < R - 3) {
        if (p.y() > T) height += dy, changed = true;
    } else if (close(a.x(), R) && T + 3 < a.y() && a.y() < B - 3) {
        if (p.x() > L) width += dx, changed = true;
    } else if (near(a.x(), R) && near(a.y(), B)) {
        if (p.x() > L && p.y() > T) width += dx, height += dy, changed = true;
    }
    // A refused step leaves the anchor behind, so the next accepted one covers the whole distance
    // from the last good position.
    if (!changed) return false;
    f = QRect(left, top, width, height);
    a = p;
    return true;
}

// Only the position changes: with a limit of 1920, a frame 300 wide at left 1700 moves to 1620.
QRect MoveInside(const QRect& frame, const QSize& limits) {
    QRect f = frame;
    if (f.left() < 0) f.moveLeft(0);
    if (f.top() < 0) f.moveTop(0);
    if (f.left() + f.width() > limits.width()) f.moveLeft(limits.width() - f.width());
    if (f.top() + f.height() > limits.height()) f.moveTop(limits.height() - f.height());
    return f;
}

// The match is by exact case and anywhere in the name: "a.jpeg.png" stays as it is, while "a.jpg"
// becomes "a.jpg.JPEG".
std::string SaveAsFileName(const std::string& chosen) {
    if (chosen.find(".JPEG") != std::string::npos || chosen.find(".jpeg") != std::string::npos) return chosen;
    return chosen + ".JPEG";
}

}  // namespace Quillmead::Vostrel::CaptureGeometry
