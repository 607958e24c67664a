// The call balloon as the operator sees it: its fixed size, the badge and lines with and without
// a name, the fold image while the call lasts and the close image after, the clicks, a drag that
// is not a click, and the countdown of an ended call on a short clock.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <vector>

#include "Controls/TBalloonForCall.h"
#include "ControlsTestApp.h"
#include "SliceWait.h"
#include "ui/Compositing.h"
#include "ui/CompositingTestAccess.h"
#include "ui/LayoutCheck.h"
#include "ui/PopupWindow.h"
#include "ui/PopupWindowTestAccess.h"

namespace Quillmead::Vostrel {
namespace {

struct CallCase {
    const char* state;
    QString stateText, duration, name, number, location;
    int kind;
    bool repeated, ringType;
    QString badge, firstLine;
    bool fold;
};

const CallCase kCalls[] = {
    {"ringing", "振铃中", "00:05", "张三", "13800138000", "广东·深圳", 0, false, true, "张", "张三", true},
    {"talking-no-name", "通话中", "01:12", "", "13800138027", "浙江·杭州", 1, true, true, "27", "13800138027",
     true},
    {"wrap-up", "整理中", "00:00", "Bartholomew Maximilian Longname", "02112345678",
     "一个非常非常长的地址说明文字会被截断", 2, false, false, "B", "Bartholomew Maximilian Longname", true},
    {"ended", "通话结束", "03:40", "李四", "5", "", 4, false, false, "李", "李四", false},
    {"no-header", "", "", "", "7", "", 4, false, false, "7", "7", false},
};

TEST(CallBalloon, StatesLayout) {
    TestApp();
    for (const CallCase& c : kCalls) {
        SCOPED_TRACE(c.state);
        TBalloonForCall balloon(nullptr, 1.0);
        balloon.SetKind(11);
        balloon.SetCallInfo(c.stateText, c.duration, c.name, c.number, c.location, c.kind, c.repeated,
                            c.ringType);
        EXPECT_EQ(balloon.size(), QSize(332, 142)) << "whatever the texts";
        EXPECT_EQ(balloon.Kind(), c.kind);
        EXPECT_EQ(balloon.BadgeText(), c.badge);
        EXPECT_EQ(balloon.FirstLine(), c.firstLine);
        EXPECT_EQ(balloon.ShowsFold(), c.fold);
        EXPECT_EQ(balloon.windowTitle(),
                  c.stateText.isEmpty() ? QStringLiteral("BalloonForCall") : c.stateText);
        balloon.move(300, 300);
        balloon.ShowCallBalloon();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&balloon));
        EXPECT_EQ(balloon.CountingDown(), !c.fold) << "a running call stays";
        EXPECT_EQ(LayoutCheck::Check(&balloon).join('\n').toStdString(), "");
        EXPECT_FALSE(LayoutCheck::Grab(&balloon, QStringLiteral("call-balloon-%1").arg(c.state)).isEmpty());
        balloon.HideCallBalloon();
    }
    // Badge colours: ring type and repeated call, ring type only, none.
    TBalloonForCall b;
    b.SetCallInfo("振铃中", "", "A", "1", "", 16, true, true);
    EXPECT_EQ(b.BadgeFill(), QColor(255, 221, 205));
    EXPECT_EQ(b.Kind(), 0) << "state 16 keeps the state";
    b.SetCallInfo("振铃中", "", "A", "1", "", 16, false, true);
    EXPECT_EQ(b.BadgeFill(), QColor(255, 229, 190));
    b.SetCallInfo("振铃中", "", "A", "1", "", 16, true, false);
    EXPECT_EQ(b.BadgeFill(), QColor(230, 238, 255));
    b.SetCallInfo("", "", "", "", "", 16, false, false);
    EXPECT_EQ(b.BadgeText(), "");
}

// Without a compositing manager the balloon shows its body alone, so no black shadow surrounds
// it; with one the shadow round it is drawn.
TEST(CallBalloon, WithoutACompositorTheBalloonIsItsBodyAlone) {
    TestApp();
    for (const int composited : {0, 1, 0}) {
        SCOPED_TRACE(composited);
        const CompositingTestAccess::Forced forced(composited);
        TBalloonForCall balloon(nullptr, 1.0);
        balloon.SetCallInfo("通话中", "00:10", "张三", "13800138000", "", 1, false, true);
        balloon.move(300, 300);
        balloon.ShowCallBalloon();
        if (composited) {
            EXPECT_TRUE(balloon.mask().isEmpty());
        } else {
            const QRect body = balloon.mask().boundingRect();
            EXPECT_GT(body.left(), 0);
            EXPECT_GT(body.top(), 0);
            EXPECT_EQ(body.right(), balloon.width() - 1 - body.left());
            EXPECT_EQ(body.bottom(), balloon.height() - 1 - body.top());
            // What the body shows is opaque to its corners: nothing there would show black.
            const QImage drawn = balloon.grab().toImage();
            const double ratio = drawn.devicePixelRatio();
            for (const QPoint corner :
                 {body.topLeft(), body.topRight(), body.bottomLeft(), body.bottomRight()})
                EXPECT_EQ(drawn.pixelColor((QPointF(corner) * ratio).toPoint()).alpha(), 255)
                    << corner.x() << "," << corner.y();
        }
        balloon.HideCallBalloon();
    }
}

