// The stop of the signed-in program while the service holds the logout's answer: from the
// termination signal to the process gone, against the one second a stop may take from any state
// (the logout is sent first, its answer waited for at most 0.4 s). Five stops, each a fresh
// program signed in against the stand-in with its main window open offscreen; the figure is the
// median. Goal: within the second.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <vector>

#include "BenchMedian.h"
#include "BenchRatio.h"
#include "HeldAnswer.h"
#include "TestService.h"

namespace {

constexpr int kStops = 5;
constexpr double kBudgetMs = 1000;

// Reads the program's output until it holds the text or the program ends.
bool WaitForOutput(QProcess& program, QByteArray& out, const QByteArray& text) {
    QElapsedTimer clock;
    clock.start();
    while (!out.contains(text) && clock.elapsed() < 60000 && program.state() != QProcess::NotRunning) {
        program.waitForReadyRead(100);
        out += program.readAllStandardOutput();
    }
    return out.contains(text);
}

// One signed-in run stopped with its logout held; the stop's wall time in ms, -1 when it failed.
double HeldStop(const QProcessEnvironment& base, const QString& home) {
    testservice::TestService service;
    testservice::Account alice;
    alice.companyId = "demo";
    alice.account = "alice";
    alice.operatorId = "op-alice";
    alice.name = "Alice";
    service.SetCompany("demo", "Demo");
    service.AddAccount(alice, "alice-pass");
    if (!service.Start()) return -1;
    QDir().mkpath(home + "/Config");
    std::ofstream(QString(home + "/Config/Config.ini").toStdString())
        << "[Server]\nVostrelUrls.0=" << service.BaseUrl() << "\n";
    QProcess program;
    program.setProcessEnvironment(base);
    program.start(QStringLiteral(VOSTREL_EXE), {"--company", "demo", "--account", "alice"});
    QByteArray out;
    if (!program.waitForStarted(10000) || !WaitForOutput(program, out, "the main window is open") ||
        !service.WaitForRequest([](const auto& r) { return r.cmd == 303; }, std::chrono::seconds(10))) {
        program.kill();
        program.waitForFinished(5000);
        return -1;
    }
    service.AddFault(
        testservice::FaultRule::Command(302, testservice::FaultKind::DelayOnly, 1).WithDelay(600000));
    QElapsedTimer clock;
    clock.start();
    program.terminate();
    const bool ended = program.waitForFinished(30000);
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const bool clean = ended && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0 &&
                       heldanswer::Answered(service, "", 302) == 0;
    if (!ended) program.kill();
    return clean ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchratio::Reporter reporter;
    if (!benchratio::RunAll(argc, argv, reporter)) return 1;
    std::vector<double> stops;
    for (int i = 0; i < kStops; ++i) {
        QTemporaryDir home;
        QFile::copy(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Windows10Ex.qss"),
                    home.filePath("Windows10Ex.qss"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The program, its page engine and the desktop's folders all inside the run's folder.
        for (const char* name :
             {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            env.insert(name, home.filePath(QString::fromLatin1(name)));
        env.insert("VOSTREL_HOME", home.path());
        env.insert("VOSTREL_PASSWORD", "alice-pass");
        env.insert("VOSTREL_BENCH_MARK_SHOWN", "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("VOSTREL_LOG_STDERR");
        const double ms = HeldStop(env, home.path());
        if (ms < 0) {
            std::printf("a signed-in run did not stop cleanly with its logout held\n");
            return 1;
        }
        stops.push_back(ms);
    }
    const double median = Median(stops, -1);
    benchratio::PrintRatio("stop of the signed-in program with its logout's answer held", median,
                           "the second a stop may take", kBudgetMs, "ms", 1, median / kBudgetMs);
    return benchratio::ExitCode();
}
