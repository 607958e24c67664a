#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "LogCapture.h"
#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "vostrel_ini_XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        for (auto& e : fs::recursive_directory_iterator(path, ec))
            fs::permissions(e.path(), fs::perms::owner_all, ec);
        fs::permissions(path, fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
};

std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

bool OnlyFileIn(const fs::path& dir, const std::string& name) {
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != name) return false;
    return true;
}

TEST(IniFile, SaveKeepsCommentsUnknownKeysAndLayout) {
    TempDir dir;
    std::string f = dir.File("Config.ini");
    WriteBytes(f,
               "; written by hand\r\n"
               "[General]\r\n"
               "  WaitForCnt = 5\r\n"
               "Unknown=keep me\r\n"
               "\r\n"
               "# other comment\r\n"
               "[Other]\r\n"
               "A=1\r\n");
    {
        IniFile ini(f);
        EXPECT_TRUE(ini.WriteInteger("general", "waitforcnt", 10));  // updates the existing line
        EXPECT_TRUE(ini.WriteString("General", "NewKey", "新值"));   // after the last key
        EXPECT_TRUE(ini.WriteBool("Third", "On", true));             // new section last
        ASSERT_TRUE(ini.UpdateFile());
    }
    EXPECT_EQ(ReadBytes(f),
              "; written by hand\r\n"
              "[General]\r\n"
              "WaitForCnt=10\r\n"
              "Unknown=keep me\r\n"
              "NewKey=新值\r\n"
              "\r\n"
              "# other comment\r\n"
              "[Other]\r\n"
              "A=1\r\n"
              "\r\n"
              "[Third]\r\n"
              "On=1\r\n");
    IniFile again(f);
    EXPECT_EQ(again.ReadString("GENERAL", "newkey", ""), "新值");
    EXPECT_EQ(again.ReadString("Other", "A", ""), "1");
    EXPECT_TRUE(OnlyFileIn(dir.path, "Config.ini"));  // no temporary file left behind
}

TEST(IniFile, NamesCompareWithoutCaseAndDuplicatesReadAsOne) {
    TempDir dir;
    std::string f = dir.File("a.ini");
    WriteBytes(f, "[Sec]\nKey=first\nKey=second\n[other]\nx=1\n[SEC]\nLate=2\n");
    IniFile ini(f);
    EXPECT_EQ(ini.ReadString("sec", "KEY", ""), "first");
    EXPECT_EQ(ini.ReadString("Sec", "late", ""), "2");
    EXPECT_TRUE(ini.SectionExists("OTHER"));
    EXPECT_TRUE(ini.ValueExists("sEc", "kEy"));
    EXPECT_EQ(ini.ReadSection("sec"), (std::vector<std::string>{"Key", "Late"}));
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Sec", "other"}));

    // A write changes the first copy, which is the one read.
    EXPECT_TRUE(ini.WriteString("other", "x", "2"));
    EXPECT_TRUE(ini.WriteString("SEC", "key", "changed"));
    EXPECT_EQ(ini.ReadString("Sec", "Key", ""), "changed");

    ini.DeleteKey("SEC", "key");
    EXPECT_FALSE(ini.ValueExists("Sec", "Key"));  // every copy goes
    ini.EraseSection("sec");
    EXPECT_FALSE(ini.SectionExists("Sec"));
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"other"}));

    // A whole section written under a name with blanks at an end joins the section of the
    // trimmed name: a key may then be there twice, and a write still changes the first.
    const std::string g = dir.File("b.ini");
    WriteBytes(g, "[S]\nb=1\na=1\n");
    IniFile joined(g);
    EXPECT_TRUE(joined.WriteSection(" S ", {{"a", "2"}, {"b", "3"}}));
    EXPECT_TRUE(joined.WriteString("S", "b", "4"));
    EXPECT_EQ(joined.ReadString("S", "b", ""), "4");
}

