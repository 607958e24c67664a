// The add-to-favourites dialog from the signed-in main window: the title-bar menu opens it on a
// copy of the agent's favourites; refused entries send nothing, folder-name clashes drop only the
// folder made here, and the uploaded tree reaches the stand-in.

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "XvDownMessage/Knowledge/Favor.h"
#include "forms/UnitAddFavorForm.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;

TAddFavorForm* ShownFavor() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TAddFavorForm*>(w); f && f->isVisible()) return f;
    return nullptr;
}

TAddFavorForm* OpenAddFavor(TMainForm& form) {
    TMainTitlebarFrame* bar = form.TMainTitlebarFrame1;
    auto* menuButton = bar->findChild<QAbstractButton*>("btnMainMenu");
    if (!menuButton) return nullptr;
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QMenu* menu = bar->MainMenu();
    if (!Quillmead::Vostrel::Test::WaitUntil([&] { return menu->isVisible(); }, 2000)) return nullptr;
    QAction* item = bar->findChild<QAction*>("MenuItemAddToFavor");
    if (!item || !item->isVisible()) {
        menu->hide();
        return nullptr;
    }
    // The item sits in the favourites submenu.
    QMenu* sub = nullptr;
    for (QAction* a : menu->actions())
        if (a->menu() && a->menu()->actions().contains(item)) sub = a->menu();
    if (!sub) return nullptr;
    Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(sub->menuAction()).center());
    if (!Quillmead::Vostrel::Test::WaitUntil([&] { return sub->isVisible(); }, 2000)) return nullptr;
    Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
    QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(item).center());
    TAddFavorForm* dialog = nullptr;
    Quillmead::Vostrel::Test::WaitUntil([&] { return (dialog = ShownFavor()) != nullptr; }, 2000);
    if (dialog && !QTest::qWaitForWindowExposed(dialog))
        ADD_FAILURE() << "the dialog never came on the screen";
    return dialog;
}

