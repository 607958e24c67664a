#include <gtest/gtest.h>

#include "Frame/BrowserFrame/SendThirdFum.h"
#include "Frame/BrowserFrame/SendThirdFumTestAccess.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {
namespace {

struct Recorder {
    Visitor* visitor = nullptr;
    int asked = 0;
    int answer = 1;
    std::vector<std::string> news;
    std::vector<FileInfo> files;
    int applets = 0;
    Recorder() {
        CSendThirdFum::Actions a;
        a.currentVisitor = [this] { return visitor; };
        a.sendNews = [this](Visitor*, const auto& t, const auto&, const auto&, const auto& d) {
            news.push_back(std::to_string(t.size()) + "/" + std::to_string(d.size()));
        };
        a.sendFile = [this](const FileInfo& f, const std::string&, const std::string&) {
            files.push_back(f);
        };
        a.sendApplet = [this](Visitor*, const auto&, const auto&, const auto&, bool, const auto&,
                              const auto&) { ++applets; };
        a.askQuestion = [this](const std::string&, const std::string&, const std::string&,
                               const std::string&) {
            ++asked;
            return answer;
        };
        SendThirdFumTestAccess::SetActions(a);
    }
    ~Recorder() { SendThirdFumTestAccess::SetActions({}); }
};

const char* kThree =
    R"({"msgType":"news","aryMsgData":[{"title":"a","desc":"1"},{"title":"b"},{"title":"c","desc":"3"}]})";

TEST(SendThirdFum, KindsAgainstChannels) {
    Recorder r;
    auto* s = CSendThirdFum::GetInstance();
    EXPECT_FALSE(s->SendData(R"({"msgType":"image"})")) << "no selected visitor";
    Visitor v("v1");
    r.visitor = &v;
    struct Case {
        const char* channel;
        const char* json;
        bool result;
    };
    const Case cases[] = {
        {"douyin", R"({"msgType":"news"})", false},
        {"xiaohongshu", R"({"msgType":"video","fileName":"v.mp4"})", true},
        {"xiaohongshu", R"({"msgType":"voice"})", false},
        {"web", R"({"msgType":"applet"})", false},
        {"wechat", R"({"msgType":"applet"})", true},
        {"wechat", R"({"msgType":"file","fileSize":"10"})", false},
        {"web", R"({"msgType":"file","fileSize":"12x"})", false},
        {"web", R"({"msgType":"file"})", false},
        {"web", R"({"msgType":"Video"})", false},
        {"web", "not json", false},
        {"web", R"({"msgType":"text"})", true},
    };
    for (const Case& c : cases) {
        v.channelType = c.channel;
        EXPECT_EQ(s->SendData(c.json), c.result) << c.channel << " " << c.json;
    }
    EXPECT_EQ(r.applets, 1);
    ASSERT_EQ(r.files.size(), 1u);
    EXPECT_EQ(r.files[0].fileType, "3");

    v.channelType = "web";
    r.files.clear();
    EXPECT_TRUE(s->SendData(R"({"msgType":"file","fileName":"a.pdf","fileSize":"2048"})"));
    EXPECT_TRUE(s->SendData(R"({"msgType":"image","fileName":"p.png","fileUrl":"u"})"));
    ASSERT_EQ(r.files.size(), 2u);
    EXPECT_EQ(r.files[0].size, 2048);
    EXPECT_EQ(r.files[0].fileType, "");
    EXPECT_EQ(r.files[0].sourceType, "4");
    EXPECT_EQ(r.files[1].fileType, "1");
    EXPECT_EQ(r.files[1].mediaTime, "0");
    EXPECT_EQ(r.files[1].imageId.rfind("IMIMAGE", 0), 0u);
}

TEST(SendThirdFum, ArticleSetsForWechatVisitors) {
    Recorder r;
    auto* s = CSendThirdFum::GetInstance();
    Visitor v("v1");
    r.visitor = &v;
    v.channelType = "web";
    EXPECT_TRUE(s->SendData(kThree));
    EXPECT_EQ(r.asked, 0);
    EXPECT_EQ(r.news, std::vector<std::string>{"3/2"});
    v.channelType = "wechat";
    EXPECT_TRUE(s->SendData(kThree));
    EXPECT_EQ(r.asked, 1);
    EXPECT_EQ(r.news.back(), "1/1");
    r.answer = 2;
    EXPECT_TRUE(s->SendData(kThree)) << "declined: nothing sent, no notice";
    EXPECT_EQ(r.news.size(), 2u);
    EXPECT_TRUE(s->SendData(R"({"msgType":"news","aryMsgData":[{"title":"one"}]})"));
    EXPECT_EQ(r.asked, 2);
    EXPECT_EQ(r.news.back(), "1/0");
}

}  // namespace
}  // namespace Quillmead::Vostrel
