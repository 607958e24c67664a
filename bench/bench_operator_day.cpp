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
// The day's ratio misses its goal: about 15-27x here (a day of 16.0-16.7 s in three runs, one of
// them while another program was built, against 20-23 ms of round trips for some 410 requests and
// 0.6-1.1 s of page work for 18-22 page loads; the ratio swings with the page figure), down from
// about 15x at 29-30 s and about 60x at 62 s. The day prints where each stage's time goes ("poll",
// "pages", "fixed", "grabs", "drawn", and the rest, the program's own work and the operator's
// hand; the waits of 300 ms or more are named by their place). What took the day's time, and
// what it does now:
// - The message poll pauses the period the service asks for, at least two units, between polls;
//   the unit is a login setting (a second, as the service expects) that the day sets to 50 ms,
//   so a server-side event waits about 0.1 s for its poll instead of up to 2 s (was some 26 s of
//   the day, now 1.1-1.6 s). The service's poll model has no held poll: an idle poll is answered
//   "3" at once and the client pauses after every answer, so the stand-in cannot wake it.
// - The re-logins of the connection loss and the server detection pause in units the day sets
//   to 50 ms; the idle time for away is one unit of 0.3 s, checked every 50 ms; the call-center
//   page asks the stand-in for its next event 50 ms after an empty answer instead of a second.
// - The visitor list refreshes every TimerSlice seconds (the grid, the title bar's queue counts);
//   the second is a setting the day sets to 100 ms, and the typing pause before a text correction
//   is asked for (a second) one it sets to 100 ms (together some 8 s of the day before).
// - The test's grabs (some sixty) are taken on the UI thread and encoded on a thread of their
//   own (4 s before, now 0.4-0.5 s); before a grab that must wait for the drawing, the test waits
//   for the program's paints to go quiet for 50 ms, animations and what lies under them aside,
//   instead of comparing whole screens until two agreed (5 s before, now 1.5-2 s).
// - The test's fixed waits wait for what the operator sees; one is left, a tenth of a second (five
//   idle checks of 20 ms) in which away must not be asked again.
// - The chat stages (3 to 5 and away, 8): the chat toolbar's and the chat input's rounds of
//   button states (half a second) and the title bar's counters (every slice) drew their buttons
//   again on every round even when nothing changed, which kept the day's paints from going quiet;
//   now a round draws only what changed (an idle round draws nothing), so the rounds' period, a
//   setting, is 50 ms in the day. The pause before a finished capture goes into the input (0.8 s)
//   and the AI page's pause after it loaded (0.5 s) are settings the day sets to 50 ms; the
//   assistant's right click sends its context-menu event at once (it waited 0.3 s for one that a
//   test's click never makes); away needs one idle unit of 0.1 s. Paired with the day before
//   these changes, three runs each on a loaded machine: the five stages 4.9-6.7 s against 7.0-9.2
//   s, the whole day 13.1-16.4 s against 15.4-19.2 s, ratio 13.0-15.6x against 12.1-19.8x (about
//   365-400 requests, 20-28 ms of round trips, 0.8-1.2 s of page renders).
// What is left, about 13 s: in the chat stages, the waits for the drawing before each grab (at
// least 50 ms of quiet each, 0.6 s in stage 5 alone) and the capture and dialog windows opened
// and closed; the login runner's steps (about 0.3 s each, five of them); the engine's start
// behind the login window and the main window built twice (before and after the restart); the
// page readings (1.2-1.5 s); the operator's hand (keys a character at a time, clicks, windows
// opened and closed). The round trips and the page renders are small because the stand-in
// answers within a millisecond on loopback and the pages are small: 3x of them would be a day of
// 2-3 s, less than the engine's start and two main window builds take alone. The memory figure of
// the day also holds the in-process stand-in and the test framework (a few MB) and the engine's
// processes for each page the main window holds.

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
