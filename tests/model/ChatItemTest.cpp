/*
 * Exercises a chat item from its construction out of a SendInfo to the JSON record the page
 * receives and the decision whether it may be withdrawn. The fixture's world supplies the clock,
 * the signed-in operator, the colleagues and the visitors that the item looks up. Records are
 * parsed back and checked field by field, so a record that is not valid JSON fails at once.
 */
#include <gtest/gtest.h>

#include "model/ChatItem.h"
#include "model/ChatItems.h"
#include "model/MsgText.h"
#include "tests/model/ChatTestWorld.h"

namespace Quillmead::Vostrel {
namespace {

using ChatTesting::ParseJson;

class ChatItemTest : public ChatTesting::ChatWorld {
protected:
    // The author name stays empty, so a display name has to come from the records. A time of 0
    // means the world's current time. The payload is set because ToJson returns an empty string
    // without one.
    std::unique_ptr<ChatItem> Item(int kind, const std::string& author, int64_t time = 0) {
        SendInfo info;
        info.authorKind = kind;
        info.authorId = author;
        info.chatMsgId = "M1";
        info.time = time ? time : now;
        auto item = std::make_unique<ChatItem>(info, "", false);
        item->payload = std::make_unique<MsgText>("x", "", "", "", "");
        return item;
    }
};

// An id made only of spaces counts as missing and is generated, while " M2" keeps its leading
// space. Only a time of 0 is replaced by the clock: -5 stays. Of the three kinds tried, 5 starts
// as read, 3 and 4 as unread.
TEST_F(ChatItemTest, ConstructionFillsIdTimeAndReadFlag) {
    struct Case {
        const char* id;
        int64_t time;
        int kind;
        const char* wantId;
        int64_t wantTime;
        bool readed;
    } cases[] = {
        {"   ", 0, 5, "M_gen_1", now, true},
        {" M2", -5, 3, " M2", -5, false},
        {"M3", 42, 4, "M3", 42, false},
    };
    for (const auto& c : cases) {
        SendInfo info;
        info.chatMsgId = c.id;
        info.time = c.time;
        info.authorKind = c.kind;
        ChatItem item(info, "", false);
        EXPECT_EQ(item.chatMsgId, c.wantId);
        EXPECT_EQ(item.time, c.wantTime);
        EXPECT_EQ(item.readed, c.readed);
    }
}

// The author kind decides which records are searched: 3 finds the colleague and 4 the visitor.
// Kind 8 gives an empty name even for an id that kind 3 finds, and an unknown id gives an empty
// name too.
TEST_F(ChatItemTest, AuthorNamesComeFromTheRecordsWhenEmpty) {
    AddVisitor("v1");
    EXPECT_EQ(Item(3, "colleague")->GetAuthorDisplayName(), "Colleague");
    EXPECT_EQ(Item(3, "nobody")->GetAuthorDisplayName(), "");
    EXPECT_EQ(Item(8, "colleague")->GetAuthorDisplayName(), "");
    EXPECT_EQ(Item(4, "v1")->GetAuthorDisplayName(), "v1");
}

TEST_F(ChatItemTest, RecordHasCallDirectionAlwaysAndChannelOnlyWhenWithdrawn) {
    auto item = Item(3, "me");
    Json::Value v;
    ASSERT_TRUE(ParseJson(item->ToJson(false), &v));
    EXPECT_TRUE(v.isMember("callDircType"));
    EXPECT_FALSE(v.isMember("VChannelType"));
    item->recalled = true;
    item->recallName = "Me";
    item->VChannelType = "web";
    ASSERT_TRUE(ParseJson(item->ToJson(false), &v));
    EXPECT_EQ(v["VChannelType"].asString(), "web");
    EXPECT_EQ(v["recallName"].asString(), "Me");
    item->payload.reset();
    EXPECT_EQ(item->ToJson(false), "");
}

// The type list gets one entry per attention, an empty string where the number has no name, as
// with 7. The content is a single text: the second tip replaces "first", and the empty third tip
// leaves it standing.
TEST_F(ChatItemTest, AttentionFragmentIsValidJsonEvenWithQuotes) {
    auto item = Item(3, "me");
    item->AddAttention({0, "first"});
    item->AddAttention({7, "say \"stop\"\nnow"});
    item->AddAttention({2, ""});
    Json::Value v;
    ASSERT_TRUE(ParseJson(item->ToJson(false), &v));
    const Json::Value& a = v["attention"];
    EXPECT_EQ(a["content"].asString(), "say &quot;stop&quot;<br/>now");  // the page shows it as markup
    ASSERT_EQ(a["type"].size(), 3u);
    EXPECT_EQ(a["type"][0].asString(), "customerSentiment");
    EXPECT_EQ(a["type"][1].asString(), "");
    EXPECT_EQ(a["type"][2].asString(), "emotionalCues");
    EXPECT_TRUE(a["hideRetractButton"].asBool());  // no current visitor: no withdrawal
}

// The AI's finding is text with the service's line breaks: the break stays a line break for the
// page, anything else in angle brackets is text.
TEST_F(ChatItemTest, AttentionContentKeepsItsLineBreaksAndShowsTheRestAsText) {
    // Only the exact lower-case "<br/>" passes as markup; "<BR/>" is escaped like any other tag.
    const struct {
        const char* tip;
        const char* content;
    } cases[] = {
        {"访客着急<br/>请先安抚", "访客着急<br/>请先安抚"},
        {"<it's urgent> & more", "&lt;it&#39;s urgent&gt; &amp; more"},
        {"a<img src=x onerror=alert(1)>b<BR/>", "a&lt;img src=x onerror=alert(1)&gt;b&lt;BR/&gt;"},
    };
    for (const auto& c : cases) {
        auto item = Item(3, "me");
        item->AddAttention({2, c.tip});
        Json::Value v;
        ASSERT_TRUE(ParseJson(item->ToJson(false), &v)) << c.tip;
        EXPECT_EQ(v["attention"]["content"].asString(), c.content) << c.tip;
    }
}

TEST_F(ChatItemTest, ChatJsonSkipsItemsWithoutPayload) {
    // The using declaration makes Append callable from the test.
    struct Chat : ChatItems {
        using ChatItems::Append;
    } chat;
    chat.Append(Item(3, "me"));
    auto empty = Item(3, "me");
    empty->payload.reset();
    chat.Append(std::move(empty));
    chat.Append(Item(4, "v1"));
    Json::Value v;
    // GetChatItemsJson returns the records without the enclosing brackets, so they are added here
    // to get one array. Of the three items the middle one has no payload, which leaves two.
    ASSERT_TRUE(ParseJson("[" + GetChatItemsJson(chat, true) + "]", &v));
    EXPECT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0]["history"].asString(), "true");
}

