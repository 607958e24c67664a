// The favourites manager from the signed-in main window: the title-bar menu opens it on a copy of
// the agent's favourites; names, moves, drops and deletes change only the copy until confirm
// uploads it to the stand-in, and a declined name never costs an entry of the service.

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <deque>

#include "Controls/ImageButton.h"
#include "Controls/UnitDirBrowserForm.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Frame/CannedContent/UnitFavorMgrForm.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "XvDownMessage/Knowledge/Favor.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;

TFavorMgrForm* ShownFavorMgr() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TFavorMgrForm*>(w); f && f->isVisible()) return f;
    return nullptr;
}

TFavorMgrForm* OpenFavorMgr(TMainForm& form) {
    TMainTitlebarFrame* bar = form.TMainTitlebarFrame1;
    auto* menuButton = bar->findChild<QAbstractButton*>("btnMainMenu");
    if (!menuButton) return nullptr;
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QMenu* menu = bar->MainMenu();
    if (!Quillmead::Vostrel::Test::WaitUntil([&] { return menu->isVisible(); }, 2000)) return nullptr;
    QAction* item = bar->findChild<QAction*>("MenuItemManageFavor");
    if (!item || !item->isVisible()) {
        menu->hide();
        return nullptr;
    }
    QMenu* sub = nullptr;
    for (QAction* a : menu->actions())
        if (a->menu() && a->menu()->actions().contains(item)) sub = a->menu();
    if (!sub) return nullptr;
    Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(sub->menuAction()).center());
    if (!Quillmead::Vostrel::Test::WaitUntil([&] { return sub->isVisible(); }, 2000)) return nullptr;
    Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
    QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(item).center());
    TFavorMgrForm* dialog = nullptr;
    Quillmead::Vostrel::Test::WaitUntil([&] { return (dialog = ShownFavorMgr()) != nullptr; }, 2000);
    if (dialog) (void)QTest::qWaitForWindowExposed(dialog);
    return dialog;
}

QTreeWidgetItem* MgrItem(QTreeWidget* tree, const QString& name) {
    const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

int MgrCount(QTreeWidget* tree, const QString& name) {
    return static_cast<int>(tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive).size());
}

// Selects by a click, as the operator does; a click on the selected item would start an edit.
void MgrClick(QTreeWidget* tree, QTreeWidgetItem* item) {
    ASSERT_NE(item, nullptr);
    if (tree->currentItem() == item) return;
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    ASSERT_EQ(tree->currentItem(), item);
}

QLineEdit* MgrEditor(QTreeWidget* tree) {
    QLineEdit* editor = nullptr;
    Quillmead::Vostrel::Test::WaitUntil(
        [&] { return (editor = tree->findChild<QLineEdit*>()) && editor->isVisible(); }, 2000);
    return editor && editor->isVisible() ? editor : nullptr;
}

// Ends the open edit with Enter after typing `text` (ASCII) over the name, with Enter alone for
// an empty text, or with Esc when null.
bool MgrEndEdit(QTreeWidget* tree, const char* text) {
    QLineEdit* editor = MgrEditor(tree);
    if (!editor) return false;
    QPointer<QLineEdit> open = editor;
    if (text) {
        editor->selectAll();
        if (*text) QTest::keyClicks(editor, QString::fromLatin1(text));
        QTest::keyClick(editor, Qt::Key_Return);
    } else {
        QTest::keyClick(editor, Qt::Key_Escape);
    }
    const bool closed =
        Quillmead::Vostrel::Test::WaitUntil([&] { return !open || !open->isVisible(); }, 2000);
    // The window checks the name one turn after the editor closed, before the next click.
    QCoreApplication::processEvents();
    return closed;
}

