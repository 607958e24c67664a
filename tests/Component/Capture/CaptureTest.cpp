// The capture window on a real X server: each test program starts its own Xvfb, so the window,
// its screen grab and the window detection run as on a desktop.

#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <boost/regex.hpp>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Common/FileUtil.h"
#include "Common/language/AppLanguage.h"
#include "Component/Capture/CaptureGate.h"
#include "Component/Capture/CaptureGeometry.h"
#include "Component/Capture/ScreenCaptureForm.h"
#include "Component/Capture/ScreenCaptureWinSpy.h"
#include "Component/ComponentTestKit.h"
#include "SliceWait.h"
#include "TempDir.h"
#include "XvfbServer.h"
#include "forms/TestApp.h"
#include "ui/CommonUi.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

namespace fs = std::filesystem;
using namespace CaptureGeometry;

// ---------------------------------------------------------------- the X server of the program

class XvfbEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        m_server = std::make_unique<TestX::XvfbServer>("1280x800x24");
        if (m_server->Display().empty()) return;
        ::setenv("DISPLAY", m_server->Display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        Ready() = true;
    }
    void TearDown() override { m_server.reset(); }
    static bool& Ready() {
        static bool ready = false;
        return ready;
    }

private:
    std::unique_ptr<TestX::XvfbServer> m_server;
};

const auto* const g_xvfb = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

// Runs fn with the next file dialog once it is up.
void WithFileDialog(std::function<void(QFileDialog*)> fn) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            fn(dialog);
        }
    });
    timer->start(10);
}

using componenttest::CloseNextBox;
using componenttest::WhenShown;

// ---------------------------------------------------------------- window detection on a list

WindowNode Node(unsigned long id, WinRect r, std::string title, std::vector<WindowNode> children = {}) {
    WindowNode n;
    n.id = id;
    n.rect = r;
    n.title = std::move(title);
    n.children = std::move(children);
    return n;
}

