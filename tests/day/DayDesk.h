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
#include <string>

#include "XvfbServer.h"

namespace Quillmead::Vostrel::Day {

class DayDesk {
public:
    DayDesk() : m_x("1600x1000x24") {
        if (m_x.Display().empty()) return;
        ::setenv("DISPLAY", m_x.Display().c_str(), 1);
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

    bool HasScreen() const { return !m_x.Display().empty(); }
    // Also asked from a child process of the desk's owner, which cannot wait for it.
    bool HasWindowManager() const { return m_wm > 0 && ::kill(m_wm, 0) == 0; }
    pid_t WindowManager() const { return m_wm; }
    pid_t Server() const { return m_x.Pid(); }

    void Stop() {
        if (m_wm > 0) {
            ::kill(m_wm, SIGTERM);
            while (::waitpid(m_wm, nullptr, 0) < 0 && errno == EINTR) {
            }
            m_wm = -1;
        }
        m_x.Stop();
    }

private:
    TestX::XvfbServer m_x;
    pid_t m_wm = -1;
};

}  // namespace Quillmead::Vostrel::Day
