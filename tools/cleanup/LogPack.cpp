#include "tools/cleanup/LogPack.h"

#include <fcntl.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <thread>

#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "runtime/Loger.h"
#include "runtime/Utf8.h"

namespace fs = std::filesystem;

namespace Tidewell {

namespace {

constexpr size_t kChunk = 64 * 1024;

bool IsDayKeyText(const std::string& s) {
    if (s.size() != 10 || s[4] != '_' || s[7] != '_') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

std::string BareName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string ShownPath(const std::string& path) {
    if (IsValidUtf8(path)) return path;
    std::string out;
    for (size_t from = 0; from <= path.size();) {
        size_t slash = path.find('/', from);
        if (slash == std::string::npos) slash = path.size();
        const std::string_view part(path.data() + from, slash - from);
        std::string converted;
        if (IsValidUtf8(part))
            out += part;
        else if (GbkToUtf8(part, converted) && IsValidUtf8(converted))
            out += converted;
        else
            out += ToValidUtf8(part);
        if (slash < path.size()) out += '/';
        from = slash + 1;
    }
    return out;
}

namespace {

// Entry-name flag: the name is UTF-8.
constexpr uLong kZipUtf8Flag = 1u << 11;

// Flushes a finished file (or a folder's entry list) to the disk.
bool SyncPath(const std::string& path, bool folder) {
    int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

std::string DayKeyOfTime(int64_t unixSeconds) {
    time_t t = static_cast<time_t>(unixSeconds);
    struct tm tmv {};
    if (!localtime_r(&t, &tmv)) return {};
    char buf[16];
    strftime(buf, sizeof buf, "%Y_%m_%d", &tmv);
    return buf;
}

std::string TodayKey() {
    if (const char* fixed = std::getenv("TIDEWELL_TODAY"); fixed && IsDayKeyText(fixed)) return fixed;
    return DayKeyOfTime(static_cast<int64_t>(std::time(nullptr)));
}

int32_t ParseKeepCount(const std::string& text) {
    errno = 0;
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

bool IsMultiProcessor() {
    const char* env = std::getenv("NUMBER_OF_PROCESSORS");
    if (!env) return std::thread::hardware_concurrency() >= 2;
    int64_t n = 0;
    return StringUtil::TryStrToInt64(StringUtil::Trim(env), n) && n >= 2;
}

// ---------------------------------------------------------------------------

CLogPack::CLogPack(const std::string& logFolder, int32_t keepCount)
    : m_multiProcessor(IsMultiProcessor()),
      m_logFolder(FileUtil::ToSlashes(logFolder)),
      m_archiveFolder(m_logFolder + "/old"),
      m_keepCount(keepCount),
      m_today(TodayKey()) {}

bool CLogPack::Run() {
    std::error_code ec;
    if (!fs::is_directory(m_logFolder, ec)) {
        LOG_WARN(VPOS, "abnormal return: the log folder " + ShownPath(m_logFolder) + " does not exist");
        return false;
    }
    if (!fs::is_directory(m_archiveFolder, ec)) {
        fs::create_directories(m_archiveFolder, ec);
        // Packing then fails day by day and keeps every file; pruning still runs.
        if (ec) LOG_ERROR(VPOS, "cannot create " + ShownPath(m_archiveFolder) + ": " + ec.message());
    }
    if (!ScanLogs()) return false;
    PackLogs();
    if (ScanZips()) PruneZips();
    return true;
}

bool CLogPack::ListFiles(const std::string& folder, std::vector<std::string>& out) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    if (ec) {
        LOG_ERROR(VPOS, "cannot list " + ShownPath(folder) + ": " + ec.message());
        return false;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            LOG_ERROR(VPOS, "listing " + ShownPath(folder) + " stopped: " + ec.message());
            break;
        }
        std::error_code dirEc;
        if (it->is_directory(dirEc)) continue;
        out.push_back(folder + "/" + it->path().filename().string());
    }
    return true;
}

bool CLogPack::ScanLogs() {
    std::vector<std::string> files;
    if (!ListFiles(m_logFolder, files)) return false;
    for (const std::string& path : files) {
        std::string key = GetDayKey(path);
        if (StringUtil::Trim(key).empty()) continue;
        m_dayMap[key].push_back(path);
    }
    return !m_dayMap.empty();
}

void CLogPack::PackLogs() {
    const std::string today = m_today;
    int32_t number = 0;
    for (auto it = m_dayMap.rbegin(); it != m_dayMap.rend(); ++it) {
        ++number;
        const auto& [key, files] = *it;
        // Today's files are the ones being written: never archived, and never deleted even
        // when the keep window is smaller than one day.
        if (key == today) continue;
        if (number > m_keepCount) {
            DeleteFiles(files);
            ++m_counts.daysDeleted;
            continue;
        }
        if (!m_multiProcessor) continue;
        if (PackDay(key, files)) {
            DeleteFiles(files);
            ++m_counts.daysArchived;
        } else {
            ++m_counts.archivesFailed;
        }
    }
}

bool CLogPack::PackDay(const std::string& key, const std::vector<std::string>& files) {
    const std::string target = m_archiveFolder + "/" + key + ".zip";
    const std::string part = target + ".part";
    zipFile zip = zipOpen64(part.c_str(), APPEND_STATUS_CREATE);
    if (!zip) {
        LOG_ERROR(VPOS, "cannot create the archive " + ShownPath(part) + ": " + std::strerror(errno));
        return false;
    }
    std::string failure;
    std::vector<char> buf(kChunk);
    for (const std::string& path : files) {
        FILE* in = std::fopen(path.c_str(), "rb");
        if (!in) {
            failure = "cannot read " + ShownPath(path) + ": " + std::strerror(errno);
            break;
        }
        struct stat st {};
        zip_fileinfo info{};
        if (::fstat(fileno(in), &st) == 0) {
            time_t t = st.st_mtime;
            struct tm tmv {};
            if (localtime_r(&t, &tmv)) {
                info.tmz_date = {static_cast<uInt>(tmv.tm_sec),  static_cast<uInt>(tmv.tm_min),
                                 static_cast<uInt>(tmv.tm_hour), static_cast<uInt>(tmv.tm_mday),
                                 static_cast<uInt>(tmv.tm_mon),  static_cast<uInt>(tmv.tm_year + 1900)};
            }
        }
        const int zip64 = st.st_size >= 0xffffffffLL ? 1 : 0;
        const std::string entry = ShownPath(BareName(path));
        if (zipOpenNewFileInZip4_64(zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                    nullptr, 0, 0, kZipUtf8Flag, zip64) != ZIP_OK) {
            failure = "cannot add " + entry + " to " + ShownPath(part);
            std::fclose(in);
            break;
        }
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), in)) > 0) {
            if (zipWriteInFileInZip(zip, buf.data(), static_cast<unsigned>(n)) != ZIP_OK) {
                failure = "cannot write " + ShownPath(part) + " (disk full?)";
                break;
            }
        }
        if (failure.empty() && std::ferror(in)) failure = "read error in " + ShownPath(path);
        std::fclose(in);
        if (zipCloseFileInZip(zip) != ZIP_OK && failure.empty())
            failure = "cannot finish " + entry + " in " + ShownPath(part);
        if (!failure.empty()) break;
    }
    if (zipClose(zip, nullptr) != ZIP_OK && failure.empty())
        failure = "cannot close " + ShownPath(part) + " (disk full?)";
    if (failure.empty() && !SyncPath(part, false))
        failure = "cannot flush " + ShownPath(part) + ": " + std::strerror(errno);
    if (failure.empty() && std::rename(part.c_str(), target.c_str()) != 0)
        failure = "cannot rename " + ShownPath(part) + ": " + std::strerror(errno);
    if (!failure.empty()) {
        std::remove(part.c_str());
        LOG_ERROR(VPOS, failure + "; the files of " + key + " are kept");
        return false;
    }
    SyncPath(m_archiveFolder, true);
    return true;
}

