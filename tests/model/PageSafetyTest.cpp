// Outside text in every field of a chat record: markup only as the sanitiser leaves it,
// addresses only by the link rule, plain text escaped, and always strict JSON.
#include <gtest/gtest.h>

#include "model/ChatImgTag.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "tests/model/ChatTestWorld.h"
#include "tests/model/PageSafety.h"

namespace Quillmead::Vostrel {
namespace {

using ChatTesting::ParseJson;
using pagesafety::FirstUnsafe;
using pagesafety::HostileAddresses;
using pagesafety::HostileMarkup;
using pagesafety::UnsafePiece;
using pagesafety::records::Object;
using pagesafety::records::Record;

TEST(PageSafety, HostileTextInEveryFieldGivesSafeStrictRecords) {
    for (const auto& h : pagesafety::records::HostileRecords()) {
        Json::Value v;
        ASSERT_TRUE(ParseJson(h.record, &v)) << h.what << ": " << h.record;
        EXPECT_EQ(FirstUnsafe(v), "") << h.what << ": " << h.record;
    }
}

TEST(PageSafety, UsableAddressesStayAndCardPicturesPassTheRule) {
    // The client's own dead link of an article without click address stays.
    const std::string news = Record(std::make_unique<MsgTextImage>(
        std::vector<STR_IMAGE_ATTRIBUTE>{{"t", "http://h/p.png", STR_IMAGE_ATTRIBUTE::kNoLink, "d"}}, "t",
        ""));
    EXPECT_NE(news.find("\"link\" : \"javascript:void(0)\""), std::string::npos) << news;
    const std::string file =
        Record(std::make_unique<MsgFile>("f", "https://h.example/f?a=1&b=2", 1, 0, 0, ""));
    EXPECT_NE(file.find("\"url\" : \"https://h.example/f?a=1&b=2\""), std::string::npos) << file;
    for (const std::string& a : HostileAddresses()) {
        MsgJson card("goods", Object({{"img", a}, {"title", "t"}}), "", "");
        EXPECT_EQ(UnsafePiece(card.GetContentText(), false), "") << a;
    }
}

TEST(PageSafety, PlainSummaryIsEscapedWhereItIsShownAsMarkup) {
    for (const std::string& h : HostileMarkup()) {
        // Decoding can leave a tag fragment in the plain form; the markup forms escape it.
        EXPECT_EQ(UnsafePiece(ToSummaryText(h, true), false), "") << h;
        MsgJson card("text", h, "", "");
        EXPECT_EQ(UnsafePiece(card.GetContentText(), false), "") << h;
    }
    EXPECT_EQ(ToSummaryText("&lt;img src=x onerror=alert(1)//", false), "<img src=x onerror=alert(1)//");
    EXPECT_EQ(ToSummaryText("&lt;img src=x onerror=alert(1)//", true), "&lt;img src=x onerror=alert(1)//");
    // A text card's show text is plain text like any other, not the markup of its content text.
    EXPECT_EQ(MsgJson("text", "a &amp; <b>b</b>", "", "").GetShowText(), "a & b");
    EXPECT_EQ(MsgJson("richText", "<img src='http://h/a.png'/>", "", "").GetShowText(), "[图片]");
}

class PageSafetyWorld : public ChatTesting::ChatWorld {};

TEST_F(PageSafetyWorld, LastMessageCellEscapesTheVisitorsText) {
    Visitor* v = AddVisitor("v1");
    v->state = 2;
    v->currentChat = new VChatItems();
    v->currentChat->SetVisitor(v);
    SendInfo info;
    info.authorKind = 4;
    info.authorId = "v1";
    v->currentChat->AddTextItem(info, "&lt;img src=x onerror=top.pwned=1//", "", "", "", "");
    std::string content, time;
    v->GetLastVisitorMessage(content, time);
    EXPECT_EQ(content, "<img src=x onerror=top.pwned=1//");  // plain text
    EXPECT_EQ(v->GetLastMessageCellHtml(), "&lt;img src=x onerror=top.pwned=1//");
    loop.ProcessPending();
}

TEST(PageSafety, OnlyTheClientsOwnNoticesOfferActionAnchors) {
    const std::string anchor = "<a id='accept' name='@Pc@44Accept' href='#44' >accept</a>";
    VChatItems chat;
    SendInfo info;
    info.status = 1;
    chat.AddTextItem(info, anchor, "", "", "", "");
    info.authorKind = 4;
    chat.AddTextItem(info, anchor, "", "", "", "");
    info.authorKind = 0;
    chat.AddNoticeItem(info, "<font id='12' size='3' color='#000000'>Visitor asks: " + anchor + "</font>");
    ASSERT_EQ(chat.items.size(), 3u);
    for (size_t i = 0; i < 2; ++i) {
        Json::Value v;
        ASSERT_TRUE(ParseJson(chat.items[i]->ToJson(false), &v));
        EXPECT_EQ(v["content"].asString().find("@Pc@"), std::string::npos) << v["content"].asString();
    }
    Json::Value v;
    ASSERT_TRUE(ParseJson(chat.items[2]->ToJson(false), &v));
    EXPECT_NE(v["content"].asString().find("<a id=\"accept\" name=\"@Pc@44Accept\" href=\"#44\">accept</a>"),
              std::string::npos)
        << v["content"].asString();
}

TEST(PageSafety, RecordsAreValidUtf8JsonWhateverTheBytes) {
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        std::string bytes, read;
    } cases[] = {
        {"\xC3(", fffd + "("},
        {"\xED\xA0\x80", fffd + fffd + fffd},  // an encoded lone surrogate
        {"\xFF\xFE", fffd + fffd},
        {"cut\xE4\xB8", "cut" + fffd + fffd},
        {std::string("nul\0x", 5), std::string("nul\0x", 5)},
    };
    for (const auto& c : cases) {
        const std::string record =
            Record(std::make_unique<MsgJson>("text", c.bytes, "", Object({{"content", "q"}}) + c.bytes),
                   c.bytes, c.bytes);
        Json::Value v;
        ASSERT_TRUE(ParseJson(record, &v)) << record;
        EXPECT_EQ(v["author"].asString(), c.read);
        EXPECT_EQ(v["content"].asString(), c.read);
        EXPECT_EQ(v["attention"]["content"].asString(), c.read);
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
