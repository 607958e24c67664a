#include <fcntl.h>
#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <sys/file.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "platform/aes/AesText.h"
#include "runtime/Loger.h"
#include "tools/ToolProcess.h"
#include "tools/cleanup/ExtraFolder.h"
#include "tools/cleanup/LogPack.h"

namespace fs = std::filesystem;

namespace Tidewell {
namespace {

const char* const kToday = "2021_08_12";

std::string Day(int d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "2021_08_%02d", d);
    return buf;
}

void WriteFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Noon of the day in local time, for the last-write dates zip18 keys by.
fs::file_time_type NoonOf(const std::string& day) {
    struct tm tmv {};
    tmv.tm_year = std::stoi(day.substr(0, 4)) - 1900;
    tmv.tm_mon = std::stoi(day.substr(5, 2)) - 1;
    tmv.tm_mday = std::stoi(day.substr(8, 2));
    tmv.tm_hour = 12;
    tmv.tm_isdst = -1;
    auto sys = std::chrono::system_clock::from_time_t(std::mktime(&tmv));
    return std::chrono::file_clock::from_sys(sys);
}

std::map<std::string, std::string> ZipEntries(const fs::path& zip) {
    std::map<std::string, std::string> out;
    unzFile z = unzOpen64(zip.c_str());
    EXPECT_NE(z, nullptr) << zip;
    if (!z) return out;
    for (int rc = unzGoToFirstFile(z); rc == UNZ_OK; rc = unzGoToNextFile(z)) {
        char name[256];
        unz_file_info64 info;
        EXPECT_EQ(unzGetCurrentFileInfo64(z, &info, name, sizeof name, nullptr, 0, nullptr, 0), UNZ_OK);
        EXPECT_EQ(info.compression_method, 8u) << name;  // Deflate
        EXPECT_EQ(unzOpenCurrentFile(z), UNZ_OK);
        std::string content;
        char buf[65536];
        int n;
        while ((n = unzReadCurrentFile(z, buf, sizeof buf)) > 0) content.append(buf, static_cast<size_t>(n));
        EXPECT_EQ(n, 0) << name;
        EXPECT_EQ(unzCloseCurrentFile(z), UNZ_OK) << name << ": CRC";
        out[name] = content;
    }
    unzClose(z);
    return out;
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(folder, ec)) out.insert(e.path().filename().string());
    return out;
}

// A program folder with one account's log folder of twelve days, today the newest; 2021_08_05
// has two files. The names follow the program's log files: the day key first.
struct Fixture {
    ToolTest::TempDir dir{"tidewell"};
    fs::path program = dir.path;
    fs::path logs = program / "log" / "acct";
    fs::path old = logs / "old";

    static std::string LogName(int d) { return Day(d) + "_abc123.log"; }

    void MakeDays(bool byDate = false) {
        for (int d = 1; d <= 12; ++d) {
            fs::path p = logs / (byDate ? "note_" + Day(d) + ".txt" : LogName(d));
            WriteFile(p, "day " + Day(d) + "\n" + std::string(static_cast<size_t>(d) * 1000, 'A' + d));
            if (byDate) fs::last_write_time(p, NoonOf(Day(d)));
        }
        if (!byDate) WriteFile(logs / (Day(5) + "_call.log"), "call log of day 5");
    }
    void MakeArchives(int first, int count) {
        for (int d = first; d < first + count; ++d)
            WriteFile(old / ("2021_07_" + std::string(d < 10 ? "0" : "") + std::to_string(d) + ".zip"),
                      "zip");
    }
    // Which of the twelve days still have their files.
    std::set<std::string> DaysLeft(bool byDate = false) const {
        std::set<std::string> out;
        for (int d = 1; d <= 12; ++d)
            if (fs::exists(logs / (byDate ? "note_" + Day(d) + ".txt" : LogName(d)))) out.insert(Day(d));
        return out;
    }
    ToolTest::Outcome Run(std::vector<std::string> args, const std::string& processors = "1",
                          long fileSizeLimit = 0, const std::string& cwd = "") const {
        args.insert(args.begin(), TIDEWELL_EXE);
        return ToolTest::Run(args,
                             {{"VOSTREL_HOME", program.string()},
                              {"TIDEWELL_TODAY", kToday},
                              {"NUMBER_OF_PROCESSORS", processors},
                              {"VOSTREL_LOG_STDERR", ""}},
                             fileSizeLimit, cwd);
    }
    // Every line of the tool's own log.
    std::string ToolLog() const {
        std::string out;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(program / "log" / "Tidewell", ec)) {
            if (e.path().extension() != ".log") continue;
            std::ifstream in(e.path());
            for (std::string line; std::getline(in, line);) {
                std::string plain;
                if (AesText::DecryptFromHex(line, kDefaultLogKey, kDefaultLogIv, plain)) out += plain + "\n";
            }
        }
        return out;
    }
};