TEST(WindowDetection, RulesAndTheDeepestRecordUnderThePoint) {
    ScreenCaptureWinSpy spy;
    WindowNode own = Node(9, {10, 10, 500, 500}, "mine");
    own.ownProcess = true;
    std::vector<WindowNode> windows = {
        own,
        Node(1, {100, 100, 900, 700}, "app",
             {Node(2, {150, 150, 600, 600}, "",
                   {Node(3, {200, 200, 400, 400}, "inner", {Node(4, {220, 220, 300, 300}, "", {})})}),
              Node(5, {700, 100, 779, 179}, "tiny"), Node(6, {700, 200, 779, 280}, "tall")}),
        Node(7, {0, 0, 0, 0}, "empty"),
        Node(8, {2000, 100, 2100, 200}, "",
             {Node(13, {2000, 100, 2100, 200}, "child")}),  // untitled: left out
        Node(12, {-500, 50, -10, 300}, "left of the screen"),
    };
    spy.SnapshotOf(windows, false);
    std::vector<unsigned long> ids;
    for (const auto& r : spy.Records()) ids.push_back(r.hwnd);
    // 9 is the program's own. Every accepted window enumerates all its descendants again one
    // level deeper, so 3 and 4 come more than once; 4 is untitled and left out at depth 4; 5 is
    // 79 x 79, 6 is 79 x 80.
    EXPECT_EQ(ids, (std::vector<unsigned long>{1, 2, 3, 4, 3, 4, 4, 6}));
    std::vector<int> depths;
    for (const auto& r : spy.Records()) depths.push_back(r.depth);
    EXPECT_EQ(depths, (std::vector<int>{1, 2, 3, 3, 2, 3, 2, 2}));

    struct Case {
        int x, y;
        WinRect expected;
    } cases[] = {
        {250, 250, {200, 200, 400, 400}},  // the deepest record wins
        {160, 160, {150, 150, 600, 600}}, {800, 650, {100, 100, 900, 700}},
        {400, 250, {150, 150, 600, 600}},  // the right edge of 3 is outside it
        {720, 150, {100, 100, 900, 700}}, {50, 50, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(spy.GetWindowRectAt(c.x, c.y), c.expected) << c.x << "," << c.y;

    spy.SnapshotOf(windows, true);
    EXPECT_EQ(spy.Records().front().hwnd, 9u);
    EXPECT_EQ(spy.GetWindowRectAt(50, 50), (WinRect{10, 10, 500, 500}));

    // A maximised window reaching past the top-left corner is not recorded; its client is.
    spy.SnapshotOf({Node(10, {-8, -8, 1288, 808}, "maximised", {Node(11, {0, 30, 1280, 800}, "client")})},
                   true);
    ASSERT_EQ(spy.Records().size(), 1u);
    EXPECT_EQ(spy.GetWindowRectAt(100, 100), (WinRect{0, 30, 1280, 800}));
}

TEST(CaptureArithmetic, MonitorsClampsEdgesAndNames) {
    const Composite one = ComposeScreens({QRect(0, 0, 1920, 1080)}, 0);
    EXPECT_EQ(one.virtualRect, QRect(0, 0, 1920, 1080));
    EXPECT_EQ(one.grabOffsetX, 0);
    const Composite right = ComposeScreens({QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)}, 0);
    EXPECT_EQ(right.virtualRect, QRect(0, 0, 3200, 1080));
    EXPECT_EQ(right.offsets[1], QPoint(1920, 0));
    const Composite left = ComposeScreens({QRect(0, 0, 1920, 1080), QRect(-1280, 0, 1280, 1024)}, 0);
    EXPECT_EQ(left.grabOffsetX, 1280);
    EXPECT_EQ(left.offsets[1], QPoint(0, 0));
    // Three monitors, one above: each keeps its own place.
    const Composite three =
        ComposeScreens({QRect(0, 0, 1920, 1080), QRect(1920, 0, 1024, 768), QRect(0, -900, 1600, 900)}, 0);
    EXPECT_EQ(three.virtualRect, QRect(0, -900, 2944, 1980));
    EXPECT_EQ(three.offsets[0], QPoint(0, 900));
    EXPECT_EQ(three.offsets[2], QPoint(0, 0));

    struct Clamp {
        QRect in;
        bool taken;
        QRect out;
    } clamps[] = {
        {QRect(10, 10, 2, 3), true, QRect(10, 10, 4, 4)},
        {QRect(10, 10, 0, 30), false, QRect(10, 10, 0, 30)},
        {QRect(1200, 700, 200, 200), true, QRect(1200, 700, 80, 100)},
        {QRect(-5, -5, 50, 50), true, QRect(0, 0, 50, 50)},
    };
    for (const auto& c : clamps) {
        QRect r = c.in;
        EXPECT_EQ(ClampSelection(r, QSize(1280, 800)), c.taken);
        EXPECT_EQ(r, c.out);
    }
    EXPECT_EQ(Inset(QRect(10, 10, 3, 30), true), QRect(12, 12, 0, 26));
    EXPECT_EQ(ToolbarPlace(QRect(100, 100, 600, 300), QSize(482, 40), 800), QPoint(218, 400));
    EXPECT_EQ(ToolbarPlace(QRect(100, 500, 600, 280), QSize(482, 40), 800), QPoint(216, 502));
    EXPECT_EQ(ToolbarPlace(QRect(0, 100, 300, 300), QSize(482, 40), 800), QPoint(0, 400));

    const QRect f(100, 100, 200, 100);
    struct Hover {
        QPoint p;
        Edge edge;
    } hovers[] = {
        {{103, 97}, Edge::TopLeft},     {{300, 200}, Edge::BottomRight}, {{297, 103}, Edge::TopRight},
        {{100, 200}, Edge::BottomLeft}, {{302, 150}, Edge::Right},       {{303, 150}, Edge::None},
        {{150, 98}, Edge::Top},         {{150, 200}, Edge::Bottom},      {{150, 150}, Edge::None},
    };
    for (const auto& h : hovers) EXPECT_EQ(EdgeAt(f, h.p), h.edge) << h.p.x() << "," << h.p.y();
    // Dragging the top-left corner past the bottom-right one stops the frame.
    QRect frame = f;
    QPoint anchor = DragAnchor(frame, SizeCursor::NWSE, QPoint(100, 100));
    EXPECT_TRUE(DragEdge(frame, anchor, QPoint(150, 120), QSize(1280, 800)));
    EXPECT_EQ(frame, QRect(150, 120, 150, 80));
    EXPECT_FALSE(DragEdge(frame, anchor, QPoint(400, 400), QSize(1280, 800)));
    EXPECT_EQ(frame, QRect(150, 120, 150, 80));
    EXPECT_EQ(MoveInside(QRect(1200, -10, 200, 100), QSize(1280, 800)), QRect(1080, 0, 200, 100));

    EXPECT_EQ(SaveAsFileName("/tmp/shot"), "/tmp/shot.JPEG");
    EXPECT_EQ(SaveAsFileName("/tmp/shot.jpeg"), "/tmp/shot.jpeg");
    EXPECT_EQ(SaveAsFileName("/tmp/shot.JPEG.png"), "/tmp/shot.JPEG.png");
    EXPECT_EQ(SaveAsFileName("/tmp/shot.Jpeg"), "/tmp/shot.Jpeg.JPEG");
}

// ---------------------------------------------------------------- the window on the X server

// The window `w` is a child of, as the X server holds it now.
xcb_window_t ParentOf(xcb_connection_t* c, xcb_window_t w) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    const xcb_window_t parent = tree ? tree->parent : xcb_window_t{XCB_WINDOW_NONE};
    std::free(tree);
    return parent;
}

// The colour on the screen at `at`, as a grab of it reads.
QColor ScreenAt(QPoint at) {
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
}

class CaptureWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbEnvironment::Ready()) GTEST_SKIP() << "Xvfb could not be started";
        TestApp();
        programDir = MakeTempDir("vostrel_capture_");
        FileUtil::SetProgramDirOverride(programDir.string());
    }
    void TearDown() override {
        FileUtil::SetProgramDirOverride("");
        std::error_code ec;
        fs::remove_all(programDir, ec);
    }
    // Runs the window with the steps inside its loop; the steps end by closing it (or it
    // closes itself).
    void Run(TScreenCaptureForm& form, std::function<void()> steps) {
        WhenShown(&form, [&form, steps] {
            steps();
            if (form.isVisible()) form.close();
        });
        form.ShowModal();
    }
    // A move delivered at once (a warped pointer would arrive later).
    static void Move(QWidget* w, QPoint p, Qt::MouseButtons buttons = Qt::NoButton) {
        QMouseEvent event(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
    void Drag(QWidget* w, QPoint from, QPoint to) {
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
        Move(w, to, Qt::LeftButton);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
    }
    // Frame-route positions are relative to the frame.
    QPoint OnFrame(TScreenCaptureForm& form, QPoint windowPos) {
        return windowPos - form.FrameRect().topLeft();
    }

    fs::path programDir;
};

TEST_F(CaptureWindow, DetectionFindsTopLevelWindowsOfTheServer) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_TRUE(x11);
    xcb_connection_t* c = x11->connection();
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 100, 120, 300, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const char* title = "probe";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, probe, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        std::strlen(title), title);
    xcb_map_window(c, probe);
    xcb_flush(c);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([] {
        ScreenCaptureWinSpy seen;
        seen.Snapshot(false);
        return seen.GetWindowRectAt(150, 150) == WinRect{100, 120, 400, 320};
    }));
    QWidget own;
    own.setWindowTitle("own window");
    own.setGeometry(700, 100, 300, 300);
    own.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&own));

    ScreenCaptureWinSpy spy;
    spy.Snapshot(false);
    EXPECT_EQ(spy.GetWindowRectAt(150, 150), (WinRect{100, 120, 400, 320}));
    EXPECT_TRUE(spy.GetWindowRectAt(750, 150).IsEmpty());  // the program's own window is left out
    EXPECT_TRUE(spy.GetWindowRectAt(20, 20).IsEmpty());
    spy.Snapshot(true);
    EXPECT_FALSE(spy.GetWindowRectAt(750, 150).IsEmpty());
    xcb_destroy_window(c, probe);
    xcb_flush(c);
}

// A window that hid for the capture holds it back: the screen is grabbed once the hold has ended,
// the event loop running meanwhile, and the window is not proposed for the outline.
TEST_F(CaptureWindow, AHoldDelaysTheGrabAndTheWindowThatHidIsNotProposed) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_TRUE(x11);
    xcb_connection_t* c = x11->connection();
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t other = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, other, screen->root, 100, 120, 300, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const char* title = "hides for the capture";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, other, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        std::strlen(title), title);
    xcb_map_window(c, other);
    xcb_flush(c);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([] {
        ScreenCaptureWinSpy::Shared().Snapshot(false);
        return !ScreenCaptureWinSpy::Shared().GetWindowRectAt(150, 150).IsEmpty();
    }));
    ScreenCaptureWinSpy::Shared().Snapshot(false);
    ASSERT_FALSE(ScreenCaptureWinSpy::Shared().GetWindowRectAt(150, 150).IsEmpty())
        << "the window is outlined while it shows";
    TScreenCaptureForm form(nullptr, false);
    xcb_unmap_window(c, other);
    xcb_flush(c);
    CaptureGate::HoldFor(400);
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    int leftWhenShown = -1, ticksWhenShown = -1;
    Run(form, [&] {
        leftWhenShown = CaptureGate::RemainingMs();
        ticksWhenShown = ticks;
        Move(&form, QPoint(150, 150));
        EXPECT_EQ(form.FrameRect(), QRect(0, 0, 1280, 800)) << "the window that hid is not proposed";
    });
    EXPECT_EQ(leftWhenShown, 0) << "the window came once the hold had ended";
    EXPECT_GT(ticksWhenShown, 0) << "the event loop ran during the hold";
    EXPECT_EQ(CaptureGate::RemainingMs(), 0);
    // Without a hold the window comes with nothing to wait for (see the gate's own cases).
    TScreenCaptureForm again(nullptr, false);
    bool shown = false;
    Run(again, [&] { shown = true; });
    EXPECT_TRUE(shown);
    xcb_destroy_window(c, other);
    xcb_flush(c);
}

