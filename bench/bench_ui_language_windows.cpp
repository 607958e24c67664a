// Showing the main window and its options dialog in English, against the same in Chinese, in
// one run: the operator signed in once against the stand-in, then each round builds the main
// window, shows it up to its first paint, opens the options dialog as the menu does up to its
// first paint and closes both; the rounds alternate the languages (the pack loaded before the
// timed part, as at a start). Medians of the interleaved rounds. Goal: English within 1.2x.
//
// Rounds: 25 (were 9). A round takes 90-200 ms with the machine, and its neighbours swing with
// it; with nine rounds the same build gave 0.81 and 1.21 in two runs, with 25 it gives 0.95-1.10.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BenchMedian.h"
#include "BenchRatio.h"
#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Common/config/ServerConfig.h"
#include "Common/language/AppLanguage.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "TestService.h"
#include "agent/BusinessAgent.h"
#include "app/ProgramTexts.h"
#include "forms/LoginHandOver.h"
#include "forms/LoginRules.h"
#include "forms/MainForm/PageModuleTexts.h"
#include "forms/MainForm/UnitMainForm.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "forms/UnitOptionsForm.h"
#include "platform/net/HttpRequestFactory.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "session/FastServerDetector.h"
#include "session/FastServerDetectorTestAccess.h"
#include "session/LoginDoneEventArgs.h"
#include "session/LoginSettings.h"
#include "session/Loginer.h"
#include "session/SessionContext.h"

namespace {

using namespace Quillmead::Vostrel;

// Marks the first paint of a widget.
class PaintMark : public QObject {
public:
    explicit PaintMark(QWidget* w) { w->installEventFilter(this); }
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

bool SignIn(BusinessAgent* agent) {
    Loginer loginer;
    std::mutex lock;
    std::unique_ptr<LoginDoneEventArgs> done;
    loginer.SetOnLoginDone([&](Loginer*, std::unique_ptr<LoginDoneEventArgs> result) {
        std::lock_guard<std::mutex> g(lock);
        done = std::move(result);
    });
    SessionContext::GetInstance().SetCompanyId("demo");
    LoginAttempt attempt;
    attempt.companyID = "demo";
    attempt.operatorAccount = "alice";
    attempt.password = LoginPasswordHash("alice-pass", "demo", "alice");
    attempt.status = "1";
    agent->LoginOperator->account = "alice";
    agent->LoginOperator->password = attempt.password;
    if (!loginer.Login(attempt)) return false;
    const bool answered = QTest::qWaitFor(
        [&] {
            std::lock_guard<std::mutex> g(lock);
            return done != nullptr;
        },
        10000);
    loginer.Stop();
    if (!answered || !done->success) return false;
    HandLoginToAgent(agent, *done, "demo", "alice");
    return true;
}

// One round: the main window and its options dialog built and shown to their first paints.
double ShowBothMillis(BusinessAgent* agent) {
    QElapsedTimer clock;
    clock.start();
    auto form = std::make_unique<TMainForm>(AgentFacesOf(agent));
    form->OnProgramEnd = [](int) {};
    PaintMark formPaint(form.get());
    form->show();
    if (!QTest::qWaitFor([&] { return formPaint.painted; }, 10000))
        std::fprintf(stderr, "the main window never painted\n");
    TOptionsForm* options = form->OptionsForm();
    PaintMark optionsPaint(options);
    options->show();
    if (!QTest::qWaitFor([&] { return optionsPaint.painted; }, 10000))
        std::fprintf(stderr, "the options window never painted\n");
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    options->hide();
    form.reset();
    QCoreApplication::processEvents();
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("Language"));
    for (const char* code : {"zh", "en"})
        QFile::copy(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Language/%1.ini").arg(code),
                    home.filePath(QStringLiteral("Language/%1.ini").arg(code)));
    FileUtil::SetProgramDirOverride(home.path().toStdString());
    VLOGER.SetRootFolder(home.filePath("log").toStdString());
    RegisterProgramTexts();
    RegisterPageModuleTexts();
    PrepareBrowserEngineProcess(false, "zh");
    QApplication app(argc, argv);
    InitBrowserEngine(home.filePath("NewCef/Cache_bench").toStdString());
    QFile style(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Windows10Ex.qss"));
    if (style.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(style.readAll()));

    Quillmead::Net::HttpRequestFactory::AllowRequests();
    auto runner = std::make_unique<TMainDispatchRunnerForm>();
    dispatch_set_main_window(runner.get());
    AppConfigTestAccess::Reset();
    testservice::TestServiceOptions options;
    options.dataDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/data";
    options.pagesDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/pages";
    testservice::TestService service(options);
    if (!service.Start()) {
        std::fprintf(stderr, "bench_ui_language_windows: the stand-in did not start\n");
        return 1;
    }
    AppConfig::GetServerConfig()->VostrelUrls = {service.BaseUrl()};
    PrepareLoginServers();
    auto* agent = new BusinessAgent();
    g_BusinessAgent = agent;
    int rc = 0;
    if (!SignIn(agent)) {
        std::fprintf(stderr, "bench_ui_language_windows: the sign-in failed\n");
        rc = 1;
    } else {
        // Once each before measuring: the first window of a process pays for caches both share.
        for (const char* code : {"zh", "en"}) {
            AppLanguage::GetInstance()->LoadLanguage(code);
            ShowBothMillis(agent);
        }
        std::vector<double> chinese, english;
        constexpr int kRounds = 25;
        for (int round = 0; round < kRounds; ++round) {
            // The order alternates, so a drift of the machine falls on both alike.
            for (int half = 0; half < 2; ++half) {
                const bool inEnglish = (round + half) % 2 == 1;
                AppLanguage::GetInstance()->LoadLanguage(inEnglish ? "en" : "zh");
                (inEnglish ? english : chinese).push_back(ShowBothMillis(agent));
            }
        }
        benchratio::Print("main window and options dialog shown in English", Median(english),
                          "the same in Chinese", Median(chinese), "ms", 1.2);
    }
    AppLanguage::GetInstance()->LoadLanguage("zh");
    StopAllDispatchQueues();
    agent->unInit();
    g_BusinessAgent = nullptr;
    delete agent;
    FastServerDetectorTestAccess::Reset();
    service.Stop();
    dispatch_set_main_window(nullptr);
    runner.reset();
    AppConfigTestAccess::Reset();
    FileUtil::SetProgramDirOverride("");
    return rc != 0 ? rc : benchratio::ExitCode();
}
