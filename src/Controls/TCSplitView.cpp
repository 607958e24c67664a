/*
 * Lets the user resize a side panel by dragging the line on its inner edge. Pressing the line
 * shows a surface over the whole parent, and during the drag only a copy of the line moves there;
 * the panel takes its new width on release. An event filter on the parent, the line and the
 * surface drives this, and width, placement and parent changes all end in one placement routine.
 */
#include "Controls/TCSplitView.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

TLinePanel::TLinePanel(QWidget* owner) : QWidget(owner) {}

// The repaint counter rises only when the value really changes, not for each paint.
void TLinePanel::SetLineColor(const TColor& color) {
    if (color == m_lineColor) return;
    m_lineColor = color;
    ++m_repaints;
    update();
}

void TLinePanel::SetLineWidth(int width) {
    if (width == m_lineWidth) return;
    m_lineWidth = width;
    ++m_repaints;
    update();
}

void TLinePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(BackgroundColor));
    // The line is centred in a wider grip: a 2-pixel line in a 6-pixel panel starts at x = 2.
    const int x = (width() - m_lineWidth) / 2;
    p.fillRect(QRect(x, 0, m_lineWidth, height()), ToQColor(m_lineColor));
}

TCSplitView::TCSplitView(QWidget* owner, int lineWidth, int gripWidth)
    : QWidget(nullptr), LineWidth(lineWidth), GripWidth(std::max(lineWidth, gripWidth)) {
    // The drag surface lies over the parent: only the line copy on it is painted.
    SurfaceForm = new QWidget(nullptr);
    m_surface = SurfaceForm;
    SurfaceForm->setAttribute(Qt::WA_TranslucentBackground);
    SurfaceForm->setAttribute(Qt::WA_NoSystemBackground);
    SurfaceForm->setMouseTracking(true);
    SurfaceForm->hide();
    SurfaceForm->installEventFilter(this);
    DragLine = new TLinePanel(SurfaceForm);
    DragLine->SetLineColor(HotLineColor);
    DragLine->SetLineWidth(lineWidth);
    DragLine->resize(GripWidth, 10);
    // Mouse events pass through the copy to the surface, where the event filter is installed.
    DragLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    Line = new TLinePanel(this);
    Line->SetLineColor(NormalLineColor);
    Line->SetLineWidth(lineWidth);
    Line->resize(GripWidth, 10);
    Line->setCursor(Qt::SplitHCursor);
    Line->installEventFilter(this);
    Line->show();
    SetPlacement(svpRight);
    // Attached last, because SetParent uses both the surface and the line.
    if (owner) SetParent(owner);
}

TCSplitView::~TCSplitView() {
    // The surface is never a child of this widget, so Qt would not delete it along with the split
    // view.
    delete m_surface.data();
}

// Use this rather than the plain setParent, which would leave the surface and the resize filter
// with the old parent. Qt hides a widget when its parent changes, so a visible split view has to
// be shown again.
void TCSplitView::SetParent(QWidget* parent) {
    if (m_watchedParent) m_watchedParent->removeEventFilter(this);
    setParent(parent);
    SurfaceForm->setParent(parent);
    SurfaceForm->hide();
    m_watchedParent = parent;
    if (parent) parent->installEventFilter(this);
    UpdateLineLocation();
}

void TCSplitView::SetOpenedWidth(int width) {
    m_openedWidth = width;
    UpdateLineLocation();
}

void TCSplitView::SetPlacement(TSplitViewPlacement placement) {
    m_placement = placement;
    UpdateLineLocation();
}

// With a parent 800 wide and an opened width of 200, right placement puts the panel at x = 600
// with the line at its left edge; otherwise the panel starts at 0 and the line ends at 200.
// Without a parent the values are only stored.
void TCSplitView::UpdateLineLocation() {
    QWidget* parent = parentWidget();
    if (!parent) return;
    const int H = parent->height();
    if (m_placement == svpRight) {
        setGeometry(parent->width() - m_openedWidth, 0, m_openedWidth, H);
        Line->setGeometry(0, 0, GripWidth, H);
    } else {
        setGeometry(0, 0, m_openedWidth, H);
        Line->setGeometry(m_openedWidth - GripWidth, 0, GripWidth, H);
    }
    raise();
    emit Placed();
}

