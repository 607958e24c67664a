// Program start to the login window on screen, against a bare Qt Widgets program of its own
// (bare_qt_window, linked with Qt Widgets alone) showing one window, both as fresh processes in
// alternation: offscreen, and under a private X server when Xvfb is installed. Goal: within 3x.
//
// The program maps and relocates every library it links before the login window shows; the
// browser engine is not among them (its page module comes after the window). Linking with
// -Wl,--as-needed changes nothing (the toolchain already links so), and -Wl,-z,now measured no
// faster in paired runs (median ratio 1.02), so the program keeps lazy binding. The C and C++
// run-time libraries follow the toolkit in its search scope (the start-up's symbol look-ups:
// 25.4 to 24.0 million instructions); still the program's own 6,600 imported symbols and the
// cipher library's relocations make the dynamic linker's work 24 million instructions against
// the bare window's 15 million.
//
// What the login window needs beyond the bare window, on the main thread unless said
// (instruction counts from callgrind): the font library's set-up, 29 million instructions and
// 5.5-10 ms, on a thread of its own from the first moment of start-up; the main thread, done with
// the settings, the cipher library's set-up for the first encrypted log line (8 million) and the
// application, still waits for it. Then the font database (11.5 million) and the window (55
// million), most of it the fonts: an engine and a fallback list from the font library for each
// of the four family names its widgets ask for (the application's, the controls', the style
// sheet's and the interface font). The keyring probe (1-5 ms, mostly waiting for the keyring
// service) runs on a thread of its own and is joined before the first secret is read; the login
// window lays out its removal pages and status chooser only when first shown (12 million). The
// start-up locks no longer empty their files before writing the pid (a journal wait of 3-12 ms).
// Measured with 15 cores shared by a load of 20-24: main thread 37.7 -> 34.8 ms of processor time
// (the bare window 11.8 ms), ratio 3.6 -> 3.2-3.4 offscreen.
//
// Under an X server 60% of the start-up's processor time (200 million instructions, about 45 ms)
// was the toolkit's global shared OpenGL context, which the application made at construction
// because the engine's switches set Qt::AA_ShareOpenGLContexts before it (the graphics driver
// loaded, its frame-buffer configurations listed). The engine's set-up in the page module now
// makes that context, after the login window: under Xvfb 196 -> 107-114 ms against the bare
// window's 57-64 ms, ratio 3.4 -> 1.7. The toolkit says on standard error, once the module
// loads, that the context came after the application (the engine's pages run, as the day test
// shows under an X server).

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
