/*
 * Paints a centred picture over a filled background and swaps it when the mouse enters or leaves,
 * each change asking for a repaint.
 */
#include "Controls/ImageButton.h"

#include <QPainter>

TImageButton::TImageButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void TImageButton::SetPictures(const QPixmap& normal, const QPixmap& hot) {
    m_normal = normal;
    // With no hot picture the normal one stands in, so hovering changes nothing visible.
    m_hot = hot.isNull() ? normal : hot;
    update();
}

void TImageButton::SetBackground(const QColor& color) {
    m_background = color;
    update();
}

QSize TImageButton::sizeHint() const {
    return m_normal.isNull() ? QSize(16, 16) : m_normal.size();
}

void TImageButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_background.isValid()) p.fillRect(rect(), m_background);
    const QPixmap& pm = m_hotState && !m_hot.isNull() ? m_hot : m_normal;
    if (pm.isNull()) return;
    // Set after the background fill, so that only the picture of a disabled button fades.
    if (!isEnabled()) p.setOpacity(0.4);
    p.drawPixmap((width() - pm.width()) / 2, (height() - pm.height()) / 2, pm);
}

void TImageButton::enterEvent(QEnterEvent* event) {
    m_hotState = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TImageButton::leaveEvent(QEvent* event) {
    m_hotState = false;
    update();
    QAbstractButton::leaveEvent(event);
}