// A negative limit means no limit, and a width equal to a limit is accepted. With -1 and 300, 301
// is refused and 300 is not. Positive limits that contradict each other, such as 300 and 200,
// refuse nothing.
bool TCSplitView::MoveRefused(int d, int minWidth, int maxWidth) {
    if (maxWidth > 0 && minWidth > 0 && maxWidth < minWidth) return false;
    if (maxWidth < 0 && minWidth < 0) return false;
    if (maxWidth >= 0 && minWidth < 0) return d > maxWidth;
    if (maxWidth < 0 && minWidth >= 0) return d < minWidth;
    return d < minWidth || d > maxWidth;
}

// The drag is measured in the parent's coordinates, which the surface lying over the parent
// shares: a widget's global mapping is not exact for native children under a fractional scale.
void TCSplitView::SetIsSpliting(bool spliting) {
    // Makes a release without a running drag harmless.
    if (spliting == IsSpliting) return;
    IsSpliting = spliting;
    QWidget* parent = parentWidget();
    if (spliting) {
        if (!parent) return;
        SurfaceForm->setGeometry(parent->rect());
        // The anchor is the panel edge that stays fixed during the drag: its right edge for right
        // placement, otherwise its left.
        DragAnchorX = x() + (m_placement == svpRight ? m_openedWidth : 0);
        const QPoint origin = Line->mapTo(parent, QPoint(0, 0));
        DragLine->setGeometry(origin.x(), origin.y(), Line->width(), Line->height());
        Line->SetLineColor(NormalLineColor);
        SurfaceForm->show();
        SurfaceForm->raise();
        SurfaceForm->grabMouse(Qt::SplitHCursor);
        return;
    }
    SurfaceForm->releaseMouse();
    SurfaceForm->hide();
    const int lineX = DragLine->x();
    // Inverts the line placement, so a press and release without a move keeps the width. For right
    // placement with the anchor at 800, a line dropped at 550 gives 250; on the left the line's
    // own width is added because it lies inside the panel.
    m_openedWidth = m_placement == svpRight ? DragAnchorX - lineX : DragLine->width() + lineX - DragAnchorX;
    UpdateLineLocation();
}

void TCSplitView::SurfaceMouseMove(QWidget* from, QMouseEvent* event) {
    if (!IsSpliting || !parentWidget() || event->buttons() != Qt::LeftButton ||
        event->modifiers() != Qt::NoModifier)
        return;
    const int x = from->mapTo(parentWidget(), event->position().toPoint()).x();
    const int d = m_placement == svpRight ? DragAnchorX - x : x - DragAnchorX;
    // A refused move leaves the line at its last accepted place, which is what the release reads.
    if (!MoveRefused(d, MinWidth, MaxWidth)) DragLine->move(x, DragLine->y());
}

bool TCSplitView::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    // Not consumed: the parent still handles its own resize.
    if (watched == m_watchedParent && t == QEvent::Resize) {
        UpdateLineLocation();
    } else if (watched == Line) {
        if (t == QEvent::Enter) Line->SetLineColor(HotLineColor);
        if (t == QEvent::Leave) Line->SetLineColor(NormalLineColor);
        if (t == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton && e->buttons() == Qt::LeftButton &&
                e->modifiers() == Qt::NoModifier)
                SetIsSpliting(true);
            return true;
        }
        // Where the surface cannot take the mouse (no grab on this platform), the line keeps it
        // from its press on.
        if (t == QEvent::MouseMove && IsSpliting) {
            SurfaceMouseMove(Line, static_cast<QMouseEvent*>(event));
            return true;
        }
        if (t == QEvent::MouseButtonRelease) {
            SetIsSpliting(false);
            return true;
        }
    } else if (watched == SurfaceForm) {
        if (t == QEvent::MouseMove) {
            SurfaceMouseMove(SurfaceForm, static_cast<QMouseEvent*>(event));
            return true;
        }
        if (t == QEvent::MouseButtonRelease) {
            SetIsSpliting(false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
