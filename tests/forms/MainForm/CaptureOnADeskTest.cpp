// A capture from the main window on a desk with a window manager (an X server and openbox, as
// the operator's day has it): the window gets out of the way, and the capture's frozen picture
// shows the desk under it, not the window that was hidden a moment before.

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ChatSideKit.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Component/Capture/CaptureGate.h"
#include "Component/Capture/ScreenCaptureForm.h"
#include "SliceWait.h"
#include "day/DayDesk.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

// The desk is made before the application and stays for the whole process: the application's
// connection to its X server is never closed. Only a process that runs this test alone has one
// (as ctest runs each test); the others keep their offscreen screens.
bool DeskReady() {
    static const bool ready = [] {
        if (QCoreApplication::instance() || ::testing::UnitTest::GetInstance()->test_to_run_count() != 1)
            return false;
        auto* desk = new Day::DayDesk();
        if (!desk->HasScreen() || !desk->HasWindowManager()) return false;
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }();
    return ready;
}

TScreenCaptureForm* ShownCaptureWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* capture = qobject_cast<TScreenCaptureForm*>(w); capture && capture->isVisible())
            return capture;
    return nullptr;
}

class CaptureOnADesk : public ChatSideKit::ChatSideTest {
protected:
    void SetUp() override {
        if (!DeskReady()) GTEST_SKIP() << "needs a process of its own, with Xvfb and openbox";
        ChatSideTest::SetUp();
    }
    void TearDown() override {
        if (DeskReady()) ChatSideTest::TearDown();
    }

    // Captures from the window's capture button; `leftAtGrab` is what was left of the capture's
    // hold when the capture window showed. The frozen picture must show the desk where the window
    // was.
    void CaptureAndCompareWithTheDesk(const char* grabName, int& leftAtGrab) {
        const QImage desk = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        TMainForm& form = Open();
        Visitor* v = Chatting("cap");
        agent->SetCurVisitor(v);
        form.activateWindow();
        if (!Quillmead::Vostrel::Test::WaitUntil([&] { return form.isActiveWindow(); }, 2000)) {
            // The window manager refuses an activation without a user's time stamp.
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            QApplication::setActiveWindow(&form);
            QT_WARNING_POP
        }
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return form.isActiveWindow(); }, 5000));
        QToolButton* button = form.VisitorChatInputFrame1->SpeedButtonMakeScreenshot;
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] { return button->isVisible() && button->isEnabled(); }, 5000))
            << "the capture button is offered";
        // The window covers points of the desk that the capture must show again.
        const QRect place = form.frameGeometry() & desk.rect();
        ASSERT_GT(place.width(), 400);
        ASSERT_GT(place.height(), 300);
        std::vector<QPoint> points;
        for (int y = place.top() + 40; y < place.top() + place.height() * 2 / 3; y += 37)
            for (int x = place.left() + 40; x < place.left() + place.width() * 2 / 3; x += 53)
                points.push_back({x, y});
        const QImage withWindow = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        ASSERT_NE(withWindow.pixelColor(points[0]), desk.pixelColor(points[0]))
            << "the window and the desk differ where they are compared";

        leftAtGrab = -1;
        QImage frozen;
        QTimer hand;
        QObject::connect(&hand, &QTimer::timeout, [&] {
            TScreenCaptureForm* capture = ShownCaptureWindow();
            if (!capture || !frozen.isNull()) return;
            leftAtGrab = CaptureGate::RemainingMs();
            frozen = capture->screenBitmap;
            LayoutCheck::Grab(capture, grabName);
            QTest::keyClick(capture, Qt::Key_Escape);
        });
        hand.start(10);
        // The hand over the button's left part (its right part opens the capture menu).
        const QPoint at(button->width() / 3, button->height() / 2);
        QTest::mouseMove(button, at + QPoint(2, 2));
        QTest::mouseMove(button, at);
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] { return QCursor::pos() == button->mapToGlobal(at); }, 2000));
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] { return !frozen.isNull() && !ShownCaptureWindow(); }, 8000))
            << "the capture window came and went";
        hand.stop();

        ASSERT_EQ(frozen.size(), desk.size());
        std::string differs;
        for (const QPoint& p : points)
            if (frozen.pixelColor(p) != desk.pixelColor(p))
                differs += QStringLiteral(" (%1,%2) %3 for %4")
                               .arg(p.x())
                               .arg(p.y())
                               .arg(frozen.pixelColor(p).name(), desk.pixelColor(p).name())
                               .toStdString();
        EXPECT_EQ(differs, "") << "the frozen picture shows the desk where the window was";
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return form.isVisible(); }, 5000))
            << "the window is back";
    }
};

TEST_F(CaptureOnADesk, TheFrozenPictureShowsTheDeskUnderTheHiddenWindow) {
    int left = -1;
    ASSERT_NO_FATAL_FAILURE(CaptureAndCompareWithTheDesk("capture-on-the-desk", left));
    EXPECT_EQ(left, 0) << "the screen is grabbed once the pause after the window hid has passed";
}

// A pause shortened below what the window manager takes to remove the window (a demo, a test's
// desk) still grabs the desk, not the window or its empty frame: the capture also waits until the
// server says the window and its frame are off the screen.
TEST_F(CaptureOnADesk, AShortPauseStillWaitsUntilTheWindowHasLeft) {
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    const int pause = general->CaptureHidePauseMs;
    general->CaptureHidePauseMs = 0;
    int left = -1;
    CaptureAndCompareWithTheDesk("capture-on-the-desk-short-pause", left);
    general->CaptureHidePauseMs = pause;
    EXPECT_EQ(left, 0);
}

}  // namespace
}  // namespace Quillmead::Vostrel
