#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "Common/FileUtil.h"
#include "Common/TimeUtil.h"
#include "TempDir.h"
#include "model/ChatPic.h"

namespace Quillmead::Vostrel {
namespace {

std::string Record(const std::string& role, const std::string& author, const std::string& dateTime,
                   const std::string& id, const std::string& content, bool recalled = false) {
    std::string r =
        "{\"author\" : \"" + author + "\",\"dateTime\" : \"" + dateTime + "\",\"id\" : \"" + id + "\",";
    if (recalled) r += "\"recallName\" : \"Me\",";
    return r + "\"role\" : \"" + role + "\",\"content\" : \"" + content + "\"}";
}

class ChatPicTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeTempDir("chatpic_");
        std::filesystem::create_directories(dir / "Temp");
        FileUtil::SetProgramDirOverride(dir.string());
    }
    void TearDown() override {
        FileUtil::SetProgramDirOverride("");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(ChatPicTest, ReadsPicturesOfEachRecord) {
    const std::string content =
        Record("visitor", "Bob", "2024-01-02 10:00:00", "M1",
               "<img imgid='imgid0' id='t1' src='http://h/a.png'/>") +
        "," +
        Record("operator", "Me", "2024-01-02 10:01:00", "M2",
               "<img src=\\\"http://h/b.png?x=1&amp;y=2\\\" data-src=\\\"http://h/full.png\\\"/>") +
        "," + Record("visitor", "Bob", "2024-01-02 10:02:00", "M3", "no picture here");
    ChatPicList pics;
    ASSERT_TRUE(GetSrcFromImgTag(content, pics, true));
    ASSERT_EQ(pics.size(), 2u);
    const ChatPic& a = pics.front();
    EXPECT_EQ(a.picUrl, "http://h/a.png");
    EXPECT_EQ(a.imgId, "imgid0");
    EXPECT_EQ(a.tagId, "t1");
    EXPECT_EQ(a.msgId, "M1");
    EXPECT_EQ(a.senderText, "访客-Bob, 2024-01-02 10:00:00");
    const ChatPic& b = pics.back();
    EXPECT_EQ(b.srcUrl, "http://h/b.png?x=1&y=2");
    EXPECT_EQ(b.dataSrc, "http://h/full.png");
    EXPECT_EQ(b.senderText, "客服-Me, 2024-01-02 10:01:00");
}

TEST_F(ChatPicTest, SkipsIconsVoiceAndRepeats) {
    const std::string content =
        Record("visitor", "Bob", "2024-01-02 10:00:00", "M1",
               "<img src='http://h/chatClient/emotion/1.gif'/><file name='v' furl='http://h/v.mp3'/>"
               "<img imgid='imgid5' src='http://h/a.png'/><img imgid='imgid5' src='http://h/a.png'/>");
    ChatPicList pics;
    EXPECT_TRUE(GetSrcFromImgTag(content, pics, true));
    ASSERT_EQ(pics.size(), 2u);
    EXPECT_EQ(pics.front().picUrl, "http://h/a.png");
    EXPECT_EQ(pics.back().picUrl, "");
}

TEST_F(ChatPicTest, ThumbnailsPointToTheFullPicture) {
    const std::string content = Record("robot", "", "2024-01-02 10:00:00", "M1",
                                       "<img src='http://h/t.png?a=1&dataSrc=http%3A%2F%2Fh%2Ffull.png'/>");
    ChatPicList pics;
    ASSERT_TRUE(GetSrcFromImgTag(content, pics, true));
    EXPECT_EQ(pics.front().picUrl, "http://h/full.png");
    EXPECT_EQ(pics.front().srcUrl, "http://h/t.png?a=1&dataSrc=http%3A%2F%2Fh%2Ffull.png");
    EXPECT_EQ(pics.front().senderText, "智能客服,2024-01-02 10:00:00");
}

TEST_F(ChatPicTest, LocalPicturesOnlyFromTheProgramsPictureFolders) {
    const std::string content = Record("operator", "Me", "10:00:00", "M1",
                                       "<img src='Temp/shot.png'/><img src='/etc/passwd'/>"
                                       "<img src='Temp/../../../etc/shadow'/>");
    ChatPicList pics;
    ASSERT_TRUE(GetSrcFromImgTag(content, pics, true));
    ASSERT_GE(pics.size(), 1u);
    EXPECT_EQ(pics.front().picUrl, "file://" + (dir / "Temp/shot.png").lexically_normal().string());
    for (const auto& p : pics) {
        ASSERT_EQ(p.picUrl.rfind("file://", 0), 0u) << p.picUrl;
        EXPECT_TRUE(FileUtil::IsPathInside(dir.string(), p.picUrl.substr(7))) << p.picUrl;
    }
    EXPECT_EQ(pics.front().srcUrl, "Temp/shot.png");
    EXPECT_EQ(pics.front().senderText, "客服-Me," + TimeUtil::FormatServiceNow("%Y-%m-%d") + "  10:00:00");
}

// A record's time alone is dated by the service's clock (UTC+8), not the desktop's zone: at
// UTC-16 the desktop's date is always the day before the service's.
TEST_F(ChatPicTest, ATimeAloneTakesTheServicesDate) {
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    setenv("TZ", "XXX+16", 1);
    tzset();
    ChatPicList pics;
    const bool read = GetSrcFromImgTag(
        Record("operator", "Me", "10:00:00", "M1", "<img src='Temp/shot.png'/>"), pics, true);
    const std::string local = TimeUtil::FormatLocalNow("%Y-%m-%d");
    const std::string service = TimeUtil::FormatUnixSecondsUtc(std::time(nullptr) + 28800, "%Y-%m-%d");
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    ASSERT_TRUE(read);
    ASSERT_FALSE(pics.empty());
    ASSERT_NE(local, service);
    EXPECT_EQ(pics.front().senderText, "客服-Me," + service + "  10:00:00");
}

TEST_F(ChatPicTest, PrependsHistoryAndMarksWithdrawals) {
    ChatPicList pics;
    GetSrcFromImgTag(Record("visitor", "B", "2024-01-02 10:00:00", "M9", "<img src='http://h/now.png'/>"),
                     pics, true);
    GetSrcFromImgTag(
        Record("visitor", "B", "2024-01-01 10:00:00", "M1", "<img src='http://h/old.png'/>", true) +
            Record("visitor", "B", "2024-01-01 10:00:00", "M1", "<img src='http://h/old2.png'/>"),
        pics, false);
    ASSERT_EQ(pics.size(), 3u);
    EXPECT_EQ(pics.front().picUrl, "http://h/old.png");
    EXPECT_TRUE(pics.front().withdrawn);
    SetChatPicWithdrawn(pics, "M1", true);
    EXPECT_TRUE(std::next(pics.begin())->withdrawn);
    SetChatPicWithdrawn(pics, "nobody", true);
    EXPECT_FALSE(pics.back().withdrawn);
    EXPECT_FALSE(GetSrcFromImgTag("no records <img src='http://h/x.png'/>", pics, true));
}

TEST(ChatRecordHeader, FieldValues) {
    EXPECT_EQ(GetRecordFieldValue("author : Bob,x", "author :"), " Bob");
    EXPECT_EQ(GetRecordFieldValue("author : Bob", "author :"), "");
    EXPECT_EQ(GetRecordFieldValue("", "author :"), "");
    EXPECT_EQ(GetRoleDisplayName(" AI "), "智能助理");
    EXPECT_EQ(GetRoleDisplayName("other"), "系统");
    EXPECT_FALSE(IsContentPicture("http://h/IMAGES/x.png"));
    EXPECT_TRUE(IsContentPicture("http://h/pic/x.png"));
}

}  // namespace
}  // namespace Quillmead::Vostrel
