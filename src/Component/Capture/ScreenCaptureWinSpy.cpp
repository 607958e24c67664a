#include "Component/Capture/ScreenCaptureWinSpy.h"

#include <QtGui/qguiapplication_platform.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

bool ScreenCaptureWinFilter::includeOwnWindows = true;

bool ScreenCaptureWinFilter::IsFiltered(const WindowNode& window) {
    return !includeOwnWindows && window.id != 0 && window.ownProcess;
}

ScreenCaptureWinSpy& ScreenCaptureWinSpy::Shared() {
    static ScreenCaptureWinSpy spy;
    return spy;
}

bool ScreenCaptureWinSpy::Snapshot(bool includeOwn) {
    std::vector<WindowNode> windows;
    if (!ReadX11Windows(windows))
        LOG_INFO("ScreenCaptureWinSpy::Snapshot", "no window list: the whole screen is offered");
    SnapshotOf(windows, includeOwn);
    return true;
}

void ScreenCaptureWinSpy::SnapshotOf(const std::vector<WindowNode>& topLevel, bool includeOwn) {
    Clear();
    includeOwnWindows = includeOwn;
    for (const WindowNode& w : topLevel) EnumTopLevelProc(w);
}

void ScreenCaptureWinSpy::EnumTopLevelProc(const WindowNode& w) {
    if (IsFiltered(w) || !w.visible || !w.enabled || w.title.empty() || w.rect.IsEmpty()) return;
    if (w.rect.left <= 0 && w.rect.right <= 0) return;
    if (w.rect.top <= 0 && w.rect.bottom <= 0) return;
    AddWindowInfo(w, 1);
    EnumChildProc(w, 2);
}

// Every descendant is visited (not only the children), as the platform's child enumeration
// does; each accepted one starts an enumeration of its own one level deeper.
void ScreenCaptureWinSpy::EnumChildProc(const WindowNode& parent, int depth) {
    std::function<void(const WindowNode&)> visit = [&](const WindowNode& node) {
        for (const WindowNode& w : node.children) {
            const int width = w.rect.right - w.rect.left;
            const int height = w.rect.bottom - w.rect.top;
            const bool accepted = !IsFiltered(w) && w.visible && w.enabled && !w.rect.IsEmpty() &&
                                  !(w.title.empty() && depth >= 4) && depth <= 5 &&
                                  !(width < 80 && height < 80);
            if (accepted) {
                AddWindowInfo(w, depth);
                EnumChildProc(w, depth + 1);
            }
            visit(w);
        }
    };
    visit(parent);
}

void ScreenCaptureWinSpy::AddWindowInfo(const WindowNode& w, int depth) {
    const WinRect& r = w.rect;
    if ((r.left < 0 && r.right < 0) || (r.top < 0 && r.bottom < 0) || (r.left < 0 && r.top < 0) ||
        (r.right < 0 && r.bottom < 0) || r.IsEmpty())
        return;
    windowList.push_back({w.id, r, depth});
}

WinRect ScreenCaptureWinSpy::GetWindowRectAt(int x, int y) const {
    const ScreenCaptureWinInfo* candidate = nullptr;
    for (const auto& e : windowList) {
        if (candidate && e.depth <= candidate->depth) break;
        if (e.rect.Contains(x, y)) candidate = &e;
    }
    return candidate ? candidate->rect : WinRect{};
}

namespace {

// A property's bytes from its reply (freed here); empty when absent.
std::string PropertyOf(xcb_get_property_reply_t* r) {
    std::string value;
    if (r && r->type != XCB_ATOM_NONE)
        value.assign(static_cast<const char*>(xcb_get_property_value(r)),
                     static_cast<size_t>(xcb_get_property_value_length(r)));
    free(r);
    return value;
}

xcb_get_property_cookie_t AskProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property,
                                      xcb_atom_t type) {
    return xcb_get_property(c, 0, w, property, type, 0, 1 << 16);
}

std::vector<uint32_t> Cardinals(const std::string& bytes) {
    std::vector<uint32_t> values(bytes.size() / 4);
    if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * 4);
    return values;
}

}  // namespace

