#include "platform/cab/PackageInstall.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "Common/FileUtil.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel::Cab {

namespace fs = std::filesystem;

namespace {

// A name from the package as it may appear in a log line: no control bytes, cut short.
std::string Shown(const std::string& name) {
    std::string out;
    for (unsigned char c : name.substr(0, 60)) out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    if (name.size() > 60) out += "...";
    return "\"" + out + "\"";
}

std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

std::string Join(const std::string& dir, const std::string& name) {
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// Every folder above the name ("a/b/c" -> "a", "a/b").
std::vector<std::string> ParentsOf(const std::string& name) {
    std::vector<std::string> out;
    for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
        out.push_back(name.substr(0, slash));
    return out;
}

bool ReadHead(const std::string& path, std::string& head) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[4];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n < 0) return false;
    head.assign(buffer, static_cast<size_t>(n));
    return true;
}

bool FlushFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void RemoveTree(const std::string& dir) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (ec) LOG_WARN(VPOS, "the update's staging folder stays: " + dir + ": " + ec.message());
}

// The entries' names and sizes: each name usable and once, the total within the bound, no
// name both a file and another entry's folder. total gets the expanded size.
bool CheckEntries(const std::vector<EntryInfo>& entries, const InstallLimits& limits, uint64_t& total,
                  std::string& reason) {
    std::set<std::string> names;
    total = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const EntryInfo& e = entries[i];
        const std::string where = "entry " + std::to_string(i + 1) + " " + Shown(e.name);
        const std::string problem = EntryNameProblem(e.name);
        if (!problem.empty()) {
            reason = where + " is " + problem;
            return false;
        }
        if (!names.insert(e.name).second) {
            reason = where + " is named twice";
            return false;
        }
        if (e.size > limits.maxExpandedBytes || total > limits.maxExpandedBytes - e.size) {
            reason = "the package expands past the bound of " + std::to_string(limits.maxExpandedBytes) +
                     " bytes (at " + where + ")";
            return false;
        }
        total += e.size;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        for (const std::string& parent : ParentsOf(entries[i].name)) {
            if (names.count(parent)) {
                reason = "entry " + std::to_string(i + 1) + " " + Shown(entries[i].name) + " needs " +
                         Shown(parent) +
                         " as its folder, which is both a file and the folder of another entry";
                return false;
            }
        }
    }
    return true;
}

// What is on disk must take the entry: folders above it are folders (not links, which could
// lead anywhere), and the entry itself is absent or a plain file. Fills what replacing it needs.
bool CheckEntryTarget(const EntryInfo& e, const std::string& dir, const std::string& where, PlannedFile& file,
                      std::string& reason) {
    for (const std::string& parent : ParentsOf(e.name)) {
        struct stat st {};
        if (::lstat(Join(dir, parent).c_str(), &st) != 0) break;  // made while swapping in
        if (S_ISLNK(st.st_mode)) {
            reason = where + " passes through the link " + Shown(parent);
            return false;
        }
        if (!S_ISDIR(st.st_mode)) {
            reason = where + " needs the folder " + Shown(parent) + ", which is a file";
            return false;
        }
    }
    if (!FileUtil::IsPathInside(dir, file.target)) {
        reason = where + " lies outside the program folder";
        return false;
    }
    struct stat st {};
    if (::lstat(file.target.c_str(), &st) == 0) {
        struct stat real {};
        const bool link = S_ISLNK(st.st_mode);
        if (link && ::stat(file.target.c_str(), &real) == 0) st = real;
        if (S_ISDIR(st.st_mode)) {
            reason = where + " would replace a folder";
            return false;
        }
        if (!S_ISREG(st.st_mode) && !link) {
            reason = where + " would replace something that is no file";
            return false;
        }
        file.replaces = true;
        file.mode = S_ISREG(st.st_mode) ? (st.st_mode & 0777) : 0;
    } else if (errno != ENOENT) {
        reason = Errno(where + " cannot be looked up");
        return false;
    }
    return true;
}

