// From the login's answer to the main window's first paint, in the program signed in from the
// command line against the stand-in (offscreen), against a bare QWidget holding as many blank
// page views as the main window holds, built and shown as the first window of a fresh process
// (this program run with --bare N) once its browser engine is up, as the program's is by then.
// Both measured in the same run, interleaved. Goal: within 2x.
//
// Where the time went (instruction counts, callgrind --toggle-collect on the window's maker,
// from the login's answer to the show): moving the built panes of the visitor area into their
// splitters re-polished each pane's whole tree (a quarter of it; the splitters are now arranged
// first), and the two evaluation windows, the picture preview and the shadow were built before
// the first paint (now after it). Then 272 M instructions: the toolkit polishes a window's whole
// tree when it is first shown, hidden tabs and pages too, and 17 font matches against the
// installed fonts took a sixth. Now 150 M (-45%): the side panel's business summary and trace
// and the assistant area's link, file and material panes are made on their tab's first show
// (fed what they missed then), the panes' faces are resolved when the page module loads behind
// the first window (while the sign-in is under way), and a closed drop-down's rows are not
// styled. Measured at 1.6-1.8x on a shared machine (2.8-3.2x before).
//
// Then 156 M (58-71 ms against 25-32 ms, 2.15-2.60x). Now 117 M (-25%): the operator chat pane
// makes its controls (the tree, the tabs, the send box, its two page hosts) on its first show,
// while what listens to the service is there from the start and what came before (statuses,
// messages, the everyone tab, the record page's load, the display mode and font) is shown then;
// the visitor page's font bar (60 rows of font names) is made with that page's first show; and the
// face the hint bubbles and switches ask for by its Chinese name is resolved with the others when
// the page module loads. Twelve runs of this benchmark (each the median of 7 pairs) at a load of 5
// to 9 on the shared machine: 43-47 ms against 24-37 ms for the bare window with as many (now 12)
// page views, 1.28-1.83x, median 1.6x. The call-center pane stays as it was: its page logs the
// seat in and rings from the start, and its own controls are one notice strip. Loading the hidden
// visitor page's record page after the first paint instead of with the window measured slower
// (48-64 ms), so it loads with the window. What is left: the visitor page, about 270 of the
// window's 400 widgets and hidden at the first paint when the work bench comes first, is built
// with the window (visitor list 12 M, chat input 12 M, assistant tabs 10 M, side panel 6 M) and
// polished with it, as the toolkit polishes hidden children too (the style-sheet polish is some
// 45 M of the whole); the captions' shaping and first glyph loads (about 10 M); the pages.
//
// Then 117 M. Now 88 M (-25%): the page in front (the workbench) is chosen before the window's
// first show instead of in its show handler, so the toolkit no longer shows and lays out the
// visitor page's whole tree only to hide it again; and while the window first shows, the polish of
// the pages behind the front is held back and run when a page is first brought to the front, when
// it first shows, or after the first paint, whichever comes first (the window's show is now 21 M;
// the style polish left in the build is what the panes' own size requests ask for). Six runs of
// this benchmark each, the program with and without the change interleaved, on the shared machine
// at a load of 14 to 30 (climbing over the runs): the program 47-94 ms against 56-118 ms, lower in
// four of the six pairs; 0.97-1.71x (median 1.2) against 1.32-2.28x (median 1.44) of the bare
// window, lower in five pairs, by a median of a fifth; two more pairs at a load of 10: 59 and 49
// ms against 71 and 55 ms, 1.62 and 1.45x against 1.80 and 1.77x. What is left: the visitor page
// is built with the window (visitor list 12 M, of it 5 M the grid's own sheet; chat input 6 M;
// assistant tabs 10 M, 7 M of them the replies pane; side panel 6 M); the splitters' first
// arrangement, 3.4 M.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BenchMedian.h"
#include "BenchRatio.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "TestService.h"