std::set<std::string> NewestDays(int count) {
    std::set<std::string> out;
    for (int d = 12; d > 12 - count && d >= 1; --d) out.insert(Day(d));
    return out;
}

// ---------------------------------------------------------------------------

TEST(TidewellCore, KeepCountIsTheLeadingInteger) {
    const struct {
        const char* text;
        int32_t keep;
    } cases[] = {
        {"10", 10}, {"abc", 0}, {"12x", 12}, {" -3", -3}, {"+7", 7}, {"", 0}, {"99999999999", INT32_MAX}};
    for (const auto& c : cases) EXPECT_EQ(ParseKeepCount(c.text), c.keep) << c.text;

    const struct {
        int32_t given, v21, v18;
    } clamps[] = {{0, 0, 0}, {5, 5, 5}, {10, 10, 10}, {11, 10, 11}, {-1, 10, -1}};
    for (const auto& c : clamps) {
        EXPECT_EQ(CLogPackForV21("x", c.given).KeepCount(), c.v21) << c.given;
        EXPECT_EQ(CLogPackForV18("x", c.given).KeepCount(), c.v18) << c.given;
    }
}

TEST(TidewellCore, DayKeysOfLogAndArchiveNames) {
    CLogPackForV21 pack("/logs", 10);
    const struct {
        const char* name;
        const char* logKey;
        const char* zipKey;
    } cases[] = {
        {"2021_08_08_abc123.log", "2021_08_08", ""},
        {"abc.log", "abc.log", ""},
        {"X.LOG", "", ""},
        {"readme.txt", "", ""},
        {"2021_08_08.log.bak", "", ""},
        {"2021_08_08.zip", "", "2021_08_08"},
        {"x.zip", "", "x.zip"},
        {"2021_08_08.ZIP", "", ""},
        {"2021_08_08.zip.part", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pack.GetDayKey(std::string("/logs/") + c.name), c.logKey) << c.name;
        EXPECT_EQ(CLogPack::GetZipDayKey(std::string("/logs/old/") + c.name), c.zipKey) << c.name;
    }
}

TEST(TidewellCore, MultiProcessorFlagFromTheEnvironment) {
    const struct {
        const char* value;
        bool multi;
    } cases[] = {{"4", true}, {" 2 ", true},  {"1", false}, {"0", false},
                 {"", false}, {"abc", false}, {"3x", false}};
    for (const auto& c : cases) {
        ::setenv("NUMBER_OF_PROCESSORS", c.value, 1);
        EXPECT_EQ(IsMultiProcessor(), c.multi) << c.value;
    }
    ::unsetenv("NUMBER_OF_PROCESSORS");
}

TEST(TidewellCore, FileThatCannotBeDeletedDoesNotStopTheRest) {
    ToolTest::TempDir dir("tidewell_del");
    const fs::path kept = dir.path / "b.log";
    WriteFile(kept, "b");
    CLogPackForV21 pack(dir.path.string(), 10);
    pack.DeleteFiles({(dir.path / "gone.log").string(), kept.string()});
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_EQ(pack.Counts().filesNotDeleted, 1);
}

