// An operator's working day with the whole program: its own start-up composition and page
// module, under a private X server with a window manager, against the stand-in over loopback.
// The operator's hand is QTest keys and clicks on the widgets an operator uses; what is checked
// is what the operator sees (texts, rows, buttons, pages' rendered text) and what reached the
// stand-in. Each stage names itself when it fails and leaves a grab of the screen.

#include <dirent.h>
#include <execinfo.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/LogSettings.h"
#include "Common/config/SecretStore.h"
#include "Common/language/AppLanguage.h"
#include "Controls/TCComboBox.h"
#include "Controls/TCPageTab.h"
#include "Controls/TCTabSheet.h"
#include "Controls/UnitZCustomListBoxEx.h"
#include "DayDesk.h"
#include "DayFigures.h"
#include "DayHands.h"
#include "DayScript.h"
#include "Frame/BrowserFrame/Loader/BrowserEngineSetup.h"
#include "Frame/BrowserFrame/Loader/PageEngine.h"
#include "Shift.h"
#include "TestService.h"
#include "agent/BusinessAgent.h"
#include "agent/UploadHandOver.h"
#include "app/AppSignIn.h"
#include "app/PageEngineStart.h"
#include "app/ProgramHooks.h"
#include "app/ShutdownGuard.h"
#include "bench/BenchResident.h"
#include "forms/UnitLoginForm.h"
#include "forms/UnitLoginMainFrame.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "model/CommonFunc.h"
#include "platform/net/HttpRequestFactory.h"
#include "runtime/Dispatch.h"
#include "runtime/DispatchTestAccess.h"
#include "runtime/Loger.h"
#include "runtime/MsgCenter.h"
#include "session/LoginSettings.h"
#include "session/RequestHooks.h"
#include "session/SecuritySettings.h"
#include "session/SessionContext.h"
#include "session/SessionContextTestAccess.h"

namespace Quillmead::Vostrel::Day {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testservice::DayScript;
using testservice::FaultKind;
using testservice::FaultRule;

// The desk is set up before the test's application object: the display comes from it.
DayDesk* g_desk = nullptr;

// The keyring of a desktop session, kept in memory: CI has no secret service.
class DaySecrets : public ISecretStore {
public:
    SecretRead Read(const std::string& k, std::string& v) override {
        auto it = m_values.find(k);
        if (it == m_values.end()) return SecretRead::Missing;
        v = it->second;
        return SecretRead::Found;
    }
    bool Set(const std::string& k, const std::string& v) override {
        m_values[k] = v;
        return true;
    }
    bool Remove(const std::string& k) override {
        m_values.erase(k);
        return true;
    }

private:
    std::map<std::string, std::string> m_values;
};

// The processes whose parent is this one.
std::set<pid_t> Children() {
    std::set<pid_t> out;
    for (const auto& [pid, parent] : benchresident::Parents())
        if (parent == ::getpid()) out.insert(pid);
    return out;
}

// Warnings of the toolkit and the page engine said during the day.
QStringList g_warnings;
QtMessageHandler g_previousHandler = nullptr;

void KeepWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg || type == QtCriticalMsg) g_warnings << text;
    if (g_previousHandler) g_previousHandler(type, context, text);
}

// The program's end is watched from outside: the day runs in a child process, which says on
// this pipe when the operator's exit ended the session.
int g_exitPipe = -1;

void SayExitAsked() {
    if (g_exitPipe < 0) return;
    const char c = 'x';
    [[maybe_unused]] const ssize_t n = ::write(g_exitPipe, &c, 1);
}

