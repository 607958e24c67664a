/*
 * Fills chats in memory and checks what VChatItems and OChatItems derive from the items appended
 * to them: waiting times, last replies, names, notices and picture text. Both fixtures build on
 * ChatWorld, whose accounts, clock and login the tests read or change. A typical test makes a
 * SendInfo, passes it to an Add...Item method, then queries the chat or parses an item's JSON.
 * Membership is kept from both ends: the chat knows its operator and participants, and an account
 * has a set of chats, so the tests check the two sides together.
 */
#include <gtest/gtest.h>

#include "model/MsgJson.h"
#include "model/MsgText.h"
#include "model/OChatItems.h"
#include "model/VChatItems.h"
#include "runtime/MsgId.h"
#include "tests/model/ChatTestWorld.h"

namespace Quillmead::Vostrel {
namespace {

using ChatTesting::ParseJson;

class VChatItemsTest : public ChatTesting::ChatWorld {
protected:
    // The kinds used below are 4 for the visitor, 3 for an operator, 5 for the robot, 7 for a
    // channel item, and 0 and 1 for system items.
    SendInfo Info(int kind, int64_t time, const std::string& author = "") {
        SendInfo i;
        i.authorKind = kind;
        i.time = time;
        i.authorId = author;
        return i;
    }
    VChatItems chat;
};

// An answer restarts the search: with visitor items at 10, 30 and 40 and an operator item at 20,
// the one at 10 is already answered and 30 is the oldest left. System items answer nothing, so the
// wait from 10 stands.
TEST_F(VChatItemsTest, WaitingSinceIsTheOldestVisitorItemAfterTheLastAnswer) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int64_t>> items;  // kind, time
        // -1 means that nobody is waiting.
        int64_t want;
    } cases[] = {
        {"visitor after answer", {{4, 10}, {3, 20}, {4, 30}, {4, 40}}, 30},
        {"robot last", {{4, 10}, {5, 20}}, -1},
        {"channel item", {{7, 10}}, 555},
        {"system items pass", {{4, 10}, {0, 20}, {1, 25}}, 10},
        {"empty", {}, -1},
    };
    for (const auto& c : cases) {
        VChatItems v;
        // This differs from all item times, so the channel case proves that its wait counts from
        // startTime and not from the item's own 10.
        v.startTime = 555;
        for (const auto& [kind, time] : c.items) v.AddTextItem(Info(kind, time), "x", "", "", "", "");
        EXPECT_EQ(v.GetWaitingSince(), c.want) << c.name;
    }
    VChatItems mass;
    mass.AddTextItem(Info(4, 10), "x", "", "", "", "");
    // A mass message carries an operator's kind but is no answer, so the visitor has still been
    // waiting since 10.
    mass.AddMassMessageItem(Info(3, 20), "notice", "");
    EXPECT_EQ(mass.GetWaitingSince(), 10);
    chat.AddTextItem(Info(4, 10), "x", "", "", "", "");
    chat.items.back()->ignoreWaitTime = true;
    EXPECT_EQ(chat.GetWaitingSince(), -1);
}

TEST_F(VChatItemsTest, TimeQueries) {
    EXPECT_EQ(chat.GetLastReplyTime(), -1);
    chat.AddTextItem(Info(4, 10), "q", "", "", "", "");
    chat.AddTextItem(Info(3, 20, "me"), "a", "", "", "", "");
    // A visitor's JSON item counts for GetLastVisitorItem, which gives 30, but not for
    // GetLastVisitorMessageTime, which stays at the text sent at 10.
    chat.AddJsonItem(Info(4, 30), "goodsIntro", "{}", "", "", "");
    EXPECT_EQ(chat.GetLastReplyTime(), 20);
    EXPECT_EQ(chat.GetLastVisitorMessageTime(), 10);
    EXPECT_EQ(chat.GetLastVisitorItem()->time, 30);
    EXPECT_TRUE(chat.HasVisitorMessage());
    // Times are in milliseconds and the duration is in whole seconds, cut off and not rounded:
    // 1999 ms gives 1.
    chat.startTime = now - 1999;
    EXPECT_EQ(chat.GetChatDuration(), 1);
}

