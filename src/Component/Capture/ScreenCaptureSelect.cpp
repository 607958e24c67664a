// The capture window's selection: the proposed window under the pointer, selecting by click or
// drag, moving, resizing by edges and corners, the right mouse button and the toolbar's place.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>

#include "Common/language/AppLanguage.h"
#include "Component/Capture/ScreenCaptureForm.h"
#include "Component/Capture/ScreenCaptureFrame.h"
#include "runtime/Loger.h"
#include "ui/Palette.h"

namespace Quillmead::Vostrel {

using namespace CaptureGeometry;

namespace {

// Carries the selection from the first hover to a finished region that can be moved and resized.
// The frame forwards its mouse events to FrameMouse in window coordinates, while the window's own
// handlers take what lands outside the frame. Both routes share anchorPoint, selectPressed,
// regionSelected and edgeDragging, and call the same steps to finish a selection or an edge drag.
// New rectangles go through SetFrame, which keeps the inner rectangle and the repainted area in
// step with the frame. A selection or edge drag is clamped at its end, before the toolbar is
// placed.
Qt::CursorShape Shape(SizeCursor cursor) {
    switch (cursor) {
        case SizeCursor::NWSE:
            return Qt::SizeFDiagCursor;
        case SizeCursor::NESW:
            return Qt::SizeBDiagCursor;
        case SizeCursor::WE:
            return Qt::SizeHorCursor;
        case SizeCursor::NS:
            return Qt::SizeVerCursor;
        default:
            return Qt::SizeAllCursor;
    }
}

}  // namespace

TCaptureFrame::TCaptureFrame(TScreenCaptureForm* form) : QWidget(form), m_form(form) {
    // Without tracking, Qt sends moves only while a button is down, and the hover branches of
    // FrameMouse would not run.
    setMouseTracking(true);
    setCursor(Qt::SizeAllCursor);
}

void TCaptureFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(Palette::AccentStrong, 2));
    p.setBrush(Qt::NoBrush);
    // A 2-pixel pen is centred on its path, so the path lies 1 pixel inside: in a frame 100 wide
    // it runs from x = 1 to 99 and the line covers 0 to 2 and 98 to 100.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

// Gives FrameMouse the position twice: in window coordinates for selecting, and relative to the
// inner rectangle for drawing. With the frame at (100, 50) and the inner corner at (102, 52), a
// point (10, 10) in the frame becomes (110, 60) and (8, 8). The event stays accepted, so the
// window's own handlers do not get it as well.
void TCaptureFrame::Forward(QMouseEvent* event) {
    const QPoint local = event->position().toPoint();
    const QPoint p = mapTo(m_form, local);
    m_form->Guarded("ShapeNewProc",
                    [&] { m_form->FrameMouse(event->type(), event->button(), p, p - m_inner.topLeft()); });
}

void TCaptureFrame::mousePressEvent(QMouseEvent* event) {
    Forward(event);
}
void TCaptureFrame::mouseMoveEvent(QMouseEvent* event) {
    Forward(event);
}
void TCaptureFrame::mouseReleaseEvent(QMouseEvent* event) {
    Forward(event);
}
void TCaptureFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    Forward(event);
}

// Only the region's old and new places change on the screen (the rest shows the darkened picture
// either way): a frame that follows the pointer repaints no more than that.
void TScreenCaptureForm::SetFrame(const QRect& frame, bool zeroGuard) {
    // Read before the frame moves, as the old place has to be repainted too.
    const QRect before = InnerRect();
    m_frame->setGeometry(frame);
    m_frame->SetInner(Inset(frame, zeroGuard));
    m_frame->show();
    m_frame->raise();
    // Raising the frame would otherwise leave it covering the magnifier.
    if (!m_magnifier->isHidden()) m_magnifier->raise();
    update(QRegion(before) + InnerRect());
}

void TScreenCaptureForm::HideFrame() {
    const QRect before = InnerRect();
    m_frame->hide();
    m_frame->setGeometry(0, 0, 0, 0);
    // The inner rectangle is emptied along with the frame, so ActionOkExecute finds no region to
    // send.
    m_frame->SetInner(QRect());
    update(before);
}

void TScreenCaptureForm::PlaceToolbar() {
    m_toolbar->move(ToolbarPlace(FrameRect(), m_toolbar->size(), height()));
    m_toolbar->show();
    m_toolbar->raise();
}

// The cursor goes on both widgets because an edge can be approached from inside the frame or from
// the window around it. The stored value also decides in mousePressEvent whether a press beside
// the frame may start an edge drag.
void TScreenCaptureForm::SetEdgeCursor(SizeCursor cursor) {
    m_hoverCursor = cursor;
    if (cursor == SizeCursor::None) {
        unsetCursor();
        m_frame->setCursor(toolActive ? Qt::CrossCursor : Qt::SizeAllCursor);
    } else {
        setCursor(Shape(cursor));
        m_frame->setCursor(Shape(cursor));
    }
}