// The program folder of the day: the shipped data beside the program (style, language packs,
// the local chat-record page, the quote panel's page), its own Config and log.
void MakeProgramFolder(const QString& folder) {
    const fs::path from = VOSTREL_PROGRAM_FOLDER;
    for (const char* entry : {"Windows10Ex.qss", "Language", "serviceRecords"}) {
        std::error_code ec;
        if (fs::exists(from / entry, ec))
            fs::create_symlink(from / entry, fs::path(folder.toStdString()) / entry, ec);
    }
    // The quote panel's page; the rest of Data is the program's own to write.
    QDir(folder).mkpath("Data");
    std::error_code ec;
    fs::create_symlink(from / "Data" / "quoteData", fs::path(folder.toStdString()) / "Data" / "quoteData",
                       ec);
    QDir(folder).mkpath("Config");
}

// A stage of the day: on failure it says which stage and keeps its grab; the later stages,
// which build on it, are not run.
const char* g_stageName = "";

// A stage that hangs (a modal window nobody answers, a wait that never ends) ends the day with
// its name instead of running into the test's time limit.
void OnStageTimeOut(int) {
    char line[160];
    const int n =
        std::snprintf(line, sizeof line, "[ day ] stage \"%s\" hung: no end within its time\n", g_stageName);
    [[maybe_unused]] const ssize_t w = ::write(1, line, n > 0 ? static_cast<size_t>(n) : 0);
    ::_exit(3);
}

// Where the time of a stage (or of them all) went; the rest is the program's own work and the
// operator's hand, with the program's CPU time inside the waits for the drawing and the page
// readings.
void PrintSpent(const std::string& what, double ms, const StageSpent& spent) {
    std::printf(
        "[ day ] %s poll %.0f ms (%d; pauses %.0f ms), periods %.0f ms, pages %.0f ms (seen %.0f ms, of it "
        "%.0f ms the program's), fixed %.0f ms, grabs %.0f ms, drawn %.0f ms (of it %.0f ms the program's), "
        "program and hand %.0f ms (of it %.0f ms in waits that gave up)\n",
        what.c_str(), spent.pollMs, spent.polls, spent.pollPauseMs, spent.periodMs, spent.pageMs,
        spent.pageSeenMs, spent.pageSeenProgramMs, spent.fixedMs, spent.grabMs, spent.drawnMs,
        spent.drawnProgramMs,
        ms - spent.pollMs - spent.periodMs - spent.pageMs - spent.fixedMs - spent.grabMs - spent.drawnMs +
            spent.drawnProgramMs + spent.pageSeenProgramMs,
        spent.gaveUpMs);
}

// The demo day names the stage being played in a small caption at the top middle of the screen,
// over the main window's free title bar (the lower edge holds its status bar, the corners the
// popups), above the other windows, never taking the focus or the pointer's clicks.
void ShowStageCaption(const char* name) {
    static QPointer<QLabel> caption;
    if (!caption) {
        caption = new QLabel;
        caption->setObjectName(QStringLiteral("DayStageCaption"));
        caption->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
        caption->setAttribute(Qt::WA_ShowWithoutActivating);
        caption->setStyleSheet(QStringLiteral(
            "QLabel { background: #1f2d3d; color: white; padding: 6px 12px; font-size: 15px; }"));
    }
    caption->setText(QStringLiteral("Stage %1").arg(QString::fromUtf8(name)));
    caption->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->availableGeometry();
        caption->move(desk.center().x() - caption->width() / 2, desk.top() + 4);
    }
    caption->show();
    caption->raise();
}

