// The word chips as the operator meets them: words wrap at the control's width, only a press on
// a word's icon reports it, and the icon under the pointer shows its hot look.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "Controls/ChipFlow.h"
#include "ControlsTestApp.h"
#include "ui/LayoutCheck.h"

namespace {

TEST(ChipFlow, WordsWrapInTheLayoutAndOnlyTheirIconsRemoveThem) {
    AppFirst app;
    PointerKept pointer;
    TChipFlow flow;
    flow.resize(220, 100);
    flow.show();
    for (const char* w : {"售前/价格", "售后/维修/上门", "其他", "a rather long subject path"})
        flow.AddWord(QString::fromUtf8(w), QString::fromUtf8(w) + " hint");
    ASSERT_EQ(flow.Count(), 4);
    for (int i = 0; i < flow.Count(); ++i) {
        EXPECT_LE(flow.WordRect(i).right(), flow.width() - 1) << i;
        for (int j = 0; j < i; ++j) EXPECT_FALSE(flow.WordRect(i).intersects(flow.WordRect(j))) << i << j;
    }
    EXPECT_GT(flow.WordRect(3).top(), flow.WordRect(0).top());  // wrapped to a second row
    EXPECT_EQ(flow.ContentHeight(), flow.WordRect(3).bottom() + 1);
    EXPECT_EQ(flow.heightForWidth(220), flow.ContentHeight());

    QSignalSpy clicked(&flow, &TChipFlow::IconClicked);
    QTest::mouseClick(&flow, Qt::LeftButton, {}, flow.WordRect(1).topLeft() + QPoint(4, 4));
    EXPECT_EQ(clicked.count(), 0);  // the text part does nothing
    QTest::mouseMove(&flow, flow.IconRect(1).center());
    EXPECT_EQ(flow.HotWord(), 1);
    EXPECT_EQ(flow.WordAt(1).imageIndex, 1);
    QTest::mouseMove(&flow, flow.WordRect(1).topLeft() + QPoint(4, 4));
    EXPECT_EQ(flow.WordAt(1).imageIndex, 0);
    QTest::mouseClick(&flow, Qt::RightButton, {}, flow.IconRect(1).center());
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(&flow, Qt::LeftButton, {}, flow.IconRect(1).center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 1);
    EXPECT_EQ(flow.IndexOfHint(QString::fromUtf8("其他 hint")), 2);
    flow.RemoveAt(1);
    EXPECT_EQ(flow.IndexOfHint(QString::fromUtf8("其他 hint")), 1);
    flow.RemoveAt(7);  // out of range: nothing
    EXPECT_EQ(flow.Count(), 3);
    EXPECT_TRUE(LayoutCheck::Check(&flow).isEmpty());
    LayoutCheck::Grab(&flow, "chip-flow-three-words");
}

}  // namespace
