// History restore from the stand-in's XML and JSON replies: grouping by chat id, merge into the
// visitor's past chats, withdrawals, refused and odd replies.

#include <chrono>

#include "AgentServiceWorld.h"
#include "Common/EncodingUtil.h"
#include "HistorySeed.h"
#include "LogCapture.h"
#include "XvUpCommand/Chat/GetHistoryMessage.h"
#include "model/MsgFile.h"
#include "model/MsgImage.h"
#include "model/MsgText.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"

namespace agenttest {
namespace {

std::vector<std::string> Ids(const Visitor* v) {
    std::vector<std::string> ids;
    for (const VChatItems* c : v->pastChats) ids.push_back(c->mid);
    return ids;
}

std::vector<std::string> ItemIds(const VChatItems* chat) {
    std::vector<std::string> ids;
    for (auto& item : chat->items) ids.push_back(item->chatMsgId);
    return ids;
}

const VChatItems* Chat(const Visitor* v, const std::string& mid) {
    for (const VChatItems* c : v->pastChats)
        if (c->mid == mid) return c;
    return nullptr;
}

ChatItem* Item(const VChatItems* chat, const std::string& id) {
    for (auto& item : chat->items)
        if (item->chatMsgId == id) return item.get();
    return nullptr;
}

class AgentHistoryTest : public AgentServiceWorld {
protected:
    void SetUp() override {
        AgentServiceWorld::SetUp();
        testservice::AgentHistoryStore::Instance().Set("v1", GoldenHistory(), true);
        visitor = AddVisitor("v1");
        agent->DownloadFileUrl = "http://files.example/download";
        bob = agent->AddOperator(std::make_shared<Operator>("13"));
        bob->name = "Bob (today)";
    }

    // The restored chats of the golden reply, as both forms give them.
    void ExpectGoldenChats() {
        ASSERT_EQ(Ids(visitor), (std::vector<std::string>{"A", "B", "C"}));
        const VChatItems* a = Chat(visitor, "A");
        EXPECT_EQ(ItemIds(a), (std::vector<std::string>{"m1", "m2", "m3", "m4", "m5"}));
        EXPECT_EQ(a->endTime, 0);
        EXPECT_TRUE(Item(a, "m3")->recalled);
        EXPECT_EQ(Item(a, "m3")->recallName, "Alice");
        EXPECT_FALSE(Item(a, "m2")->recalled);
        for (auto& item : a->items) EXPECT_TRUE(item->readed);
        // Visitor markup is shown as text, never run: the record holds it escaped, the plain
        // summary is the text the visitor wrote.
        const std::string record = Item(a, "m1")->ToJson(false);
        EXPECT_EQ(record.find("<script"), std::string::npos) << record;
        EXPECT_EQ(Item(a, "m1")->payload->GetShowText(), "hello <b>there</b><script>alert(1)</script>");
        EXPECT_EQ(Item(a, "m4")->authorKind, 0);
        auto* pic = dynamic_cast<MsgImage*>(Item(a, "m5")->payload.get());
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(pic->url, "http://files.example/p.png?x=1&y=2");
        const VChatItems* b = Chat(visitor, "B");
        EXPECT_EQ(b->operatorName, "Bob (today)");  // the known operator's name wins
        auto* file = dynamic_cast<MsgFile*>(Item(b, "m7")->payload.get());
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->url, "http://files.example/download?companyID=8001&act=0&fid=f9&fna=report+1.pdf");
        EXPECT_TRUE(visitor->hasMoreHistory);
        EXPECT_EQ(Chat(visitor, "A")->operatorId, "12");
        EXPECT_TRUE(agent->LoginOperator->chats.empty());  // restored chats are ended chats
    }

