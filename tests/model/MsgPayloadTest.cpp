#include <gtest/gtest.h>

#include <functional>

#include "model/ChatItem.h"
#include "model/MsgAISummary.h"
#include "model/MsgApplet.h"
#include "model/MsgFile.h"
#include "model/MsgImage.h"
#include "model/MsgJson.h"
#include "model/MsgLink.h"
#include "model/MsgLocation.h"
#include "model/MsgP4.h"
#include "model/MsgText.h"
#include "model/MsgTextImage.h"
#include "model/MsgVideo.h"
#include "model/MsgVoice.h"
#include "tests/model/ChatTestWorld.h"

namespace Quillmead::Vostrel {
namespace {

using ChatTesting::ParseJson;
using Factory = std::function<std::unique_ptr<MsgItemBase>()>;

std::unique_ptr<MsgItemBase> Location() {
    auto m = std::make_unique<MsgLocation>("http://u/m.png", "Here", "");
    m->address = "Road 1";
    m->jumpUrl = "http://j/";
    return m;
}

std::unique_ptr<MsgItemBase> Applet() {
    auto m = std::make_unique<MsgApplet>("Prog", "http://p.png", "");
    m->operatorLink = "https://ol/";
    return m;
}

std::unique_ptr<MsgItemBase> News(int entries) {
    std::vector<STR_IMAGE_ATTRIBUTE> items;
    for (int i = 1; i <= entries; ++i) {
        const std::string n = std::to_string(i);
        items.push_back({"t" + n, "p" + n, "http://l" + n, "d" + n});
    }
    return std::make_unique<MsgTextImage>(items, "News", "");
}

struct Golden {
    const char* name;
    Factory make;
    const char* typeName;
    const char* sendJson;  // ToSendJson("C", "N")
};

const Golden kGolden[] = {
    {"text", [] { return std::make_unique<MsgText>("hi", "p", "c", " auto\t", R"({"q":1})"); }, "text",
     R"({"chatMsgId" : "C","msgType" : "text","name" : "N","content" : "hi"})"},
    {"image", [] { return std::make_unique<MsgImage>("http://u/a.png", "7", "10x20", "", ""); }, "text",
     R"({"chatMsgId" : "C","msgType" : "text","name" : "N","content" : "<img id='7'src='http://u/a.png' actualsize='10x20' data-src='http://u/a.png'/>"})"},
    {"file", [] { return std::make_unique<MsgFile>("a.txt", "http://u/f", 12, 3, 4, ""); }, "file",
     R"({"chatMsgId" : "C","msgType" : "file","name" : "N","content": {"fileName" : "a.txt","fileSize" : "12","height" : "4","url" : "http://u/f","width" : "3"}})"},
    {"location", Location, "location",
     R"({"chatMsgId" : "C","msgType" : "location","name" : "N","content": {"image" : "<img id='' name='jietu' src='http://u/m.png' data-src='http://u/m.png' />","label" : "Here"}})"},
    {"link", [] { return std::make_unique<MsgLink>("http://x.y/?a=1", "Site", ""); }, "text",
     R"({"chatMsgId" : "C","msgType" : "text","name" : "N","content" : "<a href='http://x.y/?a=1' target='_blank'>Site</a>"})"},
    {"video", [] { return std::make_unique<MsgVideo>("http://v", "http://p", "T", ""); }, "video",
     R"({"chatMsgId" : "C","msgType" : "video","name" : "N","content": {"fileName" : "","fileSize" : "0","poster" : "http://p","title" : "T","url" : "http://v"}})"},
    {"voice", [] { return std::make_unique<MsgVoice>("http://s.mp3", "words", 5, "T", true, R"({"q":1})"); },
     "audio",
     R"({"chatMsgId" : "C","msgType" : "audio","name" : "N","content": {"duration" : "5","fileName" : "","fileSize" : "0","text" : "words","title" : "T","unread" : "false","url" : "http://s.mp3"}})"},
    {"news", [] { return News(2); }, "news",
     R"({"chatMsgId" : "C","msgType" : "news","name" : "N","text" : "News","content" : {"chatMsgId" : "C","msgType" : "news","text" : "News", "content" : [{"description" : "d1","link" : "http://l1","picUrl" : "p1","title" : "t1"},{"description" : "d2","link" : "http://l2","picUrl" : "p2","title" : "t2"}]}})"},
    {"news-empty", [] { return News(0); }, "news", nullptr},
    {"p4", [] { return std::make_unique<MsgP4>("http://p4", "txt", "ttl", ""); }, "p4",
     R"({"chatMsgId" : "C","msgType" : "p4","name" : "N","content": {"text" : "txt","title" : "ttl","url" : "http://p4","urlText" : "http://p4"}})"},
    {"json-rich", [] { return std::make_unique<MsgJson>("richText", R"({"k":1})", "", ""); }, "richText",
     R"({"chatMsgId" : "C","msgType" : "richText","name" : "N","content" : {"k":1}})"},
    {"json-text", [] { return std::make_unique<MsgJson>("text", "a\"b", "", ""); }, "text", nullptr},
    {"json-broken", [] { return std::make_unique<MsgJson>("card", "{oops", "", ""); }, "card", nullptr},
    {"json-empty", [] { return std::make_unique<MsgJson>("card", "", "", ""); }, "card", nullptr},
    {"applet", Applet, "miniProgram",
     R"({"chatMsgId" : "C","msgType" : "miniProgram","name" : "N","content": {"fileName" : "Prog","operatorLink" : "https://ol/","pic" : "http://p.png"}})"},
    {"summary-empty", [] { return std::make_unique<MsgAISummary>("robot", "empty", "", ""); },
     "robotAISummary", R"({"chatMsgId" : "C","msgType" : "robotAISummary","name" : "N","content" : ""})"},
    {"summary", [] { return std::make_unique<MsgAISummary>("history", "success", R"({"s":"x"})", ""); },
     "robotAISummary",
     R"({"chatMsgId" : "C","msgType" : "robotAISummary","name" : "N","content" : {"s":"x"}})"},
};

TEST(MsgPayload, QuotationsAreGoldenAndValidJson) {
    for (const Golden& g : kGolden) {
        auto payload = g.make();
        EXPECT_EQ(payload->GetTypeName(), g.typeName) << g.name;
        const std::string send = payload->ToSendJson("C", "N");
        if (g.sendJson) {
            EXPECT_EQ(send, g.sendJson) << g.name;
        }
        EXPECT_TRUE(ParseJson(send)) << g.name << ": " << send;
    }
}

// The chat-item record of a system item with this payload.
std::string RecordOf(std::unique_ptr<MsgItemBase> payload) {
    SendInfo info;
    info.chatMsgId = "M";
    info.time = 1700000000000;
    ChatItem item(info, "", false);
    item.payload = std::move(payload);
    return item.ToJson(false);
}

TEST(MsgPayload, ImageWithSourceShowsSourceAndKeepsFullSizeAsDataSrc) {
    EXPECT_NE(RecordOf(std::make_unique<MsgImage>("http://full", "1", "", "http://thumb", ""))
                  .find("src='http://thumb' actualsize='' data-src='http://full'"),
              std::string::npos);
}

TEST(MsgPayload, AttributeValuesCannotLeaveTheirQuotes) {
    EXPECT_EQ(RecordOf(std::make_unique<MsgImage>("http://a/x.png' onerror='alert(1)", "1", "", "", ""))
                  .find("' onerror="),
              std::string::npos);
    // The record writes line breaks as "<br/>": inside an attribute they are references instead.
    const std::string sized = RecordOf(std::make_unique<MsgImage>("http://a/x.png", "1", "1\r\n2\n", "", ""));
    EXPECT_NE(sized.find("actualsize='1&#13;&#10;2&#10;'"), std::string::npos) << sized;
    const std::string text =
        RecordOf(std::make_unique<MsgLink>("javascript:alert(1)", "<script>x</script>go", ""));
    EXPECT_EQ(text.find("javascript:"), std::string::npos);
    EXPECT_EQ(text.find("<script>"), std::string::npos);
}

TEST(MsgPayload, VideoWithoutPosterUsesTheServiceThumbnail) {
    MsgVideo m("http://v", "", "T", "");
    EXPECT_NE(m.poster.find("/chatClient/images/thumb.jpg"), std::string::npos);
}

TEST(MsgPayload, ShowAndContentTexts) {
    struct Case {
        const char* name;
        Factory make;
        const char* show;
        const char* content;
    } cases[] = {
        {"image", [] { return std::make_unique<MsgImage>("u", "1", "", "", ""); }, "[图片]", "[图片]"},
        {"file", [] { return std::make_unique<MsgFile>("a.txt", "u", 1, 0, 0, ""); }, "[文件]",
         "[文件]a.txt"},
        {"location", Location, "[位置]", "[位置]"},
        {"link", [] { return std::make_unique<MsgLink>("http://x", "Site", ""); }, "Site", "http://x"},
        {"video", [] { return std::make_unique<MsgVideo>("u", "p", "", ""); }, "[视频]", "[视频]"},
        {"voice", [] { return std::make_unique<MsgVoice>("u", "", 1, "", false, ""); }, "[语音]", "[语音]"},
        {"news", [] { return News(1); }, "News[图文]", "News[图文]"},
        {"p4", [] { return std::make_unique<MsgP4>("u", "txt", "ttl", ""); }, "txtttl", "txtttl"},
        {"applet", Applet, "[小程序]", "[小程序]"},
        {"summary", [] { return std::make_unique<MsgAISummary>("t", "s", "", ""); }, "[对话总结]",
         "[对话总结]"},
        {"text-emoji", [] { return std::make_unique<MsgText>("hi \xF0\x9F\x98\x80", "", "", "", ""); },
         "hi [表情]", "hi \xF0\x9F\x98\x80"},
        {"json-video", [] { return std::make_unique<MsgJson>("video", "{}", "", ""); }, "[视频]", "[视频]"},
        {"json-other", [] { return std::make_unique<MsgJson>("goodsIntro", "{}", "", ""); }, "[卡片]",
         "[卡片]"},
        {"json-xhs", [] { return std::make_unique<MsgJson>("xhsMiniOrder", "{}", "", ""); },
         "[小红书订单卡片消息]", "[小红书订单卡片消息]"},
        {"json-order",
         [] { return std::make_unique<MsgJson>("customStyle2", R"({"img":"http://i","id":"42"})", "", ""); },
         "卡片信息",
         "<img src='http://i' data-src='http://i' onerror='this.src=@#@./image/order.png@#@'/>订单号:42"},
        {"json-product",
         [] { return std::make_unique<MsgJson>("product_ds", R"({"img":"http://i","title":"T"})", "", ""); },
         "卡片信息",
         "<img src='http://i' data-src='http://i' onerror='this.src=@#@./image/product.png@#@'/>T"},
    };
    for (const auto& c : cases) {
        auto m = c.make();
        EXPECT_EQ(m->GetShowText(), c.show) << c.name;
        EXPECT_EQ(m->GetContentText(), c.content) << c.name;
    }
}

TEST(MsgPayload, TextShowTextPrefersTheCreatorsText) {
    MsgText m("<b>bold</b>", "", "", "", "");
    EXPECT_EQ(m.GetShowText(), "bold");
    m.showText = "custom";
    EXPECT_EQ(m.GetShowText(), "custom");
}

TEST(MsgPayload, VisitorScriptInTextContentIsNeutralised) {
    MsgText m("<img src=x onerror=alert(1)><script>alert(2)</script>ok", "", "", "", "");
    EXPECT_EQ(m.content.find("onerror"), std::string::npos);
    EXPECT_EQ(m.content.find("<script"), std::string::npos);
    EXPECT_NE(m.content.find("ok"), std::string::npos);
}

}  // namespace
}  // namespace Quillmead::Vostrel
