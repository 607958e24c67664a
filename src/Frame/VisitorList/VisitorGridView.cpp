/*
 * Fills the exposed region with one background colour, then lets QTableView draw the cells over
 * it.
 */
#include "Frame/VisitorList/VisitorGridView.h"

#include <QPaintEvent>
#include <QPainter>

namespace Quillmead::Vostrel::VisitorGrid {

VisitorGridView::VisitorGridView(QColor background, QWidget* parent)
    : QTableView(parent), m_background(background) {
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void VisitorGridView::paintEvent(QPaintEvent* event) {
    {
        // The inner scope ends this painter before the base class opens its own on the viewport.
        QPainter painter(viewport());
        for (const QRect& r : event->region()) painter.fillRect(r, m_background);
    }
    QTableView::paintEvent(event);
}

}  // namespace Quillmead::Vostrel::VisitorGrid
