// Program start to the login window on screen, against a separate bare Qt Widgets program that
// shows one window (bare_qt_window), both as fresh processes, interleaved, offscreen. The
// page module and the browser engine come after the mark, so they are not part of the figure;
// how long they take behind the window is printed for information. Goal: within 3x.
//
// Instruction counts (callgrind, main thread): the login window's build was 25.0 M and its show
// 12.7 M; the three drop-downs (the two account boxes and the settings page's type box) made
// their pop-up lists at once, 3.9 M of it, mostly the pop-up's window flags and style sheet.
// The lists now take their window, look and rows on first opening (or when their rows are first
// asked for): the build is 23.3 M and the show 12.1 M (-2.3 M, -6%). What is left is the
// toolkit's own first use: the first line edit (8.7 M, as the password field needs it too), the
// font library's list of installed faces for the style file (11.5 M), the first paint's text
// shaping. Paired runs (before/after binaries alternated, three each, load 4-6): 2.84-2.87x
// before, 2.71-2.91x after; the difference (about 1 ms) is under the machine's noise.
//
// The pairs are 21 (were 11): every other run of the program waits for the engine, whose
// processes and teardown then load the machine the next pair runs on; with 11 pairs at a load
// of 16-18 the figure went 2.61 and 3.15 in two runs of the same build. Each pair is still one
// bare window and one program, alternated, and the figure the ratio of their medians. The
// program's start-up now (see bench_startup.cpp): the style sheet's family lists name the
// installed face alone and the drop shadow's window comes after the first paint.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchMedian.h"
#include "BenchRatio.h"

namespace {

struct Marks {
    double shownMs = -1;
    double startedMs = -1;  // the engine up behind the window (the program only)
};

// Milliseconds from starting the process to its marks; with `waitForEngine` until the engine
// has started behind the window.
Marks TimeToMarks(const QString& program, const QProcessEnvironment& env, bool waitForEngine) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    Marks marks;
    QByteArray out;
    while (process.waitForReadyRead(20000)) {
        out += process.readAllStandardOutput();
        if (marks.shownMs < 0 && out.contains("first window painted")) {
            marks.shownMs = clock.nsecsElapsed() / 1e6;
            if (!waitForEngine) break;
        }
        if (out.contains("page engine started")) {
            marks.startedMs = clock.nsecsElapsed() / 1e6;
            break;
        }
        if (out.contains("page engine failed")) break;
    }
    process.kill();
    process.waitForFinished(5000);
    return marks;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    QFile::copy(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Windows10Ex.qss"), home.filePath("Windows10Ex.qss"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VOSTREL_HOME", home.path());
    env.insert("VOSTREL_BENCH_MARK_SHOWN", "1");
    env.insert("VOSTREL_SERVICE_URL", "http://127.0.0.1:9");
    // Both programs once before measuring: the libraries are in the page cache for both.
    TimeToMarks(QStringLiteral(STARTUP_BARE_WINDOW_EXE), env, false);
    TimeToMarks(QStringLiteral(VOSTREL_EXE), env, false);
    std::vector<double> bare, login, engine, ratios;
    for (int i = 0; i < 21; ++i) {
        bare.push_back(TimeToMarks(QStringLiteral(STARTUP_BARE_WINDOW_EXE), env, false).shownMs);
        const Marks m = TimeToMarks(QStringLiteral(VOSTREL_EXE), env, i % 2 == 0);
        login.push_back(m.shownMs);
        if (m.startedMs > 0) engine.push_back(m.startedMs - m.shownMs);
        if (bare.back() > 0 && m.shownMs >= 0) ratios.push_back(m.shownMs / bare.back());
    }
    std::printf("startup: the browser engine started %.0f ms after the login window (for information)\n",
                Median(engine, -1));
    // The ratio is the median of the pairs': a busy spell stretches both runs of a pair alike.
    benchratio::PrintRatio("startup: exec to the login window painted", Median(login, -1),
                           "a bare Qt Widgets window", Median(bare, -1), "ms", 3.0, Median(ratios, -1));
    return benchratio::ExitCode();
}
