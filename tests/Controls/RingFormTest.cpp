// The ringing card as the operator sees it: its size and rows per ring mode, the buttons and
// their places per mode and initiator, clicks giving their codes, the answer slide of an inner
// call, the slide-in from above the screen and the fade (on a short clock), the pointer holding
// a fade, and the duration text.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <tuple>
#include <vector>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Controls/UnitRingForm.h"
#include "ControlsTestApp.h"
#include "SliceWait.h"
#include "TempDir.h"
#include "ui/Compositing.h"
#include "ui/CompositingTestAccess.h"
#include "ui/LayoutCheck.h"
#include "ui/PopupWindow.h"
#include "ui/PopupWindowTestAccess.h"

namespace Quillmead::Vostrel {
namespace {

struct RingCase {
    const char* state;
    int mode;
    bool initiator;
    QString status, name, number, region, hotline, ivr, group;
    bool vip, repeat;
    std::vector<TRingForm::Button> buttons;
};

TEST(RingForm, ModesLayout) {
    TestApp();
    const RingCase cases[] = {
        {"customer",
         0,
         false,
         "振铃中",
         "张三",
         "13800138000",
         "广东·深圳",
         "4008-123-456",
         "售后服务",
         "VIP组",
         true,
         true,
         {TRingForm::Detail, TRingForm::Answer}},
        {"customer-no-name-no-ivr",
         0,
         false,
         "振铃中",
         "",
         "13800138000",
         "浙江·杭州",
         "4008",
         "",
         "普通组",
         false,
         false,
         {TRingForm::Detail, TRingForm::Answer}},
        {"customer-long",
         0,
         false,
         "振铃中",
         "一个非常非常非常长的客户名字会被截断显示",
         "021",
         "",
         "一个很长很长很长很长很长很长很长很长的热线名称",
         "IVR",
         "组",
         true,
         false,
         {TRingForm::Detail, TRingForm::Answer}},
        {"inner-call",
         1,
         false,
         "振铃中",
         "李四",
         "",
         "",
         "",
         "",
         "技术支持部",
         false,
         false,
         {TRingForm::Answer, TRingForm::HangUp}},
        {"inner-initiator",
         1,
         true,
         "振铃中",
         "王五",
         "",
         "",
         "",
         "",
         "销售部",
         false,
         false,
         {TRingForm::HangUp}},
    };
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.state);
        TRingForm card(nullptr, 1.0, nullptr);
        EXPECT_EQ(card.size(), QSize(320, 386)) << "margin 20 before placing";
        card.RingMode = c.mode;
        card.IsInitiator = c.initiator;
        card.PlaceRingForm(c.initiator);
        EXPECT_EQ(card.Margin(), 26);
        EXPECT_EQ(card.size(), QSize(332, 398));
        card.ResetRingDuration();
        card.UpdateCallInfo(c.status, c.name, c.number, c.region, c.hotline, c.ivr, c.group, c.vip, c.repeat);
        EXPECT_EQ(card.MainLine(), c.name.isEmpty() ? c.number : c.name);
        EXPECT_EQ(card.ShowsNumberLine(), !c.name.isEmpty() && c.name != c.number);
        for (TRingForm::Button b : {TRingForm::Answer, TRingForm::Detail, TRingForm::HangUp}) {
            const bool shown = std::find(c.buttons.begin(), c.buttons.end(), b) != c.buttons.end();
            EXPECT_EQ(!card.ButtonRect(b).isEmpty(), shown) << b;
        }
        if (c.initiator) {
            EXPECT_EQ(card.ButtonRect(TRingForm::HangUp).topLeft(), QPoint(26 + 116, 26 + 245));
        }
        if (c.mode == 0) {
            EXPECT_EQ(card.ButtonRect(TRingForm::Detail).topLeft(), QPoint(26 + 65, 26 + 245));
            EXPECT_EQ(card.ButtonRect(TRingForm::Answer).topLeft(), QPoint(26 + 167, 26 + 245));
        }
        card.ShowRingForm();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
        // Looked at where it comes to rest, once it has slid in.
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !card.Sliding(); }, 5000));
        EXPECT_TRUE(card.windowFlags() & Qt::WindowDoesNotAcceptFocus);
        EXPECT_EQ(card.Duration(), "00:00");
        EXPECT_EQ(LayoutCheck::Check(&card).join('\n').toStdString(), "");
        EXPECT_FALSE(LayoutCheck::Grab(&card, QStringLiteral("ring-%1").arg(c.state)).isEmpty());
        card.HideRingForm();
        EXPECT_FALSE(card.IsInitiator) << "hiding clears the initiator";
    }
    for (auto [in, out] : {std::pair{-5, 100}, std::pair{250, 100}, std::pair{0, 0}, std::pair{60, 60}})
        EXPECT_EQ(TRingForm::ClampOpacity(in), out);
}