// A hold shorter than the windows that hid take to leave lasts until they are reported gone, up
// to the longest leave from the hold's start; a hidden window counts as gone once neither it nor
// a frame around it is on the screen.
TEST_F(CaptureWindow, AShortHoldLastsUntilTheWindowsThatHidAreGone) {
    struct Case {
        const char* what;
        int goneAtAsk;  // the ask that first says they are gone; 0: never
    };
    const Case cases[] = {
        {"gone at once: the hold's own time", 1},
        {"gone later: until then", 3},
        {"never gone: the longest leave", 0},
    };
    for (const Case& c : cases) {
        CaptureGate::HoldFor(20);
        int asked = 0;
        int leftAtFirstAsk = -1;
        const bool waited = CaptureGate::WaitForHold([&] {
            if (++asked == 1) leftAtFirstAsk = CaptureGate::RemainingMs();
            return c.goneAtAsk > 0 && asked >= c.goneAtAsk;
        });
        EXPECT_TRUE(waited) << c.what;
        EXPECT_EQ(leftAtFirstAsk, 0) << c.what << ": asked once the hold's own time is over";
        if (c.goneAtAsk > 0)
            EXPECT_EQ(asked, c.goneAtAsk) << c.what << ": asked until they are gone, and no more";
        else
            EXPECT_GT(asked, 1) << c.what << ": asked until the longest leave is over";
    }
    // A capture without a hold goes at once, whatever the windows do: nothing is asked.
    int asked = 0;
    EXPECT_FALSE(CaptureGate::WaitForHold([&] {
        ++asked;
        return false;
    }));
    EXPECT_EQ(asked, 0);

    // A window in a frame, as a window manager puts it: once hidden, it stays on the screen in
    // the frame until the frame goes.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_TRUE(x11);
    xcb_connection_t* c = x11->connection();
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    QWidget window;
    window.setWindowTitle("hides for the capture");
    window.setGeometry(100, 100, 300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(ScreenCaptureWinSpy::HiddenWindowsGone()) << "a shown window is not one that hid";
    const xcb_window_t frame = xcb_generate_id(c);
    const uint32_t black = screen->black_pixel;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, frame, screen->root, 95, 95, 310, 210, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &black);
    xcb_map_window(c, frame);
    xcb_reparent_window(c, static_cast<xcb_window_t>(window.winId()), frame, 5, 5);
    xcb_flush(c);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return ParentOf(c, static_cast<xcb_window_t>(window.winId())) == frame; }));
    window.hide();
    EXPECT_FALSE(ScreenCaptureWinSpy::HiddenWindowsGone()) << "the frame still stands on the screen";
    bool frameGone = false;
    QTimer::singleShot(150, [c, frame, &frameGone] {
        xcb_unmap_window(c, frame);
        xcb_flush(c);
        frameGone = true;
    });
    CaptureGate::HoldFor(20);
    EXPECT_TRUE(CaptureGate::WaitForHold(&ScreenCaptureWinSpy::HiddenWindowsGone));
    EXPECT_TRUE(frameGone) << "the capture waited for the frame to go";
    EXPECT_TRUE(ScreenCaptureWinSpy::HiddenWindowsGone());
    // The window back on the root, as a window manager hands a withdrawn window back.
    xcb_reparent_window(c, static_cast<xcb_window_t>(window.winId()), screen->root, 100, 100);
    xcb_destroy_window(c, frame);
    xcb_flush(c);
    EXPECT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([] { return ScreenCaptureWinSpy::HiddenWindowsGone(); }, 2000))
        << "the hidden window on the root is off the screen";
}

