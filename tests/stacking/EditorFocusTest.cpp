// Where the caret goes in the canned-content editor on a desk with a window manager: a node the
// operator adds opens its name for typing, wherever the caret was before.

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/CannedContent/TreeEditorModel.h"
#include "Frame/CannedContent/UnitCommonReplySettingForm.h"
#include "Frame/CannedContent/UnitFaqManageFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "SliceWait.h"
#include "StackingDesk.h"
#include "forms/MainForm/MainFormTestKit.h"

namespace Quillmead::Vostrel {
namespace {

using Quillmead::Vostrel::Test::WaitUntil;

class EditorFocus : public MainFormTestKit::MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Stacking::HasWindowManager()) << "no X server with a window manager";
        MainWindowTest::SetUp();
    }
};

TEST_F(EditorFocus, ANewFolderOrReplyOpensItsNameForTyping) {
    SignIn();
    TMainForm& form = Open();
    auto* menuButton = form.TMainTitlebarFrame1->findChild<QAbstractButton*>("btnMainMenu");
    ASSERT_NE(menuButton, nullptr);
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QMenu* menu = form.TMainTitlebarFrame1->MainMenu();
    ASSERT_TRUE(WaitUntil([&] { return menu->isVisible(); }, 5000));
    QAction* item = form.TMainTitlebarFrame1->findChild<QAction*>("MenuItemFAQManage");
    ASSERT_NE(item, nullptr);
    Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QPointer<TCommonReplySettingForm> settings;
    ASSERT_TRUE(WaitUntil(
        [&] { return (settings = TCommonReplySettingForm::Current()) && settings->isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(settings.data()));
    TFaqManageFrame* editor = nullptr;
    for (TFaqManageFrame* f : settings->findChildren<TFaqManageFrame*>())
        if (f->isVisible()) editor = f;
    ASSERT_NE(editor, nullptr);
    if (editor->Model->rowCount() > 0)
        QTest::mouseClick(editor->TreeView_FAQ->viewport(), Qt::LeftButton, {},
                          editor->TreeView_FAQ->visualRect(editor->Model->index(0, 0)).center());

    const struct {
        QPushButton* button;
        const char* name;
    } cases[] = {{editor->Button_AddFAQDir, "Returns"}, {editor->Button_AddFAQ, "Refund policy"}};
    // The folder made first holds the reply.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The caret in the search box, as the operator left it.
        QTest::mouseClick(editor->SearchBoxFrame->edtSearch, Qt::LeftButton);
        // The window manager hands the window the keys back from the event loop.
        ASSERT_TRUE(WaitUntil(
            [&] { return QApplication::focusWidget() == editor->SearchBoxFrame->edtSearch; }, 5000));
        ASSERT_TRUE(c.button->isEnabled());
        QTest::mouseClick(c.button, Qt::LeftButton);
        (void)WaitUntil([&] { return QApplication::focusWidget() == editor->Memo_FAQTitle; }, 5000);
        Quillmead::Vostrel::Test::Settle();  // the new node's pending layout
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, QString::fromUtf8(c.name));
        EXPECT_EQ(focus, editor->Memo_FAQTitle) << "the caret is in " << focus->objectName().toStdString();
        EXPECT_EQ(editor->Memo_FAQTitle->toPlainText().toStdString(), c.name);
        EXPECT_EQ(editor->TreeView_FAQ->currentIndex().data().toString().toStdString(), c.name)
            << "the new node is not named as typed";
        EXPECT_TRUE(editor->SearchBoxFrame->edtSearch->text().isEmpty())
            << "the name went into the search box";
    }
    MainFormTestKit::CheckAndGrab(settings.data(), "canned-editor-new-reply-named");
    delete settings.data();  // unsaved: closing it would ask whether to save
}

}  // namespace
}  // namespace Quillmead::Vostrel
