// The borderless frame of the main window: move and edge-resize bands, the shadow behind it,
// screens and work areas, maximise and restore, activation.
//
// The window manager moves and resizes the window where it can (startSystemMove/Resize); where
// it does neither (a bare X server) the window follows the mouse itself. On Wayland a client may
// not place its window, so maximise uses the compositor's maximise instead.

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "Common/language/AppLanguage.h"
#include "Controls/UnitShadow.h"
#include "Frame/BrowserFrame/UnitWebPageFrame.h"
#include "Frame/CallCenter/UnitCallCenterFrame.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/OperatorChat/UnitOperatorChatFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "agent/AgentLookup.h"
#include "forms/MainForm/UnitMainForm.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "ui/FrameEdges.h"
#include "ui/Palette.h"
#include "ui/UnitModalFormEx.h"

namespace {

// Width of the resize bands at the right, the bottom and the top.
constexpr int kBand = 6;
// What must stay visible of a window pushed off the screens.
constexpr int kOffscreenMargin = 15;

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QString RectText(const QRect& r) {
    return QStringLiteral("(%1,%2,%3,%4)")
        .arg(r.left())
        .arg(r.top())
        .arg(r.left() + r.width())
        .arg(r.top() + r.height());
}

}  // namespace

QRect TMainForm::GetScreenWorkArea() const {
    // The box of every screen's work area; it always holds the point (0, 0).
    int left = 0, top = 0, right = 0, bottom = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect a = screen->availableGeometry();
        left = std::min(left, a.left());
        top = std::min(top, a.top());
        right = std::max(right, a.left() + a.width());
        bottom = std::max(bottom, a.top() + a.height());
    }
    if (right <= left || bottom <= top) return QRect(0, 0, 1280, 720);
    return QRect(left, top, right - left, bottom - top);
}

QRect TMainForm::PrimaryWorkArea() {
    QScreen* primary = QGuiApplication::primaryScreen();
    const QRect area = primary ? primary->availableGeometry() : QRect();
    return area.isEmpty() ? QRect(0, 0, 1280, 720) : area;
}

std::string TMainForm::PrimaryScreenName() {
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return {};
    const QSize size = primary->geometry().size();
    return QStringLiteral("%1x%2@%3")
        .arg(size.width())
        .arg(size.height())
        .arg(QString::number(primary->devicePixelRatio(), 'g', 4))
        .toStdString();
}

void TMainForm::FollowWorkArea() {
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return;
    m_workArea = primary->availableGeometry();
    connect(primary, &QScreen::availableGeometryChanged, this, &TMainForm::WorkAreaChanged,
            Qt::UniqueConnection);
}

void TMainForm::WorkAreaChanged(const QRect& area) {
    const QRect was = std::exchange(m_workArea, area);
    if (area.isEmpty() || OnWayland() || isMinimized() || isFullScreen() || isMaximized()) return;
    // A window on the whole work area stays on the whole of it, and one that no longer fits
    // (a dock or a panel came) is brought within it.
    const QRect g = geometry();
    if (g == was || g.width() > area.width() || g.height() > area.height()) {
        LOG_INFO("TMainForm::WorkAreaChanged", "work area now " + RectText(area).toStdString());
        // The least size follows a work area smaller than it, as at the start.
        setMinimumSize(std::min(minimumWidth(), area.width()), std::min(minimumHeight(), area.height()));
        setGeometry(area);
    }
}

bool TMainForm::HandleOffscreen() {
    if (OnWayland()) return false;
    const QRect box = GetScreenWorkArea();
    const QRect g = geometry();
    QScreen* own = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect monitor = own ? own->availableGeometry() : box;
    int x = g.left(), y = g.top();
    const int boxRight = box.left() + box.width(), boxBottom = box.top() + box.height();
    if (boxRight - kOffscreenMargin < x)
        x = boxRight - g.width();
    else if (x < box.left() - g.width() + kOffscreenMargin)
        x = monitor.left();
    if (boxBottom - kOffscreenMargin < y)
        y = boxBottom - g.height();
    else if (y < box.top() - g.height() + kOffscreenMargin)
        y = monitor.top();
    const bool moved = x != g.left() || y != g.top();
    if (moved) {
        LOG_INFO("TMainForm::HandleOffscreen",
                 "off every screen: moved to " + std::to_string(x) + "," + std::to_string(y));
        move(x, y);
    }
    if (ShadowForm && ShadowShown) UpdateShadowPlacement();
    return moved;
}

Qt::Edges TMainForm::HitTest(const QPoint& p) const {
    // No band at the left: the navigation bar fills that edge.
    return ResizeEdgesAt(p, rect(), kBand, Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge);
}

void TMainForm::UpdateShadowPlacement() {
    if (!ShadowForm || !isVisible() || isMaximized() || isMinimized()) {
        if (ShadowForm && (!isVisible() || isMinimized())) ShadowForm->hide();
        return;
    }
    ShadowForm->PlaceAround(frameGeometry());
    ShadowForm->ShowBelowOwner();
}