TEST_F(CaptureWindow, SelectingByDragCancellingAndClosing) {
    TScreenCaptureForm form(nullptr, false);
    Run(form, [&] {
        EXPECT_EQ(form.geometry(), QRect(0, 0, 1280, 800));
        EXPECT_EQ(form.screenBitmap.size(), QSize(1280, 800));
        Move(&form, QPoint(640, 400));
        EXPECT_EQ(form.Magnifier()->size(), QSize(120, 180));
        EXPECT_EQ(form.FrameRect(), QRect(0, 0, 1280, 800));  // no window there: the whole screen
        Drag(&form, QPoint(100, 100), QPoint(300, 250));
        EXPECT_TRUE(form.regionSelected);
        EXPECT_EQ(form.FrameRect(), QRect(100, 100, 200, 150));
        EXPECT_EQ(form.InnerRect(), QRect(102, 102, 196, 146));
        EXPECT_TRUE(form.Toolbar()->isVisible());
        EXPECT_EQ(form.Toolbar()->pos(), QPoint(100, 250));  // right of the frame < toolbar width
        EXPECT_FALSE(form.Magnifier()->isVisible());
        // A right click on the selection with nothing drawn: choosing again.
        QTest::mousePress(form.Frame(), Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
        EXPECT_FALSE(form.regionSelected);
        EXPECT_FALSE(form.FrameVisible());
        // A tiny selection is widened to 4 x 4; one without size is not taken.
        Drag(&form, QPoint(10, 10), QPoint(12, 12));
        EXPECT_EQ(form.FrameRect(), QRect(10, 10, 4, 4));
        QTest::mousePress(form.Frame(), Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
        QTest::mousePress(&form, Qt::LeftButton, Qt::NoModifier, QPoint(500, 500));
        QTest::mouseRelease(&form, Qt::LeftButton, Qt::NoModifier, QPoint(500, 500));
        EXPECT_FALSE(form.regionSelected);
        // A right click while choosing ends the capture with nothing.
        QTest::mouseRelease(&form, Qt::RightButton, Qt::NoModifier, QPoint(500, 500));
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_TRUE(form.capturePath.empty());
}

TEST_F(CaptureWindow, ClickSelectsTheProposedWindowThenEdgesAndMovesChangeIt) {
    TScreenCaptureForm form(nullptr, false);
    Run(form, [&] {
        Move(&form, QPoint(400, 300));
        QTest::mousePress(form.Frame(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
        QTest::mouseRelease(form.Frame(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
        ASSERT_TRUE(form.regionSelected);
        EXPECT_EQ(form.FrameRect(), QRect(0, 0, 1280, 800));
        // Make it smaller by its bottom-right corner, then widen it by its right edge.
        const QPoint corner = OnFrame(form, QPoint(1280, 800));
        Move(form.Frame(), corner);
        QTest::mousePress(form.Frame(), Qt::LeftButton, Qt::NoModifier, corner);
        EXPECT_TRUE(form.edgeDragging);
        Move(form.Frame(), OnFrame(form, QPoint(600, 400)));
        QTest::mouseRelease(form.Frame(), Qt::LeftButton, Qt::NoModifier, OnFrame(form, QPoint(600, 400)));
        EXPECT_EQ(form.FrameRect(), QRect(0, 0, 600, 400));
        Move(form.Frame(), OnFrame(form, QPoint(600, 200)));
        EXPECT_EQ(form.Frame()->cursor().shape(), Qt::SizeHorCursor);
        QTest::mousePress(form.Frame(), Qt::LeftButton, Qt::NoModifier, OnFrame(form, QPoint(600, 200)));
        Move(form.Frame(), OnFrame(form, QPoint(700, 210)));
        QTest::mouseRelease(form.Frame(), Qt::LeftButton, Qt::NoModifier, OnFrame(form, QPoint(700, 210)));
        EXPECT_EQ(form.FrameRect(), QRect(0, 0, 700, 400));
        // A press inside moves it; the screen's edge stops it.
        QTest::mousePress(form.Frame(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
        Move(form.Frame(), QPoint(1300, 260));
        QTest::mouseRelease(form.Frame(), Qt::LeftButton, Qt::NoModifier, QPoint(1300, 260));
        EXPECT_EQ(form.FrameRect(), QRect(580, 60, 700, 400));
        EXPECT_EQ(form.InnerRect(), QRect(582, 62, 696, 396));
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    });
}

// The brightest pixel of a widget as shown: light icons on the dark bar are readable.
int Brightest(QWidget* w) {
    const QImage image = w->grab().toImage();
    int best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) best = std::max(best, image.pixelColor(x, y).value());
    return best;
}

// The bar's own colour-coded pixels: the orange of a chosen tool's icon.
bool ShowsOrange(QWidget* w) {
    const QImage image = w->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.hsvSaturation() > 200 && c.value() > 200 && c.hue() >= 30 && c.hue() <= 45) return true;
        }
    return false;
}

// The bar and its tool panels as the operator sees them: light picture icons on the dark bar,
// white under the mouse, orange while a tool is on; nothing cut or overlapping.
TEST_F(CaptureWindow, ToolbarLayout) {
    TScreenCaptureForm form(nullptr, false);
    Run(form, [&] {
        Drag(&form, QPoint(100, 100), QPoint(400, 300));
        ASSERT_TRUE(form.Toolbar()->isVisible());
        const QList<QToolButton*> buttons = form.Toolbar()->findChildren<QToolButton*>();
        ASSERT_EQ(buttons.size(), 10);
        for (QToolButton* b : buttons) {
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_TRUE(b->text().isEmpty());
            EXPECT_FALSE(b->icon().isNull());
            EXPECT_GE(Brightest(b), 200);  // the bar is (37, 37, 37)
            EXPECT_FALSE(ShowsOrange(b));
        }
        EXPECT_EQ(LayoutCheck::Check(&form).join('\n').toStdString(), "");
        LayoutCheck::Grab(form.Toolbar(), "capture-bar");

        QToolButton* rectangle = form.ToolButton(0);
        QTest::mouseClick(rectangle, Qt::LeftButton);
        EXPECT_TRUE(rectangle->isChecked());
        EXPECT_TRUE(ShowsOrange(rectangle));
        EXPECT_FALSE(ShowsOrange(form.ToolButton(1)));
        EXPECT_TRUE(form.AttributePanel()->isVisible());
        EXPECT_EQ(LayoutCheck::Check(&form).join('\n').toStdString(), "");
        LayoutCheck::Grab(form.Toolbar(), "capture-bar-rectangle");
        LayoutCheck::Grab(form.AttributePanel(), "capture-panel-pen");
        // The thinnest pen is chosen at first; choosing another moves the mark.
        QToolButton* thin = form.AttributePanel()->findChild<QToolButton*>("tool-pen-size-small");
        QToolButton* thick = form.AttributePanel()->findChild<QToolButton*>("tool-pen-size-large");
        ASSERT_TRUE(thin && thick);
        EXPECT_TRUE(thin->isChecked());
        EXPECT_TRUE(ShowsOrange(thin));
        QTest::mouseClick(thick, Qt::LeftButton);
        EXPECT_EQ(form.penWidth, 6);
        EXPECT_TRUE(thick->isChecked());
        EXPECT_FALSE(thin->isChecked());
        EXPECT_TRUE(ShowsOrange(thick));

        QToolButton* text = form.ToolButton(5);
        QTest::mouseClick(text, Qt::LeftButton);
        EXPECT_TRUE(text->isChecked());
        EXPECT_FALSE(rectangle->isChecked());
        EXPECT_EQ(LayoutCheck::Check(&form).join('\n').toStdString(), "");
        LayoutCheck::Grab(form.AttributePanel(), "capture-panel-text");
        // The font size reads light on dark, like the bar.
        auto* sizes = form.AttributePanel()->findChild<QComboBox*>();
        ASSERT_TRUE(sizes);
        EXPECT_EQ(sizes->currentText(), "12");
        const QImage combo = sizes->grab().toImage();
        EXPECT_LT(combo.pixelColor(combo.width() / 2, 3).value(), 100);
        EXPECT_GE(Brightest(sizes), 200);
        QTest::keyClick(&form, Qt::Key_Escape);
    });
}

TEST_F(CaptureWindow, StrokesUndoAndTheFirstUndoFreesTheSelection) {
    TScreenCaptureForm form(nullptr, false);
    Run(form, [&] {
        Drag(&form, QPoint(100, 100), QPoint(400, 300));
        const QRect inner = form.InnerRect();
        const QColor before = form.image3.pixelColor(inner.topLeft() + QPoint(10, 20));
        form.RectClick();
        EXPECT_TRUE(form.toolActive);
        EXPECT_TRUE(form.AttributePanel()->isVisible());
        form.maxClick();
        Drag(form.Frame(), OnFrame(form, inner.topLeft() + QPoint(10, 10)),
             OnFrame(form, inner.topLeft() + QPoint(100, 60)));
        ASSERT_EQ(form.undoList.size(), 1u);
        EXPECT_EQ(form.image3.pixelColor(inner.topLeft() + QPoint(10, 20)), TScreenCaptureForm::kColors[0]);
        // A press and release without a move commits nothing.
        QTest::mousePress(form.Frame(), Qt::LeftButton, Qt::NoModifier,
                          OnFrame(form, inner.topLeft() + QPoint(5, 5)));
        QTest::mouseRelease(form.Frame(), Qt::LeftButton, Qt::NoModifier,
                            OnFrame(form, inner.topLeft() + QPoint(5, 5)));
        EXPECT_EQ(form.undoList.size(), 1u);
        // An ellipse drawn up and to the left, in blue.
        form.eclClick();
        form.ColorClick(2);
        Drag(form.Frame(), OnFrame(form, inner.topLeft() + QPoint(200, 150)),
             OnFrame(form, inner.topLeft() + QPoint(150, 100)));
        EXPECT_EQ(form.undoList.size(), 2u);
        form.cancelClick();
        EXPECT_EQ(form.undoList.size(), 1u);
        EXPECT_TRUE(form.toolActive);
        form.cancelClick();
        EXPECT_FALSE(form.toolActive);  // the selection can move again
        EXPECT_EQ(form.image3.pixelColor(inner.topLeft() + QPoint(10, 20)), before);
        form.cancelClick();  // nothing left: the capture ends
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_TRUE(form.capturePath.empty());
}

// The window shows the screen darkened outside the region and as it was inside it, strokes
// included; a stroke leaves the frozen screen picture as it was grabbed.
TEST_F(CaptureWindow, OutsideTheRegionDarkensAndStrokesLeaveTheGrabbedScreen) {
    QWidget lit;
    lit.setWindowFlags(Qt::FramelessWindowHint);
    lit.setAutoFillBackground(true);
    QPalette pal = lit.palette();
    pal.setColor(QPalette::Window, Qt::white);
    lit.setPalette(pal);
    lit.setGeometry(0, 0, 800, 600);
    lit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lit));
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([] { return ScreenAt(QPoint(50, 50)) == QColor(Qt::white); }));
    TScreenCaptureForm form(nullptr, false);
    Run(form, [&] {
        Drag(&form, QPoint(100, 100), QPoint(400, 300));
        const QRect inner = form.InnerRect();
        const QPoint stroked = inner.topLeft() + QPoint(10, 20);
        const QPoint outside(50, 50);
        ASSERT_EQ(form.screenBitmap.pixelColor(outside), QColor(Qt::white)) << "the lit window was grabbed";
        const auto shown = [&](QPoint at) { return form.grab().toImage().pixelColor(at); };
        EXPECT_NEAR(shown(outside).value(), 127, 3) << "darkened outside the region";
        EXPECT_EQ(shown(stroked), QColor(Qt::white)) << "as grabbed inside it";
        form.RectClick();
        form.maxClick();
        Drag(form.Frame(), OnFrame(form, inner.topLeft() + QPoint(10, 10)),
             OnFrame(form, inner.topLeft() + QPoint(100, 60)));
        ASSERT_EQ(form.undoList.size(), 1u);
        EXPECT_EQ(shown(stroked), TScreenCaptureForm::kColors[0]) << "the stroke shows";
        EXPECT_NEAR(shown(outside).value(), 127, 3);
        EXPECT_EQ(form.screenBitmap.pixelColor(stroked), QColor(Qt::white))
            << "the grabbed screen is unchanged";
        form.cancelClick();
        EXPECT_EQ(shown(stroked), QColor(Qt::white)) << "the undone stroke is gone";
        form.close();
    });
}

// What reaches the screen as the region moves: the picture where it is now, darkened where it was.
TEST_F(CaptureWindow, AMovedRegionLayoutOnTheScreenShowsWhereItIsAndDarkensWhereItWas) {
    QWidget lit;
    lit.setWindowFlags(Qt::FramelessWindowHint);
    lit.setAutoFillBackground(true);
    QPalette pal = lit.palette();
    pal.setColor(QPalette::Window, Qt::white);
    lit.setPalette(pal);
    lit.setGeometry(0, 0, 800, 600);
    lit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lit));
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([] { return ScreenAt(QPoint(50, 50)) == QColor(Qt::white); }));
    TScreenCaptureForm form(nullptr, false);
    Run(form, [&] {
        const auto onScreen = [&](QPoint at) {
            const QPoint g = form.mapToGlobal(at);
            return QGuiApplication::primaryScreen()
                ->grabWindow(0, g.x(), g.y(), 1, 1)
                .toImage()
                .pixelColor(0, 0);
        };
        const auto dark = [&](QPoint at) { return std::abs(onScreen(at).value() - 127) <= 3; };
        Drag(&form, QPoint(100, 60), QPoint(300, 160));
        const QRect first = form.InnerRect();
        EXPECT_TRUE(QTest::qWaitFor([&] { return onScreen(first.center()) == QColor(Qt::white); }, 3000));
        QTest::mousePress(form.Frame(), Qt::LeftButton, Qt::NoModifier, OnFrame(form, first.center()));
        Move(form.Frame(), OnFrame(form, first.center() + QPoint(300, 40)), Qt::LeftButton);
        QTest::mouseRelease(form.Frame(), Qt::LeftButton, Qt::NoModifier,
                            OnFrame(form, first.center() + QPoint(300, 40)));
        const QRect second = form.InnerRect();
        ASSERT_EQ(second, first.translated(300, 40));
        const QPoint was = first.topLeft() + QPoint(10, 10), is = second.bottomRight() - QPoint(10, 10);
        EXPECT_TRUE(QTest::qWaitFor([&] { return onScreen(is) == QColor(Qt::white) && dark(was); }, 3000))
            << "where it was " << qPrintable(onScreen(was).name()) << ", where it is "
            << qPrintable(onScreen(is).name());
        EXPECT_EQ(LayoutCheck::Check(&form).join('\n').toStdString(), "");
        LayoutCheck::Grab(&form, "capture-region-moved");
        form.close();
    });
}

// The tool hints and the send/quit menu after drawing come from the loaded pack.
TEST_F(CaptureWindow, DrawingMenuLayoutAndToolHintsFollowTheLanguagePack) {
    // The shipped packs, read from the source tree's data folder.
    FileUtil::SetProgramDirOverride((fs::path(VOSTREL_SOURCE_DIR) / "data").string());
    struct RestoreChinese {
        ~RestoreChinese() {
            AppLanguage::GetInstance()->LoadLanguage("zh");
            FileUtil::SetProgramDirOverride("");
        }
    } restore;
    ASSERT_TRUE(AppLanguage::GetInstance()->LoadLanguage("en"));
    TScreenCaptureForm form(nullptr, false);
    Run(form, [&] {
        Drag(&form, QPoint(100, 100), QPoint(400, 300));
        ASSERT_TRUE(form.Toolbar()->isVisible());
        QStringList hints;
        for (int i = 0; i < 6; ++i) hints << form.ToolButton(i)->toolTip();
        EXPECT_EQ(hints.join('|').toStdString(), "Rectangle|Ellipse|Line|Arrow|Brush|Text");

        QTest::mouseClick(form.ToolButton(0), Qt::LeftButton);
        const QRect inner = form.InnerRect();
        Drag(form.Frame(), OnFrame(form, inner.topLeft() + QPoint(10, 10)),
             OnFrame(form, inner.topLeft() + QPoint(100, 60)));
        ASSERT_EQ(form.undoList.size(), 1u);
        QTest::mousePress(form.Frame(), Qt::RightButton, Qt::NoModifier,
                          OnFrame(form, inner.topLeft() + QPoint(150, 100)));
        QMenu* menu = nullptr;
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu && menu->isVisible();
        }));
        QStringList items;
        for (QAction* a : menu->actions()) items << a->text();
        EXPECT_EQ(items.join('|').toStdString(), "Send|Quit");
        EXPECT_EQ(LayoutCheck::Check(menu).join('\n').toStdString(), "");
        LayoutCheck::Grab(menu, "capture-drawing-menu-en");
        QAction* quit = menu->actions().value(1);
        ASSERT_NE(quit, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(quit).center());
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !form.isVisible(); }));
    });
    EXPECT_TRUE(form.capturePath.empty());
}

