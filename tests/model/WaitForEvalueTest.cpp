/*
 * Checks the list of ended chats that await evaluation and the navigation list whose wording
 * depends on a kind number. The first keeps one entry per chat id and finds entries by chat, by
 * visitor or by both. The second keeps one line per visitor, in step with a list of visitor ids.
 * Display texts are compared literally, so a change of wording fails here.
 */
#include <gtest/gtest.h>

#include "model/NavigationList.h"
#include "model/VisitorTestWorld.h"
#include "model/WaitForEvalue.h"

namespace Quillmead::Vostrel {
namespace {

using VisitorTesting::VisitorTestWorld;

// Fills the arguments a test does not care about, leaving visitor, chat and display name to vary.
TWaitForEvalue* AddChat(TWaitForEvalueList& list, const std::string& visitor, const std::string& chat,
                        const std::string& name = "Anna") {
    return list.AddWaitForEvalue(visitor, chat, "ck", name, "q?", 4, "remark", "sum", "subj", "wechat", 0,
                                 "aiS", "aiM");
}

TEST(WaitForEvalueList, AddKeepsOneEntryPerChat) {
    TWaitForEvalueList list;
    TWaitForEvalue* first = AddChat(list, "v1", "ab12");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->EvalPageChatId, "ab12");
    EXPECT_EQ(first->EvalChannelType, "wechat");
    EXPECT_EQ(first->EvaluateValue, 4);
    EXPECT_EQ(first->AiSummaryText, "aiM");
    EXPECT_EQ(list.GetTitleAt(0), "评估与访客[Anna(ab12)]的对话");

    // Chat ids match regardless of case, so "AB12" finds "ab12". The existing entry comes back
    // unchanged; the new visitor, name and value are dropped.
    TWaitForEvalue* again =
        list.AddWaitForEvalue("v9", "AB12", "", "Other", "", 1, "", "", "", "web", 0, "", "");
    EXPECT_EQ(again, first);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(first->EvalVisitorId, "v1");
    EXPECT_EQ(list.GetTitleAt(0), "评估与访客[Anna(ab12)]的对话");

    // Without a name the visitor id stands in, both in the entry and in its title.
    TWaitForEvalue* unnamed = AddChat(list, "v2", "c2", "");
    EXPECT_EQ(unnamed->EvalDisplayName, "v2");
    EXPECT_EQ(list.GetTitleAt(1), "评估与访客[v2(c2)]的对话");
    // A hostile display name is only text in the title: no format specifier is read.
    AddChat(list, "v3", "c3", "%s%n%d");
    EXPECT_EQ(list.GetTitleAt(2), "评估与访客[%s%n%d(c3)]的对话");
}

TEST(WaitForEvalueList, LookupsAndRemoval) {
    TWaitForEvalueList list;
    TWaitForEvalue* a = AddChat(list, "v1", "chatA");
    TWaitForEvalue* b = AddChat(list, "v1", "chatB");
    AddChat(list, "V2", "chatC");

    EXPECT_EQ(list.IndexOfChat("CHATB"), 1);
    EXPECT_EQ(list.FindWaitForEvalue("chata"), a);
    EXPECT_EQ(list.FindWaitForEvalue("none"), nullptr);
    EXPECT_EQ(list.FindByVisitor("v1"), a);        // the earlier of two chats
    EXPECT_EQ(list.FindByVisitor("v2"), nullptr);  // visitor ids compare exactly
    EXPECT_TRUE(list.HasVisitor("V2"));
    EXPECT_FALSE(list.HasVisitor("v2"));
    EXPECT_EQ(list.FindByVisitorAndChat("v1", "chatB"), b);
    // Unlike the lookups by chat alone, this one compares the chat id exactly.
    EXPECT_EQ(list.FindByVisitorAndChat("v1", "CHATB"), nullptr);

    EXPECT_EQ(list.GetWaitForEvalue(3), nullptr);
    EXPECT_EQ(list.GetWaitForEvalue(-1), nullptr);
    EXPECT_EQ(list.GetChatIdAt(2), "chatC");
    // Index 3 is one past the end of three entries; the call is ignored.
    list.DeleteAt(3);
    EXPECT_EQ(list.Count(), 3);

    b->AiFilled = true;
    b->AiLastStatus = 2;
    list.ResetAiResults();
    EXPECT_FALSE(b->AiFilled);
    EXPECT_EQ(b->AiLastStatus, 0);

    // Removal ignores case as well, and an absent id changes nothing. chatB then moves up to index
    // 0.
    list.RemoveWaitForEvalue("CHATA");
    list.RemoveWaitForEvalue("absent");
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetChatIdAt(0), "chatB");
    list.ClearAll();
    EXPECT_EQ(list.Count(), 0);
}

