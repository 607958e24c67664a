// Export and import of the common links as an operator does them: the page's drop-down, the file
// dialog (a file name typed into it) and the notices; the exported bytes as the format fixes
// them, the round trip, the extension rule, and imports that fail without touching the edits.

#include <QFileDialog>
#include <QMenu>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Common/StringUtil.h"
#include "Common/config/AppConfigTestAccess.h"
#include "LinkEditorKit.h"
#include "SliceWait.h"
#include "agent/AgentServiceWorld.h"

namespace Quillmead::Vostrel {
namespace {

using cannedtest::Boxes;
using cannedtest::Shown;
using linktest::ClickLink;
using linktest::MakeLinks;

// Each test gets a fresh page over an agent list that holds the awkward input: quotes, an
// ampersand and angle brackets in names and content, line breaks around and inside a link's
// content, and an empty folder.
class LinkFiles : public agenttest::AgentServiceWorld {
protected:
    void SetUp() override {
        TestApp();
        AppConfigTestAccess::Reset();
        agenttest::AgentServiceWorld::SetUp();
        auto built = MakeLinks({"L:Top=https://t.example/?a=1&b=2", "D:<a'b",
                                "L:Shop & co=\nline1\nline2 'q' <b>\n", "/", "D:Empty", "/"});
        built->SetVersion("7");
        // roots[0] is the unnamed top level and dirs[0] its first folder, so this is the link
        // inside "<a'b". The apostrophe in its id has to come out escaped in the export.
        auto* shop = built->roots[0]->dirs[0]->items[0].get();
        shop->id = "x'y";
        shop->oid = "o1";
        // The service's list carries its time.
        agent->CannedUrlMsg = std::make_shared<CannedUrl>();
        // MakeLinks leaves the time at 0, while kGolden expects 1700000000123. The text is patched
        // before Restore reads it, so the list carries the time as if it had arrived with it.
        agent->CannedUrlMsg->Restore(
            StringUtil::ReplaceAll(built->GetXmlText(), "tm='0'", "tm='1700000000123'"));
        page = std::make_unique<TUrlManageFrame>();
        page->resize(815, 553);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    void TearDown() override {
        // The page goes first, and the events it leaves behind run while the base class's agent
        // and service still exist.
        page.reset();
        Quillmead::Vostrel::Test::Settle();
        agenttest::AgentServiceWorld::TearDown();
    }
    // Chooses the drop-down entry and answers the file dialog with `file` (empty: cancel);
    // `offered` gets the name the dialog offered first.
    void Choose(const QString& entry, const QString& file, QString* offered = nullptr) {
        // The reactions are registered before the click at the end, so they are already waiting
        // when the menu and then the dialog open. The entry is captured by value because the
        // lambda runs later.
        linktest::RunWhen([] { return linktest::ShownMenu() != nullptr; },
                          [entry] {
                              QMenu* menu = linktest::ShownMenu();
                              for (QAction* a : menu->actions())
                                  if (a->text() == entry)
                                      QTest::mouseClick(menu, Qt::LeftButton, {},
                                                        menu->actionGeometry(a).center());
                          });
        // Registered ahead of the answer, so that the name is read as the dialog offers it and not
        // as the answer leaves it. The caller's string must live until Choose returns.
        if (offered)
            linktest::RunWhen(
                [] {
                    return TUrlManageFrame::OpenFileDialog() &&
                           TUrlManageFrame::OpenFileDialog()->isVisible();
                },
                [offered] {
                    const QStringList chosen = TUrlManageFrame::OpenFileDialog()->selectedFiles();
                    *offered = chosen.isEmpty() ? QString() : chosen.first();
                });
        linktest::AnswerFileDialog([] { return TUrlManageFrame::OpenFileDialog(); }, file);
        QTest::mouseClick(page->pnlImportAndExport, Qt::LeftButton);
        Quillmead::Vostrel::Test::Settle();
    }
    void Export(const std::string& path) { Choose("导出常用链接(Xml)", QString::fromStdString(path)); }
    void Import(const std::string& path) { Choose("导入常用链接(Xml)", QString::fromStdString(path)); }
    std::string Path(const std::string& name) const { return (programDir / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps bytes such as a lone 0xE9 as they are. The temporary stream closes at
        // the end of this statement, so the file is complete before its path is returned.
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    Boxes boxes;
    std::unique_ptr<TUrlManageFrame> page;
};

// Names and ids have their apostrophes escaped, but link content keeps them. The line breaks
// around the content are dropped and the inner one is written as CR LF. Each folder has a blank
// before its closing tag.
constexpr const char* kGolden =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><!DOCTYPE content [<!ENTITY nbsp \"&#160;\">]> <content>"
    "<msg tp='827' tm='1700000000123' ver= '7' >"
    "<url id='' na='Top' oid='' >https://t.example/?a=1&amp;b=2</url>"
    "<dir na='&lt;a&apos;b' ><url id='x&apos;y' na='Shop &amp; co' oid='o1' >line1\r\nline2 'q' "
    "&lt;b&gt;</url> "
    "</dir><dir na='Empty' > </dir></msg></content>";

TEST_F(LinkFiles, TheExportIsTheListsDocumentByteForByteAndReadsBack) {
    EXPECT_EQ(page->PopupMenu_ImportExport->actions().size(), 2);
    const QStringList before = Shown(page->Model);
    Export(Path("links.xml"));
    EXPECT_EQ(boxes.Last(), "导出常用链接成功!");
    EXPECT_EQ(Read(Path("links.xml")), kGolden);
    // The agent's list stays the service's: the export saves nothing there.
    EXPECT_FALSE(page->IsModified());

    // Edits, then the export read back: the edits are replaced, nothing is merged.
    ClickLink(page.get(), "Top");
    cannedtest::TypeInto(page->Memo_CannedUrlTitle, "Changed");
    EXPECT_TRUE(page->IsModified());
    QString offered;
    Choose("导入常用链接(Xml)", QString::fromStdString(Path("links.xml")), &offered);
    EXPECT_EQ(boxes.Last(), "导入 常用链接 成功!");
    EXPECT_EQ(Shown(page->Model), before);
    // The state follows from comparing contents: the imported list equals the service's, so the
    // page counts as unmodified although it was edited and then replaced.
    EXPECT_FALSE(page->IsModified());
    // The CR LF of the file becomes a single line feed in memory and is written as CR LF again, so
    // repeated round trips do not change the document.
    EXPECT_EQ(page->WorkingList()->roots[0]->dirs[0]->items[0]->url, "line1\nline2 'q' <b>");
    EXPECT_EQ(page->WorkingList()->GetXmlText(), kGolden);
    EXPECT_EQ(offered, QString::fromStdString(Path("links.xml")));

    // The import does not change the name the export offers next.
    Write("other.xml", kGolden);
    Import(Path("other.xml"));
    // The empty file name cancels the dialog: only the offered name is read, and nothing is
    // written.
    Choose("导出常用链接(Xml)", QString(), &offered);
    EXPECT_EQ(offered, QString::fromStdString(Path("links.xml")));
}

TEST_F(LinkFiles, ImportsByExtensionAndFailedImportsKeepTheEdits) {
    ClickLink(page.get(), "Top");
    cannedtest::TypeInto(page->Memo_CannedUrlTitle, "Edited");
    const std::string edited = page->GetItemsXml();
    // There is no DOCTYPE here that declares nbsp, yet the import must still read the entity as
    // U+00A0.
    const std::string other =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><content><msg tp='827' tm='5' ver='2'>"
        "<url id='1' na='One&nbsp;link' oid=''>https://one.example/</url></msg></content>";
    // The failing cases come first, because the first successful import replaces the edits they
    // are compared with. The extension is matched without regard to case and by its beginning, so
    // .XML and .xmlbak pass, while .txt is refused although its content is good. The latin case
    // holds a byte sequence that is not valid UTF-8.
    struct Case {
        std::string name, bytes, result;
        bool replaced;
    } cases[] = {
        {"links.txt", other, "不支持的文件类型", false},
        {"broken.xml", "<content><msg tp='827'><url na='x'>", "导入 常用链接 失败!", false},
        {"latin.xml", "<content><msg tp='827'><url na='caf\xe9'>x</url></msg></content>",
         "导入 常用链接 失败!", false},
        {"empty.xml", "<content></content>", "导入 常用链接 失败!", false},
        {"links.XML", other, "导入 常用链接 成功!", true},
        {"links.xmlbak", other, "导入 常用链接 成功!", true},
    };
    for (const Case& c : cases) {
        page->ActionListFXXUpdate();
        Import(Write(c.name, c.bytes));
        EXPECT_EQ(boxes.Last(), c.result) << c.name;
        if (c.replaced) {
            EXPECT_EQ(Shown(page->Model), QStringList({"One\u00a0link"})) << c.name;
            // Unlike the round trip above, this list differs from the service's, so the import
            // leaves something to save.
            EXPECT_TRUE(page->IsModified());
        } else {
            EXPECT_EQ(page->GetItemsXml(), edited) << c.name;
        }
    }
    // Folders of other content read as empty folders.
    Import(Write(
        "replies.xml",
        "<content><msg tp='816'><dir na='Replies'><faq ft='a'>b</faq><dir na='Sub'/></dir></msg></content>"));
    // Neither the other message type, 816 instead of 827, nor the lack of any link makes the
    // import fail. The faq entry is dropped and both folders stay.
    EXPECT_EQ(boxes.Last(), "导入 常用链接 成功!");
    EXPECT_EQ(Shown(page->Model), QStringList({"+Replies", "  +Sub"}));
}

TEST_F(LinkFiles, NothingIsWrittenWithoutAListFromTheService) {
    // Only the agent's list is taken away; the page still shows its links. The export reads the
    // agent's list at the moment it runs, so it has nothing to write.
    agent->CannedUrlMsg.reset();
    Export(Path("none.xml"));
    EXPECT_EQ(boxes.Last(), "无法导出  !");
    EXPECT_FALSE(std::filesystem::exists(Path("none.xml")));
    // Cancelling the dialog does nothing at all.
    boxes.Clear();
    // The list is still missing here, yet no notice appears: the export looks for it only after a
    // file has been chosen.
    Choose("导出常用链接(Xml)", QString());
    Choose("导入常用链接(Xml)", QString());
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace Quillmead::Vostrel
