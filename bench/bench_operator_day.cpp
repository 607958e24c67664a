// The operator's day (test_day, every stage, with a busy desk of 200 visitors and 20 chats held
// before the log out) run once as the day test runs it, on its private X server, with the
// figures it takes of itself (VOSTREL_DAY_FIGURES):
//
// - The whole day (first stage's start to the log out's end) against the sum of the stand-in's
//   round trips (each request's arrival to its answer, as the stand-in records it) and the
//   pages' own render times (each page load from the end of its answer to the end of its load
//   event, read from the page's navigation timing), goal within 3x.
// - The memory at the end of the day (the busy desk, still signed in) against a bare Qt
//   WebEngine window with one page (bare_webengine_window), both as the proportional set size
//   of the process with all its engine processes, goal within 4x; also printed in MB beside an
//   Electron chat client's typical 300 MB.
//
// The day's ratio misses its goal (about 36x here: a day of 25 s against 10 ms of round trips
// for some 140 requests and 0.7 s of page work for 14 page loads). The stand-in answers within
// a millisecond on loopback and the pages are small, so nearly all of the day is waiting that
// neither figure counts: the program polls at the period the stand-in sets (1 s, the shortest
// the service gives), so each of the day's server-side events (visitors arriving, answers, the
// colleague's message, the chats taken up after the restart) waits up to a period for the next
// poll; the engine starts behind the login window and the main window is built twice (before
// and after the restart); the re-logins of the connection loss pause between tries; and the
// test's own settling waits (about 5 s: after the sign-in, in the connection loss and on the
// busy desk, before grabs) are in it. The day's earlier slowness, pages that took 10-15 s
// each, was the test's waits sleeping between rounds of events, which held back the engine's
// work on the user-interface thread; the day's waits now run the event loop as the program
// does. The memory figure of the day also holds the in-process stand-in and the test
// framework (a few MB) and the engine's processes for each page the main window holds.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>

#include "BenchRatio.h"
#include "XvfbServer.h"

namespace {

std::map<std::string, double> ReadFigures(const QString& path) {
    std::map<std::string, double> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 2) out[parts[0].toStdString()] = parts[1].toDouble();
    }
    return out;
}

// The bare window's memory in kB; 0 when it did not say.
double BareWindowKb() {
    TestX::XvfbServer x("1600x1000x24");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!x.Display().empty()) {
        env.insert("DISPLAY", QString::fromStdString(x.Display()));
        env.insert("QT_QPA_PLATFORM", "xcb");
    } else {
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }
    // As the program's engine: no sandbox only where it cannot start (as root).
    if (::geteuid() == 0) env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QProcess bare;
    bare.setProcessEnvironment(env);
    bare.start(QStringLiteral(BARE_WEBENGINE_EXE), {});
    if (!bare.waitForFinished(90000)) {
        bare.kill();
        bare.waitForFinished();
        return 0;
    }
    const QString said = QString::fromUtf8(bare.readAllStandardOutput());
    const int at = said.indexOf("memory ");
    return at < 0 ? 0 : said.mid(at + 7).section(' ', 0, 0).toDouble();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    const QString figuresFile = dir.filePath("figures");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VOSTREL_DAY_FIGURES", figuresFile);
    env.insert("VOSTREL_TEST_OUTPUT", dir.filePath("grabs"));
    QProcess day;
    day.setProcessEnvironment(env);
    day.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    day.start(QStringLiteral(DAY_EXE), {});
    if (!day.waitForFinished(300000)) {
        std::fputs("bench_operator_day: the day did not end within 5 minutes\n", stderr);
        day.kill();
        day.waitForFinished();
        return 1;
    }
    // The day's own stage lines, for where the time went.
    for (const QByteArray& line : day.readAllStandardOutput().split('\n'))
        if (line.startsWith("[ day ]")) std::printf("%s\n", line.constData());
    std::map<std::string, double> f = ReadFigures(figuresFile);
    if (f.empty() || f["failed"] != 0 || day.exitCode() != 0) {
        std::fprintf(stderr, "bench_operator_day: the day failed (exit code %d); no figures\n",
                     day.exitCode());
        return 1;
    }
    std::printf("round trips: %.0f requests, %.1f ms; page loads: %.0f, render %.0f ms, page fetch %.0f ms\n",
                f["requests"], f["round_trip_ms"], f["page_loads"], f["render_ms"], f["page_fetch_ms"]);
    benchratio::Print("the whole day vs its round trips and page renders", f["day_ms"],
                      "round trips + renders", f["round_trip_ms"] + f["render_ms"], "ms", 3);

    const double dayMb = f["memory_kb"] / 1024.0;
    const double bareMb = BareWindowKb() / 1024.0;
    benchratio::Print("memory at the day's end (200 visitors, 20 chats) vs a bare Qt WebEngine window", dayMb,
                      "bare window", bareMb, "MB", 4);
    std::printf(
        "memory at the day's end: %.0f MB in %.0f processes, beside an Electron chat client's typical "
        "300 MB\n",
        dayMb, f["processes"]);
    return 0;
}