// Checks each expanded file against its plan (an empty one may be missing and is made) and
// gives it its mode; false with the failure's kind and text.
bool StageFiles(const std::vector<PlannedFile>& plan, const std::string& staging,
                const std::vector<std::string>& staged, InstallFailure& kind, std::string& why) {
    for (size_t i = 0; i < plan.size(); ++i) {
        const std::string path = Join(staging, staged[i]);
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 && plan[i].size == 0) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd >= 0) ::close(fd);
        }
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            static_cast<uint64_t>(st.st_size) != plan[i].size) {
            kind = InstallFailure::Refused;
            why = "entry " + Shown(plan[i].name) + " did not expand to the size the package declares";
            return false;
        }
        std::string head;
        unsigned mode = plan[i].mode;
        if (mode == 0) mode = ReadHead(path, head) ? ModeForNewFile(head) : 0644;
        if (::chmod(path.c_str(), mode) != 0 || !FlushFile(path)) {
            kind = InstallFailure::Write;
            why = Errno("entry " + Shown(plan[i].name) + " could not be staged");
            return false;
        }
    }
    return true;
}

// One step of the swap, noted so that a failure can undo exactly what was done.
struct SwapDone {
    size_t index;
    bool backedUp = false;
    bool placed = false;
};

// Puts the staged files in place, making missing folders; "" when every file is in place,
// else what failed.
std::string SwapIn(const std::vector<PlannedFile>& plan, const std::string& root, const std::string& staging,
                   const std::vector<std::string>& staged, const SwapObserver& beforeSwap,
                   std::vector<SwapDone>& done, std::vector<std::string>& madeFolders) {
    std::string swapError;
    for (size_t i = 0; i < plan.size() && swapError.empty(); ++i) {
        const PlannedFile& file = plan[i];
        if (beforeSwap) beforeSwap(file.name);
        for (const std::string& parent : ParentsOf(file.name)) {
            const std::string folder = Join(root, parent);
            struct stat st {};
            if (::lstat(folder.c_str(), &st) == 0) {
                if (S_ISDIR(st.st_mode)) continue;
                swapError = "the folder " + Shown(parent) + " is no folder any more";
                break;
            }
            if (::mkdir(folder.c_str(), 0755) != 0) {
                swapError = Errno("the folder " + Shown(parent) + " could not be made");
                break;
            }
            madeFolders.push_back(folder);
        }
        if (!swapError.empty()) break;
        done.push_back({i});
        if (file.replaces) {
            if (::rename(file.target.c_str(), Join(staging, "b" + std::to_string(i)).c_str()) != 0) {
                swapError = Errno("the old " + Shown(file.name) + " could not be moved aside");
                break;
            }
            done.back().backedUp = true;
        }
        if (::rename(Join(staging, staged[i]).c_str(), file.target.c_str()) != 0) {
            swapError = Errno(Shown(file.name) + " could not be put in place");
            break;
        }
        done.back().placed = true;
    }
    return swapError;
}

// Undoes the swap in reverse order: the new file goes, the old one comes back; false when
// something could not be put back.
bool UndoSwap(const std::vector<PlannedFile>& plan, const std::string& staging,
              const std::vector<SwapDone>& done, const std::vector<std::string>& madeFolders) {
    bool restored = true;
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        const PlannedFile& file = plan[it->index];
        if (it->backedUp) {
            if (::rename(Join(staging, "b" + std::to_string(it->index)).c_str(), file.target.c_str()) != 0) {
                restored = false;
                LOG_ERROR(VPOS, Errno("the old " + Shown(file.name) + " could not be put back"));
            }
        } else if (it->placed && ::unlink(file.target.c_str()) != 0) {
            restored = false;
            LOG_ERROR(VPOS, Errno("the new " + Shown(file.name) + " could not be removed"));
        }
    }
    for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it) ::rmdir(it->c_str());
    return restored;
}
}  // namespace

unsigned ModeForNewFile(const std::string& firstBytes) {
    const bool elf = firstBytes.size() >= 4 && firstBytes.compare(0, 4,
                                                                  "\x7f"
                                                                  "ELF") == 0;
    const bool script = firstBytes.size() >= 2 && firstBytes.compare(0, 2, "#!") == 0;
    return elf || script ? 0755 : 0644;
}

