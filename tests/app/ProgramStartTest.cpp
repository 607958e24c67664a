// The built program as a user starts it: the program data the build put beside it, a start-up
// failure said on the terminal with a non-zero code, and, with the style file from the
// program's folder, a whole run against the stand-in service up to the signal that ends it.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "HeldAnswer.h"
#include "TempDir.h"
#include "TestService.h"
#include "platform/aes/AesText.h"
#include "runtime/Loger.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

fs::path ProgramFolder() {
    return fs::path(VOSTREL_EXE).parent_path();
}

// Whether the program's log before an account is named (under the home's log folder, with the
// built-in cipher) holds lines with each of the texts, in this order; every line must decrypt.
testing::AssertionResult StartLogHolds(const fs::path& home, const std::vector<std::string>& texts) {
    std::vector<std::string> lines;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(home / "log", ec)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::string plain;
            if (!AesText::DecryptFromHex(line, kDefaultLogKey, kDefaultLogIv, plain))
                return testing::AssertionFailure() << "a line does not decrypt: " << line;
            lines.push_back(plain);
        }
    }
    size_t at = 0;
    for (const std::string& text : texts) {
        while (at < lines.size() && lines[at].find(text) == std::string::npos) ++at;
        if (at == lines.size())
            return testing::AssertionFailure()
                   << "no \"" << text << "\" in order among " << lines.size() << " lines";
        ++at;
    }
    return testing::AssertionSuccess();
}

TEST(ProgramStart, TheBuildPutsTheProgramDataBesideTheProgram) {
    const fs::path data = fs::path(VOSTREL_SOURCE_DIR) / "data";
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), data);
        const fs::path beside = ProgramFolder() / relative;
        ASSERT_TRUE(fs::is_regular_file(beside)) << relative;
        EXPECT_EQ(ReadBytes(beside), ReadBytes(entry.path())) << relative;
        ++files;
    }
    EXPECT_TRUE(fs::is_regular_file(ProgramFolder() / "Windows10Ex.qss"));
    EXPECT_TRUE(fs::is_regular_file(ProgramFolder() / "Language" / "zh.ini"));
    EXPECT_GE(files, 2u);
}

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        home = MakeTempDir("vostrel_start_");
        fs::create_directories(home / "Config");
        testservice::Account alice;
        alice.companyId = "demo";
        alice.account = "alice";
        alice.operatorId = "op-alice";
        alice.name = "Alice";
        service.SetCompany("demo", "Demo");
        service.AddAccount(alice, "alice-pass");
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
    // The command-line sign-in of scripts (or, with no arguments, the login window), offscreen, in
    // the test's own program folder.
    void Start(bool marks = false,
               const QStringList& arguments = {"--company", "demo", "--account", "alice"}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (marks) env.insert("VOSTREL_BENCH_MARK_SHOWN", "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VOSTREL_HOME", QString::fromStdString(home.string()));
        env.insert("VOSTREL_PASSWORD", "alice-pass");
        env.remove("VOSTREL_LOG_STDERR");
        program.setProcessEnvironment(env);
        out.clear();
        err.clear();
        program.start(QStringLiteral(VOSTREL_EXE), arguments);
        ASSERT_TRUE(program.waitForStarted(10000));
    }
    // Reads the program's output until it holds the text or the program ends.
    bool WaitForOutput(const QByteArray& text, int ms = 30000) {
        QElapsedTimer clock;
        clock.start();
        while (!out.contains(text) && clock.elapsed() < ms) {
            if (program.state() == QProcess::NotRunning) break;
            program.waitForReadyRead(100);
            Drain();
        }
        Drain();
        return out.contains(text);
    }
    int WaitForExit() {
        EXPECT_TRUE(program.waitForFinished(30000)) << "the program did not end";
        Drain();
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }
    void Drain() {
        out += program.readAllStandardOutput();
        err += program.readAllStandardError();
    }

    fs::path home;
    testservice::TestService service;
    QProcess program;
    QByteArray out, err;
};

TEST_F(ProgramRun, WithoutItsStyleFileTheProgramSaysWhyAndFails) {
    Start();
    const int rc = WaitForExit();
    EXPECT_NE(rc, 0);
    EXPECT_TRUE(err.contains("Vostrel: cannot start: the style file")) << err.toStdString();
    EXPECT_TRUE(err.contains("Windows10Ex.qss")) << err.toStdString();
    EXPECT_FALSE(out.contains("Signing in")) << "it ended before the sign-in";
    // The lines written while the cipher was still being set up are all there.
    EXPECT_TRUE(StartLogHolds(
        home, {"_tWinMain Login : 1.0.0.0 20", "Vostrel starting", "The style file is not existed"}));
}