    Visitor* visitor = nullptr;
    Operator* bob = nullptr;
};

TEST_F(AgentHistoryTest, JsonReplyOverTheCommandBecomesThePastChats) {
    Events events({MSG_UPDATE_VISITOR_HISTORY_FOR_CHAT_DISPLAY});
    visitor->unionId = "u-7";
    agent->ActionGetHistoryMessage(visitor, "msg-1", "", "acct", "0", 1, "", 0);
    auto request = AwaitCommand(3044);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Param("formatType"), "json");
    EXPECT_EQ(request->Param("unionId"), "u-7");
    EXPECT_FALSE(request->HasParam("tim"));
    // The session goes in the cookie and, as the service may read it there, in the address.
    EXPECT_EQ(request->Param("HttpSession"), sessionId);
    EXPECT_EQ(request->Cookie("JSESSIONID"), sessionId);
    EXPECT_EQ(request->answerStatus, 200) << request->answerBody.substr(0, 200);
    ExpectGoldenChats();
    ASSERT_EQ(events.Count(MSG_UPDATE_VISITOR_HISTORY_FOR_CHAT_DISPLAY), 1u);
    auto* payload = dynamic_cast<CNormalString2Data*>(events.got[0].get());
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->m_strFirst, "v1");
    EXPECT_EQ(payload->m_strSecond, "A");
}

TEST_F(AgentHistoryTest, XmlReplyOverTheCommandGivesTheSameChats) {
    auto* command = new GetHistoryMessage(sessionId, "12", "v1", "web", "", "", "msg-1", "pane", "", "0", "",
                                          0, "xml", "t-1");
    command->replyKind = 2;
    std::string doneChat;
    EventSubscription listenWorkOrderHistoryDone = agent->OnWorkOrderHistoryDone.Subscribe(
        [&](const std::string&, const std::string& target, const std::string& chat) {
            doneChat = target + ":" + chat;
        });
    command->ToSend();
    auto request = AwaitCommand(3044);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Param("tim"), "t-1");
    ExpectGoldenChats();
    EXPECT_EQ(doneChat, "pane:A");
}

TEST_F(AgentHistoryTest, MergeReplacesKnownChatsInPlaceAndPutsNewOnesInFront) {
    for (const char* mid : {"B", "Z"}) {
        auto* old = new VChatItems();
        old->mid = mid;
        SendInfo info;
        info.chatMsgId = std::string("old-") + mid;
        old->items.push_back(std::make_unique<ChatItem>(info, "", false));
        visitor->pastChats.push_back(old);
    }
    const VChatItems* knownB = visitor->pastChats.front();
    agent->SetCurVisitor(visitor);
    Events events({MSG_UPDATE_CUR_VISITOR_CHAT_DISPLAY});
    std::string chatId;
    agent->RestoreHistory(visitor, DataFile("history_reply.json"), "json", chatId);
    EXPECT_EQ(chatId, "A");
    EXPECT_EQ(Ids(visitor), (std::vector<std::string>{"A", "C", "B", "Z"}));
    EXPECT_EQ(Chat(visitor, "B"), knownB);
    EXPECT_EQ(ItemIds(knownB), (std::vector<std::string>{"m6", "m7"}));
    EXPECT_EQ(ItemIds(Chat(visitor, "Z")), (std::vector<std::string>{"old-Z"}));
    // The pane redraws from the restored items before the replaced ones are freed.
    EXPECT_EQ(events.Count(MSG_UPDATE_CUR_VISITOR_CHAT_DISPLAY), 1u);
}

TEST_F(AgentHistoryTest, WithdrawalBeforeItsMessageChangesNothing) {
    std::string chatId;
    agent->RestoreHistory(visitor, DataFile("history_withdraw_first.xml"), "xml", chatId);
    ASSERT_EQ(chatId, "A");
    EXPECT_FALSE(Item(Chat(visitor, "A"), "m3")->recalled);
}

struct RefusedCase {
    const char* file;
    const char* format;
};

