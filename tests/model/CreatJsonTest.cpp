/*
 * Pins the text that CreatJson and its escaping helpers write, mostly byte for byte, and then the
 * chat records that ChatItem builds. The first tests cover member order, child objects, escaping
 * and raw values on their own. The ChatRecordGolden tests then fill a SendInfo, make a ChatItem
 * from it, give it a MsgText payload and compare or parse the result of ToJson. They run inside
 * ChatWorld, whose hooks supply the logged-in operator. Order and spacing are part of the expected
 * strings, so a change to either shows up here even when the JSON means the same.
 */
#include <gtest/gtest.h>

#include <map>

#include "model/ChatItem.h"
#include "model/CreatJson.h"
#include "model/MsgText.h"
#include "tests/model/ChatTestWorld.h"

namespace Quillmead::Vostrel {
namespace {

using ChatTesting::ParseJson;

TEST(CreatJson, EmptyBuilderGivesEmptyText) {
    EXPECT_EQ(CreatJson().ToString(), "");
}

// Names sort by byte value, so "Z" comes before "a". The second "a" replaces "old" with "3",
// "content" moves behind the other members, and the child follows with no blank before its colon.
TEST(CreatJson, OrdersMembersByNameWithContentLastAndChildrenAfter) {
    CreatJson child;
    child.AddMember("x", "1");
    CreatJson j;
    j.AddMember("b", "1");
    j.AddMember("content", "c");
    j.AddObject("kid", child);
    j.AddMember("Z", "2");
    j.AddMember("a", "old");
    j.AddMember("a", "3");
    EXPECT_EQ(j.ToString(), R"({"Z" : "2","a" : "3","b" : "1","content" : "c","kid": {"x" : "1"}})");
    EXPECT_TRUE(ParseJson(j.ToString()));
    EXPECT_TRUE(j.HasMember("a"));
    EXPECT_FALSE(j.HasMember("kid")) << "children are no members";
}

TEST(CreatJson, ManyMembersInAnyOrderAreWrittenByNameWithTheLastValueOfEach) {
    // More members than a record has, added backwards and twice: the text equals the one of a
    // name-sorted map in which later values replace earlier ones.
    CreatJson j;
    std::map<std::string, std::string> want;
    for (int round = 0; round < 2; ++round)
        for (int i = 40; i > 0; --i) {
            // Since 41 is prime, i * 7 % 41 gives 40 different names for i from 40 down to 1, in
            // scrambled order: i = 40 gives m34, i = 39 gives m27. The second round repeats the
            // names with values 100 higher, so m34 must end up as 140 and not 40.
            const std::string name = "m" + std::to_string(i * 7 % 41),
                              value = std::to_string(round * 100 + i);
            j.AddMember(name, value);
            want[name] = "\"" + value + "\"";
        }
    std::string text = "{";
    // The text is longer than the opening brace once a member has been written, so the comma is
    // left out before the first member alone.
    for (const auto& [name, value] : want) text += (text.size() > 1 ? ",\"" : "\"") + name + "\" : " + value;
    EXPECT_EQ(j.ToString(), text + "}");
}

// A builder with no members gives empty text by itself, but as a child that would leave nothing
// after the colon, so it has to be written as {}.
TEST(CreatJson, AnEmptyChildIsAnEmptyObjectAndTheRecordStaysJson) {
    CreatJson j;
    j.AddObject("content", CreatJson());
    EXPECT_EQ(j.ToString(), R"({"content": {}})");
    EXPECT_TRUE(ParseJson(j.ToString()));
}

// With the third argument true the value goes out without quotes, as in false here. An empty raw
// value would break the record, so it becomes a pair of quotes.
TEST(CreatJson, RawMembersAreWrittenUnchangedAndEmptyOnesAsEmptyString) {
    CreatJson j;
    j.AddMember("anchor", "false", true);
    j.AddMember("quoteData", "", true);
    EXPECT_EQ(j.ToString(), R"({"anchor" : false,"quoteData" : ""})");
}

TEST(EscapeJsonText, EscapesQuotesBackslashesLineBreaksAndControls) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"a\\b", "a\\\\b"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"a\r\r\nb", "a<br/><br/>b"},
        {"a\nb\rc", "a<br/>b<br/>c"},
        {"tab\tend/", "tab\\u0009end/"},
        {"中文", "中文"},
        {"bad\xC3(", "bad\xEF\xBF\xBD("},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeJsonText(c.in), c.out) << c.in;
        EXPECT_TRUE(ParseJson("\"" + EscapeJsonText(c.in) + "\"")) << c.in;
    }
}

