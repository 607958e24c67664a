// The program as it is started: the login window is on screen before the page module is loaded,
// and the module and the browser engine come up after it; a copy whose module is missing still
// shows its login window, and a sign-in then ends with a clear message and its own exit code,
// the service's session logged out, never with a crash. Ended by the desktop (termination or a
// hang-up) the signed-in program logs out and leaves no run folder or lock behind; it takes its
// locks only in a runtime folder of its own user, closed to others, and follows no link there.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QString>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TestService.h"
#include "app/AppSignIn.h"

namespace Quillmead::Vostrel {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class StartupOrderTest : public ::testing::Test {
public:
    void SetUp() override {
        home = MakeTempDir("vostrel_startup_");
        fs::create_directories(home / "Config");
        fs::copy_file(fs::path(VOSTREL_SOURCE_DIR) / "data" / "Windows10Ex.qss", home / "Windows10Ex.qss");
        testservice::Account alice;
        alice.companyId = "acme";
        alice.account = "alice";
        alice.operatorId = "op1";
        service.SetCompany("acme", "Acme");
        service.AddAccount(alice, "alice-pw");
        ASSERT_TRUE(service.Start());
        std::ofstream(home / "Config" / "Config.ini")
            << "[Server]\nVostrelUrls.0=" << service.BaseUrl() << "\n";
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
        service.Stop();
        std::error_code ec;
        fs::remove_all(home, ec);
    }

    // A copy of the program without the page module beside it.
    QString ProgramWithoutModule() {
        const fs::path copy = home / "bin" / "Vostrel";
        fs::create_directories(copy.parent_path());
        fs::copy_file(VOSTREL_EXE, copy);
        fs::permissions(copy, fs::perms::owner_all);
        return QString::fromStdString(copy.string());
    }

    // `env` starts as the test process's environment.
    void Start(const QString& exe, const QStringList& args = {},
               QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) {
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VOSTREL_HOME", QString::fromStdString(home.string()));
        env.insert("VOSTREL_BENCH_MARK_SHOWN", "1");
        env.insert("VOSTREL_PASSWORD", "alice-pw");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.start(exe, args);
        ASSERT_TRUE(program.waitForStarted(5000));
    }
    // Reads the program's lines until one starts with `prefix` (true) or it ends or the time
    // passes (false).
    bool ReadUntil(const std::string& prefix, std::chrono::milliseconds limit = 30s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            while (program.canReadLine()) {
                lines.push_back(program.readLine().trimmed().toStdString());
                if (lines.back().rfind(prefix, 0) == 0) return true;
            }
            if (program.state() == QProcess::NotRunning || std::chrono::steady_clock::now() > deadline)
                return false;
            program.waitForReadyRead(200);
        }
    }
    // Reads what is left once the program has ended.
    void ReadRest() {
        while (program.canReadLine()) lines.push_back(program.readLine().trimmed().toStdString());
        if (const QByteArray tail = program.readAll().trimmed(); !tail.isEmpty())
            lines.push_back(tail.toStdString());
    }
    // The index of the first line starting with `prefix`; -1 when there is none.
    int Line(const std::string& prefix) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    }
    // What the program said on standard output, and once it has ended how and with what on
    // standard error.
    std::string Output() {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        if (program.state() == QProcess::NotRunning) {
            all += "(ended: " +
                   std::string(program.exitStatus() == QProcess::NormalExit ? "exit code " : "crashed, ") +
                   std::to_string(program.exitCode()) + ")\n";
            all += program.readAllStandardError().toStdString();
        }
        return all;
    }
    // Ends the program as the desktop does and returns its exit code (-1 when it crashed or
    // did not end).
    int Terminate(int signal = SIGTERM) {
        ::kill(static_cast<pid_t>(program.processId()), signal);
        if (!program.waitForFinished(10000)) return -1;
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }
    // The names in a folder of the program's home that start with `prefix`.
    std::vector<std::string> Entries(const std::string& folder, const std::string& prefix) const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(home / folder, ec))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                names.push_back(entry.path().filename().string());
        return names;
    }
    size_t Requests(int cmd) const {
        size_t n = 0;
        for (const auto& r : service.RecordedRequests()) n += r.cmd == cmd;
        return n;
    }

    fs::path home;
    testservice::TestService service;
    QProcess program;
    std::vector<std::string> lines;
};

TEST_F(StartupOrderTest, TheLoginWindowIsPaintedBeforeThePageModuleIsLoadedAndTheEngineStartsAfterIt) {
    Start(QStringLiteral(VOSTREL_EXE));
    ASSERT_TRUE(ReadUntil("page engine started")) << Output();
    const int shown = Line("login window shown");
    const int painted = Line("first window painted");
    const int notMapped = Line("page engine mapped at first window: no");
    const int loaded = Line("page engine loaded");
    const int started = Line("page engine started");
    ASSERT_GE(shown, 0) << Output();
    EXPECT_GT(painted, shown) << Output();
    EXPECT_GT(notMapped, painted) << "the engine's libraries are not in the process at the first paint\n"
                                  << Output();
    EXPECT_GT(loaded, notMapped) << Output();
    EXPECT_GT(started, loaded) << Output();
    EXPECT_EQ(-1, Line("page engine failed")) << Output();
    EXPECT_EQ(0, Terminate());
}

