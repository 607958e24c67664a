#pragma once
// The operator's desk of the day's test: a private X server with a window manager on it, as a
// desktop has one (windows are framed, raised and activated by it). Both end with the test
// program, however it ends, and are stopped and waited for when the desk goes.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

#include "XvfbServer.h"

namespace Quillmead::Vostrel::Day {

// The day played for a person to watch (scripts/run.sh --demo): on the desktop of DISPLAY, with
// its own window manager, at a pace a person can follow.
inline bool DemoDay() {
    const char* demo = std::getenv("VOSTREL_DAY_DEMO");
    return demo && *demo && std::string(demo) != "0";
}

class DayDesk {
public:
    DayDesk() {
        if (DemoDay()) {
            const char* display = std::getenv("DISPLAY");
            m_demoScreen = display && *display;
            return;
        }
        m_x = std::make_unique<TestX::XvfbServer>("1600x1000x24");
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