void TMainForm::PreviewWindowByShadow() {
    if (!ShadowForm) return;
    ShadowForm->PlaceAround(frameGeometry());
}

void TMainForm::OnTitlebarMaxClick(bool maximize) {
    if (ShadowForm) ShadowForm->hide();
    if (maximize) {
        RestoreBounds = geometry();
        LOG_INFO("OnTitlebarMaxClick", "BeforeRect:" + RectText(RestoreBounds).toStdString());
        if (OnWayland()) {
            showMaximized();
        } else {
            const QPoint centre(geometry().left() + width() / 2, geometry().top() + height() / 2);
            const QList<QScreen*> screens = QGuiApplication::screens();
            QScreen* target = screens.isEmpty() ? nullptr : screens.back();
            for (QScreen* s : screens)
                if (s->geometry().contains(centre)) {
                    target = s;
                    break;
                }
            if (target) {
                const QRect area = target->availableGeometry();
                LOG_INFO("OnTitlebarMaxClick", "MonitorRect:" + RectText(area).toStdString());
                setGeometry(area);
                LOG_INFO("OnTitlebarMaxClick", "Rect:" + RectText(geometry()).toStdString());
            }
        }
    } else {
        if (isMaximized()) showNormal();
        const QRect work = PrimaryWorkArea();
        const bool tooLarge =
            RestoreBounds.width() >= work.width() || RestoreBounds.height() >= work.height();
        setGeometry(tooLarge ? CenteredBounds : RestoreBounds);
    }
    VisitorChatInputFrame1->SetFocusCallBackEnabled(false);
    BringMainFormToFront();
}

void TMainForm::RestoreApp() {
    if (isMinimized())
        showNormal();
    else
        show();
    LOG_INFO("TMainForm::RestoreApp", "显示置顶");
    raise();
    activateWindow();
    RaiseDialogsAbove(this);
    if (ShadowShown) UpdateShadowPlacement();
}

void TMainForm::FormAfterMonitorDpiChanged() {
    AppLanguage* language = AppLanguage::GetInstance();
    language->SetSystemScale(language->CalcSystemScale());
    AdjustUI(static_cast<float>(language->GetSystemScale()));
}

void TMainForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!m_dragMove && !m_dragEdges && !TitleDragging && isVisible()) {
        if (!HandleOffscreen() && ShadowForm && ShadowShown) UpdateShadowPlacement();
    } else if (ShadowForm && ShadowShown) {
        PreviewWindowByShadow();
    }
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_initFormDone) FormResize();
}

void TMainForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            // Activated while a dialog keeps it waiting (a click on it, the task bar): the dialog
            // comes to the front and takes the keys.
            RaiseDialogsAbove(this);
            Quillmead::Vostrel::Visitor* visitor = m_agent ? m_agent.lookup->GetCurVisitor() : nullptr;
            if (CurPageType == MAIN_PAGE_VISITOR_CHAT && visitor && visitor->currentChat)
                visitor->SetNewMsgCount(0);
            else if (CurPageType == MAIN_PAGE_OPERATOR_CHAT)
                OperatorChatFrame1->ClearUnreadCount();
            CallCenterFrame1->SetMainWindowActive(true);
        } else {
            if (TitleDragging) {
                HandleOffscreen();
                TitleDragging = false;
            }
            CallCenterFrame1->SetMainWindowActive(false);
        }
        VisitorChatInputFrame1->HideAtListForm();
    } else if (event->type() == QEvent::WindowStateChange) {
        const bool restored = !isMinimized();
        TellPageVisibility(restored);
        if (ShadowForm) {
            if (isMinimized() || isMaximized())
                ShadowForm->hide();
            else if (ShadowShown)
                UpdateShadowPlacement();
        }
    }
}

bool TMainForm::BeginFrameDrag(const QPoint& windowPoint, const QPoint& globalPoint) {
    if (isMaximized()) return false;
    const Qt::Edges edges = HitTest(windowPoint);
    if (!edges) {
        // The title bar's free space and the logo strip move the window.
        QWidget* at = childAt(windowPoint);
        const bool title =
            at && (at == static_cast<QWidget*>(TMainTitlebarFrame1) || at == pnlLogo ||
                   at == static_cast<QWidget*>(imageVostrel) || at == static_cast<QWidget*>(imageLogo) ||
                   at->objectName() == QLatin1String("pnlTitleMiddle"));
        if (!title) return false;
    }
    // Only a drag from here moves or resizes: a tap leaves the window where it is.
    m_framePress.Press(globalPoint);
    m_pressEdges = edges;
    m_pressWindowPoint = windowPoint;
    return true;
}