// Drags `dragged` onto `target` inside the tree; true when the tree took the drop.
bool MgrDrop(QTreeWidget* tree, QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
    MgrClick(tree, dragged);
    std::unique_ptr<QMimeData> mime(tree->model()->mimeData({tree->indexFromItem(dragged)}));
    const QPoint at = tree->visualItemRect(target).center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(tree->viewport(), &enter);
    QDragMoveEvent move(at, actions, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(tree->viewport(), &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(tree->viewport(), &leave);
        return false;
    }
    QDropEvent drop(at, actions, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(tree->viewport(), &drop);
    return drop.isAccepted();
}

// Picks `folder` (the top entry when null) in the folder picker the move button opened.
bool MgrPick(TFavorMgrForm* dialog, const char* folder, QString* topEntry = nullptr,
             const char* grab = nullptr) {
    QTest::mouseClick(dialog->Button3, Qt::LeftButton);
    TDirBrowserForm* picker = nullptr;
    if (!Quillmead::Vostrel::Test::WaitUntil(
            [&] { return (picker = dialog->findChild<TDirBrowserForm*>()) && picker->isVisible(); }, 2000))
        return false;
    QTreeWidget* tree = picker->TreeView_Favor;
    if (topEntry) *topEntry = tree->topLevelItem(0)->text(0);
    if (grab) MainFormTestKit::CheckAndGrab(picker, QString::fromLatin1(grab));
    QTreeWidgetItem* item = folder ? MgrItem(tree, QString::fromUtf8(folder)) : tree->topLevelItem(0);
    if (!item) return false;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    QPointer<TDirBrowserForm> open = picker;
    QTest::mouseClick(picker->Button1, Qt::LeftButton);
    return Quillmead::Vostrel::Test::WaitUntil([&] { return !open || !open->isVisible(); }, 2000);
}

Favor::DirTag* MgrDir(const char* name) {
    auto* tag = new Favor::DirTag();
    tag->name = name;
    return tag;
}

// Work { Docs, Sub { Deep } }, Home {}, Mail
std::shared_ptr<Favor> MgrFavourites() {
    auto favor = std::make_shared<Favor>();
    Util::Node* root = favor->GetTree().GetRoot();
    Util::Node* work = favor->AddNode(root, std::unique_ptr<Favor::NodeTag>(MgrDir("Work")));
    auto docs = std::make_unique<Favor::FavorTag>();
    docs->id = "7";
    docs->na = "Docs";
    docs->url = "http://docs.example/a?b=1&c=2";
    docs->oid = "op7";
    favor->AddNode(work, std::move(docs));
    Util::Node* sub = favor->AddNode(work, std::unique_ptr<Favor::NodeTag>(MgrDir("Sub")));
    auto deep = std::make_unique<Favor::FavorTag>();
    deep->id = "8";
    deep->na = "Deep";
    deep->url = "https://deep.example";
    favor->AddNode(sub, std::move(deep));
    favor->AddNode(root, std::unique_ptr<Favor::NodeTag>(MgrDir("Home")));
    auto mail = std::make_unique<Favor::FavorTag>();
    mail->id = "9";
    mail->na = "Mail";
    mail->url = "https://mail.example";
    favor->AddNode(root, std::move(mail));
    return favor;
}

class FavorMgrTest : public MainWindowTest {
protected:
    TFavorMgrForm* SignInAndOpen(std::shared_ptr<Favor> favourites) {
        SignIn();
        TMainForm& form = Open();
        main = &form;
        // The session starts with the service's favourites; the test's list takes their place.
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return agent->FavorMsg != nullptr; }, 10000));
        agent->FavorMsg = std::move(favourites);
        KMainMenuRights rights;
        rights.favor = true;
        form.TMainTitlebarFrame1->SetMenuRights(rights);
        form.TMainTitlebarFrame1->UpdateMainMenuUI();
        MessageBoxAnswerer::Set([this](const std::string& text, int kind) {
            boxes.push_back({text, kind});
            if (answers.empty()) return 1;
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
        return OpenFavorMgr(form);
    }
    void TearDown() override {
        MessageBoxAnswerer::Set({});
        // A window a failed test left open goes (with its shadow) before the next test.
        std::vector<QPointer<TFavorMgrForm>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFavorMgrForm*>(w)) left.push_back(f);
        for (auto& f : left) delete f.data();
        MainWindowTest::TearDown();
    }
    std::string Uploaded() const {
        std::string sent;
        for (const auto& r : service->RecordedRequests())
            if (r.Param("cmd") == "410") {
                // The client encodes the XML itself before the form does.
                QByteArray value = QByteArray::fromStdString(r.Form("msgContent"));
                value.replace('+', ' ');
                sent = QUrl::fromPercentEncoding(value).toStdString();
            }
        return sent;
    }
    TMainForm* main = nullptr;
    std::vector<std::pair<std::string, int>> boxes;
    std::deque<int> answers;
};

