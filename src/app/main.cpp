// The program entry: start-up serialised between copies, this run's folders, the browser
// engine's switches, the settings, logging, the dispatch runner, the business agent and every
// hook of the program (InstallProgramHooks), the style file, the update checks, then the login
// window (or the command-line sign-in of tests and scripts), with the page module and the browser
// engine brought up behind it; after a successful login the program holds the session until it
// is ended. A start-up that cannot go on says why on standard error.

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/LogSettings.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Frame/BrowserFrame/Loader/BrowserEngineSetup.h"
#include "Frame/BrowserFrame/Loader/PageEngine.h"
#include "agent/BusinessAgent.h"
#include "agent/UploadHandOver.h"
#include "app/AppSignIn.h"
#include "app/FontSetUp.h"
#include "app/HeapWarmUp.h"
#include "app/InterfaceFont.h"
#include "app/KeyringProbe.h"
#include "app/LoopStallMark.h"
#include "app/PageEngineStart.h"
#include "app/ProgramHooks.h"
#include "app/ProgramTexts.h"
#include "app/ShutdownGuard.h"
#include "forms/LoginHandOver.h"
#include "forms/UnitLoginForm.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "forms/UpdateChecks.h"
#include "model/CommonFunc.h"
#include "model/ProcessInfo.h"
#include "platform/instance/InstanceLocks.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "runtime/MsgCenter.h"
#include "session/Login.h"
#include "session/RequestHooks.h"
#include "session/SecuritySettings.h"
#include "ui/ProgramApplication.h"
#include "ui/UnitCustomMessageBox.h"

using namespace Quillmead::Vostrel;

