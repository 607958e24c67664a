// Import and export of canned replies as an operator does them: the editor's drop-down, the file
// dialog (a file name typed into it), the questions and notices, and what reached the stand-in
// for the workbook requests (3027). Workbooks are written with libxlsxwriter.

#include <xlsxwriter.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "CannedEditorKit.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Frame/CannedContent/TreeEditorParts.h"
#include "Frame/CannedContent/UnitCompanyFaqManageFrame.h"
#include "Frame/CannedContent/UnitPersonalFaqManageFrame.h"
#include "SliceWait.h"
#include "XvUpCommand/Knowledge/MsgHelper.h"
#include "XvUpCommand/Knowledge/MsgHelperTestAccess.h"
#include "agent/AgentServiceWorld.h"
#include "session/FunctionControl.h"

namespace Quillmead::Vostrel {
namespace {

using cannedtest::Boxes;
using cannedtest::ClickNode;
using cannedtest::MakeList;
using cannedtest::Shown;
using cannedtest::TypeInto;

// Runs `step` once `ready` holds, from the event loop (the menu and the dialog run their own).
void When(std::function<bool()> ready, std::function<void()> step) {
    // The timer has no parent and lives on the heap because it has to outlast this call; it polls
    // every 10 ms. It is stopped before the step runs, as a step may start an event loop of its
    // own in which the timer would fire again. It is deleted later, not at once, because the
    // running function belongs to its connection.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, ready = std::move(ready), step = std::move(step)] {
        if (!ready()) return;
        timer->stop();
        timer->deleteLater();
        step();
    });
    timer->start();
}

// A popup menu is a window of its own, so it is found among the top-level widgets. Returns null
// while no menu is shown, which is what the waiting steps test for.
QMenu* VisibleMenu() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) return m;
    return nullptr;
}

