// Program start to the login window on screen, against a bare Qt Widgets program of its own
// (bare_qt_window, linked with Qt Widgets alone) showing one window, both as fresh processes in
// alternation: offscreen, and under a private X server when Xvfb is installed. Goal: within 2.5x.
//
// The program maps and relocates every library it links before the login window shows; the
// browser engine is not among them (its page module comes after the window). Linking with
// -Wl,--as-needed changes nothing (the toolchain already links so), -Wl,-z,now binds more at
// start-up (22.3 against 20.6 million instructions) and -Wl,-O1 nothing, so the program keeps
// lazy binding. The dynamic linker's work is mostly symbol look-ups, each of which walks the
// search scope until it finds its library: the program orders the scope (src/app/CMakeLists.txt)
// with the toolkit and the run-time libraries first, then the toolkit's libraries most looked in:
// 24.0 to 20.6 million instructions, against the bare window's 15.3 million (the program's own
// 6,600 imported symbols and seven libraries more). The cipher library was 3.1 million of them
// (1.4 ms; its 3,200 look-ups of its own symbols walk the scope): the program no longer links
// it but loads it on first use (platform/aes/CryptoLibrary), 20.6 -> 17.4 million. Of the five
// libraries more that remain, jsoncpp, Boost.Regex and tinyxml2 are C++ used throughout (0.3, 0.6
// and 0.2 million), libjpeg and the keychain library 0.2 and 0.4 million.
//
// What the login window needs beyond the bare window, on the main thread unless said
// (instruction counts from callgrind, to the window's mark): the font library's set-up, 29
// million instructions and 6-8 ms, on a thread of its own from the first moment of start-up (the
// main thread, done with the settings and the application, waits for it); the font database,
// 11.4 million; the window, 38 million. The window's widgets asked for four family names ("Microsoft YaHei
// UI" of the style sheet, "微软雅黑" of the controls, the application's "Sans Serif", and the interface
// font), none installed on this desktop, all drawn with one installed face: each name cost the font library a
// fallback search per script and its own font engines at each pixel size (seven searches of 2.8 million and
// six engines of 3.3 million). They now all ask for the installed face by its installed name
// (app/InterfaceFont: the controls' face, the style sheet's family lists, and the application's font set to
// the one the sheet gives every widget, with which widgets lay out until the sheet reaches them): two
// searches, two engines (13 and 14 pixels), the window 55 to 38 million, the main thread 107 to 82 million;
// the grabs of the window at scale 1 and 1.5 are the same to the pixel (InterfaceFaceWindowTest). Filling the
// font database on the font thread, and the cipher library's set-up on a thread of its own, measured no
// faster: the main thread has nothing to do meanwhile. The keyring probe (1-5 ms, mostly waiting for the
// keyring service) runs on a thread of its own and is joined before the first secret is read; the
// login window lays out its removal pages and status chooser only when first shown.
//
// Paired medians of 25-30 alternating runs, 15 cores shared with other builds: with a load of
// 16-26, the bare window 11.1-12.1 ms, the program before 37.4-40.5 ms (3.3-3.35x), now
// 34.8-36.1 ms (3.0-3.08x); with a load of 10, bare 12.1, before 37.4 (3.09x), now 34.2 (2.83x).
// This benchmark's own nine pairs: 2.91-2.96 at a load of 25, 2.69-2.78 at a load of 10 (3.47
// before). The rest is the window itself (38 million instructions, about 10 ms, mostly the style
// sheet's polish and the first text layouts) and the font library's set-up, neither of which a
// thread can take off the path to the first window.
//
// A later look (callgrind to the window's mark): the main thread's own work is 87.5 million
// instructions after the dynamic linker's 40 million. The window's construction takes 33
// million, 8.5 million of them the two account boxes' line edits, whose first text layout
// loads the font engines; showing it 28 million (the polish, and text layouts of 15.7 million
// in all); the list of font families 11.4 million; the version line's cipher set-up 8 million
// (now on a thread of its own, see below), while the font library's 29 million run on their own
// thread. The style sheet is small (seven
// rules, 3 million to parse and match). Nothing of this is work the login window can do
// without before its first paint; the start-up order stays as it is. Medians of 21 pairs at a
// load of 5-9: 2.96x offscreen (33.7 against 11.4 ms), 1.47x under Xvfb (52.2 against 35.6 ms).
//
// The logs' first lines no longer wait for the cipher on the main thread: LogCipherSetUp holds
// them in memory, in order, while a thread of its own loads the cipher library and sets up the
// cipher (8 million and the library's loading), then writes them; every way out of the start-up
// joins it. The main thread to the window's mark: 84.1 -> 72.9 million instructions (the dynamic
// linker 20.5 -> 17.4, the first log line 8.0 -> 0.05); it now reaches the font library's end
// some 2-3 ms early, so the path to the window is the font library's set-up (29 million, 7-15 ms
// with the machine's load), the font database (11.4) and the window (33 and its show). Medians
// of 41 interleaved rounds of the bare window, the program before and now, in both orders, at a
// load of 10-16 from other builds: before 61.2-68.9 ms (3.14-3.29x), now 56.3-63.9 ms
// (2.89-3.05x), 4-7 ms less; this benchmark in the same hour 2.78-2.91x before, 2.83-2.89x now
// (its pairs swing more than that). -z pack-relative-relocs: 0.04 million less, left out.
//
// Under an X server 60% of the start-up's processor time (200 million instructions, about 45 ms)
// was the toolkit's global shared OpenGL context, which the application made at construction
// because the engine's switches set Qt::AA_ShareOpenGLContexts before it (the graphics driver
// loaded, its frame-buffer configurations listed). The engine's set-up in the page module now
// makes that context, after the login window: under Xvfb 196 -> 107-114 ms against the bare
// window's 57-64 ms, ratio 3.4 -> 1.7; now 1.35-1.7. The toolkit says on standard error, once the
// module loads, that the context came after the application (the engine's pages run, as the day
// test shows under an X server).
//
// To the first completed paint (callgrind, the main thread dumped at the paint's mark): 87.0
// million instructions; the font library's set-up (29.4 million) on its thread, the log cipher's
// (20.5) on its own. The bare window's whole run is 47.8 million, 15.3 of them the dynamic linker,
// and no font work at all: it draws no text. Of the 87.0: the dynamic linker 17.4; the window's
// construction 33.1 (the main page 27.4, the two account boxes 13.6 of it, their line edits' first
// text layouts loading the 14-pixel engine); the font database 11.4; the show 16.2 (the polish
// 8.5, text layouts); the paint 12.8, of which the header's title 9.2: the one bold 30-pixel text
// of the window opens the bold face's own file (3.2 million), matches it and shapes and renders
// its glyphs. The drop shadow's window (shown with the window) is 1.7 million: the window built
// without it measured 85.3. The proxy page and the removal pages' layouts already come after the
// paint; the pictures are 2.2 million (13 renders, four of them the drop-down's delete marks).
// What is left before the paint is the text the window shows and the faces it is drawn with.
// Paired medians at a load of 30-50: bench_startup_module 2.86, 2.88, 3.42, 2.63; this benchmark
// 3.51 and 2.67 offscreen (80.0 against 22.8 ms, 70.5 against 26.4), 1.54 and 1.69 under Xvfb.
//
// The main thread to the paint's mark (callgrind, the process ended at the mark): 77.0 million
// instructions, the font library's set-up (29.4) on its thread, the log cipher's (20.4) on its
// own. Every widget's font from the style sheet named the installed face and "sans-serif" behind
// it; a font with a second family has the font library sort its fallback faces for each face and
// style it is first drawn with (two searches of 2.7 million, the 13-pixel regular and the header's
// bold). The family lists now name the installed face alone (app/InterfaceFont): the toolkit
// sorts the fallbacks itself when a glyph is missing from the face, and the window shows none;
// text in twelve other scripts, emoji included, draws to the same pixels either way, and the
// window's grab is unchanged (InterfaceFaceWindowTest): 77.0 -> 71.1 million. The drop shadow's
// window (its window, its 1.1 MB picture, its backing store and its paint, part of it on the
// toolkit's pool threads: 1.7 million instructions, about 500 of the process's 3,280 page faults
// and 7-12 ms of processor time in all threads) is bound and shown once the login window has
// painted (in the queued step that follows the paint, the login window keeping the activation):
// 71.1 -> 69.4 million, 3,280 -> 2,780 page faults. This benchmark at a load of 16-18: 2.86,
// 2.79, 2.82 offscreen (39.5 against 13.8 ms, 41.0 against 14.7, 45.7 against 16.2), 1.38-1.41
// under Xvfb; at a load of 28-31: 3.04, 3.14, 2.74, 2.80, 3.19. Medians of 41 interleaved rounds
// of the bare window, the program before and now, at a load of 30: bare 24.9, 22.4, 22.5 ms;
// before 82.2, 70.6, 74.2; now 78.4, 71.4, 76.0: at that load the difference is under the
// noise. What is left after the font library's set-up is its font list (11.4 million), the three
// font engines the window's text needs (13 and 14 pixels, the header's bold 30: 13.2 million to
// load, shaping 5.0, glyphs 3.0) and the widgets' polish, layouts and paint; before it, the
// dynamic linker (17.5) and the font library's set-up itself (29.4, 86% of it parsing the
// system's configuration files). The log cipher's thread (20.4 million and the cipher library's
// loading) runs beside them and competes for the processor on a loaded machine.
//
// A timeline of the program to the paint's mark on a quiet machine (medians of 21 starts, from
// the spawn): the executable's first constructor at 8.4-9.6 ms (the bare window's libraries are
// set up at 5.2-7.6 ms, and it paints at 6.5-9.6 ms), the application made 12.8, the font
// library's set-up waited for 1.2 ms, the font list 0.8, the style 0.3, the login window built
// 3.7 ms and shown and painted 3.8 ms after it: 23.8 ms. The log cipher's thread started 40 ms later measured
// no faster. Before the window the process takes some 2,900 page faults against the bare window's 1,090:
// 1,270 of them the heap's (the two faces of the interface font, regular and the header's bold, some 400 of
// them as the font library reads their tables in), 460 the libraries' relocated data; the C library's huge
// pages for the heap took some 550 faults off and cost more processor time than they saved. With the bare
// window at 8.9-9.1 ms the ratio reads 2.72-2.82, at 10.3-10.6 ms (a busier machine) 2.32-2.43.
//
// Timeline marks of the main thread against the bare window's, quiet machine, medians of 31
// interleaved starts: the program reached its static initialisers 0.5-1 ms after the bare window
// did (a larger executable, six libraries more); its application took 2.1 ms against 1.0, held up
// by the log cipher's thread, whose loading of the cipher library overlapped the application's
// own loading of its platform plugin and slowed the font library's set-up: the thread now starts
// once the style is applied (the application 1.2 ms, the font library's end 1 ms earlier). The
// header's bold 30-pixel program name was the only text in the bold face: it is now a picture
// (login-wordmark, the same letters as outlines), so no bold face is loaded, matched or shaped
// before the first paint (show to paint 2.7 -> 1.9 ms). The folder's lock and channel (0.3-0.4
// ms) are taken while the font library is still being set up, no longer after it. The path is
// now the font library's set-up (3.7 ms from the first moment of main), the font list (0.8), the
// login window (3.3, most of it the 14-pixel face's engine for the account boxes) and its first
// paint (1.9). This benchmark at a load of 1-8: 2.22-2.53 offscreen (19.2-20.0 against 8.0-8.9 ms);
// on the quiet machine, where the bare window takes 6.7-7.3 ms, 2.61-2.95 (17.5-20.7 ms): short of
// the goal by some 2 ms, most of it the font library's set-up, its font list and the engine of the
// account boxes' face, which the bare window, drawing no text, does without.
//
// Three things more, found with the main thread's page faults and a timeline of every thread.
// The main thread took some 2,050 page faults to the paint, 860 of them its heap's, and 740 of
// those after the font library's set-up, on the path to the window (some 1.2 us each here): a
// stretch of 4 MB of the main heap is now set aside as one free block at the first moment of
// main and a thread of its own has the system map its pages (app/HeapWarmUp), so the window is
// built in memory that is already there (heap faults 860 -> 75, the window's construction and
// paint 0.9 ms shorter). The keyring probe, which the login window waits for, spent 3 of its
// 4 ms where no keyring answers making the file store, whose earlier format's key (a SHA-256)
// loaded the cipher library: that key is now worked out when a value of that format is first
// read, and the probe ends within a millisecond. The log cipher's thread, started once the style
// was applied, then loaded the cipher library while the window was built and painted, and slowed
// both: it now starts in the step after the first paint (the lines before it are held as
// before, and written by then; the command-line sign-in and an update check start it at once).
// Medians of 41 interleaved starts on the quiet machine: before 20.7 ms, now 18.4 ms, the bare
// window 8.3 ms. This benchmark on the quiet machine: 2.15, 2.41, 2.35 offscreen (17.5-18.8
// against 7.35-8.40 ms), 1.30-1.35 under Xvfb. The main thread then joined the font thread and
// went on only once the thread had ended and it had been woken (0.05-0.25 ms after the set-up's
// end): it now waits on a flag the thread sets as the set-up ends, yielding the processor
// meanwhile (app/FontSetUp): 0.1-0.15 ms. What is left: the font library's set-up takes 2.8 ms in
// a program of its own and 3.4-5.2 ms here, slowed by what runs beside it (the heap's mapping
// most, which the window then more than makes up for); the first thread the program makes starts
// 1.1-1.5 ms after it is made (the heap's is made first); and the bare window takes 6.5 ms in some
// hours and 9 ms in others while the program takes 17-19 ms, so the ratio moves with the machine:
// full runs of scripts/bench.sh read 2.19-2.56.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchMedian.h"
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
        if (out.contains("first window painted")) {
            ms = clock.nsecsElapsed() / 1e6;
            break;
        }
    }
    process.kill();
    process.waitForFinished(5000);
    return ms;
}

