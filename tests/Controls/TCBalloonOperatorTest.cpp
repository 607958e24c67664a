// The operator notice balloon: the line it shows (label, padded name cut to its room, state),
// its 4 s display and ten-step fade on a short clock, the hold under the pointer, and a second
// notice during the display keeping the countdown.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>
#include <vector>

#include "Controls/TCBalloonOperator.h"
#include "ControlsTestApp.h"
#include "SliceWait.h"
#include "ui/LayoutCheck.h"
#include "ui/PopupWindow.h"
#include "ui/PopupWindowTestAccess.h"

namespace Quillmead::Vostrel {
namespace {

using TCControls::TCBalloonOperator;

TEST(BalloonOperator, LineLayout) {
    TestApp();
    struct Case {
        const char* state;
        QString name;
        TCControls::OpState op;
        bool cut;
    } cases[] = {
        {"online", "Anna", TCControls::opsOnline, false},
        {"offline", "李小龙", TCControls::opsOffline, false},
        {"long-name", "Bartholomew-Maximilian von Habsburg-Lothringen", TCControls::opsOnline, true},
        {"busy", "王五", TCControls::opsBusy, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        TCBalloonOperator balloon(nullptr, 1.0);
        EXPECT_EQ(balloon.size(), QSize(220, 50));
        balloon.SetOperatorName(c.name);
        balloon.FState = c.op;
        if (c.cut) {
            EXPECT_TRUE(balloon.DisplayName().endsWith("...")) << balloon.DisplayName().toStdString();
            EXPECT_TRUE(balloon.DisplayName().startsWith(" Bart"));
            EXPECT_LT(balloon.DisplayName().size(), c.name.size());
        } else {
            EXPECT_EQ(balloon.DisplayName(), " " + c.name + " ") << "a blank on each side";
        }
        balloon.move(400, 300);
        balloon.ShowBalloon();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&balloon));
        EXPECT_TRUE(balloon.windowFlags() & Qt::Tool) << "no taskbar button";
        EXPECT_TRUE(balloon.windowFlags() & Qt::WindowDoesNotAcceptFocus);
        EXPECT_EQ(balloon.focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(LayoutCheck::Check(&balloon).join('\n').toStdString(), "");
        EXPECT_FALSE(
            LayoutCheck::Grab(&balloon, QStringLiteral("operator-balloon-%1").arg(c.state)).isEmpty());
        balloon.DoClose();
    }
    // The same name again is not fitted anew, whatever the state.
    TCBalloonOperator balloon;
    balloon.SetOperatorName("Anna");
    balloon.FState = TCControls::opsOffline;
    balloon.SetOperatorName("Anna");
    EXPECT_EQ(balloon.DisplayName(), " Anna ");
    EXPECT_EQ(balloon.Caption(TCControls::opsOffline), " 离线了");
    EXPECT_EQ(balloon.Caption(TCControls::opsLabel), "客服");
}

// The line the operator reads on the balloon: the label, the colleague's name and what the
// colleague did.
TEST(BalloonOperator, TheLineSaysWhatTheColleagueDid) {
    TestApp();
    const struct {
        TCControls::OpState state;
        const char* line;
    } cases[] = {
        {TCControls::opsOnline, "客服 Bea  上线了"},    {TCControls::opsOffline, "客服 Bea  离线了"},
        {TCControls::opsBusy, "客服 Bea  忙碌了"},      {TCControls::opsAway, "客服 Bea  离开了"},
        {TCControls::opsInvisible, "客服 Bea  隐身了"},
    };
    for (const auto& c : cases) {
        TCBalloonOperator balloon;
        balloon.SetOperatorName("Bea");
        balloon.FState = c.state;
        balloon.ShowBalloon();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&balloon));
        EXPECT_EQ(
            (balloon.Caption(TCControls::opsLabel) + balloon.DisplayName() + balloon.Caption(balloon.FState))
                .toStdString(),
            c.line);
        balloon.DoClose();
    }
}

