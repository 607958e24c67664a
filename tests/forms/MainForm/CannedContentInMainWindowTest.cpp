// The canned-content settings window from the signed-in main window: the title-bar menu's
// "常用回复" opens it over the disabled main window, on its first page, and closing it gives the
// main window back.

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Frame/CannedContent/UnitCommonReplySettingForm.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;

TEST_F(MainWindowTest, TheMenuOpensTheCannedContentSettingsOverTheMainWindow) {
    SignIn();
    TMainForm& form = Open();
    TMainTitlebarFrame* bar = form.TMainTitlebarFrame1;
    ASSERT_NE(bar, nullptr);
    auto* menuButton = bar->findChild<QAbstractButton*>("btnMainMenu");
    ASSERT_NE(menuButton, nullptr);
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QMenu* menu = bar->MainMenu();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return menu->isVisible(); }, 5000));
    QAction* item = bar->findChild<QAction*>("MenuItemFAQManage");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isVisible() && item->isEnabled());
    QTest::qWait(50);  // the menu's pending layout
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QPointer<TCommonReplySettingForm> settings;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return (settings = TCommonReplySettingForm::Current()) && settings->isVisible(); }, 2000));
    EXPECT_FALSE(form.isEnabled());
    ASSERT_FALSE(settings->ListedKinds().isEmpty());
    EXPECT_EQ(settings->ShownPage(), settings->Page(settings->ListedKinds().first()));
    MainFormTestKit::CheckAndGrab(settings.data(), "main-canned-content-settings");
    QTest::mouseClick(settings->PopupTitleFrame1->ButtonClose, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return settings.isNull(); }, 5000));
    EXPECT_TRUE(form.isEnabled());
}

}  // namespace
}  // namespace Quillmead::Vostrel
