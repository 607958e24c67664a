// Moving the main window and the evaluation window by a free spot of theirs, with the real
// pointer of the desk's X server (its test extension presses and moves it as a hand does), and
// the main window on a desk whose work area a dock makes smaller than the screen: a tap leaves
// each window where it was, a drag moves it with the pointer, and the main window opens and
// maximises within the work area.

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/config/ModuleViewConfig.h"
#include "Frame/Evaluation/UnitChatEvaluateForm.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "SliceWait.h"
#include "StackingDesk.h"
#include "forms/MainForm/MainFormTestKit.h"
#include "forms/NotifyManage.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {
namespace {

using Quillmead::Vostrel::Test::WaitUntil;

// The desk's pointer driven through the X server's test extension (libXtst, which the browser
// engine's libraries bring), as a hand moves and presses it: the window manager sees the same.
class RealPointer {
public:
    RealPointer() {
        m_x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        m_xtst = ::dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!m_x11 || !m_xtst) return;
        m_open = reinterpret_cast<void* (*)(const char*)>(::dlsym(m_x11, "XOpenDisplay"));
        m_close = reinterpret_cast<int (*)(void*)>(::dlsym(m_x11, "XCloseDisplay"));
        m_sync = reinterpret_cast<int (*)(void*, int)>(::dlsym(m_x11, "XSync"));
        m_motion = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(
            ::dlsym(m_xtst, "XTestFakeMotionEvent"));
        m_button = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(
            ::dlsym(m_xtst, "XTestFakeButtonEvent"));
        if (m_open && m_close && m_sync && m_motion && m_button) m_display = m_open(std::getenv("DISPLAY"));
    }
    ~RealPointer() {
        if (m_display) m_close(m_display);
        if (m_xtst) ::dlclose(m_xtst);
        if (m_x11) ::dlclose(m_x11);
    }
    RealPointer(const RealPointer&) = delete;
    RealPointer& operator=(const RealPointer&) = delete;
    bool Usable() const { return m_display != nullptr; }

    // Points of the screen in the toolkit's (device-independent) pixels.
    void MoveTo(QPoint p) {
        const qreal dpr = QGuiApplication::primaryScreen()->devicePixelRatio();
        m_motion(m_display, -1, static_cast<int>(p.x() * dpr), static_cast<int>(p.y() * dpr), 0);
        Settle();
    }
    void Press() {
        m_button(m_display, 1, 1, 0);
        Settle();
    }
    void Release() {
        m_button(m_display, 1, 0, 0);
        Settle();
    }
    // A quick click: the button is up again before the program has seen it go down.
    void Tap() {
        m_button(m_display, 1, 1, 0);
        m_button(m_display, 1, 0, 0);
        Settle();
    }
    // Moves in steps, as a hand drags.
    void DragBy(QPoint from, QPoint by) {
        for (int i = 1; i <= 10; ++i) MoveTo(from + by * i / 10);
    }

private:
    void Settle() {
        m_sync(m_display, 0);
        // A hand's pace: the events reach the program, or the manager that grabbed the pointer,
        // in their own time, with no sign here of their handling.
        QTest::qWait(40);
    }
    void* m_x11 = nullptr;
    void* m_xtst = nullptr;
    void* m_display = nullptr;
    void* (*m_open)(const char*) = nullptr;
    int (*m_close)(void*) = nullptr;
    int (*m_sync)(void*, int) = nullptr;
    int (*m_motion)(void*, int, int, int, unsigned long) = nullptr;
    int (*m_button)(void*, unsigned, int, unsigned long) = nullptr;
};