class Stages {
    // The failed checks of the test so far.
    static int FailedParts() {
        const ::testing::TestResult* result =
            ::testing::UnitTest::GetInstance()->current_test_info()->result();
        int n = 0;
        for (int i = 0; i < result->total_part_count(); ++i) n += result->GetTestPartResult(i).failed();
        return n;
    }

public:
    // A stage after a failed one is not run, except the last one (`always`), which ends the day.
    bool Run(const char* name, const std::function<void()>& body, unsigned limitSeconds = 60,
             bool always = false) {
        if (m_stopped && !always) return false;
        g_stageName = name;
        if (DemoDay()) ShowStageCaption(name);
        std::signal(SIGALRM, OnStageTimeOut);
        ::alarm(DemoDay() ? limitSeconds * 5 : limitSeconds);
        const auto start = std::chrono::steady_clock::now();
        const int failedBefore = FailedParts();
        Spent() = StageSpent();
        {
            SCOPED_TRACE(std::string("stage \"") + name + "\"");
            body();
        }
        ::alarm(0);
        const bool failed = FailedParts() > failedBefore;
        // The stage's last grab is the stage's, as its waits are.
        GrabScreen(QString::fromUtf8(name).replace(' ', '-') + (failed ? "-FAILED" : ""));
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        // The stage's end stays on screen for a moment; the last one ends the program at once.
        if (!always) DemoPause(2000);
        std::printf("[ day ] %-44s %6lld ms %s\n", name, static_cast<long long>(ms.count()),
                    failed ? "FAILED" : "ok");
        const StageSpent& spent = Spent();
        PrintSpent(std::string("  ") + name + ":", static_cast<double>(ms.count()), spent);
        m_total.pollMs += spent.pollMs;
        m_total.pageMs += spent.pageMs;
        m_total.pageSeenMs += spent.pageSeenMs;
        m_total.fixedMs += spent.fixedMs;
        m_total.gaveUpMs += spent.gaveUpMs;
        m_total.grabMs += spent.grabMs;
        m_total.drawnMs += spent.drawnMs;
        m_total.drawnProgramMs += spent.drawnProgramMs;
        m_total.pageSeenProgramMs += spent.pageSeenProgramMs;
        m_total.polls += spent.polls;
        m_total.pollPauseMs += spent.pollPauseMs;
        m_total.periodMs += spent.periodMs;
        m_totalMs += static_cast<double>(ms.count());
        std::fflush(stdout);
        if (failed) {
            if (GrabWriter* writer = GrabWriter::Current()) writer->Flush();
            ADD_FAILURE() << "the day stopped at stage \"" << name
                          << "\" (grab: " << OutputFolder().toStdString() << "/"
                          << QString::fromUtf8(name).replace(' ', '-').toStdString() << "-FAILED.png)";
            m_stopped = true;
        }
        return !failed;
    }

    bool Stopped() const { return m_stopped; }
    const StageSpent& Total() const { return m_total; }

    // The day's stages together, where their time went.
    void PrintTotal() const {
        PrintSpent("the stages: " + std::to_string(static_cast<long long>(m_totalMs)) + " ms;", m_totalMs,
                   m_total);
        std::fflush(stdout);
    }

private:
    bool m_stopped = false;
    StageSpent m_total;
    double m_totalMs = 0;
};

