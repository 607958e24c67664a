// The business-subject manager from the signed-in main window: the title-bar menu opens it over
// the stand-in's subject lists, a saved edit reaches the stand-in, and the close button frees it.
// Every way out over an unsaved edit (Esc, the close button, the window manager's close) asks the
// same question; nothing unsaved closes without one.

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "CRM/CRMManager.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitListBoxFrame.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/CannedContent/TreeEditorModel.h"
#include "Frame/CannedContent/UnitChatTitleManagerForm.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;

// Searches the live top-level widgets on each call instead of keeping a pointer, so a manager that
// is hidden but not yet deleted does not count. Null means that none is visible.
TChatTitleManagerForm* ShownManager() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TChatTitleManagerForm*>(w); f && f->isVisible()) return f;
    return nullptr;
}

// Opens the manager by real clicks: the menu button, then the entry in the popped-up menu, then a
// wait for the window. A step that fails gives null, so callers assert on the result before using
// it. They hold it in a QPointer because the window is deleted after closing.
TChatTitleManagerForm* OpenManager(TMainForm& form) {
    TMainTitlebarFrame* bar = form.TMainTitlebarFrame1;
    auto* menuButton = bar->findChild<QAbstractButton*>("btnMainMenu");
    if (!menuButton) return nullptr;
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QMenu* menu = bar->MainMenu();
    if (!Quillmead::Vostrel::Test::WaitUntil([&] { return menu->isVisible(); }, 5000)) return nullptr;
    QAction* item = bar->findChild<QAction*>("MenuItemChatSubjectManage");
    if (!item) return nullptr;
    Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
    // A QAction is no widget and cannot be clicked itself, so the click goes to the menu at the
    // middle of the action's rectangle.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    if (!Quillmead::Vostrel::Test::WaitUntil([] { return ShownManager() != nullptr; }, 5000)) return nullptr;
    TChatTitleManagerForm* manager = ShownManager();
    (void)QTest::qWaitForWindowExposed(manager);
    // The result of the exposure wait is dropped, so a manager that is visible but not yet exposed
    // is returned too.
    return manager;
}

TEST_F(MainWindowTest, EveryWayOutOfTheSubjectManagerOverAnEditAsks) {
    SignIn();
    TMainForm& form = Open();
    std::vector<std::string> boxes;
    // The handler captures this by reference, so assigning it later changes the reply to the boxes
    // that follow.
    int answer = TCustomMessageBox::ResultClose;
    MessageBoxAnswerer::Set([&](const std::string& text, int) {
        boxes.push_back(text);
        return answer;
    });
    // The subjects arrive asynchronously after sign-in. The node count below is checked right
    // after opening, without a wait of its own, so the data has to be there first.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [] { return !TCRMManager::GetInstance()->m_CompanySubjectXml.empty(); }, 8000));
    // The QPointer turns null when the window is destroyed, which lets the test tell a freed
    // window from one that is merely hidden.
    QPointer<TChatTitleManagerForm> manager = OpenManager(form);
    ASSERT_TRUE(manager);
    ASSERT_GT(manager->Model->NodeCount(), 0);
    QTest::mouseClick(manager->Memo_Subject->viewport(), Qt::LeftButton);
    // The click may leave the caret anywhere in the text; End fixes the place where the "2" goes
    // in.
    QTest::keyClick(manager->Memo_Subject, Qt::Key_End);
    QTest::keyClicks(manager->Memo_Subject, "2");
    // Kept for comparison after each refused close: the edit must survive the question unchanged.
    const QString typed = manager->Memo_Subject->toPlainText();

    // Esc and the window manager's close both ask; the box's own close keeps the window and the edit.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The key goes to the widget holding the focus, as a real keystroke would, so Esc has to work
    // from inside the window and not only on the window itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // The list is never cleared, so its size counts the questions over the whole test: 1 after
    // Esc, 2 after the refused close, 3 after the one that goes through.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.back(), "对话主题已修改，是否保存？");
    ASSERT_TRUE(manager && manager->isVisible());
    EXPECT_EQ(manager->Memo_Subject->toPlainText(), typed);
    // QWidget::close() returns false when the close event is ignored, that is, when the window
    // refused to go.
    EXPECT_FALSE(manager->close());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes.back(), "对话主题已修改，是否保存？");
    ASSERT_TRUE(manager && manager->isVisible());
    EXPECT_EQ(manager->Memo_Subject->toPlainText(), typed);

    // "不保存" on the window manager's close: it goes, nothing reaches the stand-in.
    const size_t before = Requests(411);
    answer = TCustomMessageBox::ResultRight;
    manager->close();
    EXPECT_EQ(boxes.size(), 3u);
    // The deletion may come only with a later turn of the event loop, hence a wait and not a
    // direct check.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return manager.isNull(); }, 5000));
    // Command 411 is the one a save sends, as the next test counts it; an unchanged count shows
    // that the edit was dropped.
    EXPECT_EQ(Requests(411), before);
    EXPECT_TRUE(form.isEnabled());

    // Nothing unsaved: Esc closes without a question.
    manager = OpenManager(form);
    ASSERT_TRUE(manager);
    // keyClick needs a widget, and the new window may have no focus widget yet; the window itself
    // then takes the key.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : manager.data(),
                    Qt::Key_Escape);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return manager.isNull(); }, 5000));
    // Still the three questions from before, so this Esc added none.
    EXPECT_EQ(boxes.size(), 3u);
    // The handler refers to locals of this test, so it is taken out before they are destroyed.
    MessageBoxAnswerer::Set(nullptr);
}

