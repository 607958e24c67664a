#include "platform/hotkey/HotKeyGrabber.h"

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/Loger.h"

namespace {

constexpr uint32_t kNumLockKeysym = 0xff7f;

}  // namespace

uint32_t KeySymForVirtualKey(int vk) {
    if (vk >= 'A' && vk <= 'Z') return static_cast<uint32_t>(vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9') return static_cast<uint32_t>(vk);
    if (vk >= 0x70 && vk <= 0x87) return 0xffbe + static_cast<uint32_t>(vk - 0x70);  // F1 .. F24
    if (vk >= 0x60 && vk <= 0x69) return 0xffb0 + static_cast<uint32_t>(vk - 0x60);  // keypad digits
    switch (vk) {
        case 0x08:
            return 0xff08;  // Backspace
        case 0x09:
            return 0xff09;  // Tab
        case 0x0D:
            return 0xff0d;  // Return
        case 0x1B:
            return 0xff1b;  // Escape
        case 0x20:
            return 0x20;  // space
        case 0x21:
            return 0xff55;  // Page Up
        case 0x22:
            return 0xff56;  // Page Down
        case 0x23:
            return 0xff57;  // End
        case 0x24:
            return 0xff50;  // Home
        case 0x25:
            return 0xff51;  // Left
        case 0x26:
            return 0xff52;  // Up
        case 0x27:
            return 0xff53;  // Right
        case 0x28:
            return 0xff54;  // Down
        case 0x2D:
            return 0xff63;  // Insert
        case 0x2E:
            return 0xffff;  // Delete
        default:
            return 0;
    }
}

uint16_t X11ModifiersFor(int modifiers) {
    uint16_t mask = 0;
    if (modifiers & 1) mask |= XCB_MOD_MASK_1;
    if (modifiers & 2) mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & 4) mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & 8) mask |= XCB_MOD_MASK_4;
    return mask;
}

XcbHotKeyGrabber::XcbHotKeyGrabber(const std::string& display) {
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber);
    if (!c || xcb_connection_has_error(c)) {
        if (c) xcb_disconnect(c);
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
    if (!it.rem) {
        xcb_disconnect(c);
        return;
    }
    m_connection = c;
    m_root = it.data->root;
    LoadKeyboard();
}

XcbHotKeyGrabber::~XcbHotKeyGrabber() {
    if (!m_connection) return;
    std::vector<std::pair<int, int>> held;
    for (const auto& entry : m_grabs) held.push_back(entry.first);
    for (const auto& [modifiers, vk] : held) UngrabKey(modifiers, vk);
    xcb_disconnect(m_connection);
}

void XcbHotKeyGrabber::LoadKeyboard() {
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    m_minKeycode = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, static_cast<uint8_t>(count)),
        nullptr);
    if (map) {
        m_keysymsPerKeycode = map->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        m_keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map));
        free(map);
    }
    // The modifier bit NumLock sits on differs between keyboards.
    const uint8_t numLock = KeycodeFor(kNumLockKeysym);
    xcb_get_modifier_mapping_reply_t* mods =
        xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr);
    if (mods && numLock) {
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mods);
        for (int m = 0; m < 8; ++m)
            for (int k = 0; k < mods->keycodes_per_modifier; ++k)
                if (codes[m * mods->keycodes_per_modifier + k] == numLock)
                    m_numLockMask = static_cast<uint16_t>(1 << m);
    }
    free(mods);
}

uint8_t XcbHotKeyGrabber::KeycodeFor(uint32_t keysym) const {
    if (m_keysymsPerKeycode <= 0 || keysym == 0) return 0;
    for (size_t i = 0; i < m_keysyms.size(); ++i)
        if (m_keysyms[i] == keysym)
            return static_cast<uint8_t>(m_minKeycode + i / static_cast<size_t>(m_keysymsPerKeycode));
    return 0;
}

bool XcbHotKeyGrabber::GrabKey(int modifiers, int vk) {
    if (!m_connection) return false;
    const uint8_t keycode = KeycodeFor(KeySymForVirtualKey(vk));
    if (!keycode) return false;
    const uint16_t mods = X11ModifiersFor(modifiers);
    const uint16_t variants[] = {0, m_numLockMask, XCB_MOD_MASK_LOCK,
                                 static_cast<uint16_t>(m_numLockMask | XCB_MOD_MASK_LOCK)};
    std::vector<uint16_t> done;
    for (uint16_t v : variants) {
        const uint16_t m = static_cast<uint16_t>(mods | v);
        bool seen = false;
        for (uint16_t d : done) seen = seen || d == m;
        if (seen) continue;
        xcb_generic_error_t* error =
            xcb_request_check(m_connection, xcb_grab_key_checked(m_connection, 1, m_root, m, keycode,
                                                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        if (error) {
            // Another client holds the combination: give back what was taken.
            free(error);
            for (uint16_t d : done) xcb_ungrab_key(m_connection, keycode, m_root, d);
            xcb_flush(m_connection);
            return false;
        }
        done.push_back(m);
    }
    m_grabs[{modifiers, vk}] = Grab{keycode, mods};
    return true;
}

void XcbHotKeyGrabber::UngrabKey(int modifiers, int vk) {
    auto it = m_grabs.find({modifiers, vk});
    if (it == m_grabs.end() || !m_connection) return;
    const uint16_t variants[] = {0, m_numLockMask, XCB_MOD_MASK_LOCK,
                                 static_cast<uint16_t>(m_numLockMask | XCB_MOD_MASK_LOCK)};
    // Waited for, so that the combination is free for others once this returns.
    for (uint16_t v : variants)
        free(xcb_request_check(m_connection,
                               xcb_ungrab_key_checked(m_connection, it->second.keycode, m_root,
                                                      static_cast<uint16_t>(it->second.mods | v))));
    m_grabs.erase(it);
}

int XcbHotKeyGrabber::FileDescriptor() const {
    return m_connection ? xcb_get_file_descriptor(m_connection) : -1;
}

void XcbHotKeyGrabber::Dispatch(const std::function<void(int modifiers, int vk)>& onHotKey) {
    if (!m_connection) return;
    const uint16_t ignored = static_cast<uint16_t>(m_numLockMask | XCB_MOD_MASK_LOCK);
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
            const auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
            const uint16_t state = static_cast<uint16_t>(key->state & ~ignored & 0xff);
            for (const auto& [combo, grab] : m_grabs)
                if (grab.keycode == key->detail && grab.mods == state && onHotKey)
                    onHotKey(combo.first, combo.second);
        }
        free(event);
    }
}

std::unique_ptr<IHotKeyGrabber> CreateSystemHotKeyGrabber(bool waylandSession) {
    if (!waylandSession) {
        auto x = std::make_unique<XcbHotKeyGrabber>();
        if (x->Available()) return x;
    }
    LOG_WARN("HotKeys", "global hot keys are unavailable: no X11 display");
    return std::make_unique<UnavailableHotKeyGrabber>();
}