namespace {

enum WinSpyAtom { kUtf8, kNetName, kNetPid, kExtents, kStacking, kAtoms };

void InternWinSpyAtoms(xcb_connection_t* c, xcb_atom_t (&atoms)[kAtoms]) {
    const char* const names[kAtoms] = {"UTF8_STRING", "_NET_WM_NAME", "_NET_WM_PID", "_NET_FRAME_EXTENTS",
                                       "_NET_CLIENT_LIST_STACKING"};
    xcb_intern_atom_cookie_t atomAsked[kAtoms];
    for (int i = 0; i < kAtoms; ++i)
        atomAsked[i] = xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    for (int i = 0; i < kAtoms; ++i) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, atomAsked[i], nullptr);
        atoms[i] = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
    }
}

// Bottom to top: the window manager's stacking list, else the root's children.
std::vector<uint32_t> StackingOrder(xcb_connection_t* c, xcb_window_t root,
                                    const xcb_atom_t (&atoms)[kAtoms]) {
    std::vector<uint32_t> order;
    if (atoms[kStacking] != XCB_ATOM_NONE)
        order = Cardinals(PropertyOf(
            xcb_get_property_reply(c, AskProperty(c, root, atoms[kStacking], XCB_ATOM_WINDOW), nullptr)));
    if (order.empty()) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
        if (tree) {
            const xcb_window_t* kids = xcb_query_tree_children(tree);
            order.assign(kids, kids + xcb_query_tree_children_length(tree));
            free(tree);
        }
    }
    return order;
}

struct WinSpyAsked {
    xcb_get_window_attributes_cookie_t attr;
    xcb_get_geometry_cookie_t geo;
    xcb_translate_coordinates_cookie_t at;
    xcb_get_property_cookie_t extents, netName, name, pid;
    bool hasExtents, hasNetName, hasPid;
};

// The requests of every window, top first.
std::vector<WinSpyAsked> AskWindows(xcb_connection_t* c, xcb_window_t root,
                                    const std::vector<uint32_t>& order, const xcb_atom_t (&atoms)[kAtoms]) {
    std::vector<WinSpyAsked> asked;
    asked.reserve(order.size());
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const xcb_window_t w = *it;
        WinSpyAsked a{};
        a.attr = xcb_get_window_attributes(c, w);
        a.geo = xcb_get_geometry(c, w);
        a.at = xcb_translate_coordinates(c, w, root, 0, 0);
        a.hasExtents = atoms[kExtents] != XCB_ATOM_NONE;
        a.hasNetName = atoms[kNetName] != XCB_ATOM_NONE;
        a.hasPid = atoms[kNetPid] != XCB_ATOM_NONE;
        if (a.hasExtents) a.extents = AskProperty(c, w, atoms[kExtents], XCB_ATOM_CARDINAL);
        if (a.hasNetName) a.netName = AskProperty(c, w, atoms[kNetName], atoms[kUtf8]);
        a.name = AskProperty(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        if (a.hasPid) a.pid = AskProperty(c, w, atoms[kNetPid], XCB_ATOM_CARDINAL);
        asked.push_back(a);
    }
    return asked;
}