// Leaves the current frame alone, so a click without a drag selects the window already outlined.
void TScreenCaptureForm::BeginSelect(const QPoint& p) {
    selectPressed = rect().contains(p);
    if (selectPressed) anchorPoint = p;
}

void TScreenCaptureForm::SpanFrame(const QPoint& p) {
    const QPoint a = anchorPoint;
    // The drag may go in any direction from the anchor: from (300, 200) to (250, 260) gives a
    // frame at (250, 200), 50 wide and 60 high.
    SetFrame(QRect(std::min(a.x(), p.x()), std::min(a.y(), p.y()), std::abs(a.x() - p.x()),
                   std::abs(a.y() - p.y())),
             true);
}

void TScreenCaptureForm::FinishSelection() {
    selectPressed = false;
    QRect frame = FrameRect();
    // ClampSelection may change the rectangle, so it is set again. If it refuses, regionSelected
    // stays false and choosing goes on.
    if (FrameVisible() && ClampSelection(frame, Limits())) {
        SetFrame(frame, false);
        PlaceToolbar();
        regionSelected = true;
    }
    // The magnifier serves the first selection only.
    m_magnifier->hide();
    m_magnifierUsed = true;
}

// Without a drag this only shows which edge lies under the pointer; during one it resizes the
// frame and keeps the toolbar hidden until EndEdgeDrag places it again.
void TScreenCaptureForm::TrackEdge(const QPoint& p) {
    if (!edgeDragging) {
        SetEdgeCursor(CursorFor(EdgeAt(FrameRect(), p)));
        return;
    }
    m_toolbar->hide();
    QRect frame = FrameRect();
    if (DragEdge(frame, anchorPoint, p, Limits())) SetFrame(frame, true);
}

// The edge is worked out again from the press position. When there is none, edgeDragging stays
// false, which FrameMouse takes as the sign to move the frame instead.
void TScreenCaptureForm::BeginEdgeDrag(const QPoint& p) {
    const SizeCursor cursor = CursorFor(EdgeAt(FrameRect(), p));
    edgeDragging = cursor != SizeCursor::None;
    if (!edgeDragging) return;
    edgeDragCursor = cursor;
    anchorPoint = DragAnchor(FrameRect(), cursor, p);
}

void TScreenCaptureForm::EndEdgeDrag() {
    edgeDragging = false;
    SetEdgeCursor(SizeCursor::None);
    QRect frame = FrameRect();
    if (ClampSelection(frame, Limits())) {
        SetFrame(frame, false);
        PlaceToolbar();
    }
}

void TScreenCaptureForm::CancelSelection() {
    if (!undoList.empty()) {
        // After drawing, the right button offers to send or to quit.
        auto* menu = new QMenu(this);
        // popup returns at once, so the menu has to outlive this call and deletes itself when it
        // closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const AppLanguage* language = AppLanguage::GetInstance();
        const auto item = [language](int key, const char* def) {
            return QString::fromStdString(language->GetText("TScreenCaptureForm", key, def));
        };
        QAction* send = menu->addAction(item(10001, "发送"), this, [this] { ActionOkExecute(); });
        send->setToolTip(send->text());
        QAction* quit = menu->addAction(item(10000, "退出"), this, [this] { ActionCancelExecute(); });
        quit->setToolTip(quit->text());
        menu->popup(QCursor::pos());
        // The region and its drawings stay as they are while the menu is open; only its actions
        // end the capture.
        return;
    }
    if (FrameVisible()) {
        HideFrame();
        m_toolbar->hide();
        m_panel->hide();
        m_textBox->hide();
    }
    regionSelected = false;
    selectDragStarted = false;
}