TEST_F(StartupOrderTest, WithoutThePageModuleTheLoginWindowStillShowsAndTheProgramWaitsForTheOperator) {
    const QString exe = ProgramWithoutModule();
    Start(exe);
    ASSERT_TRUE(ReadUntil("page engine failed")) << Output();
    EXPECT_GE(Line("login window shown"), 0) << Output();
    const std::string failed = lines[static_cast<size_t>(Line("page engine failed"))];
    EXPECT_NE(failed.find((home / "bin" / "VostrelPages.so").string()), std::string::npos) << failed;
    EXPECT_EQ(program.state(), QProcess::Running) << "the login window stays up";
    EXPECT_EQ(0, Terminate());
}

TEST_F(StartupOrderTest, SigningInWithoutThePageModuleSaysWhyEndsTheServiceSessionAndExitsWithItsCode) {
    Start(ProgramWithoutModule(), {"--company", "acme", "--account", "alice"});
    ASSERT_TRUE(program.waitForFinished(30000));
    ReadRest();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), AppSignIn::kExitNoPages) << Output();
    EXPECT_GE(Line("The program cannot show its pages: the page module "), 0) << Output();
    EXPECT_EQ(-1, Line("Signed in as operator")) << Output();
    EXPECT_GE(Requests(301), 1u) << "signed in";
    EXPECT_EQ(1u, Requests(302)) << "the service session is logged out";
    EXPECT_TRUE(service.Sessions().empty());
}

TEST_F(StartupOrderTest, TerminatedWhileSignedInTheProgramLogsOutOnceAndEnds) {
    Start(QStringLiteral(VOSTREL_EXE), {"--company", "acme", "--account", "alice"});
    ASSERT_TRUE(ReadUntil("main window painted", 60s)) << Output();
    ASSERT_EQ(0u, Requests(302));
    EXPECT_EQ(0, Terminate()) << Output();
    EXPECT_EQ(1u, Requests(302)) << "the service session is logged out";
    EXPECT_TRUE(service.Sessions().empty());
}

// A closed terminal or the end of the desktop session takes the way out of a termination: the
// session logged out, exit code 0, this run's engine folder and instance lock removed.
TEST_F(StartupOrderTest, HungUpWhileSignedInTheProgramLogsOutAndLeavesNoRunFolderOrLock) {
    Start(QStringLiteral(VOSTREL_EXE), {"--company", "acme", "--account", "alice"});
    ASSERT_TRUE(ReadUntil("main window painted", 60s)) << Output();
    const std::string lock = "inst-" + std::to_string(program.processId()) + ".lock";
    ASSERT_EQ(Entries("run", lock), std::vector<std::string>{lock});
    ASSERT_EQ(Entries("NewCef", "Cache_").size(), 1u);
    EXPECT_EQ(0, Terminate(SIGHUP)) << Output();
    EXPECT_EQ(1u, Requests(302)) << "the service session is logged out";
    EXPECT_TRUE(service.Sessions().empty());
    EXPECT_TRUE(Entries("run", "inst-").empty());
    EXPECT_TRUE(Entries("NewCef", "Cache_").empty());
}

// Started with hang-ups ignored (nohup), the program keeps ignoring them: the kernel's list of
// the signals it ignores still holds SIGHUP once the program has set up its own handlers.
TEST_F(StartupOrderTest, StartedWithHangUpsIgnoredTheProgramKeepsIgnoringThem) {
    struct sigaction ignore {
    }, was{};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &was), 0);
    Start(QStringLiteral(VOSTREL_EXE));
    ::sigaction(SIGHUP, &was, nullptr);
    ASSERT_TRUE(ReadUntil("login window shown")) << Output();
    std::ifstream status("/proc/" + std::to_string(program.processId()) + "/status");
    std::string line, ignored;
    while (std::getline(status, line))
        if (line.rfind("SigIgn:", 0) == 0) ignored = line.substr(7);
    ASSERT_FALSE(ignored.empty());
    EXPECT_EQ(std::stoull(ignored, nullptr, 16) & (1ull << (SIGHUP - 1)), 1ull << (SIGHUP - 1)) << ignored;
    EXPECT_EQ(0, Terminate());
}

