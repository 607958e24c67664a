// The slots of the lower right corner: each popup comes to rest clear of the windows held there
// and of the popups already up; held windows count while they show and leave with their end.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "tests/SliceWait.h"
#include "tests/forms/TestApp.h"
#include "ui/CornerStack.h"

namespace {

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
        const bool room = std::string(c.what).rfind("no room", 0) != 0;
        EXPECT_EQ(CornerStack::FreeSlot(area, size, c.taken).has_value(), room);
        if (room) {
            for (const QRect& t : c.taken) EXPECT_FALSE(t.intersects(QRect(slot, size)));
        }
    }
}

TEST(CornerStack, HeldWindowsCountWhileTheyShowAndListenersHearOfThem) {
    TestApp();
    auto held = std::make_unique<QWidget>();
    held->setGeometry(1000, 600, 200, 100);
    CornerStack::Hold(held.get());
    CornerStack::Hold(held.get());  // once is enough
    EXPECT_TRUE(CornerStack::Held().empty()) << "not shown yet";
    QObject context;
    int heard = 0;
    CornerStack::OnChanged(&context, [&] { ++heard; });
    held->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(held.get()));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return heard > 0; }, 2000));
    ASSERT_EQ(CornerStack::Held().size(), 1u);
    EXPECT_EQ(CornerStack::Held().front().size(), held->frameGeometry().size());
    EXPECT_TRUE(CornerStack::Held(held.get()).empty()) << "a window leaves itself out";
    held->hide();
    EXPECT_TRUE(CornerStack::Held().empty());
    held.reset();
    EXPECT_TRUE(CornerStack::Held().empty());
}

}  // namespace