TEST(CallBalloon, FoldCloseAndBodyClicks) {
    TestApp();
    struct Case {
        int kind;
        bool fold;       // the top-right image folds and never hides
        bool bodyClick;  // a body click reaches the manager
    } cases[] = {{0, true, true},  {1, true, true},   {2, true, true},
                 {3, false, true}, {4, false, false}, {13, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TBalloonForCall balloon;
        balloon.SetCallInfo("通话中", "00:01", "张三", "138", "北京", c.kind, false, false);
        int folds = 0, bodies = 0, closes = 0;
        balloon.OnFoldClick = [&](TBalloonForCall*) { ++folds; };
        balloon.OnBalloonClick = [&](TBalloonForCall*) { ++bodies; };
        balloon.OnClose = [&](TBalloonForCall*) { ++closes; };
        balloon.move(200, 200);
        balloon.ShowCallBalloon();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&balloon));
        QTest::mouseClick(&balloon, Qt::LeftButton, {}, QPoint(150, 100));
        EXPECT_EQ(bodies, c.bodyClick ? 1 : 0);
        QTest::mouseClick(&balloon, Qt::LeftButton, {}, balloon.CloseRect().center());
        EXPECT_EQ(folds, c.fold ? 1 : 0);
        EXPECT_EQ(balloon.isVisible(), c.fold);
        EXPECT_EQ(closes, c.fold ? 0 : 1);
        balloon.HideCallBalloon();
    }
}

// A press, a move and a release drag the balloon and click nothing; a press and release without
// a move is a click.
TEST(CallBalloon, ADragIsNotAClick) {
    TestApp();
    TBalloonForCall balloon;
    balloon.SetCallInfo("振铃中", "00:01", "张三", "138", "北京", 0, false, false);
    int bodies = 0;
    balloon.OnBalloonClick = [&](TBalloonForCall*) { ++bodies; };
    balloon.move(200, 200);
    balloon.ShowCallBalloon();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&balloon));
    const QPoint start = balloon.pos();
    SendMouse(&balloon, QEvent::MouseButtonPress, QPoint(150, 100));
    SendMouse(&balloon, QEvent::MouseMove, QPoint(170, 110), Qt::NoButton, Qt::LeftButton);
    SendMouse(&balloon, QEvent::MouseMove, QPoint(190, 120), Qt::NoButton, Qt::LeftButton);
    SendMouse(&balloon, QEvent::MouseButtonRelease, QPoint(190, 120), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(bodies, 0);
    EXPECT_NE(balloon.pos(), start);
    QTest::mouseClick(&balloon, Qt::LeftButton, {}, QPoint(150, 100));
    EXPECT_EQ(bodies, 1);
}

// An ended call waits 30 ticks, another state 60, then six fade steps; the pointer holds it.
TEST(CallBalloon, EndedCallFadesOnAShortClock) {
    TestApp();
    PointerKept pointer;
    QCursor::setPos(5, 5);  // away from where the balloons go
    PopupWindowTestAccess::SetTimeDivisor(50);
    for (auto [kind, wait] : {std::pair{4, 30}, std::pair{3, 60}}) {
        SCOPED_TRACE(kind);
        TBalloonForCall balloon;
        balloon.SetCallInfo("通话结束", "03:00", "张三", "138", "", kind, false, false);
        balloon.move(600, 500);  // away from the pointer, which would hold it
        std::vector<int> steps;
        int ticksAtFirst = -1;
        QObject::connect(&balloon, &TBalloonForCall::faded, [&](int p) {
            if (steps.empty()) ticksAtFirst = balloon.Ticks();
            steps.push_back(p);
        });
        balloon.ShowCallBalloon();
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !balloon.isVisible(); }, 5000));
        EXPECT_EQ(ticksAtFirst, wait + 1);
        EXPECT_EQ(steps, (std::vector<int>{100, 80, 60, 40, 20, 0}));
        EXPECT_FALSE(balloon.IsShown());
    }
    PopupWindowTestAccess::SetTimeDivisor(1);
}

}  // namespace
}  // namespace Quillmead::Vostrel
