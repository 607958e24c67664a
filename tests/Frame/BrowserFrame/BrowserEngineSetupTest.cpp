#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <cstdlib>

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

}  // namespace
}  // namespace Quillmead::Vostrel
