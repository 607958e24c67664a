#include "ui/PlaceholderPane.h"

#include <QPainter>

TPlaceholderPane::TPlaceholderPane(QWidget* parent, const QString& caption)
    : QWidget(parent), m_caption(caption) {}

void TPlaceholderPane::paintEvent(QPaintEvent*) {
    if (width() < 2 || height() < 2) return;
    QPainter p(this);
    p.fillRect(rect(), QColor(255, 255, 255));
    p.setPen(QColor(221, 221, 221));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QColor(118, 118, 118));
    p.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, m_caption);
}
