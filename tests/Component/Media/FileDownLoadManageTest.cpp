#include "Common/config/AppConfig.h"
#include "Component/Media/FileDownLoadManage.h"
#include "HeldAnswer.h"
#include "LogCapture.h"
#include "MediaWorld.h"

namespace Quillmead::Vostrel {
namespace {

using namespace mediatest;

class FileDownloads : public MediaWorld {
protected:
    void SetUp() override {
        MediaWorld::SetUp();
        temp = Dir() + "Temp/run";
        manager = std::make_unique<CFileDownLoadManage>(temp);
        manager->SetOnFileDownloaded([this](const std::string& path) {
            std::lock_guard<std::mutex> g(lock);
            opened.push_back(path);
        });
        Publish("/media/docs/report.pdf", "%PDF-1.4 report");
        Publish("/media/other/report.pdf", "%PDF-1.4 other");
        Publish("/media/f", "file server file");
    }
    void TearDown() override {
        manager.reset();
        MediaWorld::TearDown();
    }
    std::string Url(const std::string& path) const { return service.BaseUrl() + path; }
    std::vector<std::string> Opened() {
        std::lock_guard<std::mutex> g(lock);
        return opened;
    }
    bool WaitOpened(size_t n) {
        return loop.RunUntil([&] { return Opened().size() >= n; }, 10s);
    }
    std::string temp;
    std::unique_ptr<CFileDownLoadManage> manager;
    std::mutex lock;
    std::vector<std::string> opened;
};

TEST_F(FileDownloads, TaskKeyLeavesOutUnOpenAndNamesAreUnique) {
    WriteText(temp + "/report.pdf", "the user's own");
    service.AddFault(
        testservice::FaultRule::Path("/media/docs/", testservice::FaultKind::DelayOnly).WithDelay(400));
    manager->Insert(Url("/media/docs/report.pdf&unOpen=1"));
    // The same task again, queued and then while a worker downloads it.
    manager->Insert(Url("/media/docs/report.pdf"));
    std::this_thread::sleep_for(150ms);
    manager->Insert(Url("/media/docs/report.pdf"));
    ASSERT_TRUE(WaitOpened(1));
    manager->Insert(Url("/media/other/report.pdf"));
    ASSERT_TRUE(WaitOpened(2));
    const auto files = Opened();
    EXPECT_EQ(files[0], temp + "/report(0).pdf");
    EXPECT_EQ(files[1], temp + "/report(1).pdf");
    EXPECT_EQ(ReadText(files[0]), "%PDF-1.4 report");
    EXPECT_EQ(ReadText(temp + "/report.pdf"), "the user's own");
    EXPECT_EQ(manager->GetLocalPath(Url("/media/docs/report.pdf&unOpen=1")), files[0]);
    EXPECT_EQ(manager->GetLocalPath(Url("/media/docs/report.pdf")), files[0]);
    EXPECT_EQ(RequestsTo("/media/docs/report.pdf"), 1u);
    for (const auto& r : service.RecordedRequests()) EXPECT_FALSE(r.HasParam("unOpen")) << r.rawQuery;
    // In place: nothing more, not even the hook.
    manager->Insert(Url("/media/docs/report.pdf"));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(Opened().size(), 2u);
}

TEST_F(FileDownloads, SimultaneousDownloadsOfOneNameGetTwoFiles) {
    service.AddFault(
        testservice::FaultRule::Path("/media/", testservice::FaultKind::DelayOnly).WithDelay(200));
    manager->Insert(Url("/media/docs/report.pdf"));
    manager->Insert(Url("/media/other/report.pdf"));
    ASSERT_TRUE(WaitOpened(2));
    auto files = Opened();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{temp + "/report(0).pdf", temp + "/report.pdf"}));
    EXPECT_NE(ReadText(files[0]), ReadText(files[1]));
}

TEST_F(FileDownloads, LocalNameSources) {
    struct Case {
        const char* key;
        const char* file;
    } cases[] = {
        {"http://h/docs/report.pdf", "report.pdf"},
        {"http://h/f?fid=1&fna=a%20b.docx&accessToken=T", "a b.docx"},
        {"http://h/f?fid=1&fna=n.pdf&fileName=better.pdf", "better.pdf"},
        {"http://h/f?filename=second.xls&fna=n.xls", "second.xls"},
        {"http://h/f?fid=1&fna=..%2F..%2Fup.pdf", "up.pdf"},
        {"http://h/doc.pdf?v=3", "doc.pdf"},
    };
    for (const auto& c : cases) EXPECT_EQ(manager->GetLocalFileName(c.key), temp + "/" + c.file) << c.key;
}

TEST_F(FileDownloads, FileAlreadyInTheTempFolderIsHandedOverWithoutDownload) {
    WriteText(temp + "/a b.docx", "already here");
    manager->Insert(Url("/media/f?fid=1&fna=a%20b.docx&accessToken=T"));
    ASSERT_TRUE(WaitOpened(1));
    EXPECT_EQ(Opened()[0], temp + "/a b.docx");
    EXPECT_EQ(RequestsTo("/media/f"), 0u);
}

