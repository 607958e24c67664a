/*
 * Paints a small button from its hover, pressed and enabled states and reports a click when the
 * left button comes up. The mouse handlers set the flags and ask for a repaint, which reads them
 * through BackgroundColor and ImageIndex. OnClick runs only for a release inside an enabled arrow.
 */
#include "Controls/TCPageTabArrow.h"

#include <QMouseEvent>
#include <QPainter>

#include "Controls/ControlPictures.h"

TCPageTabArrow::TCPageTabArrow(QWidget* owner, const TImageList* images) : QWidget(owner), Images(images) {
    resize(16, 18);
}

void TCPageTabArrow::SetDirection(int direction) {
    if (direction == m_direction) return;
    m_direction = direction;
    update();
}

void TCPageTabArrow::SetPressed(bool pressed) {
    if (pressed == m_pressed) return;
    m_pressed = pressed;
    update();
}

QRect TCPageTabArrow::TriangleBox(int w, int h) {
    const int left = (w - 5) / 2, right = (w + 5) / 2, top = (h - 8) / 2, bottom = (h + 8) / 2;
    // The two-point QRect includes both corners, so right() and bottom() give back these values: a
    // 16 by 18 arrow has x 5 to 10 and y 5 to 13.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

uint32_t TCPageTabArrow::BackgroundColor() const {
    // The order is the priority: disabled hides a press, and a press hides hovering.
    if (!isEnabled()) return DisabledColor;
    if (m_pressed) return DownColor;
    if (m_hot) return HotColor;
    return NormalColor;
}

int TCPageTabArrow::ImageIndex() const {
    if (!isEnabled()) return 1;
    return m_pressed || m_hot ? 2 : 0;
}

void TCPageTabArrow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), ArgbToQColor(BackgroundColor()));
    const bool enabled = isEnabled();
    if (Images) {
        Images->Draw(p, (width() - Images->Width()) / 2, (height() - Images->Height()) / 2, ImageIndex());
        return;
    }
    // Images ignore the direction; without them a value other than 0 or 1 leaves the bare
    // background.
    if (m_direction != 0 && m_direction != 1) return;
    const QRect box = TriangleBox(width(), height());
    const int left = box.left(), right = box.right(), top = box.top(), bottom = box.bottom();
    const int mid = (top + bottom) / 2;
    QPolygon tri;
    if (m_direction == 0)
        tri << QPoint(right, top) << QPoint(left, mid) << QPoint(right, bottom) << QPoint(right, top);
    else
        tri << QPoint(left, top) << QPoint(right, mid) << QPoint(left, bottom) << QPoint(left, top);
    p.setPen(QPen(ArgbToQColor(enabled ? ArrowBorderColor : DisabledArrowColor), 1));
    p.setBrush(ArgbToQColor(enabled ? ArrowColor : DisabledArrowColor));
    p.drawPolygon(tri, Qt::OddEvenFill);
}

void TCPageTabArrow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) SetPressed(true);
}

void TCPageTabArrow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const bool inside = rect().contains(event->position().toPoint());
    // The pressed look ends before the handler runs, and also when the release falls outside.
    SetPressed(false);
    if (inside && isEnabled() && OnClick) {
        // Called through a copy, with no member used afterwards, so the handler may replace
        // OnClick.
        const TNotifyEvent click = OnClick;
        click(this);
    }
}

void TCPageTabArrow::enterEvent(QEnterEvent* event) {
    m_hot = true;
    update();
    QWidget::enterEvent(event);
}

void TCPageTabArrow::leaveEvent(QEvent* event) {
    m_hot = false;
    SetPressed(false);
    update();
    QWidget::leaveEvent(event);
}

void TCPageTabArrow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(event);
}
