// Program start to the login window on screen, against a bare Qt Widgets program of its own
// (bare_qt_window, linked with Qt Widgets alone) showing one window, both as fresh processes in
// alternation: offscreen, and under a private X server when Xvfb is installed. Goal: within 3x.
//
// The program maps and relocates every library it links before the login window shows; the
// browser engine is not among them (its page module comes after the window). The dynamic linker
// and the kernel's mapping are still most of its start-up. Linking with -Wl,--as-needed changes
// nothing (the toolchain already links so: the same 89 libraries are needed), and -Wl,-z,now
// measured no faster in paired runs (whole process to the login window, median ratio 1.02), so
// the program keeps lazy binding.
//
// What the login window needs beyond the bare window: the font library's set-up (6-8 ms here:
// its configuration files and caches; the bare window draws no text and never sets it up), now
// on a thread of its own from the first moment of start-up while the settings are read and the
// application is made; the cipher library's set-up for the first encrypted log line (about 2 ms);
// the keyring probe (1-5 ms); and building, styling and laying out the window (about 13 ms). The
// start-up locks no longer empty their files before writing the pid, which cost a journal wait of
// 3-12 ms on a busy disk.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchRatio.h"
#include "XvfbServer.h"

namespace {

// Milliseconds from starting the process to its mark line; -1 when it never came.
double TimeToMark(const QString& program, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    double ms = -1;
    QByteArray out;
    while (process.waitForReadyRead(20000)) {
        out += process.readAllStandardOutput();
        if (out.contains("login window shown")) {
            ms = clock.nsecsElapsed() / 1e6;
            break;
        }
    }
    process.kill();
    process.waitForFinished(5000);
    return ms;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

void Measure(const std::string& where, const QProcessEnvironment& env) {
    std::vector<double> bare, login;
    TimeToMark(QStringLiteral(VOSTREL_BARE_WINDOW_EXE), env);  // the libraries in the page cache
    TimeToMark(QStringLiteral(VOSTREL_EXE), env);
    for (int i = 0; i < 9; ++i) {
        bare.push_back(TimeToMark(QStringLiteral(VOSTREL_BARE_WINDOW_EXE), env));
        login.push_back(TimeToMark(QStringLiteral(VOSTREL_EXE), env));
    }
    benchratio::Print("start to the login window shown, " + where, Median(login), "a bare Qt Widgets window",
                      Median(bare), "ms", 3);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    QFile::copy(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Windows10Ex.qss"), home.filePath("Windows10Ex.qss"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VOSTREL_HOME", home.path());
    env.insert("VOSTREL_BENCH_MARK_SHOWN", "1");
    env.insert("VOSTREL_SERVICE_URL", "http://127.0.0.1:9");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    Measure("offscreen", env);
    TestX::XvfbServer x("1280x1024x24");
    if (x.Display().empty()) {
        std::printf("no Xvfb: start-up under an X server not measured\n");
        return 0;
    }
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", QString::fromStdString(x.Display()));
    Measure("under Xvfb", env);
    return 0;
}
