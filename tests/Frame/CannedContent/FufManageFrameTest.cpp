// The common-files page as an operator uses it, against the stand-in: the grid (newest first,
// count against the limit), adding within the limits (count before any dialog, name, size) with
// the upload to the file server and its announcement (3068), downloads, and deletes (346) that
// keep a file the service listed meanwhile. The list changes only with the service's 847.

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <filesystem>
#include <fstream>

#include "Common/EncodingUtil.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Common/config/GeneralConfig.h"
#include "FaultRule.h"
#include "Frame/CannedContent/UnitFufManageFrame.h"
#include "Frame/DoubleClick.h"
#include "LinkEditorKit.h"
#include "LinkFileCommands.h"
#include "LogCapture.h"
#include "LoginHash.h"
#include "SliceWait.h"
#include "XvDownMessage/Chat/Fuf.h"
#include "XvUpCommand/Knowledge/MsgHelper.h"
#include "XvUpCommand/Knowledge/MsgHelperTestAccess.h"
#include "agent/AgentServiceWorld.h"
#include "agent/UploadHandOver.h"
#include "session/MessageRegistry.h"
#include "session/SessionContext.h"
#include "ui/CommonUi.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

using cannedtest::Boxes;
using testservice::CommonFile;

// The default address "0" stands for a file without one of its own: the download test gets a built
// address for it.
CommonFile File(const std::string& fid, const std::string& name, long long size,
                const std::string& url = "0") {
    CommonFile f;
    f.fid = fid;
    f.fna = name;
    f.fsz = size;
    f.fileUrl = url;
    return f;
}

