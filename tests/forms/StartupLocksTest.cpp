#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <future>
#include <string>

#include "LogCapture.h"
#include "SliceWait.h"
#include "TestApp.h"
#include "platform/instance/InstanceLocks.h"

namespace Quillmead::Vostrel {
namespace {

TEST(StartupLocks, ANamedMutexIsHeldByOneHolderAtATime) {
    QTemporaryDir dir;
    TNamedMutex first("Vostrel", dir.path());
    TNamedMutex second("Vostrel", dir.path());
    EXPECT_TRUE(first.TryLock());
    EXPECT_FALSE(second.TryLock());
    EXPECT_FALSE(second.Lock(100));
    first.Unlock();
    EXPECT_TRUE(second.TryLock());
}

// The holder's pid replaces whatever an earlier holder left in the file, longer or not.
TEST(StartupLocks, TheLockFileHoldsExactlyTheHoldersPid) {
    QTemporaryDir dir;
    const std::string pid = std::to_string(::getpid()) + "\n";
    for (const std::string& earlier :
         {std::string("123456789012\nleft over\n"), std::string("7\n"), std::string()}) {
        TNamedMutex probe("Held", dir.path());
        const QString path = probe.FilePath();
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write(earlier.data(), static_cast<qint64>(earlier.size()));
        old.close();
        TNamedMutex held("Held", dir.path());
        ASSERT_TRUE(held.TryLock());
        QFile now(held.FilePath());
        ASSERT_TRUE(now.open(QIODevice::ReadOnly));
        EXPECT_EQ(now.readAll().toStdString(), pid) << "earlier text: " << earlier;
        EXPECT_EQ(TNamedMutex::HolderPid(held.FilePath()), ::getpid());
    }
}

// A lock file that is a symbolic link is neither followed nor taken, the instance locks of the
// program folder's "run/" included: the file it names keeps its text.
TEST(StartupLocks, ALockFileThatIsALinkIsNotFollowed) {
    QTemporaryDir dir;
    const QString victim = dir.filePath("notes.txt");
    const QByteArray notes = "the operator's notes\nsecond line\n";
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(notes);
    }
    ASSERT_TRUE(QFile::link(victim, dir.filePath("Held.lock")));
    TNamedMutex held("Held", dir.path());
    EXPECT_FALSE(held.TryLock());
    EXPECT_EQ(held.Fault(),
              "the lock file " + held.FilePath().toStdString() + " cannot be opened: it is a symbolic link");
    TNamedMutex plain("Plain", dir.path());
    EXPECT_TRUE(plain.TryLock());
    EXPECT_EQ(plain.Fault(), "");

    ASSERT_TRUE(QDir().mkpath(dir.filePath("run")));
    ASSERT_TRUE(QFile::link(victim, dir.filePath("run/inst-999998.lock")));
    EXPECT_TRUE(TFolderInstanceLock::OtherHolders(dir.path().toStdString()).empty());
    EXPECT_TRUE(QFileInfo(dir.filePath("run/inst-999998.lock")).isSymLink()) << "not a lock: left alone";
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), notes);
}

TEST(StartupLocks, CopiesOfAFolderSeeEachOtherAndTalk) {
    TestApp();
    QTemporaryDir folder;
    const std::string dir = folder.path().toStdString();
    EXPECT_TRUE(TFolderInstanceLock::OtherHolders(dir).empty());
    TFolderInstanceLock mine;
    ASSERT_TRUE(mine.Acquire(dir));
    EXPECT_TRUE(TFolderInstanceLock::OtherHolders(dir).empty()) << "a copy does not count itself";
    // A lock left by a copy that has ended counts for nothing.
    {
        TNamedMutex ended("inst-999999", folder.path() + "/run");
        ASSERT_TRUE(ended.TryLock());
    }
    EXPECT_TRUE(TFolderInstanceLock::OtherHolders(dir).empty());

    TInstanceChannel channel;
    std::vector<std::string> requests;
    ASSERT_TRUE(channel.Listen(
        "main-1",
        [&](const std::string& r) {
            requests.push_back(r);
            return std::string("ok");
        },
        dir));
    auto answer =
        std::async(std::launch::async, [dir] { return SendInstanceRequest("main-1", "quit", 3000, dir); });
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return answer.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }, 5000));
    EXPECT_EQ(answer.get(), "ok");
    EXPECT_EQ(requests, std::vector<std::string>{"quit"});
    EXPECT_EQ(SendInstanceRequest("main-2", "quit", 200, dir), "");
    EXPECT_FALSE(IsOwnProgramProcess(1));
    EXPECT_TRUE(IsOwnProgramProcess(::getpid()));
}

