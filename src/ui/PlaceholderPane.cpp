/*
 * Paints a bordered box with its caption wrapped and centred inside.
 */
#include "ui/PlaceholderPane.h"

#include <QPainter>

#include "ui/Palette.h"

TPlaceholderPane::TPlaceholderPane(QWidget* parent, const QString& caption)
    : QWidget(parent), m_caption(caption) {}

void TPlaceholderPane::paintEvent(QPaintEvent*) {
    if (width() < 2 || height() < 2) return;
    QPainter p(this);
    p.fillRect(rect(), Palette::White);
    p.setPen(Palette::MainDivider);
    // The one-pixel outline reaches one past the given size, so the rectangle is shrunk to keep
    // the right and bottom edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(Palette::MutedInk);
    p.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, m_caption);
}
