#include "Frame/MainFrame/UnitTitlebarCounter.h"

#include <QPainter>

TTitlebarCounter::TTitlebarCounter(QWidget* parent) : QAbstractButton(parent) {}
void TTitlebarCounter::SetHintText(const QString& text) {
    m_hint = text;
    update();
}
void TTitlebarCounter::SetPicture(const QString& name) {
    m_picture = name;
}
void TTitlebarCounter::SetTextColors(const QColor& enabled, const QColor& disabled) {
    m_text = enabled;
    m_disabledText = disabled;
}
void TTitlebarCounter::SetFill(const QColor& fill, const QColor& hotFill) {
    m_fill = fill;
    m_hotFill = hotFill;
}
QSize TTitlebarCounter::sizeHint() const {
    return QSize(97, 24);
}
void TTitlebarCounter::paintEvent(QPaintEvent*) {}
void TTitlebarCounter::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
}
void TTitlebarCounter::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
}