TEST(IniFile, AWholeSectionWritesAsItsKeysOneByOneWouldAndInStepWithItsSize) {
    TempDir dir;
    const std::string a = dir.File("a.ini"), b = dir.File("b.ini");
    WriteBytes(a, "; head\n[Other]\nx=1\n[List]\nold=gone\n");
    WriteBytes(b, "; head\n[Other]\nx=1\n[List]\nold=gone\n");
    const std::vector<std::pair<std::string, std::string>> entries = {{"Count", "2"},
                                                                      {"File.0", "a,b"},
                                                                      {"file.0", "second copy"},
                                                                      {"bad=key", "x"},
                                                                      {"File.1", "two\nlines"}};
    {
        IniFile one(a);
        one.EraseSection("List");
        for (const auto& [k, v] : entries)
            if (!one.ValueExists("List", k)) one.WriteString("List", k, v);
        ASSERT_TRUE(one.UpdateFile());
        IniFile whole(b);
        EXPECT_FALSE(whole.WriteSection("List", entries));  // the key with '=' is refused, the rest written
        ASSERT_TRUE(whole.UpdateFile());
    }
    EXPECT_EQ(ReadBytes(b), ReadBytes(a));
    IniFile back(b);
    EXPECT_EQ(back.ReadString("List", "File.0", ""), "a,b");
    EXPECT_EQ(back.ReadString("List", "File.1", ""), "two lines");
    EXPECT_FALSE(back.ValueExists("List", "old"));

    // A large index: one pass, not a scan of the section for every key (which at this size runs
    // for many minutes, into the test's time-out).
    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 0; i < 300000; ++i)
        many.emplace_back("File." + std::to_string(i) + ".Key", std::to_string(i));
    IniFile big(dir.File("big.ini"));
    EXPECT_TRUE(big.WriteSection("List", many));
    EXPECT_EQ(big.ReadString("List", "File.299999.Key", ""), "299999");
    EXPECT_EQ(big.ReadSection("List").size(), many.size());  // listing it is one pass too
}

TEST(IniFile, NumbersAndFlagsFallBackToTheDefault) {
    struct Case {
        const char* value;
        int32_t asInt;    // default -7
        int64_t asInt64;  // default -7
        bool asBool;      // default true
    };
    const Case cases[] = {
        {"42", 42, 42, true},
        {"-42", -42, -42, true},
        {"+8", 8, 8, true},
        {"$1F", 31, 31, true},
        {"0x1f", 31, 31, true},
        {"X1F", 31, 31, true},
        {"-$10", -16, -16, true},
        {"$FFFFFFFF", -1, 4294967295LL, true},
        {"2147483647", INT32_MAX, INT32_MAX, true},
        {"-2147483648", INT32_MIN, INT32_MIN, true},
        {"2147483648", -7, 2147483648LL, true},
        {"9223372036854775808", -7, -7, true},
        {"0", 0, 0, false},
        {"12abc", -7, -7, true},
        {"1 2", -7, -7, true},
        {"", -7, -7, true},
        {"$", -7, -7, true},
        {"0x", -7, -7, true},
        {"true", -7, -7, true},
        {"FALSE", -7, -7, false},
        {"yes", -7, -7, true},
    };
    TempDir dir;
    std::string f = dir.File("n.ini");
    std::string text = "[N]\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        text += "k" + std::to_string(i) + "=" + cases[i].value + "\n";
    WriteBytes(f, text);
    IniFile ini(f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string k = "k" + std::to_string(i);
        EXPECT_EQ(ini.ReadInteger("N", k, -7), cases[i].asInt) << cases[i].value;
        EXPECT_EQ(ini.ReadInt64("N", k, -7), cases[i].asInt64) << cases[i].value;
        EXPECT_EQ(ini.ReadBool("N", k, true), cases[i].asBool) << cases[i].value;
    }
    EXPECT_EQ(ini.ReadInteger("N", "missing", 5), 5);
    EXPECT_FALSE(ini.ReadBool("Missing", "k0", false));
}

TEST(IniFile, FloatsReadWithPointOnly) {
    TempDir dir;
    std::string f = dir.File("f.ini");
    WriteBytes(f, "[F]\na=85.3333333333333\nb=1,5\nc=1e3\nd=nan\ne=-0.25\nf=abc\n");
    IniFile ini(f);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("F", "a", 0), 85.3333333333333);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("F", "b", 9), 9);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("F", "c", 0), 1000);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("F", "d", 9), 9);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("F", "e", 0), -0.25);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("F", "f", 9), 9);
    ini.WriteFloat("F", "g", 1.0 / 3);
    EXPECT_NEAR(ini.ReadFloat("F", "g", 0), 1.0 / 3, 1e-14);
}

