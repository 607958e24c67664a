#pragma once
// What the operator does and sees during the day's test: clicks and keys on the widgets an
// operator would use, texts read off the screen, a page's rendered text read back through its
// view, grabs of the screen, and what reached the stand-in.

#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>
#include <time.h>
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

#include "AI/UnitAiAutoInput.h"
#include "AI/UnitAiButton.h"
#include "GrabWriter.h"
#include "SharedScreenGrab.h"
#include "SliceWait.h"
#include "TestService.h"

namespace Quillmead::Vostrel::Day {

// Waits until `done` holds, up to `ms`, as an operator's eye follows the screen: looked at after
// each round of events the loop handles (what the program does next comes with an event), at most
// once a millisecond, and at least every 5 ms for what changes on other threads without one. The
// tests' slices of 5 ms ended each wait up to 5 ms after what it waited for.
template <typename Predicate>
bool WaitSoon(Predicate&& done, int ms) {
    if (done()) return true;
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(5);
    qint64 lookedNs = 0;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const qint64 now = clock.nsecsElapsed();
        if (now - lookedNs < 1'000'000 && now < ms * 1'000'000ll) continue;
        lookedNs = now;
        if (done()) return true;
        if (clock.elapsed() >= ms) return done();
    }
}

// Waits until the window system has put the widget's window on the screen, up to `ms`, looked at
// as WaitSoon looks (QTest's wait sleeps 10 ms between its looks).
inline bool WaitExposed(QWidget* w, int ms = 5000) {
    return WaitSoon([w] { return w->windowHandle() && w->windowHandle()->isExposed(); }, ms);
}

// The calling thread's CPU time, in ms.
inline double ThreadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// With DAY_TRACE=N in the environment, each of the hand's calls that took N ms or more is
// printed with its start, its place and the user-interface thread's CPU time in it.
struct TraceCall {
    const char* what;
    std::source_location where;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double cpuStart = ThreadCpuMs();
    static std::chrono::steady_clock::time_point Origin() {
        static auto o = std::chrono::steady_clock::now();
        return o;
    }
    ~TraceCall() {
        static const bool on = !qEnvironmentVariable("DAY_TRACE").isEmpty();
        if (!on) return;
        const auto now = std::chrono::steady_clock::now();
        const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count();
        const long long at = std::chrono::duration_cast<std::chrono::milliseconds>(start - Origin()).count();
        if (ms < qEnvironmentVariableIntValue("DAY_TRACE")) return;
        const std::string file = where.file_name();
        std::printf(
            "[ trace ] %6lld %lld +%4lld (cpu %4.0f) %s:%u %s\n", at,
            (long long)(std::chrono::duration_cast<std::chrono::milliseconds>(start.time_since_epoch())
                            .count() %
                        100000),
            ms, ThreadCpuMs() - cpuStart, file.substr(file.rfind('/') + 1).c_str(), (unsigned)where.line(),
            what);
    }
};

inline QString OutputFolder() {
    const QString folder = qEnvironmentVariable("VOSTREL_TEST_OUTPUT", QDir::tempPath() + "/test_day");
    QDir().mkpath(folder);
    return folder;
}

// Where a stage's time goes: waiting for the poll that brought what the operator waited for,
// reading pages back (each script's trip to the page and back), fixed waits; the rest is the
// program's own work and the hand's.
struct StageSpent {
    double pollMs = 0;
    double pageMs = 0;
    // Of pageMs, the test's own looking: the reading that ended each wait (it saw what the wait
    // was for) and the readings outside waits. The readings that found the page not there yet
    // ran beside the program's work.
    double pageSeenMs = 0;
    double fixedMs = 0;
    double gaveUpMs = 0;  // waits that ended without what they waited for (part of the rest)
    double grabMs = 0;    // the test's grabs of the screen written to files
    double drawnMs = 0;   // waiting for the screen to show what changed (the program's drawing)
    // Of drawnMs, the program's own CPU time on the user-interface thread (its drawing, layouts
    // and whatever else it ran meanwhile): the program's, not the test's looking.
    double drawnProgramMs = 0;
    // Of pageSeenMs, the program's own CPU time on that thread while the reading was under way
    // (the page's answer comes through that thread's events).
    double pageSeenProgramMs = 0;
    int polls = 0;  // the waits that ended with a poll's messages
    // Of pollMs, what the program must wait before it polls again (the pause after each answer,
    // at most PollPauseMs() a wait).
    double pollPauseMs = 0;
    // The program's own periods the day waits out (the idle time before it goes away by itself, a
    // tick of the ring time), each at most its period.
    double periodMs = 0;
};

