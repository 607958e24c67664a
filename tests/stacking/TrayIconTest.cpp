// The main window and its tray icon on a desk with a window manager and a system tray: a click on
// the icon hides the window in view and the next click shows it again, and the close question
// offers the tray.

#include <xcb/xcb.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <string>

#include "Controls/UnitPopupTitleFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/Tray/UnitTrayFrame.h"
#include "SliceWait.h"
#include "StackingDesk.h"
#include "forms/MainForm/MainFormTestKit.h"
#include "forms/MainForm/UnitCloseTipsForm.h"

namespace Quillmead::Vostrel {
namespace {

using Quillmead::Vostrel::Test::WaitUntil;

// A system tray on the desk: the owner of the screen's tray selection, as a panel's tray is. It
// takes no icons in; the program's icon stays its own window, which the operator clicks.
class DeskTray {
public:
    explicit DeskTray(const char* display) : m_c(xcb_connect(display, nullptr)) {
        if (xcb_connection_has_error(m_c)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
        const std::string name = "_NET_SYSTEM_TRAY_S0";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
        if (!atom) return;
        xcb_set_selection_owner(m_c, m_window, atom->atom, XCB_CURRENT_TIME);
        std::free(atom);
        xcb_flush(m_c);
    }
    ~DeskTray() { xcb_disconnect(m_c); }  // the selection goes with its owner's connection
    DeskTray(const DeskTray&) = delete;
    DeskTray& operator=(const DeskTray&) = delete;

private:
    xcb_connection_t* m_c;
    xcb_window_t m_window = 0;
};

// The window that stands for the program's icon in the tray.
QWidget* TrayIconWidget() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QSystemTrayIconSys")) return w;
    return nullptr;
}

class TrayIcon : public MainFormTestKit::MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Stacking::HasWindowManager()) << "no X server with a window manager";
        tray = std::make_unique<DeskTray>(std::getenv("DISPLAY"));
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        tray.reset();
    }
    std::unique_ptr<DeskTray> tray;
    Stacking::WindowManagerView wm;
};

TEST_F(TrayIcon, AClickOnTheIconHidesTheWindowInViewAndTheNextShowsIt) {
    ASSERT_TRUE(WaitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 3000));
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(form.TTrayFrame1->HasTrayIcon());
    ASSERT_TRUE(WaitUntil([] { return TrayIconWidget() != nullptr; }, 3000));
    wm.Activate(&form);
    ASSERT_TRUE(WaitUntil([&] { return form.isVisible() && !form.isMinimized(); }, 3000));

    QTest::mouseClick(TrayIconWidget(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return !form.isVisible(); }, 3000)) << "the click hides the window";
    QTest::mouseClick(TrayIconWidget(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return form.isVisible() && !form.isMinimized(); }, 3000))
        << "the next click shows it";
    EXPECT_TRUE(WaitUntil([&] { return wm.ActiveWindow() == static_cast<uint32_t>(form.winId()); }, 3000))
        << "and brings it forward";

    // A minimised window comes back with a click rather than going.
    form.showMinimized();
    ASSERT_TRUE(WaitUntil([&] { return form.isMinimized(); }, 3000));
    QTest::mouseClick(TrayIconWidget(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return form.isVisible() && !form.isMinimized(); }, 3000));

    // With the tray the close question offers it.
    QString offered;
    QTimer operatorHand;
    operatorHand.setInterval(20);
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        auto* tips = qobject_cast<TCloseTipsForm*>(QApplication::activeModalWidget());
        if (!tips || !tips->isVisible() || !offered.isEmpty()) return;
        offered = tips->rbMin->text();
        operatorHand.stop();
        MainFormTestKit::Click(tips->PopupBottomFrame1->ButtonCancel);
    });
    operatorHand.start();
    MainFormTestKit::Click(
        form.TMainTitlebarFrame1->findChild<QAbstractButton*>(QStringLiteral("CloseApplication")));
    ASSERT_TRUE(WaitUntil([&] { return !offered.isEmpty(); }, 5000));
    EXPECT_EQ(offered.toStdString(), "最小化到托盘，不退出程序");
    EXPECT_EQ(endedWith, -1) << "the question was cancelled";
}

}  // namespace
}  // namespace Quillmead::Vostrel