TEST(IniFile, BrokenLinesAreSkippedWithOneWarnAndKeptOnSave) {
    TempDir dir;
    std::string f = dir.File("broken.ini");
    const std::string original =
        "orphan=1\n"        // 1: outside any section
        "[Good]\n"          // 2
        "a=1\n"             // 3
        "no equals sign\n"  // 4
        "=empty key\n"      // 5
        "b=\xFF\xFE bad\n"  // 6: not UTF-8
        "[Broken\n"         // 7: no closing bracket
        "c=3\n"             // 8: under the broken header
        "[Next]\n"          // 9
        "d=4\n";            // 10
    WriteBytes(f, original);
    LogCapture log;
    IniFile ini(f);
    EXPECT_EQ(ini.GetBrokenLines(), (std::vector<int>{1, 4, 5, 6, 7, 8}));
    auto warns = log.Lines("broken.ini");
    ASSERT_EQ(warns.size(), 1u);
    EXPECT_NE(warns[0].find("[Warn]"), std::string::npos);
    EXPECT_NE(warns[0].find("1, 4, 5, 6, 7, 8"), std::string::npos);

    EXPECT_EQ(ini.ReadString("Good", "a", ""), "1");
    EXPECT_EQ(ini.ReadString("Good", "b", "def"), "def");
    EXPECT_EQ(ini.ReadString("Broken", "c", "def"), "def");
    EXPECT_EQ(ini.ReadString("Next", "d", ""), "4");

    ini.WriteString("Next", "d", "5");
    ASSERT_TRUE(ini.UpdateFile());
    std::string expected = original;
    expected.replace(expected.find("d=4"), 3, "d=5");
    EXPECT_EQ(ReadBytes(f), expected);
}

TEST(IniFile, ByteOrderMarksAndUtf16AreRead) {
    TempDir dir;
    std::string utf8 = dir.File("bom8.ini");
    WriteBytes(utf8, "\xEF\xBB\xBF[String]\n10044=Vostrel通知\n");
    {
        IniFile ini(utf8);
        EXPECT_EQ(ini.ReadString("String", "10044", ""), "Vostrel通知");
        ini.WriteString("String", "10088", "提示");
        ASSERT_TRUE(ini.UpdateFile());
    }
    EXPECT_EQ(ReadBytes(utf8), "\xEF\xBB\xBF[String]\n10044=Vostrel通知\n10088=提示\n");

    // "[S]\r\nk=通😀\r\n" in UTF-16LE with its mark; the emoji is a surrogate pair.
    std::u16string u = u"[S]\r\nk=通\U0001F600\r\n";
    std::string bytes = "\xFF\xFE";
    for (char16_t c : u) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    std::string utf16 = dir.File("bom16.ini");
    WriteBytes(utf16, bytes);
    IniFile ini(utf16);
    EXPECT_EQ(ini.ReadString("s", "K", ""), "通\U0001F600");
    ini.WriteString("S", "j", "1");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadBytes(utf16), "\xEF\xBB\xBF[S]\r\nk=通\U0001F600\r\nj=1\r\n");  // now UTF-8
}

TEST(IniFile, NamesTheFormatCannotHoldAreRefused) {
    TempDir dir;
    IniFile ini(dir.File("w.ini"));
    EXPECT_FALSE(ini.WriteString("S", "", "v"));
    EXPECT_FALSE(ini.WriteString("S", "a=b", "v"));
    EXPECT_FALSE(ini.WriteString("S", "a\nb", "v"));
    EXPECT_FALSE(ini.WriteString("S]x", "a", "v"));
    EXPECT_FALSE(ini.WriteString("S", "[a", "v"));
    EXPECT_FALSE(ini.WriteString("S", ";a", "v"));
    EXPECT_TRUE(ini.WriteString("S", "k", "line1\r\nline2"));
    ASSERT_TRUE(ini.UpdateFile());
    IniFile back(dir.File("w.ini"));
    EXPECT_EQ(back.ReadSection("S"), std::vector<std::string>{"k"});
    EXPECT_EQ(back.ReadString("S", "k", ""), "line1  line2");
}