// The pause the program takes after each poll's answer: the period the service asks for, at
// least two of the poll's units. Set by the day.
inline double& PollPauseMs() {
    static double ms = 0;
    return ms;
}

inline StageSpent& Spent() {
    static StageSpent spent;
    return spent;
}

// The CPU time of the test's own looking on the user-interface thread inside its waits (its
// scans for animations and pages, its checks, its paint watch), kept apart from the program's.
inline double& HandCpuMs() {
    static double ms = 0;
    return ms;
}

// A piece of the test's own looking, its CPU time added to HandCpuMs(); never nested.
struct HandCpu {
    double from = ThreadCpuMs();
    ~HandCpu() { HandCpuMs() += ThreadCpuMs() - from; }
};

// The program's CPU time on the user-interface thread since it was made: all the thread ran
// but the test's own looking.
struct ProgramCpu {
    double cpuFrom = ThreadCpuMs();
    double handFrom = HandCpuMs();
    double Ms() const { return std::max(0.0, (ThreadCpuMs() - cpuFrom) - (HandCpuMs() - handFrom)); }
};

// The whole screen as it is now, into the output folder as <name>.png: taken here, written by
// the day's grab writer when there is one.
inline QString GrabScreenNow(const QString& name) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    TraceCall tc{"grab", std::source_location::current()};
    const auto from = std::chrono::steady_clock::now();
    const QString path = OutputFolder() + "/" + name + ".png";
    // Through the day's shared-memory segment when there is one.
    SharedScreenGrab* shared = SharedScreenGrab::Current();
    QImage shot = shared ? shared->Take() : screen->grabWindow(0).toImage();
    bool saved = !shot.isNull();
    if (GrabWriter* writer = GrabWriter::Current(); writer && saved)
        writer->Write(std::move(shot), path);
    else if (saved)
        saved = GrabWriter::WriteFile(shot, path);
    Spent().grabMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
    return saved ? path : QString();
}

