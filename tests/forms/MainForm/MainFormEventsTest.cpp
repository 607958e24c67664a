// Events of the window's own: the windows hidden for a screen capture and shown again after it,
// without the window's thread standing still meanwhile, and a listener that goes away while an
// event of the table is being sent.

#include <QAction>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "Frame/MainFrame/UnitMainActionFrame.h"
#include "MainFormTestKit.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;

TEST_F(MainWindowTest, ACaptureHidesTheWindowThenGoesOnAfterTheScreenRepaintedAndShowsItAgain) {
    TMainForm& form = Open();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QElapsedTimer clock;
    bool ready = false;
    qint64 readyAt = -1;
    form.OnCaptureReady = [&] {
        ready = true;
        readyAt = clock.elapsed();
    };
    clock.start();
    // The chat input publishes 31 before it captures the screen.
    CMsgCenter::GetInstance()->SendMsg(MSG_ID_31, std::make_shared<CData>(MSG_ID_31));
    EXPECT_LT(clock.elapsed(), 200) << "the send returns at once: nothing sleeps on the window's thread";
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.CaptureHidden());
    // The window's thread keeps running while the screen repaints.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready; }, 3000));
    EXPECT_GE(readyAt, 750);
    EXPECT_GE(ticks, 10);
    // 30 after the capture: the window is back.
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_DEAL_WITH_SCREEN_CAPTURE,
                                       std::make_shared<CData>(MSG_ON_DEAL_WITH_SCREEN_CAPTURE));
    EXPECT_TRUE(form.isVisible());
}

TEST_F(MainWindowTest, WithHideForCaptureUncheckedTheWindowStaysDuringACapture) {
    TMainForm& form = Open();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The operator unticks "hide the window while capturing" in the capture menu.
    QAction* hide = form.MainFormFrame1->MenuItem_IsHideMainForm;
    ASSERT_TRUE(hide->isChecked());
    hide->trigger();
    EXPECT_FALSE(hide->isChecked());
    bool ready = false;
    form.OnCaptureReady = [&] { ready = true; };
    CMsgCenter::GetInstance()->SendMsg(MSG_ID_31, std::make_shared<CData>(MSG_ID_31));
    EXPECT_TRUE(form.isVisible());
    QTest::qWait(1000);
    EXPECT_FALSE(ready) << "nothing was hidden, so nothing waits";
}

// A listener that destroys the main window when an event of the table reaches it first.
class WindowCloser : public IMsgBase {
public:
    explicit WindowCloser(std::unique_ptr<TMainForm>& window) : m_window(window) {
        CMsgCenter::GetInstance()->RegMsg(MSG_SET_PANEL_VOICE_VISIBLE, this);
    }
    ~WindowCloser() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>&) override { m_window.reset(); }

private:
    std::unique_ptr<TMainForm>& m_window;
};

TEST_F(MainWindowTest, AWindowDestroyedWhileAnEventIsBeingSentIsNotReachedByIt) {
    WindowCloser closer(window);  // registered before the window: notified first
    Open(false);
    ASSERT_NE(window, nullptr);
    CMsgCenter::GetInstance()->SendMsg(MSG_SET_PANEL_VOICE_VISIBLE,
                                       std::make_shared<CNormalBoolData>(MSG_SET_PANEL_VOICE_VISIBLE, true));
    EXPECT_EQ(window, nullptr) << "the window went during the send, and the send went on safely";
}

}  // namespace
}  // namespace Quillmead::Vostrel
