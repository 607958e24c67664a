// A page calling app.Notify 10,000 times, against the same number of plain web-channel calls to
// an empty slot from a page of its own. Goal: within 1.5x.

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchRatio.h"
#include "Common/FileUtil.h"
#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "runtime/Dispatch.h"

using namespace Quillmead::Vostrel;

namespace {

constexpr int kCalls = 10000;

class EmptySlot : public QObject {
    Q_OBJECT
public:
    int calls = 0;
public slots:
    void ping(const QString&, const QString&) { ++calls; }
};

// Sent in ten runs of 1,000 calls, each once the previous one has arrived: the engine's message
// pipe does not take 10,000 messages from one task.
constexpr int kBatch = 1000;
const char* kLoop = "for (var i = 0; i < %1; ++i) %2;";

// Runs the event loop without pauses until the condition holds (QTest's waits sleep between
// rounds, which would measure their own pauses).
bool SpinUntil(const std::function<bool()>& done, int timeoutMs) {
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done()) loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
    return done();
}

template <typename Run, typename Count>
double TimeBatches(Run run, Count count) {
    QElapsedTimer clock;
    clock.start();
    for (int sent = 0; sent < kCalls; sent += kBatch) {
        run(QString(kLoop).arg(kBatch));
        if (!SpinUntil([&] { return count() >= sent + kBatch; }, 30000)) {
            std::fprintf(stderr, "only %d calls arrived\n", count());
            return -1;
        }
    }
    return clock.nsecsElapsed() / 1e6;
}

// The app object in a page host: the pane's handler counts the calls.
double TimeAppNotify() {
    // Shown, as panes are: the engine throttles the tasks of pages nobody sees.
    TChromiumFrame frame;
    frame.resize(400, 300);
    frame.show();
    int calls = 0;
    frame.SetMessageHandler([&](const QString& name, const QStringList&) {
        if (name == QLatin1String("Notify")) ++calls;
        return true;
    });
    frame.Page()->setHtml("<html><body>bench</body></html>",
                          QUrl::fromLocalFile(QString::fromStdString(FileUtil::ProgramPath("bench.html"))));
    (void)QTest::qWaitFor([&] { return frame.Page()->title() == "bench.html" || !frame.Page()->isLoading(); },
                          30000);
    QTest::qWait(500);
    return TimeBatches(
        [&](const QString& loop) {
            frame.ExecuteJavaScriptEx(loop.arg("app.Notify('benchEvent', 'p' + i)"));
        },
        [&] { return calls; });
}

// The same number of calls of a plain channel object from a page without the app object.
double TimePlainChannel() {
    QWebEngineProfile profile;
    QWebEnginePage page(&profile);
    QWebEngineView view;
    view.setPage(&page);
    view.resize(400, 300);
    view.show();
    QWebChannel channel;
    EmptySlot slot;
    channel.registerObject("bench", &slot);
    page.setWebChannel(&channel);
    QWebEngineScript lib;
    QFile js(":/qtwebchannel/qwebchannel.js");
    js.open(QIODevice::ReadOnly);
    lib.setSourceCode(
        QString::fromUtf8(js.readAll()) +
        "new QWebChannel(qt.webChannelTransport, function (c) { window.bench = c.objects.bench; });");
    lib.setInjectionPoint(QWebEngineScript::DocumentCreation);
    lib.setWorldId(QWebEngineScript::MainWorld);
    page.scripts().insert(lib);
    bool loaded = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool) { loaded = true; });
    page.setHtml("<html><body>bench</body></html>");
    (void)QTest::qWaitFor([&] { return loaded; }, 30000);
    QTest::qWait(500);
    return TimeBatches(
        [&](const QString& loop) {
            page.runJavaScript(loop.arg("window.bench.ping('benchEvent', 'p' + i)"));
        },
        [&] { return slot.calls; });
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    FileUtil::SetProgramDirOverride(home.path().toStdString());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareBrowserEngineProcess(false, "zh");
    QApplication app(argc, argv);
    InitBrowserEngine("NewCef/Cache_bench");
    TMainDispatchRunnerForm runner;
    dispatch_set_main_window(&runner);
    TimePlainChannel();  // warm-up of the engine
    std::vector<double> plains, notifies;
    for (int i = 0; i < 3; ++i) {
        plains.push_back(TimePlainChannel());
        notifies.push_back(TimeAppNotify());
    }
    std::sort(plains.begin(), plains.end());
    std::sort(notifies.begin(), notifies.end());
    const double plain = plains[1];
    const double notify = notifies[1];
    benchratio::Print(std::to_string(kCalls) + " app.Notify calls from a page", notify,
                      "plain web-channel calls", plain, "ms", 1.5);
    dispatch_set_main_window(nullptr);
    ShutdownBrowserEngine();
    return benchratio::ExitCode();
}

#include "bench_bridge.moc"
