// The canned-content settings window from the signed-in main window: the title-bar menu's
// "常用回复" opens it over the disabled main window, on its first page, and closing it gives the
// main window back. Every way out over unsaved canned replies (Esc, the close button, the window
// manager's close) asks the same question; nothing unsaved closes without one.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

#include "Controls/ImageButton.h"
#include "Controls/UnitListBoxFrame.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/CannedContent/TreeEditorModel.h"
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
    Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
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

// A new folder is named by typing; Return ends the name instead of writing a line into it, in
// the tree and in what is saved.
TEST_F(MainWindowTest, ReturnAfterNamingANewFolderKeepsTheNameOneLine) {
    SignIn();
    TMainForm& form = Open();
    std::vector<std::string> boxes;
    MessageBoxAnswerer::Set([&](const std::string& text, int) {
        boxes.push_back(text);
        return TCustomMessageBox::ResultClose;
    });
    form.MainFormFrame1->TimerLoad->start(10);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return agent->FaqMsg && agent->FaqMsg->GetXmlText().find("Welcome") != std::string::npos; },
        10000));
    QPointer<TCommonReplySettingForm> settings = OpenSettings(form);
    ASSERT_TRUE(settings);
    ASSERT_NE(ClickFirstReply(settings), nullptr);
    TFaqManageFrame* editor = qobject_cast<TFaqPageFrame*>(settings->ShownPage())->FaqManageFrame1;
    // A folder selected: a new folder goes beside it.
    const QModelIndex first = editor->Model->index(0, 0);
    QTest::mouseClick(editor->TreeView_FAQ->viewport(), Qt::LeftButton, {},
                      editor->TreeView_FAQ->visualRect(first).center());
    ASSERT_TRUE(editor->Button_AddFAQDir->isEnabled());
    QTest::mouseClick(editor->Button_AddFAQDir, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), editor->Memo_FAQTitle);
    QTest::keyClicks(QApplication::focusWidget(), "H5 folder");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(editor->Memo_FAQTitle->toPlainText(), "H5 folder");
    const QModelIndex folder = editor->TreeView_FAQ->currentIndex();
    EXPECT_EQ(folder.data(Qt::DisplayRole).toString(), "H5 folder");

    const size_t uploads = service->UploadedFiles().size();
    QTest::mouseClick(editor->PopupBottomFrame1->ButtonConfirm, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return service->UploadedFiles().size() > uploads; },
                                                    10000));
    const std::string saved = service->UploadedFiles().back().content;
    EXPECT_NE(saved.find("na='H5 folder'"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("H5 folder&#10;"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("H5 folder\n"), std::string::npos) << saved;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return std::count(boxes.begin(), boxes.end(), "常用语设置成功") == 1; }, 10000));
    EXPECT_EQ(editor->TreeView_FAQ->currentIndex().data(Qt::DisplayRole).toString(), "H5 folder");
    settings->close();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return settings.isNull(); }, 5000));
    MessageBoxAnswerer::Set(nullptr);
}

// Tab from the search box goes round the whole window: the editor, the page list and the toolbar.
// Whether the open menu draws the item greyed: its darkest pixel is far from the text colour.
bool DrawnGreyed(QMenu* menu, QAction* action) {
    const QImage shown = menu->grab().toImage();
    const double ratio = shown.devicePixelRatio();
    const QRect r = menu->actionGeometry(action);
    int darkest = 255;
    for (int y = int(r.top() * ratio); y < int((r.bottom() + 1) * ratio); ++y)
        for (int x = int(r.left() * ratio); x < int((r.right() + 1) * ratio); ++x)
            darkest = std::min(darkest, qGray(shown.pixel(x, y)));
    return darkest > 110;
}

// On the first page's tree, on a folder, a reply and the blank tree, the menu of a right click greys
// what the toolbar above the tree greys, and offers what it offers.
TEST_F(MainWindowTest, TheCannedTreeMenuGreysWhatTheToolbarGreys) {
    SignIn();
    TMainForm& form = Open();
    form.MainFormFrame1->TimerLoad->start(10);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return agent->FaqMsg && agent->FaqMsg->GetXmlText().find("Welcome") != std::string::npos; },
        10000));
    QPointer<TCommonReplySettingForm> settings = OpenSettings(form);
    ASSERT_TRUE(settings);
    auto* page = qobject_cast<TFaqPageFrame*>(settings->ShownPage());
    ASSERT_TRUE(page);
    TFaqManageFrame* editor = page->FaqManageFrame1;
    editor->TreeView_FAQ->expandAll();
    QModelIndex folder, reply;
    for (int r = 0; r < editor->Model->rowCount({}) && !reply.isValid(); ++r) {
        folder = editor->Model->index(r, 0);
        if (editor->Model->rowCount(folder) > 0) reply = editor->Model->index(0, 0, folder);
    }
    ASSERT_TRUE(reply.isValid()) << "the demo's company replies have a folder with a reply";
    QWidget* viewport = editor->TreeView_FAQ->viewport();
    const struct {
        const char* what;
        QPoint at;
    } cases[] = {
        {"a folder", editor->TreeView_FAQ->visualRect(folder).center()},
        {"a reply", editor->TreeView_FAQ->visualRect(reply).center()},
        {"the blank tree, the reply still current", QPoint(viewport->width() / 2, viewport->height() - 10)}};
    const std::pair<QAction*, QPushButton*> pairs[] = {
        {editor->ActionNewFolder, editor->Button_AddFAQDir},
        {editor->ActionNewSubFolder, editor->Button_AddFAQSubDir},
        {editor->ActionNew, editor->Button_AddFAQ},
        {editor->ActionDelete, editor->Button_DelFAQ}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, c.at);
        // A right click: the press, then the menu event the platform sends with it.
        QTest::mousePress(viewport, Qt::RightButton, {}, c.at);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, c.at, viewport->mapToGlobal(c.at));
        QApplication::sendEvent(viewport, &menuEvent);
        QTest::mouseRelease(viewport, Qt::RightButton, {}, c.at);
        QMenu* menu = editor->PopupMenu_FAQ;
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return menu->isVisible(); }, 3000));
        Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
        for (const auto& [action, button] : pairs)
            EXPECT_EQ(DrawnGreyed(menu, action), !button->isEnabled())
                << action->text().toStdString() << " beside " << button->text().toStdString();
        MainFormTestKit::CheckAndGrab(menu, QStringLiteral("main-canned-tree-menu-%1").arg(&c - cases));
        menu->close();
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !menu->isVisible(); }, 3000));
    }
    QTest::mouseClick(settings->PopupTitleFrame1->ButtonClose, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return settings.isNull(); }, 5000));
}