// The card moves through 31 offsets: centred, it slides down from above the screen and comes to
// rest 6 pixels below the top at scale 1; in the corner it rises from below into the lower right
// corner of the work area. A second show without a new ring does not slide again.
TEST(RingForm, SlidesInFromAboveOrRisesIntoTheCorner) {
    TestApp();
    PopupWindowTestAccess::SetTimeDivisor(10);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool centred : {true, false}) {
        SCOPED_TRACE(centred ? "centred" : "corner");
        TRingForm card;
        card.PlaceRingForm(centred);
        card.ResetRingDuration();
        card.UpdateCallInfo("振铃中", "张三", "138", "", "", "", "", false, false);
        std::vector<int> tops;
        card.ShowRingForm();
        EXPECT_EQ(card.y(), centred ? -card.height() : area.bottom() + 1 - 398 + 374);
        EXPECT_TRUE(card.Sliding());
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                if (tops.empty() || tops.back() != card.y()) tops.push_back(card.y());
                return !card.Sliding();
            },
            5000));
        if (centred) {
            EXPECT_EQ(card.y(), 2 * 15 - 398 + 374);
            EXPECT_EQ(card.y(), 6);
            EXPECT_EQ(card.x(), area.left() + (area.width() - card.width()) / 2);
            EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end())) << "always downwards";
        } else {
            EXPECT_EQ(card.pos(), QPoint(area.right() + 1 - card.width(), area.bottom() + 1 - card.height()));
            EXPECT_TRUE(std::is_sorted(tops.rbegin(), tops.rend())) << "always upwards";
        }
        EXPECT_EQ(card.RestPlace(), card.pos());
        card.ShowRingForm();
        EXPECT_FALSE(card.Sliding());
    }
    EXPECT_EQ(TRingForm::kSlideOffsets[30], 374);
    PopupWindowTestAccess::SetTimeDivisor(1);
}

// Without a compositing manager the card is shaped to its body, so its shadow cannot show black
// round it; with one the whole window, shadow and all, is drawn.
TEST(RingForm, ShapedToItsBodyWithoutACompositor) {
    TestApp();
    for (const bool composited : {false, true}) {
        const CompositingTestAccess::Forced forced(composited);
        TRingForm card;
        card.PlaceRingForm(false);
        if (composited) {
            EXPECT_TRUE(card.mask().isEmpty());
        } else {
            EXPECT_EQ(card.mask().boundingRect(), QRect(26, 26, 280, 346));
        }
    }
}