TEST(OperatorDay, FromSignInToLogout) {
    ASSERT_TRUE(g_desk && g_desk->HasScreen()) << "no X server (Xvfb) for the day";
    EXPECT_TRUE(g_desk->HasWindowManager()) << "no window manager (openbox) on the day's screen";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    MakeProgramFolder(home.path());
    FileUtil::SetProgramDirOverride(home.path().toStdString());
    VLOGER.SetRootFolder((home.path() + "/log").toStdString());
    VLOGER.SetEncrypt(false);

    // The stand-in with its shipped world and the day's script.
    testservice::TestServiceOptions options;
    options.dataDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/data";
    options.pagesDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/pages";
    testservice::TestService service(options);
    ASSERT_TRUE(service.Start()) << service.LastError();
    DayScript::Install(service.GetWorld());
    service.SetPollPeriod(1);
    DayService() = &service;
    auto alice = service.GetWorld().Accounts().Find("demo", "alice");
    ASSERT_TRUE(alice);
    alice->needVerifyCode = true;  // the stand-in asks for the picture's code at the first login
    service.GetWorld().Accounts().Put(*alice);
    std::ofstream(home.path().toStdString() + "/Config/Config.ini")
        << "[Server]\nVostrelUrls.0=" << service.BaseUrl() << "\nUpdateUrl=###\n";
    // The pauses the program takes in whole seconds, shortened: the server detection's, the
    // re-logins' and the message poll's (the period the stand-in asks for, at least two units).
    // The login waits for the detection in polls (10 ms, still up to 3 s in all); the probes of
    // the detection pause 1 ms after each request instead of 20.
    LoginSettingsValues fast;
    fast.detectionPollMs = 10;
    fast.detectionPolls = 300;
    fast.probePauseMs = 1;
    fast.reloginPauseUnitMs = 20;
    // A poll every 20 ms at the most (some 250 more idle polls in the day than at 50 ms), so that
    // a server-side event waits at most that for its poll.
    fast.pollPauseUnitMs = 10;
    LoginSettings::Set(fast);
    PollPauseMs() = 2.0 * fast.pollPauseUnitMs;  // the stand-in asks for a period of one unit
    // The windows' own periods in whole seconds, shortened as well: the visitor list's refresh
    // unit and the typing pause before a text correction.
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    general->TimerSliceUnitMs = 10;
    general->TextCorrectPauseMs = 40;
    // A page host's first load at once instead of half a second after it was asked for (the
    // workbench, the evaluation window's record page), the ring card's slide and fade ten times as
    // fast (a third of a second and 0.6 s otherwise).
    general->FirstPageLoadDelayMs = 0;
    general->RingCardTimeDivisor = 10;
    // And those of the chat: the rounds of the toolbar's and the input's button states, the
    // pause before a finished capture goes into the input and the AI page's pause after it
    // loaded.
    general->ChatButtonsPeriodMs = 10;
    general->CaptureInsertPauseMs = 10;
    // The capture's pause after the windows hid for it: the capture also waits until the server
    // says they and their frames are off the screen, and the day's desk under them is the
    // server's own wallpaper, drawn at once.
    general->CaptureHidePauseMs = 20;
    general->AiPageSettleMs = 10;
    // The pause before the correction card of a clicked word shows.
    general->CorrectTipDelayMs = 20;
    // The emoticon picker's wait for the face sets, which load when it is first opened.
    general->EmotionWaitPollMs = 10;
    // The evaluation window's pause before its subject tree is filled.
    general->SubjectFillPauseMs = 10;

    Stages stage;
    std::chrono::steady_clock::time_point exitAsked;

    g_previousHandler = qInstallMessageHandler(KeepWarnings);
    // The program's own composition, in the order of its start-up.
    InstallCommLogHandlers();
    PrepareBrowserEngineProcess(AppConfig::GetGeneralConfig()->IsCefSingleProcess,
                                AppLanguage::GetInstance()->GetLanguage());
    {
        static int argc = 1;
        static char name[] = "Vostrel";
        static char* argv[] = {name, nullptr};
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        // The grabs are written beside the day; the writer's thread is joined when the block ends.
        GrabWriter grabs;
        // The screen taken through shared memory; its segment goes before the application.
        SharedScreenGrab sharedGrab;
        SharedScreenGrab::Current() = &sharedGrab;
        struct SharedGrabScope {
            ~SharedGrabScope() { SharedScreenGrab::Current() = nullptr; }
        } sharedGrabScope;
        PaintWatch::Get();
        AppConfig::SetSecretStore(std::make_shared<DaySecrets>());
        LogSettings::Apply();
        SecuritySettings::Apply();
        TMainDispatchRunnerForm runner;
        dispatch_set_main_window(&runner);
        struct HooksScope {
            ~HooksScope() { RemoveProgramHooks(); }
        } hooks;
        {
            // Held so that a restart can make them again; they still go in the program's order.
            auto guard = std::make_unique<ShutdownGuard>(std::make_unique<BusinessAgent>());
            BusinessAgent* agent = guard->Agent();
            InstallProgramHooks(*agent, *guard);
            auto uploadHandOver = std::make_unique<UploadHandOver>(agent);
            PageEngineStart pages(MakeRunCacheDir());
            QFile style(QString::fromStdString(FileUtil::ProgramPath("Windows10Ex.qss")));
            ASSERT_TRUE(style.open(QIODevice::ReadOnly)) << "the program's style file";
            app.setStyleSheet(QString::fromUtf8(style.readAll()));

            Shift s{service, agent, pages, SayExitAsked};
            // The program's start-up once more after its way out, in this process: a new agent
            // with its hooks and the language read again. The browser engine starts once per
            // process, so it and its module stay.
            s.restart = [&] {
                s.window.reset();
                uploadHandOver.reset();
                guard.reset();
                RemoveProgramHooks();
                DispatchTestAccess::RestartQueues();
                Net::HttpRequestFactory::AllowRequests();
                dispatch_set_main_window(&runner);
                // What a new process starts without: the ended session's state, the settings
                // read anew, the language pack of the configured language.
                SessionContextTestAccess::Reset();
                AppLanguage::GetInstance()->ReloadFromSettings();
                AppConfig::ReloadAllConfig();
                guard = std::make_unique<ShutdownGuard>(std::make_unique<BusinessAgent>());
                InstallProgramHooks(*guard->Agent(), *guard);
                uploadHandOver = std::make_unique<UploadHandOver>(guard->Agent());
                s.agent = guard->Agent();
                s.programEnd = -1;
            };
            // The benchmark's figures of this run, when asked for.
            const std::string figures = FiguresFile();
            std::unique_ptr<PageRenderClock> renderClock;
            if (!figures.empty()) renderClock = std::make_unique<PageRenderClock>();
            const auto dayStart = std::chrono::steady_clock::now();
            long long roundTripUs = 0;
            size_t requests = 0;
            const auto countRoundTrips = [&] {
                for (const auto& r : service.Requests()) roundTripUs += r.handledUs;
                requests += service.RequestCount();
            };
            stage.Run("1 sign in", [&] { SignIn(s); });
            stage.Run("2 visitors arrive", [&] { VisitorsArrive(s); });
            stage.Run("3 accept and chat", [&] { AcceptAndChat(s); });
            stage.Run("3b media, receipts, withdrawal", [&] { SendMediaAndWithdraw(s); });
            stage.Run("3c open the chat's pictures and files", [&] { OpenTheChatsMedia(s); });
            stage.Run("4 the assistant panes", [&] { UseTheAssistant(s); });
            stage.Run("5 a colleague writes", [&] { AColleagueWrites(s); });
            stage.Run("5k a quote and a face for WeChat", [&] { QuoteAndSendAFace(s); });
            stage.Run("6 file the chat", [&] { FileTheChat(s); });
            stage.Run("6 file after a refresh", [&] { FileAfterARefresh(s); });
            stage.Run(
                "7 options and a restart in English", [&] { OptionsAndRestart(s); }, 90);
            stage.Run("7 the connection drops", [&] { TheConnectionDrops(s); });
            stage.Run("8 away and back", [&] { AwayAndBack(s); });
            stage.Run("8 a missed call", [&] { AMissedCall(s); });
            stage.Run("8 a draft outlives the visit", [&] { ADraftOutlivesTheVisit(s); });
            if (!figures.empty())
                stage.Run(
                    "8 a busy desk (benchmark)", [&] { BusyDesk(s); }, 120);
            countRoundTrips();  // the log out forgets the requests before it
            stage.Run(
                "8 log out", [&] { LogOut(s); }, 60, true);
            countRoundTrips();
            stage.PrintTotal();
            {
                timespec cpu{};
                ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
                std::printf("[ day ] the user-interface thread's CPU time since its start: %.0f ms\n",
                            cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6);
            }
            if (!figures.empty()) {
                // The reading of the memory is the benchmark's, not the day's.
                const long long dayMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - dayStart)
                                            .count() -
                                        std::llround(s.memoryReadMs);
                std::ofstream out(figures);
                out << "day_ms " << dayMs << "\nround_trip_ms " << roundTripUs / 1000.0 << "\nrequests "
                    << requests << "\nrender_ms " << renderClock->RenderMs() << "\npage_loads "
                    << renderClock->Loads() << "\npage_fetch_ms " << renderClock->FetchMs() << "\nmemory_kb "
                    << s.memoryKb << "\nprocesses " << s.memoryProcesses << "\ndrawn_ms "
                    << stage.Total().drawnMs << "\ndrawn_program_ms " << stage.Total().drawnProgramMs
                    << "\npage_seen_program_ms " << stage.Total().pageSeenProgramMs << "\ngrab_ms "
                    << stage.Total().grabMs << "\npoll_pause_ms " << stage.Total().pollPauseMs
                    << "\nperiod_ms " << stage.Total().periodMs << "\nfixed_ms " << stage.Total().fixedMs
                    << "\npage_seen_ms " << stage.Total().pageSeenMs << "\nfailed "
                    << (stage.Stopped() ? 1 : 0) << "\n";
            }
            exitAsked = s.exitAsked;
            s.window.reset();
        }
        dispatch_set_main_window(nullptr);
    }
    // The way out is over here (the stage's own limit guards a hang); its time is for the log.
    if (exitAsked != std::chrono::steady_clock::time_point())
        std::printf("the program's way out: %lld ms\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - exitAsked)
                                               .count()));
    DayService() = nullptr;
    service.Stop();
    qInstallMessageHandler(g_previousHandler);
    for (const QString& w : g_warnings)
        EXPECT_FALSE(w.contains("still not deleted"))
            << "the engine's profile went before a page: " << w.toStdString();
    FileUtil::SetProgramDirOverride("");
}

}  // namespace
}  // namespace Quillmead::Vostrel::Day