// The unit changes at exact powers of 1024, before rounding. 1048575 bytes is still below 1 MB, so
// it is shown in KB, and 1023.999 rounds to 1024.00KB. From 1073741824 bytes on the text is empty.
TEST(FufSizes, FormatFileSizeTable) {
    const std::pair<long long, const char*> cases[] = {
        {0, "0B"},           {1023, "1023B"},           {1024, "1.00KB"}, {1048575, "1024.00KB"},
        {1048576, "1.00MB"}, {1073741823, "1024.00MB"}, {1073741824, ""}, {2147483647, ""},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(TFufManageFrame::FormatFileSize(bytes), text) << bytes;
}

// The list lives in two places, the service's world and the agent's FufListMsg, and tests set them
// together or apart to play a page that is up to date or behind.
class FilesPage : public agenttest::AgentServiceWorld {
protected:
    void SetUp() override {
        TestApp();
        AppConfigTestAccess::Reset();
        agenttest::AgentServiceWorld::SetUp();
        MsgHelperTestAccess::SetTimeoutDivisor(20);
        SessionContext::GetInstance().SetFileServerUrl(service.BaseUrl() + "/FileServer/upload?");
        agent->DownloadFileUrl = "http://files.example/down";
        handOver = std::make_unique<UploadHandOver>(agent.get());
        // Records the address in encoded form and reports success, so no browser starts. The
        // lambda holds this, which is why TearDown removes it before the fixture goes away.
        SetBrowserOpener([this](const QUrl& url) {
            opened.push_back(url.toString(QUrl::FullyEncoded).toStdString());
            return true;
        });
    }
    // The page goes before the hand-over object, and that before the agent it was made with. The
    // pump in between lets work already queued by the page finish while both still exist.
    void TearDown() override {
        page.reset();
        Pump(30);
        handOver.reset();
        SetBrowserOpener(nullptr);
        MsgHelperTestAccess::SetTimeoutDivisor(1);
        agenttest::AgentServiceWorld::TearDown();
    }
    // The service's list, and the agent's as the last 847 left it.
    void Listed(const std::vector<CommonFile>& files) {
        testservice::LinkFileCommands::SetCommonFiles(service.GetWorld(), files);
        agent->FufListMsg = ListOf(files);
    }
    // Restores the list from message text in the service's own format, so the test data goes
    // through the same parsing as an 847 that arrives.
    static std::shared_ptr<FUF> ListOf(const std::vector<CommonFile>& files) {
        auto list = std::make_shared<FUF>();
        list->Restore("<msgs><msg tp=\"847\" tm=\"1\">" + testservice::LinkFileCommands::FileListMsg(files) +
                      "</msg></msgs>");
        return list;
    }
    // Returns void because ASSERT requires it. A failure here ends only this function, not the
    // test that called it.
    void Open() {
        page = std::make_unique<TFufManageFrame>();
        page->resize(815, 553);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    // Delivers what the service queued for this session, as the poll would.
    void DeliverQueued() {
        auto queued = service.GetWorld().Sessions().Poll(sessionId, 0, 100);
        ASSERT_TRUE(queued);
        for (const std::string& xml : *queued) {
            // Other kinds of message may be queued for the session as well; those whose text does
            // not begin as an 847 are skipped.
            if (xml.rfind("<msg tp=\"847\"", 0) != 0) continue;
            auto msg = MessageRegistry::Create(847);
            ASSERT_TRUE(msg);
            msg->Restore("<msgs>" + xml + "</msgs>");
            // Restoring only fills the message; processing it is what brings the new list to the
            // agent and the page. The pump afterwards lets the page catch up.
            msg->ProcessMsg();
        }
        Pump(30);
    }
    // Each check first runs the loop's pending work, as answers reach the page through it.
    bool WaitFor(const std::function<bool()>& condition, int ms = 5000) {
        return Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                loop.ProcessPending();
                return condition();
            },
            ms);
    }
    // Waits out the full time with the loop running, because its condition never holds.
    void Pump(int ms) {
        (void)Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                loop.ProcessPending();
                return false;
            },
            ms);
    }
    // Reads the name stored under kNameRole and not the cell's display text, in the order of the
    // grid's rows.
    QStringList Names() const {
        QStringList out;
        for (int r = 0; r < page->GridModel->rowCount(); ++r)
            out << page->GridModel->item(r, TFufManageFrame::kName)
                       ->data(TFufManageFrame::kNameRole)
                       .toString();
        return out;
    }
    // The row counts from the top of the grid, where the newest file is, so it runs opposite to
    // the order given to Listed.
    void ClickCell(int row, int column) {
        const QRect cell = page->Grid->visualRect(page->GridModel->index(row, column));
        QTest::mouseClick(page->Grid->viewport(), Qt::LeftButton, {}, cell.center());
        Quillmead::Vostrel::Test::Settle();
    }
    // Binary mode keeps the size exact, which the limit checks rely on. The temporary stream
    // closes at the end of its statement, so the file is complete when the path is returned.
    std::string MakeFile(const std::string& name, size_t bytes) {
        const std::string path = (programDir / name).string();
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'v');
        return path;
    }
    // Clicks the add button; with a path, chooses it in the dialog that opens (empty: cancels).
    void Add(const std::optional<std::string>& path) {
        // The answer is set up before the click, because the dialog runs its own event loop inside
        // it and the click returns only once the dialog has closed. Without a path nothing is set
        // up, which suits only cases where no dialog opens.
        if (path)
            linktest::AnswerFileDialog([] { return TFufManageFrame::OpenFileDialog(); },
                                       QString::fromStdString(*path), &dialogTitle);
        QTest::mouseClick(page->btnAdd, Qt::LeftButton);
        Quillmead::Vostrel::Test::Settle();
    }
    std::vector<testservice::RecordedRequest> Requests(int cmd) const {
        std::vector<testservice::RecordedRequest> out;
        for (const auto& r : service.RecordedRequests())
            if (r.cmd == cmd) out.push_back(r);
        return out;
    }
    // Check returns a list of complaints, empty when the layout is in order; the state name labels
    // both the failure and the grabbed picture.
    void Layout(const QString& state) {
        EXPECT_EQ(LayoutCheck::Check(page.get()), QStringList()) << state.toStdString();
        LayoutCheck::Grab(page.get(), state);
    }

    Boxes boxes;
    // The main window's part: a finished upload goes back to the agent.
    std::unique_ptr<UploadHandOver> handOver;
    std::unique_ptr<TFufManageFrame> page;
    std::vector<std::string> opened;
    // A member and not a local, since the timer step that answers the dialog writes through a
    // pointer to it.
    QString dialogTitle;  // of the last file dialog answered
};