// Buttons by click: a customer call's answer fades the card out (code 0), view information
// gives 1 and changes nothing; an inner call's answer slides the hang-up button to the centre in
// 13 steps without closing (code 0); hang up fades out (code 2).
TEST(RingForm, ButtonClicks) {
    TestApp();
    PopupWindowTestAccess::SetTimeDivisor(10);
    std::vector<int> codes;
    TRingForm card;
    card.OnRingBtnClick = [&](TRingForm* f, int code) {
        EXPECT_EQ(f, &card);
        codes.push_back(code);
    };
    card.PlaceRingForm(false);
    card.move(card.x(), 200);
    card.ResetRingDuration();
    card.UpdateCallInfo("振铃中", "张三", "138", "北京", "400", "", "组", false, false);
    card.ShowRingForm();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !card.Sliding(); }, 5000));
    QTest::mouseClick(&card, Qt::LeftButton, {}, card.ButtonRect(TRingForm::Detail).center());
    EXPECT_EQ(codes, std::vector<int>{1});
    EXPECT_FALSE(card.Fading());
    QTest::mouseClick(&card, Qt::LeftButton, {}, card.ButtonRect(TRingForm::Answer).center());
    EXPECT_EQ(codes, (std::vector<int>{1, 0}));
    EXPECT_TRUE(card.Fading());
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !card.isVisible(); }, 5000));
    EXPECT_FALSE(card.IsShownFlag());

    // An inner call.
    codes.clear();
    card.RingMode = 1;
    card.ResetRingDuration();
    card.UpdateCallInfo("振铃中", "李四", "", "", "", "", "技术支持部", false, false);
    card.ShowRingForm();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !card.Sliding(); }, 5000));
    card.move(card.x(), 200);
    const QRect answer = card.ButtonRect(TRingForm::Answer);
    ASSERT_FALSE(answer.isEmpty());
    QTest::mouseClick(&card, Qt::LeftButton, {}, answer.center());
    EXPECT_EQ(codes, std::vector<int>{0});
    EXPECT_TRUE(card.AnswerSliding());
    EXPECT_TRUE(card.ButtonRect(TRingForm::Answer).isEmpty()) << "the answer button goes at once";
    std::vector<int> offsets;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            if (offsets.empty() || offsets.back() != card.HangUpOffset())
                offsets.push_back(card.HangUpOffset());
            return offsets.back() == 0;
        },
        5000));
    ASSERT_LT(offsets.size(), 40u);
    // Seen on the way: steps of 50, 46, 38, 30, 22, 18, 14, 10, 8, 6, 4, 2, 0, always leftwards.
    const std::vector<int> schedule = {51, 50, 46, 38, 30, 22, 18, 14, 10, 8, 6, 4, 2, 0};
    for (int d : offsets) EXPECT_NE(std::find(schedule.begin(), schedule.end(), d), schedule.end()) << d;
    EXPECT_TRUE(std::is_sorted(offsets.rbegin(), offsets.rend()));
    EXPECT_EQ(offsets.back(), 0);
    EXPECT_EQ(card.ButtonRect(TRingForm::HangUp).topLeft(), QPoint(26 + 116, 26 + 245));
    EXPECT_TRUE(card.isVisible()) << "answering an inner call keeps the card";
    EXPECT_FALSE(card.Fading());
    LayoutCheck::Grab(&card, "ring-inner-answered");
    // A click where the answer button stood does nothing.
    QTest::mouseClick(&card, Qt::LeftButton, {}, answer.center());
    EXPECT_EQ(codes, std::vector<int>{0});
    QTest::mouseClick(&card, Qt::LeftButton, {}, card.ButtonRect(TRingForm::HangUp).center());
    EXPECT_EQ(codes, (std::vector<int>{0, 2}));
    EXPECT_TRUE(card.Fading());
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !card.isVisible(); }, 5000));
    PopupWindowTestAccess::SetTimeDivisor(1);
}

// The fade: 100, 80, 60, 40, 20, 0 percent and hidden; the pointer entering stops it where it is.
TEST(RingForm, FadeAndPointerHold) {
    TestApp();
    PointerKept pointer;
    PopupWindowTestAccess::SetTimeDivisor(10);
    TRingForm card;
    card.PlaceRingForm(false);
    card.ResetRingDuration();
    card.UpdateCallInfo("通话中", "张三", "138", "", "", "", "", false, false);
    card.ShowRingForm();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !card.Sliding(); }, 5000));
    card.move(card.x(), 300);
    QWidget elsewhere;
    elsewhere.setGeometry(0, 0, 50, 50);
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    QTest::mouseMove(&elsewhere, QPoint(10, 10));
    std::vector<int> steps;
    QObject::connect(&card, &TRingForm::faded, [&](int p) { steps.push_back(p); });
    int closes = 0;
    card.OnClose = [&](TRingForm*) { ++closes; };
    card.StartClosing();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return steps.size() >= 2; }, 5000));
    QTest::mouseMove(&card, QPoint(100, 100));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !card.Fading(); }, 5000));
    EXPECT_DOUBLE_EQ(card.windowOpacity(), 1.0);
    EXPECT_TRUE(card.isVisible());
    const size_t held = steps.size();
    QTest::mouseMove(&elsewhere, QPoint(10, 10));
    card.StartClosing();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !card.isVisible(); }, 5000));
    EXPECT_EQ(steps.back(), 0);
    EXPECT_EQ(steps[held], steps[held - 1] - 20) << "a later fade goes on from where it stopped";
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(steps.front(), 100);
    PopupWindowTestAccess::SetTimeDivisor(1);
}

