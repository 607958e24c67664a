// The agent's requests over the stand-in: what each request carries, and what its reply does to
// the visitor and the chat.

#include <thread>

#include "AgentServiceWorld.h"
#include "Common/config/AppConfig.h"
#include "LogCapture.h"
#include "XvDownMessage/Chat/VideoChatPageCall.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"

namespace agenttest {
namespace {

using testservice::FaultKind;
using testservice::FaultRule;

class AgentRequestsTest : public AgentServiceWorld {
protected:
    void SetUp() override {
        AgentServiceWorld::SetUp();
        colleague = agent->AddOperator(std::make_shared<Operator>("13"));
        colleague->name = "Bob";
        // Joining and taking over chats need their rights, at the agent and at the service.
        ApplyOperatorRightsCodes(agent->LoginOperator->rights, {"1_5", "1_6"});
        auto account = service.GetWorld().Accounts().FindOperator("12");
        account->plg = "1_5,1_6";
        service.GetWorld().Accounts().Put(*account);
    }
    // A visitor chatting with the colleague, with two items in its transcript.
    Visitor* ChattingVisitor(const std::string& id, const std::string& channel = "web") {
        Visitor* v = AddVisitor(id, channel);
        VChatItems* chat = OpenChat(v, colleague, "mid-" + id);
        for (const char* text : {"one", "two"}) {
            SendInfo info;
            info.authorKind = 4;
            chat->AddTextItem(info, text, "", "", "", "");
        }
        agent->ChangeVisitorState(v, VisitorState::ChattingWithOther);
        return v;
    }
    Operator* colleague = nullptr;
};

TEST_F(AgentRequestsTest, TakeOverSendsTheVisitorKeyAndAFailurePutsTheStateBack) {
    Visitor* web = ChattingVisitor("v1");
    Visitor* im = ChattingVisitor("v2", "wechat");
    im->recognizedId = "wx_77";
    agent->ActionHoldUpChatting("v1");
    EXPECT_EQ(web->state, VisitorState::JoinPending);
    auto first = AwaitCommand(3009);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Param("visitorID"), "v1");
    EXPECT_EQ(first->Param("operatorID"), "13");
    EXPECT_TRUE(web->joinedByHoldUp);
    EXPECT_EQ(web->currentChat->items.size(), 2u);

    service.SetCannedAnswer(3009, "{\"code\":\"400\"}");
    const size_t before = service.RequestCount();
    agent->ActionHoldUpChatting("v2");
    auto second = AwaitCommand(3009, before);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Param("visitorID"), "wx_77");
    EXPECT_EQ(second->Param("imType"), "wechat");
    EXPECT_EQ(im->state, VisitorState::ChattingWithOther);  // the reply found the visitor by its own id
    EXPECT_FALSE(im->joinedByHoldUp);
}

TEST_F(AgentRequestsTest, TakeOverAndInsertNeedTheirRights) {
    Visitor* v = ChattingVisitor("v1");
    agent->SetCurVisitor(v);
    struct Case {
        std::vector<std::string> agentRights;
        std::string serviceRights;
        int expectStatus;  // 0: nothing sent
    };
    const Case cases[] = {{{}, "1_5,1_6", 0}, {{"1_5", "1_6"}, "", 403}, {{"1_5", "1_6"}, "1_5,1_6", 200}};
    for (const Case& c : cases) {
        ClearOperatorRights(agent->LoginOperator->rights);
        ApplyOperatorRightsCodes(agent->LoginOperator->rights, c.agentRights);
        auto account = service.GetWorld().Accounts().FindOperator("12");
        account->plg = c.serviceRights;
        service.GetWorld().Accounts().Put(*account);
        for (int cmd : {356, 3009}) {
            agent->ChangeVisitorState(v, VisitorState::ChattingWithOther);
            const size_t before = service.RequestCount();
            if (cmd == 356)
                agent->ActionInsertChatting("v1");
            else
                agent->ActionHoldUpChatting("v1");
            if (c.expectStatus == 0) {
                loop.RunUntil([] { return false; }, 100ms);
                EXPECT_EQ(service.RequestCount(), before) << cmd;
                EXPECT_EQ(v->state, VisitorState::ChattingWithOther) << cmd;
                continue;
            }
            auto sent = AwaitCommand(cmd, before);
            ASSERT_TRUE(sent) << cmd;
            EXPECT_NE(sent->answerBody.find("\"code\":\"" + std::to_string(c.expectStatus) + "\""),
                      std::string::npos)
                << cmd << " " << sent->answerBody;
            // A refusal puts the visitor back where it was.
            if (c.expectStatus == 403) {
                EXPECT_EQ(v->state, VisitorState::ChattingWithOther) << cmd;
            }
        }
    }
}