TEST_F(FilesPage, ListsTheNewestFirstWithTheCount) {
    // Given oldest first, as the service lists them; the grid turns the order round, so f3 ends up
    // in row 0. Its size of 1073741824 is the first one shown as empty text.
    Listed({File("f1", "a.txt", 10), File("f2", "b,c.pdf", 2048), File("f3", "报价 单.png", 1073741824)});
    Open();
    EXPECT_EQ(Names(), QStringList({"报价 单.png", "b,c.pdf", "a.txt"}));
    EXPECT_EQ(page->lblCount->text(), "3/50");
    EXPECT_EQ(page->GridModel->item(1, TFufManageFrame::kSize)->text(), "2.00KB");
    EXPECT_EQ(page->GridModel->item(0, TFufManageFrame::kSize)->text(), "");
    EXPECT_EQ(page->Grid->currentIndex().row(), 0);
    // No cell opens an editor; a click on the header changes nothing.
    Quillmead::Vostrel::Test::DoubleClick(
        page->Grid->viewport(),
        page->Grid->visualRect(page->GridModel->index(2, TFufManageFrame::kName)).center());
    EXPECT_EQ(page->Grid->viewport()->findChild<QLineEdit*>(), nullptr);
    QTest::mouseClick(page->Grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(60, 10));
    EXPECT_EQ(Names().size(), 3);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FilesPage, AddingChecksTheLimitsBeforeUploading) {
    AppConfig::GetGeneralConfig()->iMaxFileNumber = 3;
    // One megabyte: 1048576 bytes may go up and 1048577 may not.
    agent->MaxSendFileLength = 1;
    Listed({File("f1", "a.txt", 10), File("f2", "b.pdf", 20), File("f3", "c.doc", 30)});
    Open();
    // At the limit the message comes before any dialog.
    Add(std::nullopt);
    EXPECT_EQ(boxes.Last(), "最多添加3个文件");
    EXPECT_EQ(TFufManageFrame::OpenFileDialog(), nullptr);

    // Raised while the page is open, and it takes effect at the next click without opening the
    // page again.
    AppConfig::GetGeneralConfig()->iMaxFileNumber = 4;
    boxes.Clear();
    Add(std::string());  // cancelled
    EXPECT_TRUE(boxes.shown.empty());
    // Five bytes is far below the size limit, so only the name can be the reason for refusing it.
    Add(MakeFile("a.txt", 5));
    EXPECT_EQ(dialogTitle, "添加文件");  // the dialog is named after its button
    EXPECT_EQ(boxes.Last(), "已经存在 a.txt 文件名,请换名重试");
    Add(MakeFile("big.bin", 1048577));
    EXPECT_EQ(boxes.Last(), "对不起,上传文件大小超过1M,不能被上传,请重新选择一个文件,谢谢");
    // None of the refused attempts got as far as the announcement.
    EXPECT_TRUE(Requests(3068).empty());

    // Exactly the limit, and a name that differs from a listed one only in case, go up.
    boxes.Clear();
    Add(MakeFile("A.txt", 1048576));
    EXPECT_FALSE(page->btnAdd->isEnabled());
    // Waits for any box, so that a failure message ends the wait at once and shows up in the next
    // check.
    ASSERT_TRUE(WaitFor([&] { return !boxes.shown.empty(); }, 10000));
    EXPECT_EQ(boxes.Last(), "上传文件成功");
    EXPECT_TRUE(page->btnAdd->isEnabled());
    const auto announced = Requests(3068);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].Param("fna"), "A.txt");
    EXPECT_EQ(announced[0].Param("fsz"), "1048576");
    // The grid waits for the service's new list.
    EXPECT_EQ(Names().size(), 3);
    // The fourth name and the count 4/4 appear only now, once the service's 847 has been
    // processed.
    DeliverQueued();
    EXPECT_EQ(Names(), QStringList({"A.txt", "c.doc", "b.pdf", "a.txt"}));
    EXPECT_EQ(page->lblCount->text(), "4/4");
}

TEST_F(FilesPage, AFileThatCannotBeReadIsNotUploaded) {
    Open();
    LogCapture log;
    const std::string gone = MakeFile("gone.txt", 3);
    std::filesystem::remove(gone);
    // True means refuse: a file that cannot be opened is treated like one over the limit. It is
    // deleted after it was made, so the path is well formed but leads nowhere.
    EXPECT_TRUE(page->CheckFileSizeLimitIsReached(QString::fromStdString(gone)));
    EXPECT_EQ(log.Count("Error", "TFufManageFrame::CheckFileSizeLimitIsReached", "Open file failed !"), 1);
}