TEST_F(FavorMgrTest, FavorMgrLayoutNamesFoldersAndKeepsTheServicesEntries) {
    TFavorMgrForm* dialog = SignInAndOpen(MgrFavourites());
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(main->isEnabled());
    QTreeWidget* tree = dialog->TreeView_Favor;
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Work");
    EXPECT_EQ(tree->topLevelItem(2)->text(0), "Mail");
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    EXPECT_TRUE(MgrItem(tree, "Sub")->isExpanded());
    EXPECT_EQ(dialog->Label_Name->text(), "Work");
    EXPECT_EQ(dialog->Label_URL->text(), "");
    EXPECT_EQ(dialog->PopupTitleFrame1->LabelTitle->text(), "管理收藏夹");
    EXPECT_EQ(dialog->RootName(), "收藏夹");
    MainFormTestKit::CheckAndGrab(dialog, "favor-mgr-open");

    MgrClick(tree, MgrItem(tree, "Docs"));
    EXPECT_EQ(dialog->Label_Name->text(), "Docs");
    EXPECT_EQ(dialog->Label_URL->toolTip(), "http://docs.example/a?b=1&c=2");

    // A new folder is a sibling of the selected favourite: the last entry of its folder.
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    ASSERT_TRUE(MgrEndEdit(tree, ""));
    QTreeWidgetItem* work = MgrItem(tree, "Work");
    ASSERT_EQ(work->childCount(), 3);
    EXPECT_EQ(work->child(2)->text(0), "新建文件夹");
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            return dialog->ItemsXml().find("</dir><dir na='新建文件夹' ></dir></dir>") != std::string::npos;
        },
        5000))
        << dialog->ItemsXml();
    EXPECT_TRUE(boxes.empty());

    // A second one next to it, edit cancelled: the question; "确认" opens the edit again.
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    answers = {1};
    ASSERT_TRUE(MgrEndEdit(tree, nullptr));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return boxes.size() == 1u; }, 5000));
    EXPECT_EQ(boxes[0], (std::pair<std::string, int>{"你所创建的文件夹已存在，请重新命名。", 0}));
    ASSERT_TRUE(MgrEndEdit(tree, "Links"));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return MgrItem(tree, "Links") != nullptr; }, 5000));
    EXPECT_NE(dialog->ItemsXml().find("<dir na='Links' ></dir></dir>"), std::string::npos);
    MainFormTestKit::CheckAndGrab(dialog, "favor-mgr-new-folder");

    // A third one, the question answered "取消": it leaves the view and the copy.
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    answers = {2};
    ASSERT_TRUE(MgrEndEdit(tree, "Links"));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return boxes.size() == 2u; }, 5000));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return MgrCount(tree, "Links") == 1; }, 5000));
    EXPECT_EQ(work->childCount(), 4);

    // An existing folder renamed onto a sibling's name, answered "取消", keeps its name and content.
    MgrClick(tree, work);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F2);
    answers = {2};
    ASSERT_TRUE(MgrEndEdit(tree, "Home"));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return boxes.size() == 3u; }, 5000));
    EXPECT_EQ(boxes.back().second, 0);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return MgrItem(tree, "Work") != nullptr; }, 5000));
    EXPECT_EQ(MgrItem(tree, "Work")->childCount(), 4);
    EXPECT_NE(dialog->ItemsXml().find("<dir na='Work' ><favor id='7' na='Docs'"), std::string::npos)
        << dialog->ItemsXml();

    // The rename button; a favourite takes a new name as well.
    MgrClick(tree, MgrItem(tree, "Mail"));
    QTest::mouseClick(dialog->Button4, Qt::LeftButton);
    ASSERT_TRUE(MgrEndEdit(tree, "Post <&>"));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            return dialog->ItemsXml().find("na='Post &lt;&amp;&gt;' url='https://mail.example'") !=
                   std::string::npos;
        },
        5000))
        << dialog->ItemsXml();
    EXPECT_EQ(dialog->Label_Name->text(), "Post <&>");  // plain text, not markup
    MainFormTestKit::CheckAndGrab(dialog, "favor-mgr-renamed");

    // Cancel discards the copy: nothing goes to the service, the main window is back.
    const size_t uploads = Requests(410);
    QTest::mouseClick(dialog->PopupBottomFrame1->ButtonCancel, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([] { return ShownFavorMgr() == nullptr; }, 5000));
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(Requests(410), uploads);

    // Opened again: the cancel of the last window does not drop a clashing name silently.
    dialog = OpenFavorMgr(*main);
    ASSERT_NE(dialog, nullptr);
    tree = dialog->TreeView_Favor;
    EXPECT_EQ(MgrItem(tree, "Links"), nullptr);
    MgrClick(tree, MgrItem(tree, "Home"));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F2);
    answers = {2};
    const size_t asked = boxes.size();
    ASSERT_TRUE(MgrEndEdit(tree, "Work"));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return boxes.size() == asked + 1; }, 5000));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return MgrItem(tree, "Home") != nullptr; }, 5000));
    QTest::mouseClick(dialog->PopupTitleFrame1->ButtonClose, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([] { return ShownFavorMgr() == nullptr; }, 5000));
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(Requests(410), uploads);
}