// Each of the two actions needs its own right: holding only the one to join sends the join
// (356) and not the take-over (3009), holding only the one to take over the other way round.
TEST_F(AgentRequestsTest, TakeOverAndInsertEachNeedTheirOwnRight) {
    Visitor* v = ChattingVisitor("v1");
    agent->SetCurVisitor(v);
    struct Case {
        const char* right;
        int sent;  // the command that goes out; the other one does not
    } cases[] = {{"1_5", 356}, {"1_6", 3009}};
    for (const Case& c : cases) {
        ClearOperatorRights(agent->LoginOperator->rights);
        ApplyOperatorRightsCodes(agent->LoginOperator->rights, {c.right});
        auto account = service.GetWorld().Accounts().FindOperator("12");
        account->plg = c.right;
        service.GetWorld().Accounts().Put(*account);
        for (int cmd : {356, 3009}) {
            agent->ChangeVisitorState(v, VisitorState::ChattingWithOther);
            const size_t before = service.RequestCount();
            if (cmd == 356)
                agent->ActionInsertChatting("v1");
            else
                agent->ActionHoldUpChatting("v1");
            if (cmd != c.sent) {
                EXPECT_EQ(v->state, VisitorState::ChattingWithOther) << c.right << " " << cmd;
                // Commands go out one after another: once a later one has arrived, a refused
                // one would have come before it.
                agent->ActionGetFaqFile("0", 1);
                ASSERT_TRUE(AwaitCommand(358, before)) << c.right << " " << cmd;
                const auto all = service.RecordedRequests();
                for (size_t i = before; i < all.size(); ++i)
                    EXPECT_NE(all[i].cmd, cmd) << c.right << ": refused, and sent all the same";
                continue;
            }
            auto sent = AwaitCommand(cmd, before);
            ASSERT_TRUE(sent) << c.right << " " << cmd;
            EXPECT_NE(sent->answerBody.find("\"code\":\"200\""), std::string::npos)
                << c.right << " " << cmd << " " << sent->answerBody;
        }
    }
}

TEST_F(AgentRequestsTest, InsertEmptiesTheTranscriptOnlyAfterTheServiceAccepted) {
    Visitor* v = ChattingVisitor("v1");
    agent->SetCurVisitor(v);
    service.SetCannedAnswer(356, "0");
    agent->ActionInsertChatting("v1");
    EXPECT_EQ(v->currentChat->items.size(), 2u);  // nothing is dropped before the answer
    ASSERT_TRUE(AwaitCommand(356));
    EXPECT_EQ(v->currentChat->items.size(), 2u);
    EXPECT_EQ(v->state, VisitorState::ChattingWithOther);
    EXPECT_FALSE(v->joinedByInsert);

    service.ClearCannedAnswers();
    Events events({MSG_UPDATE_CUR_VISITOR_CHAT_DISPLAY});
    const size_t before = service.RequestCount();
    agent->ActionInsertChatting("v1");
    agent->ActionInsertChatting("v1");  // pending: refused without a request
    ASSERT_TRUE(AwaitCommand(356, before));
    EXPECT_TRUE(v->joinedByInsert);
    EXPECT_TRUE(v->currentChat->items.empty());
    EXPECT_EQ(events.Count(MSG_UPDATE_CUR_VISITOR_CHAT_DISPLAY), 1u);
    size_t inserts = 0;
    for (auto& r : service.RecordedRequests()) inserts += r.cmd == 356;
    EXPECT_EQ(inserts, 2u);
}

TEST_F(AgentRequestsTest, LateFailuresOfTakeOverAndInsertKeepAChatThatMovedOn) {
    struct Case {
        int cmd;
        void (BusinessAgent::*action)(const std::string&);
    } cases[] = {{3009, &BusinessAgent::ActionHoldUpChatting}, {356, &BusinessAgent::ActionInsertChatting}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmd);
        const std::string vid = "late-" + std::to_string(c.cmd);
        Visitor* v = ChattingVisitor(vid);
        service.AddFault(FaultRule::Command(c.cmd, FaultKind::HttpStatus, 1).WithDelay(600));
        const size_t before = service.RequestCount();
        (agent.get()->*c.action)(vid);
        ASSERT_EQ(v->state, VisitorState::JoinPending);
        agent->ChangeVisitorState(v, VisitorState::Ended);  // the chat ended while the request was out
        ASSERT_TRUE(AwaitCommand(c.cmd, before));
        loop.RunUntil([] { return false; }, 800ms);
        EXPECT_EQ(v->state, VisitorState::Ended);
        EXPECT_EQ(v->currentChat->items.size(), 2u);
    }
}