// A dock along the bottom of the desk, as a panel with a tray has it: the window manager keeps
// its strip out of the work area. Gone with the object.
class BottomDock {
public:
    explicit BottomDock(int height) : m_c(xcb_connect(std::getenv("DISPLAY"), nullptr)) {
        if (xcb_connection_has_error(m_c)) return;
        const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        const auto h = static_cast<uint16_t>(height);
        const xcb_window_t w = xcb_generate_id(m_c);
        const uint32_t colour[] = {0x303030};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, s->root, 0,
                          static_cast<int16_t>(s->height_in_pixels - h), s->width_in_pixels, h, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, s->root_visual, XCB_CW_BACK_PIXEL, colour);
        const xcb_atom_t dock = Atom("_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                            &dock);
        const uint32_t strut[12] = {0, 0, 0, h, 0, 0,
                                    0, 0, 0, 0, 0, static_cast<uint32_t>(s->width_in_pixels - 1)};
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, Atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL,
                            32, 12, strut);
        const uint32_t plain[4] = {0, 0, 0, h};
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, Atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4,
                            plain);
        // Placed where it says, as a panel asks (user-specified position and size).
        uint32_t hints[18] = {1 | 2 | 4 | 8};
        hints[1] = 0;
        hints[2] = static_cast<uint32_t>(s->height_in_pixels - h);
        hints[3] = s->width_in_pixels;
        hints[4] = h;
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                            32, 18, hints);
        xcb_map_window(m_c, w);
        xcb_flush(m_c);
    }
    ~BottomDock() { xcb_disconnect(m_c); }
    BottomDock(const BottomDock&) = delete;
    BottomDock& operator=(const BottomDock&) = delete;

    // The work area of the first desktop as the window manager announces it.
    QRect WorkArea() const {
        const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        QRect area;
        xcb_get_property_reply_t* p = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, s->root, Atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL, 0, 4), nullptr);
        if (p && p->format == 32 && xcb_get_property_value_length(p) >= 16) {
            const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(p));
            area = QRect(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                         static_cast<int>(v[3]));
        }
        std::free(p);
        return area;
    }

private:
    xcb_atom_t Atom(const char* name) const {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_NONE;
        std::free(r);
        return a;
    }
    xcb_connection_t* m_c;
};

// A point of the title bar where no control is: the title bar itself or its middle strip.
QPoint FreeTitleSpot(TMainForm& form) {
    QWidget* bar = form.TMainTitlebarFrame1;
    for (int x = bar->width() / 2; x > 0; x -= 7) {
        const QPoint p = bar->mapTo(&form, QPoint(x, bar->height() / 2));
        QWidget* at = form.childAt(p);
        if (at == bar || (at && at->objectName() == QLatin1String("pnlTitleMiddle")))
            return form.mapToGlobal(p);
    }
    return QPoint();
}

class WindowMoveOnDesk : public MainFormTestKit::MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Stacking::HasWindowManager()) << "no X server with a window manager";
        MainWindowTest::SetUp();
        ASSERT_TRUE(hand.Usable()) << "the X server's test extension is not there";
    }
    void TearDown() override {
        NotifyManage::GetInstance()->CloseAllBubbles();
        MainWindowTest::TearDown();
    }
    // The main window at stored bounds that leave room to move it, or on the whole work area.
    TMainForm& OpenOnDesk(bool restored) {
        AppConfig::GetGeneralConfig()->ViewMode = 0;
        ModuleViewConfig* mv = AppConfig::GetModuleViewConfig();
        mv->isMaximized = !restored;
        mv->VVMainFormLeft = 60;
        mv->VVMainFormTop = 40;
        mv->VVMainFormWidth = restored ? 1300 : 0;
        mv->VVMainFormHeight = restored ? 760 : 0;
        SignIn();
        TMainForm& form = Open();
        EXPECT_TRUE(WaitUntil([&] { return wm.Level(&form) >= 0; }, 5000)) << "the manager lists the window";
        // The manager has placed it: at the stored bounds, or over the work area.
        const QRect placed =
            restored ? QRect(60, 40, 1300, 760) : QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(WaitUntil([&] { return form.frameGeometry() == placed; }, 5000))
            << "placed at " << form.frameGeometry().x() << "," << form.frameGeometry().y() << " "
            << form.frameGeometry().width() << "x" << form.frameGeometry().height();
        return form;
    }
    // A tap at the spot leaves the window where it was, whatever the pointer does next; a drag
    // from it moves the window with the pointer.
    void ExpectTapStaysAndDragMoves(QWidget* window, QPoint spot, const std::string& what) {
        const QPoint before = window->geometry().topLeft();
        // A quick click of the hand, and a click that the program gets with no time between its
        // press and its release (a click QTest sends).
        hand.MoveTo(spot);
        hand.Tap();
        hand.DragBy(spot, QPoint(-40, 160));
        QTest::qWait(300);  // the window may not move: no sign of that to wait for
        EXPECT_EQ(window->geometry().topLeft(), before)
            << what << ": a tap left the window following the pointer";
        hand.MoveTo(spot);
        QWidget* under = QApplication::widgetAt(spot);
        ASSERT_NE(under, nullptr) << what;
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFromGlobal(spot));
        hand.DragBy(spot, QPoint(-40, 160));
        QTest::qWait(300);  // the window may not move: no sign of that to wait for
        EXPECT_EQ(window->geometry().topLeft(), before)
            << what << ": a click left the window following the pointer";
        hand.MoveTo(spot);
        hand.MoveTo(spot);
        hand.Press();
        hand.DragBy(spot, QPoint(150, 90));
        hand.Release();
        EXPECT_TRUE(WaitUntil([&] { return window->geometry().topLeft() != before; }, 3000))
            << what << ": the drag did not move the window";
        // With the pointer, less the few pixels it went before the move began.
        const QPoint moved = window->geometry().topLeft() - before;
        EXPECT_LE((moved - QPoint(150, 90)).manhattanLength(), 3 * QApplication::startDragDistance())
            << what << ": moved by " << moved.x() << "," << moved.y() << " for a drag of 150,90";
        // Once released, the window stays where the drag left it.
        const QPoint after = window->geometry().topLeft();
        hand.DragBy(spot + QPoint(150, 90), QPoint(-60, -60));
        QTest::qWait(300);  // the window may not move: no sign of that to wait for
        EXPECT_EQ(window->geometry().topLeft(), after)
            << what << ": the window follows the pointer after the drag";
    }

    Stacking::WindowManagerView wm;
    RealPointer hand;
};