TEST_F(FavorMgrTest, FavorMgrLayoutMovesDropsDeletesAndUploads) {
    TFavorMgrForm* dialog = SignInAndOpen(MgrFavourites());
    ASSERT_NE(dialog, nullptr);
    QTreeWidget* tree = dialog->TreeView_Favor;
    const std::string before = dialog->ItemsXml();

    // Into its own subfolder or into itself: refused, nothing moves.
    MgrClick(tree, MgrItem(tree, "Work"));
    ASSERT_TRUE(MgrPick(dialog, "Sub"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], (std::pair<std::string, int>{"目标文件夹不能被移动到源文件夹内部", 3}));
    ASSERT_TRUE(MgrPick(dialog, "Work"));
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(dialog->ItemsXml(), before);

    // A favourite into another folder; a folder to the picker's top entry: the last top entry.
    MgrClick(tree, MgrItem(tree, "Docs"));
    QString top;
    ASSERT_TRUE(MgrPick(dialog, "Home", &top, "favor-mgr-picker"));
    EXPECT_EQ(top, "收藏夹");
    EXPECT_EQ(MgrItem(tree, "Docs")->parent(), MgrItem(tree, "Home"));
    MgrClick(tree, MgrItem(tree, "Sub"));
    ASSERT_TRUE(MgrPick(dialog, nullptr));
    EXPECT_EQ(tree->topLevelItem(tree->topLevelItemCount() - 1)->text(0), "Sub");
    EXPECT_TRUE(MgrItem(tree, "Sub")->isExpanded());
    EXPECT_EQ(boxes.size(), 2u);

    // Drops only reorder siblings: before the target, in the view and the copy.
    EXPECT_FALSE(MgrDrop(tree, MgrItem(tree, "Deep"), MgrItem(tree, "Home")));
    EXPECT_EQ(MgrItem(tree, "Deep")->parent(), MgrItem(tree, "Sub"));
    EXPECT_TRUE(MgrDrop(tree, MgrItem(tree, "Mail"), MgrItem(tree, "Work")));
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Mail");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "Work");
    EXPECT_TRUE(MgrDrop(tree, MgrItem(tree, "Work"), MgrItem(tree, "Work")));  // onto itself
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "Work");
    EXPECT_TRUE(MgrDrop(tree, MgrItem(tree, "Mail"), MgrItem(tree, "Sub")));  // further down
    EXPECT_EQ(tree->topLevelItem(2)->text(0), "Mail");
    EXPECT_EQ(tree->topLevelItem(3)->text(0), "Sub");
    MainFormTestKit::CheckAndGrab(dialog, "favor-mgr-moved");

    // Deleting needs the right that shows the window; without it nothing goes.
    agent->LoginOperator->type = OperatorType::Ordinary;
    ASSERT_FALSE(agent->IsAdministrator());
    main->TMainTitlebarFrame1->SetMenuRights({});
    MgrClick(tree, MgrItem(tree, "Home"));
    QTest::mouseClick(dialog->Button_Del, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes.back().second, 3);
    EXPECT_NE(MgrItem(tree, "Home"), nullptr);
    KMainMenuRights rights;
    rights.favor = true;
    main->TMainTitlebarFrame1->SetMenuRights(rights);
    answers = {2};
    QTest::mouseClick(dialog->Button_Del, Qt::LeftButton);
    EXPECT_EQ(boxes.back(), (std::pair<std::string, int>{"确定要删除 Home 吗？", 6}));
    EXPECT_NE(MgrItem(tree, "Home"), nullptr);
    answers = {1};
    QTest::mouseClick(dialog->Button_Del, Qt::LeftButton);
    EXPECT_EQ(MgrItem(tree, "Home"), nullptr);
    EXPECT_EQ(MgrItem(tree, "Docs"), nullptr);
    EXPECT_EQ(dialog->ItemsXml().find("Docs"), std::string::npos);

    // Two entries named alike anywhere block the upload.
    MgrClick(tree, MgrItem(tree, "Mail"));
    QTest::mouseClick(dialog->Button4, Qt::LeftButton);
    ASSERT_TRUE(MgrEndEdit(tree, "Deep"));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return MgrCount(tree, "Deep") == 2; }, 5000));
    const size_t uploads = Requests(410);
    const size_t shown = boxes.size();
    QTest::mouseClick(dialog->PopupBottomFrame1->ButtonConfirm, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), shown + 1);
    EXPECT_EQ(boxes.back(), (std::pair<std::string, int>{"有收藏夹名字重复，请重新命名", 3}));
    EXPECT_EQ(Requests(410), uploads);
    QTest::mouseClick(dialog->Button4, Qt::LeftButton);
    ASSERT_TRUE(MgrEndEdit(tree, "Mail"));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return MgrItem(tree, "Mail") != nullptr; }, 5000));

    // A failed upload keeps the window and the edits for another try.
    service->AddFault(testservice::FaultRule::Command(410, testservice::FaultKind::HttpStatus, 1));
    QTest::mouseClick(dialog->PopupBottomFrame1->ButtonConfirm, Qt::LeftButton);
    EXPECT_FALSE(dialog->isEnabled());
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return boxes.size() == shown + 2; }, 10000));
    EXPECT_EQ(boxes.back(), (std::pair<std::string, int>{"向服务器保存数据失败,请重试", 3}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isEnabled());

    QTest::mouseClick(dialog->PopupBottomFrame1->ButtonConfirm, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([] { return ShownFavorMgr() == nullptr; }, 10000));
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(Requests(410), uploads + 2);
    EXPECT_EQ(Uploaded(),
              "<dir na='Work' ></dir>"
              "<favor id='9' na='Mail' url='https://mail.example' oid='' ></favor>"
              "<dir na='Sub' ><favor id='8' na='Deep' url='https://deep.example' oid='' ></favor></dir>");
}