// A name of 10000 characters is not shortened. Its quote turns into an entity for the page, while
// the backslash and the control character must come back from the JSON unchanged. Unclosed tags
// must not swallow the text "open".
TEST_F(ChatItemTest, BadInputStillGivesAValidRecord) {
    SendInfo info;
    info.authorKind = 4;
    info.authorName = std::string(10000, 'n') + "\"\\\x01";
    ChatItem item(info, "", false);
    item.payload =
        std::make_unique<MsgText>("<b><i>open <img src='x' <span style=\"font-family:a", "", "", "", "");
    Json::Value v;
    ASSERT_TRUE(ParseJson(item.ToJson(true), &v));
    EXPECT_EQ(v["author"].asString(), std::string(10000, 'n') + "&quot;\\\x01");
    EXPECT_NE(v["content"].asString().find("open"), std::string::npos);
}

// Each row changes one thing from an allowed baseline, or two where a right is weighed against a
// role or another author, so a failing name points at the rule.
TEST_F(ChatItemTest, WithdrawRules) {
    Visitor* v = AddVisitor("v1");
    current = v;
    // 60000 ms is 60 s, so a limit of 60 still allows the withdrawal and a limit of 59 refuses it:
    // the limit itself is included.
    const int64_t sent = now - 60000;  // one minute ago on the service clock
    struct Case {
        const char* name;
        std::function<void(Visitor&, Operator&, ChatItem&)> change;
        bool allowed;
    } cases[] = {
        {"baseline", [](Visitor&, Operator&, ChatItem&) {}, true},
        {"limit equal", [](Visitor& vv, Operator&, ChatItem&) { vv.revokeLimitSeconds = 60; }, true},
        {"one second late", [](Visitor& vv, Operator&, ChatItem&) { vv.revokeLimitSeconds = 59; }, false},
        {"recalled", [](Visitor&, Operator&, ChatItem& i) { i.recalled = true; }, false},
        {"state 3", [](Visitor& vv, Operator&, ChatItem&) { vv.state = 3; }, false},
        {"state 19", [](Visitor& vv, Operator&, ChatItem&) { vv.state = 19; }, true},
        {"qq channel", [](Visitor& vv, Operator&, ChatItem&) { vv.channelType = "qq"; }, false},
        {"douyin", [](Visitor& vv, Operator&, ChatItem&) { vv.channelType = "douyin"; }, true},
        {"no support", [](Visitor& vv, Operator&, ChatItem&) { vv.supRevoke = false; }, false},
        {"visitor item", [](Visitor&, Operator&, ChatItem& i) { i.authorKind = 4; }, false},
        {"no own right", [](Visitor&, Operator& op, ChatItem&) { op.rights.Set(61, false); }, false},
        {"admin without right",
         [](Visitor&, Operator& op, ChatItem&) {
             // Without right 61 the operator's own item is refused, as the row before shows; type
             // 5 is allowed all the same.
             op.rights.Set(61, false);
             op.type = 5;
         },
         true},
        {"other's item", [](Visitor&, Operator&, ChatItem& i) { i.authorId = "colleague"; }, false},
        {"other's with right",
         [](Visitor&, Operator& op, ChatItem& i) {
             // Right 62 opens a colleague's item; the row before has only right 61 and is refused.
             i.authorId = "colleague";
             op.rights.Set(62);
         },
         true},
        {"AI item own right",
         [](Visitor&, Operator&, ChatItem& i) {
             // An item of kind 6 with no author needs only right 61, not the right for other
             // people's items.
             i.authorKind = 6;
             i.authorId = "";
         },
         true},
    };
    for (const auto& c : cases) {
        // The visitor and the operator are shared by all rows, so every field a row may change is
        // set again here. A new row that touches another field needs its reset added, or the
        // change leaks into the rows after it.
        v->state = VisitorState::Chatting;
        v->channelType = "web";
        v->supRevoke = true;
        v->revokeLimitSeconds = 120;
        me.type = 4;
        // A fresh set of rights also drops the 62 granted by an earlier row, which would otherwise
        // hide what the AI row checks.
        me.rights = OperatorRights{};
        me.rights.Set(61);
        auto item = Item(3, "me", sent);
        c.change(*v, me, *item);
        EXPECT_EQ(item->CanWithdraw(), c.allowed) << c.name;
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