// The answers of one window; it is added when its attributes, geometry and place came back.
void TakeWindowAnswers(xcb_connection_t* c, const WinSpyAsked& a, xcb_window_t id, uint32_t self,
                       std::vector<WindowNode>& windows) {
    // Every answer is taken in, used or not, so that none is left queued on the connection.
    xcb_get_window_attributes_reply_t* attr = xcb_get_window_attributes_reply(c, a.attr, nullptr);
    xcb_get_geometry_reply_t* geo = xcb_get_geometry_reply(c, a.geo, nullptr);
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(c, a.at, nullptr);
    const std::string extents =
        a.hasExtents ? PropertyOf(xcb_get_property_reply(c, a.extents, nullptr)) : std::string();
    const std::string netName =
        a.hasNetName ? PropertyOf(xcb_get_property_reply(c, a.netName, nullptr)) : std::string();
    const std::string name = PropertyOf(xcb_get_property_reply(c, a.name, nullptr));
    const std::string pid = a.hasPid ? PropertyOf(xcb_get_property_reply(c, a.pid, nullptr)) : std::string();
    if (attr && geo && at) {
        WindowNode node;
        node.id = id;
        node.visible = attr->map_state == XCB_MAP_STATE_VIEWABLE && !attr->override_redirect;
        node.rect = {at->dst_x, at->dst_y, at->dst_x + geo->width + 2 * geo->border_width,
                     at->dst_y + geo->height + 2 * geo->border_width};
        // The frame the window manager draws belongs to the window's outer rectangle.
        const std::vector<uint32_t> frame = Cardinals(extents);
        if (frame.size() == 4) {
            node.rect.left -= static_cast<int>(frame[0]);
            node.rect.right += static_cast<int>(frame[1]);
            node.rect.top -= static_cast<int>(frame[2]);
            node.rect.bottom += static_cast<int>(frame[3]);
        }
        node.title = netName.empty() ? name : netName;
        const std::vector<uint32_t> pids = Cardinals(pid);
        node.ownProcess = !pids.empty() && pids[0] == self;
        windows.push_back(std::move(node));
    }
    free(attr);
    free(geo);
    free(at);
}

}  // namespace

// Every request is sent before its answer is waited for: a few round trips to the X server in
// all instead of several for each window.
bool ScreenCaptureWinSpy::ReadX11Windows(std::vector<WindowNode>& windows) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return false;
    const xcb_window_t root = screen->root;
    xcb_atom_t atoms[kAtoms];
    InternWinSpyAtoms(c, atoms);
    const std::vector<uint32_t> order = StackingOrder(c, root, atoms);
    const std::vector<WinSpyAsked> asked = AskWindows(c, root, order, atoms);
    const uint32_t self = static_cast<uint32_t>(::getpid());
    size_t i = 0;
    for (auto it = order.rbegin(); it != order.rend(); ++it, ++i)
        TakeWindowAnswers(c, asked[i], *it, self, windows);
    return true;
}

bool ScreenCaptureWinSpy::HiddenWindowsGone() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return true;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return true;
    // The hidden windows that have a window on the server, asked about all at once.
    std::vector<xcb_window_t> hidden;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (!w->isVisible() && w->handle()) hidden.push_back(static_cast<xcb_window_t>(w->winId()));
    std::vector<xcb_get_window_attributes_cookie_t> states;
    std::vector<xcb_query_tree_cookie_t> trees;
    for (const xcb_window_t w : hidden) {
        states.push_back(xcb_get_window_attributes(c, w));
        trees.push_back(xcb_query_tree(c, w));
    }
    // A window or frame that went meanwhile answers with an error, taken here rather than left to
    // the toolkit's log.
    xcb_generic_error_t* error = nullptr;
    const auto dropError = [&error] {
        free(error);
        error = nullptr;
    };
    bool gone = true;
    std::vector<xcb_window_t> frames;
    for (size_t i = 0; i < hidden.size(); ++i) {
        xcb_get_window_attributes_reply_t* state = xcb_get_window_attributes_reply(c, states[i], &error);
        dropError();
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, trees[i], &error);
        dropError();
        if (state && state->map_state != XCB_MAP_STATE_UNMAPPED) gone = false;
        // A window manager's frame stays on the screen until it has taken the window back.
        if (tree && tree->parent != screen->root && tree->parent != XCB_WINDOW_NONE)
            frames.push_back(tree->parent);
        free(state);
        free(tree);
    }
    std::vector<xcb_get_window_attributes_cookie_t> frameStates;
    for (const xcb_window_t f : frames) frameStates.push_back(xcb_get_window_attributes(c, f));
    for (const auto& cookie : frameStates) {
        xcb_get_window_attributes_reply_t* state = xcb_get_window_attributes_reply(c, cookie, &error);
        dropError();
        if (state && state->map_state == XCB_MAP_STATE_VIEWABLE) gone = false;
        free(state);
    }
    return gone;
}

}  // namespace Quillmead::Vostrel
