// The business-subject manager from the signed-in main window: the title-bar menu opens it over
// the stand-in's subject lists, a saved edit reaches the stand-in, and the close button frees it.

#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "CRM/CRMManager.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Frame/CannedContent/UnitChatTitleManagerForm.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;

TChatTitleManagerForm* ShownManager() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TChatTitleManagerForm*>(w); f && f->isVisible()) return f;
    return nullptr;
}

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
    QTest::qWait(50);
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
    const size_t before = Requests(411);
    QTest::mouseClick(manager->PopupBottomFrame1->ButtonConfirm, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return !boxes.empty() && boxes.back() == "设置业务主题成功"; }, 8000))
        << (boxes.empty() ? std::string() : boxes.back());
    EXPECT_EQ(Requests(411), before + 1);

    QTest::mouseClick(manager->PopupTitleFrame1->ButtonClose, Qt::LeftButton);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return manager.isNull(); }, 5000));
    MessageBoxAnswerer::Set(nullptr);
}

}  // namespace
}  // namespace Quillmead::Vostrel