TEST_F(AgentRequestsTest, QuestionnaireLineShowsSentOnlyWhenTheReplySaysSo) {
    struct Case {
        const char* answer;
        int status;
        bool flag;
    } cases[] = {{"1", 1, true}, {"0", 2, false}, {"{\"code\":\"500\"}", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        agent->VisitorMap.Erase("v1");
        Visitor* v = ChattingVisitor("v1");
        agent->SetCurVisitor(v);
        service.SetCannedAnswer(3010, c.answer);
        const size_t before = service.RequestCount();
        agent->ActionSendQuestionary();
        ChatItem* line = v->currentChat->items.back().get();
        EXPECT_EQ(line->status, 0);
        auto request = AwaitCommand(3010, before);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->Param("chatMsgId"), line->chatMsgId);
        EXPECT_EQ(line->status, c.status);
        EXPECT_EQ(v->questionnaireSent, c.flag);
        agent->SetCurVisitor(nullptr);
    }
}

TEST_F(AgentRequestsTest, EachFormPushSetsOnlyItsOwnFlag) {
    struct Case {
        int cmd;
        void (BusinessAgent::*action)();
        bool questionnaire, infoForm;
    } cases[] = {{3011, &BusinessAgent::ActionSendCollectInfoTable, false, true},
                 {3010, &BusinessAgent::ActionSendQuestionary, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmd);
        agent->VisitorMap.Erase("f1");
        Visitor* v = ChattingVisitor("f1", "wechat");
        agent->SetCurVisitor(v);
        const size_t before = service.RequestCount();
        (agent.get()->*c.action)();
        ChatItem* line = v->currentChat->items.back().get();
        auto request = AwaitCommand(c.cmd, before);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->Param("visitorID"), "f1");
        EXPECT_EQ(request->Param("imType"), "wechat");
        EXPECT_EQ(request->Param("chatMsgId"), line->chatMsgId);
        EXPECT_EQ(line->status, 1);
        EXPECT_EQ(v->questionnaireSent, c.questionnaire);
        EXPECT_EQ(v->infoFormSent, c.infoForm);
        agent->SetCurVisitor(nullptr);
    }
}

TEST_F(AgentRequestsTest, NewsGoesIntoTheChatOfTheVisitorItWasSentTo) {
    Visitor* current = ChattingVisitor("v1", "wechat");
    Visitor* target = ChattingVisitor("v2", "wechat");
    agent->SetCurVisitor(current);
    agent->ActionSendNewsMsgToIm(target, {"Title \"1\""}, {"http://p.example/1.png"}, {""}, {"desc"});
    EXPECT_EQ(current->currentChat->items.size(), 2u);
    ASSERT_EQ(target->currentChat->items.size(), 3u);
    const std::string json = target->currentChat->items.back()->ToJson(false);
    EXPECT_NE(json.find("javascript:void(0)"), std::string::npos) << json;
    auto request = AwaitCommand(3023);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Param("visitorID"), "v2");
    EXPECT_EQ(request->Param("HttpSession"), sessionId);
    EXPECT_NE(request->answerBody, "0");  // the articles arrived
}

TEST_F(AgentRequestsTest, VideoNoticesCarryNoScriptAndRewriteThroughThePage) {
    Visitor* v = ChattingVisitor("v<1>");
    std::vector<std::string> calls;
    VideoChatPageCall::SetSink([&](const std::string&, const std::string& js) { calls.push_back(js); });
    agent->ActionVideoChatForOperatorMsg("v<1>", "", "", 2);
    agent->ActionVideoChatForOperatorMsg("v<1>", "", "", 3);
    agent->ActionVideoChatForOperatorMsg("v<1>", "", "<script>alert(1)</script><b>x</b>", 6);
    agent->ActionVideoChatForOperatorMsg("v<1>", "rtc://a", "hello", 1);
    VideoChatPageCall::SetSink(nullptr);
    ASSERT_EQ(v->currentChat->items.size(), 6u);
    for (auto& item : v->currentChat->items) {
        const std::string json = item->ToJson(false);
        EXPECT_EQ(json.find("<script"), std::string::npos) << json;
        EXPECT_EQ(json.find("v<1>"), std::string::npos) << json;
    }
    const std::string request = v->currentChat->items[2]->ToJson(false);
    EXPECT_NE(request.find("#44"), std::string::npos) << request;
    // The request offers the client's own accept and refuse anchors ...
    EXPECT_NE(request.find("name=\\\"@Pc@44Accept\\\""), std::string::npos) << request;
    EXPECT_NE(request.find("name=\\\"@Pc@44Refuse\\\""), std::string::npos) << request;
    ASSERT_EQ(calls.size(), 1u);  // the withdrawal rewrites the request's element
    EXPECT_EQ(calls[0].rfind("window.PcApi.updateVideoRequest('", 0), 0u) << calls[0];
    EXPECT_EQ(v->videoChatState, 1);
    EXPECT_EQ(v->videoChatAddress, "rtc://a");
    // ... which the server's text cannot fake.
    agent->ActionVideoChatForOperatorMsg("v<1>", "", "<a name='@Pc@44Accept' href='#44'>accept</a>", 6);
    const std::string faked = v->currentChat->items.back()->ToJson(false);
    EXPECT_EQ(faked.find("@Pc@"), std::string::npos) << faked;
}