namespace {

int g_signalPipe[2] = {-1, -1};

void OnSignal(int) {
    char c = 1;
    [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

// Says once when the window has painted for the first time.
class FirstPaintMark : public QObject {
public:
    FirstPaintMark(QWidget* window, std::shared_ptr<QElapsedTimer> clock)
        : QObject(window), m_window(window), m_clock(std::move(clock)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            const qint64 ms = m_clock->elapsed();
            // After the paint: the line reports a window the operator can see.
            QTimer::singleShot(0, this, [this, ms] {
                int pages = 0;
                for (QWidget* w : m_window->findChildren<QWidget*>()) pages += w->inherits("QWebEngineView");
                std::printf("main window painted in %lld ms with %d pages\n", static_cast<long long>(ms),
                            pages);
                std::fflush(stdout);
            });
        }
        return false;
    }

private:
    QWidget* m_window;
    std::shared_ptr<QElapsedTimer> m_clock;
    bool m_done = false;
};

void MarkFirstPaint(QWidget* window, std::shared_ptr<QElapsedTimer> clock) {
    new FirstPaintMark(window, std::move(clock));
}

void Usage() {
    std::fprintf(stderr,
                 "usage: Vostrel [vostrel:companyID=ID/operatorID=NAME]\n"
                 "       Vostrel --company ID --account NAME   (sign in without the window; the password\n"
                 "                                              comes from the environment variable "
                 "VOSTREL_PASSWORD)\n");
}

// A start-up that cannot go on: logged, said on the terminal, and a non-zero exit code.
constexpr int kExitStartUpFailed = 4;

int StartUpFailed(const char* category, const std::string& logLine, const std::string& said) {
    LOG_ERROR(category, logLine);
    std::fprintf(stderr, "Vostrel: cannot start: %s\n", said.c_str());
    return kExitStartUpFailed;
}

// Opens the main window of the page module for the signed-in agent. With VOSTREL_BENCH_MARK_SHOWN
// set it says on standard output when the window first painted, counted from here (the login's
// answer has just been handled), and how many pages it holds.
bool OpenMainWindow(PageEngineStart& pages, BusinessAgent& agent, std::unique_ptr<QWidget>& window) {
    std::string why;
    IPageEngine* engine = pages.Require(why);
    if (!engine) return false;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    window.reset(
        engine->OpenMainWindow(AgentFacesOf(&agent), [](int code) { QCoreApplication::exit(code); }));
    if (!window) return false;
    if (qEnvironmentVariableIsSet("VOSTREL_BENCH_MARK_SHOWN")) MarkFirstPaint(window.get(), clock);
    MarkEventLoopStalls([] {
        const AgentAccess* now = CurrentAgentAccess();
        return now ? static_cast<int>(now->VisitorMap.size()) : -1;
    });
    return true;
}

// The hooks InstallProgramHooks filled come off on every way out, after the guard's.
struct ProgramHooksScope {
    ~ProgramHooksScope() { RemoveProgramHooks(); }
};

struct CommandLine {
    std::string company, account, firstArgument;
};

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine line;
    if (argc > 1) line.firstArgument = argv[1];
    for (int i = 1; i + 1 < argc; ++i) {
        std::string a = argv[i];
        if (a == "--company")
            line.company = argv[++i];
        else if (a == "--account")
            line.account = argv[++i];
    }
    return line;
}

// The interface font the agent hands to the drop-down lists: the Chinese interface face where
// installed, else the family that stands in for it.
void ChooseInterfaceFont(BusinessAgent& agent, const QStringList& families) {
    if (families.contains(QString::fromUtf8(kInterfaceFace)))
        agent.SetFontName(kInterfaceFace);
    else if (families.contains(QString::fromUtf8(kInterfaceFaceUi)))
        agent.SetFontName(kInterfaceFaceUi);
    else
        StandInForInterfaceFont(families, QString::fromStdString(InterfacePackFace()));
    SetAgentFontName(QString::fromStdString(agent.GetFontName()));
}

// The style file with the installed faces, once the font library is set up; a failure's exit
// code when the file cannot be read, else 0.
int ApplyStyle(BusinessAgent& agent, FontSetUp& fontSetUp) {
    const std::string style = FileUtil::ProgramPath("Windows10Ex.qss");
    QFile styleFile(QString::fromStdString(style));
    if (!styleFile.open(QIODevice::ReadOnly))
        return StartUpFailed("_tWinMain Login", "The style file is not existed : " + style,
                             "the style file " + style + " cannot be read");
    const QString sheet = QString::fromUtf8(styleFile.readAll());
    fontSetUp.Wait();
    const QStringList families = QFontDatabase::families();
    ChooseInterfaceFont(agent, families);
    ApplyStyleWithInstalledFaces(families, sheet);
    return 0;
}

// Another copy of the folder may ask this one to quit.
void ListenForQuit(TInstanceChannel& channel) {
    channel.Listen("main-" + std::to_string(::getpid()), [](const std::string& request) {
        if (request == "quit") QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        return std::string("ok");
    });
}

// Ctrl+C, termination and a hang-up (the terminal closed, the desktop session ended) end the event loop, so
// the way out of Run runs. Signed in, the main window logs out first and then ends the program; a second
// signal, or no window, ends it at once. exit, not quit: every event loop ends, the login window's own too.
std::unique_ptr<QSocketNotifier> WatchQuitSignals(QApplication& app, bool& ending,
                                                  std::unique_ptr<QWidget>& mainWindow) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) == 0) {
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        // Started with hang-ups ignored (nohup), the program outlives its terminal as asked.
        if (std::signal(SIGHUP, OnSignal) == SIG_IGN) std::signal(SIGHUP, SIG_IGN);
    }
    auto quitNotifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(quitNotifier.get(), &QSocketNotifier::activated, &app, [&ending, &mainWindow] {
        char drained[16];
        [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], drained, sizeof drained);
        if (!ending && mainWindow &&
            QMetaObject::invokeMethod(mainWindow.get(), "EndSession", Qt::QueuedConnection)) {
            ending = true;
            return;
        }
        QCoreApplication::exit(0);
    });
    return quitNotifier;
}

// The sign-in of tests and scripts: no login window, the password from the environment.
int RunCommandLineSignIn(const CommandLine& line, BusinessAgent* agent, PageEngineStart& pages,
                         std::unique_ptr<QWidget>& mainWindow, QApplication& app) {
    const char* password = std::getenv("VOSTREL_PASSWORD");
    if (line.company.empty() || line.account.empty() || !password) {
        Usage();
        return 2;
    }
    AppSignIn signIn(agent, line.company, line.account, password);
    signIn.SetPagesCheck([&pages] {
        std::string why;
        pages.Require(why);
        return why;
    });
    signIn.SetMainWindowOpener([&] { return OpenMainWindow(pages, *agent, mainWindow); });
    QTimer::singleShot(0, [&signIn] { signIn.Start(); });
    pages.Begin();
    const int rc = app.exec();
    mainWindow.reset();
    return rc;
}