TEST_F(CaptureWindow, SendingWritesTheSelectionAndPutsItOnTheClipboard) {
    TScreenCaptureForm form(nullptr, false);
    Run(form, [&] {
        Drag(&form, QPoint(200, 200), QPoint(400, 330));
        form.AClick();
        EXPECT_EQ(form.ChosenFontSize(), 12);
        QTest::mousePress(form.Frame(), Qt::LeftButton, Qt::NoModifier, OnFrame(form, QPoint(220, 220)));
        Move(form.Frame(), OnFrame(form, QPoint(222, 222)));
        QTest::mouseRelease(form.Frame(), Qt::LeftButton, Qt::NoModifier, OnFrame(form, QPoint(222, 222)));
        ASSERT_TRUE(form.TextBox()->isVisible());
        QTest::keyClicks(form.TextBox(), "Hi");
        form.SendClick();  // the text being typed is part of the picture
    });
    static const boost::regex name("[0-9A-F]{32}\\.JPEG");
    const fs::path path(form.capturePath);
    ASSERT_FALSE(form.capturePath.empty());
    EXPECT_EQ(path.parent_path(), programDir / "Files" / "Capture");
    EXPECT_TRUE(boost::regex_match(path.filename().string(), name)) << path;
    const QImage written(QString::fromStdString(form.capturePath));
    EXPECT_EQ(written.size(), QSize(196, 126));  // the frame less 2 px on each side
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(196, 126));
    EXPECT_EQ(form.undoList.size(), 0u);  // freed when the window closed
}