TEST_F(WindowMoveOnDesk, ATapOnTheTitleBarLeavesTheMainWindowAndADragMovesIt) {
    TMainForm& form = OpenOnDesk(true);
    const QPoint spot = FreeTitleSpot(form);
    ASSERT_FALSE(spot.isNull()) << "no free spot on the title bar";
    ExpectTapStaysAndDragMoves(&form, spot, "main window");
}

TEST_F(WindowMoveOnDesk, ATapOnTheEvaluationWindowLeavesItAndADragMovesIt) {
    TMainForm& form = OpenOnDesk(false);
    ASSERT_TRUE(WaitUntil([&] { return Polled(); }, 10000));
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    testservice::VisitorProfile eve;
    eve.id = "v-eve";
    eve.name = "Eve";
    ASSERT_TRUE(service->Visitors().Arrive(eve));
    ASSERT_TRUE(service->Visitors().StartChat(eve.id, "op-alice", "Do you ship abroad?"));
    ASSERT_TRUE(WaitUntil(
        [&] {
            Visitor* v = agent->GetVisitorByID(eve.id);
            return v && v->IsChattingWithMe(false);
        },
        10000));
    ASSERT_TRUE(service->Visitors().Leave(eve.id));
    auto* evaluate = form.TVisitorChatToolbarFrame1->findChild<QAbstractButton*>("btnEvaluateChat");
    ASSERT_NE(evaluate, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return evaluate->isEnabled() && evaluate->isVisible(); }, 10000));
    MainFormTestKit::Click(evaluate);
    TChatEvaluateForm* dialog = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<TChatEvaluateForm*>(w); d && d->isVisible()) dialog = d;
            return dialog != nullptr;
        },
        5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // The manager has placed and activated it.
    ASSERT_TRUE(WaitUntil([&] { return wm.ActiveWindow() == dialog->winId(); }, 5000));
    // A free spot of the window's top strip, beside its caption.
    QWidget* top = dialog->findChild<QWidget*>("panelTop");
    ASSERT_NE(top, nullptr);
    QPoint spot;
    for (int x = top->width() / 2; x < top->width() - 60 && spot.isNull(); x += 9) {
        const QPoint p = top->mapTo(dialog, QPoint(x, top->height() / 2));
        if (dialog->childAt(p) == top) spot = dialog->mapToGlobal(p);
    }
    ASSERT_FALSE(spot.isNull()) << "no free spot on the evaluation window";
    ExpectTapStaysAndDragMoves(dialog, spot, "evaluation window");
    dialog->CloseModalEx();
}