bool CLogPack::ScanZips() {
    std::vector<std::string> files;
    if (!ListFiles(m_archiveFolder, files)) return false;
    for (const std::string& path : files) m_zipMap[GetZipDayKey(path)].push_back(path);
    return !m_zipMap.empty();
}

std::string CLogPack::GetZipDayKey(const std::string& path) {
    std::string name = BareName(path);
    if (!StringUtil::EndsWith(name, ".zip")) return {};
    return name.substr(0, 10);
}

void CLogPack::PruneZips() {
    int32_t number = 0;
    for (auto it = m_zipMap.rbegin(); it != m_zipMap.rend(); ++it)
        if (++number > m_keepCount) DeleteFiles(it->second);
}

void CLogPack::DeleteFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (std::remove(path.c_str()) != 0) {
            ++m_counts.filesNotDeleted;
            LOG_WARN(VPOS, "cannot delete " + ShownPath(path) + ": " + std::strerror(errno));
        }
    }
}

// ---------------------------------------------------------------------------

CLogPackForV18::CLogPackForV18(const std::string& logFolder, int32_t keepCount)
    : CLogPack(logFolder, keepCount) {}

std::string CLogPackForV18::GetDayKey(const std::string& path) const {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return Today();
    std::string key = DayKeyOfTime(static_cast<int64_t>(st.st_mtime));
    return key.empty() ? Today() : key;
}

CLogPackForV21::CLogPackForV21(const std::string& logFolder, int32_t keepCount)
    : CLogPack(logFolder, keepCount < 0 || keepCount > 10 ? 10 : keepCount) {}

std::string CLogPackForV21::GetDayKey(const std::string& path) const {
    std::string name = BareName(path);
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.compare(dot, std::string::npos, ".log") != 0) return {};
    return name.substr(0, 10);
}

}  // namespace Tidewell