// The general setting divides the card's slide and fade steps (10 and 100 ms) and nothing
// else: the shortened card slides to its place at the clock's pace, a step a frame at most (its
// 31 steps of a millisecond in four moves or so, not 31 that no screen shows), and fades through
// its six steps.
TEST(RingForm, TimeDivisorShortensSlideAndFadeSteps) {
    TestApp();
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    struct Restore {
        GeneralConfig* general;
        ~Restore() { general->RingCardTimeDivisor = 1; }
    } restore{general};
    for (auto [divisor, slide, fade] : {std::tuple{1, 10, 100}, std::tuple{10, 1, 10}, std::tuple{0, 10, 100},
                                        std::tuple{-4, 10, 100}, std::tuple{1000, 1, 1}}) {
        general->RingCardTimeDivisor = divisor;
        EXPECT_EQ(TRingForm::StepMs(10), slide) << divisor;
        EXPECT_EQ(TRingForm::StepMs(100), fade) << divisor;
    }
    general->RingCardTimeDivisor = 10;
    TRingForm card;
    card.PlaceRingForm(false);
    card.ResetRingDuration();
    card.UpdateCallInfo("振铃中", "张三", "138", "", "", "", "", false, false);
    std::vector<int> tops;
    card.ShowRingForm();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            if (tops.empty() || tops.back() != card.y()) tops.push_back(card.y());
            return !card.Sliding();
        },
        5000));
    EXPECT_EQ(card.pos(), card.RestPlace()) << "in its corner";
    EXPECT_TRUE(std::is_sorted(tops.rbegin(), tops.rend())) << "rising";
    // The start and a move a frame (of 10 ms) over the 31 ms the shortened slide lasts.
    EXPECT_LE(tops.size(), 5u) << "a move a frame at most";
    std::vector<int> steps;
    QObject::connect(&card, &TRingForm::faded, [&](int p) { steps.push_back(p); });
    card.StartClosing();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !card.isVisible(); }, 5000));
    EXPECT_EQ(steps, (std::vector<int>{100, 80, 60, 40, 20, 0}));
}

// The step an animation shows at a tick: the next one, or the one due by the clock when the
// steps are shorter than the frames (or the tick came late), never past the last.
TEST(RingForm, StepDueFollowsTheClockAStepAFrameAtMost) {
    struct Case {
        qint64 elapsed;
        int stepMs, next, last, due;
    };
    for (const Case c : {Case{10, 10, 0, 30, 0}, Case{20, 10, 1, 30, 1}, Case{9, 10, 0, 30, 0},
                         Case{45, 10, 1, 30, 3}, Case{10, 1, 0, 30, 9}, Case{30, 1, 20, 30, 29},
                         Case{40, 1, 30, 30, 30}, Case{500, 1, 4, 12, 12}, Case{0, 0, 0, 12, 0}})
        EXPECT_EQ(TRingForm::StepDue(c.elapsed, c.stepMs, c.next, c.last), c.due)
            << c.elapsed << " ms, steps of " << c.stepMs << ", next " << c.next;
}

// The duration counts on a monotonic clock in whole minutes and seconds; an unreadable head
// picture leaves the circle empty and nothing breaks.
TEST(RingForm, DurationAndBadPicture) {
    TestApp();
    TRingForm card;
    card.ResetRingDuration();
    EXPECT_EQ(card.Duration(), "00:00");
    QTest::qWait(1100);  // a second of the monotonic clock the duration reads
    card.UpdateRingDuration();
    EXPECT_EQ(card.Duration(), "00:01");
    const auto dir = MakeTempDir("vostrel_ring_");
    const QString broken = QString::fromStdString((dir / "head.png").string());
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    card.RingMode = 1;
    card.SetHeadImage(broken);
    card.SetHeadImage("");
    card.SetCallText("李四", "部门");
    card.ShowRingForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    EXPECT_FALSE(card.grab().isNull());
    card.HideRingForm();
}

}  // namespace
}  // namespace Quillmead::Vostrel
