// The exported functions. Window captions go through xcb; iconic thumbnails have no X11
// counterpart; processes come from /proc.

#include "tools/procwin/Quelvane.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/procwin/PeVersion.h"
#include "tools/procwin/ProcessScan.h"

#define QUELVANE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

}  // namespace

QUELVANE_EXPORT int SetWindowCaption(unsigned long window, const char* caption) {
    if (window == 0) return -1;
    if (window > 0xFFFFFFFFul) return 0;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return 0;
    }
    const std::string text = caption ? caption : "";
    const xcb_window_t w = static_cast<xcb_window_t>(window);
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING"), netName = Atom(c, "_NET_WM_NAME");
    int ok = 0;
    if (utf8 != XCB_ATOM_NONE && netName != XCB_ATOM_NONE) {
        const auto len = static_cast<uint32_t>(text.size());
        xcb_void_cookie_t a = xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, utf8,
                                                          8, len, text.data());
        xcb_void_cookie_t b =
            xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, w, netName, utf8, 8, len, text.data());
        xcb_generic_error_t* ea = xcb_request_check(c, a);
        xcb_generic_error_t* eb = xcb_request_check(c, b);
        ok = !ea && !eb ? 1 : 0;
        std::free(ea);
        std::free(eb);
    }
    xcb_disconnect(c);
    return ok;
}

QUELVANE_EXPORT int SetThumbnail(unsigned long, int) {
    return QUELVANE_E_NOTIMPL;
}

QUELVANE_EXPORT int FindProcess(const char* name) {
    return Quelvane::ScanProcesses(name, false) ? 1 : 0;
}

QUELVANE_EXPORT int EndProcess(const char* name) {
    return Quelvane::ScanProcesses(name, true) ? 1 : 0;
}

QUELVANE_EXPORT int GetFileMajorVersion(const char* path) {
    if (!path) return -1;
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    // Read piecewise: the file may be large, and may shrink while it is read.
    struct stat st {};
    int result = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        Quelvane::PeSource source{
            static_cast<size_t>(st.st_size), [fd](size_t off, uint8_t* out, size_t len) {
                return ::pread(fd, out, len, static_cast<off_t>(off)) == static_cast<ssize_t>(len);
            }};
        result = Quelvane::PeMajorVersion(source);
    }
    ::close(fd);
    return result;
}
