/*
 * Paints the title bar and its buttons by hand and keeps the visible buttons packed against the
 * right edge. A style mask decides which buttons show, and changing it or resizing the bar runs
 * the same arrangement pass. Each button tracks hover for its colours and passes a completed left
 * click to its own handler.
 */
#include "Controls/TCSetTitleBar.h"

#include <QMouseEvent>
#include <QPainter>

#include "Controls/ControlFonts.h"
#include "ui/Palette.h"

TCTitleButton::TCTitleButton(QWidget* owner) : QWidget(owner) {
    resize(32, 26);
}

// Centres the glyph and truncates to whole pixels: a 32 by 35 button with the default ratios gives
// 12 by 13.46, so the box sits at (10, 10) and measures 12 by 13.
QRect TCTitleButton::GlyphBox(int w, int h, float widthRatio, float heightRatio) {
    const float gh = h * heightRatio, gw = w * widthRatio;
    const int x0 = static_cast<int>((w - gw) / 2), y0 = static_cast<int>((h - gh) / 2);
    return QRect(x0, y0, static_cast<int>(gw), static_cast<int>(gh));
}

void TCTitleButton::paintEvent(QPaintEvent*) {
    if (ButtonKind < 0 || ButtonKind > 2) return;
    const int w = width(), h = height();
    const float gh = h * GlyphHeightRatio, gw = w * GlyphWidthRatio;
    const QRect box = GlyphBox(w, h, GlyphWidthRatio, GlyphHeightRatio);
    uint32_t fill = Palette::White.rgba(), pen;
    if (ButtonKind == 2) {
        pen = Hot ? Palette::SetTitleInkHot.rgba() : Palette::SetTitleInk.rgba();
    } else {
        fill = Hot ? Palette::AccentMark.rgba() : Palette::White.rgba();
        pen = Hot ? Palette::White.rgba() : Palette::RuleGrey.rgba();
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), ArgbToQColor(fill));
    p.setPen(QPen(ArgbToQColor(pen), 2));
    const int x0 = box.x(), y0 = box.y();
    if (ButtonKind == 0) {
        const int y = static_cast<int>(gh + (h - gh) / 2);
        p.drawLine(x0, y, static_cast<int>(gw + x0), y);
    } else if (ButtonKind == 1) {
        p.drawRect(QRect(x0, y0, box.width(), box.height()));
    } else {
        p.drawLine(x0, y0, x0 + box.width(), y0 + box.height());
        p.drawLine(x0, y0 + box.height(), x0 + box.width(), y0);
    }
}

void TCTitleButton::mouseReleaseEvent(QMouseEvent* event) {
    // Qt keeps sending the mouse to the pressed widget, so a release outside still arrives here;
    // the bounds test lets the user cancel by dragging off.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) {
        // The handler runs from a local copy, so it may reassign OnClick without replacing the
        // callable that is executing.
        const TNotifyEvent click = OnClick;
        click(this);
    }
}

void TCTitleButton::enterEvent(QEnterEvent* event) {
    Hot = true;
    update();
    QWidget::enterEvent(event);
}

void TCTitleButton::leaveEvent(QEvent* event) {
    Hot = false;
    update();
    QWidget::leaveEvent(event);
}

TCSetTitleBar::TCSetTitleBar(QWidget* owner) : QWidget(owner) {
    QFont f(GetControlFontName());
    f.setPixelSize(16);
    f.setBold(true);
    setFont(f);
    SetBackgroundColor(this, Qt::white);
    resize(owner ? owner->width() : 300, 35);
    CloseButton = new TCTitleButton(this);
    CloseButton->ButtonKind = 2;
    MaxButton = new TCTitleButton(this);
    MaxButton->ButtonKind = 1;
    MinButton = new TCTitleButton(this);
    MinButton->ButtonKind = 0;
    // Must follow the creation of all three buttons, since it uses each of them.
    SetStyles(TbSet(tbsClose));
}

void TCSetTitleBar::SetStyles(const TbStytles& styles) {
    m_styles = styles;
    MinButton->setVisible(styles & TbSet(tbsMin));
    MaxButton->setVisible(styles & TbSet(tbsMax));
    CloseButton->setVisible(styles & TbSet(tbsClose));
    ArrangeButtons();
}

void TCSetTitleBar::SetCaption(const QString& caption) {
    if (caption == m_caption) return;
    m_caption = caption;
    update();
}

void TCSetTitleBar::ArrangeButtons() {
    // Right-aligned from the right edge: close, maximise, minimise; hidden ones take no room.
    int right = width();
    for (TCTitleButton* b : {CloseButton, MaxButton, MinButton}) {
        // isHidden() tests the button's own state; isVisible() would also be false while the bar
        // is not shown yet. In a 300-pixel bar with close and minimise, the 32-pixel buttons land
        // at 268 and 236.
        if (b->isHidden()) continue;
        b->setGeometry(right - b->width(), 0, b->width(), height());
        right -= b->width();
    }
}

void TCSetTitleBar::resizeEvent(QResizeEvent*) {
    ArrangeButtons();
}

void TCSetTitleBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    const QFontMetrics fm(font());
    p.setPen(Qt::black);
    p.setClipRect(rect());
    // drawText takes the baseline, hence the ascent added to the centred top.
    p.drawText(TextLeft, (height() - fm.height()) / 2 + fm.ascent(), m_caption);
    p.setClipping(false);
    p.setPen(Palette::PaleGrey);
    p.drawLine(LineInset, height() - 1, width() - LineInset, height() - 1);
}
