#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/hotkey/HotKeyGrabber.h"

namespace {

// An X server of its own for the test: Xvfb picks a free display and writes its number.
class PrivateXServer {
public:
    PrivateXServer() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            // The server ends with the test, however the test ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                  "640x480x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[16] = {};
        ssize_t n = 0, got = 0;
        while (got < static_cast<ssize_t>(sizeof buf) - 1 && (n = read(fds[0], buf + got, 1)) == 1 &&
               buf[got] != '\n')
            ++got;
        close(fds[0]);
        if (got > 0) m_display = ":" + std::string(buf, static_cast<size_t>(got));
    }
    ~PrivateXServer() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

}  // namespace

TEST(HotKeyGrabber, VirtualKeysAndModifiers) {
    const struct {
        int vk;
        uint32_t keysym;
    } keys[] = {{'A', 'a'},     {'Z', 'z'},   {'0', '0'},     {0x70, 0xffbe},
                {0x7B, 0xffc9}, {0x20, 0x20}, {0x2E, 0xffff}, {0x5B, 0}};
    for (const auto& k : keys) EXPECT_EQ(KeySymForVirtualKey(k.vk), k.keysym) << k.vk;
    EXPECT_EQ(X11ModifiersFor(2), 1u << 2);             // Ctrl
    EXPECT_EQ(X11ModifiersFor(1 | 4), (1u << 3) | 1u);  // Alt (Mod1) and Shift
    UnavailableHotKeyGrabber none;
    EXPECT_FALSE(none.GrabKey(2, 'A'));
    EXPECT_FALSE(XcbHotKeyGrabber(":98765").Available());  // no such display
}

// Two clients of one display: the second cannot take a combination the first holds.
TEST(HotKeyGrabber, GrabsAreExclusiveBetweenClients) {
    PrivateXServer server;
    if (server.Display().empty()) GTEST_SKIP() << "no Xvfb";
    XcbHotKeyGrabber first(server.Display()), second(server.Display());
    ASSERT_TRUE(first.Available());
    ASSERT_TRUE(second.Available());
    EXPECT_GE(first.FileDescriptor(), 0);
    EXPECT_TRUE(first.GrabKey(2 | 4, 0x7B));  // Ctrl+Shift+F12
    EXPECT_FALSE(second.GrabKey(2 | 4, 0x7B));
    EXPECT_TRUE(second.GrabKey(2, 'B'));
    first.UngrabKey(2 | 4, 0x7B);
    EXPECT_TRUE(second.GrabKey(2 | 4, 0x7B));
    EXPECT_FALSE(first.GrabKey(2, 0x5B));  // a key without a keysym
    int presses = 0;
    first.Dispatch([&](int, int) { ++presses; });
    EXPECT_EQ(presses, 0);
}
