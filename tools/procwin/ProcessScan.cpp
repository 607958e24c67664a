#include "tools/procwin/ProcessScan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Quelvane {

namespace {

std::string BaseName(std::string path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ASCII letters compared without case whatever the caller's locale.
bool SameName(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

bool ReadSmall(const char* path, char* buf, size_t cap, size_t& len) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ssize_t n = ::read(fd, buf, cap);
    ::close(fd);
    if (n < 0) return false;
    len = static_cast<size_t>(n);
    return true;
}

// The real user id from /proc/<pid>/status, or -1.
long RealUid(int pid) {
    char path[48], buf[4096];
    std::snprintf(path, sizeof path, "/proc/%d/status", pid);
    size_t len = 0;
    if (!ReadSmall(path, buf, sizeof buf - 1, len)) return -1;
    buf[len] = '\0';
    const char* uid = std::strstr(buf, "\nUid:");
    return uid ? std::strtol(uid + 5, nullptr, 10) : -1;
}

int ParsePid(const char* name) {
    long v = 0;
    for (const char* p = name; *p; ++p) {
        if (*p < '0' || *p > '9' || v > INT_MAX / 10) return 0;
        v = v * 10 + (*p - '0');
    }
    return static_cast<int>(v);
}

}  // namespace

std::string ExecutableName(int pid) {
    char path[48], buf[PATH_MAX];
    std::snprintf(path, sizeof path, "/proc/%d/exe", pid);
    ssize_t n = ::readlink(path, buf, sizeof buf);
    if (n > 0 && static_cast<size_t>(n) < sizeof buf) {
        std::string target(buf, static_cast<size_t>(n));
        static const std::string kDeleted = " (deleted)";
        if (target.size() > kDeleted.size() &&
            target.compare(target.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0)
            target.resize(target.size() - kDeleted.size());
        return BaseName(target);
    }
    // No right to the executable (another user's process): the program name it was started by.
    // A process without one (a kernel thread, a zombie) has no command line either.
    if (n < 0 && errno == ENOENT) return {};
    std::snprintf(path, sizeof path, "/proc/%d/cmdline", pid);
    size_t len = 0;
    if (!ReadSmall(path, buf, sizeof buf - 1, len) || len == 0) return {};
    buf[len] = '\0';
    return BaseName(buf);
}

bool ScanProcesses(const char* name, bool end) {
    if (!name) return false;
    DIR* proc = ::opendir("/proc");
    if (!proc) return false;
    const int self = static_cast<int>(::getpid());
    const long me = static_cast<long>(::getuid());
    bool lastEnded = false;
    while (dirent* e = ::readdir(proc)) {
        const int pid = ParsePid(e->d_name);
        if (pid <= 0 || !SameName(ExecutableName(pid), name)) continue;
        if (!end) {
            ::closedir(proc);
            return true;
        }
        if (pid == self) continue;
        // The handle pins this very process: checked and signalled through it, an id that was
        // reused meanwhile is never hit; if the process ends first, the signal just fails.
        int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
        if (pidfd < 0) continue;
        if (RealUid(pid) == me && SameName(ExecutableName(pid), name))
            lastEnded = ::syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0) == 0;
        ::close(pidfd);
    }
    ::closedir(proc);
    return lastEnded;
}

}  // namespace Quelvane