void Measure(const std::string& where, const QProcessEnvironment& env) {
    std::vector<double> bare, login, ratios;
    TimeToMark(QStringLiteral(VOSTREL_BARE_WINDOW_EXE), env);  // the libraries in the page cache
    TimeToMark(QStringLiteral(VOSTREL_EXE), env);
    for (int i = 0; i < 21; ++i) {
        bare.push_back(TimeToMark(QStringLiteral(VOSTREL_BARE_WINDOW_EXE), env));
        login.push_back(TimeToMark(QStringLiteral(VOSTREL_EXE), env));
        if (bare.back() > 0 && login.back() >= 0) ratios.push_back(login.back() / bare.back());
    }
    // The ratio is the median of the pairs': a busy spell stretches both runs of a pair alike.
    benchratio::PrintRatio("start to the login window painted, " + where, Median(login, -1),
                           "a bare Qt Widgets window", Median(bare, -1), "ms", 2.5, Median(ratios, -1));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    // The program's folder as installed: its style sheet and its language packs (without them it
    // would log that the built-in texts stand in, and read no pack).
    QFile::copy(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Windows10Ex.qss"), home.filePath("Windows10Ex.qss"));
    QDir().mkpath(home.filePath("Language"));
    const QDir packs(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Language"));
    for (const QString& name : packs.entryList({"*.ini"}, QDir::Files))
        QFile::copy(packs.filePath(name), home.filePath("Language/" + name));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VOSTREL_HOME", home.path());
    env.insert("VOSTREL_BENCH_MARK_SHOWN", "1");
    env.insert("VOSTREL_SERVICE_URL", "http://127.0.0.1:9");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    Measure("offscreen", env);
    TestX::XvfbServer x("1280x1024x24");
    if (x.Display().empty()) {
        std::printf("no Xvfb: start-up under an X server not measured\n");
        return benchratio::ExitCode();
    }
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", QString::fromStdString(x.Display()));
    Measure("under Xvfb", env);
    return benchratio::ExitCode();
}
