#include "Common/EncodingUtil.h"
#include "Common/config/AppConfig.h"
#include "Component/Media/ImageFormat.h"
#include "Component/Media/PictureDownLoadManage.h"
#include "HeldAnswer.h"
#include "LogCapture.h"
#include "MediaWorld.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"

namespace Quillmead::Vostrel {
namespace {

using namespace mediatest;

class HeadFileEvents : public IMsgBase {
public:
    HeadFileEvents() { CMsgCenter::GetInstance()->RegMsg(MSG_ON_LOAD_HEAD_FILE, this); }
    ~HeadFileEvents() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>& data) override {
        if (auto* s = dynamic_cast<CNormalStringData*>(data.get())) addresses.push_back(s->m_strValue);
    }
    std::vector<std::string> addresses;
};

class PictureDownloads : public MediaWorld {
protected:
    void SetUp() override {
        MediaWorld::SetUp();
        temp = Dir() + "Temp/run";
        manager = std::make_unique<CPictureDownLoadManage>(temp);
        for (const char* p : {"/media/a.PNG", "/media/b.gif", "/media/page.php", "/media/pic",
                              "/media/full.png", "/media/slow.jpg"})
            Publish(p, PictureBytes("png"));
    }
    void TearDown() override {
        manager.reset();
        MediaWorld::TearDown();
    }
    std::string Url(const std::string& path) const { return service.BaseUrl() + path; }
    bool WaitHas(const std::string& address) {
        return loop.RunUntil([&] { return manager->Has(address); }, 10s);
    }
    std::string temp;
    std::unique_ptr<CPictureDownLoadManage> manager;
};

TEST_F(PictureDownloads, OnlyPictureAddressesAreQueued) {
    const std::string data =
        Url("/media/page.php?x=1&dataSrc=") + EncodeHelper::URLEncode(Url("/media/full.png"));
    manager->Insert(Url("/media/a.PNG?x=1"), "", true);
    manager->Insert(Url("/media/page.php?id=3"), "", true);
    manager->Insert(data, "", true);
    manager->Insert("http://localhost/nodot", "", false);  // without a "." nothing is queued
    manager->Insert(".png", "", false);
    ASSERT_TRUE(WaitHas(Url("/media/a.PNG?x=1")));
    ASSERT_TRUE(WaitHas(data));
    EXPECT_FALSE(manager->Has(Url("/media/page.php?id=3")));
    EXPECT_EQ(RequestsTo("/media/page.php"), 0u);
    EXPECT_EQ(RequestsTo("/media/full.png"), 1u);  // the data source is what is fetched
    const std::string file = manager->GetLocalPath(data);
    EXPECT_EQ(file.rfind(temp + "/", 0), 0u);
    EXPECT_TRUE(fs::exists(file));
    // Recorded under the queued address, the data source and the thumbnail form, not the shortened one.
    EXPECT_EQ(manager->GetLocalPath(Url("/media/full.png")), file);
    EXPECT_FALSE(manager->Has(Url("/media/page.php?x=1&")));
}

TEST_F(PictureDownloads, DuplicatesAndTaskKeys) {
    service.AddFault(
        testservice::FaultRule::Path("/media/slow.jpg", testservice::FaultKind::DelayOnly).WithDelay(300));
    const std::string address = Url("/media/slow.jpg");
    manager->Insert(address, "", true);
    manager->Insert(address, "", true);
    manager->Insert(address, CPictureDownLoadManage::kCallRingHeadTask, true);
    HeadFileEvents events;
    ASSERT_TRUE(WaitHas(address));
    ASSERT_TRUE(loop.RunUntil([&] { return RequestsTo("/media/slow.jpg") == 2; }, 5s));
    loop.RunUntil([&] { return !events.addresses.empty(); }, 2s);
    EXPECT_EQ(events.addresses, std::vector<std::string>{address});

    // A known address: no download; the ring window's key hears of it at once.
    fs::remove(manager->GetLocalPath(address));
    manager->Insert(address, CPictureDownLoadManage::kCallRingHeadTask, true);
    manager->Insert(address, "", true);
    loop.ProcessPending();
    EXPECT_EQ(events.addresses.size(), 2u);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(RequestsTo("/media/slow.jpg"), 2u);
}

TEST_F(PictureDownloads, ThumbnailFormsShareTheirFile) {
    const std::string thumb = Url("/media/pic?fid=thumb_7&fna=thumb_a.jpg");
    manager->Insert(thumb, "", true);
    ASSERT_TRUE(WaitHas(thumb));
    const std::string full = Url("/media/pic?fid=7&fna=a.jpg");
    EXPECT_EQ(manager->GetLocalPath(full), manager->GetLocalPath(thumb));
    EXPECT_EQ(FileNameExtension(manager->GetLocalPath(thumb)), ".jpg");
}

TEST_F(PictureDownloads, FileNamedByFnaInTheTempFolderIsTakenWithoutDownload) {
    WriteText(temp + "/x.jpg", PictureBytes("jpg"));
    WriteText(Dir() + "Temp/secret.jpg", PictureBytes("jpg"));
    const std::string named = Url("/media/pic?fid=1&fna=x.jpg");
    const std::string escaping = Url("/media/pic?fid=2&fna=..%2Fsecret.jpg");
    manager->Insert(named, "", true);
    manager->Insert(escaping, "", true);
    ASSERT_TRUE(WaitHas(named));
    ASSERT_TRUE(WaitHas(escaping));
    EXPECT_EQ(manager->GetLocalPath(named), temp + "/x.jpg");
    // Only the base name is looked up, in the folder itself: the other file is downloaded.
    EXPECT_NE(manager->GetLocalPath(escaping), Dir() + "Temp/secret.jpg");
    EXPECT_EQ(RequestsTo("/media/pic"), 1u);
}

TEST_F(PictureDownloads, LocalFileNames) {
    struct Case {
        const char* address;
        const char* ext;
    } cases[] = {
        {"http://h/a/img.png", ".png"},     {"http://h/f?fid=1&fna=abc.jpg&accessToken=T", ".jpg"},
        {"http://h/a/img.png?v=2", ".png"}, {"http://h/a/img.png#top", ".png"},
        {"http://h.com/a/img", ""},         {"http://h/f?fid=1&fna=x.exe&y=.pdf", ".exe"},
    };
    for (const auto& c : cases) {
        const std::string name = manager->GetLocalFileName(c.address);
        EXPECT_EQ(name.rfind(temp + "/", 0), 0u) << c.address;
        EXPECT_EQ(FileNameExtension(name), c.ext) << c.address;
    }
    EXPECT_NE(manager->GetLocalFileName("http://h/a.png"), manager->GetLocalFileName("http://h/a.png"));
}

TEST_F(PictureDownloads, ThreeFailedAttemptsRecordNothing) {
    LogCapture log;
    const std::string address = Url("/media/missing.png");
    manager->Insert(address, "", true);
    ASSERT_TRUE(loop.RunUntil(
        [&] {
            return log.Text().find("download fail count") != std::string::npos &&
                   RequestsTo("/media/missing.png") == 3;
        },
        10s));
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(manager->Has(address));
    EXPECT_EQ(RequestsTo("/media/missing.png"), 3u);
    manager->Insert(address, "", true);  // a later insert queues it again
    ASSERT_TRUE(loop.RunUntil([&] { return RequestsTo("/media/missing.png") == 6; }, 10s));
}

TEST_F(PictureDownloads, SignParameterIsIgnoredOnRequest) {
    manager->Insert("http://h/p.png?x=1&sign=AAA&t=1", "/tmp/one.png");
    manager->Insert("http://h/q.png?x=1&sign=AAA", "/tmp/two.png");
    EXPECT_EQ(manager->GetLocalPathIgnoreSign("http://h/p.png?x=1&sign=BBB"), "/tmp/one.png");
    EXPECT_EQ(manager->GetLocalPathIgnoreSign("http%3A%2F%2Fh%2Fp.png%3Fx%3D1&sign=CCC"), "/tmp/one.png");
    EXPECT_EQ(manager->GetLocalPathIgnoreSign("http://h/other.png?sign=1"), "");
    EXPECT_EQ(CPictureDownLoadManage::RemoveSignParam("&sign=1"), "&sign=1");
    EXPECT_EQ(CPictureDownLoadManage::RemoveSignParam("a?b=1&sign=1&c"), "a?b=1&");
}

TEST_F(PictureDownloads, EveryQueuedTaskIsServedBeyondTwoHundred) {
    for (int i = 0; i < 250; ++i) manager->Insert(Url("/media/b.gif?n=" + std::to_string(i)), "", true);
    ASSERT_TRUE(loop.RunUntil(
        [&] {
            for (int i = 249; i >= 0; --i) {
                if (!manager->Has(Url("/media/b.gif?n=" + std::to_string(i)))) return false;
            }
            return true;
        },
        60s));
}

TEST_F(PictureDownloads, ExitDropsTheQueueAndTheWorkersEndAtOnce) {
    LogCapture log;
    service.AddFault(testservice::FaultRule::Path("/media/slow.jpg", testservice::FaultKind::DelayOnly, 1)
                         .WithDelay(60000));
    service.AddFault(
        testservice::FaultRule::Path("/media/slow.jpg", testservice::FaultKind::DelayOnly).WithDelay(60000));
    for (int i = 0; i < 10; ++i) manager->Insert(Url("/media/slow.jpg?n=" + std::to_string(i)), "", true);
    manager->Insert(Url("/media/a.PNG"), "x", true);
    ASSERT_TRUE(heldanswer::WaitArrived(service, 1)) << "a download is under way";
    manager->Exit();
    manager->Exit();
    EXPECT_EQ(manager->QueuedCount(), 0u);
    manager->JoinWorkers();
    EXPECT_EQ(heldanswer::Answered(service, "/media/slow.jpg"), 0u)
        << "the exit ended the download before its answer";
    manager->Insert(Url("/media/b.gif"), "", true);
    manager->Insert("http://h/x.png", "/tmp/x.png");
    EXPECT_FALSE(manager->Has("http://h/x.png"));
    EXPECT_EQ(manager->QueuedCount(), 0u);
    const std::string text = log.Text();
    size_t exits = 0;
    for (size_t p = text.find("CPictureDownLoadThread::Execute : exit "); p != std::string::npos;
         p = text.find("CPictureDownLoadThread::Execute : exit ", p + 1))
        ++exits;
    EXPECT_EQ(exits, 4u);
    EXPECT_NE(text.find("WaitForMultipleObjects m_Events begin"), std::string::npos);
}

TEST_F(PictureDownloads, APictureLargerThanItsBoundIsRefusedOnce) {
    ServerConfig* server = AppConfig::GetServerConfig();
    server->MaxPictureDownloadMB = 1;
    // It announces its length: refused before its body, and not asked for again.
    const std::string huge = Url("/download/huge.png?size=" + std::to_string(2 << 20));
    manager->Insert(huge, "", true);
    manager->Insert(Url("/media/a.PNG"), "", true);
    ASSERT_TRUE(WaitHas(Url("/media/a.PNG")));
    ASSERT_TRUE(loop.RunUntil(
        [&] {
            return manager->QueuedCount() == 0 && !manager->IsInQueue({"", huge});
        },
        10s));
    EXPECT_FALSE(manager->Has(huge));
    EXPECT_EQ(RequestsTo("/download/huge.png"), 1u);
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(temp)) files += e.is_regular_file();
    EXPECT_EQ(files, 1u) << "only the picture that fits";
    server->MaxPictureDownloadMB = ServerConfig::kDefaultMaxPictureDownloadMB;
}

}  // namespace
}  // namespace Quillmead::Vostrel