// An abort of the program (a failed check of the library, a smashed stack) prints its stack,
// so that the day's log names the place.
void SayWhereItStopped(int) {
    void* frames[64];
    const int n = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, n, 2);
    ::_exit(9);
}

// The day runs in a child process as the program runs in its own: the parent, which holds the
// desk, takes in whatever the program leaves behind (it is the children's reaper) and checks
// that the program ends within a second of the operator's exit and leaves no process running.
int main(int argc, char** argv) {
    using namespace Quillmead::Vostrel::Day;
    // As the program: the environment is complete before a thread starts.
    Quillmead::Vostrel::ReserveBrowserEngineEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    DayDesk desk;
    g_desk = &desk;
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    int fds[2];
    if (::pipe(fds) != 0) return 2;
    const pid_t program = ::fork();
    if (program == 0) {
        ::close(fds[0]);
        g_exitPipe = fds[1];
        std::signal(SIGABRT, SayWhereItStopped);
        // The day runs on a screen of its own with a window manager: the platform is X.
        qputenv("QT_QPA_PLATFORM", "xcb");
        std::exit(RUN_ALL_TESTS());
    }
    ::close(fds[1]);
    char c = 0;
    const bool asked = ::read(fds[0], &c, 1) == 1;
    const auto from = std::chrono::steady_clock::now();
    int status = 0;
    while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
    const auto ended = std::chrono::steady_clock::now();
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(ended - from).count();
    int rc = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    if (!WIFEXITED(status)) std::printf("[ day ] the program was ended by signal %d\n", WTERMSIG(status));
    if (asked) {
        std::printf("[ day ] the program ended %lld ms after the operator's exit\n", ms);
        if (ms >= 1000) {
            std::printf("[ day ] FAILED: the program must end within a second of the exit\n");
            rc = 1;
        }
        // What the program left: processes handed to this reaper, still running.
        std::set<pid_t> left;
        while (std::chrono::steady_clock::now() < from + std::chrono::seconds(1)) {
            left = Children();
            left.erase(desk.Server());
            left.erase(desk.WindowManager());
            if (left.empty()) break;
            ::usleep(20 * 1000);
        }
        if (!left.empty()) {
            std::printf("[ day ] FAILED: %zu processes of the program still run a second after the exit\n",
                        left.size());
            rc = 1;
        }
    }
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    desk.Stop();
    return rc;
}