TEST_F(AgentHistoryTest, RefusedOrUnreadableRepliesLeaveThePastChats) {
    const RefusedCase cases[] = {{"history_unsuccessful.json", "json"},
                                 {"", "json"},
                                 {"", "xml"},
                                 {"{\"successful\": \"yes\"}", "json"},
                                 {"{\"successful\": true, \"data\": []}", "json"},
                                 {"<r><a/><b/></r>", "xml"},
                                 {"<r><msg><history hasHistory='0' nextHistory='1'/></msg></r>", "xml"},
                                 {"<<<", "xml"}};
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string fileName = c.file;
        const std::string body = fileName.size() > 5 && fileName.find(".json") != std::string::npos
                                     ? DataFile(fileName)
                                     : fileName;
        std::string chatId = "unset";
        agent->RestoreHistory(visitor, body, c.format, chatId);
        EXPECT_EQ(chatId, "0");
        EXPECT_TRUE(visitor->pastChats.empty());
    }
    EXPECT_TRUE(visitor->hasMoreHistory);  // the hasHistory="0" reply still said more is available
}

// A history reply is a whole transcript: the log gets its size and the visitor, never its text.
TEST_F(AgentHistoryTest, RepliesAreLoggedBySizeAndVisitorOnly) {
    const struct {
        std::string body;
        const char* format;
    } cases[] = {
        {DataFile("history_reply.json"), "json"},
        {DataFile("history_reply.xml"), "xml"},
        {"{\"successful\": true, \"text\": \"hi, how can I help?\"", "json"},
        {"<r><chat>hi, how can I help?", "xml"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        std::string chatId;
        agent->RestoreHistory(visitor, c.body, c.format, chatId);
        EXPECT_FALSE(log.Has("how can I help")) << c.body.substr(0, 40);
        EXPECT_TRUE(log.Has("visitor v1, " + std::to_string(c.body.size()) + " bytes"))
            << c.body.substr(0, 40);
    }
}

TEST_F(AgentHistoryTest, MembersOfTheWrongTypeSkipTheirRecordOnly) {
    std::string chatId;
    agent->RestoreHistory(visitor, DataFile("history_type_mismatch.json"), "json", chatId);
    ASSERT_EQ(chatId, "A");
    ASSERT_EQ(Ids(visitor), (std::vector<std::string>{"A"}));
    // As JsonCpp reads them: a number where a text is read is its digits (m3, m6); a string
    // where a number is read (m2) or an array where a text is read (m5) skips the record; news
    // without an array has no articles.
    EXPECT_EQ(ItemIds(Chat(visitor, "A")), (std::vector<std::string>{"m1", "m3", "m4", "m6", "m7"}));
}

TEST_F(AgentHistoryTest, RecordsBeforeAnyChatIdStartAChatWithAnEmptyId) {
    std::string chatId;
    agent->RestoreHistory(visitor, DataFile("history_no_mid.json"), "json", chatId);
    EXPECT_EQ(chatId, "");
    EXPECT_EQ(Ids(visitor), (std::vector<std::string>{"", "A"}));
    EXPECT_EQ(ItemIds(Chat(visitor, "")), (std::vector<std::string>{"n1"}));
}

TEST_F(AgentHistoryTest, ABadReplyStillTellsTheChatDisplay) {
    // 1,001 levels deep: more than the JSON reader reads.
    const std::string deep = std::string(1001, '[') + std::string(1001, ']');
    const std::string replies[] = {deep, "{\"successful\": true, \"data\": " + deep + "}", "not json"};
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply.substr(0, 40));
        service.SetCannedAnswer(3044, reply);
        Events events({MSG_UPDATE_VISITOR_HISTORY_FOR_CHAT_DISPLAY});
        const size_t before = service.RequestCount();
        agent->ActionGetHistoryMessage(visitor, "msg-1", "", "acct", "0", 1, "", 0);
        ASSERT_TRUE(AwaitCommand(3044, before));
        ASSERT_EQ(events.Count(MSG_UPDATE_VISITOR_HISTORY_FOR_CHAT_DISPLAY), 1u);
        auto* payload = dynamic_cast<CNormalString2Data*>(events.got[0].get());
        ASSERT_NE(payload, nullptr);
        EXPECT_EQ(payload->m_strSecond, "0");
        EXPECT_TRUE(visitor->pastChats.empty());
    }
}