// Where on the screen the program plays an animation now (the AI button's, the AI input strip's
// progress, the visitor's typing picture): those places never stop drawing, nor do the widgets
// under them there.
inline std::vector<QRect> AnimatedPlaces() {
    std::vector<QRect> out;
    for (QWidget* w : QApplication::allWidgets()) {
        if (!w->isVisible()) continue;
        bool animating = false;
        if (w->inherits("TAiButton"))
            animating = static_cast<TAiButton*>(w)->Animating();
        else if (w->inherits("TAIAutoInputToolTip"))
            animating = static_cast<TAIAutoInputToolTip*>(w)->Animating();
        else
            animating = w->inherits("TTypingPicture");  // cycles while it is shown
        if (animating) out.push_back(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    }
    return out;
}

// When the program last drew on the screen outside its animations: its widgets, and apart from
// them the page views' frames (the page engine's frames reach the screen as paints of the views'
// drawing widgets).
class PaintWatch : public QObject {
public:
    static PaintWatch* Get() {
        static QPointer<PaintWatch> watch;
        if (!watch && qApp) {
            watch = new PaintWatch(qApp);
            qApp->installEventFilter(watch);
        }
        return watch;
    }

    // Looks again where the animations are.
    void FindAnimations() {
        HandCpu hand;
        m_animated = AnimatedPlaces();
    }
    qint64 LastWidgetPaintNs() const { return m_lastWidgetNs; }
    qint64 LastPagePaintNs() const { return m_lastPageNs; }
    // The widget drawn last, with its parents' classes and names up to its window.
    QString LastPainted() const {
        QString out;
        for (const QWidget* w = m_last; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (!out.isEmpty()) out += " in ";
            out += QString::fromLatin1(w->metaObject()->className());
            if (!w->objectName().isEmpty()) out += " '" + w->objectName() + "'";
        }
        return out.isEmpty() ? QStringLiteral("a widget since gone") : out;
    }
    qint64 Now() const { return m_clock.nsecsElapsed(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
        HandCpu hand;
        auto* w = static_cast<QWidget*>(o);
        const QRect r = static_cast<QPaintEvent*>(e)->rect();
        const QRect at(w->mapToGlobal(r.topLeft()), r.size());
        for (const QRect& place : m_animated)
            if (place.contains(at)) return false;
        const bool page = qobject_cast<QWebEngineView*>(w->parentWidget()) != nullptr;
        (page ? m_lastPageNs : m_lastWidgetNs) = m_clock.nsecsElapsed();
        m_last = w;
        return false;
    }

private:
    explicit PaintWatch(QObject* parent) : QObject(parent) {
        m_clock.start();
        m_lastWidgetNs = m_lastPageNs = m_clock.nsecsElapsed();
    }

    QElapsedTimer m_clock;
    qint64 m_lastWidgetNs = 0;
    qint64 m_lastPageNs = 0;
    QPointer<QWidget> m_last;
    std::vector<QRect> m_animated;
};

namespace detail {

// The page views on the screen now.
inline std::vector<QPointer<QWebEngineView>> ShownPageViews() {
    std::vector<QPointer<QWebEngineView>> out;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* view = qobject_cast<QWebEngineView*>(w); view && view->page() && view->isVisible() &&
                                                           view->window()->windowHandle() &&
                                                           view->window()->windowHandle()->isExposed())
            out.emplace_back(view);
    return out;
}

// Whether every shown window is on the screen (the window system has exposed it, so its
// drawing reaches the screen); a minimized one is not drawn.
inline bool ShownWindowsExposed() {
    HandCpu hand;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized() && (!w->windowHandle() || !w->windowHandle()->isExposed()))
            return false;
    return true;
}

// A shown page asked for an animation frame, and whether it has had it. The answers may come
// after the wait: they land in state of its own.
struct PageFrame {
    QPointer<QWebEngineView> view;
    bool had = false;
    bool asking = false;
};
using PageFrames = std::shared_ptr<std::vector<PageFrame>>;

// Asks each page on the screen for an animation frame, in the test's own script world (the
// pages' globals stay as they are).
inline PageFrames AskPageFrames() {
    HandCpu hand;
    static const QString kAskFrame = QStringLiteral(
        "(function(){var n=(window.dayFrameAsked||0)+1;window.dayFrameAsked=n;"
        "requestAnimationFrame(function(){window.dayFrameHad=n;});return n;})()");
    auto frames = std::make_shared<std::vector<PageFrame>>();
    for (const QPointer<QWebEngineView>& view : ShownPageViews()) {
        frames->push_back({view});
        view->page()->runJavaScript(kAskFrame, QWebEngineScript::ApplicationWorld, [](const QVariant&) {});
    }
    return frames;
}

// Whether every page asked has had its frame; asks again those whose answer is not in.
inline bool PagesHadFrame(const PageFrames& frames) {
    HandCpu hand;
    static const QString kHadFrame = QStringLiteral("window.dayFrameHad===window.dayFrameAsked");
    bool all = true;
    for (size_t i = 0; i < frames->size(); ++i) {
        PageFrame& f = (*frames)[i];
        if (f.had || !f.view) continue;  // a page that went draws nothing more
        all = false;
        if (f.asking) continue;
        f.asking = true;
        f.view->page()->runJavaScript(kHadFrame, QWebEngineScript::ApplicationWorld,
                                      [frames, i](const QVariant& v) {
                                          (*frames)[i].asking = false;
                                          (*frames)[i].had = v.toBool();
                                      });
    }
    return all;
}

// Has the window system answer what was asked of it (windows shown, moved, exposed), and the
// widgets draw what waits to be drawn, now instead of at their next turn.
inline void DrawPending() {
    QGuiApplication::sync();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

}  // namespace detail

// Waits until the program has drawn what the last step changed (on the screen, by the program
// and by the page engine; animations aside), up to `ms`. The widgets' side is exact: the window
// system's answers are in, every shown window is exposed, and drawing what was pending drew
// nothing more. The pages' side cannot be had so: each page on the screen is asked for an
// animation frame after what the program asked of it (the page's own frame work, such as a
// scroll to the end, runs in that frame before the test's), and once every page has had it, no
// page frame may reach the screen for 20 ms.
inline void WaitDrawn(int ms = 1500, const std::source_location where = std::source_location::current()) {
    TraceCall tc{"drawn", where};
    constexpr qint64 kPageQuietNs = 20'000'000;
    PaintWatch* watch = PaintWatch::Get();
    if (!watch) return;
    QElapsedTimer clock;
    clock.start();
    // What the thread ran meanwhile, but the test's own looking, is the program's.
    struct Count {
        QElapsedTimer& clock;
        ProgramCpu program;
        ~Count() {
            const double wall = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            Spent().drawnMs += wall;
            Spent().drawnProgramMs += std::min(wall, program.Ms());
        }
    } count{clock, {}};
    watch->FindAnimations();
    const auto frames = detail::AskPageFrames();
    qint64 pagesFrom = -1;
    qint64 looked = clock.elapsed() / 100;
    while (clock.elapsed() < ms) {
        if (clock.elapsed() / 100 != looked) {  // animations start and stop
            looked = clock.elapsed() / 100;
            watch->FindAnimations();
        }
        if (pagesFrom < 0 && detail::PagesHadFrame(frames)) pagesFrom = watch->Now();
        const qint64 before = watch->LastWidgetPaintNs();
        detail::DrawPending();
        const bool widgetsDrawn = watch->LastWidgetPaintNs() == before && detail::ShownWindowsExposed();
        const bool pagesDrawn =
            frames->empty() ||
            (pagesFrom >= 0 && watch->Now() - std::max(pagesFrom, watch->LastPagePaintNs()) >= kPageQuietNs);
        if (widgetsDrawn && pagesDrawn) return;
        Test::RunEventLoopFor(2);
    }
    std::printf("[ day ]     the program still drew after %d ms at %s:%u (last: %s)\n", ms, where.file_name(),
                static_cast<unsigned>(where.line()), qPrintable(watch->LastPainted()));
}

// The whole screen as the operator sees it once what the last step changed has been drawn (a
// page's text read back is in its page before the page has drawn it), as GrabScreenNow.
inline QString GrabScreen(const QString& name,
                          const std::source_location where = std::source_location::current()) {
    WaitDrawn(1500, where);
    return GrabScreenNow(name);
}

inline QString GrabWhenDrawn(const QString& name,
                             const std::source_location where = std::source_location::current()) {
    return GrabScreen(name, where);
}

// Whether the screen shows the window at that point as the window draws itself there (it is not
// covered by another window); the colours may differ by a little where the screen mixes them.
inline bool ScreenShows(QWidget* window, QPoint at) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !window) return false;
    const QImage own = window->grab().toImage();
    const QPoint global = window->mapToGlobal(at);
    const QImage shown = screen->grabWindow(0, global.x(), global.y(), 1, 1).toImage();
    if (own.isNull() || shown.isNull()) return false;
    const QColor a = own.pixelColor(at * own.devicePixelRatio()), b = shown.pixelColor(0, 0);
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
           std::abs(a.blue() - b.blue()) < 24;
}