// The channel as the copies use it: a socket left behind by a copy that died is taken over, a
// second listener under the same role is refused, several lines on one connection are each
// answered, a handler that closes the channel still answers, and closing removes the socket.
// Without XDG_RUNTIME_DIR, a "vostrel-<uid>" that another user made first (or that is open to
// others) does not keep the program from starting: this user's copies share a private folder of
// their own beside it, which only this user can own, and hold their locks there. One log line.
TEST(StartupLocks, ARuntimeFolderAnotherUserMadeGivesWayToAPrivateOne) {
    QTemporaryDir temp;
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const QString squatted = temp.path() + "/vostrel-" + QString::number(::getuid());
    struct Case {
        const char* what;
        mode_t mode;
        uid_t owner;  // 0: this user
    } cases[] = {{"another user's", 0700, 65534}, {"open to all", 0777, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QDir(temp.filePath(name)).removeRecursively();
        ASSERT_EQ(::mkdir(QFile::encodeName(squatted).constData(), c.mode), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(squatted).constData(), c.mode), 0);
        if (c.owner != 0 &&
            ::chown(QFile::encodeName(squatted).constData(), c.owner, static_cast<gid_t>(-1)) != 0) {
            std::printf("skipped: cannot give %s to another user\n", qPrintable(squatted));
            continue;
        }
        LogCapture log;
        std::string why;
        const QString folder = RuntimeFolder(&why);
        EXPECT_TRUE(why.empty()) << why;
        ASSERT_TRUE(folder.startsWith(squatted + "-")) << folder.toStdString();
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, ::getuid());
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_EQ(RuntimeFolder(), folder) << "every copy of this user takes the same folder";

        // The one-instance rule holds within it.
        TNamedMutex first("Vostrel");
        TNamedMutex second("Vostrel");
        EXPECT_TRUE(first.FilePath().startsWith(folder + "/")) << first.FilePath().toStdString();
        EXPECT_TRUE(first.TryLock());
        EXPECT_FALSE(second.TryLock());
        first.Unlock();
        EXPECT_TRUE(QDir(squatted).isEmpty()) << "nothing is made in the refused folder";
        size_t said = 0;
        for (const std::string& line : log.Lines())
            said += line.find("private folder " + folder.toStdString()) != std::string::npos;
        EXPECT_EQ(said, 1u);
    }
    if (xdg.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", xdg);
    if (tmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
}

TEST(InstanceChannel, StaleSocketsSecondListenersAndClose) {
    TestApp();
    QTemporaryDir tmp;
    const std::string dir = tmp.path().toStdString();
    const std::string path =
        (RuntimeFolder() + "/" + InstanceChannelName("role-s", dir) + ".sock").toStdString();
    {
        // A bound socket file with nobody listening: what a killed copy leaves.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ::unlink(path.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    EXPECT_FALSE(IsInstanceListening("role-s", 100, dir));
    TInstanceChannel channel;
    ASSERT_TRUE(channel.Listen(
        "role-s",
        [&](const std::string& r) {
            if (r == "quit") channel.Close();
            return "re:" + r;
        },
        dir));
    EXPECT_TRUE(IsInstanceListening("role-s", 100, dir));
    TInstanceChannel second;
    EXPECT_FALSE(second.Listen("role-s", nullptr, dir)) << "the running copy keeps its channel";

    auto ask = [&](const std::string& request) {
        auto answer =
            std::async(std::launch::async, [&] { return SendInstanceRequest("role-s", request, 3000, dir); });
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] { return answer.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; },
            5000));
        return answer.get();
    };
    EXPECT_EQ(ask("  show \r"), "re:show");
    EXPECT_EQ(ask("a\nb"), "re:a") << "one answer per request line; the first comes back";
    EXPECT_EQ(ask("quit"), "re:quit");
    EXPECT_FALSE(channel.IsListening());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
    EXPECT_EQ(SendInstanceRequest("role-s", "show", 200, dir), "");
}

// A killed copy's main channel socket goes when the next copy opens its own; a running copy's
// stays.
TEST(InstanceChannel, TheMainChannelOfAKilledCopyGoesAtTheNextStart) {
    TestApp();
    QTemporaryDir tmp;
    const std::string dir = tmp.path().toStdString();
    const auto socketPath = [&](const std::string& role) {
        return (RuntimeFolder() + "/" + InstanceChannelName(role, dir) + ".sock").toStdString();
    };
    TInstanceChannel running;
    ASSERT_TRUE(running.Listen(
        "main-888888", [](const std::string&) { return std::string("ok"); }, dir));
    const std::string killed = socketPath("main-999999");
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, killed.c_str(), sizeof address.sun_path - 1);
        ::unlink(killed.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);  // bound and never listened on: what a killed copy leaves
    }
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(killed)));
    TInstanceChannel own;
    ASSERT_TRUE(own.Listen("main-" + std::to_string(::getpid()), nullptr, dir));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(killed))) << "the killed copy's socket is removed";
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(socketPath("main-888888"))))
        << "a running copy's stays";
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(socketPath("main-" + std::to_string(::getpid())))));
}

}  // namespace
}  // namespace Quillmead::Vostrel