TEST(SafeRawJson, KeepsValidJsonAndQuotesAnythingElse) {
    EXPECT_EQ(SafeRawJson("{\"a\":[1,2]}", "t"), "{\"a\":[1,2]}");
    EXPECT_EQ(SafeRawJson("", "t"), "\"\"");
    // The text starts with a valid object, but what follows makes the whole invalid. All of it is
    // then quoted, and parsing gives the original text back unchanged.
    const std::string broken = SafeRawJson("{\"a\":1} trailing \"", "t");
    Json::Value v;
    ASSERT_TRUE(ParseJson(broken, &v));
    EXPECT_EQ(v.asString(), "{\"a\":1} trailing \"");
}

// Raw values end up inside the record the page parses; anything a strict parser refuses would
// cost the page the record, so it is written as a string instead.
TEST(SafeRawJson, RefusesWhatAStrictParserRefusesAndNeverThrows) {
    // 5000 nested arrays must be refused, while the 1000 at the end of the test are kept, so the
    // depth limit has to lie between the two.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    const std::string refused[] = {
        "{\"a\":1 /* c */}",
        "{\"a\":1,}",
        "[1,]",
        "{\"a\":\"x\ty\"}",
        "\xEF\xBB\xBF{\"a\":1}",
        "{\"a\":01}",
        "{'a':1}",
        deep,
        std::string("{\"a\":1}\0\0", 9),  // the reader took the NUL for the end
    };
    for (const std::string& raw : refused) {
        std::string out;
        // The assignment happens inside the macro, so out holds the result for the checks below.
        ASSERT_NO_THROW(out = SafeRawJson(raw, "t")) << raw.substr(0, 40);
        Json::Value v;
        ASSERT_TRUE(ParseJson(out, &v)) << out.substr(0, 80);
        EXPECT_TRUE(v.isString()) << out.substr(0, 80);
    }
    // Bad bytes inside an otherwise good value become U+FFFD and the value stays JSON.
    EXPECT_EQ(SafeRawJson("{\"a\":\"x\xC3\"}", "t"), "{\"a\":\"x\xEF\xBF\xBD\"}");
    // Nesting up to the limit is kept.
    const std::string thousand = std::string(1000, '[') + std::string(1000, ']');
    EXPECT_EQ(SafeRawJson(thousand, "t"), thousand);
}

// Stripping is the normal case: it applies to an operator's message and to massMessage "0". The
// roles robot and AI and massMessage "1" keep the span. The tags alone are removed, so the text
// "hi" must survive in every row.
TEST(CreatJson, FontSpansOfContentAreStrippedUnlessRobotAiOrMassMessage) {
    const std::string span = "<span style='font-family:Arial'>hi</span> there";
    struct Case {
        const char* member;
        const char* value;
        bool stripped;
    } cases[] = {
        {"role", "operator", true},  {"role", "robot", false},   {"role", "AI", false},
        {"massMessage", "1", false}, {"massMessage", "0", true},
    };
    for (const auto& c : cases) {
        CreatJson j;
        j.AddMember(c.member, c.value);
        j.AddMember("content", span);
        const std::string text = j.ToString();
        EXPECT_EQ(text.find("<span") == std::string::npos, c.stripped) << c.member << "=" << c.value;
        EXPECT_NE(text.find("hi"), std::string::npos);
    }
    // A span without a font style stays even though no role or massMessage exempts this record.
    CreatJson plain;
    plain.AddMember("content", "<span class='x'>hi</span>");
    EXPECT_NE(plain.ToString().find("<span class='x'>hi</span>"), std::string::npos);
}

// Gives the record tests their own suite on top of ChatWorld, where "me" is the logged-in
// operator.
class ChatRecordGolden : public ChatTesting::ChatWorld {};

TEST_F(ChatRecordGolden, OperatorTextRecordIsExactAndParses) {
    SendInfo info;
    info.authorKind = 3;
    info.authorId = "me";
    info.chatMsgId = "M1";
    info.time = now;
    info.authorName = "Me";
    info.status = 1;
    ChatItem item(info, "", false);
    item.payload = std::make_unique<MsgText>("hello \"you\"", "left", "#000", "", "");
    const std::string text = item.ToJson(false);
    // operatorMe appears because the author id is that of the logged-in operator. The time is
    // written eight hours ahead of UTC: the clock stands at 22:13:20 UTC, which gives 06:13:20.
    EXPECT_EQ(text,
              R"({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","colour" : "#000",)"
              R"("dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0",)"
              R"("msgStatus" : "success","msgType" : "text","operatorMe" : "true","position" : "left",)"
              R"("quoteData" : "","readed" : "0","role" : "operator","content" : "hello \"you\""})");
    Json::Value v;
    ASSERT_TRUE(ParseJson(text, &v));
    EXPECT_EQ(v["content"].asString(), "hello \"you\"");
}

