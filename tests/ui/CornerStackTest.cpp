// The slots of the lower right corner: each popup comes to rest clear of the windows held there
// and of the popups already up; held windows count while they show and leave with their end.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/SliceWait.h"
#include "tests/forms/TestApp.h"
#include "ui/CornerStack.h"

namespace {

// A slot is the top left point of the popup. The search climbs the right column from the bottom
// and moves left only when that column has no gap high enough. With a button at y 660 the popup
// rests at 660 - 50 = 610. With a toolbar down to 60 and popups from 100 on, the gap of 40 is too
// low for 50, so the next column starts at 1180 - 100 = 1080.
TEST(CornerStack, SlotsKeepClearOfWhatStandsInTheCorner) {
    const QRect area(0, 0, 1280, 720);
    const QSize size(100, 50);
    struct Case {
        const char* what;
        std::vector<QRect> taken;
        QPoint expected;
    } cases[] = {
        {"nothing there: the corner", {}, {1180, 670}},
        {"a button in the corner: straight above it", {QRect(1212, 660, 48, 48)}, {1180, 610}},
        {"a button above the corner: the corner", {QRect(1212, 500, 48, 48)}, {1180, 670}},
        {"a popup up already: above it", {QRect(1180, 670, 100, 50)}, {1180, 620}},
        {"a button and a popup above it", {QRect(1212, 660, 48, 48), QRect(1180, 580, 100, 50)}, {1180, 530}},
        {"a window the height of the column: left of it", {QRect(1000, 0, 280, 720)}, {900, 670}},
        {"a tall window and a button beside it",
         {QRect(1000, 100, 280, 620), QRect(950, 680, 40, 40)},
         {1180, 50}},
        {"a toolbar across the top and a tall window: left of the window",
         {QRect(0, 0, 1280, 60), QRect(1000, 80, 280, 640)},
         {900, 670}},
        {"popups stacked up to the toolbar: the column beside them",
         {QRect(0, 0, 1280, 60), QRect(1180, 100, 100, 620)},
         {1080, 670}},
        {"a toolbar and a tall window with popups beside it: the next column left",
         {QRect(0, 0, 1280, 60), QRect(1000, 80, 280, 640), QRect(900, 70, 100, 650)},
         {800, 670}},
        {"no room anywhere: the corner", {QRect(0, 0, 1280, 720)}, {1180, 670}},
        {"an empty rectangle takes nothing", {QRect()}, {1180, 670}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint slot = CornerStack::Slot(area, size, c.taken);
        EXPECT_EQ(slot, c.expected);
        // Read from the case's wording: a label starting with "no room" means that FreeSlot finds
        // nothing while Slot still falls back to the corner. Keep that start when renaming cases.
        const bool room = std::string(c.what).rfind("no room", 0) != 0;
        EXPECT_EQ(CornerStack::FreeSlot(area, size, c.taken).has_value(), room);
        if (room) {
            // Holds for every slot found, apart from the exact point. The fallback corner is left
            // out because it does overlap.
            for (const QRect& t : c.taken) EXPECT_FALSE(t.intersects(QRect(slot, size)));
        }
    }
}

// A card that keeps to its corner: where the right column has no room clear of everything, it
// stays in the column over the fewest held parts, unless a window of its own stands there.
TEST(CornerStack, TheColumnSlotKeepsToTheRightColumn) {
    // The card's column starts at 1067 - 332 = 735 and its lowest top is 666 - 398 = 268. With
    // both tab rows and the button held, 268 would cover the lower tabs and the button. A top of
    // 149 ends at 547, just above the button, and covers the lower tabs alone, so it wins.
    const QRect area(0, 0, 1067, 666);
    const QSize card(332, 398);
    const QRect titleBar(120, 0, 947, 30), toolbar(120, 30, 947, 75), upperTabs(704, 105, 363, 36),
        lowerTabs(704, 445, 363, 36), button(999, 547, 48, 48), assistant(593, 7, 375, 560);
    struct Case {
        const char* what;
        std::vector<QRect> taken;
        // Windows the card may not cover even when it has to cover something. The assistant
        // reaches from 7 down to 567 and meets the card at every height the column allows, so no
        // place is left.
        std::vector<QRect> kept;
        std::optional<QPoint> expected;
    } cases[] = {
        {"room in the column: the lowest free place", {titleBar, toolbar, upperTabs}, {}, QPoint(735, 268)},
        {"no room clear of all: over the fewest, the lowest of them",
         {titleBar, toolbar, upperTabs, lowerTabs, button},
         {},
         QPoint(735, 149)},
        {"a window of its own there: no place in the column",
         {titleBar, toolbar, upperTabs, lowerTabs, button, assistant},
         {assistant},
         std::nullopt},
        {"a card taller than the area", {}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The label picks the size as well: 700 is more than the area's 666, so even an empty
        // column has no place.
        const QSize size = std::string(c.what).rfind("a card taller", 0) == 0 ? QSize(332, 700) : card;
        EXPECT_EQ(CornerStack::ColumnSlot(area, size, c.taken, c.kept), c.expected);
    }
}

// A window placed anywhere in the part, rounded to the screen's pixels as the toolkit does it
// (its start and its size each on its own), ends inside the screen's own work area.
TEST(CornerStack, AWindowInTheWholePixelAreaStaysInsideTheScreensWorkArea) {
    struct Screen {
        QRect own;  // the work area in the screen's pixels
        QPoint origin;
    } screens[] = {
        {{0, 0, 1600, 1000}, {0, 0}},  {{0, 0, 1366, 768}, {0, 0}},       {{0, 0, 1365, 767}, {0, 0}},
        {{0, 25, 1920, 1055}, {0, 0}}, {{1920, 0, 1280, 984}, {1920, 0}},
    };
    for (const Screen& screen : screens)
        for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
            SCOPED_TRACE(std::to_string(screen.own.width()) + "x" + std::to_string(screen.own.height()) +
                         " at " + std::to_string(scale));
            // Pixels to the toolkit's units and back, both rounded to the nearest whole number.
            // The way back can gain a pixel: 767 at scale 2 is 383.5, rounded to 384, which gives
            // 768.
            const auto down = [&](int v) { return int(std::lround(v / scale)); };
            const auto up = [&](int v) { return int(std::lround(v * scale)); };
            const QPoint o = screen.origin;
            // The work area as the toolkit would report it: offsets are scaled from the screen's
            // origin, while the origin itself is not scaled.
            const QRect reported(o.x() + down(screen.own.x() - o.x()), o.y() + down(screen.own.y() - o.y()),
                                 down(screen.own.width()), down(screen.own.height()));
            const QRect part = CornerStack::WholePixelArea(reported, o, scale);
            ASSERT_TRUE(reported.contains(part));
            // Bounds what the safe part may cost, two units in each direction; without this an
            // empty part would pass the loops below.
            EXPECT_GE(part.width(), reported.width() - 2);
            EXPECT_GE(part.height(), reported.height() - 2);
            if (scale == 1.0) {
                EXPECT_EQ(part, reported) << "nothing is left out at scale 1";
            }
            // Tries every height that fits, each window standing on the lower edge.
            // QRect::bottom() is the last row inside, hence the + 1.
            for (int h = 1; h <= part.height(); ++h) {
                const int y = part.bottom() + 1 - h;  // at the lower edge, and at the top for the tallest
                // Start and size are rounded separately, so their errors can add up: at scale 1.5,
                // a start of 1 and a height of 1 give 2 + 2 = 4, though the true end is 3.
                const int ownTop = o.y() + up(y - o.y()), ownBottom = ownTop + up(h);
                // An assertion, so that the first bad height ends the test instead of reporting
                // each one that follows.
                ASSERT_GE(ownTop, screen.own.top()) << h;
                ASSERT_LE(ownBottom, screen.own.bottom() + 1) << "a window " << h << " high at " << y;
            }
            for (int w = 1; w <= part.width(); ++w) {
                const int x = part.right() + 1 - w;
                const int ownLeft = o.x() + up(x - o.x()), ownRight = ownLeft + up(w);
                ASSERT_GE(ownLeft, screen.own.left()) << w;
                ASSERT_LE(ownRight, screen.own.right() + 1) << "a window " << w << " wide at " << x;
            }
        }
}

TEST(CornerStack, HeldWindowsCountWhileTheyShowAndListenersHearOfThem) {
    TestApp();
    auto held = std::make_unique<QWidget>();
    held->setGeometry(1000, 600, 200, 100);
    CornerStack::Hold(held.get());
    // Holding the same window again must not add a second entry; the count of 1 below relies on
    // it.
    CornerStack::Hold(held.get());  // once is enough
    EXPECT_TRUE(CornerStack::Held().empty()) << "not shown yet";
    QObject context;
    int heard = 0;
    CornerStack::OnChanged(&context, [&] { ++heard; });
    held->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(held.get()));
    // The listener may hear of the window later than show() returns, so the test waits up to two
    // seconds for the first call.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return heard > 0; }, 2000));
    ASSERT_EQ(CornerStack::Held().size(), 1u);
    // The room taken includes the window's frame, so the size is compared with frameGeometry() and
    // not with the geometry set above.
    EXPECT_EQ(CornerStack::Held().front().size(), held->frameGeometry().size());
    // A window looking for its own place passes itself, or it would have to keep clear of where it
    // already stands.
    EXPECT_TRUE(CornerStack::Held(held.get()).empty()) << "a window leaves itself out";
    held->hide();
    EXPECT_TRUE(CornerStack::Held().empty());
    // The window was already hidden, so this shows that the list can still be asked after a held
    // window has been destroyed.
    held.reset();
    EXPECT_TRUE(CornerStack::Held().empty());
}

}  // namespace
