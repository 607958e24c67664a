/*
 * Tells which of two widgets' windows is higher by reading the stacking list from the X root
 * window over Qt's own connection. Another platform, a window not shown or a missing list ends in
 * nullopt rather than a guess. Both requests wait for the server's reply, so a call costs two
 * round trips.
 */
#include "ui/StackingOrder.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>

namespace StackingOrder {
namespace {

xcb_atom_t StackingAtom(xcb_connection_t* c) {
    static const char kName[] = "_NET_CLIENT_LIST_STACKING";
    // The 1 asks for an existing atom only: where nobody has created the name, the reply holds
    // none and Above gives up early.
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::strlen(kName), kName), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

xcb_window_t WindowOf(const QWidget* w) {
    // Goes through windowHandle, because winId on the widget itself would create a native window
    // as a side effect.
    const QWindow* handle = w ? w->window()->windowHandle() : nullptr;
    return handle && handle->isVisible() ? static_cast<xcb_window_t>(handle->winId())
                                         : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

}  // namespace

std::optional<bool> Above(const QWidget* upper, const QWidget* lower) {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    const xcb_window_t up = WindowOf(upper), low = WindowOf(lower);
    if (!c || xcb_connection_has_error(c) || up == XCB_WINDOW_NONE || low == XCB_WINDOW_NONE)
        return std::nullopt;
    const xcb_atom_t atom = StackingAtom(c);
    if (atom == XCB_ATOM_NONE) return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Bounded: a desk of more windows than this is cut at the bottom of the list.
    xcb_get_property_reply_t* p =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    int upAt = -1, lowAt = -1;
    if (p && p->format == 32) {
        const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(p));
        const int n = xcb_get_property_value_length(p) / 4;
        for (int i = 0; i < n; ++i) {
            if (ids[i] == up) upAt = i;
            if (ids[i] == low) lowAt = i;
        }
    }
    std::free(p);
    if (upAt < 0 || lowAt < 0) return std::nullopt;
    // The list runs from bottom to top, so the later index is the higher window: upper at 5 and
    // lower at 2 gives true.
    return upAt > lowAt;
}

}  // namespace StackingOrder
