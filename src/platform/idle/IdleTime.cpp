#include "platform/idle/IdleTime.h"

#include <chrono>

#ifdef VOSTREL_HAVE_XSS
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace Quillmead::Platform {

#ifdef VOSTREL_HAVE_XSS
struct XScreenSaverIdle::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_window_t root = 0;
    ~Connection() {
        if (xcb) xcb_disconnect(xcb);
    }
};

std::unique_ptr<XScreenSaverIdle> XScreenSaverIdle::Open(const char* display, std::string* why) {
    const auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return std::unique_ptr<XScreenSaverIdle>();
    };
    auto connection = std::make_unique<Connection>();
    int screenNumber = 0;
    connection->xcb = xcb_connect(display, &screenNumber);
    if (!connection->xcb || xcb_connection_has_error(connection->xcb)) return fail("no X server");
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(connection->xcb, &xcb_screensaver_id);
    if (!ext || !ext->present) return fail("the X server has no screen-saver extension");
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection->xcb));
    for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
    if (!it.rem || !it.data) return fail("the X server has no such screen");
    connection->root = it.data->root;
    std::unique_ptr<XScreenSaverIdle> source(new XScreenSaverIdle());
    source->m_connection = std::move(connection);
    if (!source->IdleMs()) return fail("the screen-saver extension gives no idle time");
    return source;
}

std::optional<int64_t> XScreenSaverIdle::IdleMs() {
    if (!m_connection || !m_connection->xcb || xcb_connection_has_error(m_connection->xcb))
        return std::nullopt;
    xcb_screensaver_query_info_cookie_t cookie =
        xcb_screensaver_query_info(m_connection->xcb, m_connection->root);
    xcb_screensaver_query_info_reply_t* reply =
        xcb_screensaver_query_info_reply(m_connection->xcb, cookie, nullptr);
    if (!reply) return std::nullopt;
    const int64_t ms = reply->ms_since_user_input;
    std::free(reply);
    return ms;
}

bool HasXScreenSaverSupport() {
    return true;
}
#else
struct XScreenSaverIdle::Connection {};

std::unique_ptr<XScreenSaverIdle> XScreenSaverIdle::Open(const char*, std::string* why) {
    if (why) *why = "built without the X screen-saver extension";
    return nullptr;
}

std::optional<int64_t> XScreenSaverIdle::IdleMs() {
    return std::nullopt;
}

bool HasXScreenSaverSupport() {
    return false;
}
#endif

XScreenSaverIdle::~XScreenSaverIdle() = default;

OwnInputIdle::OwnInputIdle(std::function<int64_t()> clock) : m_clock(std::move(clock)) {
    if (!m_clock)
        m_clock = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    m_last = m_clock();
}

void OwnInputIdle::NoteInput() {
    m_last = m_clock();
}

std::optional<int64_t> OwnInputIdle::IdleMs() {
    const int64_t idle = m_clock() - m_last;
    return idle < 0 ? 0 : idle;
}

bool DesktopIdle::OpenDesktop(std::string* why) {
    if (!m_desktop) m_desktop = XScreenSaverIdle::Open(nullptr, why);
    return m_desktop != nullptr;
}

std::optional<int64_t> DesktopIdle::IdleMs() {
    const std::optional<int64_t> own = m_own.IdleMs();
    const std::optional<int64_t> server = m_desktop ? m_desktop->IdleMs() : std::nullopt;
    if (!server) return own;
    return own ? std::min(*server, *own) : server;
}

}  // namespace Quillmead::Platform
