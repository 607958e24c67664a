#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Common/FileUtil.h"
#include "Common/Md5.h"
#include "LogCapture.h"
#include "SessionTestSupport.h"
#include "TempDir.h"
#include "runtime/MsgData.h"
#include "session/DownloadChanelPic.h"
#include "session/DownloadHeadShot.h"
#include "session/DownloadNavigationIco.h"
#include "session/DownloadStatusIco.h"
#include "session/PostFile.h"
#include "session/UploadChatSubjectLoader.h"
#include "session/UploadEmotionLoader.h"
#include "session/XvUpMessage.h"

using namespace sessiontest;
namespace fs = std::filesystem;

namespace {

class TestUpload : public XvUpMessage {
public:
    explicit TestUpload(std::string url) : m_url(std::move(url)) {}
    std::string GetRequestUrl() const override { return m_url; }

private:
    std::string m_url;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TransferTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        folder = MakeTempDir("vostrel_transfer_");
        FileUtil::SetProgramDirOverride(folder.string());
        Loginer loginer;
        auto result = RunLogin(loginer, Attempt());
        ASSERT_TRUE(result && result->success);
        TFastServerDetector::GetInstance()->SetCmdDomains(result->cmdDomains, result->appKey);
        SessionContext::GetInstance().SetCurrentOperatorId(result->operatorId);
        upload = (folder / "upload.bin").string();
        std::ofstream(upload) << "file body";
    }
    void TearDown() override {
        FileUtil::SetProgramDirOverride("");
        fs::remove_all(folder);
        SessionFixture::TearDown();
    }

    std::string Serve(testservice::TestService& s, const std::string& content) {
        testservice::StoredFile file;
        file.name = "pic.png";
        file.contentType = "image/png";
        file.content = content;
        return s.BaseUrl() + "/FileServer/f?fid=" + s.GetWorld().Files().Put(file);
    }

    // Starts the task and waits for its notice; the test then owns the task.
    template <class Task>
    Task* RunTask(Task* task, int eventId) {
        EventRecorder notice(eventId);
        task->ToStart();
        EXPECT_TRUE(loop.RunUntil([&] { return notice.Count() == 1; }, 10s));
        if (notice.Count() != 1) return nullptr;
        auto payload = std::dynamic_pointer_cast<CNormalPtrData>(notice.Events()[0]);
        EXPECT_EQ(task, payload ? payload->m_pData : nullptr);
        return task;
    }

    fs::path folder;
    std::string upload;
};

TEST_F(TransferTest, PostGoesToTheCommandDomainWithoutThePlaceholder) {
    struct Case {
        const char* request;
        const char* path;
        int cmd;
    } cases[] = {
        {"#####/OperatorServer?cmd=3020&vid=v1", "/OperatorServer", 3020},
        {"/OperatorManagerServer?cmd=406&x=1", "/OperatorManagerServer", 406},
    };
    for (const auto& c : cases) {
        TestUpload owner(c.request);
        EXPECT_EQ(SessionContext::GetInstance().GetServerAddresses()->GetCurCmdDomain() +
                      std::string(c.request).substr(std::string(c.request).rfind('/')),
                  UploadUrl(&owner, false));
        std::string answer = "stale";
        ASSERT_TRUE(PostFile(&owner, upload, answer, false)) << c.request;
        EXPECT_EQ("1", answer);
        auto posts = Requests(c.cmd);
        ASSERT_EQ(1u, posts.size());
        EXPECT_EQ(c.path, posts[0].path);
        ASSERT_EQ(1u, posts[0].files.size());
        EXPECT_EQ("file body", posts[0].files[0].content);
        EXPECT_TRUE(posts[0].sessionValid);
    }

    LogCapture log;
    TestUpload owner("/OperatorServer?cmd=3025");
    const std::string missing = (folder / "none.png").string();
    EXPECT_FALSE(PostFile(&owner, missing));
    EXPECT_TRUE(log.Has("Error", "PostFile", "The file is not exist : " + missing + " "));
}

