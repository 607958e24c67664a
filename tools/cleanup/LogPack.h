#pragma once
// The clean-up of one log folder: every past day within the keep window is packed into
// "old/<day>.zip" and its files removed, days beyond the window are deleted, and so are
// archives beyond it. Days are keyed by the log files' names (zip21) or last-write dates (zip18).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tidewell {

// "yyyy_mm_dd" of the local date; TIDEWELL_TODAY (same form) fixes it for tests.
std::string TodayKey();
// A path as UTF-8 for log lines and archive entry names: each part between slashes that is not
// UTF-8 is read as GBK (the code page of older versions' names), else its bad bytes become
// U+FFFD, so one such part leaves the others as they are.
std::string ShownPath(const std::string& path);
// "yyyy_mm_dd" of a local time.
std::string DayKeyOfTime(int64_t unixSeconds);
// The leading decimal integer of the text as strtol reads it: "abc" -> 0, "12x" -> 12, " -3" -> -3;
// values beyond 32 bits are held at the nearest limit.
int32_t ParseKeepCount(const std::string& text);
// True when NUMBER_OF_PROCESSORS (trimmed) is an integer >= 2; when the variable is not set, the
// machine's own count decides.
bool IsMultiProcessor();

struct PackCounts {
    int daysArchived = 0;
    int daysDeleted = 0;
    int archivesFailed = 0;
    int filesNotDeleted = 0;
};

class CLogPack {
public:
    CLogPack(const std::string& logFolder, int32_t keepCount);
    ~CLogPack() = default;
    CLogPack(const CLogPack&) = delete;
    CLogPack& operator=(const CLogPack&) = delete;

    // False when the log folder is missing or unreadable, or holds no keyed file.
    bool Run();
    bool ScanLogs();
    void PackLogs();
    bool ScanZips();
    static std::string GetZipDayKey(const std::string& path);
    void PruneZips();
    // Deletes each path in order; one that cannot be deleted is logged and skipped.
    void DeleteFiles(const std::vector<std::string>& paths);

    virtual std::string GetDayKey(const std::string& path) const = 0;

    // The day that is never packed or deleted; TodayKey() unless set.
    void SetToday(const std::string& key) { m_today = key; }
    const std::string& Today() const { return m_today; }
    int32_t KeepCount() const { return m_keepCount; }
    const std::string& ArchiveFolder() const { return m_archiveFolder; }
    const PackCounts& Counts() const { return m_counts; }

private:
    // Writes the day's archive beside its final name and renames it into place once it is
    // complete and on disk; false leaves any earlier archive and the day's files as they are.
    bool PackDay(const std::string& key, const std::vector<std::string>& files);
    // Files lying directly in the folder, in listing order; false when it cannot be listed.
    static bool ListFiles(const std::string& folder, std::vector<std::string>& out);

    bool m_multiProcessor;
    std::string m_logFolder;
    std::string m_archiveFolder;
    int32_t m_keepCount;
    std::string m_today;
    std::map<std::string, std::vector<std::string>> m_dayMap;
    std::map<std::string, std::vector<std::string>> m_zipMap;
    PackCounts m_counts;
};

// "zip18": keyed by the file's last-write date; any keep count.
class CLogPackForV18 : public CLogPack {
public:
    CLogPackForV18(const std::string& logFolder, int32_t keepCount);
    std::string GetDayKey(const std::string& path) const override;
};

// "zip21": keyed by the first ten characters of "*.log" names; keep counts outside 0..10 become 10.
class CLogPackForV21 : public CLogPack {
public:
    CLogPackForV21(const std::string& logFolder, int32_t keepCount);
    std::string GetDayKey(const std::string& path) const override;
};

}  // namespace Tidewell