// A pause of the demo day (VOSTREL_DAY_DEMO), so that a person can follow the hand; none in tests.
inline void DemoPause(int ms) {
    static const bool demo = !qEnvironmentVariable("VOSTREL_DAY_DEMO").isEmpty() &&
                             qEnvironmentVariable("VOSTREL_DAY_DEMO") != QLatin1String("0");
    if (demo) QTest::qWait(ms);
}

// The hand moves the pointer over the widget's point as a mouse does: the X server moves it and
// the program sees its motion events; the hand waits for nothing (QTest's move asks the server
// where the pointer is twice before it moves it, a round trip each, some 500 a day). Then the
// events that came meanwhile are handled, as QTest's move does.
inline void PointerTo(QWidget* w, QPoint at) {
    const QPoint global = w->mapToGlobal(at);
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QScreen* screen = w->screen();
    if (!x11 || !x11->connection() || !screen) {
        QCursor::setPos(global);
    } else {
        // The server's pixels (the day's one screen lies at the origin).
        const QPointF native = QPointF(global) * screen->devicePixelRatio();
        xcb_connection_t* c = x11->connection();
        const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_warp_pointer(c, XCB_NONE, root->root, 0, 0, 0, 0, static_cast<int16_t>(native.x()),
                         static_cast<int16_t>(native.y()));
        xcb_flush(c);
    }
    qApp->processEvents();
}

// On a desktop a click into a window that is not active makes it active (the window manager's
// click to focus); QTest's events do not pass the window manager, so the hand asks for it. Not
// for windows that take no focus (bubbles, popups) nor behind a modal window.
inline void ActivateOnClick(QWidget* w) {
    QWidget* top = w->window();
    if (!top || top->isActiveWindow() || top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip ||
        top->testAttribute(Qt::WA_ShowWithoutActivating) ||
        (top->windowFlags() & Qt::WindowDoesNotAcceptFocus))
        return;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != top) return;
    top->activateWindow();
    if (WaitSoon([&] { return top->isActiveWindow(); }, 200)) return;
    // The window manager refuses a request without a user's time stamp, which a click that did not
    // pass it has not: the application's own notion of the active window stands in for it.
    std::printf("[ day ]     the window manager did not activate %s; the hand's click makes it active\n",
                top->metaObject()->className());
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(top);
    QT_WARNING_POP
    WaitSoon([&] { return top->isActiveWindow(); }, 500);
}