// Goes through the menu step by step instead of calling OpenManager, so that each step that fails
// is reported by its own assertion. It then saves an edit by the confirm button and closes the
// window.
TEST_F(MainWindowTest, TheTitleBarMenuOpensTheSubjectManager) {
    SignIn();
    TMainForm& form = Open();
    std::vector<std::string> boxes;
    MessageBoxAnswerer::Set([&](const std::string& text, int) {
        boxes.push_back(text);
        return 1;
    });
    // The start-up asks for the company's subjects.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [] { return !TCRMManager::GetInstance()->m_CompanySubjectXml.empty(); }, 8000));

    TMainTitlebarFrame* bar = form.TMainTitlebarFrame1;
    auto* menuButton = bar->findChild<QAbstractButton*>("btnMainMenu");
    ASSERT_NE(menuButton, nullptr);
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QMenu* menu = bar->MainMenu();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return menu->isVisible(); }, 5000));
    QAction* item = bar->findChild<QAction*>("MenuItemChatSubjectManage");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isVisible());
    Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([] { return ShownManager() != nullptr; }, 5000));
    QPointer<TChatTitleManagerForm> manager = ShownManager();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(manager.data()));
    // The stand-in's company set is in the tree, its first node current.
    ASSERT_GT(manager->Model->NodeCount(), 0);
    EXPECT_EQ(manager->Model->Root()->children.front()->title, "其他");

    QTest::mouseClick(manager->Memo_Subject->viewport(), Qt::LeftButton);
    QTest::keyClick(manager->Memo_Subject, Qt::Key_End);
    QTest::keyClicks(manager->Memo_Subject, "2");
    // Taken just before the confirm click, so that exactly one further 411 request can be expected
    // from it.
    const size_t before = Requests(411);
    QTest::mouseClick(manager->PopupBottomFrame1->ButtonConfirm, Qt::LeftButton);
    // Only the latest box is compared. Another text, such as a failure message, lets the wait run
    // out and is then printed; the empty() test guards back() while no box has come.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return !boxes.empty() && boxes.back() == "设置业务主题成功"; }, 8000))
        << (boxes.empty() ? std::string() : boxes.back());
    EXPECT_EQ(Requests(411), before + 1);

    // The close button has to delete the window, not just hide it, for the pointer to turn null.
    QTest::mouseClick(manager->PopupTitleFrame1->ButtonClose, Qt::LeftButton);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return manager.isNull(); }, 5000));
    MessageBoxAnswerer::Set(nullptr);
}

// Tab from the search box goes round the whole window: the editors, the page list and the toolbar.
TEST_F(MainWindowTest, TabFromTheSubjectSearchReachesThePageListAndTheToolbar) {
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [] { return !TCRMManager::GetInstance()->m_CompanySubjectXml.empty(); }, 8000));
    QPointer<TChatTitleManagerForm> manager = OpenManager(form);
    ASSERT_TRUE(manager);
    QLineEdit* search = manager->SearchBoxFrame->edtSearch;
    QTest::mouseClick(search, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), search);
    QList<QWidget*> reached;
    // Ends when the focus is back on the search, which is then the last entry. The limit of 20
    // stops a Tab cycle that never returns there.
    for (int i = 0; i < 20 && !reached.contains(search); ++i) {
        // Each Tab goes to the widget that the previous one reached, so the list records the real
        // focus order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    const qsizetype list = reached.indexOf(manager->ListBoxFrameGroup->ListBoxInternal);
    // The toolbar's first button the selection leaves enabled.
    QPushButton* first = nullptr;
    // Listed in the order in which they are tried. A disabled button takes no focus, so the first
    // enabled one is the one Tab can be expected to reach.
    for (QPushButton* b : {manager->AddDir, manager->btnAddSubdir, manager->Button9, manager->btnSetDefault,
                           manager->btnDelete})
        if (!first && b->isEnabled()) first = b;
    ASSERT_NE(first, nullptr);
    const qsizetype button = reached.indexOf(first);
    EXPECT_GE(list, 0) << "the page list";
    // indexOf gives -1 for a widget never reached, so with the list found at 0 or later this check
    // also proves that the button was reached.
    EXPECT_GT(button, list) << "the toolbar's first button, after the page list";
    EXPECT_EQ(reached.indexOf(manager->TreeView_Subject), 0) << "the tree follows the search";
    EXPECT_EQ(reached.back(), search) << "round to the search again";
    QTest::mouseClick(manager->PopupTitleFrame1->ButtonClose, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return manager.isNull(); }, 5000));
}

}  // namespace
}  // namespace Quillmead::Vostrel