bool PlanInstall(const std::vector<EntryInfo>& entries, const std::string& programDir,
                 const InstallLimits& limits, std::vector<PlannedFile>& plan, std::string& reason) {
    plan.clear();
    if (entries.empty()) {
        reason = "the package holds no files";
        return false;
    }
    if (entries.size() > limits.maxEntries) {
        reason = "the package holds " + std::to_string(entries.size()) + " files, more than the bound of " +
                 std::to_string(limits.maxEntries);
        return false;
    }
    uint64_t total = 0;
    if (!CheckEntries(entries, limits, total, reason)) return false;

    std::vector<PlannedFile> planned;
    std::error_code ec;
    const std::string dir = fs::weakly_canonical(fs::path(programDir), ec).string();
    if (ec || dir.empty()) {
        reason = "the program folder " + programDir + " cannot be resolved";
        return false;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const EntryInfo& e = entries[i];
        const std::string where = "entry " + std::to_string(i + 1) + " " + Shown(e.name);
        PlannedFile file;
        file.name = e.name;
        file.target = Join(dir, e.name);
        file.size = e.size;
        if (!CheckEntryTarget(e, dir, where, file, reason)) return false;
        planned.push_back(std::move(file));
    }
    struct statvfs vfs {};
    if (::statvfs(dir.c_str(), &vfs) == 0) {
        const uint64_t available = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
        if (available < total) {
            reason = "not enough free space in the program folder: the package needs " +
                     std::to_string(total) + " bytes, " + std::to_string(available) + " are free";
            return false;
        }
    }
    plan = std::move(planned);
    return true;
}

InstallResult InstallPackage(const std::string& packagePath, const std::string& programDir,
                             const InstallLimits& limits, const SwapObserver& beforeSwap) {
    InstallResult result;
    auto fail = [&result](InstallFailure kind, const std::string& reason) {
        result.failure = kind;
        result.reason = reason;
        LOG_ERROR(VPOS, "update not installed: " + reason);
        return result;
    };
    std::vector<EntryInfo> entries;
    std::string error;
    if (!ListCabinetFile(packagePath, entries, &error))
        return fail(InstallFailure::Unreadable, "the package is no usable cabinet: " + error);
    std::vector<PlannedFile> plan;
    if (!PlanInstall(entries, programDir, limits, plan, error)) return fail(InstallFailure::Refused, error);

    // Staged inside the program folder: the same file system, so each swap is one rename.
    std::error_code ec;
    const std::string root = fs::weakly_canonical(fs::path(programDir), ec).string();
    std::string pattern = Join(root, ".update-staging-XXXXXX");
    if (!::mkdtemp(pattern.data())) return fail(InstallFailure::Write, Errno("no staging folder in " + root));
    const std::string staging = pattern;
    std::vector<std::string> staged;
    for (size_t i = 0; i < plan.size(); ++i) staged.push_back("n" + std::to_string(i));
    if (!ExtractCabinetFile(packagePath, staging, staged, &error)) {
        RemoveTree(staging);
        return fail(InstallFailure::Write, "the package could not be expanded: " + error);
    }
    InstallFailure kind = InstallFailure::Write;
    if (!StageFiles(plan, staging, staged, kind, error)) {
        RemoveTree(staging);
        return fail(kind, error);
    }

    std::vector<SwapDone> done;
    std::vector<std::string> madeFolders;
    const std::string swapError = SwapIn(plan, root, staging, staged, beforeSwap, done, madeFolders);
    if (swapError.empty()) {
        RemoveTree(staging);
        result.files = plan.size();
        LOG_INFO(VPOS, "update installed: " + std::to_string(plan.size()) + " files");
        return result;
    }

    const bool restored = UndoSwap(plan, staging, done, madeFolders);
    if (restored)
        RemoveTree(staging);
    else
        LOG_ERROR(VPOS, "what could not be put back is kept in " + staging);
    return fail(InstallFailure::Swap, swapError + (restored ? "; the replaced files are back"
                                                            : "; not every replaced file could be put back"));
}

}  // namespace Quillmead::Vostrel::Cab
