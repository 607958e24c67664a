// The canned-content settings window from the signed-in main window: the title-bar menu's
// "常用回复" opens it over the disabled main window, on its first page, and closing it gives the
// main window back. Every way out over unsaved canned replies (Esc, the close button, the window
// manager's close) asks the same question; nothing unsaved closes without one.

#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Frame/CannedContent/UnitCommonReplySettingForm.h"
#include "Frame/CannedContent/UnitFaqManageFrame.h"
#include "Frame/CannedContent/UnitFaqPageFrame.h"
#include "Frame/MainFrame/UnitMainActionFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "XvDownMessage/Knowledge/FAQ.h"
#include "agent/BusinessAgent.h"
#include "ui/MessageBoxAnswerer.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;

// Opens the settings window from the title bar's menu as the operator does.
TCommonReplySettingForm* OpenSettings(TMainForm& form) {
    TMainTitlebarFrame* bar = form.TMainTitlebarFrame1;
    auto* menuButton = bar->findChild<QAbstractButton*>("btnMainMenu");
    if (!menuButton) return nullptr;
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QMenu* menu = bar->MainMenu();
    if (!Quillmead::Vostrel::Test::WaitUntil([&] { return menu->isVisible(); }, 5000)) return nullptr;
    QAction* item = bar->findChild<QAction*>("MenuItemFAQManage");
    if (!item) return nullptr;
    QTest::qWait(50);  // the menu's pending layout
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    TCommonReplySettingForm* settings = nullptr;
    (void)Quillmead::Vostrel::Test::WaitUntil(
        [&] { return (settings = TCommonReplySettingForm::Current()) && settings->isVisible(); }, 2000);
    if (settings) (void)QTest::qWaitForWindowExposed(settings);
    return settings;
}

// The first reply of the shown page's tree, clicked; its text box then has the keys.
QPlainTextEdit* ClickFirstReply(TCommonReplySettingForm* settings) {
    auto* page = qobject_cast<TFaqPageFrame*>(settings->ShownPage());
    if (!page) return nullptr;
    TFaqManageFrame* editor = page->FaqManageFrame1;
    editor->TreeView_FAQ->expandAll();
    QModelIndex reply;
    for (int r = 0; r < editor->Model->rowCount({}) && !reply.isValid(); ++r) {
        const QModelIndex dir = editor->Model->index(r, 0);
        if (editor->Model->rowCount(dir) > 0) reply = editor->Model->index(0, 0, dir);
    }
    if (!reply.isValid()) return nullptr;
    editor->TreeView_FAQ->scrollTo(reply);
    QTest::mouseClick(editor->TreeView_FAQ->viewport(), Qt::LeftButton, {},
                      editor->TreeView_FAQ->visualRect(reply).center());
    QTest::mouseClick(editor->Memo_FAQ->viewport(), Qt::LeftButton);
    return editor->Memo_FAQ;
}

TEST_F(MainWindowTest, EveryWayOutOverUnsavedRepliesAsksTheSameQuestion) {
    SignIn();
    TMainForm& form = Open();
    std::vector<std::string> boxes;
    int answer = TCustomMessageBox::ResultClose;
    MessageBoxAnswerer::Set([&](const std::string& text, int) {
        boxes.push_back(text);
        return answer;
    });
    // The program's timed load fetches the stand-in's canned replies.
    form.MainFormFrame1->TimerLoad->start(10);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return agent->FaqMsg && agent->FaqMsg->GetXmlText().find("Welcome") != std::string::npos; },
        10000));
    QPointer<TCommonReplySettingForm> settings = OpenSettings(form);
    ASSERT_TRUE(settings);
    QPlainTextEdit* memo = ClickFirstReply(settings);
    ASSERT_NE(memo, nullptr) << "the stand-in's company replies show";
    QTest::keyClick(memo, Qt::Key_End);
    QTest::keyClicks(memo, " kept");
    const QString typed = memo->toPlainText();
    ASSERT_TRUE(typed.endsWith(" kept"));

    // Esc and the window manager's close both ask; the box's own close keeps the window and the text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.back(), "常用语已修改，是否保存?");
    ASSERT_TRUE(settings && settings->isVisible());
    EXPECT_EQ(memo->toPlainText(), typed);
    EXPECT_FALSE(settings->close());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes.back(), "常用语已修改，是否保存?");
    ASSERT_TRUE(settings && settings->isVisible());
    EXPECT_EQ(memo->toPlainText(), typed);
    EXPECT_FALSE(form.isEnabled());

    // "不保存" on the window manager's close: it goes, the main window comes back.
    answer = TCustomMessageBox::ResultRight;
    settings->close();
    EXPECT_EQ(boxes.size(), 3u);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return settings.isNull(); }, 5000));
    EXPECT_TRUE(form.isEnabled());

    // Nothing unsaved: Esc closes without a question.
    settings = OpenSettings(form);
    ASSERT_TRUE(settings);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : settings.data(),
                    Qt::Key_Escape);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return settings.isNull(); }, 5000));
    EXPECT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(form.isEnabled());
    MessageBoxAnswerer::Set(nullptr);
}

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