// On a clock 20 times faster: opaque for the display, ten fade steps 229 .. 0, closed on the
// eleventh tick; a notice during the display keeps its countdown; one during the fade makes it
// opaque for a fresh display.
TEST(BalloonOperator, DisplayAndFadeOnAShortClock) {
    TestApp();
    PopupWindowTestAccess::SetTimeDivisor(20);  // 200 ms display, 10 ms steps
    TCBalloonOperator balloon;
    balloon.SetOperatorName("Anna");
    // A timer due 280 ms after the first show: the first fade step (200 + 10 ms) comes before it,
    // a countdown started again by the second notice (100 + 200 + 10 ms at the least) after it.
    // Due timers run in the order they are due, however late the loop gets to them.
    QTimer reference;
    reference.setSingleShot(true);
    reference.setTimerType(Qt::PreciseTimer);
    bool referenceFired = false;
    QObject::connect(&reference, &QTimer::timeout, [&] { referenceFired = true; });
    std::vector<int> steps;
    bool fadedBeforeReference = false;
    int closes = 0;
    QObject::connect(&balloon, &TCBalloonOperator::faded, [&](int a) {
        if (steps.empty()) fadedBeforeReference = !referenceFired;
        steps.push_back(a);
    });
    balloon.OnClose = [&](TCBalloonOperator*) { ++closes; };
    reference.start(280);
    balloon.ShowBalloon();
    // The second notice 100 ms into the display, before the display's own timer is due.
    Quillmead::Vostrel::Test::RunUntilTimer(100, [&] { balloon.ShowBalloon(); });
    EXPECT_TRUE(balloon.Showing());
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return balloon.Fading(); }, 10000));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !steps.empty(); }, 10000));
    EXPECT_TRUE(fadedBeforeReference) << "the fade starts 200 ms after the first show";
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return closes == 1; }, 5000));
    EXPECT_EQ(steps, (std::vector<int>{229, 204, 178, 153, 127, 102, 76, 51, 25, 0}));
    EXPECT_FALSE(balloon.isVisible());
    EXPECT_FALSE(balloon.Showing());
    EXPECT_FALSE(balloon.Fading());

    // A notice during the fade: opaque again, a fresh display.
    steps.clear();
    balloon.ShowBalloon();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return steps.size() >= 3; }, 5000));
    balloon.ShowBalloon();
    EXPECT_EQ(balloon.Alpha(), 255);
    EXPECT_TRUE(balloon.Showing());
    EXPECT_FALSE(balloon.Fading());
    balloon.DoClose();
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(balloon.Showing());
    PopupWindowTestAccess::SetTimeDivisor(1);
}

// The pointer entering during the fade holds the balloon opaque; leaving restarts the fade at
// 229. Entering during the display changes nothing.
TEST(BalloonOperator, PointerHoldsTheFade) {
    TestApp();
    PointerKept pointer;
    PopupWindowTestAccess::SetTimeDivisor(20);
    TCBalloonOperator balloon;
    balloon.SetOperatorName("Anna");
    balloon.move(500, 400);
    std::vector<int> steps;
    QObject::connect(&balloon, &TCBalloonOperator::faded, [&](int a) { steps.push_back(a); });
    balloon.ShowBalloon();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&balloon));
    QWidget elsewhere;
    elsewhere.setGeometry(50, 50, 80, 80);
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    QTest::mouseMove(&balloon, QPoint(110, 25));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return balloon.underMouse(); }, 5000));
    EXPECT_TRUE(balloon.Showing()) << "entering during the display changes nothing";
    QTest::mouseMove(&elsewhere, QPoint(10, 10));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return steps.size() >= 3; }, 5000));
    QTest::mouseMove(&balloon, QPoint(110, 25));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !balloon.Fading(); }, 5000));
    EXPECT_EQ(balloon.Alpha(), 255);
    const size_t held = steps.size();
    QTest::qWait(60);  // six fade steps of the short clock pass while the pointer holds it
    EXPECT_EQ(steps.size(), held);
    EXPECT_TRUE(balloon.isVisible());
    QTest::mouseMove(&elsewhere, QPoint(10, 10));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !balloon.isVisible(); }, 5000));
    EXPECT_EQ(steps[held], 229);
    PopupWindowTestAccess::SetTimeDivisor(1);
}

}  // namespace
}  // namespace Quillmead::Vostrel
