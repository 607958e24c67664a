// The borderless frame on a desk of two screens (1920 x 1080 primary, 1280 x 1024 to its right):
// the resize bands, a window pushed off every screen brought back, maximise on the screen that
// holds the window's centre and restore, and a resize by the mouse where the window manager does
// none (offscreen has none).

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "MainFormTestKit.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;

TEST_F(MainWindowTest, TheResizeBandsLieAtTheRightTheTopAndTheBottomOnly) {
    TMainForm& form = Open();
    form.setGeometry(100, 100, 1300, 800);
    const int w = form.width(), h = form.height();
    const struct {
        QPoint at;
        Qt::Edges area;
    } cases[] = {
        {{w - 1, 0}, Qt::TopEdge | Qt::RightEdge},
        {{w - 6, 6}, Qt::TopEdge | Qt::RightEdge},
        {{w - 1, h - 1}, Qt::BottomEdge | Qt::RightEdge},
        {{w - 6, h / 2}, Qt::RightEdge},
        {{w - 7, h / 2}, Qt::Edges{}},
        {{w / 2, h - 6}, Qt::BottomEdge},
        {{w / 2, h - 7}, Qt::Edges{}},
        {{w / 2, 0}, Qt::TopEdge},
        {{w / 2, 6}, Qt::TopEdge},
        {{w / 2, 7}, Qt::Edges{}},
        {{0, h / 2}, Qt::Edges{}},
        {{0, 0}, Qt::TopEdge},
        {{3, h - 1}, Qt::BottomEdge},
    };
    for (const auto& c : cases) EXPECT_EQ(form.HitTest(c.at), c.area) << c.at.x() << "," << c.at.y();
}

TEST_F(MainWindowTest, AWindowOffEveryScreenIsBroughtBack) {
    TMainForm& form = Open();
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2) << "the test desk has two screens";
    const QRect box = form.GetScreenWorkArea();
    EXPECT_EQ(box, QRect(0, 0, 3200, 1080));
    const int w = 1300, h = 800;
    const struct {
        QPoint placed;
        QPoint expected;
    } cases[] = {
        // Beyond the right edge: flush with it.
        {{3200, 100}, {3200 - w, 100}},
        // Less than 15 px visible at the left: to the left edge of its screen.
        {{-w + 10, 100}, {0, 100}},
        // Below the bottom: flush with it.
        {{200, 1070}, {200, 1080 - h}},
        // Enough of it visible: left where it is.
        {{-w + 20, 100}, {-w + 20, 100}},
        {{3200 - 20, 100}, {3200 - 20, 100}},
    };
    for (const auto& c : cases) {
        form.setGeometry(QRect(c.placed, QSize(w, h)));
        Quillmead::Vostrel::Test::Settle();  // the platform's answer to the move
        form.HandleOffscreen();
        EXPECT_EQ(form.geometry().topLeft(), c.expected) << c.placed.x() << "," << c.placed.y();
    }
}

TEST_F(MainWindowTest, MaximiseFillsTheScreenHoldingTheWindowsCentreAndRestoreGoesBack) {
    TMainForm& form = Open();
    const QRect before(2000, 100, 1100, 800);  // on the right screen
    form.setMinimumSize(800, 600);
    form.setGeometry(before);
    Quillmead::Vostrel::Test::Settle();  // the platform's answer to the move
    // The title bar's maximise button publishes this event.
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_TITLEBAR_MAX_CLICK,
                                       std::make_shared<CNormalBoolData>(MSG_ON_TITLEBAR_MAX_CLICK, true));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return form.geometry() == QGuiApplication::screens().at(1)->availableGeometry(); }, 5000));
    EXPECT_EQ(form.geometry(), QGuiApplication::screens().at(1)->availableGeometry());
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_TITLEBAR_MAX_CLICK,
                                       std::make_shared<CNormalBoolData>(MSG_ON_TITLEBAR_MAX_CLICK, false));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return form.geometry() == before; }, 5000));
    EXPECT_EQ(form.geometry(), before);
}

TEST_F(MainWindowTest, TheRightBandResizesTheWindowByTheMouse) {
    TMainForm& form = Open();
    form.setGeometry(100, 100, 1300, 800);
    Quillmead::Vostrel::Test::Settle();  // the platform's answer to the move
    // The press lands on whatever pane lies under the band, as the operator's does.
    const QPoint start(form.width() - 3, form.height() / 2);
    QWidget* under = form.childAt(start);
    ASSERT_NE(under, nullptr);
    const QPoint local = under->mapFrom(&form, start);
    QTest::mousePress(under, Qt::LeftButton, {}, local);
    // The hand moves on; the pane under it moves with the growing window, the window's left
    // edge does not.
    QTest::mouseMove(&form, start + QPoint(60, 0));
    QTest::mouseMove(&form, start + QPoint(120, 0));
    QTest::mouseRelease(&form, Qt::LeftButton, {}, start + QPoint(120, 0));
    EXPECT_EQ(form.width(), 1420);
    EXPECT_EQ(form.geometry().left(), 100) << "a resize at the right keeps the left edge";
}

}  // namespace
}  // namespace Quillmead::Vostrel
