#include "ui/OwnedWindow.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace OwnedWindow {
namespace {

xcb_connection_t* XConnection() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    return c && !xcb_connection_has_error(c) ? c : nullptr;
}

// The toolkit writes a window's owner to the X server only when it maps the window: a window that
// shows already is told here, and the manager restacks it on the property's change.
void TellTheShownWindow(const QWindow* window, const QWindow* owner) {
    xcb_connection_t* c = XConnection();
    if (!c || !window->isVisible()) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (owner) {
        const auto ownerId = static_cast<xcb_window_t>(owner->winId());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &ownerId);
    } else {
        xcb_delete_property(c, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(c);
}

}  // namespace

void SetOwner(QWidget* window, QWidget* owner) {
    if (!window || !window->isWindow()) return;
    QWidget* ownerWindow = owner ? owner->window() : nullptr;
    if (ownerWindow == window) ownerWindow = nullptr;
    if (!window->windowHandle()) window->winId();
    if (ownerWindow && !ownerWindow->windowHandle()) ownerWindow->winId();
    QWindow* handle = window->windowHandle();
    QWindow* ownerHandle = ownerWindow ? ownerWindow->windowHandle() : nullptr;
    if (!handle) return;
    // Only a window of the dialog kind has its owner written at each later show; the widget is
    // told its kind without making its native window again.
    Qt::WindowFlags flags = window->windowFlags() & ~Qt::WindowType_Mask;
    flags |= ownerHandle ? Qt::Dialog : Qt::Window;
    if (flags != window->windowFlags()) {
        window->overrideWindowFlags(flags);
        handle->setFlags(flags);
    }
    if (handle->transientParent() == ownerHandle) return;
    handle->setTransientParent(ownerHandle);
    TellTheShownWindow(handle, ownerHandle);
}

QWidget* Owner(const QWidget* window) {
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    const QWindow* owner = handle ? handle->transientParent() : nullptr;
    if (!owner) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == owner) return w;
    return nullptr;
}

}  // namespace OwnedWindow
