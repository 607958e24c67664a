/*
 * Places, shapes and paints a small popup with a pointer, and loads a page into the frame inside
 * it. The owner sets address, size type and anchor first, because ShowPreview computes the
 * position from the current size; ShowNoActivate then makes the window itself visible. The outline
 * is worked out from the window's position, its size and the anchor or cursor, and serves both the
 * painting and the window shape. Showing, moving or resizing therefore renews the shape.
 */
#include "Frame/BrowserFrame/UnitChromePreviewForm.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>

#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "ui/Compositing.h"
#include "ui/Palette.h"

namespace Quillmead::Vostrel {

TWebPreviewFrom::TWebPreviewFrom(QWidget* owner) : QWidget(owner) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    chrmWebPreview = new TChromiumFrame(this);
    layout->addWidget(chrmWebPreview);
}

void TWebPreviewFrom::LoadPage(const QString& url) {
    // The deferral applies to the next load, so it has to be set before LoadUrlEx.
    chrmWebPreview->ChromeWindowFrame1->SetDeferNextLoad(true);
    chrmWebPreview->ChromeWindowFrame1->LoadUrlEx(url);
}

TChromePreviewForm::TChromePreviewForm(QWidget* owner, bool debugSizes)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    const int values[9] = {300, 357, 360, 260, 150, 200, 220, 290, 300};
    for (int i = 0; i < 9; ++i) m_values[i] = values[i];
    // Only the first seven sizes grow to 800; the last two stay 290 and 300. Size type 5 uses just
    // those two and looks the same in debug mode, while type 2 keeps its width of 300 and grows in
    // height.
    if (debugSizes || AppConfig::GetGeneralConfig()->IsFUMDebugMode)
        for (int i = 0; i < 7; ++i) m_values[i] = 800;
    m_scale = AppLanguage::GetInstance()->GetSystemScale();
    resize(425, 247);
    m_pointerX = width() / 2;
    m_inner = new TWebPreviewFrom(this);
    m_inner->hide();
}

void TChromePreviewForm::SetUrl(const QString& url, bool reloadEachShow) {
    m_url = url;
    m_reload = reloadEachShow;
}

void TChromePreviewForm::SetAnchor(int pointerX, int x, int y) {
    m_pointerX = pointerX;
    m_stored = QPoint(x, y);
}

// Type 1 with count 2 gives 308 by 280, which a scale of 1.5 turns into 462 by 420; with count 0
// or 1 it starts from 300 by 200. An unknown type leaves the size alone.
void TChromePreviewForm::SetSizeType(int type, int count) {
    int w = width(), h = height();
    switch (type) {
        case 1:
            w = count < 2 ? m_values[0] : m_values[0] + 8;
            h = count < 2 ? m_values[5] : m_values[5] + 80;
            break;
        case 2:
            w = m_values[8];
            h = m_values[5];
            break;
        case 3:
            w = m_values[1];
            h = m_values[4];
            break;
        case 4:
            w = m_values[2] + 8;
            h = m_values[6];
            break;
        case 5:
            w = m_values[8];
            h = m_values[7];
            break;
        default:
            return;
    }
    resize(static_cast<int>(std::lround(w * m_scale)), static_cast<int>(std::lround(h * m_scale)));
}

// For a popup of 425 by 247 below the anchor (1900, 1070) on a 1920 by 1080 area at the origin,
// left starts at 1688 and is pulled back to 1485; top would be 1080, has no room and becomes 823.
// QRect's right() and bottom() are the last pixel inside, hence the + 1.
QPoint TChromePreviewForm::PlacePopup(const QPoint& anchor, const QRect& workArea, int mainWindowLeft) const {
    const int w = width(), h = height();
    int left = anchor.x() - w / 2;
    if (mainWindowLeft != INT_MIN && mainWindowLeft >= left) left = mainWindowLeft;
    // Kept 10 pixels inside the right edge of the work area it is on.
    if (!workArea.isNull() && left + w >= workArea.right() + 1) left = workArea.right() + 1 - w - 10;
    int top = m_showBelow ? anchor.y() + 10 : anchor.y() - h;
    // Where the work area has no room on the side asked for, the other side of the anchor.
    if (!workArea.isNull()) {
        if (top < workArea.top()) top = anchor.y() + 10;
        if (top + h > workArea.bottom() + 1) top = std::max(workArea.top(), anchor.y() - h);
        // Comes last so that it wins over the right-edge rule: a popup wider than the work area
        // starts at its left edge and runs out on the right.
        left = std::max(left, workArea.left());
    }
    return {left, top};
}

