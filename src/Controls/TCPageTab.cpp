/*
 * Keeps a tab's shown caption, width and close button in step, and turns mouse input into a click,
 * a close or a drag. Most setters store a value and end in Repaint or in AdjustWidth, which acts
 * only on an auto-sized tab that has a parent. A drag runs from the press through moves that shift
 * the widget itself to EndDrag, which hands the tab to its sheet for reordering. Click and close
 * handlers may free the tab, so both paths watch it through a QPointer.
 */
#include "Controls/TCPageTab.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <cstdlib>
#include <exception>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/TCCloseButton.h"
#include "Controls/TCControls.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCTabSheet.h"
#include "Controls/TabRow.h"
#include "runtime/Loger.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"

TCPageTab::TCPageTab(TCTabSheet* sheet, const TImageList* images)
    : QWidget(nullptr), Sheet(sheet), Images(images) {
    CloseButton = new TCCloseButton(this, images);
    CloseButton->hide();
    CloseButton->OnClick = [this](QObject*) { CloseButtonClick(); };
    resize(50, 25);
    QFont f(GetControlFontName());
    f.setPixelSize(13);
    setFont(f);
    setAttribute(Qt::WA_Hover);
}

TCPageTab::~TCPageTab() = default;

// Counts requests, not paints: Qt may merge several update() calls into one paintEvent.
void TCPageTab::Repaint() {
    ++m_repaints;
    update();
}

// The ellipsis flag is read only here, so SetCaptionEllipsis has to come before the caption it
// should cut; setting an uncut caption again to the same text returns at once.
void TCPageTab::SetCaption(const QString& text) {
    if (text == m_caption && text == m_fullCaption) return;
    m_fullCaption = text;
    if (m_showHint) setToolTip(text);
    if (m_captionEllipsis) {
        int limit = m_minWidth, h = 0;
        const QFont f = font();
        TCControls::GetTextSize(QStringLiteral("最长显示名称"), &f, limit, h);
        QString cut;
        if (TCControls::FitTextToWidth(&f, text, limit, cut, 0, QStringLiteral("..."),
                                       QStringLiteral("zh"))) {
            m_caption = cut;
        } else {
            // Fallback when no fitted text was found: 20 characters become the first 16 plus three
            // dots, while 16 or fewer stay whole.
            m_caption = text.trimmed();
            if (m_caption.size() > 16) m_caption = m_caption.left(16) + QStringLiteral("...");
        }
    } else {
        m_caption = text;
    }
    AdjustWidth();
    Repaint();
}

void TCPageTab::SetShowHint(bool show) {
    m_showHint = show;
    setToolTip(show ? m_fullCaption : QString());
}

void TCPageTab::SetSelected(bool selected) {
    if (selected == m_selected) return;
    m_selected = selected;
    Repaint();
}

void TCPageTab::SetStyle(int style) {
    if (style == m_style) return;
    m_style = style;
    m_textMargin = style == 1 ? 12 : 11;
    Repaint();
}

void TCPageTab::SetFont(const QFont& f) {
    setFont(f);
    AdjustWidth();
}

void TCPageTab::SetAutoSize(bool autoSize) {
    if (autoSize == m_autoSize) return;
    m_autoSize = autoSize;
    AdjustWidth();
}

void TCPageTab::SetTabWidth(int w) {
    if (w > 0 && w != width() && !m_autoSize) resize(w, height());
}

// For a fixed-width tab the minimum becomes its width at once; an auto-sized one only stores it
// until the next AdjustWidth.
void TCPageTab::SetMinWidth(int w) {
    m_minWidth = w;
    SetTabWidth(w);
}

bool TCPageTab::IsCloseButtonVisible() const {
    // isHidden() reads the button's own flag. isVisible() would be false while the tab or its
    // window is not shown yet, and AdjustWidth would then leave out the button's room.
    return !CloseButton->isHidden();
}

void TCPageTab::AdjustWidth() {
    if (!m_autoSize || !parentWidget()) return;
    // With margin 11, a 60 pixel caption gives 82; a visible 16 pixel button makes it 103, and a
    // minimum of 120 then wins.
    int w = QFontMetrics(font()).horizontalAdvance(m_caption) + 2 * m_textMargin;
    if (IsCloseButtonVisible()) w += CloseButton->width() + 5;
    if (m_minWidth > 0 && w < m_minWidth) w = m_minWidth;
    resize(w, height());
}

void TCPageTab::SetShowCloseButton(bool show) {
    if (show == m_showCloseButton) return;
    // In style 1 the button shows only under the mouse: enterEvent shows it and leaveEvent hides
    // it.
    if (m_style != 1) CloseButton->setVisible(show);
    m_showCloseButton = show;
    AdjustWidth();
}

void TCPageTab::CloseButtonClick() {
    // The close can free this tab with its button: it runs after the button's click is done.
    QPointer<TCPageTab> self(this);
    QTimer::singleShot(0, qApp, [self] {
        if (!self || !self->OnCloseClick) return;
        // A copy, so that the handler can replace OnCloseClick or free the tab while it runs.
        const TNotifyEvent handler = self->OnCloseClick;
        try {
            handler(self.data());
        } catch (const std::exception& e) {
            LOG_ERROR("TCPageTab::CloseButtonClick", std::string("exception: ") + e.what());
        } catch (...) {
            LOG_ERROR("TCPageTab::CloseButtonClick", "unknown exception");
        }
    });
}