TEST_F(TransferTest, ChatSubjectAnswerMustBeANumber) {
    TestUpload owner("/OperatorManagerServer?cmd=411");
    struct Case {
        const char* answer;
        int32_t result;
        bool logged;
    } cases[] = {{"12", 12, false}, {"ab", 0, true}, {"<html>502</html>", 0, true}};
    for (const auto& c : cases) {
        service.SetCannedAnswer(411, c.answer);
        LogCapture log;
        EXPECT_EQ(c.result, PostFileEx(&owner, upload)) << c.answer;
        EXPECT_EQ(c.logged, log.Has("Error", "PostFileEx: ")) << c.answer;
    }
    service.Stop();
    LogCapture log;
    EXPECT_EQ(0, PostFileEx(&owner, upload));
    EXPECT_FALSE(log.Has("Error", "PostFileEx: ")) << "a failed post logs nothing of its own";
}

TEST_F(TransferTest, UploadersCallBackOnTheWorkerAndNeedACallback) {
    TestUpload owner("/OperatorServer?cmd=3025");
    std::atomic<int> calls{0};
    std::atomic<bool> ok{false};
    (new UploadEmotionLoader(&owner, upload, [&](XvUpMessage* o, bool success) {
        EXPECT_EQ(static_cast<XvUpMessage*>(&owner), o);
        ok = success;
        ++calls;
    }))->ToUpload();
    std::atomic<int32_t> number{-1};
    TestUpload subject("/OperatorManagerServer?cmd=411");
    (new UploadChatSubjectLoader(&subject, upload, [&](XvUpMessage*, int32_t r) { number = r; }))->ToUpload();
    (new UploadEmotionLoader(&owner, upload, nullptr))->ToUpload();
    ASSERT_TRUE(loop.RunUntil([&] { return calls == 1 && number != -1; }, 10s));
    EXPECT_TRUE(ok);
    EXPECT_EQ(1, number.load());
    loop.RunUntil([] { return false; }, 100ms);
    EXPECT_EQ(1u, Requests(3025).size()) << "the uploader without a callback posts nothing";
}

TEST_F(TransferTest, StatusIconsAreFetchedIntoCopiesAndHandedBack) {
    StatusInfo plain{"Busy", Serve(service, "ICON1"), "i1", "7", "", ""};
    StatusInfo evil{"Evil", Serve(service, "ICON2"), "../../etc", "8", "png", ""};
    StatusInfoList records{&plain, &evil};
    auto* task = RunTask(new DownloadStatusIco(records), MSG_ON_DOWNLOAD_STATUS_ICO_COMPLETED);
    ASSERT_NE(nullptr, task);
    const std::string expected = (folder / "ico" / "i1_7.png").string();
    EXPECT_EQ("ICON1", ReadAll(expected));
    EXPECT_EQ("", plain.localIconPath) << "the agent's record is not written from the worker";
    task->ApplyResultsTo(records);
    EXPECT_EQ(fs::path(expected), fs::path(plain.localIconPath).lexically_normal());
    ASSERT_FALSE(evil.localIconPath.empty());
    EXPECT_EQ(folder / "ico", fs::path(evil.localIconPath).lexically_normal().parent_path())
        << "a name with a path in it stays in the icon folder";
    EXPECT_EQ("ICON2", ReadAll(evil.localIconPath));
    EXPECT_FALSE(fs::exists(folder / "etc"));
    delete task;
}