TEST_F(FileDownloads, OneExtensionDecidesWhatIsAFile) {
    struct Case {
        const char* address;
        bool file;
        bool picture;
    } cases[] = {
        {"http://h/File.PDF", true, false},
        {"http://h/file.pdf&unOpen=1", false, false},
        {"http://h/page.html", false, false},
        {"http://h/photo.JPG", true, true},
        {"http://h/clip.mp4", true, false},
        {"http://h/f?fid=1&fna=x.exe&y=.pdf", false, false},  // saved as .exe, so not a document
        {"http://h/f?fid=1&fna=x.pdf&accessToken=1", true, false},
        {"http://h/img.png?v=2", true, true},
        {"http://h/a.pdf.exe", false, false},
        {"nodot", false, false},
        {".pdf", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CFileDownLoadManage::IsFileUrl(c.address), c.file) << c.address;
        EXPECT_EQ(CFileDownLoadManage::IsPictureUrl(c.address), c.picture) << c.address;
    }
    manager->Insert(Url("/media/f?fid=1&fna=tool.exe&y=.pdf"));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(RequestsTo("/media/f"), 0u);
    EXPECT_TRUE(Opened().empty());
}

TEST_F(FileDownloads, ExitEndsTheWorkersAndNoHookFollows) {
    service.AddFault(
        testservice::FaultRule::Path("/media/", testservice::FaultKind::DelayOnly, 2).WithDelay(60000));
    manager->Insert(Url("/media/docs/report.pdf"));
    manager->Insert(Url("/media/other/report.pdf"));
    ASSERT_TRUE(heldanswer::WaitArrived(service)) << "both downloads are under way";
    manager->Exit();
    manager->JoinWorkers();
    EXPECT_EQ(heldanswer::Answered(service, "/media/"), 0u)
        << "the exit ended the downloads before their answers";
    EXPECT_TRUE(Opened().empty());
    manager->Insert(Url("/media/f?fna=x.pdf"));
    EXPECT_EQ(manager->QueuedCount(), 0u);
    EXPECT_EQ(manager->GetLocalPath(Url("/media/docs/report.pdf")), "");
}

TEST_F(FileDownloads, AFileLargerThanItsBoundIsStoppedOnceAndLeavesNothing) {
    ServerConfig* server = AppConfig::GetServerConfig();
    server->MaxFileDownloadMB = 1;
    // Sent chunked, without a length: cut off at the bound, not fetched again.
    const std::string huge = Url("/download/huge.pdf?chunked=1&size=" + std::to_string(3 << 20));
    manager->Insert(huge);
    manager->Insert(Url("/download/fits.pdf?size=" + std::to_string(1 << 20)));
    ASSERT_TRUE(WaitOpened(1));
    ASSERT_TRUE(
        loop.RunUntil([&] { return !manager->IsInQueue(CFileDownLoadManage::GetTaskKey(huge)); }, 10s));
    EXPECT_EQ(Opened(), std::vector<std::string>{temp + "/fits.pdf"});
    EXPECT_EQ(fs::file_size(temp + "/fits.pdf"), 1u << 20);
    EXPECT_EQ(RequestsTo("/download/huge.pdf"), 1u);
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(temp)) files += e.path().filename() != "fits.pdf";
    EXPECT_EQ(files, 0u) << "the cut-off file stayed";
    server->MaxFileDownloadMB = ServerConfig::kDefaultMaxFileDownloadMB;
}

// Thirty files of 10 MB asked for at once: only a few are fetched at a time, the rest refused
// with a line each, and what a run fetched goes when its manager ends.
TEST_F(FileDownloads, FilesAreFetchedAFewAtATimeAndGoWithTheRun) {
    service.AddFault(
        testservice::FaultRule::Path("/download/", testservice::FaultKind::DelayOnly, 4).WithDelay(300));
    LogCapture log;
    for (int i = 0; i < 30; ++i)
        manager->Insert(Url("/download/f" + std::to_string(i) + ".pdf?size=" + std::to_string(10 << 20)));
    ASSERT_TRUE(WaitOpened(CFileDownLoadManage::kMaxPending));
    ASSERT_TRUE(loop.RunUntil([&] { return manager->QueuedCount() == 0; }, 10s));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(Opened().size(), CFileDownLoadManage::kMaxPending);
    size_t asked = 0;
    for (int i = 0; i < 30; ++i) asked += RequestsTo("/download/f" + std::to_string(i) + ".pdf");
    EXPECT_EQ(asked, CFileDownLoadManage::kMaxPending);
    EXPECT_EQ(manager->FetchedBytes(), CFileDownLoadManage::kMaxPending * (10u << 20));
    size_t refused = 0;
    for (const std::string& line : log.Lines())
        refused += line.find("files are being fetched already") != std::string::npos;
    EXPECT_EQ(refused, 30 - CFileDownLoadManage::kMaxPending);

    // Once those are in, another may come.
    manager->Insert(Url("/download/later.pdf?size=100"));
    ASSERT_TRUE(WaitOpened(CFileDownLoadManage::kMaxPending + 1));
    const std::vector<std::string> files = Opened();
    for (const std::string& file : files) EXPECT_TRUE(fs::exists(file)) << file;
    manager.reset();
    for (const std::string& file : files) EXPECT_FALSE(fs::exists(file)) << file << " stayed after the run";
}

}  // namespace
}  // namespace Quillmead::Vostrel