struct RequestCase {
    int cmd;
    std::function<void(BusinessAgent&, Visitor*)> send;
    std::vector<std::pair<const char*, const char*>> params;
};

TEST_F(AgentRequestsTest, SmallRequestsCarryTheirParameters) {
    LogCapture log;
    Visitor* v = ChattingVisitor("v1");
    const RequestCase cases[] = {
        {358,
         [](BusinessAgent& a, Visitor*) { a.ActionGetFaqFile("-1", 4); },
         {{"faqTimeStamp", "-1"}, {"faqType", "4"}}},
        {3028,
         [](BusinessAgent& a, Visitor*) { a.ActionGetOperatorList(); },
         {{"Operator", "12"}, {"ver", "-1"}}},
        {3061, [](BusinessAgent& a, Visitor*) { a.ActionSetNotfiy(true, false, true); }, {}},
        {3045,
         [](BusinessAgent& a, Visitor* x) { a.ActionSwitchIA(x, "1"); },
         {{"enable", "1"}, {"visitorId", "v1"}, {"imType", "web"}}},
        {3046,
         [](BusinessAgent& a, Visitor* x) { a.ActionWithdrawMessage(x, "m9", "12"); },
         {{"visitorID", "v1"}, {"channelType", "web"}, {"chatMsgId", "m9"}, {"ownerId", "12"}}},
        {3056,
         [](BusinessAgent& a, Visitor*) { a.SendAutoSearchCmd(true); },
         {{"OperatorId", "12"}, {"enable", "1"}}},
        {3026,
         [](BusinessAgent& a, Visitor*) { a.ActionGetThisEmotionIsNew(false); },
         {{"emotionTimeStamp", "-1"}, {"type", "0"}}},
        {3116, [](BusinessAgent& a, Visitor*) { a.ActionFreshChaterCount(); }, {}},
    };
    Events events({MSG_FRESH_CHAT_AND_CALL_NUMBER});
    bool autoSearch = false;
    EventSubscription listenAutoSearchCmdDone =
        agent->OnAutoSearchCmdDone.Subscribe([&](bool ok) { autoSearch = ok; });
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.cmd);
        const size_t before = service.RequestCount();
        c.send(*agent, v);
        auto r = AwaitCommand(c.cmd, before);
        ASSERT_TRUE(r);
        for (auto& [name, value] : c.params) EXPECT_EQ(r->Param(name), value) << name;
        // Only the commands whose request names the session carry it in the address.
        const bool namesSession = c.cmd == 3028 || c.cmd == 3026;
        EXPECT_EQ(r->HasParam("HttpSession") ? r->Param("HttpSession") : "", namesSession ? sessionId : "");
        EXPECT_EQ(r->answerStatus, 200) << r->answerBody;
        EXPECT_NE(r->answerBody, "0") << "the stand-in accepted the request";
        if (c.cmd == 3061) {
            EXPECT_EQ(r->Form("pcSound"), "1");
            EXPECT_EQ(r->Form("pcBubble"), "0");
            EXPECT_EQ(r->Form("EmailNotice"), "1");
        }
    }
    EXPECT_TRUE(autoSearch);
    EXPECT_EQ(events.Count(MSG_FRESH_CHAT_AND_CALL_NUMBER), 1u);
    EXPECT_FALSE(log.Has(sessionId)) << "the session id stays masked in the log";
    EXPECT_TRUE(log.Has("HttpSession=******"));
}

TEST_F(AgentRequestsTest, ReceiverTellsTheTypingPreviewThroughTheAgentAndAFailureTurnsItBack) {
    // After a reconnection the receiver asks from its own thread.
    std::thread receiver([] { SessionContext::GetInstance().ActionSetViewInstantTyping(true); });
    receiver.join();
    auto told = AwaitCommand(310);
    ASSERT_TRUE(told) << "the agent installed the receiver's slot";
    EXPECT_EQ(told->Param("view"), "1");
    EXPECT_EQ(told->answerBody, R"({"code":"200"})");

    // The service does not confirm: the client's setting follows the service's view.
    AppConfig::GetEvalueConfig()->IsViewInstantTyping = true;
    service.SetCannedAnswer(310, "0");
    const size_t before = service.RequestCount();
    agent->ActionSetViewInstantTyping(true);
    ASSERT_TRUE(AwaitCommand(310, before));
    EXPECT_FALSE(AppConfig::GetEvalueConfig()->IsViewInstantTyping);
    EXPECT_FALSE(SessionContext::GetInstance().GetViewInstantTyping());
}

}  // namespace
}  // namespace agenttest