inline void Click(QWidget* w, QPoint at = QPoint(),
                  const std::source_location loc = std::source_location::current()) {
    TraceCall tc{"click", loc};
    ASSERT_NE(w, nullptr);
    DemoPause(500);
    ActivateOnClick(w);
    const QPoint where = at.isNull() ? w->rect().center() : at;
    // The pointer comes from elsewhere, as a hand moves it.
    PointerTo(w, where + QPoint(2, 2));
    PointerTo(w, where);
    QTest::mouseClick(w, Qt::LeftButton, {}, where);
}

// The operator's hand on a window that runs a loop of its own (a dialog, a menu, a picker, the
// capture window): `step` is tried every millisecond, as the eye follows the screen, until it
// says it is done (a timer of 10 ms kept the window waiting up to 10 ms for each move of the
// hand). A step that waits itself, and so runs this timer, is not begun again meanwhile.
class LoopHand {
public:
    explicit LoopHand(std::function<bool()> step) : m_step(std::move(step)) {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_done || m_busy) return;
            m_busy = true;
            const bool done = m_step();
            m_busy = false;
            if (done) {
                m_done = true;
                m_timer.stop();
            }
        });
        m_timer.start();
    }
    LoopHand(const LoopHand&) = delete;
    LoopHand& operator=(const LoopHand&) = delete;
    bool Done() const { return m_done; }
    // The hand leaves the window alone from now on.
    void Stop() { m_timer.stop(); }

private:
    std::function<bool()> m_step;
    QTimer m_timer;
    bool m_done = false;
    bool m_busy = false;
};

// Types into whatever has the focus, a key at a time, as a keyboard does.
inline void TypeKeys(const QString& text,
                     const std::source_location where = std::source_location::current()) {
    TraceCall tc{"type", where};
    for (const QChar c : text) {
        DemoPause(40);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "nothing has the keyboard focus";
        QTest::keyClicks(focus, QString(c));
    }
}

inline void Key(Qt::Key key, Qt::KeyboardModifiers mods = {},
                const std::source_location where = std::source_location::current()) {
    TraceCall tc{"key", where};
    DemoPause(300);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "nothing has the keyboard focus";
    QTest::keyClick(focus, key, mods);
}

// Clicks into the input, selects what it holds and types the text over it.
inline void Retype(QWidget* input, const QString& text,
                   const std::source_location where = std::source_location::current()) {
    TraceCall tc{"retype", where};
    Click(input, QPoint(), where);
    Key(Qt::Key_A, Qt::ControlModifier, where);
    TypeKeys(text, where);
}

// The child of that class (and name, when given) under root.
template <class T = QWidget>
T* Find(QObject* root, const char* name = nullptr) {
    if (!root) return nullptr;
    return name ? root->findChild<T*>(QString::fromLatin1(name)) : root->findChild<T*>();
}

// The first widget of the class under root, by its meta-object name: the panes live in the page
// module, whose classes the test reaches only so; what it reads of them are plain fields.
template <class T>
T* OfClass(QObject* root, const char* className) {
    if (!root) return nullptr;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->inherits(className)) return static_cast<T*>(w);
    return nullptr;
}

// Elapsed time marks of a stage, for finding where a slow one waits.
// With DAY_TRACE set, each mark also gives the steady clock (ms, modulo 100 s) as the trace does,
// to be matched with a profile taken on that clock.
inline void Mark(const char* what) {
    static const auto start = std::chrono::steady_clock::now();
    static const bool trace = !qEnvironmentVariable("DAY_TRACE").isEmpty();
    const auto now = std::chrono::steady_clock::now();
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count();
    if (trace)
        std::printf(
            "[ day ]   %6lld ms %s (clock %lld)\n", ms, what,
            static_cast<long long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
                100000));
    else
        std::printf("[ day ]   %6lld ms %s\n", ms, what);
    std::fflush(stdout);
}