// The fixture shows a single reply page without the settings window around it. A test calls Show
// for the page type it wants, then Choose for each menu entry, and checks the boxes, the editor
// and the recorded requests.
class ReplyFiles : public agenttest::AgentServiceWorld {
protected:
    void SetUp() override {
        TestApp();
        AppConfigTestAccess::Reset();
        agenttest::AgentServiceWorld::SetUp();
        MsgHelperTestAccess::SetTimeoutDivisor(20);
        agent->LoginOperator->type = OperatorType::Administrator;
        agent->FunctionCtrl = std::make_unique<FunctionControl>();
        // This switch brings the two Excel entries into the drop-down; without it only the XML
        // entries are there.
        agent->FunctionCtrl->ApplyCodes({"11_19"}, {});
        // The list is made to be hard on a round trip: characters that XML has to escape, a line
        // break inside a reply, a nested folder without replies and an empty folder at the top
        // level.
        agent->FaqMsg = MakeList<FAQ>(
            {"R:Top=first & <b>", "D:Orders", "R:Late=Sorry\r\nagain", "D:Inner", "/", "/", "D:Empty", "/"});
        agent->PersonFaqMsg = MakeList<PersonFAQ>({"R:Mine=mine"});
    }
    void TearDown() override {
        // The page goes first, while the agent it was built on still exists.
        page.reset();
        Quillmead::Vostrel::Test::Settle();
        MsgHelperTestAccess::SetTimeoutDivisor(1);
        agenttest::AgentServiceWorld::TearDown();
    }
    // The page type must derive from TFaqPageFrame, as it is kept through that base. Showing again
    // replaces the former page.
    template <typename Page>
    void Show() {
        page = std::make_unique<Page>();
        page->resize(815, 553);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    // Valid only after Show, since there is no page before that.
    TFaqManageFrame* Editor() const { return page->FaqManageFrame1; }
    QStringList Entries() const {
        QStringList out;
        for (QAction* a : Editor()->PopupMenu_ImportExport->actions()) out << a->text();
        return out;
    }
    // Chooses the drop-down entry; with a file, types it into the dialog that opens.
    void Choose(const QString& entry, const QString& file = QString(), bool cancel = false) {
        // The steps are set up before the button is clicked. The menu and the dialog run event
        // loops of their own inside that click, so code placed after it would come too late to
        // operate them.
        When([] { return VisibleMenu() != nullptr; },
             [entry] {
                 QMenu* menu = VisibleMenu();
                 for (QAction* a : menu->actions())
                     if (a->text() == entry)
                         QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
             });
        // The second step is set up only when a dialog is expected. For an entry that goes
        // straight to the service, a timer left waiting for a dialog could act on one opened by a
        // later choice.
        if (!file.isEmpty() || cancel)
            When(
                [] {
                    // The dialog object may exist shortly before it is on screen, so its
                    // visibility is awaited too.
                    return TFaqManageFrame::OpenFileDialog() &&
                           TFaqManageFrame::OpenFileDialog()->isVisible();
                },
                [file, cancel] {
                    QFileDialog* dialog = TFaqManageFrame::OpenFileDialog();
                    // Cancelling takes precedence, so a file name given with it is not typed.
                    if (cancel) {
                        QTest::keyClick(dialog, Qt::Key_Escape);
                        return;
                    }
                    // This is the object name Qt's own file dialog gives its name field, so the
                    // step depends on that dialog being used and not the platform's.
                    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
                    ASSERT_NE(edit, nullptr);
                    // The name goes in whole, as a paste would: typed letter by letter the
                    // dialog's completer would take the Return key.
                    edit->setFocus();
                    edit->setText(file);
                    QTest::keyClick(edit, Qt::Key_Return);
                });
        QTest::mouseClick(Editor()->btnImportExport, Qt::LeftButton);
        Quillmead::Vostrel::Test::Settle();
    }
    std::string Path(const std::string& name) const { return (programDir / name).string(); }
    // Writes each cell to a row of its own, so the list order is the row order. Columns count from
    // 0: column 2 is C in a spreadsheet.
    std::string Workbook(const std::string& name, const std::vector<std::pair<int, std::string>>& cells) {
        const std::string path = Path(name);
        lxw_workbook* book = workbook_new(path.c_str());
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        int row = 0;
        for (const auto& [column, text] : cells)
            worksheet_write_string(sheet, static_cast<lxw_row_t>(row++), static_cast<lxw_col_t>(column),
                                   text.c_str(), nullptr);
        // The file is written only on closing, which also frees the book and its sheet, so neither
        // may be used after this line.
        EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
        return path;
    }
    // Returns copies in the order they arrived, so the last element is the newest request of that
    // command.
    std::vector<testservice::RecordedRequest> Requests(int cmd) const {
        std::vector<testservice::RecordedRequest> out;
        for (const auto& r : service.RecordedRequests())
            if (r.cmd == cmd) out.push_back(r);
        return out;
    }

    Boxes boxes;
    std::unique_ptr<TFaqPageFrame> page;
};

// The target's folder does not exist, so opening the file for writing must fail. The operator has
// to be told, and nothing may appear at the path.
TEST_F(ReplyFiles, AnExportThatCannotBeWrittenSaysItFailed) {
    Show<TCompanyFaqManageFrame>();
    const QString file = QString::fromStdString(Path("no such folder/replies.xml"));
    Choose("导出常用语(Xml)", file);
    EXPECT_EQ(boxes.Last(), "导出常用语失败");
    EXPECT_FALSE(std::filesystem::exists(file.toStdString()));
}

TEST_F(ReplyFiles, AnExportedListImportsBackInTheSameOrder) {
    Show<TCompanyFaqManageFrame>();
    EXPECT_EQ(Entries(),
              QStringList({"导出常用语(Xml)", "导出常用语(Excel)", "导入常用语(Xml)", "导入常用语(Excel)"}));
    // The state is kept in two forms: the tree as shown, for order and nesting, and the XML, which
    // also holds the reply texts the tree picture leaves out.
    const QStringList before = Shown(Editor()->Model);
    const std::string saved = Editor()->GetItemsXml();
    const QString file = QString::fromStdString(Path("replies.xml"));
    Choose("导出常用语(Xml)", file);
    EXPECT_EQ(boxes.Last(), "导出常用语成功");
    ASSERT_TRUE(std::filesystem::exists(file.toStdString()));

    // The operator edits, then imports the file: the list comes back as it was exported.
    ClickNode(Editor(), "Orders");
    // The edit makes the list differ from the file. Otherwise an import that did nothing would
    // pass the comparisons below.
    TypeInto(Editor()->Memo_FAQTitle, "Changed");
    Choose("导入常用语(Xml)", file);
    EXPECT_EQ(boxes.Last(), "导入常用语成功");
    EXPECT_EQ(Shown(Editor()->Model), before);
    EXPECT_EQ(Editor()->GetItemsXml(), saved);
    // The imported list equals the one the page started with, so there is nothing left to save,
    // although the edit before it had changed the list.
    EXPECT_FALSE(Editor()->IsModified());

    // Exporting again over the file asks first, naming the file alone; "no" writes nothing.
    std::ofstream(file.toStdString()) << "kept";
    boxes.answer = 2;
    // The file now holds a marker text instead of a list, so any write to it would show even if
    // the export itself were right.
    Choose("导出常用语(Xml)", file);
    EXPECT_EQ(boxes.Last(), "文件replies.xml已存在, 要替换它吗?");
    EXPECT_EQ(boxes.kinds.back(), 0);
    EXPECT_EQ(agenttest::ReadText(file.toStdString()), "kept");
    // A cancelled dialog does nothing.
    boxes.Clear();
    // The boxes were emptied just before, so an empty record proves that neither a question nor a
    // notice came up.
    Choose("导出常用语(Xml)", QString(), true);
    EXPECT_TRUE(boxes.shown.empty());
}

// Each refused file must leave the edited list exactly as it was. The snapshot is therefore taken
// after the edit, so falling back to the agent's list would fail as well.
TEST_F(ReplyFiles, AFailedImportKeepsTheEdits) {
    Show<TCompanyFaqManageFrame>();
    ClickNode(Editor(), "Top");
    TypeInto(Editor()->Memo_FAQ, "edited");
    const std::string edited = Editor()->GetItemsXml();
    // The content is well-formed XML, so this file can be refused only because of its suffix.
    std::ofstream(Path("notes.txt")) << "<content><msg/></content>";
    // Breaks off inside an open element, so the parser meets the end of the file too early.
    std::ofstream(Path("broken.xml")) << "<content><msg tp='816'><faq ft='a'>";
    std::ofstream(Path("bare.XmlBak")) << "<content/>";
    std::ofstream(Path("long.xml")) << "<content><msg tp='816'><faq id='' ft='t' oid=''>"
                                    << std::string(5001, 'x') << "</faq></msg></content>";
    std::ofstream(Path("latin1.xml"))
        << "<content><msg tp='816'><faq id='' ft='caf\xe9' oid=''>x</faq></msg></content>";
    struct Case {
        std::string file, message;
    } cases[] = {
        {"notes.txt", "不支持的文件类型"},
        {"broken.xml", "导入数据失败,请退出后重试"},
        {"bare.XmlBak", "导入数据失败,请退出后重试"},  // the extension passes; no message element
        {"long.xml", "某些文本已超过最大限制，无法进行导入"},
        {"latin1.xml", "导入数据失败,请退出后重试"},  // not UTF-8: not a list file
    };
    // The editor is not reset between cases, so a partial import by one file would also show up in
    // those after it.
    for (const Case& c : cases) {
        Choose("导入常用语(Xml)", QString::fromStdString(Path(c.file)));
        EXPECT_EQ(boxes.Last(), c.message) << c.file;
        EXPECT_EQ(Editor()->GetItemsXml(), edited) << c.file;
    }
    // 5000 characters import.
    std::ofstream(Path("fits.xml")) << "<content><msg tp='816'><faq id='' ft='t' oid=''>"
                                    << std::string(5000, 'x') << "</faq></msg></content>";
    Choose("导入常用语(Xml)", QString::fromStdString(Path("fits.xml")));
    // An import replaces the whole list instead of adding to it: of the earlier folders and
    // replies nothing is left.
    EXPECT_EQ(Shown(Editor()->Model), QStringList({"t"}));
    // Unlike the unchanged round trip, this list differs from the one the page was loaded with, so
    // it counts as unsaved.
    EXPECT_TRUE(Editor()->IsModified());
}

// The limit is 5000 characters in column 2: 4000 and 1000 together pass, 5001 do not. The 9000
// characters in column 3 pass, so that column is not held to this limit. In the last case 4999
// characters and a two-character line break make 5001 stored characters but count as 5000.
TEST_F(ReplyFiles, WorkbooksAreCheckedThenSentToTheService) {
    Show<TCompanyFaqManageFrame>();
    struct Case {
        std::string name;
        std::vector<std::pair<int, std::string>> cells;  // column, text; one row each
        bool sent;
    } cases[] = {
        {"fits.xlsx",
         {{2, "标题"}, {2, std::string(4000, 'a') + std::string(1000, 'b')}, {3, std::string(9000, 'd')}},
         true},
        {"long.xlsx", {{2, "ok"}, {2, std::string(5001, 'c')}}, false},
        {"lines.xlsx", {{2, std::string(4999, 'e') + "\r\n"}}, true},  // a line break counts once
    };
    // Counts the requests that should have gone out so far, so a refused workbook that was sent
    // after all shows up at once.
    size_t expected = 0;
    for (const Case& c : cases) {
        boxes.Clear();
        Choose("导入常用语(Excel)", QString::fromStdString(Workbook(c.name, c.cells)));
        if (c.sent) {
            ++expected;
            ASSERT_TRUE(AwaitCommand(3027));
            EXPECT_TRUE(boxes.shown.empty()) << c.name << ": " << boxes.Last();
        } else {
            EXPECT_EQ(boxes.Last(), "某些文本已超过最大限制，无法进行导入") << c.name;
        }
        // After the three cases the counts are 1, 1 and 2: the refused workbook adds none.
        EXPECT_EQ(Requests(3027).size(), expected) << c.name;
    }
    // The newest request is the company page's import. Its two parameters tell the service the
    // direction and the list, and the personal export further down carries other values for both.
    const auto import = Requests(3027).back();
    EXPECT_EQ(import.Param("processType"), "2");
    EXPECT_EQ(import.Param("excelType"), "0");
    // A workbook this client cannot read goes up for the service to judge.
    std::ofstream(Path("damaged.xlsx")) << "PK\x03\x04 not really";
    Choose("导入常用语(Excel)", QString::fromStdString(Path("damaged.xlsx")));
    // Two requests are already recorded, so that number is passed in order to wait for a further
    // one and not be satisfied by an old one.
    ASSERT_TRUE(AwaitCommand(3027, expected));
    EXPECT_EQ(Requests(3027).size(), expected + 1);
    std::ofstream(Path("table.csv")) << "a,b,c";
    Choose("导入常用语(Excel)", QString::fromStdString(Path("table.csv")));
    // The suffix is refused before anything is sent, unlike a damaged workbook with the right
    // suffix.
    EXPECT_EQ(boxes.Last(), "不支持的文件类型");
}

// The workbook dialog is named after its entry and lists both kinds of workbook under one filter,
// in the pack's words.
TEST_F(ReplyFiles, TheWorkbookDialogListsBothKindsOfWorkbook) {
    // Choose is not used here because the test has to read the dialog while it is open, so it sets
    // up its own steps for the menu and the dialog.
    Show<TCompanyFaqManageFrame>();
    Workbook("new.xlsx", {{2, "a"}});
    // The content does not matter: the dialog lists files by name, and none of them is opened.
    std::ofstream(Path("old.xls")) << "x";
    std::ofstream(Path("notes.txt")) << "x";
    QString title, filter;
    QStringList listed;
    When([] { return VisibleMenu() != nullptr; },
         [] {
             QMenu* menu = VisibleMenu();
             for (QAction* a : menu->actions())
                 if (a->text() == "导入常用语(Excel)")
                     QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
         });
    const QString folder = QString::fromStdString(programDir.string());
    // The step writes into the test's local variables by reference. They must stay alive until the
    // dialog has closed, which the wait after the click sees to.
    When([] { return TFaqManageFrame::OpenFileDialog() && TFaqManageFrame::OpenFileDialog()->isVisible(); },
         [&] {
             QFileDialog* dialog = TFaqManageFrame::OpenFileDialog();
             title = dialog->windowTitle();
             filter = dialog->selectedNameFilter();
             // The operator goes to the folder of the workbooks, typing it in.
             auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
             ASSERT_NE(edit, nullptr);
             edit->setFocus();
             edit->setText(folder);
             QTest::keyClick(edit, Qt::Key_Return);
             // Entering the folder fills the view with some delay, so reading the rows is left to
             // another step that waits for at least the two workbooks.
             When(
                 [dialog] {
                     auto* view = dialog->findChild<QListView*>("listView");
                     // The view and its model are checked first, since this is polled while the
                     // dialog is still changing folders.
                     return view && view->model() && view->model()->rowCount(view->rootIndex()) >= 2;
                 },
                 [dialog, &listed] {
                     auto* view = dialog->findChild<QListView*>("listView");
                     for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
                         const QString name = view->model()->index(r, 0, view->rootIndex()).data().toString();
                         // Subfolders are listed in spite of the filter. They have no suffix and
                         // are left out, so only files are compared.
                         if (!QFileInfo(name).suffix().isEmpty()) listed << name;
                     }
                     QTest::keyClick(dialog, Qt::Key_Escape);
                 });
         });
    QTest::mouseClick(Editor()->btnImportExport, Qt::LeftButton);
    // The variables are filled by the steps, so they are read only after the dialog is gone.
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([] { return !TFaqManageFrame::OpenFileDialog(); }, 10000));
    EXPECT_EQ(title, "导入常用语(Excel)");
    EXPECT_EQ(filter, "Excel表格 (*.xls *.xlsx)");
    // The order of the view is of no interest, so the names are sorted. The text file must be
    // missing, which shows that the filter is at work.
    listed.sort();
    EXPECT_EQ(listed, QStringList({"new.xlsx", "old.xls"}));
    // The dialog was left with Escape, so no workbook may have been sent.
    EXPECT_TRUE(Requests(3027).empty());
}

