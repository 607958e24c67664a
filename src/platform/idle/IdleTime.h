#pragma once
// The time since the user last used the keyboard or the mouse, for the automatic away status.
// On X11 it is the whole desktop's, read from the server's screen-saver extension; where that is
// not available (Wayland, offscreen, an X server without the extension) only the program's own
// input counts, which its window layer reports with NoteInput.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quillmead::Platform {

class IIdleSource {
public:
    virtual ~IIdleSource() = default;
    // Milliseconds without input, never negative; nothing when the time cannot be read.
    virtual std::optional<int64_t> IdleMs() = 0;
    virtual std::string Name() const = 0;
};

// The X server's count (screen-saver extension, "MIT-SCREEN-SAVER").
class XScreenSaverIdle : public IIdleSource {
public:
    ~XScreenSaverIdle() override;
    // Connects to the display (null: $DISPLAY); null when there is no server or no extension,
    // with the reason in *why.
    static std::unique_ptr<XScreenSaverIdle> Open(const char* display, std::string* why = nullptr);
    std::optional<int64_t> IdleMs() override;
    std::string Name() const override { return "X screen saver"; }

private:
    XScreenSaverIdle() = default;
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

// The program's own input: the time since the last NoteInput, by a monotonic clock.
class OwnInputIdle : public IIdleSource {
public:
    // clock: milliseconds of a monotonic clock; null for the steady clock.
    explicit OwnInputIdle(std::function<int64_t()> clock = {});
    void NoteInput();
    std::optional<int64_t> IdleMs() override;
    std::string Name() const override { return "own input"; }

private:
    std::function<int64_t()> m_clock;
    int64_t m_last = 0;
};

// The operator's idle time as the program reads it: the X server's count where `desktop` asks for
// it and the server tells, and the program's own input besides (input that reaches the program
// without passing the server's counter is the operator's too): the shorter of the two.
class DesktopIdle : public IIdleSource {
public:
    // The program's own input counts from construction; the server's once OpenDesktop found it
    // (false, with the reason in *why, when there is none to read).
    bool OpenDesktop(std::string* why = nullptr);
    void NoteInput() { m_own.NoteInput(); }
    std::optional<int64_t> IdleMs() override;
    std::string Name() const override { return m_desktop ? m_desktop->Name() : m_own.Name(); }

private:
    OwnInputIdle m_own;
    std::unique_ptr<XScreenSaverIdle> m_desktop;
};

// Whether this build can read the X server's count at all.
bool HasXScreenSaverSupport();

}  // namespace Quillmead::Platform
