#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Common/FileUtil.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/EngineFolders.h"
#include "Frame/BrowserFrame/Loader/BrowserEngineSetup.h"
#include "Frame/BrowserFrame/WebTestApp.h"
#include "model/CommonFunc.h"

namespace Quillmead::Vostrel {
namespace {

TEST(BrowserEngineSetup, EngineProcessesStartFromAnExecutableMorwenOnly) {
    const QByteArray before = qgetenv("QTWEBENGINEPROCESS_PATH");
    QTemporaryDir dir;
    const QString morwen = dir.path() + "/Morwen";
    const struct {
        const char* what;
        QFileDevice::Permissions perms;  // empty: no file
        bool used;
    } cases[] = {
        {"missing", {}, false},
        {"not executable", QFile::ReadOwner | QFile::WriteOwner, false},
        {"executable", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner, true},
    };
    for (const auto& c : cases) {
        QFile::remove(morwen);
        if (c.perms) {
            QFile f(morwen);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.close();
            f.setPermissions(c.perms);
        }
        qputenv("QTWEBENGINEPROCESS_PATH", "unchanged");
        EXPECT_EQ(ConfigureBrowserEngine(dir.path().toStdString()), c.used) << c.what;
        EXPECT_EQ(qgetenv("QTWEBENGINEPROCESS_PATH"), c.used ? morwen.toUtf8() : QByteArray("unchanged"))
            << c.what;
    }
    if (before.isNull())
        qunsetenv("QTWEBENGINEPROCESS_PATH");
    else
        qputenv("QTWEBENGINEPROCESS_PATH", before);
}

// The clean-up tool removes other runs' cache folders, never one a running instance uses.
// Once the environment is reserved, the engine's preparation adds no variable: it only replaces
// values, so the environment's array never moves under a thread reading it. In a child of its
// own, started without any of the variables.
TEST(BrowserEngineSetup, ThePreparationAddsNoVariableOnceTheEnvironmentIsReserved) {
    EXPECT_EXIT(
        {
            for (const char* name : {"QTWEBENGINE_CHROMIUM_FLAGS", "QTWEBENGINE_DISABLE_SANDBOX",
                                     "QT_QUICK_BACKEND", "QTWEBENGINEPROCESS_PATH"})
                ::unsetenv(name);
            ReserveBrowserEngineEnvironment();
            char** const reserved = environ;
            size_t count = 0;
            while (environ[count]) ++count;
            for (const bool singleProcess : {false, true})
                for (const char* language : {"zh", "en"})
                    PrepareBrowserEngineProcess(singleProcess, language);
            size_t after = 0;
            while (environ[after]) ++after;
            const bool flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--lang=en-US");
            std::_Exit(environ == reserved && after == count && flags ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Nor does the engine's own start, which the program runs while the sign-in's thread loads the
// network library (whose set-up reads the environment). In a process of its own.
TEST(BrowserEngineSetup, TheEnginesStartAddsNoVariableOnceTheEnvironmentIsReserved) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::unsetenv(kEngineTextureVariable);
            ReserveBrowserEngineEnvironment();
            char** const reserved = environ;
            size_t count = 0;
            while (environ[count]) ++count;
            webtest::App();
            {
                QWebEngineProfile profile;
                QWebEnginePage page(&profile);
                page.setHtml("<p>x</p>");
                QCoreApplication::processEvents();
            }
            size_t after = 0;
            while (environ[after]) ++after;
            std::_Exit(environ == reserved && after == count ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(BrowserEngineSetup, RunCacheFolderIsHeldWhileTheProgramRuns) {
    webtest::App();
    const int fd = ::open(GetRunCacheDir().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0) << GetRunCacheDir();
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
}

// Plants engine folders of other runs, starts the engine and says what is not as it should be;
// the number of such findings.
int PlantFoldersAndStartTheEngine() {
    namespace fs = std::filesystem;
    const fs::path engine = fs::path(std::getenv("XDG_DATA_HOME")) / "test_browserframe/QtWebEngine";
    const fs::path outside = fs::path(std::getenv("HOME")) / "outside";
    const fs::path ended = engine / "Cache_2021_08_08_10_00_00_1_101";
    const fs::path older = engine / "Cache_2021_08_08_10_00_00_1_102";  // from before lock files
    const fs::path held = engine / "Cache_2021_08_08_10_00_00_1_103";
    const fs::path link = engine / "Cache_2021_08_08_10_00_00_1_104";
    const fs::path own = engine / "Cache_test";
    std::error_code ec;
    for (const fs::path& f : {ended, older, held, link, outside}) fs::remove_all(f, ec);
    fs::remove(own / kEngineFolderLock, ec);
    for (const fs::path& f : {ended, older, held, own, outside}) fs::create_directories(f);
    for (const fs::path& f : {ended, older, held, outside}) std::ofstream(f / "user_prefs.json") << "{}";
    std::ofstream(ended / kEngineFolderLock);
    std::ofstream(held / kEngineFolderLock);
    const int holder = ::open((held / kEngineFolderLock).c_str(), O_RDONLY);
    const bool holding = holder >= 0 && ::flock(holder, LOCK_SH) == 0;
    fs::create_directory_symlink(outside, link);
    fs::create_symlink(outside / "made-through-a-link", own / kEngineFolderLock);

    webtest::App();
    int failed = 0;
    const auto check = [&failed](bool ok, const char* what) {
        if (!ok) std::fprintf(stderr, "not so: %s\n", what), ++failed;
    };
    check(holding, "the copy holds its folder");
    check(!fs::exists(ended), "the ended run's folder is removed");
    check(!fs::exists(older), "the folder without a lock file is removed");
    check(fs::exists(held / "user_prefs.json"), "the held folder stays");
    check(fs::exists(outside / "user_prefs.json"), "what the link points to stays");
    check(!fs::exists(outside / "made-through-a-link"), "no lock file made through a link");
    check(!fs::is_symlink(own / kEngineFolderLock), "the own lock file is a file");
    const int probe = ::open((own / kEngineFolderLock).c_str(), O_RDONLY);
    check(probe >= 0 && ::flock(probe, LOCK_EX | LOCK_NB) != 0, "the run holds its own folder");
    return failed;
}

// The engine's folders of runs that ended go at the engine's start; one a running copy holds
// stays, and so does whatever a link among them points to. The run's own lock file is made
// in place of a link there, not through it. In a process of its own, whose engine starts here.
TEST(BrowserEngineSetup, TheEnginesStartRemovesTheFoldersOfEndedRunsOnly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(PlantFoldersAndStartTheEngine()), ::testing::ExitedWithCode(0), "");
}

// Plants the run folders of a killed run and of a live copy beside this run's, starts the engine as
// the program does and says what is not as it should be; the number of such findings.
int PlantRunFoldersAndStartTheEngine() {
    namespace fs = std::filesystem;
    QTemporaryDir home;
    FileUtil::SetProgramDirOverride(home.path().toStdString());
    const fs::path runs = fs::path(home.path().toStdString()) / "NewCef";
    const fs::path killed = runs / "Cache_2026_12_31_09_00_00_1_301";
    const fs::path live = runs / "Cache_2026_12_31_09_00_00_1_302";
    const fs::path link = runs / "Cache_2026_12_31_09_00_00_1_303";
    const fs::path outside = fs::path(home.path().toStdString()) / "outside";
    const fs::path other = runs / "Shared";
    for (const fs::path& f : {killed / "Storage/Local Storage/leveldb", killed / "Storage/Session Storage",
                              live / "Storage", outside, other})
        fs::create_directories(f);
    std::ofstream(killed / "Storage/History") << "h";
    std::ofstream(killed / "Storage/Local Storage/leveldb/000003.log") << "l";
    std::ofstream(live / "Storage/History") << "h";
    std::ofstream(outside / "kept") << "x";
    std::ofstream(other / "kept") << "x";
    fs::create_directory_symlink(outside, link);
    // The killed run's socket stays in its folder.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (killed / "sock").string();
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    const bool socketMade =
        sock >= 0 && ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (sock >= 0) ::close(sock);
    // The live copy holds its folder as a running program does.
    const int holder = ::open(live.c_str(), O_RDONLY | O_DIRECTORY);
    const bool holding = holder >= 0 && ::flock(holder, LOCK_SH) == 0;

    static int argc = 1;
    static char name[] = "test_browserframe";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    const bool started = InitBrowserEngine("NewCef/Cache_2027_01_01_09_00_00_1_304");
    int failed = 0;
    const auto check = [&failed](bool ok, const char* what) {
        if (!ok) std::fprintf(stderr, "not so: %s\n", what), ++failed;
    };
    check(socketMade && holding, "the killed run left its socket and the live copy holds its folder");
    check(started, "the engine starts");
    check(!fs::exists(killed), "the killed run's folder, its storage and socket, is removed");
    check(fs::exists(live / "Storage/History"), "the live copy's folder stays");
    check(fs::is_symlink(link) && fs::exists(outside / "kept"), "a link and what it points to stay");
    check(fs::exists(other / "kept"), "a folder of another name stays");
    const fs::path own = runs / "Cache_2027_01_01_09_00_00_1_304";
    const int probe = ::open(own.c_str(), O_RDONLY | O_DIRECTORY);
    check(probe >= 0 && ::flock(probe, LOCK_EX | LOCK_NB) != 0, "the run holds its own folder");
    return failed;
}

// The start removes what a killed run left of its run folder, its pages' storage and its socket,
// and leaves a live copy's folder alone. In a process of its own, whose engine starts here.
TEST(BrowserEngineSetup, TheEnginesStartRemovesTheRunFolderAKilledRunLeft) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(PlantRunFoldersAndStartTheEngine()), ::testing::ExitedWithCode(0), "");
}

// A run's engine folder the stop left partly removed, its hold given up, goes at the next start,
// whatever part of it was left: the lock file with other files, files without the lock file, or
// empty folders only. While the run holds it, it stays.
TEST(BrowserEngineSetup, AFolderTheStopLeftPartlyRemovedGoesAtTheNextStart) {
    namespace fs = std::filesystem;
    QTemporaryDir dir;
    const fs::path engine = fs::path(dir.path().toStdString()) / "QtWebEngine";
    const struct {
        const char* what;
        bool keepLock;
        std::vector<const char*> files, folders;
    } cases[] = {
        {"the lock file and files", true, {"Storage/a.json", "prefs.json"}, {"Storage"}},
        {"files without the lock file", false, {"Storage/Local/b.log"}, {"Storage/Local"}},
        {"empty folders only", false, {}, {"Storage/Session", "GPUCache"}},
    };
    for (const auto& c : cases) {
        const fs::path run = engine / "Cache_2021_08_08_10_00_00_1_201";
        ASSERT_GE(HoldEngineFolderAndRemoveLeft(run.string()), 0) << c.what;
        for (const char* f : c.folders) fs::create_directories(run / f);
        for (const char* f : c.files) std::ofstream(run / f) << "{}";
        // The stop's removal ran out of time before it was done.
        std::string error;
        EXPECT_FALSE(RemoveFolderWithin(run.string(), std::chrono::milliseconds(0), &error)) << c.what;
        EXPECT_EQ(error, "") << c.what;
        if (!c.keepLock) fs::remove(run / kEngineFolderLock);

        const fs::path next = engine / "Cache_2021_08_08_10_00_00_1_202";
        if (c.keepLock) {
            EXPECT_EQ(HoldEngineFolderAndRemoveLeft(next.string()), 0) << c.what;
            EXPECT_TRUE(fs::exists(run / "prefs.json")) << c.what << ": held, it stays";
            ReleaseEngineFolder(next.string());
        }
        ReleaseEngineFolder(run.string());
        EXPECT_EQ(HoldEngineFolderAndRemoveLeft(next.string()), 1) << c.what;
        EXPECT_FALSE(fs::exists(run)) << c.what;
        EXPECT_TRUE(fs::exists(next / kEngineFolderLock)) << c.what;
        ReleaseEngineFolder(next.string());
        std::error_code ec;
        fs::remove_all(next, ec);
    }
}

// The removal with time enough removes the whole folder, also one that is already gone, and
// never what a link inside points to.
TEST(BrowserEngineSetup, TheStopsRemovalTakesTheFolderAndNotWhatALinkPointsTo) {
    namespace fs = std::filesystem;
    QTemporaryDir dir;
    const fs::path root(dir.path().toStdString());
    const fs::path run = root / "Cache_run";
    fs::create_directories(run / "Storage/Local");
    fs::create_directories(root / "outside");
    std::ofstream(run / "Storage/Local/a.log") << "x";
    std::ofstream(root / "outside/kept") << "x";
    fs::create_directory_symlink(root / "outside", run / "Storage/link");
    std::string error;
    EXPECT_TRUE(RemoveFolderWithin(run.string(), std::chrono::seconds(10), &error));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(fs::exists(run));
    EXPECT_TRUE(fs::exists(root / "outside/kept"));
    EXPECT_TRUE(RemoveFolderWithin((root / "never made").string(), std::chrono::seconds(10), &error));
    EXPECT_EQ(error, "");
}

}  // namespace
}  // namespace Quillmead::Vostrel
