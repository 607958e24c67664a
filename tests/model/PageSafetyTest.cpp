// Outside text in every field of a chat record: markup only as the sanitiser leaves it,
// addresses only by the link rule, plain text escaped, and always strict JSON.
#include <gtest/gtest.h>

#include <sstream>

#include "LogCapture.h"
#include "model/ChatImgTag.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "tests/model/ChatTestWorld.h"
#include "tests/model/PageSafety.h"

namespace Quillmead::Vostrel {
namespace {

using ChatTesting::ParseJson;
using pagesafety::FirstUnsafeRecord;
using pagesafety::HostileAddresses;
using pagesafety::HostileMarkup;
using pagesafety::UnsafePiece;
using pagesafety::records::Object;
using pagesafety::records::Record;

TEST(PageSafety, HostileTextInEveryFieldGivesSafeStrictRecords) {
    for (const auto& h : pagesafety::records::HostileRecords()) {
        // A record that does not parse ends the whole test, because there would be nothing to
        // judge; a record that parses but fails the check below is reported and the loop goes on
        // to the next one.
        Json::Value v;
        ASSERT_TRUE(ParseJson(h.record, &v)) << h.what << ": " << h.record;
        // FirstUnsafeRecord hands back text, and the empty string means it found nothing, so
        // comparing with "" puts the offending piece into the failure message.
        EXPECT_EQ(FirstUnsafeRecord(v), "") << h.what << ": " << h.record;
    }
}

TEST(PageSafety, OutsideTextInEveryMemberOfEveryPathIsEscapedOrDropped) {
    const auto hostile = pagesafety::records::HostilePaths();
    // The list must hold one entry for each combination of text, path and author kind. Without
    // this check, a combination lost while the list is built would merely shorten the loop below
    // and the test would still pass.
    ASSERT_EQ(hostile.size(), pagesafety::records::HostileFieldTexts().size() *
                                  pagesafety::records::PayloadPaths().size() *
                                  pagesafety::records::AuthorKinds().size());
    for (const auto& h : hostile) {
        Json::Value v;
        ASSERT_TRUE(ParseJson(h.record, &v)) << h.what << ": " << h.record;
        EXPECT_EQ(FirstUnsafeRecord(v), "") << h.what << ": " << h.record;
    }
}

// What the service's pages read from these members keeps its form; anything else is written
// empty (a member the record writes only when set is left out), with a Warn line that names the
// member and none of the value.
TEST(PageSafety, FormMembersKeepTheirFormsAndLoseAnythingElse) {
    using Set = std::function<void(ChatItem&, const std::string&)>;
    // Turns a setter for one MsgText member into a setter for a whole item: it builds a new text,
    // sets the member, then makes that text the payload in place of the one record() supplied. The
    // setter is captured by value because the returned lambda outlives this call.
    auto textMember = [](std::function<void(MsgText&, const std::string&)> set) -> Set {
        return [set](ChatItem& item, const std::string& v) {
            auto m = std::make_unique<MsgText>("x", "", "", "", "");
            set(*m, v);
            item.payload = std::move(m);
        };
    };
    // Puts the tested value into one of two constructor arguments: the first when status is false,
    // the second when it is true. The other argument gets "robot" or "loading", both from the kept
    // lists, so only the tested member can be at fault.
    auto summary = [](bool status) -> Set {
        return [status](ChatItem& item, const std::string& v) {
            item.payload =
                std::make_unique<MsgAISummary>(status ? "robot" : v, status ? v : "loading", "", "");
        };
    };
    // Each row names the JSON member to read back, how to set it, and values that must survive
    // unchanged or be dropped. Some pairs mark a boundary: the 257 letters for "id" are all
    // allowed characters, so length alone rules them out, and "#ff00f" fails with five digits
    // where three, six and eight pass. Only autoReplyType sets leftOutWhenDropped.
    const struct Case {
        const char* member;
        Set set;
        std::vector<std::string> kept, dropped;
        bool leftOutWhenDropped = false;
    } cases[] = {
        {"id",
         [](ChatItem& i, const std::string& v) { i.chatMsgId = v; },
         {"M_8001_12_20260101100000_001", "5f0c9a1e-77b2-4c1e-9a3e-1b2c3d4e5f60", "wx:o7Xy+ab/cd=="},
         {" M2", "a\"b", "m<1>", "id onclick=x", std::string(257, 'a')}},
        {"authorId",
         [](ChatItem& i, const std::string& v) {
             i.authorKind = 3;
             i.authorId = v;
         },
         {"12", "op_7@company"},
         {"12'", "<b>"}},
        {"recallTime",
         [](ChatItem& i, const std::string& v) {
             i.recalled = true;
             i.recallTime = v;
         },
         {"1767232800000", "2026-01-01 10:00:00", "10:00", "2026-01-01T10:00:00.123+08:00"},
         {"yesterday", "10:00<br>", "2026-01-01 10:00:00 onload=x", "-"}},
        {"VChannelType",
         [](ChatItem& i, const std::string& v) {
             i.recalled = true;
             i.VChannelType = v;
         },
         {"web", "webphone", "wxkf", "sdk_2"},
         {"web phone", "web\""}},
        {"callDircType",
         [](ChatItem& i, const std::string& v) { i.callDircType = v; },
         {"in", "out"},
         {"in'"}},
        {"msgType",
         [](ChatItem& i, const std::string& v) { i.payload = std::make_unique<MsgJson>(v, "{}", "", ""); },
         {"goods", "image-text", "xhsMiniOrder", "customStyle2"},
         {"goods card", "<goods>"}},
        {"position",
         textMember([](MsgText& m, const std::string& v) { m.position = v; }),
         {"center", "left"},
         {"left;top:0", "\"center\""}},
        {"colour",
         textMember([](MsgText& m, const std::string& v) { m.colour = v; }),
         {"#f00", "#FF0000", "#ff000080", "red", "ff0000", "255", "rgb(255, 0, 0)", "rgba(0,0,0,.5)",
          "hsl(120deg 50% 50% / 0.3)"},
         {"#ff00f", "red;background:url(x)", "rgb(1,2,3);x", "expression(alert(1))", "url(x)", "#f00\""}},
        {"autoReplyType",
         textMember([](MsgText& m, const std::string& v) { m.autoReplyType = v; }),
         {"wecomWelcome", "autoReply", "kw"},
         {"auto reply", "<x>"},
         true},
        {"type", summary(false), {"robot", "transfer", "review", "history"}, {"t", "robot "}},
        {"summaryStatus", summary(true), {"loading", "success", "error", "empty"}, {"done", "Loading"}},
    };
    for (const Case& c : cases) {
        // Builds a fresh item for each value, so nothing carries over from the previous one. The
        // text payload is there for rows that touch only the item's own fields.
        auto record = [&](const std::string& value) {
            SendInfo info;
            info.authorKind = 4;
            info.chatMsgId = "m1";
            info.time = 1700000000000;
            ChatItem item(info, "", false);
            item.payload = std::make_unique<MsgText>("x", "", "", "", "");
            // The setter has to run after the defaults, since some rows overwrite them: "id"
            // replaces m1, "authorId" changes kind 4 to 3, and several swap the payload.
            c.set(item, value);
            Json::Value v;
            // EXPECT is used because googletest's ASSERT macros return without a value, which does
            // not compile in a lambda that returns a Json::Value.
            EXPECT_TRUE(ParseJson(item.ToJson(false), &v)) << c.member << " " << value;
            return v;
        };
        for (const std::string& good : c.kept) EXPECT_EQ(record(good)[c.member].asString(), good) << c.member;
        for (const std::string& bad : c.dropped) {
            // The capture must exist before the record is built, because the Warn line is written
            // during that call. A new one for each value keeps the counts separate.
            LogCapture log;
            // Kept const so that looking up an absent member yields null without adding it. Null
            // reads as "", so the emptiness check below holds for a left-out member too, and
            // isMember tells the two outcomes apart.
            const Json::Value v = record(bad);
            EXPECT_EQ(v.isMember(c.member), !c.leftOutWhenDropped) << c.member << " " << bad;
            EXPECT_EQ(v[c.member].asString(), "") << c.member << " " << bad;
            std::istringstream lines(log.Text());
            int warned = 0;
            for (std::string line; std::getline(lines, line);) {
                if (line.find("RecordField") == std::string::npos) continue;
                // The quotes around the name matter: they stop a line about "msgType" from
                // counting for "type". The && binds before +=, so a matching line adds exactly
                // one.
                warned += line.find("[Warn]") != std::string::npos &&
                          line.find(std::string("\"") + c.member + "\"") != std::string::npos;
                // Short values can turn up in a log line by chance, as the dropped "t" does inside
                // the member name "type", so only values of six or more characters are searched
                // for.
                if (bad.size() > 5) {
                    EXPECT_EQ(line.find(bad), std::string::npos) << line;
                }
            }
            // Zero would mean the value was dropped silently, and two or more that one bad value
            // floods the log.
            EXPECT_EQ(warned, 1) << c.member << " " << bad << "\n" << log.Text();
        }
    }
}

TEST(PageSafety, PlainTextMembersAreEscapedForMarkupAndQuotedAttributes) {
    // Mixes bare characters with text that is already escaped. The bare & becomes &amp;, while the
    // existing &amp; and &#39; come out unchanged; blind escaping would give &amp;amp; instead.
    const std::string in = "a<b> & \"c\" 'd' &amp; &#39;";
    const std::string out = "a&lt;b&gt; &amp; &quot;c&quot; &#39;d&#39; &amp; &#39;";
    auto location = std::make_unique<MsgLocation>("http://h/m.png", in, "");
    location->address = in;
    std::vector<STR_IMAGE_ATTRIBUTE> entries{{in, "http://h/p.png", "http://h/", in}};
    const struct {
        const char* what;
        std::string record;
        // Member names to follow from the top of the record. The news text sits directly at the
        // top, the others inside "content".
        std::vector<const char*> path;
    } cases[] = {
        {"file name",
         Record(std::make_unique<MsgFile>(in, "http://h/f", 1, 0, 0, "")),
         {"content", "fileName"}},
        {"location label", Record(std::move(location)), {"content", "label"}},
        {"video title", Record(std::make_unique<MsgVideo>("http://h/v", "", in, "")), {"content", "title"}},
        {"voice text",
         Record(std::make_unique<MsgVoice>("http://h/v", in, 1, in, true, "")),
         {"content", "text"}},
        {"p4 title", Record(std::make_unique<MsgP4>("http://h/", in, in, "")), {"content", "title"}},
        {"news text", Record(std::make_unique<MsgTextImage>(entries, in, "")), {"text"}},
        {"mini program",
         Record(std::make_unique<MsgApplet>(in, "http://h/p.png", "")),
         {"content", "fileName"}},
    };
    for (const auto& c : cases) {
        Json::Value v;
        ASSERT_TRUE(ParseJson(c.record, &v)) << c.what;
        // v[name] refers to a value inside v, so it is copied out before the assignment replaces
        // its parent.
        for (const char* name : c.path) v = Json::Value(v[name]);
        EXPECT_EQ(v.asString(), out) << c.what << ": " << c.record;
    }
    // Article titles and descriptions sit in an array, which the name-only paths above cannot
    // index, so they are read separately.
    Json::Value news;
    ASSERT_TRUE(ParseJson(Record(std::make_unique<MsgTextImage>(entries, "t", "")), &news));
    EXPECT_EQ(news["content"][0]["title"].asString(), out);
    EXPECT_EQ(news["content"][0]["description"].asString(), out);
    SendInfo info;
    info.authorKind = 3;
    info.chatMsgId = "m1";
    // The error text comes from SendInfo and not from a payload, so this item is built by hand.
    info.errMsg = in;
    ChatItem failed(info, "", false);
    failed.payload = std::make_unique<MsgText>("x", "", "", "", "");
    Json::Value v;
    ASSERT_TRUE(ParseJson(failed.ToJson(false), &v));
    EXPECT_EQ(v["errMsg"].asString(), out);
}

TEST(PageSafety, PictureIdsAreNoActionAnchorsOrPlainWords) {
    const struct {
        std::string id, written;
    } cases[] = {
        {"7", "7"},  {"HISTORYIMAGE20260101", "HISTORYIMAGE20260101"}, {"@Pc@44Accept", ""}, {"cookie", ""},
        {"a b", ""},
    };
    for (const auto& c : cases) {
        Json::Value v;
        ASSERT_TRUE(ParseJson(Record(std::make_unique<MsgImage>("http://h/a.png", c.id, "", "", "")), &v));
        // rfind with position 0 can match only at the start, so this is a prefix test. A refused
        // id leaves the attribute in place but empty: "cookie" must give <img id='' src=.
        EXPECT_EQ(v["content"].asString().rfind("<img id='" + c.written + "' src=", 0), 0u) << c.id;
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
    // Searches the raw record text, so the spaces around the colon count. The & in the query must
    // stay bare: addresses are not entity-escaped the way plain text is.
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
    // The plain form decodes &lt; into a real <, and the markup form escapes it again, so there
    // the result equals the input.
    EXPECT_EQ(ToSummaryText("&lt;img src=x onerror=alert(1)//", false), "<img src=x onerror=alert(1)//");
    EXPECT_EQ(ToSummaryText("&lt;img src=x onerror=alert(1)//", true), "&lt;img src=x onerror=alert(1)//");
    // A text card's show text is plain text like any other, not the markup of its content text.
    EXPECT_EQ(MsgJson("text", "a &amp; <b>b</b>", "", "").GetShowText(), "a & b");
    // A rich text holding nothing but a picture has no words to show, so a placeholder stands in
    // for it.
    EXPECT_EQ(MsgJson("richText", "<img src='http://h/a.png'/>", "", "").GetShowText(), "[图片]");
}

// Googletest does not allow TEST and TEST_F under one suite name, so the tests that need the
// ChatWorld fixture get a name of their own.
class PageSafetyWorld : public ChatTesting::ChatWorld {};

TEST_F(PageSafetyWorld, LastMessageCellEscapesTheVisitorsText) {
    Visitor* v = AddVisitor("v1");
    v->state = VisitorState::Chatting;
    v->currentChat = new VChatItems();
    v->currentChat->SetVisitor(v);
    SendInfo info;
    info.authorKind = 4;
    info.authorId = "v1";
    v->currentChat->AddTextItem(info, "&lt;img src=x onerror=top.pwned=1//", "", "", "", "");
    std::string content, time;
    v->GetLastVisitorMessage(content, time);
    EXPECT_EQ(content, "<img src=x onerror=top.pwned=1//");  // plain text
    // The stored message is decoded when read as plain text, as the line above shows, so the cell
    // has to escape it once more before it goes into HTML.
    EXPECT_EQ(v->GetLastMessageCellHtml(), "&lt;img src=x onerror=top.pwned=1//");
    loop.ProcessPending();
}

TEST(PageSafety, OnlyTheClientsOwnNoticesOfferActionAnchors) {
    // The same anchor goes in three times: as text with the default author kind, as text of kind
    // 4, and inside a notice. Only the notice may keep it.
    const std::string anchor = "<a id='accept' name='@Pc@44Accept' href='#44' >accept</a>";
    VChatItems chat;
    SendInfo info;
    info.status = 1;
    chat.AddTextItem(info, anchor, "", "", "", "");
    info.authorKind = 4;
    chat.AddTextItem(info, anchor, "", "", "", "");
    info.authorKind = 0;
    chat.AddNoticeItem(info, "<font id='12' size='3' color='#000000'>Visitor asks: " + anchor + "</font>");
    // Stops the test before the indexing below could run past the end of the list.
    ASSERT_EQ(chat.items.size(), 3u);
    for (size_t i = 0; i < 2; ++i) {
        Json::Value v;
        ASSERT_TRUE(ParseJson(chat.items[i]->ToJson(false), &v));
        // Looks for the marker alone, so an anchor that survives in part or in altered form still
        // fails.
        EXPECT_EQ(v["content"].asString().find("@Pc@"), std::string::npos) << v["content"].asString();
    }
    Json::Value v;
    ASSERT_TRUE(ParseJson(chat.items[2]->ToJson(false), &v));
    // The notice's anchor is rewritten, not copied: single quotes become double and the space
    // before > goes, while id, name and href keep their values.
    EXPECT_NE(v["content"].asString().find("<a id=\"accept\" name=\"@Pc@44Accept\" href=\"#44\">accept</a>"),
              std::string::npos)
        << v["content"].asString();
}

TEST(PageSafety, RecordsAreValidUtf8JsonWhateverTheBytes) {
    // The UTF-8 bytes of U+FFFD. The cases expect one for each byte that cannot be decoded, so the
    // cut-off "\xE4\xB8" gives two, while the "(" after a stray \xC3 survives. The NUL case passes
    // its length of 5 because the literal would otherwise end at the NUL.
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
        // The bytes go in at four places, one of them straight after a complete JSON object, where
        // they would be trailing garbage if copied through unchanged. The record as a whole must
        // still parse.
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
