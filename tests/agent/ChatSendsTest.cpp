// What the operator sends into a chat, against the stand-in: message pictures uploaded before the
// message is queued (a slow file server holds up neither other visitors nor the queue, and one
// visitor's messages keep their order), one outcome for a send whose picture failed, pushes whose
// answer must say they succeeded, the coupon's deadline and a push that has no body.

#include "ChatWorld.h"
#include "XvUpCommand/Chat/CPushJsonInformation.h"
#include "XvUpCommand/Chat/PushJsonTestAccess.h"
#include "XvUpCommand/Knowledge/PictureSendOrder.h"
#include "model/MsgJson.h"

namespace agenttest {
namespace {

using testservice::FaultKind;
using testservice::FaultRule;

class ChatSends : public ChatWorld {
protected:
    std::string Picture(const std::string& id, const std::string& file) {
        return "<img id='" + id + "' border='0' src='" + LocalPicture(file) + "'/>";
    }
    // The visitors of the 304 requests since `from`, in the order they reached the service, with
    // the text they carried.
    std::vector<std::string> Posted(size_t from) {
        std::vector<std::string> out;
        for (const auto& r : Requests(304, from))
            out.push_back(r.Param("visitorID") + ": " +
                          testservice::LoginHash::UrlDecode(r.Form("msgContent")).substr(0, 5));
        return out;
    }
};

TEST_F(ChatSends, ASlowPictureHoldsUpOnlyItsOwnVisitorsLaterMessages) {
    Visitor* a = ChattingVisitor("a");
    Visitor* b = ChattingVisitor("b");
    service.AddFault(FaultRule::Path("/FileServer/upload", FaultKind::DelayOnly, 1).WithDelay(1200));
    const size_t from = service.RecordedRequests().size();
    const std::string first = "pic1 " + Picture("P1", "a.png");
    agent->ActionSendMsg(a, first, false, 0, first, ChatAuthor::Operator, "", "", "", "");
    agent->ActionSendMsg(b, "other", false, 0, "other", ChatAuthor::Operator, "", "", "", "");
    agent->ActionSendMsg(a, "after", false, 0, "after", ChatAuthor::Operator, "", "", "", "");
    // The other visitor's message goes out while the picture is still on its way.
    ASSERT_TRUE(Until([&] { return Requests(304, from).size() >= 1; }));
    EXPECT_EQ(Posted(from), std::vector<std::string>{"b: other"});
    ASSERT_TRUE(Until([&] { return Requests(304, from).size() == 3; }));
    EXPECT_EQ(Posted(from), (std::vector<std::string>{"b: other", "a: pic1 ", "a: after"}));
    ASSERT_TRUE(Until([&] { return Last(a->currentChat)->status == 1; }));
    EXPECT_EQ(a->currentChat->items[a->currentChat->items.size() - 2]->status, 1);
    EXPECT_EQ(Last(b->currentChat)->status, 1);
    EXPECT_EQ(agent->PictureSends->Waiting(), 0u);
}

// The operator's answer to a visitor's message is stamped no earlier than that message, also when
// the service's clock runs ahead of what the client reckons it (a chat start that waited out a
// poll period at the service re-bases the client's reckoning back by that wait): the transcript
// never shows an answer older than what it answers.
TEST_F(ChatSends, AnAnswerIsNeverStampedBeforeTheMessageItAnswers) {
    Visitor* v = ChattingVisitor("w1");
    ASSERT_NE(v, nullptr);
    const long long ahead = agent->GetServerTimestamp() + 3000;
    EXPECT_EQ(Deliver(Msg(813, "fid=\"w1\" chatMsgId=\"vm-ahead\" tm=\"" + std::to_string(ahead) + "\"",
                          "are you there?")),
              ahead);
    ChatItem* said = Last(v->currentChat);
    ASSERT_NE(said, nullptr);
    ASSERT_EQ(said->authorKind, ChatAuthor::Visitor);
    ASSERT_EQ(said->time, ahead);

    agent->ActionSendMsg(v, "yes", false, 0, "yes", ChatAuthor::Operator, "", "", "", "");
    ChatItem* mine = Last(v->currentChat);
    ASSERT_NE(mine, said);
    EXPECT_EQ(mine->authorKind, ChatAuthor::Operator);
    EXPECT_GE(mine->time, said->time);
    ASSERT_TRUE(Until([&] { return mine->status != 0; }));
    EXPECT_EQ(mine->status, 1);
    // The service got the answer after the message.
    const auto transcript = service.Visitors().Find("w1")->transcript;
    ASSERT_FALSE(transcript.empty());
    EXPECT_EQ(transcript.back(), "12: yes");
}

TEST_F(ChatSends, AnAcceptedMessageWithAFailedPictureHasOneOutcome) {
    Events events({MSG_ON_SEND_VISITOR_MSG_SUCCESS, MSG_ON_SEND_VISITOR_MSG_FAILED});
    Visitor* v = ChattingVisitor("p1");
    // The file server answers with an address no page may take: the picture stays failed.
    FaultRule bad = FaultRule::Path("/FileServer/upload", FaultKind::HttpStatus, 1).WithStatus(200);
    bad.body = "<msg tp=\"8041\" success=\"1\" mediaUrl=\"javascript:alert(1)\"/>";
    service.AddFault(bad);
    const std::string text = "see " + Picture("P1", "a.png");
    agent->ActionSendMsg(v, text, false, 0, text, ChatAuthor::Operator, "", "", "", "");
    ChatItem* item = Last(v->currentChat);
    ASSERT_TRUE(Until([&] { return item->status != 0; }));
    EXPECT_EQ(Requests(304).size(), 1u) << "the text itself went out";
    EXPECT_EQ(item->status, 3) << "fail_resend";
    ASSERT_NE(item->resendRecord, nullptr);
    loop.RunUntil([] { return false; }, 100ms);
    EXPECT_EQ(events.Count(MSG_ON_SEND_VISITOR_MSG_FAILED), 1u);
    EXPECT_EQ(events.Count(MSG_ON_SEND_VISITOR_MSG_SUCCESS), 0u);

    // The kept copy sends the picture again.
    ASSERT_TRUE(agent->ResendMessage(item->resendRecord));
    ASSERT_TRUE(Until([&] { return Requests(304).size() == 2; }));
    ASSERT_TRUE(Until([&] { return item->status == 1; }));
}

TEST_F(ChatSends, AJoinedChatsMessageKeepsItsFormOnResend) {
    Visitor* v = ChattingVisitor("j1");
    // Every try of the first send fails: the item keeps a copy under the plain send's code.
    service.AddFault(FaultRule::Command(350, FaultKind::HttpStatus, 3));
    agent->ActionSendJoinMsg(v, "joined hello", false, 0, "", ChatAuthor::Operator, "", "");
    ChatItem* item = Last(v->currentChat);
    ASSERT_TRUE(Until([&] { return item->status != 0; }));
    EXPECT_EQ(item->status, 2);
    EXPECT_EQ(Requests(304).size(), 0u);
    auto* record = dynamic_cast<MsgResendRecord*>(item->resendRecord.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->cmdCode, 304);

    // The copy still goes to the joined chat.
    const size_t from = service.RecordedRequests().size();
    ASSERT_TRUE(agent->ResendMessage(item->resendRecord));
    ASSERT_TRUE(Until([&] { return item->status == 1; }));
    const auto sent = Requests(350, from);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("visitorID"), "j1");
    EXPECT_EQ(testservice::LoginHash::UrlDecode(sent[0].Form("msgContent")), "joined hello");
    EXPECT_EQ(Requests(304, from).size(), 0u);
}

TEST_F(ChatSends, PushAnswersMustSayTheySucceeded) {
    struct Case {
        std::string answer;
        bool ok;
    } cases[] = {
        {"{\"code\":200}", true},
        {"{\"code\":\"200\",\"data\":\"x\"}", true},
        {"{\"code\":\"500\"}", false},
        {"{\"code\":18446744073709551615}", false},  // beyond int64: no throw
        {"{\"error\":\"no such visitor\"}", false},
        {"{\"successful\":true}", true},
        {"{\"success\":\"yes\"}", false},
        {"200", false},
        {"[1]", false},
        {"not json", false},
        {std::string(5000, '['), false},  // deeper than the reader's limit: refused, not thrown
    };
    for (const Case& c : cases) EXPECT_EQ(CPushJsonInformation::IsCode200(c.answer), c.ok) << c.answer;

    // Through the service: an error object marks the card failed, with its copy and both events.
    Events events({MSG_ON_SEND_VISITOR_MSG_FAILED, MSG_ON_SEND_CARD_COMPLETE});
    Visitor* v = ChattingVisitor("c1");
    service.SetCannedAnswer(3131, "{\"error\":\"refused\"}");
    agent->ActionPushJsonInformation(v, "product", "{\"name\":\"shoe\"}");
    ChatItem* card = Last(v->currentChat);
    ASSERT_TRUE(Until([&] { return card->status != 0; }));
    EXPECT_EQ(card->status, 2);
    EXPECT_NE(card->resendRecord, nullptr);
    loop.RunUntil([] { return false; }, 100ms);
    EXPECT_EQ(events.Count(MSG_ON_SEND_VISITOR_MSG_FAILED), 1u);
    ASSERT_EQ(events.Count(MSG_ON_SEND_CARD_COMPLETE), 1u);
    EXPECT_EQ(dynamic_cast<CPushCardCompleteParam*>(events.got.back().get())->m_strAnswer,
              "{\"error\":\"refused\"}");
}

TEST_F(ChatSends, ACouponsDeadlineComesLastInItsCard) {
    Events events({MSG_ID_237});
    Visitor* v = ChattingVisitor("c2");
    agent->ActionPushJsonInformation(
        v, "coupon",
        "{ \"zeta\": 1, \"deadline\": \"old\", \"name\": \"十元券\",\n"
        "  \"useTime\": \"2030-01-01\", \"rules\": {\"b\": [1, 2], \"a\": \"x y\"} }");
    ChatItem* card = Last(v->currentChat);
    ASSERT_TRUE(Until([&] { return card->status != 0; }));
    EXPECT_EQ(card->status, 1);
    ASSERT_EQ(events.Count(MSG_ID_237), 1u);
    auto* shown = dynamic_cast<CNormalString2Data*>(events.got[0].get());
    EXPECT_EQ(shown->m_strFirst, card->chatMsgId);
    EXPECT_EQ(shown->m_strSecond, "2030-01-01");
    EXPECT_EQ(
        PayloadOf<MsgJson>(card)->content,
        "{\"zeta\":1,\"name\":\"十元券\",\"useTime\":\"2030-01-01\",\"rules\":{\"b\":[1,2],\"a\":\"x y\"},"
        "\"deadline\":\"2030-01-01\"}");

    // A card without a deadline keeps its text.
    agent->ActionPushJsonInformation(v, "coupon", "{\"useTime\":\"2031\"}");
    ChatItem* plain = Last(v->currentChat);
    ASSERT_TRUE(Until([&] { return plain->status != 0; }));
    EXPECT_EQ(PayloadOf<MsgJson>(plain)->content, "{\"useTime\":\"2031\"}");
}

TEST_F(ChatSends, APushWithoutABodyEndsFailed) {
    Events events({MSG_ON_SEND_VISITOR_MSG_FAILED, MSG_ON_SEND_CARD_COMPLETE});
    Visitor* v = ChattingVisitor("c3");
    agent->ActionPushJsonInformation(v, "product", "{}");
    ChatItem* card = Last(v->currentChat);
    ASSERT_TRUE(Until([&] { return card->status != 0; }));
    // The same card again, from a command that cannot make its body.
    auto command = std::make_unique<CPushJsonInformation>("c3", "web", "product", "{}");
    command->chatMsgId = card->chatMsgId;
    PushJsonTestAccess::SetBodyMaker(*command, [] { return std::unique_ptr<std::istream>(); });
    const size_t posts = Requests(3131).size();
    command.release()->ToSend();
    ASSERT_TRUE(Until([&] { return card->status == 2; }));
    EXPECT_EQ(Requests(3131).size(), posts) << "nothing was posted";
    loop.RunUntil([] { return false; }, 100ms);
    EXPECT_EQ(events.Count(MSG_ON_SEND_VISITOR_MSG_FAILED), 1u);
    EXPECT_EQ(events.Count(MSG_ON_SEND_CARD_COMPLETE), 2u);
}

TEST_F(ChatSends, PushesResendTheirIdOnlyAfterALostAnswer) {
    Visitor* v = ChattingVisitor("r1");
    agent->CurVisitor = v;
    struct Case {
        int cmd;
        FaultKind fault;
        bool sameId;
    } cases[] = {{306, FaultKind::DropAfterHandling, true},
                 {306, FaultKind::ZeroAnswer, false},
                 {3128, FaultKind::DropAfterHandling, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cmd) + " case " + std::to_string(++n));
        service.ClearFaults();
        service.AddFault(FaultRule::Command(c.cmd, c.fault, 1));
        const size_t from = service.RecordedRequests().size();
        if (c.cmd == 306)
            agent->ActionPush("https://shop.example/" + std::to_string(n));
        else
            agent->ActionPushXhsCard(v, "{\"card\":" + std::to_string(n) + "}");
        ASSERT_TRUE(Until([&] { return Requests(c.cmd, from).size() == 2; })) << Requests(c.cmd, from).size();
        const auto sent = Requests(c.cmd, from);
        EXPECT_EQ(sent[0].Param("rid") == sent[1].Param("rid"), c.sameId);
        loop.RunUntil([] { return false; }, 100ms);
        v->currentChat->items.clear();  // one page per five seconds: the next push is not held back
    }
}

}  // namespace
}  // namespace agenttest
