/*
 * Exercises the path and file helpers on a real Linux file system, with /proc and symbolic links
 * as part of the input. The tests that touch the disk each work in their own TempDir, whose tree
 * goes when the test ends, so they share no files. Name and path helpers are checked against
 * tables of expected strings, then by asking IsPathInside where the built path ends up. Writing
 * and reading are checked together: AtomicWriteFile makes the files that ReadFile reads back.
 * LogCapture collects log lines where a refusal must also be reported.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "Common/FileUtil.h"
#include "LogCapture.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using namespace FileUtil;

namespace {

// Owns one test's folder. The path is fixed when the object is built, and the tree also goes when
// an ASSERT leaves the test body early.
struct TempDir {
    fs::path path = MakeTempDir("vostrel_fileutil_");
    ~TempDir() {
        // With an error_code remove_all reports failures there instead of throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

// The override and the environment are shared by the whole process, so the test puts both back. It
// uses only EXPECT, as a failed ASSERT would return before that.
TEST(FileUtil, ProgramDirOverrideThenEnvironmentThenExecutable) {
    const char* old = std::getenv("VOSTREL_HOME");
    // Copied because later setenv and unsetenv calls may invalidate the pointer from getenv.
    // Below, old is only tested for null, which tells an unset variable from an empty one.
    std::string saved = old ? old : "";
    unsetenv("VOSTREL_HOME");
    SetProgramDirOverride("");
    const std::string exeDir = fs::read_symlink("/proc/self/exe").parent_path().string() + "/";
    EXPECT_EQ(GetProgramDir(), exeDir);
    setenv("VOSTREL_HOME", "/srv/vostrel", 1);
    EXPECT_EQ(GetProgramDir(), "/srv/vostrel/");
    // The override wins over VOSTREL_HOME, which is still set here, and its closing backslash
    // comes back as a slash.
    SetProgramDirOverride("/opt/v\\");
    EXPECT_EQ(GetProgramDir(), "/opt/v/");
    EXPECT_EQ(ProgramPath("Config\\Config.ini"), "/opt/v/Config/Config.ini");
    SetProgramDirOverride("");
    if (old)
        setenv("VOSTREL_HOME", saved.c_str(), 1);
    else
        unsetenv("VOSTREL_HOME");
}

TEST(FileUtil, JoinPath) {
    // Two separators meet at the seam and one remains, while backslashes become slashes.
    EXPECT_EQ(JoinPath("a/", "\\b\\c"), "a/b/c");
    EXPECT_EQ(JoinPath("", "b"), "b");
    EXPECT_EQ(JoinPath("a", ""), "a");
    EXPECT_EQ(JoinPath("/", "x"), "/x");
}

// Leading dots and bytes outside the kept set each become one underscore. The two Chinese
// characters are six UTF-8 bytes, hence six underscores; dots further inside stay.
TEST(FileUtil, SafeNamesNeverLeaveTheirFolder) {
    const struct {
        const char* name;
        const char* safe;
    } cases[] = {
        {"icon_1.png", "icon_1.png"},
        {"../../etc/passwd", "___.._etc_passwd"},
        {"..", "__"},
        {".hidden", "_hidden"},
        {"a\\b:c", "a_b_c"},
        {"", "_"},
        {"名字.png", "______.png"},
        {"x y\n", "x_y_"},
    };
    for (const auto& c : cases) EXPECT_EQ(SafeFileNameComponent(c.name), c.safe) << c.name;
    EXPECT_EQ(SafeFileNameComponent(std::string(300, 'a')).size(), 120u);

    TempDir dir;
    for (const char* hostile : {"../x", "/etc/passwd", "..\\..\\x", "a/../../b", ".."})
        EXPECT_TRUE(IsPathInside(dir.path.string(), SafeChildPath(dir.path.string(), hostile))) << hostile;
}

// An underscore starts an escape of two hex digits, so it must be escaped itself: "a/b" gives
// a_2Fb and "a_b" gives a_5Fb. The lone "_" for an empty id has no digits and so matches no
// escape.
TEST(FileUtil, EncodedIdsStayDistinctAndInsideTheirFolder) {
    const struct {
        const char* id;
        const char* name;
    } cases[] = {
        {"8001", "8001"},     {"a/b", "a_2Fb"}, {"a_b", "a_5Fb"},    {"a-b", "a_2Db"},
        {"../x", "_2E._2Fx"}, {"", "_"},        {"名", "_E5_90_8D"},
    };
    for (const auto& c : cases) EXPECT_EQ(EncodeFileNameComponent(c.id), c.name) << c.id;
    // Ids longer than the limit are cut, and still apart.
    const std::string longA = std::string(200, 'x') + "A", longB = std::string(200, 'x') + "B";
    EXPECT_LE(EncodeFileNameComponent(longA, 80).size(), 80u);
    // The ids differ only in their 201st character, so a plain cut to 80 would give both the same
    // name.
    EXPECT_NE(EncodeFileNameComponent(longA, 80), EncodeFileNameComponent(longB, 80));
    TempDir dir;
    for (const char* hostile : {"../x", "/etc/passwd", "..", "a/../../b"})
        EXPECT_TRUE(
            IsPathInside(dir.path.string(), JoinPath(dir.path.string(), EncodeFileNameComponent(hostile))))
            << hostile;
}

TEST(FileUtil, IsPathInside) {
    TempDir dir;
    const std::string base = dir.path.string();
    EXPECT_TRUE(IsPathInside(base, base + "/a/b.png"));
    EXPECT_TRUE(IsPathInside(base + "/", base + "/a"));
    EXPECT_FALSE(IsPathInside(base, base + "/../x"));
    // A sibling folder whose name merely starts with the base's text; comparing prefixes without a
    // separator would accept it.
    EXPECT_FALSE(IsPathInside(base, base + "x/y"));
    // The text of the path stays under the base, but the link leads to /etc, so links must be
    // resolved before judging.
    fs::create_symlink("/etc", dir.path / "link");
    EXPECT_FALSE(IsPathInside(base, base + "/link/passwd"));
}

TEST(FileUtil, AtomicWriteReplacesWholeAndLeavesNoTemporaries) {
    TempDir dir;
    const std::string file = dir / "c.ini";
    ASSERT_TRUE(AtomicWriteFile(file, "first"));
    // The length is given because the literal holds a zero byte, at which the plain constructor
    // would stop after "second".
    ASSERT_TRUE(AtomicWriteFile(file, std::string("second\0x", 8)));
    std::string content;
    ASSERT_TRUE(ReadFile(file, content));
    EXPECT_EQ(content, std::string("second\0x", 8));
    size_t entries = 0;
    for (auto& e : fs::directory_iterator(dir.path)) (void)e, ++entries;
    EXPECT_EQ(entries, 1u);

    LogCapture log;
    fs::create_directory(dir.path / "adir");
    fs::create_directory(dir.path / "adir" / "inner");
    EXPECT_FALSE(AtomicWriteFile(dir / "adir", "x"));  // a non-empty folder cannot be replaced
    EXPECT_FALSE(AtomicWriteFile(dir / "missing/f", "x"));
    EXPECT_TRUE(log.Has("abnormal return: cannot"));
    entries = 0;
    for (auto& e : fs::directory_iterator(dir.path)) (void)e, ++entries;
    EXPECT_EQ(entries, 2u);  // c.ini and adir, no temporary left
}

TEST(FileUtil, EnsureDirAndExistence) {
    TempDir dir;
    EXPECT_TRUE(EnsureDir(dir / "x/y/z"));
    EXPECT_TRUE(DirExists(dir / "x/y"));
    EXPECT_FALSE(FileExists(dir / "x/y"));
    LogCapture log;
    ASSERT_TRUE(AtomicWriteFile(dir / "file", "1"));
    // A plain file stands where a parent folder is needed.
    EXPECT_FALSE(EnsureDir(dir / "file/sub"));
    // A name the file system cannot take (a folder named in a served file, say) is a refusal
    // with a log line, not an exception.
    EXPECT_FALSE(EnsureDir(dir / (std::string(300, 'n') + "/sub")));
    EXPECT_TRUE(log.AnyLineContains("cannot create folder"));
    std::string content;
    EXPECT_FALSE(ReadFile(dir / "nothing", content));
}

// Whole files of every size around the first read's room, and files cut at a limit; a file the
// system gives no size for (/proc) is read to its end all the same.
TEST(FileUtil, ReadFileReadsWholeFilesOrUpToItsLimit) {
    TempDir dir;
    struct Case {
        size_t size;
        size_t limit;
    };
    const Case cases[] = {{0, SIZE_MAX},    {1, SIZE_MAX},      {4095, SIZE_MAX}, {4096, SIZE_MAX},
                          {4097, SIZE_MAX}, {100000, SIZE_MAX}, {100000, 100001}, {100000, 100000},
                          {100000, 99999},  {100000, 7},        {100000, 0},      {5, 1}};
    for (const Case& c : cases) {
        std::string bytes(c.size, '\0');
        // The pattern repeats every 26 bytes, which does not divide 4096, so a block read twice or
        // out of place changes the content.
        for (size_t i = 0; i < c.size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
        const std::string file = dir / ("f" + std::to_string(c.size));
        ASSERT_TRUE(AtomicWriteFile(file, bytes));
        // Old text must be replaced, not appended to, also when the result is empty.
        std::string content = "old";
        ASSERT_TRUE(ReadFile(file, content, c.limit)) << c.size << " " << c.limit;
        EXPECT_EQ(content, bytes.substr(0, std::min(c.size, c.limit))) << c.size << " " << c.limit;
    }
    std::string status;
    ASSERT_TRUE(ReadFile("/proc/self/status", status));
    EXPECT_NE(status.find("VmRSS"), std::string::npos);
}

}  // namespace