namespace {

struct ProgramMark {
    double paintMs = -1;
    int pages = 0;
};

// One run of the program: its own figure from its mark line.
ProgramMark RunProgram(const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VOSTREL_EXE), {"--company", "demo", "--account", "alice"});
    ProgramMark mark;
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000 && process.waitForReadyRead(30000)) {
        out += process.readAllStandardOutput();
        const int at = out.indexOf("main window painted in ");
        if (at >= 0 && out.indexOf('\n', at) > at) {
            long long ms = -1;
            int pages = 0;
            std::sscanf(out.constData() + at, "main window painted in %lld ms with %d pages", &ms, &pages);
            mark.paintMs = static_cast<double>(ms);
            mark.pages = pages;
            break;
        }
    }
    process.terminate();
    if (!process.waitForFinished(5000)) process.kill();
    process.waitForFinished(5000);
    return mark;
}

struct PaintWatch : QObject {
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// A bare window with `pages` blank page views: built, shown, until its first paint.
double BareWindowMs(int pages) {
    QElapsedTimer clock;
    clock.start();
    auto* window = new QWidget;
    auto* layout = new QHBoxLayout(window);
    for (int i = 0; i < pages; ++i) layout->addWidget(new QWebEngineView(window));
    window->resize(1280, 720);
    PaintWatch watch;
    window->installEventFilter(&watch);
    window->show();
    while (!watch.painted && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = clock.nsecsElapsed() / 1e6;
    delete window;
    return ms;
}

// The bare window's figure from a fresh process.
double RunBare(int pages) {
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {"--bare", QString::number(pages)});
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
        return -1;
    }
    double ms = -1;
    std::sscanf(process.readAllStandardOutput().constData(), "bare window painted in %lf ms", &ms);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    Quillmead::Vostrel::PrepareBrowserEngineProcess(false, "zh");
    QApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--bare") {
        Quillmead::Vostrel::InitBrowserEngine(home.filePath("NewCef/Cache_bench").toStdString());
        std::printf("bare window painted in %.2f ms\n", BareWindowMs(std::max(1, std::atoi(argv[2]))));
        std::fflush(stdout);
        return 0;
    }

    testservice::TestServiceOptions options;
    options.dataDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/data";
    testservice::TestService service(options);
    if (!service.Start()) {
        std::fprintf(stderr, "bench_main_window: the stand-in did not start\n");
        return 1;
    }
    QDir().mkpath(home.filePath("Config"));
    QFile::copy(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Windows10Ex.qss"), home.filePath("Windows10Ex.qss"));
    std::ofstream(home.filePath("Config/Config.ini").toStdString())
        << "[Server]\nVostrelUrls.0=" << service.BaseUrl() << "\n";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VOSTREL_HOME", home.path());
    env.insert("VOSTREL_PASSWORD", "alice-pass");
    env.insert("VOSTREL_BENCH_MARK_SHOWN", "1");

    // Once each before measuring: the libraries are in the page cache for both.
    const ProgramMark warm = RunProgram(env);
    const int pages = std::max(1, warm.pages);
    RunBare(pages);
    // The ratio is the median of the pairs' (each program run with the bare one right after it),
    // so a busy spell of the shared machine stretches both sides of a pair alike. Eleven pairs:
    // the medians of seven read 1.59-2.04 on one build within an hour.
    std::vector<double> program, bare, ratios;
    for (int i = 0; i < 11; ++i) {
        const ProgramMark m = RunProgram(env);
        const double b = RunBare(pages);
        if (m.paintMs >= 0) program.push_back(m.paintMs);
        if (b >= 0) bare.push_back(b);
        if (m.paintMs >= 0 && b > 0) ratios.push_back(m.paintMs / b);
    }
    service.Stop();
    std::printf("main window: %d page views\n", pages);
    benchratio::PrintRatio("main window: login answer to first paint", Median(program, -1),
                           "a bare QWidget with as many blank page views", Median(bare, -1), "ms", 2.0,
                           Median(ratios, -1));
    return benchratio::ExitCode();
}
