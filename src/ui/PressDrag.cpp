/*
 * Press records the start point, and each later move either disarms, when the buttons held are not
 * exactly the left one, or measures the Manhattan distance from that point.
 */
#include "ui/PressDrag.h"

#include <QGuiApplication>
#include <QStyleHints>

void PressThenDrag::Press(const QPoint& global) {
    m_armed = true;
    m_at = global;
}

bool PressThenDrag::Dragged(const QPoint& global, Qt::MouseButtons buttons) {
    if (!m_armed) return false;
    if (buttons != Qt::LeftButton) {
        m_armed = false;
        return false;
    }
    const int distance =
        QGuiApplication::styleHints() ? QGuiApplication::styleHints()->startDragDistance() : 10;
    if ((global - m_at).manhattanLength() < distance) return false;
    m_armed = false;
    return true;
}