TEST_F(VChatItemsTest, ParticipantsAndChatSetsMoveOnlyWhileOpen) {
    // The empty entry keeps its slot, so the count is 3 and index 1 gives null, just as an index
    // out of range does. Callers must test the pointer even for an index below the count.
    chat.SetParticipants("colleague,,admin");
    EXPECT_EQ(chat.GetParticipantCount(), 3);
    EXPECT_EQ(chat.GetParticipant(1), nullptr);
    EXPECT_EQ(chat.GetParticipant(-1), nullptr);
    EXPECT_EQ(chat.GetParticipant(3), nullptr);
    EXPECT_EQ(colleague.chats.count(&chat), 1u);
    chat.SetOperator(&me);
    EXPECT_EQ(me.chats.count(&chat), 1u);
    // Clearing the operator takes the chat out of the account's set but keeps operatorId, so the
    // id alone does not prove membership.
    chat.SetOperator(nullptr);
    EXPECT_EQ(me.chats.count(&chat), 0u);
    EXPECT_EQ(chat.operatorId, "me");
    chat.SetParticipants("");
    EXPECT_EQ(chat.GetParticipantCount(), 0);
    EXPECT_EQ(colleague.chats.count(&chat), 0u);

    // An endTime of 0 does not count as open. The new operator's id is still recorded, but no
    // account's chat set changes.
    chat.endTime = 0;
    chat.SetOperator(&colleague);
    chat.SetParticipants("admin");
    EXPECT_EQ(chat.operatorId, "colleague");
    EXPECT_TRUE(colleague.chats.empty());
    EXPECT_TRUE(admin.chats.empty());
}

// The agent walks the operators' chat sets; a freed chat must not stay in any of them, also
// when it was closed without leaving them.
TEST_F(VChatItemsTest, AFreedChatLeavesEveryChatSet) {
    for (bool closeFirst : {false, true}) {
        auto doomed = std::make_unique<VChatItems>();
        doomed->SetOperator(&me);
        doomed->SetParticipants("colleague,admin");
        // Without this check the empty sets below would prove nothing, as the chat might never
        // have entered them.
        ASSERT_EQ(me.chats.count(doomed.get()) + colleague.chats.count(doomed.get()) +
                      admin.chats.count(doomed.get()),
                  3u);
        if (closeFirst) doomed->endTime = now;
        doomed.reset();
        EXPECT_TRUE(me.chats.empty()) << closeFirst;
        EXPECT_TRUE(colleague.chats.empty()) << closeFirst;
        EXPECT_TRUE(admin.chats.empty()) << closeFirst;
    }
}

TEST_F(VChatItemsTest, IsMyChatComparesOwnerExactlyAndParticipantsWithoutCase) {
    chat.operatorId = "ME";
    EXPECT_FALSE(chat.IsMyChat());
    // operatorId is still "ME", which did not match, so the true result can come only from "Me" in
    // this list.
    chat.participants = {"x", "Me"};
    EXPECT_TRUE(chat.IsMyChat());
    chat.operatorId = "me";
    chat.participants.clear();
    EXPECT_TRUE(chat.IsMyChat());
    // With nobody logged in the answer is false, although operatorId still holds the id that
    // matched a moment ago.
    loggedIn = nullptr;
    EXPECT_FALSE(chat.IsMyChat());
}

TEST_F(VChatItemsTest, EveryAppendRaisesOneEventBeforeReturning) {
    ChatTesting::EventCounter events(MSG_ON_ADD_V_CHAT_ITEM);
    chat.AddTextItem(Info(4, 1), "a", "", "", "", "");
    EXPECT_EQ(events.count, 1);
    chat.AddImageItem(Info(3, 2, "me"), "http://u", "1", "", "", "");
    // The item's JSON carries only the last part of this path, name.txt.
    chat.AddFileItem(Info(3, 3, "me"), "http://f", "C:\\dir\\name.txt", 1, 0, 0, "");
    chat.AddVoiceItem(Info(4, 4), "http://v", "", 3, "", false, "");
    EXPECT_EQ(events.count, 4);
    EXPECT_EQ(chat.items.size(), 4u);
    Json::Value v;
    ASSERT_TRUE(ParseJson(chat.items[2]->ToJson(false), &v));
    EXPECT_EQ(v["content"]["fileName"].asString(), "name.txt");
}

