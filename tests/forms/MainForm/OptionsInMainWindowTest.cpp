// The options dialog from the signed-in main window: the title-bar menu opens it, a column
// shown on its grid-column sheet reaches the visitor list on confirm, and the personal
// configuration reaches the stand-in.

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "Common/config/GeneralConfig.h"
#include "Controls/ImageButton.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "MainFormTestKit.h"
#include "forms/UnitConfigGridColsFrame.h"
#include "forms/UnitOptionsForm.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;

TOptionsForm* ShownOptions() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* options = qobject_cast<TOptionsForm*>(w); options && options->isVisible()) return options;
    return nullptr;
}

TEST_F(MainWindowTest, TheMenuOpensTheOptionsAndConfirmAppliesColumnsAndUploads) {
    SignIn();
    TMainForm& form = Open();
    AppConfig::GetGeneralConfig()->MinFormGridCol = "空白=26,访客ID=64,状态=80";
    form.VisitorListFrame1->AssignGridCols(AppConfig::GetGeneralConfig()->MinFormGridCol);
    TMainTitlebarFrame* bar = form.TMainTitlebarFrame1;
    ASSERT_NE(bar, nullptr);
    auto* menuButton = bar->findChild<QAbstractButton*>("btnMainMenu");
    ASSERT_NE(menuButton, nullptr);
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QMenu* menu = bar->MainMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
    QAction* item = bar->findChild<QAction*>("MenuItemSet");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isVisible() && item->isEnabled());
    QTest::qWait(50);  // the menu's pending layout
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    TOptionsForm* options = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (options = ShownOptions()) != nullptr; }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return options->isVisible(); }, 2000));
    EXPECT_EQ(options->SheetCaption(4).toStdString(), "队列排序");

    QTest::mouseClick(options->LabelOnService, Qt::LeftButton);
    QListWidget* nav = options->Navigator;
    QTest::mouseClick(nav->viewport(), Qt::LeftButton, {}, nav->visualItemRect(nav->item(4)).center());
    MainFormTestKit::CheckAndGrab(options, "options-visitor-list-sort");
    QTest::mouseClick(nav->viewport(), Qt::LeftButton, {}, nav->visualItemRect(nav->item(3)).center());
    QTableWidget* grid = options->ConfigGridColsPage->AdvColumnGridCols;
    int hidden = -1;
    for (int r = 0; r < grid->rowCount() && hidden < 0; ++r)
        if (grid->item(r, 1)->checkState() != Qt::Checked) hidden = r;
    ASSERT_GE(hidden, 0);
    const std::string caption = grid->item(hidden, 0)->text().toStdString();
    EXPECT_LT(form.VisitorListFrame1->GetHeaderIndex(caption), 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(hidden, 1)).center());
    const size_t uploads = Requests(3060);
    QTest::mouseClick(options->ButtonConfirm, Qt::LeftButton);
    EXPECT_FALSE(options->isVisible());
    EXPECT_TRUE(form.isEnabled());
    EXPECT_GE(form.VisitorListFrame1->GetHeaderIndex(caption), 0) << caption;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Requests(3060) > uploads; }, 5000));
}

}  // namespace
}  // namespace Quillmead::Vostrel