TEST_F(TransferTest, NavigationIconsOnlyForIconButtonsAndInsideTheirFolder) {
    auto button = [](int type, std::string key, std::string icon, std::string check) {
        STRUCT_DYNAMIC_BUTTON b;
        b.type = type;
        b.urlKey = std::move(key);
        b.icon = std::move(icon);
        b.iconCheck = std::move(check);
        b.ext = ".png";
        return b;
    };
    const std::string a = Serve(service, "A"), sel = Serve(service, "A-selected"), c = Serve(service, "C");
    DynamicButtonList buttons{button(0, "work", a, sel), button(3, "orders", c, ""),
                              button(1, "chatbar", a, ""), button(0, "blank", "  ", ""),
                              button(0, "../up", a, "")};
    auto* task = RunTask(new DownloadNavigationIco(buttons), MSG_ON_DOWNLOAD_NAVIGATION_ICO_COMPLETED);
    ASSERT_NE(nullptr, task);
    const auto& got = task->GetButtons();
    const fs::path nav = folder / "ico" / "Navigation";
    EXPECT_EQ("A", ReadAll(got[0].iconFile));
    EXPECT_EQ("A-selected", ReadAll(got[0].iconCheckFile));
    EXPECT_EQ(nav / "work_select.png", fs::path(got[0].iconCheckFile).lexically_normal());
    EXPECT_EQ("C", ReadAll(got[1].iconFile));
    EXPECT_EQ("", got[1].iconCheckFile);
    EXPECT_EQ("", got[2].iconFile) << "kind 1 has no icon";
    EXPECT_EQ("", got[3].iconFile) << "blank icon address";
    EXPECT_EQ(nav, fs::path(got[4].iconFile).lexically_normal().parent_path());
    EXPECT_FALSE(fs::exists(folder / "ico" / "up.png"));
    EXPECT_EQ(4, std::distance(fs::directory_iterator(nav), fs::directory_iterator()));
    delete task;
}

TEST_F(TransferTest, ChannelPictureNoticeComesAlsoAfterAFailure) {
    auto* ok = RunTask(new DownloadChanelPic("WeChat", Serve(service, "PIC"), "png", "wx1"),
                       MSG_ON_DOWNLOAD_CHANEL_PIC_COMPLETED);
    ASSERT_NE(nullptr, ok);
    EXPECT_TRUE(ok->GetSuccess());
    EXPECT_EQ((folder / "Data/Chat/img" / ("acme_wx1" + GetMd5Hex("wx1") + ".png")),
              fs::path(ok->GetLocalPath()).lexically_normal());
    delete ok;

    auto* failed =
        RunTask(new DownloadChanelPic("WeChat", service.BaseUrl() + "/FileServer/f?fid=none", "png", "wx2"),
                MSG_ON_DOWNLOAD_CHANEL_PIC_COMPLETED);
    ASSERT_NE(nullptr, failed);
    EXPECT_FALSE(failed->GetSuccess());
    EXPECT_FALSE(fs::exists(failed->GetLocalPath()));
    delete failed;
}

TEST_F(TransferTest, SessionCookieAndParametersGoOnlyToTheService) {
    testservice::TestService other;
    ASSERT_TRUE(other.Start());
    const std::string target = (folder / "head.png").string();
    auto* foreign = RunTask(new DownloadHeadShot(Serve(other, "HEAD"), target, "png"),
                            MSG_ON_DOWNLOAD_HEADSHOT_COMPLETED);
    ASSERT_NE(nullptr, foreign);
    EXPECT_TRUE(foreign->GetSuccess());
    delete foreign;
    auto asked = other.RecordedRequests();
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ("", asked[0].Cookie("JSESSIONID"));
    EXPECT_FALSE(asked[0].HasParam("companyID"));
    EXPECT_FALSE(asked[0].HasParam("loginServerUrl"));

    auto* own = RunTask(new DownloadHeadShot(Serve(service, "HEAD"), target, "png"),
                        MSG_ON_DOWNLOAD_HEADSHOT_COMPLETED);
    delete own;
    auto mine = service.RecordedRequests().back();
    EXPECT_EQ(SessionContext::GetInstance().GetSessionId(), mine.Cookie("JSESSIONID"));
    EXPECT_EQ(kCompany, mine.Param("companyID"));
    other.Stop();
}

}  // namespace