TEST_F(VChatItemsTest, OperatorPicturesAreNormalisedVisitorPicturesKept) {
    const std::string html = "<img src='http://h/p.png' id='a1'/>";
    auto* visitorItem = chat.AddTextItem(Info(4, 1), html, "", "", "", "");
    auto* operatorItem = chat.AddTextItem(Info(3, 2, "me"), html, "", "", "", "");
    // The cast is unchecked and relies on a text item having a MsgText payload.
    const auto& vText = static_cast<MsgText&>(*visitorItem->payload).content;
    const auto& oText = static_cast<MsgText&>(*operatorItem->payload).content;
    EXPECT_EQ(vText.find("jietu"), std::string::npos);
    EXPECT_NE(oText.find("jietu"), std::string::npos);
    EXPECT_NE(vText.find("http://h/p.png"), std::string::npos);
}

TEST_F(VChatItemsTest, ChatEndedNotice) {
    EXPECT_EQ(chat.GetChatEndedJson(), "");
    // Neither the initial endTime nor 0 yields a notice; it takes a real end time.
    chat.endTime = 0;
    EXPECT_EQ(chat.GetChatEndedJson(), "");
    chat.endTime = now;
    Json::Value v;
    ASSERT_TRUE(ParseJson(chat.GetChatEndedJson(), &v));
    EXPECT_EQ(v["content"].asString(), "对话已结束 06:13:20");
    EXPECT_EQ(v["role"].asString(), "system");
    EXPECT_EQ(v["history"].asString(), "true");
    // closeText replaces only the wording; the time of day is still appended.
    chat.closeText = "Bye";
    ASSERT_TRUE(ParseJson(chat.GetChatEndedJson(), &v));
    EXPECT_EQ(v["content"].asString(), "Bye 06:13:20");
}

class OChatItemsTest : public ChatTesting::ChatWorld {};

// Kind 0 addresses everyone, 1 an account and 2 a skill group. The unread count is appended only
// when above zero, even if the id is unknown and the name empty: "ghost" with 2 unread gives
// "(2)".
TEST_F(OChatItemsTest, TargetNames) {
    skillGroups["g1"] = "Sales";
    struct Case {
        int kind;
        const char* id;
        int unread;
        const char* name;
    } cases[] = {
        {0, "", 3, "所有人(3)"}, {0, "", 0, "所有人"},
        {0, "", -1, "所有人"},   {1, "colleague", 0, "Colleague"},
        {1, "ghost", 2, "(2)"},  {2, "g1", 1, "Sales(1)"},
        {2, "g9", 0, ""},        {7, "x", 0, ""},
    };
    for (const auto& c : cases) {
        OChatItems chat(OpChatID{c.kind, c.id});
        chat.unreadCount = c.unread;
        EXPECT_EQ(chat.GetTargetName(), c.name) << c.kind << c.id;
    }
}

TEST_F(OChatItemsTest, AppendsCallTheSlotAndNormaliseOnlyOwnMessages) {
    int calls = 0;
    // The hook refers to the local counter, so it must be cleared before the test returns.
    GetChatModelHooks().OnAddOpChatItem = [&](OChatItems*) { ++calls; };
    OChatItems chat(OpChatID{1, "colleague"});
    SendInfo mine;
    mine.authorKind = 3;
    mine.authorId = "me";
    // The copy keeps kind 3, so authorId alone separates own messages from the colleague's.
    SendInfo theirs = mine;
    theirs.authorId = "colleague";
    const std::string html = "<img src='http://h/p.png' id='a1'/>";
    auto* a = chat.AddTextItem(mine, html, "in", "", "");
    auto* b = chat.AddTextItem(theirs, html, "", "", "");
    auto* f = chat.AddFileItem(theirs, "http://f", "dir\\name.txt", 1, 2, 3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(a->callDircType, "in");
    EXPECT_NE(static_cast<MsgText&>(*a->payload).content.find("jietu"), std::string::npos);
    EXPECT_EQ(static_cast<MsgText&>(*b->payload).content.find("jietu"), std::string::npos);
    Json::Value v;
    ASSERT_TRUE(ParseJson(f->ToJson(false), &v));
    EXPECT_EQ(v["content"]["fileName"].asString(), "dir\\name.txt");
    // An append must also work with no hook set; the fourth item is still stored.
    GetChatModelHooks().OnAddOpChatItem = nullptr;
    chat.AddImageItem(mine, "http://u", "1", "", "");
    EXPECT_EQ(chat.items.size(), 4u);
}

}  // namespace
}  // namespace Quillmead::Vostrel