// The rows vary one rule at a time. authorId is written for the operator kinds 3 and 8, and
// operatorMe is added when that id is the logged-in operator's, so the colleague has the first
// without the second. Status 7 has no text and time 0 no date, so msgStatus is left out and
// dateTime is empty. A full date adds the day, already the 15th at eight hours ahead, and sets
// history to "true".
TEST_F(ChatRecordGolden, HeaderMembersFollowAuthorKindStatusAndTime) {
    struct Case {
        int kind;
        std::string authorId;
        int status;
        int64_t time;
        bool fullDate;
        const char* role;
        bool hasAuthorId, operatorMe, hasStatus;
        const char* dateTime;
    } cases[] = {
        {4, "v1", 1, now, false, "visitor", false, false, true, "06:13:20"},
        {3, "colleague", 0, now, true, "operator", true, false, true, "2023-11-15 06:13:20"},
        {8, "me", 3, now, false, "operator", true, true, true, "06:13:20"},
        {5, "", 7, 0, false, "robot", false, false, false, ""},
        {6, "", 2, now, false, "AI", false, false, true, "06:13:20"},
        {0, "", 1, now, false, "system", false, false, true, "06:13:20"},
    };
    for (const auto& c : cases) {
        SendInfo info;
        info.authorKind = c.kind;
        info.authorId = c.authorId;
        info.status = c.status;
        info.time = c.time;
        ChatItem item(info, "", false);
        item.time = c.time;
        item.payload = std::make_unique<MsgText>("hi", "", "", "", "");
        Json::Value v;
        ASSERT_TRUE(ParseJson(item.ToJson(c.fullDate), &v)) << c.kind;
        EXPECT_EQ(v["role"].asString(), c.role);
        // Tests presence rather than value, because a member that does not apply is missing from
        // the record instead of being empty.
        EXPECT_EQ(v.isMember("authorId"), c.hasAuthorId) << c.kind;
        EXPECT_EQ(v.isMember("operatorMe"), c.operatorMe) << c.kind;
        EXPECT_EQ(v.isMember("msgStatus"), c.hasStatus) << c.kind;
        EXPECT_EQ(v["dateTime"].asString(), c.dateTime) << c.kind;
        EXPECT_EQ(v["history"].asString(), c.fullDate ? "true" : "false");
    }
}

// A record made with a named author kind and send status is byte-equal to the one made with the
// service's number, and says the role and status texts of that number.
TEST_F(ChatRecordGolden, NamedAuthorsAndStatusesWriteTheServiceNumbersRecords) {
    struct Case {
        int named;
        int number;
        const char* role;
    } authors[] = {
        {ChatAuthor::System, 0, "system"},
        {ChatAuthor::Welcome, 1, "operator"},
        {ChatAuthor::SecondWelcome, 2, "operator"},
        {ChatAuthor::Operator, 3, "operator"},
        {ChatAuthor::Visitor, 4, "visitor"},
        {ChatAuthor::Robot, 5, "robot"},
        {ChatAuthor::AI, 6, "AI"},
        {ChatAuthor::ImVisitor, 7, "visitor"},
        {ChatAuthor::ImCompanySide, 8, "operator"},
    };
    const struct {
        int named;
        int number;
        const char* text;
    } statuses[] = {{SendStatus::Sending, 0, "sending"},
                    {SendStatus::Success, 1, "success"},
                    {SendStatus::Fail, 2, "fail"},
                    {SendStatus::FailResend, 3, "fail_resend"}};
    // Keeps everything but the author kind and the status fixed, so a difference between two
    // records can only come from those two numbers.
    auto record = [&](int kind, int status) {
        SendInfo info;
        info.authorKind = kind;
        info.authorId = "me";
        info.chatMsgId = "M1";
        info.time = now;
        info.authorName = "Me";
        info.status = status;
        ChatItem item(info, "", false);
        item.payload = std::make_unique<MsgText>("hi", "", "", "", "");
        return item.ToJson(false);
    };
    for (const auto& a : authors) {
        for (const auto& st : statuses) {
            // Names the kind and status in failure messages, since the checks below run for 36
            // combinations.
            SCOPED_TRACE(std::to_string(a.number) + "/" + std::to_string(st.number));
            const std::string text = record(a.named, st.named);
            EXPECT_EQ(text, record(a.number, st.number));
            Json::Value v;
            ASSERT_TRUE(ParseJson(text, &v));
            EXPECT_EQ(v["role"].asString(), a.role);
            EXPECT_EQ(v["msgStatus"].asString(), st.text);
            // Messages of the robot, kind 5, count as read from the start; the other kinds begin
            // as unread.
            EXPECT_EQ(v["readed"].asString(), a.number == 5 ? "1" : "0");
        }
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
