#pragma once
// The window tests of stacking, focus and default buttons: the program's windows on a private X
// server with a window manager (the day's desk), and what the manager reports of them: the
// stacking order of its clients and the window it has activated. What the operator does on the
// manager's side of a window (a click on its frame or body raises and activates it) is asked of
// the manager as a pager asks it.

#include <xcb/xcb.h>

#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "SliceWait.h"

namespace Quillmead::Vostrel::Stacking {

class WindowManagerView {
public:
    WindowManagerView() {
        const char* display = std::getenv("DISPLAY");
        m_c = xcb_connect(display, nullptr);
        if (xcb_connection_has_error(m_c)) return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_stacking = Atom("_NET_CLIENT_LIST_STACKING");
        m_active = Atom("_NET_ACTIVE_WINDOW");
    }
    ~WindowManagerView() { xcb_disconnect(m_c); }
    WindowManagerView(const WindowManagerView&) = delete;
    WindowManagerView& operator=(const WindowManagerView&) = delete;

    bool Connected() const { return xcb_connection_has_error(m_c) == 0 && m_stacking != XCB_NONE; }

    // The managed windows from the bottom to the top, as the manager reports them.
    std::vector<uint32_t> Stacking() const { return WindowsOf(m_stacking, 4096); }
    // -1 for a window the manager does not list (not mapped, or not a window of its own).
    int Level(const QWidget* w) const {
        if (!w || !w->window()->internalWinId()) return -1;
        const auto id = static_cast<uint32_t>(w->window()->internalWinId());
        const std::vector<uint32_t> order = Stacking();
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] == id) return static_cast<int>(i);
        return -1;
    }
    // `upper` is listed, and above `lower`.
    bool Above(const QWidget* upper, const QWidget* lower) const {
        const int u = Level(upper), l = Level(lower);
        return u >= 0 && l >= 0 && u > l;
    }
    // Once the manager lists both windows and has had a moment to restack them: `upper` above
    // `lower`.
    bool SettledAbove(const QWidget* upper, const QWidget* lower) const {
        Test::WaitUntil([&] { return Level(upper) >= 0 && Level(lower) >= 0; }, 5000);
        Test::WaitUntil([&] { return !Above(upper, lower); }, 500);
        return Above(upper, lower);
    }
    uint32_t ActiveWindow() const {
        const std::vector<uint32_t> w = WindowsOf(m_active, 1);
        return w.empty() ? 0 : w.front();
    }
    // What a click on the window does on the manager's side: it is activated and raised.
    void Activate(const QWidget* w) const {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = static_cast<uint32_t>(w->window()->winId());
        e.type = m_active;
        e.data.data32[0] = 2;  // from a pager: the manager does not refuse it
        e.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_c, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&e));
        xcb_flush(m_c);
    }

    // The rectangle the window's own X window covers on the screen, in the screen's pixels.
    QRect ScreenPixels(const QWidget* w) const {
        if (!w || !w->window()->internalWinId()) return {};
        const auto id = static_cast<uint32_t>(w->window()->internalWinId());
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, id), nullptr);
        xcb_translate_coordinates_reply_t* t =
            xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, id, m_root, 0, 0), nullptr);
        const QRect out = g && t ? QRect(t->dst_x, t->dst_y, g->width, g->height) : QRect();
        std::free(g);
        std::free(t);
        return out;
    }
    // The work area the manager announces, in the screen's pixels.
    QRect WorkAreaPixels() const {
        const std::vector<uint32_t> v = CardinalsOf(Atom("_NET_WORKAREA"), 4);
        return v.size() == 4 ? QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3])) : QRect();
    }

    // "override-redirect" or "managed", and "mapped" or "unmapped", of the window's own X window.
    std::string Describe(const QWidget* w) const {
        if (!w || !w->internalWinId()) return "no window";
        xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(
            m_c, xcb_get_window_attributes(m_c, static_cast<uint32_t>(w->internalWinId())), nullptr);
        if (!a) return "gone";
        std::string out = a->override_redirect ? "override-redirect" : "managed";
        out += a->map_state == XCB_MAP_STATE_VIEWABLE ? " mapped" : " unmapped";
        std::free(a);
        for (const char* name : {"WM_STATE", "_NET_WM_STATE", "_NET_WM_DESKTOP", "WM_TRANSIENT_FOR"}) {
            xcb_get_property_reply_t* p =
                xcb_get_property_reply(m_c,
                                       xcb_get_property(m_c, 0, static_cast<uint32_t>(w->internalWinId()),
                                                        Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 16),
                                       nullptr);
            out += std::string(" ") + name + "=";
            if (p && p->format == 32) {
                const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(p));
                for (int i = 0; i < xcb_get_property_value_length(p) / 4; ++i)
                    out += std::to_string(v[i]) + ",";
            }
            std::free(p);
        }
        return out;
    }

private:
    xcb_atom_t Atom(const char* name) const {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(std::string(name).size()), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_NONE;
        std::free(r);
        return a;
    }
    std::vector<uint32_t> WindowsOf(xcb_atom_t property, uint32_t most) const {
        return ValuesOf(property, XCB_ATOM_WINDOW, most);
    }
    std::vector<uint32_t> CardinalsOf(xcb_atom_t property, uint32_t most) const {
        return ValuesOf(property, XCB_ATOM_CARDINAL, most);
    }
    std::vector<uint32_t> ValuesOf(xcb_atom_t property, xcb_atom_t type, uint32_t most) const {
        std::vector<uint32_t> out;
        xcb_get_property_reply_t* p =
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, m_root, property, type, 0, most), nullptr);
        if (p && p->format == 32) {
            const auto* ids = static_cast<const uint32_t*>(xcb_get_property_value(p));
            out.assign(ids, ids + xcb_get_property_value_length(p) / 4);
        }
        std::free(p);
        return out;
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = XCB_NONE;
    xcb_atom_t m_stacking = XCB_NONE;
    xcb_atom_t m_active = XCB_NONE;
};

// What the screen shows (the manager's composition of every window), written as a PNG beside
// the tests' other grabs; the path, or "" when nothing could be written.
QString GrabScreen(const QString& name);

// The desk of this process (null while only the test names are listed).
bool HasWindowManager();

}  // namespace Quillmead::Vostrel::Stacking
