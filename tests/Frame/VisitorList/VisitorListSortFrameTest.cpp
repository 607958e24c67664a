// The sort page of the options dialog as the operator uses it: the grid's captions split into
// the free list and the sort keys, moved by the buttons and by dragging, the defaults button,
// and the confirmation that hands keys and direction to the visitor list.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Common/config/GeneralConfig.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "Frame/VisitorList/UnitVisitorListSortFrame.h"
#include "SliceWait.h"
#include "forms/TestApp.h"
#include "model/VisitorSort.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

class VisitorListSortPage : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        AppConfigTestAccess::Reset();
        GeneralConfig* general = AppConfig::GetGeneralConfig();
        general->MinFormGridCol = "空白=26,访客ID=90,状态=60,姓名=120,等待时长=80";
        general->SortGridTitle = "等待时长,状态,没有";
        general->SortAscend = false;
        list = std::make_unique<TVisitorListFrame>();
        list->Init();
        page = std::make_unique<TVisitorListSortFrame>(nullptr, list.get());
        page->resize(517, 370);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        page->InitShowState();
    }
    void TearDown() override {
        page.reset();
        list.reset();
        VisitorSortColumns.clear();
        VisitorSortAscending = true;
        AppConfigTestAccess::Reset();
    }
    static std::vector<std::string> Items(QListWidget* l) {
        std::vector<std::string> out;
        for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
        return out;
    }
    static QPoint At(QListWidget* l, int row) { return l->visualItemRect(l->item(row)).center(); }
    static void Pick(QListWidget* l, int row) {
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, At(l, row));
        Quillmead::Vostrel::Test::Settle();
    }
    static void Click(QPushButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        Quillmead::Vostrel::Test::Settle();
    }
    // Drags the selected item of `from` to a point of `to`.
    static void Drag(QListWidget* from, int row, QListWidget* to, QPoint onto) {
        QTest::mousePress(from->viewport(), Qt::LeftButton, {}, At(from, row));
        QTest::mouseMove(from->viewport(), At(from, row) + QPoint(30, 30));
        QTest::mouseMove(to->viewport(), onto);
        QTest::mouseRelease(to->viewport(), Qt::LeftButton, {}, onto);
        Quillmead::Vostrel::Test::Settle();
    }

    std::unique_ptr<TVisitorListFrame> list;
    std::unique_ptr<TVisitorListSortFrame> page;
};

using V = std::vector<std::string>;

TEST_F(VisitorListSortPage, VisitorListSortPageLayoutAndButtons) {
    // Keys that are no column are in neither list.
    EXPECT_EQ(Items(page->ListBoxAllList), (V{"访客ID", "姓名"}));
    EXPECT_EQ(Items(page->ListBoxSortList), (V{"等待时长", "状态"}));
    EXPECT_FALSE(page->CheckBoxAscend->isChecked());
    EXPECT_FALSE(page->ButtonDelete->isEnabled());
    EXPECT_FALSE(page->ButtonUp->isEnabled());
    EXPECT_FALSE(page->ButtonDown->isEnabled());
    EXPECT_EQ(LayoutCheck::Check(page.get()).join('\n').toStdString(), "");
    EXPECT_FALSE(LayoutCheck::Grab(page.get(), "visitor-sort-page").isEmpty());

    Pick(page->ListBoxSortList, 0);
    EXPECT_FALSE(page->ButtonUp->isEnabled());
    EXPECT_TRUE(page->ButtonDown->isEnabled());
    Click(page->ButtonDown);
    EXPECT_EQ(Items(page->ListBoxSortList), (V{"状态", "等待时长"}));
    EXPECT_EQ(page->ListBoxSortList->currentRow(), 1);
    EXPECT_FALSE(page->ButtonDown->isEnabled());
    EXPECT_TRUE(page->ButtonUp->isEnabled());

    // A middle caption leaves: the one that took its place is selected.
    Pick(page->ListBoxAllList, 0);
    Click(page->ButtonAdd);
    EXPECT_EQ(Items(page->ListBoxSortList), (V{"状态", "等待时长", "访客ID"}));
    EXPECT_EQ(page->ListBoxAllList->currentRow(), 0);  // 姓名 took its place
    Click(page->ButtonAdd);
    EXPECT_TRUE(Items(page->ListBoxAllList).empty());
    EXPECT_EQ(page->ListBoxAllList->currentRow(), -1);
    EXPECT_FALSE(page->ButtonAdd->isEnabled());
    EXPECT_EQ(LayoutCheck::Check(page.get()).join('\n').toStdString(), "");
    EXPECT_FALSE(LayoutCheck::Grab(page.get(), "visitor-sort-page-all-keys").isEmpty());

    Click(page->ButtonSetDefault);
    EXPECT_EQ(Items(page->ListBoxSortList), (V{"状态", "等待时长"}));
    EXPECT_EQ(Items(page->ListBoxAllList), (V{"访客ID", "姓名"}));
}

TEST_F(VisitorListSortPage, DraggingMovesCaptionsAndConfirmingSetsTheListsKeys) {
    // Onto the empty area of the keys: appended as the least significant key.
    Pick(page->ListBoxAllList, 1);
    Drag(page->ListBoxAllList, 1, page->ListBoxSortList,
         QPoint(20, page->ListBoxSortList->viewport()->height() - 5));
    EXPECT_EQ(Items(page->ListBoxSortList), (V{"等待时长", "状态", "姓名"}));
    // Onto an item: inserted before it.
    Pick(page->ListBoxAllList, 0);
    Drag(page->ListBoxAllList, 0, page->ListBoxSortList, At(page->ListBoxSortList, 0));
    EXPECT_EQ(Items(page->ListBoxSortList), (V{"访客ID", "等待时长", "状态", "姓名"}));
    EXPECT_TRUE(Items(page->ListBoxAllList).empty());
    // Within the keys: to another place.
    Pick(page->ListBoxSortList, 3);
    Drag(page->ListBoxSortList, 3, page->ListBoxSortList, At(page->ListBoxSortList, 1));
    EXPECT_EQ(Items(page->ListBoxSortList), (V{"访客ID", "姓名", "等待时长", "状态"}));
    // A plain click is no drag.
    Pick(page->ListBoxSortList, 2);
    EXPECT_EQ(Items(page->ListBoxSortList), (V{"访客ID", "姓名", "等待时长", "状态"}));

    QTest::mouseClick(page->CheckBoxAscend, Qt::LeftButton);
    EXPECT_TRUE(page->CheckBoxAscend->isChecked());
    page->SaveConfig();
    EXPECT_EQ(list->GetSortDelimiterText(), "访客ID,姓名,等待时长,状态");
    EXPECT_TRUE(list->GetIsAscend());
    EXPECT_EQ(AppConfig::GetGeneralConfig()->SortGridTitle, "访客ID,姓名,等待时长,状态");

    // Confirming with no keys removes them all.
    page->SetSortItems("");
    page->SaveConfig();
    EXPECT_EQ(list->GetSortDelimiterText(), "");
    EXPECT_TRUE(VisitorSortColumns.empty());
    // Keys compare without letter case.
    page->SetSortItems("访客id");
    EXPECT_EQ(Items(page->ListBoxSortList), (V{"访客ID"}));
}

}  // namespace
}  // namespace Quillmead::Vostrel