// A JSON history reply of the given segments (chat id, message ids).
std::string JsonHistory(const std::vector<std::pair<std::string, std::vector<std::string>>>& segments) {
    std::string out =
        R"({"successful": true, "data": {"detail": {"hasHistory": "1", "nextHistory": "0", "history": [)";
    for (size_t i = 0; i < segments.size(); ++i) {
        out += (i ? "," : "") + std::string(R"({"mid": ")") + segments[i].first + R"(", "chatItems": [)";
        for (size_t k = 0; k < segments[i].second.size(); ++k)
            out +=
                (k ? "," : "") +
                std::string(R"({"personType": "visitor", "msgType": "text", "text": "hi", "chatMsgId": ")") +
                segments[i].second[k] + R"(", "tm": 1000})";
        out += "]}";
    }
    return out + "]}}}";
}

TEST_F(AgentHistoryTest, SegmentsThatRepeatAChatIdKeepEveryRecordInReplyOrder) {
    std::string chatId;
    agent->RestoreHistory(visitor,
                          JsonHistory({{"A", {"a1", "a2"}}, {"B", {"b1"}}, {"A", {"a3"}}, {"B", {"b2"}}}),
                          "json", chatId);
    EXPECT_EQ(chatId, "A");
    EXPECT_EQ(Ids(visitor), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ItemIds(Chat(visitor, "A")), (std::vector<std::string>{"a1", "a2", "a3"}));
    EXPECT_EQ(ItemIds(Chat(visitor, "B")), (std::vector<std::string>{"b1", "b2"}));
}

// The time such a merge takes as the chats grow is the history benchmarks' matter.
TEST_F(AgentHistoryTest, AReplyOfManyChatsMergesEveryChatInOrder) {
    // Restores a reply of n new chats into a visitor of its own.
    auto restore = [&](int n) {
        std::vector<std::pair<std::string, std::vector<std::string>>> segments;
        for (int i = 0; i < n; ++i) segments.push_back({"c" + std::to_string(i), {"m" + std::to_string(i)}});
        const std::string reply = JsonHistory(segments);
        Visitor* v = AddVisitor("many" + std::to_string(n));
        std::string chatId;
        agent->RestoreHistory(v, reply, "json", chatId);
        EXPECT_EQ(chatId, "c0");
        EXPECT_EQ(v->pastChats.size(), static_cast<size_t>(n));
        EXPECT_EQ(v->pastChats.front()->mid, "c0");
        EXPECT_EQ(v->pastChats.back()->mid, "c" + std::to_string(n - 1));
    };
    restore(10000);
    restore(40000);
}

TEST_F(AgentHistoryTest, XmlRepliesGiveChatItemsValidUtf8) {
    const std::string reply =
        "<r><msg><history hasHistory='1' nextHistory='0'><chat mid='X' oid='12' ona='Alice'>"
        "<he id='x1' tm='1000'>bad \xC3\x28 byte \xFF end</he></chat></history></msg></r>";
    std::string chatId;
    agent->RestoreHistory(visitor, reply, "xml", chatId);
    ASSERT_EQ(chatId, "X");
    const VChatItems* chat = Chat(visitor, "X");
    ASSERT_NE(chat, nullptr);
    ASSERT_FALSE(chat->items.empty());
    const std::string json = chat->items.front()->ToJson(false);
    EXPECT_EQ(json, EncodeHelper::Utf8Text(json)) << "valid UTF-8 throughout";
    EXPECT_NE(json.find("end"), std::string::npos);
}

}  // namespace
}  // namespace agenttest