void Retype(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Types into the open item editor and commits it with Enter.
bool TypeIntoEditor(QTreeWidget* tree, const QString& text) {
    QLineEdit* editor = nullptr;
    if (!Quillmead::Vostrel::Test::WaitUntil(
            [&] { return (editor = tree->findChild<QLineEdit*>()) && editor->isVisible(); }, 2000))
        return false;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QPointer<QLineEdit> open = editor;
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits and closes the editor one turn later.
    return Quillmead::Vostrel::Test::WaitUntil([&] { return !open || !open->isVisible(); }, 2000);
}

QTreeWidgetItem* ItemNamed(QTreeWidget* tree, const QString& name) {
    const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

std::shared_ptr<Favor> Favourites() {
    auto favor = std::make_shared<Favor>();
    auto work = std::make_unique<Favor::DirTag>();
    work->name = "Work";
    auto* workNode = favor->AddNode(favor->GetTree().GetRoot(), std::move(work));
    auto docs = std::make_unique<Favor::FavorTag>();
    docs->id = "7";
    docs->na = "Docs";
    docs->url = "http://docs.example";
    favor->AddNode(workNode, std::move(docs));
    auto home = std::make_unique<Favor::DirTag>();
    home->name = "Home";
    favor->AddNode(favor->GetTree().GetRoot(), std::move(home));
    return favor;
}

TEST_F(MainWindowTest, AddFavorLayoutRefusesClashesAndUploadsTheTree) {
    SignIn();
    TMainForm& form = Open();
    // The session starts with the service's favourites; the test's list takes their place.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return agent->FavorMsg != nullptr; }, 10000));
    agent->FavorMsg = Favourites();
    // The favourites right, as the sign-in answer hands it to the title bar.
    KMainMenuRights rights;
    rights.favor = true;
    form.TMainTitlebarFrame1->SetMenuRights(rights);
    form.TMainTitlebarFrame1->UpdateMainMenuUI();
    std::vector<std::pair<std::string, int>> notices;
    int folderAnswer = 2;
    MessageBoxAnswerer::Set([&](const std::string& text, int kind) {
        notices.push_back({text, kind});
        return kind == 0 ? folderAnswer : 1;
    });
    TAddFavorForm* dialog = OpenAddFavor(form);
    ASSERT_NE(dialog, nullptr);
    QTreeWidget* tree = dialog->TreeView_Favor;
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "收藏夹");
    EXPECT_NE(ItemNamed(tree, "Work"), nullptr);
    EXPECT_EQ(ItemNamed(tree, "Docs"), nullptr);  // favourites are not folders
    EXPECT_EQ(dialog->Edit_URL->text(), "http://");
    MainFormTestKit::CheckAndGrab(dialog, "add-favor-open");

    // Refused: the bare scheme, a name used anywhere in the tree (case counts).
    const size_t uploads = Requests(410);
    Retype(dialog->Edit_Name, "News");
    QTest::mouseClick(dialog->PopupBottomFrame1->ButtonConfirm, Qt::LeftButton);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices.back().first, "URL不合法, 请您重新编辑。");
    Retype(dialog->Edit_URL, "https://news.example");
    Retype(dialog->Edit_Name, "Docs");
    QTest::mouseClick(dialog->PopupBottomFrame1->ButtonConfirm, Qt::LeftButton);
    EXPECT_EQ(notices.back().first, "有收藏名称重复，请重新命名");
    Retype(dialog->Edit_Name, "Work");
    QTest::mouseClick(dialog->PopupBottomFrame1->ButtonConfirm, Qt::LeftButton);
    EXPECT_EQ(notices.back().first, "有收藏名称重复，请重新命名");
    EXPECT_EQ(notices.size(), 3u);

    // A new folder named like its sibling, notice not confirmed: it leaves the view and the tree.
    QTest::mouseClick(dialog->Button3, Qt::LeftButton);
    ASSERT_TRUE(TypeIntoEditor(tree, "Home"));
    ASSERT_EQ(notices.size(), 4u);
    EXPECT_EQ(notices.back().second, 0);
    EXPECT_EQ(tree->findItems("Home", Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
    EXPECT_EQ(dialog->ItemsXml().find("新建文件夹"), std::string::npos) << dialog->ItemsXml();
    EXPECT_EQ(dialog->ItemsXml().find("<dir na='Home' ></dir><dir"), std::string::npos) << dialog->ItemsXml();

    // An existing folder renamed onto a sibling's name keeps its own name.
    tree->setCurrentItem(ItemNamed(tree, "Work"));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F2);
    ASSERT_TRUE(TypeIntoEditor(tree, "Home"));
    EXPECT_EQ(notices.size(), 5u);
    EXPECT_NE(ItemNamed(tree, "Work"), nullptr);
    EXPECT_NE(dialog->ItemsXml().find("<dir na='Work' >"), std::string::npos) << dialog->ItemsXml();

    // A new folder renamed before OK holds the new favourite; a failed upload takes it out again.
    QTest::mouseClick(dialog->Button3, Qt::LeftButton);
    ASSERT_TRUE(TypeIntoEditor(tree, "Links"));
    EXPECT_EQ(tree->currentItem()->text(0), "Links");
    Retype(dialog->Edit_Name, "News");
    service->AddFault(testservice::FaultRule::Command(410, testservice::FaultKind::HttpStatus, 1));
    QTest::mouseClick(dialog->PopupBottomFrame1->ButtonConfirm, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return notices.size() == 6u; }, 10000));
    EXPECT_EQ(notices.back().first, "添加到收藏夹失败，请重试");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_EQ(dialog->ItemsXml().find("News"), std::string::npos);
    MainFormTestKit::CheckAndGrab(dialog, "add-favor-links");

    QTest::mouseClick(dialog->PopupBottomFrame1->ButtonConfirm, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([] { return ShownFavor() == nullptr; }, 10000));
    EXPECT_TRUE(form.isEnabled());
    std::string sent;
    for (const auto& r : service->RecordedRequests())
        if (r.Param("cmd") == "410") {
            // The client encodes the XML itself before the form does.
            QByteArray value = QByteArray::fromStdString(r.Form("msgContent"));
            value.replace('+', ' ');
            sent = QUrl::fromPercentEncoding(value).toStdString();
        }
    EXPECT_GE(Requests(410), uploads + 2);
    EXPECT_NE(
        sent.find(
            "<dir na='Links' ><favor id='' na='News' url='https://news.example' oid='' ></favor></dir>"),
        std::string::npos)
        << sent;
    EXPECT_NE(sent.find("<dir na='Work' ><favor id='7' na='Docs'"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("新建文件夹"), std::string::npos) << sent;

    // The service hands the list back: the new favourite is in the favourites menu.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            return agent->FavorMsg && agent->FavorMsg->GetItemsXml().find("na='News'") != std::string::npos;
        },
        10000));
    // What the operator finds in the favourites menu's folder "Links" (in "Work", where it was
    // made), the menu opened anew.
    const auto inLinks = [&] {
        QMenu* menu = form.TMainTitlebarFrame1->MainMenu();
        QTest::mouseClick(form.TMainTitlebarFrame1->findChild<QAbstractButton*>("btnMainMenu"),
                          Qt::LeftButton);
        QStringList shown;
        const auto folder = [](QMenu* in, const QString& name) -> QMenu* {
            for (QAction* a : in->actions())
                if (a->menu() && a->text().trimmed() == name) return a->menu();
            return nullptr;
        };
        if (Quillmead::Vostrel::Test::WaitUntil([&] { return menu->isVisible(); }, 2000))
            if (QMenu* work = folder(form.TMainTitlebarFrame1->FavorMenu(), "Work"))
                if (QMenu* links = folder(work, "Links"))
                    for (QAction* a : links->actions()) shown << a->text().trimmed();
        menu->hide();
        return shown;
    };
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return inLinks().contains("News"); }, 10000))
        << inLinks().join(", ").toStdString();
    MessageBoxAnswerer::Set({});
}

}  // namespace
}  // namespace Quillmead::Vostrel
