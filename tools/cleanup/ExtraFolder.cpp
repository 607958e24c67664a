#include "tools/cleanup/ExtraFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "runtime/Loger.h"
#include "tools/cleanup/LogPack.h"

namespace Tidewell {

namespace {

// Every step works on open folder handles and never follows a symbolic link, so a link
// planted or swapped in while the walk runs cannot lead it out of the folder it was given.
constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool AllDigits(const std::string& s, size_t minLen, size_t maxLen) {
    if (s.size() < minLen || s.size() > maxLen) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::vector<std::string> Names(int dirFd) {
    std::vector<std::string> names;
    int fd = ::dup(dirFd);
    if (fd < 0) return names;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (dirent* e = ::readdir(dir)) names.emplace_back(e->d_name);
    ::closedir(dir);
    return names;
}

// Empties the open folder depth first; true when nothing is left in it. A symbolic link is
// removed as a link; entries whose names begin with '.' stay, and so do the folders above them.
bool DeleteFolderTree(int dirFd) {
    bool empty = true;
    for (const std::string& name : Names(dirFd)) {
        if (name == "." || name == "..") continue;
        if (name[0] == '.') {
            empty = false;
            continue;
        }
        struct stat st {};
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            empty = false;
            continue;
        }
        if (!S_ISDIR(st.st_mode)) {
            if (::unlinkat(dirFd, name.c_str(), 0) != 0) empty = false;
            continue;
        }
        int sub = ::openat(dirFd, name.c_str(), kDirFlags);
        if (sub < 0) {
            empty = false;
            continue;
        }
        ::fchmod(sub, (st.st_mode & 07777) | S_IRWXU);  // a read-only folder is emptied too
        bool subEmpty = DeleteFolderTree(sub);
        ::close(sub);
        if (!subEmpty || ::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) != 0) empty = false;
    }
    return empty;
}

// Opens `relative` below the open folder one component at a time without following links.
int OpenBelow(int baseFd, const std::string& relative) {
    int fd = ::dup(baseFd);
    for (const std::string& part : StringUtil::Split(relative, '/')) {
        if (part.empty()) continue;
        int next = ::openat(fd, part.c_str(), kDirFlags);
        int err = errno;
        ::close(fd);
        if (next < 0) {
            errno = err;
            return -1;
        }
        fd = next;
    }
    return fd;
}

void DeleteSiblingFolders(int parentFd, const std::string& parent, const std::string& kept,
                          const std::string& fragment) {
    for (const std::string& name : Names(parentFd)) {
        if (name[0] == '.') continue;
        struct stat st {};
        if (::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
            continue;
        if (parent + "/" + name == kept) continue;
        if (!IsRunFolderName(name, fragment)) continue;
        int fd = ::openat(parentFd, name.c_str(), kDirFlags);
        if (fd < 0) continue;
        // A running instance keeps a shared lock on its run folders.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            LOG_INFO(VPOS, "kept " + ShownPath(name) + ": a running instance holds it");
            ::close(fd);
            continue;
        }
        ::fchmod(fd, (st.st_mode & 07777) | S_IRWXU);
        bool empty = DeleteFolderTree(fd);
        bool removed = empty && ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0;
        ::close(fd);
        if (!removed) LOG_INFO(VPOS, "could not remove all of " + ShownPath(name));
    }
}

}  // namespace

FolderSplit SplitFolderArgument(const std::string& folder) {
    const std::string path = FileUtil::ToSlashes(folder);
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return {};
    std::string name = path.substr(slash + 1);
    size_t underscore = name.find('_');
    if (underscore == std::string::npos || underscore == 0) return {};
    return {path.substr(0, slash), name.substr(0, underscore)};
}

bool IsRunFolderName(const std::string& name, const std::string& fragment) {
    if (fragment.empty() || !StringUtil::StartsWith(name, fragment + "_")) return false;
    std::vector<std::string> parts = StringUtil::Split(name.substr(fragment.size() + 1), '_');
    if (parts.size() != 7 && parts.size() != 8) return false;
    if (!AllDigits(parts[0], 4, 4)) return false;
    for (size_t i = 1; i < 6; ++i)
        if (!AllDigits(parts[i], 2, 2)) return false;
    for (size_t i = 6; i < parts.size(); ++i)
        if (!AllDigits(parts[i], 1, 10)) return false;
    return true;
}

void CleanExtraFolder(const std::string& folder, const std::string& programFolder) {
    if (folder.empty()) return;
    const std::string kept = FileUtil::ToSlashes(folder);
    FolderSplit split = SplitFolderArgument(kept);
    if (split.parent.empty()) return;

    std::string base = FileUtil::ToSlashes(programFolder);
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    std::string relative;
    if (split.parent != base) {
        if (!StringUtil::StartsWith(split.parent, base + "/")) {
            LOG_WARN(VPOS,
                     "abnormal return: " + ShownPath(split.parent) + " is not below the program folder");
            return;
        }
        relative = split.parent.substr(base.size() + 1);
    }
    for (const std::string& part : StringUtil::Split(relative, '/')) {
        if (part == "." || part == "..") {
            LOG_WARN(VPOS, "abnormal return: " + ShownPath(split.parent) + " leaves the program folder");
            return;
        }
    }
    int baseFd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (baseFd < 0) return;
    int parentFd = OpenBelow(baseFd, relative);
    ::close(baseFd);
    if (parentFd < 0) {
        if (errno != ENOENT)
            LOG_WARN(VPOS, "abnormal return: cannot open " + ShownPath(split.parent) + " without links");
        return;
    }
    DeleteSiblingFolders(parentFd, split.parent, kept, split.fragment);
    ::close(parentFd);
}

}  // namespace Tidewell