TEST_F(WindowMoveOnDesk, TheMainWindowOpensAndMaximisesWithinTheWorkArea) {
    BottomDock dock(32);
    const QRect desk = QGuiApplication::primaryScreen()->geometry();
    ASSERT_TRUE(WaitUntil([&] { return dock.WorkArea().height() == 1000 - 32; }, 5000))
        << "the manager keeps the dock out of the work area";
    const qreal dpr = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QRect work(0, 0, desk.width(), static_cast<int>((1000 - 32) / dpr));
    ASSERT_TRUE(
        WaitUntil([&] { return QGuiApplication::primaryScreen()->availableGeometry() == work; }, 5000))
        << "the toolkit reads the work area";
    // Fresh settings: the window takes the work area.
    AppConfig::GetModuleViewConfig()->isMaximized = true;
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(WaitUntil([&] { return wm.Level(&form) >= 0; }, 5000));
    WaitUntil([&] { return form.frameGeometry() == work; }, 5000);
    EXPECT_EQ(form.frameGeometry(), work) << "the window opens over the dock";
    QTest::qWait(500);  // the desk's picture: its painting gives no sign to wait for
    Stacking::GrabScreen("main-window-in-work-area");
    window.reset();
    // Below 1280 x 720 the window's least size is the work area: nothing smaller to maximise.
    if (work.width() < 1300 + 60 || work.height() < 760 + 40) return;
    // From stored bounds smaller than the work area, maximised by the title bar's button.
    ModuleViewConfig* mv = AppConfig::GetModuleViewConfig();
    mv->isMaximized = false;
    mv->VVMainFormLeft = 60;
    mv->VVMainFormTop = 40;
    mv->VVMainFormWidth = 1300;
    mv->VVMainFormHeight = 760;
    TMainForm& restored = Open();
    ASSERT_TRUE(WaitUntil([&] { return wm.Level(&restored) >= 0; }, 5000));
    WaitUntil([&] { return restored.frameGeometry() == QRect(60, 40, 1300, 760); }, 5000);
    EXPECT_EQ(restored.frameGeometry(), QRect(60, 40, 1300, 760));
    auto* maximise = restored.TMainTitlebarFrame1->findChild<QWidget*>("WindowsMax");
    ASSERT_NE(maximise, nullptr);
    MainFormTestKit::Click(maximise);
    EXPECT_TRUE(WaitUntil([&] { return restored.frameGeometry() == work; }, 3000))
        << "maximised to " << restored.frameGeometry().width() << "x" << restored.frameGeometry().height();
    QTest::qWait(500);  // the desk's picture: its painting gives no sign to wait for
    Stacking::GrabScreen("main-window-maximised-in-work-area");
}

TEST_F(WindowMoveOnDesk, TheMainWindowOnTheWholeWorkAreaKeepsClearOfADockThatComesLater) {
    QScreen* screen = QGuiApplication::primaryScreen();
    AppConfig::GetModuleViewConfig()->isMaximized = true;
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(WaitUntil([&] { return wm.Level(&form) >= 0; }, 5000));
    WaitUntil([&] { return form.frameGeometry() == screen->availableGeometry(); }, 5000);
    ASSERT_EQ(form.frameGeometry(), screen->availableGeometry()) << "on the whole work area";
    // A panel starts after the program.
    BottomDock dock(32);
    ASSERT_TRUE(WaitUntil([&] { return dock.WorkArea().height() == 1000 - 32; }, 5000));
    ASSERT_TRUE(
        WaitUntil([&] { return screen->availableGeometry().height() < screen->geometry().height(); }, 5000));
    EXPECT_TRUE(WaitUntil([&] { return form.frameGeometry() == screen->availableGeometry(); }, 3000))
        << "the window covers the dock: " << form.frameGeometry().height() << " px high over a work area of "
        << screen->availableGeometry().height();
    QTest::qWait(500);  // the desk's picture: its painting gives no sign to wait for
    Stacking::GrabScreen("main-window-after-a-dock-came");
}

}  // namespace
}  // namespace Quillmead::Vostrel