TEST(IniFile, FailedRenameKeepsTheTargetAndLeavesNoTemporaryFile) {
    TempDir dir;
    // A non-empty folder put in the target's place after the read: the temporary file is
    // written and synced, the rename over it fails.
    IniFile ini(dir.File("Config.ini"));
    ini.WriteString("S", "k", "v");
    fs::create_directories(dir.path / "Config.ini" / "inner");
    LogCapture log;
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_TRUE(fs::is_directory(dir.path / "Config.ini" / "inner"));
    EXPECT_TRUE(OnlyFileIn(dir.path, "Config.ini"));
    EXPECT_FALSE(log.Lines("rename failed").empty());
}

TEST(IniFile, WriteFailureLikeAFullDiskKeepsTheOldFile) {
    TempDir dir;
    std::string f = dir.File("Config.ini");
    const std::string old = "[S]\nk=old\n";
    WriteBytes(f, old);
    IniFile ini(f);
    ini.WriteString("S", "big", std::string(64 * 1024, 'x'));

    // A file-size limit makes the write fail part-way, as a full disk would.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool ok = ini.UpdateFile();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadBytes(f), old);
    EXPECT_TRUE(OnlyFileIn(dir.path, "Config.ini"));
    EXPECT_TRUE(ini.IsModified());  // the change is still there for a later try
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_EQ(IniFile(f).ReadString("S", "big", "").size(), 64u * 1024);
}

