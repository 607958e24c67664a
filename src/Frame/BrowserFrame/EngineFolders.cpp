#include "Frame/BrowserFrame/EngineFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

constexpr const char* kSweepLock = ".vostrel-sweep.lock";
constexpr const char* kRunPrefix = "Cache_";

// A descriptor closed when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Release() {
        const int f = fd;
        fd = -1;
        return f;
    }
};

// The lock file `name` in the folder `dirFd`, made when missing and never through a symbolic
// link (one in its place is replaced).
int OpenLockFile(int dirFd, const char* name) {
    const int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(dirFd, name, flags, S_IRUSR | S_IWUSR);
    if (fd < 0 && errno == ELOOP && ::unlinkat(dirFd, name, 0) == 0)
        fd = ::openat(dirFd, name, flags | O_EXCL, S_IRUSR | S_IWUSR);
    return fd;
}

// Whether the run folder `name` below `parentFd` is a real folder whose lock nobody holds (or
// that has no lock file). `lock` keeps the lock taken for the removal.
bool IsLeft(int parentFd, const std::string& name, Fd& lock) {
    struct stat st {};
    if (::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
        return false;
    Fd dir(::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.fd < 0) return false;
    lock.fd = ::openat(dir.fd, kEngineFolderLock, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (lock.fd < 0) return errno == ENOENT;
    return ::flock(lock.fd, LOCK_EX | LOCK_NB) == 0;
}

std::vector<std::string> RunFolderNames(int parentFd) {
    std::vector<std::string> names;
    const int listFd = ::dup(parentFd);
    if (listFd < 0) return names;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir))
        if (std::strncmp(entry->d_name, kRunPrefix, std::strlen(kRunPrefix)) == 0)
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

}  // namespace

std::string EngineProfileFolder(const std::string& profileName) {
    // Where the engine puts a named profile's folder.
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty()) data = QDir::homePath() + "/." + QCoreApplication::applicationName();
    return (data + "/QtWebEngine/" + QString::fromStdString(profileName)).toStdString();
}

int HoldEngineFolderAndRemoveLeft(const std::string& folder) {
    const std::filesystem::path path(folder);
    const std::filesystem::path parent = path.parent_path();
    const std::string own = path.filename().string();
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    Fd parentFd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parentFd.fd < 0) {
        LOG_WARN(VPOS, "abnormal return: cannot open the engine folder " + parent.string());
        return -1;
    }
    Fd sweep(OpenLockFile(parentFd.fd, kSweepLock));
    if (sweep.fd < 0 || ::flock(sweep.fd, LOCK_EX) != 0) {
        LOG_WARN(VPOS, "abnormal return: cannot lock the engine folder " + parent.string());
        return -1;
    }
    if (::mkdirat(parentFd.fd, own.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        LOG_WARN(VPOS, "abnormal return: cannot make " + folder + ": " + std::strerror(errno));
        return -1;
    }
    {
        Fd dir(::openat(parentFd.fd, own.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        Fd lock(dir.fd < 0 ? -1 : OpenLockFile(dir.fd, kEngineFolderLock));
        if (lock.fd < 0 || ::flock(lock.fd, LOCK_SH) != 0) {
            LOG_WARN(VPOS, "abnormal return: cannot hold the engine folder " + folder);
            return -1;
        }
        lock.Release();  // held until the process ends
    }
    int removed = 0;
    for (const std::string& name : RunFolderNames(parentFd.fd)) {
        if (name == own) continue;
        Fd lock(-1);
        if (!IsLeft(parentFd.fd, name, lock)) continue;
        std::filesystem::remove_all(parent / name, ec);  // follows no link inside
        if (ec)
            LOG_WARN(VPOS,
                     "abnormal return: cannot remove " + (parent / name).string() + ": " + ec.message());
        else
            ++removed;
    }
    return removed;
}

}  // namespace Quillmead::Vostrel
