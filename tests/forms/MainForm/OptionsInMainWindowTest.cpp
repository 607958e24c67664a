// The options dialog from the signed-in main window: the title-bar menu opens it, a column
// shown on its grid-column sheet reaches the visitor list on confirm, and the personal
// configuration reaches the stand-in.

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

#include "AI/UnitAIEffectImgTipForm.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ImageButton.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "forms/UnitConfigGridColsFrame.h"
#include "forms/UnitGeneralSettingFrame.h"
#include "forms/UnitIntelligentSetFrame.h"
#include "forms/UnitOptionsForm.h"
#include "platform/ini/IniFile.h"
#include "session/FunctionControl.h"
#include "session/Operator.h"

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
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return menu->isVisible(); }, 5000));
    QAction* item = bar->findChild<QAction*>("MenuItemSet");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isVisible() && item->isEnabled());
    Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    TOptionsForm* options = nullptr;
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return (options = ShownOptions()) != nullptr; }, 2000));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return options->isVisible(); }, 5000));
    EXPECT_EQ(options->SheetCaption(4).toStdString(), "队列排序");
    ASSERT_NE(options->windowHandle(), nullptr);
    EXPECT_EQ(options->windowHandle()->transientParent(), form.windowHandle()) << "over the main window";

    QTest::mouseClick(options->LabelOnService, Qt::LeftButton);
    QTest::mouseClick(options->SheetEntry(OptionsSheet::VisitorListSort), Qt::LeftButton);
    MainFormTestKit::CheckAndGrab(options, "options-visitor-list-sort");
    QTest::mouseClick(options->SheetEntry(OptionsSheet::GridColumns), Qt::LeftButton);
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
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Requests(3060) > uploads; }, 5000));
}

TEST_F(MainWindowTest, ViewTwoChosenInTheOptionsIsInTheSettingsFileAfterConfirm) {
    SignIn();
    AppConfig::GetGeneralConfig()->ViewMode = 0;
    TMainForm& form = Open();
    form.ShowMenuWindow(EMainMenuWindow::Options);
    TOptionsForm* options = nullptr;
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return (options = ShownOptions()) != nullptr; }, 2000));
    QTest::mouseClick(options->LabelOnService, Qt::LeftButton);
    QTest::mouseClick(options->SheetEntry(OptionsSheet::General), Qt::LeftButton);
    QWidget* viewTwo = options->GeneralSettingPage->VirtualImage2;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return viewTwo->isVisible(); }, 2000));
    QTest::mouseClick(viewTwo, Qt::LeftButton);
    QTest::mouseClick(options->ButtonConfirm, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return form.sptChat1->orientation() == Qt::Vertical; }, 5000))
        << "the main window shows view two";
    // What the next start reads: the file itself, not the section in memory.
    const std::string file = AppConfig::GetGeneralConfig()->GetConfigFileName();
    EXPECT_EQ(IniFile(file).ReadString("General", "ViewMode", "unset"), "1") << file;
}

TEST_F(MainWindowTest, IntelligenceHelpIconsShowTheEffectCard) {
    SignIn();
    TMainForm& form = Open();
    g_BusinessAgent->LoginOperator->type = OperatorType::Administrator;
    g_BusinessAgent->FunctionCtrl->ApplyCodes({"149_9", "149_8"}, {});
    form.ShowMenuWindow(EMainMenuWindow::Options);
    TOptionsForm* options = nullptr;
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return (options = ShownOptions()) != nullptr; }, 2000));
    ASSERT_NE(options->IntelligentSetPage, nullptr);
    QTest::mouseClick(options->LabelOnService, Qt::LeftButton);
    QTest::mouseClick(options->SheetEntry(OptionsSheet::Intelligence), Qt::LeftButton);
    TIntelligentSetFrame* page = options->IntelligentSetPage;
    // The card has no meta-object of its own: it is found by its name.
    auto* tip = static_cast<TAIEffectImgTipForm*>(options->findChild<QWidget*>("AIEffectImgTipForm"));
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->isVisible());
    struct Hover {
        QLabel* icon;
        int imageType;
    };
    for (const Hover& h : {Hover{page->VirtualImagePreviously, 0}, Hover{page->VirtualImageCorrect, 1}}) {
        // The test platform moves no pointer into windows, so the arrival is sent as the window
        // system would send it.
        const QPointF local = h.icon->rect().center();
        QEnterEvent enter(local, h.icon->mapTo(options, local), h.icon->mapToGlobal(local));
        QApplication::sendEvent(h.icon, &enter);
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] { return tip->isVisible() && tip->ImageType() == h.imageType; }, 2000))
            << h.imageType;
        const QPoint anchor = h.icon->mapToGlobal(QPoint(h.icon->width(), h.icon->height() / 2));
        EXPECT_EQ(tip->x(), anchor.x());
        const double scale = AppLanguage::GetInstance()->GetSystemScale();
        EXPECT_EQ(tip->y(), anchor.y() - static_cast<int>(scale * 60));
        EXPECT_EQ(tip->size(), QSize(static_cast<int>(scale * 327), static_cast<int>(scale * 288)));
        MainFormTestKit::CheckAndGrab(tip, QString("options-effect-tip-%1").arg(h.imageType));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(h.icon, &leave);
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !tip->isVisible(); }, 5000))
            << h.imageType;
    }
    QTest::mouseClick(options->ButtonCancel, Qt::LeftButton);
}

}  // namespace
}  // namespace Quillmead::Vostrel
