#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Frame/BrowserFrame/BrowserEngineSetup.h"
#include "tools/ToolProcess.h"

namespace fs = std::filesystem;

namespace Quillmead::Vostrel {
namespace {

QApplication& EngineApp() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    EXPECT_TRUE(ConfigureBrowserEngine(fs::path(MORWEN_EXE).parent_path().string()));
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    static int argc = 1;
    static char name[] = "test_morwen";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int ParentPid(int pid) {
    std::string status = ReadText("/proc/" + std::to_string(pid) + "/status");
    size_t p = status.find("\nPPid:");
    return p == std::string::npos ? 0 : std::atoi(status.c_str() + p + 6);
}

// The page script object, as the panes' bridge offers it: three functions that return nothing.
class PageBridge : public QObject {
    Q_OBJECT
public:
    QStringList calls;
public slots:
    void click(const QString& data) { calls << "click(" + data + ")"; }
    void contextmenu(const QString& data) { calls << "contextmenu(" + data + ")"; }
    void Notify(const QString& eventId, const QString& param) {
        calls << "Notify(" + eventId + "," + param + ")";
    }
};

// `app` exists before any page script runs: calls are queued until the channel is connected.
QWebEngineScript AppScript() {
    QFile lib(":/qtwebchannel/qwebchannel.js");
    EXPECT_TRUE(lib.open(QIODevice::ReadOnly));
    QString source = QString::fromUtf8(lib.readAll()) + R"(
        (function () {
            var queue = [], target = null;
            function call(name, args) { if (target) target[name].apply(target, args); else queue.push([name, args]); }
            window.app = {
                click: function (d) { call('click', [String(d)]); },
                contextmenu: function (d) { call('contextmenu', [String(d)]); },
                Notify: function (e, p) { call('Notify', [String(e), String(p)]); }
            };
            new QWebChannel(qt.webChannelTransport, function (channel) {
                target = channel.objects.app;
                queue.forEach(function (c) { call(c[0], c[1]); });
                queue = [];
            });
        })();)";
    QWebEngineScript script;
    script.setName("app");
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

TEST(Morwen, StartedByHandEndsAtOnceWithExitCodeZero) {
    const std::vector<std::vector<std::string>> cases = {{}, {"--help"}, {"x", "y"}};
    for (const auto& extra : cases) {
        std::vector<std::string> argv = {MORWEN_EXE};
        argv.insert(argv.end(), extra.begin(), extra.end());
        ToolTest::Outcome out = ToolTest::Wait(ToolTest::Spawn(argv), std::chrono::seconds(10));
        EXPECT_TRUE(out.exited) << extra.size();
        EXPECT_EQ(out.code, 0) << extra.size();
    }
}

TEST(Morwen, PageRendererRunsFromMorwenAndReachesTheAppObject) {
    EngineApp();
    QWebEngineProfile profile;
    QWebEnginePage page(&profile);
    PageBridge bridge;
    QWebChannel channel;
    channel.registerObject("app", &bridge);
    page.setWebChannel(&channel);
    page.scripts().insert(AppScript());

    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    // The inline script runs while the page is parsed, before the channel can have connected.
    page.setHtml(
        "<html><body><script>app.Notify('loadingCompleted', ''); app.click('x');</script></body></html>",
        QUrl("http://127.0.0.1/"));
    ASSERT_TRUE(loaded.wait(60000));
    ASSERT_TRUE(loaded.first().first().toBool());

    const qint64 pid = page.renderProcessPid();
    ASSERT_GT(pid, 0);
    // The renderer is forked from the engine's zygote: every process from it up to this test
    // runs the Morwen executable.
    int hops = 0;
    for (int p = static_cast<int>(pid); p != ::getpid(); p = ParentPid(p), ++hops) {
        ASSERT_GT(p, 1) << "the renderer is not a descendant of the test";
        ASSERT_LT(hops, 8);
        std::error_code ec;
        EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(p) + "/exe", ec).filename(), "Morwen") << p;
    }
    EXPECT_GE(hops, 1);

    for (int i = 0; i < 200 && bridge.calls.size() < 2; ++i) QTest::qWait(50);
    QTest::qWait(200);  // nothing further arrives
    EXPECT_EQ(bridge.calls, (QStringList{"Notify(loadingCompleted,)", "click(x)"}));
}

}  // namespace
}  // namespace Quillmead::Vostrel

#include "MorwenTest.moc"