// Leaves the process no free file descriptor for the life of the object: every open fails, as
// it does for a folder or file the process may not write or read, also when it runs as root.
struct NoFreeFileDescriptors {
    struct rlimit saved {};
    NoFreeFileDescriptors() {
        getrlimit(RLIMIT_NOFILE, &saved);
        int lowestFree = ::open("/dev/null", O_RDONLY);
        ::close(lowestFree);
        struct rlimit none = saved;
        none.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoFreeFileDescriptors() { setrlimit(RLIMIT_NOFILE, &saved); }
};

TEST(IniFile, NoTemporaryFileKeepsTheOldFile) {
    TempDir dir;
    std::string f = dir.File("Config.ini");
    WriteBytes(f, "[S]\nk=old\n");
    IniFile ini(f);
    ini.WriteString("S", "k", "new");
    bool ok;
    {
        NoFreeFileDescriptors noFiles;
        ok = ini.UpdateFile();
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadBytes(f), "[S]\nk=old\n");
    EXPECT_TRUE(OnlyFileIn(dir.path, "Config.ini"));
    EXPECT_TRUE(ini.UpdateFile()) << "the change is kept for a later try";
    EXPECT_EQ(ReadBytes(f), "[S]\nk=new\n");
}

// What cannot be read is never written over: a pipe in the file's place (opening it to read would
// wait for a writer) and a file whose read fails part-way.
TEST(IniFile, UnreadableFileIsNeverOverwritten) {
    TempDir dir;
    std::string fifo = dir.File("Config.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    LogCapture log;
    for (const std::string& f : {fifo, std::string("/proc/self/mem")}) {
        IniFile ini(f);
        EXPECT_FALSE(ini.IsLoaded()) << f;
        ini.WriteString("S", "other", "1");
        EXPECT_FALSE(ini.UpdateFile()) << f;
    }
    EXPECT_TRUE(fs::is_fifo(fifo)) << "still the pipe, not a new file";
    EXPECT_EQ(log.Lines("was not readable, not overwritten").size(), 2u);
}

// A file written on Windows, or by hand, stays as it was except for the changed keys.
TEST(IniFile, SavingKeepsEachLinesBreakAndTheFilesEnd) {
    struct Case {
        const char* what;
        const char* before;
        const char* key;
        const char* value;
        const char* after;
    } cases[] = {
        {"CR LF, no break at the end", "[S]\r\na=1\r\nb=2", "a", "3", "[S]\r\na=3\r\nb=2"},
        {"a new key after the last line", "[S]\r\na=1\r\nb=2", "c", "4", "[S]\r\na=1\r\nb=2\r\nc=4"},
        {"mixed breaks", "[S]\r\na=1\nb=2\r\n", "b", "5", "[S]\r\na=1\nb=5\r\n"},
        {"new section", "; x\n[S]\na=1", "T/k", "v", "; x\n[S]\na=1\n\n[T]\nk=v"},
        {"LF with a break at the end", "[S]\na=1\n", "a", "2", "[S]\na=2\n"},
        {"new file", "", "T/k", "v", "[T]\nk=v\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::string f = dir.File("Config.ini");
        if (*c.before) WriteBytes(f, c.before);
        IniFile ini(f);
        std::string key = c.key, section = "S";
        if (key.find('/') != std::string::npos) {
            section = key.substr(0, key.find('/'));
            key = key.substr(key.find('/') + 1);
        }
        ASSERT_TRUE(ini.WriteString(section, key, c.value)) << c.what;
        ASSERT_TRUE(ini.UpdateFile()) << c.what;
        EXPECT_EQ(ReadBytes(f), c.after) << c.what;
    }
}

// Everything a caller can read, section by section, in file order.
std::string Readings(const IniFile& ini) {
    std::string out;
    for (const std::string& section : ini.ReadSections()) {
        out += "[" + section + "]\n";
        for (const auto& [k, v] : ini.ReadSectionValues(section)) out += k + "=" + v + "\n";
    }
    return out;
}

// After a save, a refreshed object is the file as a new reading of it gives: what it reads, and
// what more writes make of it.
TEST(IniFile, AfterASaveTheContentIsWhatReadingTheFileGives) {
    struct Case {
        const char* what;
        const char* before;
        std::function<void(IniFile&)> edit;
    } cases[] = {
        {"CR LF and a new key", "[S]\r\na=1\r\nb=2", [](IniFile& i) { i.WriteString("S", "c", "3"); }},
        {"no break at the end, a new section", "; x\n[S]\na=1",
         [](IniFile& i) { i.WriteString("T", "k", "v"); }},
        {"blanks at the ends of a value", "[S]\na=1\n",
         [](IniFile& i) { i.WriteString("S", "a", "  two  "); }},
        {"a last line ended by a lone CR", "[S]\na=1\r", [](IniFile& i) { i.WriteString("S", "b", "2"); }},
        {"the first line's break removed", "[A]\r\nx=1\n[B]\ny=2\n", [](IniFile& i) { i.EraseSection("A"); }},
        {"the last section removed, no break at the end", "[A]\nx=1\r\n[B]\ny=2",
         [](IniFile& i) { i.EraseSection("B"); }},
        {"a section given twice", "[S]\na=1\n[s]\nb=2\na=3\n",
         [](IniFile& i) {
             i.WriteString("S", "b", "5");
             i.WriteString("S", "c", "6");
         }},
        {"a key given twice", "[S]\na=1\nA=2\n", [](IniFile& i) { i.WriteString("s", "a", "7"); }},
        {"a whole section written", "[S]\na=1\n[L]\nold=1\n",
         [](IniFile& i) {
             i.WriteSection("L", {{"n", "1"}, {"N", "2"}, {"m", " 3"}});
         }},
        {"edits that give back the bytes", "[S]\na=1\n",
         [](IniFile& i) {
             i.WriteString("S", "a", "2");
             i.WriteString("S", "a", "1");
         }},
        {"emptied and written anew", "[S]\na=1\n",
         [](IniFile& i) {
             i.Clear();
             i.WriteString("N", "k", "v");
         }},
        {"a new file", "", [](IniFile& i) { i.WriteString("S", "a", "1"); }},
    };
    auto more = [](IniFile& i) {
        i.WriteString("S", "a", "9");
        i.WriteString("S", "z", "last");
        i.WriteString("New", "k", "v");
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string f = dir.File("a.ini");
        if (*c.before) WriteBytes(f, c.before);
        IniFile kept(f);
        c.edit(kept);
        ASSERT_TRUE(kept.SaveIfModified()) << c.what;
        const std::string saved = ReadBytes(f);
        ASSERT_TRUE(kept.Refresh()) << c.what;
        IniFile fresh(f);
        EXPECT_EQ(Readings(kept), Readings(fresh)) << c.what;
        EXPECT_EQ(kept.IsModified(), fresh.IsModified()) << c.what;

        more(fresh);
        ASSERT_TRUE(fresh.UpdateFile()) << c.what;
        const std::string expected = ReadBytes(f);
        WriteBytes(f, saved);
        ASSERT_TRUE(kept.Refresh()) << c.what;
        more(kept);
        ASSERT_TRUE(kept.UpdateFile()) << c.what;
        EXPECT_EQ(ReadBytes(f), expected) << c.what;
    }
}

// Whatever another program changed since the last reading or save is read, also a change of the
// same size whose file keeps its inode and modification time.
TEST(IniFile, RefreshReadsEveryChangeOfTheFile) {
    TempDir dir;
    LogCapture log;
    const std::string f = dir.File("a.ini");
    WriteBytes(f, "[S]\na=1\nb=2\n");
    IniFile ini(f);
    ASSERT_TRUE(ini.WriteString("S", "b", "3"));
    ASSERT_TRUE(ini.UpdateFile());

    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    {
        std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(6);
        io.put('7');  // a=1 -> a=7 in place
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), times, 0), 0);
    struct stat after {};
    ASSERT_EQ(::stat(f.c_str(), &after), 0);
    ASSERT_EQ(after.st_ino, st.st_ino);
    ASSERT_EQ(after.st_size, st.st_size);
    ASSERT_TRUE(ini.Refresh());
    EXPECT_EQ(ini.ReadString("S", "a", ""), "7");
    EXPECT_EQ(ini.ReadString("S", "b", ""), "3");

    // Unsaved edits are dropped as by Reload; a file gone reads as an empty one; one that cannot
    // be read is never written over.
    ini.WriteString("S", "a", "unsaved");
    ASSERT_TRUE(ini.Refresh());
    EXPECT_EQ(ini.ReadString("S", "a", ""), "7");
    fs::remove(f);
    ASSERT_TRUE(ini.Refresh());
    EXPECT_TRUE(ini.ReadSections().empty());
    fs::create_directory(f);
    EXPECT_FALSE(ini.Refresh());
    EXPECT_FALSE(log.Lines("is not a regular file").empty());
    ini.WriteString("S", "a", "1");
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_TRUE(fs::is_directory(f));
}

TEST(IniFile, ValuesThatAreNotUtf8AreWrittenAsReplacementCharacters) {
    TempDir dir;
    std::string f = dir.File("Config.ini");
    LogCapture log;
    {
        IniFile ini(f);
        EXPECT_TRUE(ini.WriteString("S", "name",
                                    "ab\xC4\xE3"
                                    "c\xFF"));
        EXPECT_TRUE(ini.WriteString("S", "ok", "fine"));
        ASSERT_TRUE(ini.UpdateFile());
    }
    IniFile back(f);
    EXPECT_TRUE(back.GetBrokenLines().empty());
    EXPECT_EQ(back.ReadString("S", "name", "lost"),
              "ab\xEF\xBF\xBD\xEF\xBF\xBD"
              "c\xEF\xBF\xBD");
    EXPECT_EQ(back.ReadString("S", "ok", ""), "fine");
    EXPECT_EQ(log.Lines("[Warn]").size(), 1u);
    EXPECT_FALSE(log.Lines("[S] name is not UTF-8").empty());
}

TEST(IniFile, SaveCreatesTheFolderKeepsModesAndFollowsLinks) {
    TempDir dir;
    std::string nested = (dir.path / "Config" / "Config.ini").string();
    IniFile created(nested);
    created.WriteString("S", "k", "1");
    ASSERT_TRUE(created.UpdateFile());
    EXPECT_EQ(
        fs::status(nested).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

    IniFile secret(nested);
    secret.SetFileMode(0600);
    secret.WriteString("S", "k", "2");
    ASSERT_TRUE(secret.UpdateFile());
    EXPECT_EQ(fs::status(nested).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    std::string link = dir.File("link.ini");
    fs::create_symlink(nested, link);
    IniFile viaLink(link);
    viaLink.WriteString("S", "k", "3");
    ASSERT_TRUE(viaLink.UpdateFile());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(IniFile(nested).ReadString("S", "k", ""), "3");
    EXPECT_EQ(fs::status(nested).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