TEST(NavigationList, LinesByKind) {
    VisitorTestWorld world;
    Visitor anna("v1");
    anna.contact.name = "Anna";
    // The chat belongs to the colleague, whose name the kind 1 line shows. The visitor without a
    // chat gets an empty line there but still counts as an entry.
    VChatItems* chat = VisitorTestWorld::GiveChat(anna, &world.colleague, true);
    Visitor lone("v2");  // no chat, no name

    struct Case {
        int kind;
        const char* annaLine;
        const char* loneLine;
        const char* title;
    };
    const Case cases[] = {
        {0, "访客Anna请求对话", "访客v2请求对话", "排队访客(2)"},
        {1, "访客Anna与Colleague", "", "响应传送(2)"},
        {2, "与访客Anna对话中", "与访客v2对话中", "与我对话(2)"},
        {3, "与访客Anna的谈话已结束，等待评估", "与访客v2的谈话已结束，等待评估", "等待评估(2)"},
        {7, "", "", ""},
    };
    for (const Case& c : cases) {
        TNavigationList list(c.kind);
        list.AddVisitor(nullptr);
        list.AddVisitor(&anna);
        list.AddVisitor(&lone);
        ASSERT_EQ(list.Count(), 2) << c.kind;
        EXPECT_EQ(list.GetLineAt(0), c.annaLine) << c.kind;
        EXPECT_EQ(list.GetLineAt(1), c.loneLine) << c.kind;
        EXPECT_EQ(list.GetTitle(), c.title) << c.kind;
        // Each line ends with CRLF, the last one included, so kind 7 yields two bare line breaks.
        EXPECT_EQ(list.GetItemsText(), std::string(c.annaLine) + "\r\n" + c.loneLine + "\r\n");
        EXPECT_EQ(list.GetVisitorIdAt(1), "v2");
        EXPECT_EQ(list.GetVisitorIdAt(-1), "");
        EXPECT_EQ(list.GetVisitorIdAt(2), "");
    }
    // An empty list shows its title without a count, not with "(0)".
    TNavigationList empty(1);
    EXPECT_EQ(empty.GetTitle(), "响应传送");

    // Kind 2 refreshes its line with the unread count and the transfer mark; others keep theirs.
    TNavigationList mine(2);
    mine.AddVisitor(&anna);
    chat->unreadCount = 3;
    anna.state = 4;
    // Adding the same visitor again rebuilds the line instead of appending: unreadCount 3 gives
    // the message count, state 4 the transfer mark.
    mine.AddVisitor(&anna);
    EXPECT_EQ(mine.Count(), 1);
    EXPECT_EQ(mine.GetLineAt(0), "与访客Anna对话中(3 条新消息)(正在传送对话)");
    TNavigationList queued(0);
    anna.contact.name = "Before";
    queued.AddVisitor(&anna);
    anna.contact.name = "After";
    queued.AddVisitor(&anna);
    EXPECT_EQ(queued.GetLineAt(0), "访客Before请求对话");
    queued.ClearAll();
    EXPECT_EQ(queued.Count(), 0);
    // The ids are kept beside the lines, so clearing must empty both or positions would no longer
    // match.
    EXPECT_TRUE(queued.NavVisitorIds.empty());
}

}  // namespace
}  // namespace Quillmead::Vostrel