TEST_F(ProgramRun, WithTheProgramsStyleFileItSignsInAndASignalEndsIt) {
    fs::copy_file(ProgramFolder() / "Windows10Ex.qss", home / "Windows10Ex.qss");
    Start();
    ASSERT_TRUE(WaitForOutput("Signed in as operator op-alice")) << out.toStdString() << err.toStdString();
    ASSERT_TRUE(service.WaitForRequest([](const auto& r) { return r.cmd == 303; }, std::chrono::seconds(10)))
        << "the session polls for server messages";
    program.terminate();
    EXPECT_EQ(WaitForExit(), 0) << err.toStdString();
    EXPECT_FALSE(err.contains("cannot start")) << err.toStdString();
    EXPECT_TRUE(StartLogHolds(home, {"_tWinMain Login : 1.0.0.0 20", "Vostrel starting"}));
}

// The log's first lines, held while the cipher is set up after the login window's first paint,
// are written while the window is still open, not only when the program ends.
TEST_F(ProgramRun, TheLogIsWrittenOnceTheLoginWindowIsPainted) {
    fs::copy_file(ProgramFolder() / "Windows10Ex.qss", home / "Windows10Ex.qss");
    Start(true, {});
    ASSERT_TRUE(WaitForOutput("first window painted")) << out.toStdString() << err.toStdString();
    QElapsedTimer clock;
    clock.start();
    while (!StartLogHolds(home, {"_tWinMain Login : 1.0.0.0 20", "Vostrel starting"}) &&
           clock.elapsed() < 30000)
        program.waitForReadyRead(50);
    EXPECT_TRUE(StartLogHolds(home, {"_tWinMain Login : 1.0.0.0 20", "Vostrel starting"}));
    EXPECT_EQ(program.state(), QProcess::Running) << "the login window is still open";
    program.terminate();
    EXPECT_EQ(WaitForExit(), 0) << err.toStdString();
}

TEST_F(ProgramRun, ASignInOpensTheMainWindowWithItsPagesAndItPollsOnceShown) {
    fs::copy_file(ProgramFolder() / "Windows10Ex.qss", home / "Windows10Ex.qss");
    Start(true);
    ASSERT_TRUE(WaitForOutput("the main window is open")) << out.toStdString() << err.toStdString();
    ASSERT_TRUE(WaitForOutput("main window painted in")) << out.toStdString();
    const int at = out.indexOf("main window painted in");
    const QByteArray line = out.mid(at, out.indexOf('\n', at) - at);
    EXPECT_FALSE(line.contains(" with 0 pages")) << line.toStdString();
    ASSERT_TRUE(service.WaitForRequest([](const auto& r) { return r.cmd == 303; }, std::chrono::seconds(10)))
        << "the main window starts the polling";
    program.terminate();
    EXPECT_EQ(WaitForExit(), 0) << err.toStdString();
}

// On a desktop without a tray (offscreen has none) one line on standard error says so, as the
// README says, and the window opens all the same.
TEST_F(ProgramRun, WithoutATrayOneLineOnStandardErrorSaysSo) {
    fs::copy_file(ProgramFolder() / "Windows10Ex.qss", home / "Windows10Ex.qss");
    Start();
    ASSERT_TRUE(WaitForOutput("the main window is open")) << out.toStdString() << err.toStdString();
    program.terminate();
    EXPECT_EQ(WaitForExit(), 0) << err.toStdString();
    EXPECT_EQ(err.count("Vostrel: no system tray on this desktop"), 1) << err.toStdString();
    EXPECT_TRUE(err.contains("closing the main window minimises it")) << err.toStdString();
}

// The stop while the service holds the logout's answer (for ten minutes): the logout reaches
// the stand-in, then the program ends cleanly without its answer. How long the stop takes is
// bench_stop's figure.
TEST_F(ProgramRun, AStopWhileTheLogoutIsHeldLogsOutAndEndsWithoutItsAnswer) {
    fs::copy_file(ProgramFolder() / "Windows10Ex.qss", home / "Windows10Ex.qss");
    Start(true);
    ASSERT_TRUE(WaitForOutput("the main window is open")) << out.toStdString() << err.toStdString();
    ASSERT_TRUE(service.WaitForRequest([](const auto& r) { return r.cmd == 303; }, std::chrono::seconds(10)))
        << "the main window starts the polling";
    service.AddFault(
        testservice::FaultRule::Command(302, testservice::FaultKind::DelayOnly, 1).WithDelay(600000));
    program.terminate();
    EXPECT_TRUE(heldanswer::WaitArrived(service)) << "the logout reached the stand-in";
    EXPECT_EQ(WaitForExit(), 0) << err.toStdString();
    EXPECT_EQ(service.FaultCount(), 0u) << "the logout was sent before the program ended";
    EXPECT_EQ(heldanswer::Answered(service, "", 302), 0u) << "its answer was still held";
    EXPECT_FALSE(err.contains("cannot start")) << err.toStdString();
}

}  // namespace
