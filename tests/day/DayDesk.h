#pragma once
// The operator's desk of the day's test: a private X server with a window manager on it, as a
// desktop has one (windows are framed, raised and activated by it). Both end with the test
// program, however it ends, and are stopped and waited for when the desk goes.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "XvfbServer.h"

namespace Quillmead::Vostrel::Day {

// The day played for a person to watch (scripts/run.sh --demo): on the desktop of DISPLAY, with
// its own window manager, at a pace a person can follow.
inline bool DemoDay() {
    const char* demo = std::getenv("VOSTREL_DAY_DEMO");
    return demo && *demo && std::string(demo) != "0";
}

// The desk's wallpaper: tiles in two shades with a pale note, so that what the program grabs of
// the desk (a capture with its own window hidden) shows something other than a bare server's
// black. Drawn on a new pixmap of the screen's depth, which the caller frees.
inline xcb_pixmap_t WallpaperPixmap(xcb_connection_t* c, const xcb_screen_t* screen) {
    const uint16_t w = screen->width_in_pixels, h = screen->height_in_pixels;
    const xcb_pixmap_t picture = xcb_generate_id(c);
    xcb_create_pixmap(c, screen->root_depth, picture, screen->root, w, h);
    const xcb_gcontext_t pen = xcb_generate_id(c);
    xcb_create_gc(c, pen, picture, 0, nullptr);
    const auto fill = [&](uint32_t colour, const std::vector<xcb_rectangle_t>& boxes) {
        xcb_change_gc(c, pen, XCB_GC_FOREGROUND, &colour);
        xcb_poly_fill_rectangle(c, picture, pen, static_cast<uint32_t>(boxes.size()), boxes.data());
    };
    fill(0x2F5F8F, {{0, 0, w, h}});
    std::vector<xcb_rectangle_t> tiles;
    for (int16_t y = 0; y < h; y += 100)
        for (int16_t x = static_cast<int16_t>((y / 100) % 2 * 100); x < w; x += 200)
            tiles.push_back({x, y, 100, 100});
    fill(0x3A6EA5, tiles);
    fill(0xF4E9B8, {{120, 140, 360, 240}});
    fill(0x7A6A3A, {{150, 180, 300, 12}, {150, 220, 260, 12}, {150, 260, 280, 12}, {150, 300, 200, 12}});
    xcb_free_gc(c, pen);
    return picture;
}

// The wallpaper on the X server's root window of the day's own server. The root keeps it after
// this client has gone, as long as another client (the window manager) keeps the server from
// starting afresh.
inline void PaintWallpaper(const std::string& display) {
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // A window manager paints the root black as it starts: the wallpaper goes on once it has
    // announced itself on the root (or after three seconds without one).
    const char kCheck[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kCheck - 1, kCheck), nullptr);
    for (int waited = 0; atom && waited < 3000; waited += 20) {
        xcb_get_property_reply_t* p = xcb_get_property_reply(
            c, xcb_get_property(c, 0, screen->root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        const bool announced = p && xcb_get_property_value_length(p) > 0;
        std::free(p);
        if (announced) break;
        ::usleep(20 * 1000);
    }
    std::free(atom);
    const xcb_pixmap_t picture = WallpaperPixmap(c, screen);
    xcb_change_window_attributes(c, screen->root, XCB_CW_BACK_PIXMAP, &picture);
    xcb_clear_area(c, 0, screen->root, 0, 0, 0, 0);
    xcb_free_pixmap(c, picture);
    // A round trip before leaving: the server drops the requests of a client that has gone before
    // it read them, and the root would keep the server's black.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
}

// The wallpaper on a window of its own at the bottom of the stacking, for as long as the object
// lives: the desk a person's desktop shows under the program's windows, whatever its own
// background (a plain X desktop's root is black), which is left as it was. The window manager
// does not frame it (override-redirect); a desktop's own desk window stays above it.
class DeskBackdrop {
public:
    explicit DeskBackdrop(const std::string& display) : m_c(xcb_connect(display.c_str(), nullptr)) {
        if (xcb_connection_has_error(m_c)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        const xcb_pixmap_t picture = WallpaperPixmap(m_c, screen);
        const xcb_window_t window = xcb_generate_id(m_c);
        const uint32_t values[] = {picture, 1};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, screen->width_in_pixels,
                          screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT, values);
        const uint32_t below[] = {XCB_STACK_MODE_BELOW};
        xcb_configure_window(m_c, window, XCB_CONFIG_WINDOW_STACK_MODE, below);
        xcb_map_window(m_c, window);
        xcb_configure_window(m_c, window, XCB_CONFIG_WINDOW_STACK_MODE, below);
        xcb_free_pixmap(m_c, picture);
        // Mapped and drawn before the program hides its windows over it.
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    }
    ~DeskBackdrop() { xcb_disconnect(m_c); }  // the server destroys the window with its client
    DeskBackdrop(const DeskBackdrop&) = delete;
    DeskBackdrop& operator=(const DeskBackdrop&) = delete;

private:
    xcb_connection_t* m_c;
};

class DayDesk {
public:
    DayDesk() {
        if (DemoDay()) {
            const char* display = std::getenv("DISPLAY");
            m_demoScreen = display && *display;
            return;
        }
        // VOSTREL_TEST_DESK (e.g. "1366x768") sets the screen's size.
        const char* size = std::getenv("VOSTREL_TEST_DESK");
        m_x = std::make_unique<TestX::XvfbServer>(std::string(size && *size ? size : "1600x1000") + "x24");
        if (m_x->Display().empty()) return;
        ::setenv("DISPLAY", m_x->Display().c_str(), 1);
        if (::access("/usr/bin/openbox", X_OK) != 0) return;
        m_wm = ::fork();
        if (m_wm == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl("/usr/bin/openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::usleep(300 * 1000);  // the manager takes the screen before the first window maps
        // While the manager is connected: the server starts afresh when its last client goes.
        PaintWallpaper(m_x->Display());
    }
    ~DayDesk() { Stop(); }
    DayDesk(const DayDesk&) = delete;
    DayDesk& operator=(const DayDesk&) = delete;

    bool HasScreen() const { return m_demoScreen || (m_x && !m_x->Display().empty()); }
    // Also asked from a child process of the desk's owner, which cannot wait for it. A desktop
    // shown to a person has its own.
    bool HasWindowManager() const { return m_demoScreen || (m_wm > 0 && ::kill(m_wm, 0) == 0); }
    pid_t WindowManager() const { return m_wm; }
    pid_t Server() const { return m_x ? m_x->Pid() : -1; }

    void Stop() {
        if (m_wm > 0) {
            ::kill(m_wm, SIGTERM);
            while (::waitpid(m_wm, nullptr, 0) < 0 && errno == EINTR) {
            }
            m_wm = -1;
        }
        if (m_x) m_x->Stop();
    }

private:
    std::unique_ptr<TestX::XvfbServer> m_x;
    bool m_demoScreen = false;
    pid_t m_wm = -1;
};

}  // namespace Quillmead::Vostrel::Day
