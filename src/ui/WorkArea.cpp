/*
 * Measures a window's frame against the available geometry of its screen, then shrinks or moves
 * the window to fit. KeepInside runs FitSize first and only then reads the frame, so the position
 * is worked out from the size already cut down. Both get the area from Of, which relies on
 * ScreenOf for the screen. Nothing is stored between calls, and a null window or an empty area
 * makes both return without a change.
 */
#include "ui/WorkArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>

namespace {

// The room the frame of the window leaves its client area (none before it is made native).
QSize FrameExtra(const QWidget* window) {
    return window->frameGeometry().size() - window->geometry().size();
}

}  // namespace

namespace WorkArea {

QScreen* ScreenOf(const QWidget* window) {
    if (!window) return QGuiApplication::primaryScreen();
    if (window->isVisible())
        if (QScreen* s = QGuiApplication::screenAt(window->frameGeometry().center())) return s;
    if (const QWidget* parent = window->parentWidget(); parent && parent->window()->isVisible())
        if (QScreen* s = QGuiApplication::screenAt(parent->window()->frameGeometry().center())) return s;
    if (QScreen* s = window->screen()) return s;
    return QGuiApplication::primaryScreen();
}

QRect Of(const QWidget* window) {
    const QScreen* screen = ScreenOf(window);
    return screen ? screen->availableGeometry() : QRect();
}

void FitSize(QWidget* window) {
    if (!window) return;
    const QRect area = Of(window);
    if (area.isEmpty()) return;
    // The frame counts against the area: with an area of 1000 by 700 and a frame adding 10 by 40,
    // the client area may take 990 by 660. The floor of 1 by 1 keeps the size valid where the
    // frame alone would use up the area.
    const QSize room = (area.size() - FrameExtra(window)).expandedTo(QSize(1, 1));
    const bool fixed = window->minimumSize() == window->maximumSize();
    if (fixed) {
        if (window->width() > room.width() || window->height() > room.height())
            window->setFixedSize(window->size().boundedTo(room));
        return;
    }
    // The minimum goes down first, because resize does not take a widget below its minimum size.
    if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height())
        window->setMinimumSize(window->minimumSize().boundedTo(room));
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
}

QPoint Inside(const QRect& frame, const QRect& area) {
    // The near edge is applied last and so wins. In an area from 0 to 1000, a frame 300 wide at
    // 900 goes to 700; one 1200 wide gives -200, which becomes 0.
    const int x = std::max(area.left(), std::min(frame.x(), area.x() + area.width() - frame.width()));
    const int y = std::max(area.top(), std::min(frame.y(), area.y() + area.height() - frame.height()));
    return {x, y};
}

void KeepInside(QWidget* window) {
    if (!window) return;
    FitSize(window);
    const QRect area = Of(window);
    if (area.isEmpty()) return;
    const QRect frame = window->frameGeometry();
    const QPoint to = Inside(frame, area);
    if (to != frame.topLeft()) window->move(to);
}

QScrollArea* ScrollingBody(QWidget* body) {
    // The parent is read here because setWidget below gives the body a new one.
    auto* view = new QScrollArea(body ? body->parentWidget() : nullptr);
    view->setObjectName(QStringLiteral("ScrollingBody"));
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setWidgetResizable(true);
    view->viewport()->setAutoFillBackground(false);
    if (body) {
        view->setWidget(body);
        body->setAutoFillBackground(false);  // the view fills it otherwise
    }
    return view;
}

}  // namespace WorkArea