// The first visible button under root whose text is `text`.
inline QAbstractButton* ButtonNamed(QWidget* root, const QString& text) {
    if (!root) return nullptr;
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text().remove('&') == text) return b;
    return nullptr;
}

// The visible top-level window of the class, or null.
inline QWidget* TopLevelOf(const char* className) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits(className)) return w;
    return nullptr;
}

// The stand-in whose log tells when the polls that brought messages arrived; set by the day.
inline testservice::TestService*& DayService() {
    static testservice::TestService* service = nullptr;
    return service;
}

namespace detail {

using DayClock = std::chrono::steady_clock;

inline double MsBetween(DayClock::time_point from, DayClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The page readings of the outermost wait under way, as spans of time.
struct WaitSpans {
    int depth = 0;
    struct PageRead {
        DayClock::time_point from, to;
        double programMs = 0;  // the program's CPU time on the thread meanwhile
    };
    std::vector<PageRead> pageReads;
};

inline WaitSpans& Spans() {
    static WaitSpans spans;
    return spans;
}

inline long long WallMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Whether the poll's answer carried messages (not "3", not empty, not a failure).
inline bool BroughtMessages(const testservice::RecordedRequest& r) {
    if (r.cmd != 303 || r.answerStatus != 200) return false;
    const QByteArray body = QByteArray::fromStdString(r.answerBody).trimmed();
    return !body.isEmpty() && body != "3";
}

}  // namespace detail

// A fixed wait: only where nothing the operator sees can end it (that something does NOT
// happen). Counted apart.
inline void Settle(int ms) {
    const auto from = detail::DayClock::now();
    Test::RunEventLoopFor(ms);
    Spent().fixedMs += detail::MsBetween(from, detail::DayClock::now());
}

namespace detail {

// How a wait went: whether what it waited for came, its whole time, and the part until the poll
// that brought it (none: 0). A wait inside another is counted by the outer one (whole time 0).
struct WaitSplit {
    bool ok = false;
    double totalMs = 0;
    double untilPollMs = 0;
};

// Waits until `done` holds, up to `ms`. The outermost wait splits its time: up to the first
// poll after its start that brought messages it was waiting for a poll (when it ended well),
// the page readings after that are the page's time.
// A wait of more than a few polls' time names its place in the stage's lines.
inline WaitSplit WaitAndSplit(const std::function<bool()>& done, int ms, const std::source_location& where) {
    TraceCall tc{"wait", where};
    detail::WaitSpans& spans = detail::Spans();
    testservice::TestService* service = DayService();
    if (spans.depth > 0 || !service) return {WaitSoon(done, ms)};
    ++spans.depth;
    spans.pageReads.clear();
    const auto from = detail::DayClock::now();
    const long long fromWall = detail::WallMs();
    const size_t fromRequest = service->RequestCount();
    const bool ok = WaitSoon(done, ms);
    --spans.depth;
    const auto to = detail::DayClock::now();
    const double total = detail::MsBetween(from, to);
    auto pollAt = to;
    if (ok) {
        const testservice::RequestSnapshot all = service->Requests();
        for (size_t i = std::min(fromRequest, all.size()); i < all.size(); ++i) {
            if (!detail::BroughtMessages(all[i]) || all[i].receivedMs < fromWall) continue;
            const double pollMs = std::min<double>(total, all[i].receivedMs - fromWall);
            Spent().pollMs += pollMs;
            Spent().pollPauseMs += std::min(pollMs, PollPauseMs());
            ++Spent().polls;
            pollAt = from + std::chrono::microseconds(static_cast<long long>(pollMs * 1000));
            break;
        }
    }
    const double pollMs = detail::MsBetween(from, pollAt == to ? from : pollAt);
    if (pollAt == to) pollAt = from;  // no poll: all of its page readings are the page's
    double pageMs = 0;
    for (const auto& read : spans.pageReads)
        if (read.to > pollAt) pageMs += detail::MsBetween(std::max(read.from, pollAt), read.to);
    Spent().pageMs += pageMs;
    if (ok && !spans.pageReads.empty() && spans.pageReads.back().to > pollAt) {
        const auto& read = spans.pageReads.back();
        const double whole = detail::MsBetween(read.from, read.to);
        const double seen = detail::MsBetween(std::max(read.from, pollAt), read.to);
        Spent().pageSeenMs += seen;
        // The program's share of the part after the poll, as of the whole reading.
        if (whole > 0) Spent().pageSeenProgramMs += std::min(seen, read.programMs * seen / whole);
    }
    spans.pageReads.clear();
    if (!ok) Spent().gaveUpMs += total;
    if (total >= 300) {
        const std::string file = where.file_name();
        std::printf("[ day ]     wait at %s:%u %.0f ms (poll %.0f, pages %.0f)%s\n",
                    file.substr(file.rfind('/') + 1).c_str(), static_cast<unsigned>(where.line()), total,
                    pollMs, pageMs, ok ? "" : " gave up");
    }
    return {ok, total, pollMs};
}

}  // namespace detail

// Waits until `done` holds, up to `ms`, with the wait's time split as WaitAndSplit says.
inline bool WaitFor(const std::function<bool()>& done, int ms,
                    const std::source_location where = std::source_location::current()) {
    return detail::WaitAndSplit(done, ms, where).ok;
}

// Waits as WaitFor for what the program shows only at the next round of a timer of its own
// (`roundMs`, the timer's interval: the visitor list's refresh slice, the chat buttons' round):
// after the poll that brought the change, if one did, up to one round is counted apart as the
// program's period, as the other periods the day waits out.
inline bool WaitForRound(const std::function<bool()>& done, int ms, double roundMs,
                         const std::source_location where = std::source_location::current()) {
    const detail::WaitSplit wait = detail::WaitAndSplit(done, ms, where);
    if (wait.ok) Spent().periodMs += std::clamp(wait.totalMs - wait.untilPollMs, 0.0, roundMs);
    return wait.ok;
}

// Waits until `done` holds, up to `ms`, for what the program does only once a period of its own
// has passed (`periodMs`: the idle time before away, the ring time's tick): up to that period
// the wait is counted apart; the rest is the program's own.
inline bool WaitOutPeriod(const std::function<bool()>& done, int ms, double periodMs,
                          const std::source_location where = std::source_location::current()) {
    TraceCall tc{"period", where};
    const auto from = detail::DayClock::now();
    const bool ok = WaitSoon(done, ms);
    Spent().periodMs += std::min(periodMs, detail::MsBetween(from, detail::DayClock::now()));
    if (!ok) Spent().gaveUpMs += detail::MsBetween(from, detail::DayClock::now());
    return ok;
}

// A pause the program takes from now before it shows what the stage waits for (the capture's
// pause after the windows hid for it): the time until the stage sees it, at most the pause, is
// counted as the other periods the day waits out. Seen() once it shows; a pause the program did
// not take (`taken` false) counts nothing.
class PausePeriod {
public:
    explicit PausePeriod(double pauseMs) : m_pauseMs(pauseMs), m_from(detail::DayClock::now()) {}
    void Seen(bool taken = true) {
        if (m_seen) return;
        m_seen = true;
        if (taken)
            Spent().periodMs += std::min(m_pauseMs, detail::MsBetween(m_from, detail::DayClock::now()));
    }

private:
    double m_pauseMs;
    detail::DayClock::time_point m_from;
    bool m_seen = false;
};

// What the page shows as text (its rendered DOM), read back through its view; "" when the page
// did not answer.
inline QString PageText(QWebEngineView* view,
                        const QString& script = QStringLiteral("document.body.innerText")) {
    if (!view || !view->page()) return {};
    TraceCall tc{"pagetext", std::source_location::current()};
    // The answer may come after the wait has given up: it lands in state of its own. It ends
    // the wait as soon as it comes (the page answers within a few milliseconds).
    struct Answer {
        bool done = false;
        QString text;
        QPointer<QEventLoop> wait;
    };
    auto answer = std::make_shared<Answer>();
    view->page()->runJavaScript(script, [answer](const QVariant& v) {
        // Spaces the page keeps (&nbsp;) read as the spaces they show.
        answer->text = v.toString().replace(QChar(0xA0), QLatin1Char(' '));
        answer->done = true;
        if (answer->wait) answer->wait->quit();
    });
    const auto from = detail::DayClock::now();
    const ProgramCpu program;
    if (!answer->done) {
        QEventLoop wait;
        answer->wait = &wait;
        QTimer::singleShot(3000, &wait, &QEventLoop::quit);
        wait.exec();
        // A nested loop leaves objects marked for deletion outside it alone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const auto to = detail::DayClock::now();
    const double programMs = std::min(detail::MsBetween(from, to), program.Ms());
    if (detail::Spans().depth > 0) {
        detail::Spans().pageReads.push_back({from, to, programMs});
    } else {
        Spent().pageMs += detail::MsBetween(from, to);
        Spent().pageSeenMs += detail::MsBetween(from, to);
        Spent().pageSeenProgramMs += programMs;
    }
    return answer->text;
}

// What a page view holds, for a failure message: its address, whether it loads, and its
// document's state as the page reads it.
inline std::string PageState(QWebEngineView* view) {
    if (!view || !view->page()) return "no page";
    const QString doc = PageText(
        view,
        QStringLiteral("document.readyState + ', title \"' + document.title + '\", ' + "
                       "(document.body ? document.body.innerText.length : -1) + ' characters, handler ' + "
                       "typeof window.messageHandler"));
    return QStringLiteral("%1, %2, %3")
        .arg(view->url().toString(QUrl::RemoveQuery), view->page()->isLoading() ? "loading" : "not loading",
             doc)
        .toStdString();
}

// What the side panel's name card shows, read back off its page.
inline QString NameCardText(QWidget* window) {
    QWidget* card = window ? window->findChild<QWidget*>(QStringLiteral("VisitorNameCardFrame")) : nullptr;
    return PageText(card ? card->findChild<QWebEngineView*>() : nullptr);
}

// The rows of a grid as the operator reads them, the cells of a row joined by " | ". Cells
// drawn from markup (in `markupRole`) are read as the text they show.
inline std::vector<QString> GridRows(QAbstractItemView* grid, int markupRole = Qt::DisplayRole) {
    std::vector<QString> rows;
    if (!grid || !grid->model()) return rows;
    const QAbstractItemModel* m = grid->model();
    // What a cell's markup shows, kept: the waits read the whole grid at each look, and the
    // cells' markup rarely changes between two looks (a rich-text reading costs what the
    // grid's own refresh does).
    static QHash<QString, QString> shownOf;
    if (shownOf.size() > 20000) shownOf.clear();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString markup = m->data(m->index(r, c), markupRole).toString();
            auto kept = shownOf.constFind(markup);
            if (kept == shownOf.constEnd()) {
                QTextDocument shown;
                shown.setHtml(markup);
                kept = shownOf.insert(markup, shown.toPlainText());
            }
            cells << *kept;
        }
        rows.push_back(cells.join(" | "));
    }
    return rows;
}

