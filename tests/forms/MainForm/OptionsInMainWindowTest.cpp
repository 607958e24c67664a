// The options dialog from the signed-in main window: the title-bar menu opens it, a column
// shown on its grid-column sheet reaches the visitor list on confirm, and the personal
// configuration reaches the stand-in.

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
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

// Goes through the top-level widgets and returns the first visible options dialog, or null when
// there is none. A dialog that exists but is hidden does not count. The tests call it repeatedly
// inside a wait and assign its result in the condition, so the pointer is already set when the
// wait succeeds.
TOptionsForm* ShownOptions() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* options = qobject_cast<TOptionsForm*>(w); options && options->isVisible()) return options;
    return nullptr;
}

TEST_F(MainWindowTest, TheMenuOpensTheOptionsAndConfirmAppliesColumnsAndUploads) {
    SignIn();
    TMainForm& form = Open();
    // The setting and the list on screen get the same three columns, which leaves other columns
    // unshown for the test to switch on.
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
    // The item is an action, not a widget, so the click goes to the menu at the centre of the
    // action's rectangle, which is in the menu's own coordinates.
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
    // Takes the first row whose box in column 1 is unchecked. If every row is checked it stays -1,
    // and the assertion after the loop ends the test before -1 is used as a row.
    int hidden = -1;
    for (int r = 0; r < grid->rowCount() && hidden < 0; ++r)
        if (grid->item(r, 1)->checkState() != Qt::Checked) hidden = r;
    ASSERT_GE(hidden, 0);
    // Copied out now because the list is asked for this caption again after the dialog has closed.
    const std::string caption = grid->item(hidden, 0)->text().toStdString();
    // A negative index means the list has no such header. Checking this first shows that the
    // column found after the confirm came from this test's click.
    EXPECT_LT(form.VisitorListFrame1->GetHeaderIndex(caption), 0);
    // visualItemRect answers in viewport coordinates, so the viewport gets the click; on the table
    // itself the headers would shift the point.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(hidden, 1)).center());
    // Counted just before the confirm, so requests made earlier cannot pass for the upload.
    const size_t uploads = Requests(3060);
    QTest::mouseClick(options->ButtonConfirm, Qt::LeftButton);
    // This and the next two checks do not wait: the dialog must be gone, the main window enabled
    // again and the column in the list by the time the click returns. The upload alone is given
    // time.
    EXPECT_FALSE(options->isVisible());
    EXPECT_TRUE(form.isEnabled());
    EXPECT_GE(form.VisitorListFrame1->GetHeaderIndex(caption), 0) << caption;
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Requests(3060) > uploads; }, 5000));
}

// The title-bar menu opens the options inside the work area of the desk the window is on (the
// test's own, and through the build's extra runs 1600 x 1000 and 1366 x 768 at scales 1 and 1.5):
// at its own 890 x 590 where that fits, else at the work area, with its sheets scrolling; 保存 and
// 取消 are in sight and answer a click.
TEST_F(MainWindowTest, TheMenuOpensTheOptionsInsideTheDeskLayout) {
    SignIn();
    TMainForm& form = Open();
    TMainTitlebarFrame* bar = form.TMainTitlebarFrame1;
    auto* menuButton = bar->findChild<QAbstractButton*>("btnMainMenu");
    QAction* item = bar->findChild<QAction*>("MenuItemSet");
    ASSERT_TRUE(menuButton && item);
    const QRect area = form.screen()->availableGeometry();
    // Returns null when the menu or the dialog does not appear in time. The fatal ASSERT macros
    // need a function returning void, so the caller asserts on the result instead.
    const auto openFromTheMenu = [&]() -> TOptionsForm* {
        QTest::mouseClick(menuButton, Qt::LeftButton);
        QMenu* menu = bar->MainMenu();
        if (!Quillmead::Vostrel::Test::WaitUntil([&] { return menu->isVisible(); }, 5000)) return nullptr;
        Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        TOptionsForm* shown = nullptr;
        Quillmead::Vostrel::Test::WaitUntil([&] { return (shown = ShownOptions()) != nullptr; }, 5000);
        return shown;
    };
    // Two rounds on one main window: the dialog must open again after being cancelled, with the
    // same size and place.
    for (const char* leave : {"取消", "保存"}) {
        SCOPED_TRACE(leave);
        TOptionsForm* options = openFromTheMenu();
        ASSERT_NE(options, nullptr);
        Quillmead::Vostrel::Test::Settle();
        EXPECT_TRUE(area.contains(options->frameGeometry()))
            << "opened at " << options->frameGeometry().y() << ", " << options->frameGeometry().height()
            << " high, in a work area of " << area.height();
        // Each side is limited on its own: a work area of 910 x 512 gives 890 x 512, and one of
        // 1600 x 1000 leaves 890 x 590. This is the size without the window frame, while the check
        // before it includes the frame.
        EXPECT_EQ(options->size(), QSize(890, 590).boundedTo(area.size()));
        QTest::mouseClick(options->LabelOnService, Qt::LeftButton);
        QTest::mouseClick(options->SheetEntry(OptionsSheet::Notices), Qt::LeftButton);
        MainFormTestKit::CheckAndGrab(options, QStringLiteral("options-on-the-desk-") +
                                                   (QString::fromUtf8(leave) == "保存" ? "save" : "cancel"));
        QPushButton* button =
            QString::fromUtf8(leave) == "保存" ? options->ButtonConfirm : options->ButtonCancel;
        EXPECT_EQ(button->text(), QString::fromUtf8(leave));
        EXPECT_TRUE(area.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
        // childAt gives the topmost child at that point of the dialog, so any widget lying over
        // the button's centre would be returned in its place.
        EXPECT_EQ(options->childAt(button->mapTo(options, button->rect().center())), button)
            << "nothing covers it";
        const size_t uploads = Requests(3060);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !options->isVisible(); }, 5000));
        EXPECT_TRUE(form.isEnabled());
        if (button == options->ButtonConfirm) {
            EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Requests(3060) > uploads; }, 5000))
                << "the saved settings reach the service";
        }
    }
}