// What the operator typed into the text box is in the picture sent, where it was typed: the
// same selection sent without the text differs from it there, and nowhere far from it.
TEST_F(CaptureWindow, TheTypedTextIsInTheSentPicture) {
    const auto send = [&](const char* text) {
        TScreenCaptureForm form(nullptr, false);
        Run(form, [&] {
            Drag(&form, QPoint(200, 200), QPoint(400, 330));
            if (*text) {
                form.AClick();
                QTest::mousePress(form.Frame(), Qt::LeftButton, Qt::NoModifier,
                                  OnFrame(form, QPoint(220, 220)));
                Move(form.Frame(), OnFrame(form, QPoint(222, 222)));
                QTest::mouseRelease(form.Frame(), Qt::LeftButton, Qt::NoModifier,
                                    OnFrame(form, QPoint(222, 222)));
                EXPECT_TRUE(form.TextBox()->isVisible());
                QTest::keyClicks(form.TextBox(), text);
            }
            form.SendClick();
        });
        return QImage(QString::fromStdString(form.capturePath)).convertToFormat(QImage::Format_RGB32);
    };
    const QImage plain = send("");
    const QImage typed = send("HHHH");
    ASSERT_EQ(plain.size(), QSize(196, 126));
    ASSERT_EQ(typed.size(), plain.size());
    int near = 0, far = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const QColor a = plain.pixelColor(x, y), b = typed.pixelColor(x, y);
            const int d =
                std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
            if (d < 96) continue;
            // The box is where the click was: 20 px in from the selection's corner.
            (x < 120 && y < 60 ? near : far) += 1;
        }
    EXPECT_GT(near, 20) << "the text's strokes are in the picture";
    EXPECT_EQ(far, 0);
}

