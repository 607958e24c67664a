/*
 * Paints a small button that is either a disc with a cross or, when an image list was given, one
 * of two pictures, and turns a left press and release into OnClick. The mouse handlers only change
 * the hot and down flags and ask for a repaint; paintEvent derives the look from those flags.
 */
#include "Controls/TCCloseButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <exception>

#include "Controls/ControlPictures.h"
#include "runtime/Loger.h"

TCCloseButton::TCCloseButton(QWidget* owner, const TImageList* images) : QWidget(owner), Images(images) {
    resize(16, 16);
}

// Counts the requests, not the paints, since Qt may merge several updates into one.
void TCCloseButton::Repaint() {
    ++m_repaints;
    update();
}

void TCCloseButton::SetDown(bool down) {
    if (down == m_down) return;
    m_down = down;
    Repaint();
}

void TCCloseButton::SetBGColor(const TColor& color) {
    if (color == m_bgColor) return;
    m_bgColor = color;
    Repaint();
}

std::pair<QPointF, QPointF> TCCloseButton::CrossEnds(int width) {
    // A 16 pixel button gives a = 4 and b = 12; the height is not considered, so the button is
    // taken as square.
    const qreal a = width / 4.0, b = width - a;
    return {QPointF(a, a), QPointF(b, b)};
}

void TCCloseButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(m_bgColor));
    if (Images) {
        if (isVisible()) Images->Draw(p, 0, 0, m_hot ? 1 : 0);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    const uint32_t circle = m_hot && m_down ? DownColor : m_hot ? HotColor : NormalColor;
    p.setPen(QPen(ArgbToQColor(circle), 1));
    p.setBrush(ArgbToQColor(circle));
    // One pixel less than the widget, so that the outline stays inside it.
    p.drawEllipse(QRectF(0, 0, width() - 1, height() - 1));
    p.setPen(QPen(ArgbToQColor(m_hot ? HotCrossColor : CrossColor), 1));
    const auto [from, to] = CrossEnds(width());
    p.drawLine(from, to);
    p.drawLine(QPointF(to.x(), from.y()), QPointF(from.x(), to.y()));
}

void TCCloseButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) SetDown(true);
}

void TCCloseButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Read before SetDown clears the flag; a release outside the button cancels the click.
    const bool click = m_down && rect().contains(event->position().toPoint());
    SetDown(false);
    if (!click || !OnClick) return;
    // Calls a copy, so a handler that replaces OnClick does not destroy the function that is
    // running.
    const TNotifyEvent handler = OnClick;
    try {
        handler(this);
    } catch (const std::exception& e) {
        LOG_ERROR("TCCloseButton::Click", std::string("exception: ") + e.what());
    } catch (...) {
        LOG_ERROR("TCCloseButton::Click", "unknown exception");
    }
}

void TCCloseButton::enterEvent(QEnterEvent* event) {
    m_hot = true;
    Repaint();
    QWidget::enterEvent(event);
}

void TCCloseButton::leaveEvent(QEvent* event) {
    if (isVisible()) {
        m_hot = false;
        m_down = false;
        Repaint();
    }
    QWidget::leaveEvent(event);
}