TEST_F(MainWindowTest, ViewTwoChosenInTheOptionsIsInTheSettingsFileAfterConfirm) {
    SignIn();
    // Set before the window opens, so the vertical splitter and the 1 in the file are changes this
    // test made.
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
    // A fresh reader opens the file. The fallback "unset" makes a key that was never written look
    // different from one still holding 0.
    EXPECT_EQ(IniFile(file).ReadString("General", "ViewMode", "unset"), "1") << file;
}

TEST_F(MainWindowTest, IntelligenceHelpIconsShowTheEffectCard) {
    SignIn();
    TMainForm& form = Open();
    // The operator's type and the function codes are in place before the options open, so the
    // dialog finds them from the start.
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
    // The cast keeps null as null, so a card that was not found is caught here.
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->isVisible());
    struct Hover {
        QLabel* icon;
        int imageType;
    };
    // The second round expects another image type, so a card still showing the first picture does
    // not pass.
    for (const Hover& h : {Hover{page->VirtualImagePreviously, 0}, Hover{page->VirtualImageCorrect, 1}}) {
        // The test platform moves no pointer into windows, so the arrival is sent as the window
        // system would send it.
        const QPointF local = h.icon->rect().center();
        // The three points are the same spot seen from the icon, from the dialog and from the
        // screen.
        QEnterEvent enter(local, h.icon->mapTo(options, local), h.icon->mapToGlobal(local));
        QApplication::sendEvent(h.icon, &enter);
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] { return tip->isVisible() && tip->ImageType() == h.imageType; }, 2000))
            << h.imageType;
        // The middle of the icon's right edge, in screen coordinates; the card's left side must
        // start there.
        const QPoint anchor = h.icon->mapToGlobal(QPoint(h.icon->width(), h.icon->height() / 2));
        EXPECT_EQ(tip->x(), anchor.x());
        const double scale = AppLanguage::GetInstance()->GetSystemScale();
        // Beside the icon, pushed up where the work area would cut its foot.
        const QRect area = tip->screen()->availableGeometry();
        // QRect's bottom() is the last row inside, hence the + 1. At scale 1, in a work area 800
        // high starting at 0, the card is 288 high: an anchor at 400 gives min(340, 512) = 340,
        // and one at 700 gives min(640, 512) = 512.
        EXPECT_EQ(tip->y(),
                  std::min(anchor.y() - static_cast<int>(scale * 60), area.bottom() + 1 - tip->height()));
        EXPECT_TRUE(area.contains(tip->frameGeometry()));
        // The casts drop fractions: at scale 1.5 the width 490.5 becomes 490 and the height is
        // 432.
        EXPECT_EQ(tip->size(), QSize(static_cast<int>(scale * 327), static_cast<int>(scale * 288)));
        MainFormTestKit::CheckAndGrab(tip, QString("options-effect-tip-%1").arg(h.imageType));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(h.icon, &leave);
        // The card has to be gone before the next icon is entered, or its being visible would
        // prove nothing there.
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !tip->isVisible(); }, 5000))
            << h.imageType;
    }
    QTest::mouseClick(options->ButtonCancel, Qt::LeftButton);
}

}  // namespace
}  // namespace Quillmead::Vostrel
