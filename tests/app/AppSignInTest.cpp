// The program's start-up and way out against the stand-in service: what the console says when
// the sign-in fails and why, the forced logout ending the program, a log that cannot be opened
// failing the sign-in, and the shutdown order and speed, also during a slow re-login.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "HeldAnswer.h"
#include "ProgramTestApp.h"
#include "SignInTestKit.h"
#include "SliceWait.h"
#include "TempDir.h"
#include "TestService.h"
#include "agent/BusinessAgent.h"
#include "app/AppSignIn.h"
#include "app/ShutdownGuard.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "platform/net/HttpRequestFactory.h"
#include "runtime/Dispatch.h"
#include "runtime/DispatchTestAccess.h"
#include "runtime/Loger.h"
#include "session/FastServerDetector.h"
#include "session/FastServerDetectorTestAccess.h"
#include "session/LoginSettings.h"
#include "session/RequestHooks.h"
#include "session/SessionContext.h"
#include "session/SessionContextTestAccess.h"

using testservice::FaultKind;
using testservice::FaultRule;
namespace fs = std::filesystem;

namespace Quillmead::Vostrel {
namespace {

using namespace std::chrono_literals;

// Runs the real sign-in against a local service, with its configuration and logs in a temporary
// folder. A test starts the sign-in, drives the Qt event loop and judges by the exit code, the
// console lines and the requests the service recorded. Much of the state is process-wide, so
// TearDown puts it back for the next test.
class AppSignInTest : public ::testing::Test {
public:
    void SetUp() override {
        // Called for its effect: the application object has to exist before the form and the
        // timers.
        ProgramTestApp();
        dir = MakeTempDir("vostrel_app_");
        ResetSignInState(dir);

        testservice::Account alice;
        alice.companyId = "acme";
        alice.account = "alice";
        alice.operatorId = "op1";
        alice.name = "Alice";
        service.SetCompany("acme", "Acme");
        service.AddAccount(alice, "alice-pw");
        // A failure here skips the test body, but TearDown still runs, with the pointers below
        // still empty.
        ASSERT_TRUE(service.Start());
        // Comes after Start, when the service has the address it listens on.
        UseServer(service.BaseUrl());
        runner = std::make_unique<TMainDispatchRunnerForm>();
        // Hands over a plain pointer, so the form has to outlive the work posted to it; TearDown
        // therefore drops it after the agent's guard.
        dispatch_set_main_window(runner.get());
        guard = std::make_unique<ShutdownGuard>(std::make_unique<BusinessAgent>());
    }
    void TearDown() override {
        // The sign-in works on the agent the guard owns, so it goes first, then the guard, then
        // the form. The service stops only when no client is left.
        signIn.reset();
        guard.reset();
        runner.reset();
        service.Stop();
        LoginSettings::Reset();
        AppConfigTestAccess::Reset();
        SessionContextTestAccess::Reset();
        // Moves the day log out of the test's folder before that folder is removed below.
        UseDayLog(fs::temp_directory_path());
        FileUtil::SetProgramDirOverride("");
        Quillmead::Net::HttpRequestFactory::AllowRequests();
        // A test may have stopped the worker queues by stopping the guard; later tests in this
        // process need them running.
        DispatchTestAccess::RestartQueues();
        std::error_code ec;
        // The overload with an error code does not throw, so a file that cannot be removed does
        // not fail the test.
        fs::remove_all(dir, ec);
    }

    void UseServer(const std::string& url) {
        // Writes the whole file anew; the Config folder must exist, as the stream does not create
        // it. The temporary stream closes at the end of the statement, so the text is on disk
        // before the cached configuration is dropped and read again.
        std::ofstream(dir / "Config" / "Config.ini") << "[Server]\nVostrelUrls.0=" << url << "\n";
        AppConfigTestAccess::Reset();
    }

