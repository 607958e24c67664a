#pragma once
// System-wide hot keys. A combination is given as the settings store it: a modifier set (1 Alt,
// 2 Ctrl, 4 Shift, 8 the logo key) and a virtual-key code (letters and digits are their
// upper-case character codes, F1 is 0x70, ...). On X11 a combination is a key grab on the root
// window, taken with every NumLock and CapsLock variant so that the lock keys do not matter;
// another client holding the combination makes the grab fail. Elsewhere (Wayland) there is no
// such service and every grab fails.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

class IHotKeyGrabber {
public:
    virtual ~IHotKeyGrabber() = default;
    // False where the desktop offers no global hot keys.
    virtual bool Available() const = 0;
    // True when the combination is now this client's.
    virtual bool GrabKey(int modifiers, int vk) = 0;
    virtual void UngrabKey(int modifiers, int vk) = 0;
    // Readable when key presses wait; -1 when there is nothing to watch.
    virtual int FileDescriptor() const { return -1; }
    // Hands every waiting press of a grabbed combination to the callback.
    virtual void Dispatch(const std::function<void(int modifiers, int vk)>& onHotKey) {}
};

// The X11 layer over its own connection to the display.
class XcbHotKeyGrabber : public IHotKeyGrabber {
public:
    // display: the X display name; empty takes $DISPLAY.
    explicit XcbHotKeyGrabber(const std::string& display = std::string());
    ~XcbHotKeyGrabber() override;
    XcbHotKeyGrabber(const XcbHotKeyGrabber&) = delete;
    XcbHotKeyGrabber& operator=(const XcbHotKeyGrabber&) = delete;

    bool Available() const override { return m_connection != nullptr; }
    bool GrabKey(int modifiers, int vk) override;
    void UngrabKey(int modifiers, int vk) override;
    int FileDescriptor() const override;
    void Dispatch(const std::function<void(int modifiers, int vk)>& onHotKey) override;

private:
    struct Grab {
        uint8_t keycode;
        uint16_t mods;
    };
    uint8_t KeycodeFor(uint32_t keysym) const;
    void LoadKeyboard();

    struct xcb_connection_t* m_connection = nullptr;
    uint32_t m_root = 0;
    uint16_t m_numLockMask = 0;
    uint8_t m_minKeycode = 0;
    int m_keysymsPerKeycode = 0;
    std::basic_string<uint32_t> m_keysyms;
    std::map<std::pair<int, int>, Grab> m_grabs;
};

// The layer that refuses everything (no X11).
class UnavailableHotKeyGrabber : public IHotKeyGrabber {
public:
    bool Available() const override { return false; }
    bool GrabKey(int, int) override { return false; }
    void UngrabKey(int, int) override {}
};

// The X11 layer when an X display is reachable and waylandSession is false, else the
// unavailable one.
std::unique_ptr<IHotKeyGrabber> CreateSystemHotKeyGrabber(bool waylandSession);

// The X keysym of a virtual-key code; 0 for codes without one.
uint32_t KeySymForVirtualKey(int vk);
// The X modifier mask of a modifier set (1 Alt, 2 Ctrl, 4 Shift, 8 logo key).
uint16_t X11ModifiersFor(int modifiers);