TEST_F(ReplyFiles, ThePersonalExportAsksTheServiceForAWorkbook) {
    Show<TPersonalFaqManageFrame>();
    // No file is given because this entry opens no dialog: the service makes the workbook.
    Choose("导出常用语(Excel)");
    auto request = AwaitCommand(3027);
    ASSERT_TRUE(request);
    // The company import sent 2 and 0 for these two, so export and the personal list are each told
    // apart by a value of 1.
    EXPECT_EQ(request->Param("processType"), "1");
    EXPECT_EQ(request->Param("excelType"), "1");
    // Without the company's switch the drop-down holds the two XML entries.
    page.reset();
    // The old page is closed and a new one built after the switches change, so that the drop-down
    // is made under the new ones.
    agent->FunctionCtrl = std::make_unique<FunctionControl>();
    Show<TPersonalFaqManageFrame>();
    EXPECT_EQ(Entries(), QStringList({"导出常用语(Xml)", "导入常用语(Xml)"}));
}

// The list files every tree editor imports: only UTF-8 text within the size bound is read, and a
// refusal says why; and the suffix rule of the import checks.
TEST(TreeEditorListFile, OnlyBoundedUtf8TextIsRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    // Says what stands at the path before reading: a file with the given bytes, nothing at all, or
    // a directory.
    enum class Make { File, Nothing, Folder };
    struct Case {
        const char* name;
        Make make;
        std::string bytes;
        bool read;
        const char* why;
    };
    // With a bound of 64, exactly 64 bytes are read and 65 are refused. An empty file is a valid
    // read with no text. One file ends after two bytes of a three-byte UTF-8 character, so it is
    // refused although each byte so far is in order.
    const Case cases[] = {
        {"list.xml", Make::File, "<content>\xe5\xb8\xb8</content>", true, ""},
        {"empty.xml", Make::File, "", true, ""},
        {"exact.xml", Make::File, std::string(64, 'a'), true, ""},
        {"over.xml", Make::File, std::string(65, 'a'), false, "the file is larger than 64 bytes"},
        {"latin1.xml", Make::File, "<content>caf\xe9</content>", false, "the file is not UTF-8 text"},
        {"cut.xml", Make::File, "<content>\xe5\xb8", false, "the file is not UTF-8 text"},
        {"missing.xml", Make::Nothing, "", false, "the file could not be read"},
        {"folder", Make::Folder, "", false, "the file could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/" + c.name;
        if (c.make == Make::Folder) std::filesystem::create_directory(path);
        // Binary mode keeps the bytes as given, so the sizes next to the bound are exact.
        if (c.make == Make::File) std::ofstream(path, std::ios::binary) << c.bytes;
        // Filled beforehand so that a refusal which leaves the buffer alone is noticed.
        std::string bytes = "stale";
        std::string why;
        EXPECT_EQ(TreeEditorParts::ReadListFile(path, 64, bytes, &why), c.read);
        // On success the reason has to stay empty.
        EXPECT_EQ(why, c.why);
        // A refused file leaves nothing of an earlier read behind.
        EXPECT_EQ(bytes, c.read ? c.bytes : std::string());
    }
    struct Named {
        const char* file;
        const char* kind;
        bool fits;
    };
    // Case does not matter, and the kind need only begin the suffix, so "xls" takes both "a.xls"
    // and "a.xlsx". Only the part after the last dot counts: "a.xml.txt" is no XML file, and a
    // file named "xml" without a dot has no suffix at all.
    const Named named[] = {
        {"/tmp/a.xml", "xml", true}, {"/tmp/a.XML", "xml", true},      {"/tmp/a.xlsx", "xls", true},
        {"/tmp/a.xls", "xls", true}, {"/tmp/a.txt", "xml", false},     {"/tmp/xml", "xml", false},
        {"/tmp/a.", "xml", false},   {"/tmp/a.xml.txt", "xml", false},
    };
    for (const Named& n : named)
        EXPECT_EQ(TreeEditorParts::HasSuffixOf(QString::fromUtf8(n.file), n.kind), n.fits) << n.file;
}

}  // namespace
}  // namespace Quillmead::Vostrel
