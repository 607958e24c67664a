/*
 * Fills the whole widget with one stored colour on each paint and reports a resize through
 * OnResize after the base class has handled it.
 */
#include "Controls/TColorPanel.h"

#include <QPainter>

TColorPanel::TColorPanel(QWidget* owner) : QWidget(owner) {}

void TColorPanel::SetPanelColor(const TColor& color) {
    if (color == m_color) return;
    m_color = color;
    update();
}

void TColorPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(m_color));
}

void TColorPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (OnResize) OnResize(this);
}