// The login window, then the signed-in session until it ends.
int RunLoginAndSession(const CommandLine& line, BusinessAgent* agent, PageEngineStart& pages,
                       std::unique_ptr<QWidget>& mainWindow, QApplication& app, LogCipherSetUp& logCipher) {
    int result = QDialog::Rejected;
    {
        AppSignIn::PrepareServers(agent);
        TLoginForm login(agent);
        login.SetFirstArgument(line.firstArgument);
        // The log cipher's set-up (loading the cipher library) would compete with the window's
        // construction and first paint: it starts in the step after the paint.
        pages.BeginAfterShown(&login, [&logCipher] { logCipher.Start(); });
        result = login.exec();
    }
    logCipher.Start();
    if (result != QDialog::Accepted) {
        LOG_INFO("Vostrel", "ret != mrOk");
        return 0;
    }
    AppSignIn session(agent);
    // The main window's pages: without them the program cannot go on, and the service's session
    // is ended before the program is.
    std::string noPages;
    if (!pages.Require(noPages)) {
        ShowCustomMessageBox(noPages, "Vostrel", BoxKind::Notice);
        session.EndSignedIn(AppSignIn::kExitNoPages, noPages);
        return app.exec();
    }
    if (OpenMainWindow(pages, *agent, mainWindow)) {
        // The window holds the session from here; the console sign-in steps aside.
        CMsgCenter::GetInstance()->UnRegAll(&session);
    } else {
        session.Hold();
        std::printf("Signed in as operator %s; polling for server messages.\n",
                    agent->LoginOperator->id.c_str());
        std::fflush(stdout);
    }
    const int rc = app.exec();
    mainWindow.reset();
    LOG_INFO("Vostrel", "Application->Run()");
    return rc;
}

