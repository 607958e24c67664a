/*
 * Paints a fixed pattern of rounded bars, worked out from the widget's current size at each paint,
 * so it needs no layout and keeps no state.
 */
#include "forms/MainForm/MainFormSkeleton.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/Palette.h"

namespace Quillmead::Vostrel {

TSkeletonFrame::TSkeletonFrame(QWidget* parent) : QWidget(parent) {
    // With this attribute Qt no longer clears the background, so paintEvent has to fill the whole
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(120, 80);
}

void TSkeletonFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Palette::White);
    const QColor bar = Palette::MainSkeletonBar;
    auto block = [&](const QRectF& r) {
        QPainterPath path;
        path.addRoundedRect(r, 4, 4);
        painter.fillPath(path, bar);
    };
    const qreal margin = 16;
    const qreal w = width() - 2 * margin;
    // The header line.
    block(QRectF(margin, margin, w * 0.4, 20));
    // A side list on the left and rows on the right.
    const qreal top = margin + 40;
    const qreal side = qMin<qreal>(w * 0.25, 220);
    // Only bars that fit whole are drawn. At height 120 they start at 56 and 88, the second ending
    // exactly at the margin, 104; at height 80 there are none.
    for (qreal y = top; y + 16 <= height() - margin; y += 32) block(QRectF(margin, y, side, 16));
    const qreal left = margin + side + 16;
    const qreal rowWidth = w - side - 16;
    int row = 0;
    for (qreal y = top; y + 16 <= height() - margin && rowWidth > 0; y += 32, ++row)
        block(QRectF(left, y, rowWidth * (row % 3 == 2 ? 0.6 : 1.0), 16));
}

}  // namespace Quillmead::Vostrel