void TChromePreviewForm::ShowPreview() {
    const QPoint anchor = m_followCursor ? QCursor::pos() : m_stored;
    QScreen* screen = QGuiApplication::screenAt(anchor);
    if (!screen) screen = QGuiApplication::primaryScreen();
    QWidget* main = QApplication::activeWindow();
    move(PlacePopup(anchor, screen ? screen->availableGeometry() : QRect(), main ? main->x() : INT_MIN));
    update();
    m_inner->setGeometry(kMargin, kMargin, width() - 2 * kMargin + 3, height() - 2 * kMargin + 3);
    // With reloading off, the page is loaded on the first show only and later shows reuse it.
    if (!m_loaded || m_reload) {
        m_inner->LoadPage(m_url);
        m_loaded = true;
    }
    m_inner->show();
}

void TChromePreviewForm::ShowNoActivate() {
    show();
}

void TChromePreviewForm::HidePreview() {
    hide();
    m_inner->hide();
}

void TChromePreviewForm::ReloadPreview() {
    if (!m_url.isEmpty() && m_url != QLatin1String("about:blank")) m_inner->LoadPage(m_url);
}

bool TChromePreviewForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::FocusOut) HidePreview();
    return QWidget::event(event);
}

QPainterPath TChromePreviewForm::Outline() const {
    const int m = kMargin, w = width(), h = height();
    // Both pointer positions are screen coordinates, so the window's own x is taken off. With the
    // pointer at 500 and the window at 400, dx is 100 and the tip of an upward pointer lies at
    // 106. The tip reaches 10 pixels above the frame or 8 below it, which fits in the margin of
    // 12.
    const int dx = (m_followCursor ? QCursor::pos().x() : m_pointerX) - x();
    QPainterPath outline;
    outline.addRoundedRect(QRectF(m, m, w - 2 * m, h - 2 * m), 4, 4);
    QPainterPath pointer;
    if (m_showBelow) {
        pointer.moveTo(dx + 1, m);
        pointer.lineTo(dx + 6, m - 10);
        pointer.lineTo(dx + 11, m);
    } else {
        const int t = dx + (m_followCursor ? 21 : 16);
        pointer.moveTo(t - 5, h - m);
        pointer.lineTo(t, h - m + 8);
        pointer.lineTo(t + 5, h - m);
    }
    return outline.united(pointer);
}

// Without a compositing manager the transparent shadow round the preview shows black: there the
// preview is its outline alone.
void TChromePreviewForm::ShapeForDisplay() {
    ::Compositing::ShapeToBodyUnlessComposited(this, [this] {
        if (::Compositing::InsideMargin(this, kMargin).isEmpty()) return QRegion();
        return QRegion(Outline().toFillPolygon().toPolygon());
    });
}

void TChromePreviewForm::showEvent(QShowEvent* event) {
    ShapeForDisplay();
    QWidget::showEvent(event);
}

void TChromePreviewForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A hidden window is skipped, since showEvent shapes it anyway before it appears.
    if (isVisible()) ShapeForDisplay();
}

void TChromePreviewForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (isVisible()) ShapeForDisplay();  // the pointer keeps to its anchor
}

void TChromePreviewForm::paintEvent(QPaintEvent*) {
    const int w = width(), h = height();
    // Taken once for both fills: when following the cursor, a second call could give a different
    // pointer and leave a gap or an overlap.
    const QPainterPath outline = Outline();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shadow(QPointF(w / 2.0, h / 2.0), std::max(w, h) / 2.0);
    shadow.setColorAt(0, Palette::ShadowSoft);
    shadow.setColorAt(1, Palette::Transparent);
    QPainterPath all;
    all.addRect(rect());
    p.fillPath(all.subtracted(outline), shadow);
    p.fillPath(outline, Qt::white);
}

}  // namespace Quillmead::Vostrel
