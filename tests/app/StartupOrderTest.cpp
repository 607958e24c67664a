// The program as it is started: the login window is on screen before the page module is loaded,
// and the module and the browser engine come up after it; a copy whose module is missing still
// shows its login window, and a sign-in then ends with a clear message and its own exit code,
// the service's session logged out, never with a crash.

#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <QString>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TestService.h"
#include "app/AppSignIn.h"

using namespace Quillmead::Vostrel;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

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

    void Start(const QString& exe, const QStringList& args = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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
    int Terminate() {
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        if (!program.waitForFinished(10000)) return -1;
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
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
