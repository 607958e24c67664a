#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "SliceWait.h"
#include "forms/LogCleanupLauncher.h"
#include "forms/TestApp.h"

namespace Quillmead::Vostrel {
namespace {

TEST(LogCleanupLauncher, ArgumentsAreRelativeToTheProgramFolder) {
    LogCleanupRequest r;
    r.programDir = "/opt/vostrel/";
    r.logFolder = "/opt/vostrel/log/op one";
    r.cacheFolder = "/opt/vostrel/NewCef/Cache_2021_08_08_10_00_00_1_7";
    r.tempFolder = "/opt/vostrel/Temp/Temp_2021_08_08_10_00_00_2_7";
    // A null folder keeps the one from the base request. Under /opt/vostrel/, "/opt/vostrel/log/op
    // one" becomes "log/op one", while a log folder outside stays absolute. The cache and temp
    // folders go together: with the cache in /tmp, the temp folder is left out too, although it
    // lies inside.
    const struct {
        const char* what;
        bool first;
        const char* logFolder;
        const char* cacheFolder;
        QStringList args;
    } cases[] = {
        {"first instance",
         true,
         nullptr,
         nullptr,
         {"zip21", "log/op one", "10", "NewCef/Cache_2021_08_08_10_00_00_1_7",
          "Temp/Temp_2021_08_08_10_00_00_2_7"}},
        {"second instance", false, nullptr, nullptr, {"zip21", "log/op one", "10"}},
        {"run folder outside",
         true,
         nullptr,
         "/tmp/Cache_2021_08_08_10_00_00_1_7",
         {"zip21", "log/op one", "10"}},
        {"log folder outside", false, "/var/log/op", nullptr, {"zip21", "/var/log/op", "10"}},
    };
    for (const auto& c : cases) {
        LogCleanupRequest request = r;
        request.firstInstance = c.first;
        if (c.logFolder) request.logFolder = c.logFolder;
        if (c.cacheFolder) request.cacheFolder = c.cacheFolder;
        EXPECT_EQ(LogCleanupArguments(request), c.args) << c.what;
    }
}

// The tool is started with its arguments as they are, in the program folder, and not waited for.
TEST(LogCleanupLauncher, StartsTheToolDetachedWithAnArgumentList) {
    TestApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.path();
    const QString tool = program + "/Tidewell", seen = program + "/seen.txt";
    QFile script(tool);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The output is written under a .part name and then renamed, so once seen.txt exists it is
    // complete. The brackets show where each argument begins and ends.
    script.write(("#!/bin/sh\n{ pwd; echo \"$VOSTREL_HOME\"; for a in \"$@\"; do echo \"[$a]\"; done; } > '" +
                  seen + ".part'\nmv '" + seen + ".part' '" + seen + "'\n")
                     .toUtf8());
    // Linux refuses to execute a file that is still open for writing, so the script is closed
    // before the start.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    LogCleanupRequest request;
    request.toolPath = tool.toStdString();
    request.programDir = program.toStdString();
    // If a shell parsed this name, it would split at the space and semicolon and run touch,
    // leaving a file x in the program folder.
    request.logFolder = (program + "/log/op one; $(touch x)").toStdString();
    request.firstInstance = true;
    request.cacheFolder = (program + "/NewCef/Cache_2021_08_08_10_00_00_1_7").toStdString();
    request.tempFolder = (program + "/Temp/Temp 2").toStdString();
    ASSERT_TRUE(StartLogCleanup(request));
    (void)Quillmead::Vostrel::Test::WaitUntil([&] { return QFile::exists(seen); }, 10000);
    QFile out(seen);
    // The result of the wait is ignored because a script that never ran fails here.
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(out.readAll()).split('\n', Qt::SkipEmptyParts);
    // pwd may report the temporary folder with symbolic links resolved, hence the canonical path;
    // VOSTREL_HOME carries the path as it was given.
    EXPECT_EQ(lines,
              (QStringList{QDir(program).canonicalPath(), program, "[zip21]", "[log/op one; $(touch x)]",
                           "[10]", "[NewCef/Cache_2021_08_08_10_00_00_1_7]", "[Temp/Temp 2]"}));
    EXPECT_FALSE(QFile::exists(program + "/x"));

    request.logFolder.clear();  // no account signed in yet
    EXPECT_FALSE(StartLogCleanup(request));
    // A usable log folder again, so that the missing tool alone makes the next start fail.
    request.logFolder = (program + "/log/a").toStdString();
    request.toolPath = (program + "/missing").toStdString();
    EXPECT_FALSE(StartLogCleanup(request));
}

}  // namespace
}  // namespace Quillmead::Vostrel
