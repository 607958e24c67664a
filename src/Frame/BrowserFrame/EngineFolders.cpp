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
#include <mutex>
#include <utility>
#include <vector>

#include "model/CommonFunc.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

constexpr const char* kSweepLock = ".vostrel-sweep.lock";
constexpr const char* kRunPrefix = "Cache_";

using Clock = std::chrono::steady_clock;

// The lock descriptors of the folders this process holds.
std::mutex g_heldLock;
std::vector<std::pair<std::string, int>>& HeldFolders() {
    static std::vector<std::pair<std::string, int>> held;
    return held;
}

bool Vanished(const std::error_code& ec) {
    return ec == std::errc::no_such_file_or_directory;
}

// One pass over `dir`: its entries, depth first, then the folder itself, until the deadline.
// True when the folder is gone; false when time ran out, something came in meanwhile or a
// removal failed (then named in `error`).
bool RemovePass(const std::filesystem::path& dir, Clock::time_point deadline, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (Clock::now() >= deadline) return false;
        std::error_code entryEc;
        const fs::file_status status = it->symlink_status(entryEc);
        if (!entryEc && fs::is_directory(status)) {
            if (!RemovePass(it->path(), deadline, error)) return false;
            continue;
        }
        fs::remove(it->path(), entryEc);
        if (entryEc && !Vanished(entryEc)) {
            error = it->path().string() + ": " + entryEc.message();
            return false;
        }
    }
    if (ec && !Vanished(ec)) {
        error = dir.string() + ": " + ec.message();
        return false;
    }
    fs::remove(dir, ec);
    if (!ec || Vanished(ec)) return true;
    if (ec != std::errc::directory_not_empty) error = dir.string() + ": " + ec.message();
    return false;
}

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

// Whether the run folder `name` below `parentFd` is a real folder that no running copy holds
// (HoldRunFolder keeps a shared lock on the folder itself). `lock` keeps the lock taken for the
// removal.
bool IsRunFolderLeft(int parentFd, const std::string& name, Fd& lock) {
    struct stat st {};
    if (::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
        return false;
    lock.fd = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return lock.fd >= 0 && ::flock(lock.fd, LOCK_EX | LOCK_NB) == 0;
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

namespace {

// The parent of `folder` opened and its sweep lock taken; false (logged) when either fails.
bool LockParentForSweep(const std::filesystem::path& parent, Fd& parentFd, Fd& sweep) {
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    parentFd.fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd.fd < 0) {
        LOG_WARN(VPOS, "abnormal return: cannot open the folder " + parent.string());
        return false;
    }
    sweep.fd = OpenLockFile(parentFd.fd, kSweepLock);
    if (sweep.fd < 0 || ::flock(sweep.fd, LOCK_EX) != 0) {
        LOG_WARN(VPOS, "abnormal return: cannot lock the folder " + parent.string());
        return false;
    }
    return true;
}

// Removes the run folders beside `own` below `parent` that `isLeft` finds left; their number.
template <class IsLeftFn>
int RemoveLeftBeside(const std::filesystem::path& parent, int parentFd, const std::string& own,
                     IsLeftFn isLeft) {
    int removed = 0;
    for (const std::string& name : RunFolderNames(parentFd)) {
        if (name == own) continue;
        Fd lock(-1);
        if (!isLeft(parentFd, name, lock)) continue;
        std::error_code ec;
        std::filesystem::remove_all(parent / name, ec);  // follows no link inside
        if (ec)
            LOG_WARN(VPOS,
                     "abnormal return: cannot remove " + (parent / name).string() + ": " + ec.message());
        else
            ++removed;
    }
    return removed;
}

}  // namespace

int HoldEngineFolderAndRemoveLeft(const std::string& folder) {
    const std::filesystem::path path(folder);
    const std::filesystem::path parent = path.parent_path();
    const std::string own = path.filename().string();
    Fd parentFd(-1), sweep(-1);
    if (!LockParentForSweep(parent, parentFd, sweep)) return -1;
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
        std::lock_guard<std::mutex> g(g_heldLock);
        HeldFolders().emplace_back(folder, lock.Release());  // held until released or the process ends
    }
    return RemoveLeftBeside(parent, parentFd.fd, own, IsLeft);
}

int HoldRunFolderAndRemoveLeft(const std::string& folder) {
    const std::filesystem::path path(folder);
    const std::filesystem::path parent = path.parent_path();
    Fd parentFd(-1), sweep(-1);
    // Without the sweep's lock the run still holds its folder; the sweep waits for a later start.
    const bool sweeping = LockParentForSweep(parent, parentFd, sweep);
    if (!HoldRunFolder(folder)) return -1;
    return sweeping ? RemoveLeftBeside(parent, parentFd.fd, path.filename().string(), IsRunFolderLeft) : 0;
}

void ReleaseEngineFolder(const std::string& folder) {
    std::lock_guard<std::mutex> g(g_heldLock);
    auto& held = HeldFolders();
    for (auto it = held.begin(); it != held.end();) {
        if (it->first == folder) {
            ::close(it->second);
            it = held.erase(it);
        } else {
            ++it;
        }
    }
}

bool RemoveFolderWithin(const std::string& folder, std::chrono::milliseconds budget, std::string* error) {
    return RemoveFolderBy(folder, Clock::now() + budget, error);
}

bool RemoveFolderBy(const std::string& folder, Clock::time_point deadline, std::string* error) {
    std::string failure;
    // Another pass when the engine wrote in meanwhile, while there is time.
    do {
        if (RemovePass(folder, deadline, failure)) return true;
    } while (failure.empty() && Clock::now() < deadline);
    if (error) *error = failure;
    return false;
}

}  // namespace Quillmead::Vostrel