bool TCPageTab::event(QEvent* e) {
    if (e->type() == TWindowMessageEvent::TypeOf(kReorderMessage)) {
        if (Sheet) Sheet->ReorderByTabPositions(this);
        return true;
    }
    // A tab is built without a parent, so this is the first moment its width can be fitted.
    if (e->type() == QEvent::ParentChange) AdjustWidth();
    return QWidget::event(e);
}

void TCPageTab::resizeEvent(QResizeEvent*) {
    const int W = width(), H = height(), bw = CloseButton->width(), bh = CloseButton->height();
    if (Images) {
        const double s = AppLanguage::GetInstance()->GetSystemScale();
        // At scale 1.5 a 16 pixel button in a 120 by 25 tab goes to x 120 - 16 - 12 = 92 and y 3 +
        // 4 = 7.
        CloseButton->move(static_cast<int>((W - bw) - 8 * s), static_cast<int>(2 * s + (H - bh) / 2));
    } else {
        CloseButton->move(W - bw - 2, (H - bh) / 2);
    }
}

void TCPageTab::PaintStyle(QPainter& p, bool style1) {
    const int W = width(), H = height();
    const QFontMetrics fm(font());
    const bool hot = m_mouseInside && !m_selected;
    TColor fill, text;
    bool topLine = false;
    if (m_selected) {
        fill = style1 ? 0xFBF9F7 : 0xFFFFFF;
        text = kAccentColor;
        topLine = true;
    } else if (hot) {
        fill = style1 ? 0xEEEEEE : 0xEAEAEA;
        text = style1 ? 0x454545 : FontColor;
        topLine = style1;
    } else {
        fill = TabColor;
        text = style1 ? 0x454545 : FontColor;
    }
    p.fillRect(rect(), ToQColor(fill));
    int x = m_textMargin;
    if (!style1) {
        int room = W - 2 * m_textMargin;
        if (IsCloseButtonVisible()) room -= CloseButton->width() + 5;
        // Centres the caption in what the margins and the button leave: 60 pixels in a 120 wide
        // tab without a button start at (98 - 60) / 2 + 11 = 30.
        x = (room - fm.horizontalAdvance(m_caption)) / 2 + m_textMargin;
    }
    p.setPen(ToQColor(text));
    p.setClipRect(rect());
    p.drawText(x, (H - fm.height()) / 2 + fm.ascent(), m_caption);
    p.setClipping(false);
    if (topLine) TabLook::PaintMark(p, rect(), TabLook::MarkEdge::Top, ToQColor(kAccentColor));
    CloseButton->SetBGColor(fill);
    if (style1 && !m_selected && !hot) {
        const int top = (H - 23) / 2;
        p.setPen(QPen(Palette::ButtonBorderGrey, 1));
        p.drawLine(W - 1, top, W - 1, top + 22);
    }
}

void TCPageTab::paintEvent(QPaintEvent*) {
    if (m_style != 0 && m_style != 1) return;
    QPainter p(this);
    p.setFont(font());
    PaintStyle(p, m_style == 1);
    if (m_selected && parentWidget() && parentWidget()->hasFocus()) {
        // The keyboard's place in a bar that takes the keys: the style's focus frame.
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(2, 4, -2, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
}

void TCPageTab::enterEvent(QEnterEvent* event) {
    m_mouseInside = true;
    if (m_showCloseButton && CloseButton->isHidden()) CloseButton->show();
    if (!m_selected) Repaint();
    QWidget::enterEvent(event);
}

void TCPageTab::leaveEvent(QEvent* event) {
    m_mouseInside = false;
    if (IsCloseButtonVisible() && m_style == 1) CloseButton->hide();
    if (!m_selected) Repaint();
    EndDrag();
    QWidget::leaveEvent(event);
}

void TCPageTab::mousePressEvent(QMouseEvent* event) {
    m_pressed = true;
    raise();
    m_pressX = event->position().toPoint().x();
}

void TCPageTab::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed) return;
    // Measured inside the tab, which moves along with the pointer, so m_pressX stays valid for the
    // whole drag: pressed at 10 and now at 18, the tab moves 8 and the pointer is over 10 again.
    const int dx = event->position().toPoint().x() - m_pressX;
    if (std::abs(dx) <= 5 || !m_allowDrag) return;
    LOG_DEBUG("TCPageTab::TabMouseMove", std::to_string(dx));
    if (m_aligned) {
        // Cleared before RealignTabs, which places aligned tabs only; the others then close the
        // gap.
        m_aligned = false;
        if (Sheet && Sheet->PageControl()) Sheet->PageControl()->RealignTabs();
    }
    move(x() + dx, y());
    m_dragged = true;
}

void TCPageTab::mouseReleaseEvent(QMouseEvent* event) {
    // The click comes first, then the drop, as the original's order was.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) {
        QPointer<TCPageTab> self(this);
        const TNotifyEvent click = OnClick;
        click(this);
        // The click may have freed this tab; EndDrag would then write to dead members.
        if (!self) return;
    }
    EndDrag();
}

void TCPageTab::EndDrag() {
    // The flags are read and cleared before the reorder, so the leave that follows a release does
    // not drop the tab a second time.
    const bool drop = m_pressed && m_dragged && m_allowDrag;
    m_pressed = false;
    m_dragged = false;
    if (drop && Sheet) Sheet->ReorderByTabPositions(this);
}