// The first matching branch wins, so the order counts. regionSelected separates choosing from
// adjusting, and toolActive turns left presses and drags into drawing instead of moving or
// resizing.
void TScreenCaptureForm::FrameMouse(QEvent::Type type, Qt::MouseButton button, const QPoint& p,
                                    const QPoint& local) {
    const bool press = type == QEvent::MouseButtonPress;
    const bool release = type == QEvent::MouseButtonRelease;
    const bool move = type == QEvent::MouseMove;
    // Qt sends a press and a release before the double click, so double-clicking an outlined
    // window selects it with the first click and sends it with the second.
    if (type == QEvent::MouseButtonDblClick && button == Qt::LeftButton) {
        ActionOkExecute();
    } else if (press && button == Qt::RightButton) {
        CancelSelection();
    } else if (press && button == Qt::LeftButton && !regionSelected && !toolActive) {
        BeginSelect(p);
    } else if (press && button == Qt::LeftButton && regionSelected && !toolActive) {
        BeginEdgeDrag(p);
        if (!edgeDragging) {
            // A press inside the frame but on no edge moves it.
            m_moving = true;
            m_moveGrab = p;
            m_moveOrigin = FrameRect().topLeft();
            m_toolbar->hide();
        }
    } else if (press && button == Qt::LeftButton && toolActive && !textBoxDragging) {
        BeginStroke(local);
    } else if (move && regionSelected && !toolActive) {
        if (m_moving) {
            // Measured from where the move began, not from the last step, so being stopped at a
            // border adds no drift. With the origin at (100, 100), a grab at (150, 120) and the
            // pointer at (170, 110), the corner asked for is (120, 90).
            const QRect moved =
                MoveInside(QRect(m_moveOrigin + (p - m_moveGrab), FrameRect().size()), Limits());
            SetFrame(moved, false);
        } else {
            TrackEdge(p);
        }
    } else if (move && !regionSelected && selectPressed) {
        // Both axes must pass 3 pixels before a drag starts: (10, 2) does not count, (4, 4) does.
        // Until then the outlined window stays the choice, so a slightly shaky click still selects
        // it. Once started, the drag follows every move, even back towards the anchor.
        if (selectDragStarted ||
            (std::abs(p.x() - anchorPoint.x()) > 3 && std::abs(p.y() - anchorPoint.y()) > 3)) {
            selectDragStarted = true;
            SpanFrame(p);
        }
        UpdateMagnifier(p);
    } else if (move && strokeActive && toolPressed && toolActive && !textBoxDragging) {
        DrawStroke(local);
    } else if (move && !regionSelected && !selectPressed) {
        HighlightWindowAtCursor(p);
        UpdateMagnifier(p);
        m_frame->setCursor(Qt::PointingHandCursor);
    } else if (release && button == Qt::LeftButton && !regionSelected && !toolActive) {
        FinishSelection();
    } else if (release && button == Qt::LeftButton && regionSelected && !toolActive) {
        // The last move has already set the frame inside the limits, so only the toolbar has to
        // come back.
        if (m_moving) {
            m_moving = false;
            PlaceToolbar();
        } else {
            EndEdgeDrag();
        }
    } else if (release && button == Qt::LeftButton && strokeActive && toolPressed && toolActive &&
               !textBoxDragging) {
        StrokeRelease();
    }
}

void TScreenCaptureForm::mousePressEvent(QMouseEvent* event) {
    Guarded("Image1MouseDown", [&] {
        const QPoint p = event->position().toPoint();
        if (event->button() != Qt::LeftButton) return;
        if (!regionSelected) {
            selectPressed = rect().contains(p);
            if (!selectPressed) return;
            anchorPoint = p;
            // No outlined window lies under this press, so the frame starts empty at the pointer
            // and, unlike in FrameMouse, follows the first move without a threshold.
            SetFrame(QRect(p, QSize(0, 0)), true);
        } else if (!toolActive && m_hoverCursor != SizeCursor::None) {
            BeginEdgeDrag(p);
        }
    });
}

void TScreenCaptureForm::mouseMoveEvent(QMouseEvent* event) {
    Guarded("Image1MouseMove", [&] {
        QPoint p = event->position().toPoint();
        if (!regionSelected) {
            if (selectPressed) {
                // While the button is held, moves arrive from outside the window too. The upper
                // bound is width() itself, not width() - 1, because the span is a difference: in a
                // window 1920 wide, an anchor at 1900 and a pointer at 1920 give 20 columns, the
                // last being 1919.
                p.setX(std::clamp(p.x(), 0, width()));
                p.setY(std::clamp(p.y(), 0, height()));
                SpanFrame(p);
                selectDragStarted = true;
            } else {
                HighlightWindowAtCursor(p);
            }
            UpdateMagnifier(p);
        } else if (!toolActive) {
            TrackEdge(p);
        }
    });
}

void TScreenCaptureForm::mouseReleaseEvent(QMouseEvent* event) {
    Guarded("Image1MouseUp", [&] {
        if (event->button() == Qt::LeftButton) {
            if (!regionSelected)
                FinishSelection();
            else if (!toolActive && edgeDragging)
                EndEdgeDrag();
            return;
        }
        if (event->button() != Qt::RightButton) return;
        if (!regionSelected) {
            close();  // a right click while choosing ends the capture
            return;
        }
        if (undoList.empty() && FrameVisible()) CancelSelection();
        regionSelected = false;
    });
}

}  // namespace Quillmead::Vostrel