TEST_F(FilesPage, DeleteAsksAndKeepsAFileTheServiceAddedMeanwhile) {
    Listed({File("f1", "a.txt", 10), File("f2", "b.pdf", 20)});
    Open();
    // The service lists a third file; the page has not heard of it yet.
    agent->FufListMsg = ListOf({File("f1", "a.txt", 10), File("f2", "b.pdf", 20), File("f3", "new.doc", 30)});
    testservice::LinkFileCommands::SetCommonFiles(
        service.GetWorld(), {File("f1", "a.txt", 10), File("f2", "b.pdf", 20), File("f3", "new.doc", 30)});
    ASSERT_EQ(Names(), QStringList({"b.pdf", "a.txt"}));
    // ResultRight is the answer that declines, so no 346 may follow even after some time to send
    // one. The answer 1 below agrees.
    boxes.answer = TCustomMessageBox::ResultRight;
    ClickCell(1, TFufManageFrame::kDelete);
    EXPECT_EQ(boxes.Last(), "确认要删除此内容吗?");
    Pump(50);
    EXPECT_TRUE(Requests(346).empty());

    boxes.answer = 1;
    boxes.Clear();
    // Row 1 is a.txt, that is f1, as the newer b.pdf stands above it.
    ClickCell(1, TFufManageFrame::kDelete);
    ASSERT_TRUE(WaitFor([&] { return !Requests(346).empty(); }));
    // A delete sends the list of files to keep, not the id to remove. Built from the two visible
    // rows it would drop f3 at the service; it has to come from the agent's newer list. The form
    // value is URL-encoded, so it is decoded before the search.
    const std::string kept = testservice::LoginHash::UrlDecode(Requests(346)[0].Form("msgContent"));
    EXPECT_EQ(kept.find("fid='f1'"), std::string::npos) << kept;
    EXPECT_NE(kept.find("fid='f2'"), std::string::npos) << kept;
    EXPECT_NE(kept.find("fid='f3'"), std::string::npos) << kept;
    Pump(50);
    EXPECT_EQ(boxes.shown.size(), 1u);  // the question only: the service said yes
    // The row goes when the service's list comes.
    EXPECT_EQ(Names(), QStringList({"b.pdf", "a.txt"}));
    DeliverQueued();
    EXPECT_EQ(Names(), QStringList({"new.doc", "b.pdf"}));

    // Set only now, so that the first delete succeeds and this one fails. The failed delete brings
    // a message and leaves the rows as they were.
    service.AddFault(testservice::FaultRule::Command(346, testservice::FaultKind::HttpStatus));
    ClickCell(0, TFufManageFrame::kDelete);
    ASSERT_TRUE(WaitFor([&] { return boxes.Last() == "删除文件失败"; })) << boxes.Last();
    EXPECT_EQ(Names(), QStringList({"new.doc", "b.pdf"}));
}

TEST_F(FilesPage, DownloadsFromTheFilesOwnAddressOrTheBuiltOne) {
    Listed({File("f 1", "报价 单.pdf", 10), File("f2", "own.pdf", 20, "https://cdn.example/own.pdf"),
            File("f3", "bad.pdf", 20, "file:///etc/passwd")});
    Open();
    // The grid is newest first: row 1 is f2, row 0 is f3 and row 2 is f1. The opened addresses
    // follow the order of the clicks.
    ClickCell(1, TFufManageFrame::kDownload);
    ClickCell(0, TFufManageFrame::kDownload);
    ClickCell(2, TFufManageFrame::kDownload);
    // An address of the file's own is used only when it is a web address.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], "https://cdn.example/own.pdf");
    // The file's own address has the scheme file and is passed over for the address built from
    // DownloadFileUrl, the company, the file id and the name.
    EXPECT_EQ(opened[1],
              "http://files.example/down?companyID=8001&act=0&fid=f3&fna=bad.pdf&urlFrom=fromUncheckSide");
    // The id has a space and the name has Chinese characters. The expected text goes through QUrl
    // and FullyEncoded like the recorded one, so both are in the same form.
    EXPECT_EQ(opened[2], QUrl(QString::fromStdString("http://files.example/down?companyID=8001&act=0&fid=" +
                                                     EncodeHelper::URLEncode("f 1") +
                                                     "&fna=" + EncodeHelper::URLEncode("报价 单.pdf") +
                                                     "&urlFrom=fromUncheckSide"))
                             .toString(QUrl::FullyEncoded)
                             .toStdString());
}

using FilesPageLayout = FilesPage;

TEST_F(FilesPageLayout, EveryState) {
    Open();
    Layout("files-page-empty");
    // Closes the empty page first; Open alone would build the new page while the old one still
    // existed.
    page.reset();
    // The long name puts the name column under pressure, and the sizes cover bytes, KB and MB.
    Listed({File("f1", "a.txt", 10),
            File("f2", "季度报告 final, reviewed by everyone who had a say in it.docx", 2048),
            File("f3", "photo.png", 5 * 1048576), File("f4", "archive.zip", 700)});
    Open();
    Layout("files-page-list");
    const QRect del = page->Grid->visualRect(page->GridModel->index(1, TFufManageFrame::kDelete));
    // The pointer moves over the cell (sent to the grid: at scale 1.5 the offscreen platform
    // places a simulated move a pixel off).
    QMouseEvent move(QEvent::MouseMove, QPointF(del.center()),
                     page->Grid->viewport()->mapToGlobal(QPointF(del.center())), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(page->Grid->viewport(), &move);
    Quillmead::Vostrel::Test::Settle();
    // The cell comes back as a point with the column as x and the row as y, the reverse of the
    // order that index takes.
    EXPECT_EQ(page->HoveredCell(), QPoint(TFufManageFrame::kDelete, 1));
    Layout("files-page-hover-delete");
}

}  // namespace
}  // namespace Quillmead::Vostrel