    // Starts the sign-in; the console lines are kept.
    void StartSignIn(const std::string& password = "alice-pw") {
        // The new object is built before the assignment destroys an old one, so a test that signs
        // in repeatedly resets signIn first.
        signIn = std::make_unique<AppSignIn>(guard->Agent(), "acme", "alice", password);
        // Set before Start, or the first lines would be lost.
        signIn->SetConsole([this](const std::string& line) { console.push_back(line); });
        signIn->Start();
    }
    // Runs the event loop until the program would end (or the time passes: 99).
    // The limit ends with the run: left pending, it would end the loops of a later test.
    int RunUntilExit(std::chrono::milliseconds limit = 15s) {
        QTimer limitTimer;
        limitTimer.setSingleShot(true);
        // Expecting 99 is how the tests state that the program was still running when the limit
        // passed.
        QObject::connect(&limitTimer, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        limitTimer.start(static_cast<int>(limit.count()));
        return ProgramTestApp().exec();
    }
    // Runs the event loop until a console line contains the text.
    bool RunUntilSaid(const std::string& text, std::chrono::milliseconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            // Looks at all lines kept so far, so a text already said succeeds at once. To wait for
            // a repeat, the console has to be cleared first.
            if (Said(text)) return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        // Catches a line said during the last round, after the deadline had passed.
        return Said(text);
    }
    bool Said(const std::string& text) const {
        for (const auto& line : console)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    size_t Requests(int cmd) const {
        size_t n = 0;
        // The comparison adds 1 for a matching request and 0 for another.
        for (const auto& r : service.RecordedRequests()) n += r.cmd == cmd;
        return n;
    }

    fs::path dir;
    testservice::TestService service;
    std::unique_ptr<TMainDispatchRunnerForm> runner;
    std::unique_ptr<ShutdownGuard> guard;
    // Its console handler writes to the vector below. Members are destroyed in reverse order, the
    // vector first, which is why TearDown drops the sign-in beforehand.
    std::unique_ptr<AppSignIn> signIn;
    std::vector<std::string> console;
};

// Each row arranges one cause of failure, signs in and expects the same exit code with a different
// explanation. The end of the loop restores the server address, the time limits and the server
// detection for the next row.
TEST_F(AppSignInTest, FailedSignInsSayWhatWentWrong) {
    // Stopped for the whole test, it keeps its port: nobody listens there meanwhile.
    testservice::TestService gone;
    ASSERT_TRUE(gone.Start());
    const int closedPort = gone.Port();
    gone.Stop();
    struct Case {
        const char* what;
        std::function<void(AppSignInTest&)> arrange;
        const char* said;
    } cases[] = {
        {"nobody listens",
         [closedPort](AppSignInTest& t) { t.UseServer("http://127.0.0.1:" + std::to_string(closedPort)); },
         "was refused or the host is unknown"},
        {"refused by the service",
         [](AppSignInTest& t) { t.service.AddFault(FaultRule::Command(301, FaultKind::WrongPassword, 1)); },
         "Sign-in refused by the service: wrong company, account or password"},
        {"a page that is no login reply",
         [](AppSignInTest& t) {
             FaultRule page = FaultRule::Command(301, FaultKind::HttpStatus, 1);
             // The status reports success, so only the body can reveal that this is no login
             // reply.
             page.status = 200;
             page.body = "<html><body>service busy</body></html>";
             t.service.AddFault(page);
         },
         "is no login reply"},
        {"too slow",
         [](AppSignInTest& t) {
             // The delay of 3000 exceeds all three limits set below, so the client gives up before
             // the answer comes.
             t.service.AddFault(FaultRule::Command(301, FaultKind::DelayOnly, 1).WithDelay(3000));
             SessionContext::GetInstance().SetHttpSettings({500, 500, 800});
         },
         "did not answer in time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Said searches every kept line, so a message from the row before could satisfy this one.
        console.clear();
        c.arrange(*this);
        StartSignIn();
        EXPECT_EQ(AppSignIn::kExitSignInFailed, RunUntilExit());
        EXPECT_TRUE(Said(c.said)) << (console.empty() ? "" : console.back());
        // Only the row whose expected text contains "time" may speak of a time-out. A refused
        // connection, for instance, must not be reported as one.
        EXPECT_FALSE(Said("timed out") && std::string(c.said).find("time") == std::string::npos);
        signIn.reset();
        UseServer(service.BaseUrl());
        SessionContext::GetInstance().SetHttpSettings({});
        // Drops what the detector kept from this row, so that the next one looks for its server
        // afresh.
        FastServerDetectorTestAccess::Reset();
    }
}

// A service that refuses the re-logins for a while: the program says each attempt and goes on
// until one is accepted.
TEST_F(AppSignInTest, RefusedReLoginsKeepTheProgramSigningInAgain) {
    StartSignIn();
    ASSERT_TRUE(RunUntilSaid("Signed in as operator op1"));
    // Without a count this fault lasts until ClearFaults. It is set before the single empty answer
    // to 303, which breaks the connection, so even the first re-login is refused.
    service.AddFault(FaultRule::Command(301, FaultKind::WrongPassword));
    service.AddFault(FaultRule::Command(303, FaultKind::EmptyBody, 1));
    ASSERT_TRUE(RunUntilSaid("Connection lost; signing in again."));
    ASSERT_TRUE(RunUntilSaid("Signing in again in 60 ms (attempt 3)."));
    // The pause grows with the attempts: 20 ms before the first, 60 ms before the third.
    EXPECT_TRUE(Said("Signing in again in 20 ms (attempt 1)."));
    EXPECT_EQ(99, RunUntilExit(300ms)) << "the program goes on";
    EXPECT_FALSE(Said("Signed out"));

    service.ClearFaults();
    ASSERT_TRUE(RunUntilSaid("Signed in again; polling for server messages."));
    // The first sign-in, the two refused attempts before the third was announced, and the accepted
    // one make at least four.
    EXPECT_GE(Requests(301), 4u);
    EXPECT_EQ(99, RunUntilExit(300ms));
}

// The service's own logout message still ends the session and the program, and nobody signs in
// again.
TEST_F(AppSignInTest, TheServicesLogoutMessageEndsTheProgramAndSaysWhy) {
    StartSignIn();
    ASSERT_TRUE(RunUntilSaid("Signed in as operator op1"));
    // The message is addressed to the session of op1, so the sign-in has to be complete before it
    // can be queued.
    ASSERT_GT(service.QueueMessage("op1", "<msg tp=\"820\" lev=\"3\"/>"), 0);
    EXPECT_EQ(AppSignIn::kExitSignedOut, RunUntilExit());
    EXPECT_TRUE(Said("Signed out by the service: 被管理员强行关闭或在其它地方登录了"))
        << (console.empty() ? "" : console.back());
    // The one login is the initial one: being logged out by the service starts no re-login, unlike
    // a lost connection.
    EXPECT_EQ(1u, Requests(301));
}

TEST_F(AppSignInTest, AnAccountLogThatCannotBeOpenedFailsTheSignInAndEndsTheServiceSession) {
    // The log's folder cannot be made: a file stands where it would be.
    std::ofstream(dir / "log" / "blocked") << "x";
    // Set after SetUp has prepared the log folder and before the sign-in opens the account's log
    // beneath it.
    VLOGER.SetRootFolder((dir / "log" / "blocked").string());
    StartSignIn();
    EXPECT_EQ(AppSignIn::kExitSignInFailed, RunUntilExit());
    EXPECT_TRUE(Said("Sign-in failed: 系统日志创建失败")) << (console.empty() ? "" : console.back());
    EXPECT_FALSE(Said("Signed in as operator"));
    // The service had accepted the login before the log failed, so the client has to log out or
    // the session would stay open there.
    EXPECT_EQ(1u, Requests(302)) << "the service session is logged out";
    EXPECT_TRUE(service.Sessions().empty());
}

TEST_F(AppSignInTest, PoolTasksStillReachTheAgentWhileTheProgramStops) {
    // Atomic because the pool thread writes the flags and the test thread reads them. The task
    // refers to these locals, so it must have ended before the test returns, which Stop ensures by
    // joining the pools.
    std::atomic<bool> sawAgent{false};
    std::atomic<bool> ran{false};
    dispatch_async(
        [&] {
            std::this_thread::sleep_for(150ms);  // still running when the program stops
            BusinessAgent* agent = g_BusinessAgent;
            // Reads a member as well as the pointer, so that the agent has to be a live object and
            // not merely a non-null address.
            sawAgent = agent && agent->FontName == "微软雅黑";
            // Set last, so a true value means the result above has been stored.
            ran = true;
        },
        "late task");
    // Gives the task time to start; with its own pause of 150 ms it is still asleep when Stop
    // begins.
    std::this_thread::sleep_for(20ms);
    guard->Stop();
    EXPECT_TRUE(ran) << "the pools were joined before the agent went";
    EXPECT_TRUE(sawAgent);
    EXPECT_EQ(nullptr, g_BusinessAgent);
}

TEST_F(AppSignInTest, StoppingDuringASlowReLoginCancelsItsRequest) {
    StartSignIn();
    ASSERT_TRUE(RunUntilSaid("Signed in as operator op1"));
    // Raised only after the first sign-in, so that the waiting re-login cannot end by its own time
    // limit and only the stop can end it.
    SessionContext::GetInstance().SetHttpSettings({60000, 5000, 60000});
    // The count before the disturbance; the final check expects no further answered login.
    const size_t logins = heldanswer::Answered(service, "", 301);
    service.AddFault(FaultRule::Command(301, FaultKind::DelayOnly, 1).WithDelay(60000));
    service.AddFault(FaultRule::Command(303, FaultKind::EmptyBody, 1));
    ASSERT_TRUE(RunUntilSaid("Connection lost; signing in again."));
    const auto limit = std::chrono::steady_clock::now() + 30s;  // guards a hang only
    // Both faults are used once. A count of zero therefore means the connection has broken and the
    // delayed login request has arrived at the service.
    while (service.FaultCount() > 0 && std::chrono::steady_clock::now() < limit)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(service.FaultCount(), 0u) << "the re-login's request reached the service";

    ASSERT_TRUE(guard->Agent()->ReadSRAgentController()->GetLoginer().IsRunning()) << "a re-login waits";
    // Keeps the order of TearDown: the sign-in lets go of the agent before the guard stops it.
    signIn.reset();
    guard->Stop();
    EXPECT_EQ(heldanswer::Answered(service, "", 301), logins)
        << "the stop ended the re-login before its answer";
}

TEST_F(AppSignInTest, AnEndedRunLeavesNoExitForTheLoopsAfterIt) {
    // Fires as soon as the run below starts, well before its limit of 300 ms, and so leaves that
    // limit unexpired.
    QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(7, RunUntilExit(300ms));
    // Past that run's limit a loop still runs to its own end.
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    QObject::connect(&end, &QTimer::timeout, &loop, [&] { loop.exit(5); });
    // At 600 ms the loop outlasts the 300 ms limit of the ended run. A limit timer still alive
    // would fire in between and end this loop with 99 instead of 5.
    end.start(600);
    EXPECT_EQ(5, loop.exec()) << "the limit of the ended run ended a later loop";
}

TEST_F(AppSignInTest, AWaitWhileAnExitIsPendingEndsAndLeavesNoTimers) {
    QObject* dispatcher = QAbstractEventDispatcher::instance();
    ASSERT_TRUE(dispatcher);
    // Qt parents the helper objects of single-shot timers to the event dispatcher, so its number
    // of children shows timers left behind.
    const qsizetype before = dispatcher->children().size();
    // Asked for while no loop runs, the exit stays pending: every loop ends at once.
    QCoreApplication::exit(0);
    // The condition never holds, so the wait has to return false, although each loop it starts
    // ends at once.
    EXPECT_FALSE(Vostrel::Test::WaitUntil([] { return false; }, 300));
    // Not an equality, since timers from before the wait may have gone in the meantime.
    EXPECT_LE(dispatcher->children().size(), before) << "the wait's slices left their timers";
    // The application's next run takes the pending exit away.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    EXPECT_EQ(0, ProgramTestApp().exec());
    bool ran = false;
    // The exchange returns false on the first call and true on the second, so the wait succeeds
    // only if it checks again after a first round, with loops working normally.
    EXPECT_TRUE(Vostrel::Test::WaitUntil([&] { return std::exchange(ran, true); }, 1000));
}

}  // namespace
}  // namespace Quillmead::Vostrel