void TMainForm::StartFrameDrag() {
    const Qt::Edges edges = m_pressEdges;
    const bool move = !edges;
    QWindow* window = windowHandle();
    bool systemDrag = false;
    if (window && !qEnvironmentVariableIsSet("VOSTREL_MOUSE_DRIVEN_FRAME"))
        systemDrag = move ? window->startSystemMove() : window->startSystemResize(edges);
    if (systemDrag) return;
    // The window manager does neither: follow the mouse from the press on.
    m_dragMove = move;
    m_dragEdges = edges;
    m_dragStartGlobal = m_framePress.PressedAt();
    m_dragStartGeometry = geometry();
    if (move) {
        TitleDragging = true;
        TitleDragOrigin = m_pressWindowPoint;
        VisitorChatInputFrame1->SetFocusCallBackEnabled(false);
        VisitorChatInputFrame1->HideAtListForm();
    }
}

// The cursor shows the band under the pointer.
void TMainForm::ShowBandCursor(const QPoint& globalPoint) {
    const Qt::CursorShape shape = ResizeCursorOf(HitTest(mapFromGlobal(globalPoint)));
    if (shape == Qt::ArrowCursor)
        unsetCursor();
    else
        setCursor(shape);
}

// The window's bounds after the pointer moved by d since the drag began, kept at the minimum size.
QRect TMainForm::DraggedGeometry(const QPoint& d) const {
    QRect g = m_dragStartGeometry;
    if (m_dragMove) g.moveTopLeft(g.topLeft() + d);
    if (m_dragEdges & Qt::TopEdge) g.setTop(std::min(g.bottom() - minimumHeight() + 1, g.top() + d.y()));
    if (m_dragEdges & Qt::RightEdge) g.setWidth(std::max(minimumWidth(), g.width() + d.x()));
    if (m_dragEdges & Qt::BottomEdge) g.setHeight(std::max(minimumHeight(), g.height() + d.y()));
    return g;
}

// The sign-in link of the notice strip: a left click signs in; the pointer over it deepens it.
bool TMainForm::LoginLinkEvent(QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        labelLoginNowClick();
        return true;
    }
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        labelLoginNow->setStyleSheet(
            event->type() == QEvent::Enter
                ? QStringLiteral("color: %1;").arg(Palette::Css(Palette::AccentDeep))
                : QStringLiteral("color: %1;").arg(Palette::Css(Palette::AccentStrong)));
    }
    return false;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == static_cast<QObject*>(labelLoginNow)) return LoginLinkEvent(event);
    // Every event of the application passes here: only the chat panes' resizes and shows and the
    // mouse presses, moves and releases of this window's widgets are looked at.
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize || type == QEvent::Show) {
        ChatPaneLayoutEvent(watched, type == QEvent::Show);
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    auto* e = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress) return FramePressEvent(widget, e);
    if (type == QEvent::MouseMove) return FrameMoveEvent(e);
    return FrameReleaseEvent();
}

void TMainForm::ChatPaneLayoutEvent(QObject* watched, bool shown) {
    // The chat column's limits follow the panes they are measured on; a chat that changes
    // height, or comes into view, keeps the transcript's room.
    if ((watched == pnlChat || watched == pnlOperation) && !shown)
        UpdateChatSplitLimits();
    else if (watched == pnlChatModule)
        PostTranscriptRoom(shown);
}

bool TMainForm::FramePressEvent(QWidget* widget, QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return false;
    const QPoint p = mapFromGlobal(e->globalPosition().toPoint());
    if (!HitTest(p) && widget != this && widget != static_cast<QWidget*>(TMainTitlebarFrame1) &&
        widget != pnlLogo && widget != static_cast<QWidget*>(imageVostrel) &&
        widget != static_cast<QWidget*>(imageLogo) && widget->objectName() != QLatin1String("pnlTitleMiddle"))
        return false;
    return BeginFrameDrag(p, e->globalPosition().toPoint());
}

bool TMainForm::FrameMoveEvent(QMouseEvent* e) {
    if (m_framePress.Armed()) {
        const bool dragged = m_framePress.Dragged(e->globalPosition().toPoint(), e->buttons());
        if (dragged) StartFrameDrag();
        if (dragged || m_framePress.Armed()) return true;
    }
    if (!m_dragMove && !m_dragEdges) {
        ShowBandCursor(e->globalPosition().toPoint());
        return false;
    }
    const QPoint d = e->globalPosition().toPoint() - m_dragStartGlobal;
    const QRect g = DraggedGeometry(d);
    setGeometry(g);
    if (m_dragMove) PreviewWindowByShadow();
    return true;
}

bool TMainForm::FrameReleaseEvent() {
    if (m_framePress.Armed()) {
        // A tap: nothing moves.
        m_framePress.Release();
        return true;
    }
    if (!m_dragMove && !m_dragEdges) return false;
    const bool moving = m_dragMove;
    m_dragMove = false;
    m_dragEdges = {};
    if (moving) {
        HandleOffscreen();
        TitleDragging = false;
        VisitorChatInputFrame1->SetFocusCallBackEnabled(true);
    }
    UpdateShadowPlacement();
    return true;
}
