#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <QWebEnginePage>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "Frame/BrowserFrame/Loader/BrowserEngineSetup.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/WebTestApp.h"
#include "SliceWait.h"
#include "tools/ToolProcess.h"

namespace fs = std::filesystem;

namespace Quillmead::Vostrel {
namespace {

// The engine set up as the program does it, its processes started from the built Morwen.
void EngineApp() {
    if (!QCoreApplication::instance()) {
        EXPECT_TRUE(ConfigureBrowserEngine(fs::path(MORWEN_EXE).parent_path().string()));
    }
    webtest::App();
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

TEST(Morwen, PageRendererRunsFromMorwenAndItsAppObjectReachesThePane) {
    EngineApp();
    TChromiumFrame frame;
    frame.resize(400, 300);
    std::vector<std::pair<QString, QStringList>> calls;
    frame.SetMessageHandler([&](const QString& name, const QStringList& args) {
        calls.emplace_back(name, args);
        return false;
    });
    // The page calls app while it is parsed, before the web channel can have connected.
    frame.LoadUrl(webtest::PageUrl("bridge.html"));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return frame.IsLoadingCompleted(); }, 60000));
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], std::make_pair(QString("Notify"), QStringList{"parsing", ""}));
    EXPECT_EQ(calls[2], std::make_pair(QString("click"), QStringList{""}));
    EXPECT_EQ(calls[3], std::make_pair(QString("Notify"), QStringList{"loadingCompleted", ""}));

    const qint64 pid = frame.Page()->renderProcessPid();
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
}

}  // namespace
}  // namespace Quillmead::Vostrel