TEST_F(CaptureWindow, AFailedSendLeavesNoPathBehind) {
    // The capture folder cannot be made: a file stands where it belongs.
    fs::create_directories(programDir / "Files");
    std::ofstream(programDir / "Files" / "Capture") << "in the way";
    TScreenCaptureForm form(nullptr, false);
    Run(form, [&] {
        Drag(&form, QPoint(10, 10), QPoint(60, 60));
        form.SendClick();
    });
    EXPECT_TRUE(form.capturePath.empty());
    // Nothing selected: the error is shown and nothing is named either.
    fs::remove(programDir / "Files" / "Capture");
    TScreenCaptureForm empty(nullptr, false);
    Run(empty, [&] {
        CloseNextBox();
        empty.SendClick();
    });
    EXPECT_TRUE(empty.capturePath.empty());
}

TEST_F(CaptureWindow, SaveAsWritesWhereTheOperatorChose) {
    const std::string target = (programDir / "mine").string();
    TScreenCaptureForm form(nullptr, false);
    Run(form, [&] {
        Drag(&form, QPoint(300, 300), QPoint(360, 350));
        WithFileDialog([](QFileDialog* dialog) { dialog->reject(); });  // cancelled: back to the window
        form.SaveAsClick();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.toolType, TScreenCaptureForm::ToolNone);
        WithFileDialog([&](QFileDialog* dialog) {
            // It opens where the program's file dialogs start, not in the program's own folder.
            EXPECT_EQ(dialog->directory().absolutePath(), QDir(DialogStartFolder()).absolutePath());
            // The name typed into the dialog's name box: selectFile leaves a box that has the focus
            // as it is, and the dialog then accepts its folder only (it opens it and stays).
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(target));
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
        form.SaveAsClick();
    });
    EXPECT_TRUE(form.capturePath.empty());
    const QImage saved(QString::fromStdString(target + ".JPEG"));
    EXPECT_EQ(saved.size(), QSize(56, 46));
}

}  // namespace
}  // namespace Quillmead::Vostrel