inline size_t Count(const testservice::TestService& service, int cmd,
                    const std::function<bool(const testservice::RecordedRequest&)>& match = nullptr) {
    size_t n = 0;
    for (const auto& r : service.Requests())
        if (r.cmd == cmd && (!match || match(r))) ++n;
    return n;
}

// Whether a poll's answer brought the text to the program.
inline bool PollBrought(const testservice::TestService& service, const std::string& text) {
    for (const auto& r : service.Requests())
        if (r.cmd == 303 && r.answerBody.find(text) != std::string::npos) return true;
    return false;
}

// Whether the request carries the text somewhere (query, body, form fields), as a reader would
// read it after the client's encodings (percent-encoded up to twice, markup, &nbsp;).
inline bool Carries(const testservice::RecordedRequest& r, const QString& text) {
    QStringList places{QString::fromStdString(r.rawQuery), QString::fromStdString(r.body)};
    for (const auto& [name, value] : r.form) places << QString::fromStdString(value);
    for (QString place : places) {
        for (int round = 0; round < 3; ++round) {
            QTextDocument shown;
            shown.setHtml(QString(place).replace('+', ' '));
            if (shown.toPlainText().replace(QChar(0xA0), QLatin1Char(' ')).contains(text)) return true;
            place = QUrl::fromPercentEncoding(place.toUtf8());
        }
    }
    return false;
}

// The visitor messages (304, 350) of the operator that carried the text, as the visitor reads it
// (the client sends markup, form-encoded once more than the form layer does).
inline size_t SentCount(const testservice::TestService& service, const QString& text) {
    size_t n = 0;
    for (const auto& r : service.Requests()) {
        if (r.cmd != 304 && r.cmd != 350) continue;
        QTextDocument shown;
        // Form encoding: a blank is "+", a "+" itself "%2B".
        shown.setHtml(
            QUrl::fromPercentEncoding(QByteArray::fromStdString(r.Form("msgContent")).replace('+', ' ')));
        n += shown.toPlainText().replace(QChar(0xA0), QLatin1Char(' ')).contains(text);
    }
    return n;
}

}  // namespace Quillmead::Vostrel::Day