TEST_F(FavorMgrTest, FavorMgrLayoutWithoutFavourites) {
    TFavorMgrForm* dialog = SignInAndOpen(nullptr);
    ASSERT_NE(dialog, nullptr);
    QTreeWidget* tree = dialog->TreeView_Favor;
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(dialog->Label_Name->text(), "");
    MainFormTestKit::CheckAndGrab(dialog, "favor-mgr-empty");
    // Nothing selected: the buttons that need an entry do nothing.
    QTest::mouseClick(dialog->Button_Del, Qt::LeftButton);
    QTest::mouseClick(dialog->Button3, Qt::LeftButton);
    EXPECT_EQ(dialog->findChild<TDirBrowserForm*>(), nullptr);
    EXPECT_TRUE(boxes.empty());

    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    ASSERT_TRUE(MgrEndEdit(tree, "Only"));
    EXPECT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return dialog->Label_Name->text() == "Only"; }, 2000));
    QString top;
    ASSERT_TRUE(MgrPick(dialog, nullptr, &top));
    EXPECT_EQ(top, "root");
    // Deleting the only entry empties both labels.
    answers = {1};
    QTest::mouseClick(dialog->Button_Del, Qt::LeftButton);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(dialog->Label_Name->text(), "");
    EXPECT_EQ(dialog->Label_URL->text(), "");
    EXPECT_EQ(dialog->ItemsXml(), "");
}

}  // namespace
}  // namespace Quillmead::Vostrel
