#pragma once
// A private X server for a test program: Xvfb picks a free display and writes its number.
// Programs started side by side may race for a display number, and a server that loses dies;
// so a server counts as started only when it answers and is still alive a moment later,
// otherwise another one is tried.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <string>
#include <vector>

namespace TestX {

class XvfbServer {
public:
    // `options` go to the server after the screen's (such as "-extension", "MIT-SHM").
    explicit XvfbServer(std::string screen = "640x480x24", std::vector<std::string> options = {})
        : m_screen(std::move(screen)), m_options(std::move(options)) {
        if (::access("/usr/bin/Xvfb", X_OK) != 0) return;
        for (int attempt = 0; attempt < 5 && m_display.empty(); ++attempt) {
            const std::string display = Start();
            if (!display.empty() && Answers(display))
                m_display = display;
            else
                Stop();
        }
    }
    ~XvfbServer() { Stop(); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":n", or "" when no server could be started.
    const std::string& Display() const { return m_display; }
    pid_t Pid() const { return m_pid; }

    void Stop() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        m_pid = -1;
        m_display.clear();
    }

private:
    std::string Start() {
        int fds[2];
        if (::pipe(fds) != 0) return "";
        // Made before the fork: the child of a threaded program only calls what is safe there.
        std::string fd = std::to_string(fds[1]);
        std::vector<char*> argv;
        for (const char* a :
             {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", m_screen.c_str()})
            argv.push_back(const_cast<char*>(a));
        for (std::string& o : m_options) argv.push_back(o.data());
        argv.push_back(nullptr);
        m_pid = ::fork();
        if (m_pid == 0) {
            // The server ends with the test program, however it ends.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execv("/usr/bin/Xvfb", argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (m_pid > 0 && number.size() < 16) {
            const ssize_t n = ::read(fds[0], &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n != 1 || c == '\n') break;
            number += c;
        }
        ::close(fds[0]);
        return number.empty() ? "" : ":" + number;
    }
    bool Alive() const { return m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == 0; }
    // The server takes connections and is still running a moment later.
    bool Answers(const std::string& display) const {
        for (int i = 0; i < 100 && Alive(); ++i) {
            xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
            const bool ok = xcb_connection_has_error(c) == 0;
            xcb_disconnect(c);
            if (ok) {
                ::usleep(100 * 1000);
                return Alive();
            }
            ::usleep(50 * 1000);
        }
        return false;
    }

    std::string m_screen;
    std::vector<std::string> m_options;
    pid_t m_pid = -1;
    std::string m_display;
};

}  // namespace TestX
