#pragma once
// The whole X screen taken through the server's shared memory: the server writes the root's
// pixels into a segment of this process instead of sending them down the socket, so a grab of a
// large screen costs a copy in the server rather than megabytes through the connection. The
// segment is made once, on the application's own connection (so a grab follows the program's
// drawing requests as grabWindow's does), and marked for removal as soon as the server holds it:
// it goes with the grab, or with the process and its connection however they end. Where the
// extension or the segment is missing, the grab is grabWindow's, and the log says so once.

#include <QtGui/qguiapplication_platform.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSysInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Quillmead::Vostrel::Day {

class SharedScreenGrab {
public:
    // On the application's X connection and screen; made after the application, gone before it.
    SharedScreenGrab() {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        m_c = x11 ? x11->connection() : nullptr;
        if (!m_c || xcb_connection_has_error(m_c)) {
            Fail("no X connection");
            return;
        }
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(m_c, &xcb_shm_id);
        if (!ext || !ext->present) {
            Fail("the X server has no shared-memory extension");
            return;
        }
        // The application's screen, as grabWindow(0) takes it: the display's default one.
        char* host = nullptr;
        int display = 0, number = 0;
        if (!xcb_parse_display(nullptr, &host, &display, &number)) number = 0;
        std::free(host);
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        for (int i = 0; i < number && it.rem > 1; ++i) xcb_screen_next(&it);
        const xcb_screen_t* screen = it.data;
        if (!screen || !PixelsAreRgb32(screen)) {
            Fail("the screen's pixels are not 32-bit RGB");
            return;
        }
        m_root = screen->root;
        m_width = screen->width_in_pixels;
        m_height = screen->height_in_pixels;
        m_stride = static_cast<size_t>(m_width) * 4;
        m_id = ::shmget(IPC_PRIVATE, m_stride * m_height, IPC_CREAT | 0600);
        if (m_id < 0) {
            Fail("no shared-memory segment: " + std::string(std::strerror(errno)));
            return;
        }
        void* at = ::shmat(m_id, nullptr, 0);
        if (at == reinterpret_cast<void*>(-1)) {
            Fail("the segment could not be mapped: " + std::string(std::strerror(errno)));
            ::shmctl(m_id, IPC_RMID, nullptr);
            m_id = -1;
            return;
        }
        m_data = static_cast<uchar*>(at);
        m_seg = xcb_generate_id(m_c);
        xcb_generic_error_t* error = xcb_request_check(m_c, xcb_shm_attach_checked(m_c, m_seg, m_id, 0));
        // Removed once the server and this process have let go of it, however either ends.
        ::shmctl(m_id, IPC_RMID, nullptr);
        if (error) {
            std::free(error);
            m_seg = 0;
            Release();
            Fail("the X server could not attach the segment");
            return;
        }
    }

    ~SharedScreenGrab() { Release(); }

    SharedScreenGrab(const SharedScreenGrab&) = delete;
    SharedScreenGrab& operator=(const SharedScreenGrab&) = delete;

    // The grab in use, or null (grabs then go through grabWindow).
    static SharedScreenGrab*& Current() {
        static SharedScreenGrab* current = nullptr;
        return current;
    }

    bool Shared() const { return m_seg != 0; }
    int SegmentId() const { return m_id; }

    // The whole screen now: copied out of the segment into a picture of its own, or grabWindow's
    // where the segment is missing.
    QImage Take() {
        if (Shared()) {
            xcb_generic_error_t* error = nullptr;
            xcb_shm_get_image_reply_t* reply =
                xcb_shm_get_image_reply(m_c,
                                        xcb_shm_get_image(m_c, m_root, 0, 0, m_width, m_height, ~0u,
                                                          XCB_IMAGE_FORMAT_Z_PIXMAP, m_seg, 0),
                                        &error);
            const bool whole = reply && reply->depth == 24 && reply->size == m_stride * m_height;
            std::free(reply);
            if (whole && !error) {
                QImage out(m_width, m_height, QImage::Format_RGB32);
                if (out.isNull()) return out;  // no memory for it
                // The server leaves the pad byte of each pixel as it likes; the picture is opaque.
                for (int y = 0; y < m_height; ++y)
                    CopyOpaque(reinterpret_cast<const quint32*>(m_data + m_stride * static_cast<size_t>(y)),
                               reinterpret_cast<quint32*>(out.scanLine(y)), m_width);
                return out;
            }
            std::free(error);
            Release();
            Fail("the X server did not fill the segment");
        }
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->grabWindow(0).toImage() : QImage();
    }

private:
    // A row of pixels with their pad bytes set, sixteen bytes a step where the processor has them.
    static void CopyOpaque(const quint32* from, quint32* to, int n) {
        int x = 0;
#if defined(__SSE2__)
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
        for (; x + 4 <= n; x += 4)
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(to + x),
                _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)), opaque));
#endif
        for (; x < n; ++x) to[x] = from[x] | 0xff000000u;
    }

    // Whether the root's pixels read as QImage's RGB32 on this machine: depth 24 in 32 bits a
    // pixel, red, green and blue in bytes of their own, in the host's byte order.
    bool PixelsAreRgb32(const xcb_screen_t* screen) const {
        if (screen->root_depth != 24) return false;
        const xcb_setup_t* setup = xcb_get_setup(m_c);
        const bool hostLsb = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
        if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != hostLsb) return false;
        bool bits32 = false;
        for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
            if (f.data->depth == 24) bits32 = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
        if (!bits32) return false;
        for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == screen->root_visual)
                    return v.data->red_mask == 0xff0000 && v.data->green_mask == 0xff00 &&
                           v.data->blue_mask == 0xff;
        return false;
    }

    void Fail(const std::string& why) {
        std::fprintf(stderr, "[ day ] the screen's grabs go through grabWindow: %s\n", why.c_str());
    }

    void Release() {
        if (m_seg) {
            xcb_shm_detach(m_c, m_seg);
            // The server lets go before the segment's memory does.
            std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
            m_seg = 0;
        }
        if (m_data) ::shmdt(m_data);
        m_data = nullptr;
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
    uint16_t m_width = 0;
    uint16_t m_height = 0;
    size_t m_stride = 0;
    int m_id = -1;
    uchar* m_data = nullptr;
    xcb_shm_seg_t m_seg = 0;
};

}  // namespace Quillmead::Vostrel::Day