TEST(TidewellCore, SplitFolderArgument) {
    const struct {
        const char* folder;
        const char* parent;
        const char* fragment;
    } cases[] = {
        {"/app/Temp/Temp_2021_08_08_10_00_00_2", "/app/Temp", "Temp"},
        {"C:\\App\\Temp\\Temp_2021_08_08_10_00_00_2", "C:/App/Temp", "Temp"},
        {"/app/NewCef/Cache_x_y", "/app/NewCef", "Cache"},
        {"Temp_x", "", ""},
        {"/app/TempX", "", ""},
        {"/app/_x", "", ""},
        {"/Temp_x", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        FolderSplit s = SplitFolderArgument(c.folder);
        EXPECT_EQ(s.parent, c.parent) << c.folder;
        EXPECT_EQ(s.fragment, c.fragment) << c.folder;
    }
}

TEST(TidewellCore, RunFolderNamesAreFragmentUnderscoreAndStamp) {
    const struct {
        const char* name;
        bool match;
    } cases[] = {
        {"Temp_2021_08_07_09_00_00_1", true},
        {"Temp_2021_08_07_09_00_00_12_4242", true},
        {"OldTemp", false},
        {"OldTemp_2021_08_07_09_00_00_1", false},
        {"temp_2021_08_07_09_00_00_1", false},
        {"Temp_x", false},
        {"Temp_2021_08_07_09_00_00", false},
        {"Temp_2021_08_07_09_00_00_1_2_3", false},
        {"Temp_2021_8_07_09_00_00_1", false},
        {"Temp_2021_08_07_09_00_00_1_", false},
        {"Temp_2021_08_07_09_00_00_1x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsRunFolderName(c.name, "Temp"), c.match) << c.name;
    EXPECT_FALSE(IsRunFolderName("Cache_2021_08_07_09_00_00_1", "Temp"));
}

// ---------------------------------------------------------------------------

TEST(TidewellRun, PacksPastDaysDeletesBeyondKeepAndLeavesToday) {
    Fixture f;
    f.MakeDays();
    WriteFile(f.logs / "readme.txt", "readme");
    WriteFile(f.logs / "X.LOG", "upper");
    const std::string day5Call = ReadFile(f.logs / (Day(5) + "_call.log"));
    std::map<int, std::string> contents;
    for (int d = 1; d <= 12; ++d) contents[d] = ReadFile(f.logs / Fixture::LogName(d));

    // As the program starts it: relative to the program folder, in the Windows form.
    ToolTest::Outcome out = f.Run({"zip21", "log\\acct", "10"}, "4", 0, f.program.string());
    EXPECT_TRUE(out.exited);
    EXPECT_EQ(out.code, 0);

    EXPECT_EQ(f.DaysLeft(), std::set<std::string>{kToday});
    EXPECT_EQ(ReadFile(f.logs / "readme.txt"), "readme");
    EXPECT_EQ(ReadFile(f.logs / "X.LOG"), "upper");
    std::set<std::string> archives;
    for (int d = 3; d <= 11; ++d) archives.insert(Day(d) + ".zip");
    EXPECT_EQ(Names(f.old), archives);
    for (int d = 3; d <= 11; ++d) {
        std::map<std::string, std::string> want{{Fixture::LogName(d), contents[d]}};
        if (d == 5) want[Day(5) + "_call.log"] = day5Call;
        EXPECT_EQ(ZipEntries(f.old / (Day(d) + ".zip")), want) << d;
    }
    EXPECT_FALSE(fs::exists(f.logs / (Day(5) + "_call.log")));
    EXPECT_NE(f.ToolLog().find("zip21 done: 9 days archived, 2 deleted"), std::string::npos) << f.ToolLog();
}

TEST(TidewellRun, NamesInAnotherCodePageAreUtf8InTheArchiveAndTheLog) {
    // A program folder named in UTF-8 and an account folder and a log file named in GBK by an
    // older version, beside a log file named in UTF-8.
    const std::string gbkVisitor = "\xB7\xC3\xBF\xCD";  // 访客
    const std::string gbkService = "\xBF\xCD\xB7\xFE";  // 客服
    Fixture f;
    f.program = f.dir.path / "程序";
    f.logs = f.program / "log" / gbkService;
    f.old = f.logs / "old";
    f.MakeDays();
    WriteFile(f.logs / (Day(3) + "_" + gbkVisitor + ".log"), "gbk name");
    WriteFile(f.logs / (Day(3) + "_客服.log"), "utf-8 name");
    ASSERT_EQ(f.Run({"zip21", f.logs.string(), "10"}, "4").code, 0);

    const fs::path zip = f.old / (Day(3) + ".zip");
    unzFile z = unzOpen64(zip.c_str());
    ASSERT_NE(z, nullptr);
    std::map<std::string, unsigned long> flags;
    for (int rc = unzGoToFirstFile(z); rc == UNZ_OK; rc = unzGoToNextFile(z)) {
        char name[256];
        unz_file_info64 info;
        ASSERT_EQ(unzGetCurrentFileInfo64(z, &info, name, sizeof name, nullptr, 0, nullptr, 0), UNZ_OK);
        flags[name] = info.flag;
    }
    unzClose(z);
    const std::set<std::string> names{Fixture::LogName(3), Day(3) + "_访客.log", Day(3) + "_客服.log"};
    std::set<std::string> entries;
    for (const auto& [name, content] : ZipEntries(zip)) entries.insert(name);
    EXPECT_EQ(entries, names);
    for (const std::string& name : names) {
        ASSERT_TRUE(flags.count(name)) << name;
        EXPECT_NE(flags[name] & (1u << 11), 0u) << name << ": the UTF-8 flag";
    }

    // A log line names the GBK folder inside the UTF-8 program folder, both readable.
    ASSERT_EQ(f.Run({"zip21", (f.program / "log" / (gbkVisitor + "_gone")).string(), "10"}, "4").code, 0);
    EXPECT_NE(
        f.ToolLog().find("the log folder " + (f.program / "log" / "访客_gone").string() + " does not exist"),
        std::string::npos)
        << f.ToolLog();
}

TEST(TidewellRun, SingleProcessorOnlyDeletesAndPrunes) {
    Fixture f;
    f.MakeDays();
    f.MakeArchives(1, 12);
    WriteFile(f.old / "notes.txt", "notes");
    EXPECT_EQ(f.Run({"zip21", f.logs.string(), "10"}, "1").code, 0);
    EXPECT_EQ(f.DaysLeft(), NewestDays(10));
    std::set<std::string> archives;
    for (int d = 3; d <= 12; ++d)
        archives.insert("2021_07_" + std::string(d < 10 ? "0" : "") + std::to_string(d) + ".zip");
    EXPECT_EQ(Names(f.old), archives);
}

TEST(TidewellRun, KeepCountsOfBothModes) {
    const struct {
        const char* mode;
        const char* keep;
        bool abcLog;
        int daysLeft;  // the newest ones; today always stays
        size_t archivesLeft;
    } cases[] = {
        {"zip21", "10", false, 10, 3},
        {"zip21", "11", false, 10, 3},
        {"zip21", "-1", false, 10, 3},
        {"zip21", "12x", false, 10, 3},
        {"zip21", "abc", false, 1, 0},
        {"zip21", "0", false, 1, 0},
        {"zip21", "3", false, 3, 3},
        // abc.log sorts after every date and takes the first place of the window.
        {"zip21", "10", true, 9, 3},
        {"zip18", "-1", false, 1, 0},
        {"zip18", "0", false, 1, 0},
        {"zip18", "11", false, 11, 3},
        {"zip18", "abc", false, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.keep + (c.abcLog ? " abc.log" : ""));
        Fixture f;
        const bool byDate = std::string(c.mode) == "zip18";
        f.MakeDays(byDate);
        f.MakeArchives(1, 3);
        if (c.abcLog) WriteFile(f.logs / "abc.log", "abc");
        EXPECT_EQ(f.Run({c.mode, f.logs.string(), c.keep}, "1").code, 0);
        EXPECT_EQ(f.DaysLeft(byDate), NewestDays(c.daysLeft));
        EXPECT_EQ(Names(f.old).size(), c.archivesLeft);
        if (c.abcLog) {
            EXPECT_TRUE(fs::exists(f.logs / "abc.log"));
        }
    }
}

TEST(TidewellRun, LooseFileInArchiveFolderIsTheOldestArchiveDay) {
    const struct {
        int archiveDays;
        bool notesStay;
    } cases[] = {{10, false}, {9, true}};
    for (const auto& c : cases) {
        Fixture f;
        f.MakeDays();
        f.MakeArchives(1, c.archiveDays);
        WriteFile(f.old / "notes.txt", "notes");
        EXPECT_EQ(f.Run({"zip21", f.logs.string(), "10"}, "1").code, 0);
        EXPECT_EQ(fs::exists(f.old / "notes.txt"), c.notesStay) << c.archiveDays;
        EXPECT_EQ(Names(f.old).size(), static_cast<size_t>(c.archiveDays) + (c.notesStay ? 1 : 0));
    }
}

TEST(TidewellRun, RepackReplacesTheDaysArchive) {
    Fixture f;
    f.MakeDays();
    fs::create_directories(f.old);
    // An archive of an earlier run for the same day, holding another entry.
    {
        Fixture earlier;
        WriteFile(earlier.logs / (Day(8) + "_stale.log"), "stale");
        ASSERT_EQ(earlier.Run({"zip21", earlier.logs.string(), "10"}, "4").code, 0);
        fs::copy_file(earlier.old / (Day(8) + ".zip"), f.old / (Day(8) + ".zip"));
    }
    ASSERT_EQ(ZipEntries(f.old / (Day(8) + ".zip")).count(Day(8) + "_stale.log"), 1u);
    EXPECT_EQ(f.Run({"zip21", f.logs.string(), "10"}, "4").code, 0);
    auto entries = ZipEntries(f.old / (Day(8) + ".zip"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.begin()->first, Fixture::LogName(8));
}

TEST(TidewellRun, FailedArchiveKeepsTheDaysFiles) {
    // An unreadable file of one day: that day stays whole, the others are packed.
    {
        Fixture f;
        f.MakeDays();
        fs::create_symlink(f.program / "missing", f.logs / (Day(6) + "_gone.log"));
        EXPECT_EQ(f.Run({"zip21", f.logs.string(), "10"}, "4").code, 0);
        std::set<std::string> left{kToday, Day(6)};
        EXPECT_EQ(f.DaysLeft(), left);
        EXPECT_FALSE(fs::exists(f.old / (Day(6) + ".zip")));
        EXPECT_EQ(Names(f.old).size(), 8u);  // no partial archive either
        EXPECT_NE(f.ToolLog().find("the files of " + Day(6) + " are kept"), std::string::npos) << f.ToolLog();
    }
    // No archive folder can be made: nothing inside the window is lost.
    {
        Fixture f;
        f.MakeDays();
        WriteFile(f.old, "a file where the folder belongs");
        EXPECT_EQ(f.Run({"zip21", f.logs.string(), "10"}, "4").code, 0);
        EXPECT_EQ(f.DaysLeft(), NewestDays(10));
        EXPECT_NE(f.ToolLog().find("cannot create"), std::string::npos) << f.ToolLog();
    }
    // The disk fills up while archives are written (a file-size limit fails the writes).
    {
        Fixture f;
        std::mt19937 rng(7);
        for (int d = 9; d <= 12; ++d) {
            std::string noise(300 * 1024, '\0');
            for (char& ch : noise) ch = static_cast<char>(rng());
            WriteFile(f.logs / Fixture::LogName(d), noise);
        }
        EXPECT_EQ(f.Run({"zip21", f.logs.string(), "10"}, "4", 200 * 1024).code, 0);
        EXPECT_EQ(f.DaysLeft(), NewestDays(4));
        EXPECT_TRUE(Names(f.old).empty());
        EXPECT_NE(f.ToolLog().find("disk full"), std::string::npos) << f.ToolLog();
    }
}

TEST(TidewellRun, BadArgumentsTouchNothing) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"zip21"}, {"zip21", "LOGS"}, {"ZIP21", "LOGS", "10"}, {"zip99", "LOGS", "10"}, {"", "", ""},
    };
    for (auto args : cases) {
        Fixture f;
        f.MakeDays();
        for (auto& a : args)
            if (a == "LOGS") a = f.logs.string();
        ToolTest::Outcome out = f.Run(args, "4");
        EXPECT_TRUE(out.exited);
        EXPECT_EQ(out.code, 0);
        EXPECT_EQ(f.DaysLeft().size(), 12u) << args.size();
        EXPECT_FALSE(fs::exists(f.old));
        EXPECT_NE(f.ToolLog().find("abnormal return"), std::string::npos) << args.size();
    }
}

TEST(TidewellRun, SecondRunAtTheSameTimeDoesNothing) {
    Fixture f;
    f.MakeDays();
    fs::create_directories(f.program / "log" / "Tidewell");
    int fd = ::open((f.program / "log" / "Tidewell" / "Tidewell.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_EQ(f.Run({"zip21", f.logs.string(), "10"}, "4").code, 0);
    EXPECT_EQ(f.DaysLeft().size(), 12u);
    EXPECT_NE(f.ToolLog().find("another clean-up"), std::string::npos);
    ::close(fd);
    EXPECT_EQ(f.Run({"zip21", f.logs.string(), "10"}, "4").code, 0);
    EXPECT_EQ(f.DaysLeft().size(), 1u);
}

TEST(TidewellRun, OtherRunsFoldersGoOnlyByTheirExactNames) {
    Fixture f;  // no log folder at all: the run folders are still cleaned
    ToolTest::TempDir outside("tidewell_out");
    const fs::path temp = f.program / "Temp", cef = f.program / "NewCef";
    const std::string given = "Temp_2021_08_08_10_00_00_2_100",
                      givenCache = "Cache_2021_08_08_10_00_00_3_100";
    WriteFile(temp / given / "mine.txt", "mine");
    WriteFile(temp / "Temp_2021_08_07_09_00_00_1_99" / "a" / "b.txt", "b");
    WriteFile(temp / "Temp_2021_08_07_09_00_00_1_99" / "ro" / "c.txt", "c");
    fs::permissions(temp / "Temp_2021_08_07_09_00_00_1_99" / "ro",
                    fs::perms::owner_read | fs::perms::owner_exec);
    WriteFile(outside.path / "target" / "keep.txt", "outside");
    fs::create_directory_symlink(outside.path / "target", temp / "Temp_2021_08_07_09_00_00_1_99" / "link");
    for (const char* name : {"OldTemp", "Logs", "temp_2021_08_07_09_00_00_1", "Temp_x"})
        WriteFile(temp / name / "f.txt", name);
    WriteFile(outside.path / "linked" / "keep.txt", "linked");
    fs::create_directory_symlink(outside.path / "linked", temp / "Temp_2021_08_06_09_00_00_1");
    WriteFile(temp / "Temp_2021_08_05_09_00_00_1" / ".keep", "dot");
    WriteFile(temp / "Temp_2021_08_05_09_00_00_1" / "a.txt", "a");
    WriteFile(temp / "Temp_2021_08_04_09_00_00_1" / "live.txt", "live");
    WriteFile(temp / "Temp_2021_08_03_09_00_00_1", "a loose file");
    WriteFile(cef / givenCache / "c", "c");
    WriteFile(cef / "Cache_2021_08_01_09_00_00_1" / "c", "c");
    WriteFile(cef / "Temp_2021_08_01_09_00_00_1" / "c", "c");
    // Outside the program folder, reached by "..", and through a link inside it.
    WriteFile(outside.path / "Temp_2021_08_01_09_00_00_1" / "x", "x");
    fs::create_directory_symlink(outside.path, f.program / "Elsewhere");

    // A running instance holds its run folders.
    int live = ::open((temp / "Temp_2021_08_04_09_00_00_1").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(live, LOCK_SH), 0);

    const std::string tempArg = "Temp/" + given, cacheArg = "NewCef/" + givenCache;
    // Extra folders count only with exactly five arguments.
    EXPECT_EQ(f.Run({"zip21", f.logs.string(), "10", tempArg}, "4").code, 0);
    EXPECT_EQ(f.Run({"zip21", f.logs.string(), "10", tempArg, cacheArg, "x"}, "4").code, 0);
    EXPECT_TRUE(fs::exists(temp / "Temp_2021_08_07_09_00_00_1_99"));
    const fs::path outsideRel = fs::relative(outside.path, f.program);
    EXPECT_EQ(
        f.Run({"zip21", f.logs.string(), "10", (outsideRel / given).string(), "Elsewhere/" + given}, "4")
            .code,
        0);
    EXPECT_TRUE(fs::exists(outside.path / "Temp_2021_08_01_09_00_00_1" / "x"));

    EXPECT_EQ(f.Run({"zip21", f.logs.string(), "10", tempArg, "NewCef\\" + givenCache}, "4").code, 0);
    ::close(live);

    EXPECT_EQ(Names(temp),
              (std::set<std::string>{given, "OldTemp", "Logs", "temp_2021_08_07_09_00_00_1", "Temp_x",
                                     "Temp_2021_08_06_09_00_00_1", "Temp_2021_08_05_09_00_00_1",
                                     "Temp_2021_08_04_09_00_00_1", "Temp_2021_08_03_09_00_00_1"}));
    EXPECT_EQ(ReadFile(temp / given / "mine.txt"), "mine");
    EXPECT_EQ(ReadFile(outside.path / "target" / "keep.txt"), "outside");
    EXPECT_EQ(ReadFile(temp / "Temp_2021_08_06_09_00_00_1" / "keep.txt"), "linked");
    EXPECT_EQ(Names(temp / "Temp_2021_08_05_09_00_00_1"), std::set<std::string>{".keep"});
    EXPECT_EQ(ReadFile(temp / "Temp_2021_08_04_09_00_00_1" / "live.txt"), "live");
    EXPECT_EQ(Names(cef), (std::set<std::string>{givenCache, "Temp_2021_08_01_09_00_00_1"}));
    EXPECT_FALSE(fs::exists(f.logs));
}

}  // namespace
}  // namespace Tidewell
