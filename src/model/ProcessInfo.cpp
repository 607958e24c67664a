/*
 * Reports memory use from /proc and the version and date of a program file. The two memory getters
 * read a file and leave the parsing to functions that take its text, with -1 for a value that
 * cannot be had. The version is not read from the file: SetProgramFileVersion stores it under a
 * lock, and ReadFileVersion returns it for the running executable alone.
 */
#include "model/ProcessInfo.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <sstream>

#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

// The number after "<key>:" in a /proc text, -1 when absent.
long long ProcField(const std::string& text, const std::string& key) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The key must stand at the start of the line and be followed by its colon, so a longer
        // name with the same beginning does not match.
        if (line.rfind(key + ":", 0) != 0) continue;
        long long value = -1;
        // sscanf skips the padding before the number and stops at the unit after it.
        if (std::sscanf(line.c_str() + key.size() + 1, "%lld", &value) == 1) return value;
        return -1;
    }
    return -1;
}

std::mutex g_versionLock;
FileVersion g_programVersion{1, 0, 0, 0};

}  // namespace

// A total of 8000 with 2000 available gives 75 percent. A total of 0 is refused because it is the
// divisor; 0 available is valid and gives 100.
double MemoryLoadFromMeminfo(const std::string& meminfo) {
    const long long total = ProcField(meminfo, "MemTotal");
    const long long avail = ProcField(meminfo, "MemAvailable");
    if (total <= 0 || avail < 0) return -1.0;
    return 100.0 * (1.0 - static_cast<double>(avail) / static_cast<double>(total));
}

int32_t WorkingSetFromStatus(const std::string& status) {
    const long long kb = ProcField(status, "VmRSS");
    return kb < 0 ? -1 : static_cast<int32_t>(kb);
}

double GetMemoryLoad() {
    std::string text;
    if (!FileUtil::ReadFile("/proc/meminfo", text)) return -1.0;
    return MemoryLoadFromMeminfo(text);
}

int32_t GetWorkingSetKB() {
    std::string text;
    if (!FileUtil::ReadFile("/proc/self/status", text)) return -1;
    return WorkingSetFromStatus(text);
}

// GDI objects belong to Windows, so the count is a constant 0 here.
int32_t GetGdiObjectCount() {
    return 0;
}

void SetProgramFileVersion(const FileVersion& version) {
    std::lock_guard<std::mutex> g(g_versionLock);
    g_programVersion = version;
}

std::optional<FileVersion> ReadFileVersion(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path self = fs::canonical("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    // Both paths are made canonical, so a symbolic link or relative path to the running program
    // matches. A path that does not resolve gives no version and no exception, because the error
    // goes to ec.
    const fs::path target = fs::canonical(path, ec);
    if (ec || target != self) return std::nullopt;
    std::lock_guard<std::mutex> g(g_versionLock);
    return g_programVersion;
}

std::string FormatFileVersion(const FileVersion& v) {
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.release) + "." +
           std::to_string(v.build);
}

std::string GetSystemVersion(const std::string& path) {
    if (StringUtil::Trim(path).empty()) return std::string();
    std::string text;
    try {
        if (auto v = ReadFileVersion(path)) text = FormatFileVersion(*v);
        struct statx stx {};
        if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &stx) == 0) {
            // Not every file system records a creation time; stx_mask tells whether it was filled
            // in, and otherwise the modification time is used. The date is in UTC.
            const time_t when = (stx.stx_mask & STATX_BTIME) ? static_cast<time_t>(stx.stx_btime.tv_sec)
                                                             : static_cast<time_t>(stx.stx_mtime.tv_sec);
            struct tm t {};
            gmtime_r(&when, &t);
            char buf[32];
            std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
            text += " ";
            text += buf;
        }
    } catch (const std::exception& e) {
        LOG_ERROR("TAboutForm::GetSystemVersion", e.what());
    }
    return text;
}

}  // namespace Quillmead::Vostrel
