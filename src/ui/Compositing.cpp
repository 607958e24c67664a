#include "ui/Compositing.h"

#include <QtGui/qguiapplication_platform.h>

#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <string>

namespace Compositing {

// -1: ask the window system; 0 or 1: the answer the tests force (tests/ui/CompositingTestAccess.h).
int g_override = -1;

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const std::string& name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, name.size(), name.c_str()), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return atom;
}

bool Owned(xcb_connection_t* c, xcb_atom_t atom) {
    xcb_get_selection_owner_reply_t* r =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom), nullptr);
    const bool owned = r && r->owner != XCB_NONE;
    free(r);
    return owned;
}

xcb_atom_t SelectionAtom(xcb_connection_t* c, int screen) {
    return Atom(c, "_NET_WM_CM_S" + std::to_string(std::max(0, screen)));
}

// The windows ask at every show: on the application's own connection the selection's atom, once
// it exists, is kept (an atom names the same thing for the server's life), so that a show asks
// the server once instead of twice.
bool Probe() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return true;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return true;
    if (xcb_connection_has_error(c)) return false;
    static const QGuiApplication* keptFor = nullptr;
    static xcb_connection_t* keptOn = nullptr;
    static xcb_atom_t kept = XCB_ATOM_NONE;
    if (keptFor != qGuiApp || keptOn != c || kept == XCB_ATOM_NONE) {
        kept = SelectionAtom(c, 0);
        keptFor = qGuiApp;
        keptOn = c;
    }
    return kept != XCB_ATOM_NONE && Owned(c, kept);
}

}  // namespace

bool CompositorOnDisplay(xcb_connection_t* c, int screen) {
    if (!c || xcb_connection_has_error(c)) return false;
    const xcb_atom_t atom = SelectionAtom(c, screen);
    return atom != XCB_ATOM_NONE && Owned(c, atom);
}

bool Composited() {
    if (g_override >= 0) return g_override != 0;
    return Probe();
}

void ShapeToBodyUnlessComposited(QWidget* window, const std::function<QRegion()>& body) {
    if (!window) return;
    const QRegion cut = Composited() ? QRegion() : body();
    if (cut.isEmpty()) {
        if (!window->mask().isEmpty()) window->clearMask();
        return;
    }
    if (window->mask() != cut) window->setMask(cut);
}

QRegion InsideMargin(const QWidget* window, int margin) {
    const QRect inside = window->rect().adjusted(margin, margin, -margin, -margin);
    return inside.isValid() ? QRegion(inside) : QRegion();
}

}  // namespace Compositing