// The program file's version text: the build's version and the file's date, set and logged.
void LogProgramFileVersion() {
    unsigned parts[4] = {0, 0, 0, 0};
    std::sscanf(VOSTREL_PROGRAM_VERSION, "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]);
    SetProgramFileVersion({static_cast<uint16_t>(parts[0]), static_cast<uint16_t>(parts[1]),
                           static_cast<uint16_t>(parts[2]), static_cast<uint16_t>(parts[3])});
    LOG_ERROR("_tWinMain Login", GetSystemVersion(GetProgramPath()));
}

// What the start-up hands on once the application is made.
struct StartUp {
    const CommandLine& line;
    QApplication& app;
    FontSetUp& fontSetUp;
    KeyringProbe& keyring;
    LogCipherSetUp& logCipher;
    std::unique_ptr<TNamedMutex> startupMutex;  // given up once the style is applied
    bool otherInstance = false;
};

// The update check, unless the settings leave the update address unset ("###"): true when it
// ends this run (a check may not start now, or an update takes over).
bool UpdateEndsTheRun(StartUp& start, const std::string& updateUrl) {
    if (updateUrl.find("###") != std::string::npos) return false;
    // A check may take its time; the logs are written meanwhile.
    start.logCipher.Start();
    return !CanStartUpdateCheck() || CheckAndRunUpdate(start.otherInstance, start.line.firstArgument);
}

// The command-line sign-in of tests and scripts, or the login window, and the session after it.
int SignInAndHoldTheSession(StartUp& start, BusinessAgent* agent, PageEngineStart& pages,
                            std::unique_ptr<QWidget>& mainWindow) {
    const bool commandLineSignIn = !start.line.company.empty() || !start.line.account.empty();
    if (commandLineSignIn) {
        start.logCipher.Start();
        return RunCommandLineSignIn(start.line, agent, pages, mainWindow, start.app);
    }
    return RunLoginAndSession(start.line, agent, pages, mainWindow, start.app, start.logCipher);
}

// With the application made: the agent and every hook, the style, the update checks, then the
// sign-in and the session. Its objects go before the application and the keyring probe.
int RunAgentAndSignIn(StartUp& start) {
    TMainDispatchRunnerForm runner;
    dispatch_set_main_window(&runner);
    // The process-wide hooks come off after the guard's way out, before the application goes.
    ProgramHooksScope hooks;
    // From here every way out, also an exception, stops and joins the workers before the
    // agent goes: the guard is destroyed before the runner and the application.
    ShutdownGuard guard(std::make_unique<BusinessAgent>());
    BusinessAgent* agent = guard.Agent();
    InstallProgramHooks(*agent, guard);
    // Files sent on their own continue from their finished upload; declared after the guard,
    // it stops taking uploads before the agent goes.
    UploadHandOver uploadHandOver(agent);
    // The page module and the engine come up behind the first window, with this run's cache
    // folder; declared after the guard, the engine is shut down before the agent goes.
    PageEngineStart pages(MakeRunCacheDir());
    // The main window once signed in; destroyed before the engine and the agent.
    std::unique_ptr<QWidget> mainWindow;

    // This copy's place among the copies of its folder, and the channel others reach it on (while the
    // font library is still being set up).
    TFolderInstanceLock folderLock;
    folderLock.Acquire();
    TInstanceChannel channel;
    ListenForQuit(channel);

    if (const int failed = ApplyStyle(*agent, start.fontSetUp)) return failed;
    start.startupMutex.reset();

    const std::string updateUrl = AppConfig::GetServerConfig()->UpdateUrl;

    AppConfig::SetSecretStore(start.keyring.Take());

    if (UpdateEndsTheRun(start, updateUrl)) return 0;

    bool ending = false;
    const std::unique_ptr<QSocketNotifier> quitNotifier = WatchQuitSignals(start.app, ending, mainWindow);
    return SignInAndHoldTheSession(start, agent, pages, mainWindow);
}

int Run(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(argc, argv);
    if (line.firstArgument == "--help") {
        Usage();
        return 0;
    }
    // The environment is complete before the first thread starts.
    ReserveBrowserEngineEnvironment();
    // The heap the first window is built in has its pages mapped meanwhile, off the main thread.
    HeapWarmUp heapWarmUp(4 << 20);
    // The font library sets itself up while the settings are read and the application is made.
    FontSetUp fontSetUp;
    // The logs' first lines wait for the cipher library, which a thread of its own loads and sets
    // up once the style is applied (its loading would hold up the application's and the font
    // library's own); every way out of here writes whatever still waits.
    LogCipherSetUp logCipher(
        {&VostrelBuilder::GetInstance().GetLoger(), &VostrelBuilder::GetInstance().GetCallLoger()});

    InstallCommLogHandlers();
    RegisterProgramTexts();
    // Start-up runs one copy at a time up to the visual style; several copies may run after it.
    auto startupMutex = std::make_unique<TNamedMutex>("vostrel_stat");
    if (!startupMutex->Lock(-1)) {
        const std::string& fault = startupMutex->Fault();
        const int rc = StartUpFailed("_tWinMain Login", "mutex Create error: " + fault,
                                     "the start-up lock \"vostrel_stat\" cannot be taken" +
                                         (fault.empty() ? std::string() : ": " + fault));
        StopAllDispatchQueues();
        return rc;
    }
    LogProgramFileVersion();
    TNamedMutex instanceMutex("Vostrel");
    const bool otherInstance = !instanceMutex.TryLock();
    SetFirstInstance(!otherInstance);
    GetRunTempDir();

    PrepareBrowserEngineProcess(AppConfig::GetGeneralConfig()->IsCefSingleProcess,
                                AppLanguage::GetInstance()->GetLanguage());
    TProgramApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QDir::setCurrent(QString::fromStdString(FileUtil::GetProgramDir()));
    // The keyring is asked on a thread of its own; its answer is taken before a secret is read.
    KeyringProbe keyring;
    LogSettings::Apply();
    SecuritySettings::Apply();
    LOG_INFO(VPOS, "Vostrel starting");
    StartUp start{line, app, fontSetUp, keyring, logCipher, std::move(startupMutex), otherInstance};
    return RunAgentAndSignIn(start);
}

}  // namespace

int main(int argc, char** argv) {
    // Caught here so that an exception unwinds Run, whose guard then stops the workers first.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Vostrel: stopped by an error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Vostrel: stopped by an unknown error\n");
    }
    return 1;
}