TEST_F(MainWindowTest, TabFromTheSearchReachesThePageListAndTheToolbarLayout) {
    SignIn();
    TMainForm& form = Open();
    form.MainFormFrame1->TimerLoad->start(10);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return agent->FaqMsg && agent->FaqMsg->GetXmlText().find("Welcome") != std::string::npos; },
        10000));
    QPointer<TCommonReplySettingForm> settings = OpenSettings(form);
    ASSERT_TRUE(settings);
    TFaqManageFrame* editor = qobject_cast<TFaqPageFrame*>(settings->ShownPage())->FaqManageFrame1;
    QTest::mouseClick(editor->SearchBoxFrame->edtSearch, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), editor->SearchBoxFrame->edtSearch);
    QList<QWidget*> reached;
    for (int i = 0; i < 20 && !reached.contains(editor->SearchBoxFrame->edtSearch); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
        if (reached.back() == editor->Button_AddFAQDir)
            MainFormTestKit::CheckAndGrab(settings.data(), "main-canned-content-tab-on-toolbar");
    }
    const qsizetype list = reached.indexOf(settings->ListBoxFrame1->ListBoxInternal);
    const qsizetype button = reached.indexOf(editor->Button_AddFAQDir);
    EXPECT_GE(list, 0) << "the page list";
    EXPECT_GT(button, list) << "the toolbar's first button, after the page list";
    EXPECT_EQ(reached.indexOf(editor->TreeView_FAQ), 0) << "the tree follows the search";
    EXPECT_EQ(reached.back(), editor->SearchBoxFrame->edtSearch) << "round to the search again";
    EXPECT_EQ(settings->ShownPage(), settings->Page(settings->ListedKinds().first()))
        << "Tab changes no page";
    QTest::mouseClick(settings->PopupTitleFrame1->ButtonClose, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return settings.isNull(); }, 5000));
}

// The company replies' Excel export from the settings window: the stand-in makes the workbook,
// and this desk has no browser to open its address, so the notice says so, names the address and
// the address is on the clipboard for the operator to paste into a browser.
TEST_F(MainWindowTest, AnExcelExportWithoutABrowserSaysWhereTheWorkbookIs) {
    SignIn();
    TMainForm& form = Open();
    std::vector<std::string> notices;
    MessageBoxAnswerer::Set([&](const std::string& text, int) {
        notices.push_back(text);
        return 1;
    });
    QPointer<TCommonReplySettingForm> settings = OpenSettings(form);
    ASSERT_TRUE(settings);
    auto* page = qobject_cast<TFaqPageFrame*>(settings->Page(TCommonReplySettingForm::kCompany));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(settings->ShownPage(), page);
    TFaqManageFrame* editor = page->FaqManageFrame1;
    QGuiApplication::clipboard()->clear();
    // The drop-down runs its own loop: the entry is clicked from it once the menu shows.
    QTimer pick;
    pick.setInterval(10);
    QObject::connect(&pick, &QTimer::timeout, [&] {
        QMenu* menu = editor->PopupMenu_ImportExport;
        if (!menu->isVisible()) return;
        pick.stop();
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("导出常用语(Excel)"))
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    });
    pick.start();
    QTest::mouseClick(editor->btnImportExport, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !notices.empty(); }, 15000))
        << "the export said nothing";
    const QString address = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(address.startsWith(QString::fromStdString(service->BaseUrl()))) << address.toStdString();
    EXPECT_EQ(notices.back(),
              "常用语(Excel)已导出，但无法打开浏览器下载。下载地址已复制到剪贴板，请粘贴到浏览器中打开：\n" +
                  address.toStdString());
    EXPECT_EQ(notices.size(), 1u) << "one notice, not the page's general one as well";
    MessageBoxAnswerer::Set(nullptr);
    QTest::mouseClick(settings->PopupTitleFrame1->ButtonClose, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return settings.isNull(); }, 5000));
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
    Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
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