// Without XDG_RUNTIME_DIR the locks and sockets go to "vostrel-<uid>" under the temporary
// folder, made 0700; one that another user made, or that is open to others, is not used: the
// program starts with a private folder of this user's own beside it ("vostrel-<uid>-XXXXXX") and
// says so. Permissions are set by mode bits and ownership, so the cases hold for root as well.
TEST_F(StartupOrderTest, TheFallbackRuntimeFolderIsMadePrivateAndAnotherGivesWayToAPrivateOne) {
    const fs::path temp = MakeTempDir("vrt");  // short: it holds Unix sockets
    const fs::path folder = temp / ("vostrel-" + std::to_string(::getuid()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("XDG_RUNTIME_DIR");
    env.insert("TMPDIR", QString::fromStdString(temp.string()));

    Start(QStringLiteral(VOSTREL_EXE), {}, env);
    ASSERT_TRUE(ReadUntil("login window shown")) << Output();
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0) << folder;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(0, Terminate());
    fs::remove_all(folder);

    struct Case {
        const char* what;
        mode_t mode;
        uid_t owner;  // 0: this user
    };
    const std::string path = folder.string();
    const Case cases[] = {
        {"open to all", 0777, 0},
        {"readable by its group", 0750, 0},
        {"another user's", 0700, 65534},
        {"a link to a private folder", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        std::vector<fs::path> left;
        for (const auto& entry : fs::directory_iterator(temp, ec)) left.push_back(entry.path());
        for (const fs::path& entry : left) fs::remove_all(entry, ec);
        lines.clear();
        if (c.mode == 0) {
            fs::create_directory(temp / "elsewhere");
            fs::permissions(temp / "elsewhere", fs::perms::owner_all);
            fs::create_directory_symlink(temp / "elsewhere", folder);
        } else {
            fs::create_directory(folder);
            ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
            if (c.owner != 0 && ::chown(folder.c_str(), c.owner, static_cast<gid_t>(-1)) != 0) {
                std::printf("skipped: cannot give %s to another user\n", path.c_str());
                continue;
            }
        }
        Start(QStringLiteral(VOSTREL_EXE), {}, env);
        ASSERT_TRUE(ReadUntil("login window shown")) << Output();
        std::vector<fs::path> own;
        for (const auto& entry : fs::directory_iterator(temp, ec))
            if (entry.path().filename().string().rfind(folder.filename().string() + "-", 0) == 0)
                own.push_back(entry.path());
        ASSERT_EQ(own.size(), 1u) << Output();
        ASSERT_EQ(::lstat(own[0].c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, ::getuid());
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_TRUE(fs::exists(own[0] / "vostrel_stat.lock")) << "the start-up lock is held there";
        EXPECT_EQ(0, Terminate());
        EXPECT_FALSE(fs::exists(folder / "vostrel_stat.lock")) << "nothing is made in a refused folder";
        EXPECT_FALSE(fs::exists(temp / "elsewhere" / "vostrel_stat.lock"));
    }
    std::error_code ec;
    fs::remove_all(temp, ec);
}

// A lock file that is a symbolic link is not followed: the file it names keeps its text, and
// start-up says why it cannot go on.
TEST_F(StartupOrderTest, ALockFileThatIsALinkIsNotFollowed) {
    const fs::path runtime = MakeTempDir("vrt");
    fs::permissions(runtime, fs::perms::owner_all);
    const fs::path victim = home / "notes.txt";
    const std::string notes = "what the operator wrote down, line one\nand line two\n";
    std::ofstream(victim) << notes;
    fs::create_symlink(victim, runtime / "vostrel_stat.lock");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));

    Start(QStringLiteral(VOSTREL_EXE), {}, env);
    ASSERT_TRUE(program.waitForFinished(30000)) << Output();
    EXPECT_EQ(program.exitCode(), 4);
    const std::string said = program.readAllStandardError().toStdString();
    EXPECT_NE(said.find("cannot be taken: the lock file " + (runtime / "vostrel_stat.lock").string() +
                        " cannot be opened: it is a symbolic link"),
              std::string::npos)
        << said;
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), notes);
    std::error_code ec;
    fs::remove_all(runtime, ec);
}

// The service holds the answer to a command of the program's command queue (the operator
// list) when the program is told to end: the logout does not wait behind it, so the service
// has it, and the session ends, while that answer is still held.
TEST_F(StartupOrderTest, TerminatedWhileACommandIsHeldTheLogoutGoesOutAtOnce) {
    service.AddFault(
        testservice::FaultRule::Command(3028, testservice::FaultKind::DelayOnly, 1).WithDelay(600000));
    Start(QStringLiteral(VOSTREL_EXE), {"--company", "acme", "--account", "alice"});
    ASSERT_TRUE(ReadUntil("main window painted", 60s)) << Output();
    while (service.FaultCount() != 0) {  // the rule is taken when its request arrives
        ASSERT_EQ(program.state(), QProcess::Running) << Output();
        program.waitForReadyRead(50);
    }
    EXPECT_EQ(0, Terminate()) << Output();
    EXPECT_EQ(1u, Requests(302)) << "the service session is logged out";
    EXPECT_TRUE(service.Sessions().empty());
    EXPECT_EQ(0u, Requests(3028)) << "the operator list's answer is still held";
}

}  // namespace
}  // namespace Quillmead::Vostrel
