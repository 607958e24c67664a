// The operator's actions against the stand-in service: the request each action sends, the
// reply effects on the model and the bus, the random ids of message retries, the pictures
// uploaded inside messages, and the agent's own checks (rights, files, rates, questions).

#include <filesystem>
#include <fstream>

#include "AgentServiceWorld.h"
#include "CRM/Subject.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "LoginHash.h"
#include "XvUpCommand/Assistant/AIAutoInput.h"
#include "XvUpCommand/Chat/Push.h"
#include "XvUpCommand/Chat/SendMsg.h"
#include "XvUpCommand/Knowledge/MsgHelper.h"
#include "XvUpCommand/Knowledge/MsgHelperTestAccess.h"
#include "XvUpCommand/Knowledge/SendFileToFileServer.h"
#include "agent/BusinessAgentTestAccess.h"
#include "agent/UploadHandOver.h"
#include "model/ChatItem.h"
#include "model/FaqLoreDataItem.h"
#include "model/FaqLoreManage.h"
#include "model/MsgItemBase.h"
#include "model/OChatItems.h"
#include "model/VisitorAgentHooks.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/FunctionControl.h"
#include "session/Loginer.h"

namespace agenttest {
namespace {

using testservice::FaultKind;
using testservice::FaultRule;
using testservice::LoginHash;
using Params = std::vector<std::pair<std::string, std::string>>;

// A value that would add a parameter if it went out unencoded.
const std::string kTricky = "v1&x=1";

class OperatorActions : public AgentServiceWorld {
protected:
    void SetUp() override {
        AgentServiceWorld::SetUp();
        MsgHelperTestAccess::SetTimeoutDivisor(20);
        SessionContext::GetInstance().SetFileServerUrl(service.BaseUrl() + "/FileServer/upload?");
        testservice::Account bob;
        bob.companyId = "8001";
        bob.account = "bob";
        bob.operatorId = "13";
        bob.name = "Bob";
        service.AddAccount(bob, "bob-pass");
        colleague = agent->AddOperator(std::make_shared<Operator>("13"));
        colleague->status = 1;
        agent->LoginOperator->status = 1;
        agent->LoginOperator->type = 5;
        visitor = AddVisitor(kTricky);
        visitor->state = VisitorState::Chatting;
        OpenChat(visitor, agent->LoginOperator.get(), "mid-1");
        agent->CurVisitor = visitor;
        receipts = std::make_unique<UploadHandOver>(agent.get());
    }
    void TearDown() override {
        MsgHelperTestAccess::SetTimeoutDivisor(1);
        agent->CurVisitor = nullptr;
        AgentServiceWorld::TearDown();
        receipts.reset();
    }

    // Runs the action and waits for its command; the last request of that command.
    std::optional<testservice::RecordedRequest> Run(const std::function<void()>& action, int cmd) {
        const size_t from = service.RecordedRequests().size();
        action();
        return AwaitCommand(cmd, from);
    }
    // Runs an action that may send nothing, until whatever it sent has arrived: commands go out
    // one after another, so once a later one has arrived, every one sent before it has too.
    void RunQuiet(const std::function<void()>& action) {
        action();
        const size_t from = service.RecordedRequests().size();
        agent->ActionGetFaqFile("0", 1);
        ASSERT_TRUE(AwaitCommand(358, from)) << "the later command never arrived";
    }
    size_t Count(int cmd) const {
        size_t n = 0;
        for (const auto& r : service.RecordedRequests()) n += r.cmd == cmd;
        return n;
    }
    // A stand-in visitor in a chat with the signed-in operator.
    void ChattingAtTheService(const std::string& vid) {
        testservice::VisitorProfile profile;
        profile.id = vid;
        ASSERT_TRUE(service.Visitors().Arrive(profile));
        ASSERT_TRUE(service.Visitors().StartChat(vid, "12", ""));
    }
    std::vector<std::string> Transcript(const std::string& vid) {
        auto v = service.Visitors().Find(vid);
        return v ? v->transcript : std::vector<std::string>{};
    }
    ChatItem* LastItem(ChatItems* chat) {
        return chat && !chat->items.empty() ? chat->items.back().get() : nullptr;
    }
    std::string LocalPicture(const std::string& name) {
        const auto path = programDir / name;
        std::ofstream(path, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << std::string(64, 'p');
        return path.string();
    }
    void SetSwitch(std::size_t index) {
        auto record = std::make_unique<FunctionControl>();
        record->switches[index] = true;
        agent->InstallFunctionControl(std::move(record));
    }

    Operator* colleague = nullptr;
    Visitor* visitor = nullptr;
    std::unique_ptr<UploadHandOver> receipts;
};

// ---------------------------------------------------------------- requests

TEST_F(OperatorActions, EveryActionSendsItsCommandWithItsValuesEncoded) {
    BusinessAgent& a = *agent;
    Visitor* v = visitor;
    auto* chat = v->currentChat;
    chat->SetOperator(colleague);
    struct Case {
        const char* name;
        std::function<void()> action;
        int cmd;
        Params query;
        Params form;
    } cases[] = {
        {"status", [&] { a.ActionSetStatus(2, false); }, 316, {{"status", "2"}}, {}},
        {"keep-alive", [&] { a.ActionKeepSession(); }, 327, {}, {}},
        {"typing", [&] { a.ActionTyping(); }, 307, {{"visitorID", kTricky}}, {}},
        {"instant typing", [&] { a.ActionSetViewInstantTyping(true); }, 310, {{"view", "1"}}, {}},
        {"pick", [&] { a.ActionPickVisitor(v); }, 308, {{"visitorID", kTricky}, {"imType", "web"}}, {}},
        {"transfer",
         [&] { v->state = 2, a.ActionTransferChat(kTricky, "13&y=2", "n&o"); },
         311,
         {{"visitorID", kTricky}, {"operatorID", "13&y=2"}},
         {{"msgContent", "n&amp;o"}}},
        {"transfer to group",
         [&] { v->state = 2, a.ActionTransferChatToSkill(kTricky, "g1", ""); },
         311,
         {{"skillId", "g1"}},
         {}},
        {"accept transfer",
         [&] { a.ActionAcceptTransfer(kTricky, true); },
         312,
         {{"operatorID", "13"}, {"visitorID", kTricky}, {"accept", "1"}, {"view", "1"}},
         {}},
        {"refuse transfer",
         [&] { a.ActionRefuseTransfer(kTricky, "busy"); },
         312,
         {{"accept", "0"}, {"view", "0"}},
         {{"msgContent", "busy"}}},
        {"invite",
         [&] { a.ActionInviteChat("s=1", "come"); },
         314,
         {{"visitorID", kTricky}},
         {{"content", "come"}, {"settings", "s=1"}}},
        {"initiate", [&] { a.ActionIniteateChat(kTricky); }, 315, {{"visitorID", kTricky}}, {}},
        {"invite operators",
         [&] {
             a.ActionINVITEJOINCHAT(kTricky, {"13", "14"}, "web", "help");
         },
         349,
         {{"visitorID", kTricky}, {"operatorID", "13"}, {"imType", "web"}, {"Reson", "help"}},
         {}},
        {"answer invitation",
         [&] { a.ActionAcceptParticipate(v, colleague, "web", 1); },
         352,
         {{"visitorID", kTricky}, {"fromOperatorID", "13"}, {"accept", "1"}},
         {}},
        {"leave joined chat",
         [&] { a.ActionExitParticipate(kTricky, 2); },
         353,
         {{"visitorID", kTricky}, {"ty", "2"}},
         {}},
        {"close chat",
         [&] { a.ActionCloseVisitorChat(kTricky, true); },
         309,
         {{"visitorID", kTricky}, {"popSurvey", "1"}},
         {}},
        {"identified-visitor page", [&] { a.ActionGetTrustURL(); }, 345, {}, {}},
        {"login page",
         [&] { a.ActionShowLoginPage("12", kTricky); },
         3015,
         {{"Operator", "12"}, {"visitorID", kTricky}},
         {}},
        {"star",
         [&] { a.ActionMarkStar(v, true); },
         3098,
         {{"vid", kTricky}, {"channelType", "web"}, {"enable", "1"}},
         {}},
        {"monitor", [&] { a.ActionMonitorOperator(); }, 401, {{"operatorID", "13"}, {"monitor", "1"}}, {}},
        {"stop monitoring",
         [&] { a.ActionUnMonitorOperator(); },
         401,
         {{"operatorID", "13"}, {"monitor", "0"}},
         {}},
        {"close operator", [&] { a.ActionCloseOperator2("13&z=1"); }, 402, {{"operatorID", "13&z=1"}}, {}},
        {"AI text",
         [&] { a.ActionAIAutoInput(kTricky, "m1", 3, 2, "pre", ""); },
         3125,
         {{"visitorID", kTricky},
          {"ty", "subject,summary"},
          {"msgId", "m1"},
          {"polishType", "2"},
          {"preEdit", "pre"}},
         {}},
        {"cancel AI",
         [&] { a.ActionCancleCurRunAIInput(v, "m1"); },
         3126,
         {{"visitorID", kTricky}, {"msgId", "m1"}},
         {}},
        {"cancel automatic AI",
         [&] { a.ActionCancleAutoTriAIInput(v, 2); },
         3127,
         {{"visitorID", kTricky}, {"ty", "summary"}},
         {}},
        {"new feature hint", [&] { a.ActionCloseNewFeatures(1); }, 3130, {{"type", "AIRobotSummary"}}, {}},
        {"bind telephone",
         [&] { a.ActionSendCCBindVerCode("0", "138 0000&a", ""); },
         3108,
         {{"type", "0"}, {"clientTel", "138 0000&a"}},
         {}},
        {"call settings",
         [&] { a.ActionSendSetCCPersonConfig(true, "139", "r1"); },
         3110,
         {{"useNormalTel", "true"}, {"bindTel", "139"}, {"ringtone", "r1"}},
         {}},
        {"inner call", [&] { a.ActionGetInerCallInfo("c#1"); }, 3122, {{"callId", "c#1"}}, {}},
        {"inner call rings",
         [&] { a.NotifyInnerCallInfoAfterRingToServer("c1", "8001"); },
         3121,
         {{"callId", "c1"}, {"calleeNumber", "8001"}},
         {}},
        {"inner call ends",
         [&] { a.NotifyInnerCallInfoAfterHangOffToServer("c1"); },
         3120,
         {{"callId", "c1"}},
         {}},
        {"waiting calls", [&] { a.ActionGetWaitForCall(); }, 3113, {}, {}},
        {"canned links",
         [&] { a.ActionUploadCannedUrl("<l a='1'/>"); },
         407,
         {},
         {{"msgContent", "<l a='1'/>"}}},
        {"push page",
         [&] { a.ActionPush("http://p/?a=1&b=2"); },
         306,
         {{"visitorID", kTricky}, {"imType", "web"}},
         {}},
        {"JSON card",
         [&] { a.ActionPushJsonInformation(v, "goods", "{\"id\":1}"); },
         3131,
         {{"visitorID", kTricky}, {"channelType", "web"}, {"msgType", "goods"}, {"source", "PC"}},
         {}},
    };
    for (const Case& c : cases) {
        auto r = Run(c.action, c.cmd);
        ASSERT_TRUE(r) << c.name;
        for (const auto& [name, value] : c.query) EXPECT_EQ(r->Param(name), value) << c.name << " " << name;
        // Form values are encoded once more than the form itself.
        for (const auto& [name, value] : c.form)
            EXPECT_EQ(LoginHash::UrlDecode(r->Form(name)), value) << c.name << " " << name;
        for (const char* injected : {"x", "y", "z", "a", "HttpSession"})
            EXPECT_FALSE(r->HasParam(injected)) << c.name << " " << injected;
    }
}

TEST_F(OperatorActions, PlainIdsGoOutUnchanged) {
    Visitor* plain = AddVisitor("V_123-abc.9");
    auto r = Run([&] { agent->ActionIniteateChat("V_123-abc.9"); }, 315);
    ASSERT_TRUE(r);
    EXPECT_NE(r->rawQuery.find("visitorID=V_123-abc.9"), std::string::npos) << r->rawQuery;
    EXPECT_EQ(plain->state, VisitorState::InitiatePending);
}

// ---------------------------------------------------------------- own status

TEST_F(OperatorActions, StatusChangeAsksOnlyWhenNobodyElseStaysOnline) {
    Events events({MSG_ON_SET_OPERATOR_STATUS_FAILED_RST});
    int asked = 0;
    int answer = 1;
    agent->ShowMessageBox = [&](const std::string&, const std::string&, int) { return ++asked, answer; };
    struct Case {
        int colleagueStatus;
        int boxAnswer;
        bool asks, sends;
    } cases[] = {
        {1, BusinessAgent::kBoxResultClosed, false, true},  // someone else is online
        {0, BusinessAgent::kBoxResultClosed, true, false},  // closed: nothing changes
        {0, 1, true, true},
    };
    for (const Case& c : cases) {
        colleague->status = c.colleagueStatus;
        agent->LoginOperator->status = 1;
        answer = c.boxAnswer;
        asked = 0;
        const size_t before = Count(316);
        if (c.sends)
            Run([&] { agent->ActionSetStatus(3, true); }, 316);
        else
            RunQuiet([&] { agent->ActionSetStatus(3, true); });
        EXPECT_EQ(asked > 0, c.asks);
        EXPECT_EQ(Count(316) > before, c.sends);
        if (c.sends) {
            EXPECT_EQ(agent->LoginOperator->status, 3);
        }
    }
    EXPECT_EQ(events.Count(MSG_ON_SET_OPERATOR_STATUS_FAILED_RST), 2u);

    // A refused change keeps the status and still reports.
    service.AddFault(FaultRule::Command(316, FaultKind::HttpStatus, 1));
    agent->LoginOperator->status = 1;
    Run([&] { agent->ActionSetStatus(2, false); }, 316);
    EXPECT_EQ(agent->LoginOperator->status, 1);
    EXPECT_EQ(events.Count(MSG_ON_SET_OPERATOR_STATUS_FAILED_RST), 3u);
}

// ---------------------------------------------------------------- monitoring and closing

TEST_F(OperatorActions, MonitorAnswersMoveTheWatchedChats) {
    visitor->currentChat->SetOperator(colleague);
    struct Case {
        const char* answer;
        int state;
        bool stillMonitored;
    } cases[] = {
        {"1", 14, true},  // the chat shows as monitored
        {"0", 3, false},  // refused: back to the previous state, and may be tried again
        {"2", 12, true},  // no decision: nothing moves
    };
    for (const Case& c : cases) {
        visitor->SetState(3);
        visitor->prevState = 3;
        agent->MonitoredOperators.clear();
        service.ClearFaults();
        FaultRule rule = FaultRule::Command(401, FaultKind::HttpStatus, 1).WithStatus(200);
        rule.body = c.answer;
        service.AddFault(rule);
        ASSERT_TRUE(Run([&] { agent->ActionMonitorOperator(); }, 401)) << c.answer;
        EXPECT_EQ(visitor->state, c.state) << c.answer;
        EXPECT_EQ(agent->MonitoredOperators.count("13") == 1, c.stillMonitored) << c.answer;
    }
}

TEST_F(OperatorActions, MonitoringAndClosingNeedTheirRights) {
    visitor->currentChat->SetOperator(colleague);
    struct Case {
        int type;
        std::vector<std::size_t> rights;
        bool monitors, closes;
    } cases[] = {
        {5, {}, true, true},
        {4, {14}, true, false},
        {4, {18}, false, true},
        {4, {}, false, false},
    };
    for (const Case& c : cases) {
        agent->LoginOperator->type = c.type;
        agent->LoginOperator->rights = {};
        for (std::size_t r : c.rights) agent->LoginOperator->rights.Set(r);
        agent->MonitoredOperators.clear();
        const size_t monitors = Count(401), closes = Count(402);
        agent->ActionMonitorOperator();
        agent->MonitorOperatorById("13");
        agent->ActionCloseOperator2("13");
        RunQuiet([&] { agent->ActionCloseOperator(colleague); });
        EXPECT_EQ(Count(401) - monitors, c.monitors ? 1u : 0u) << c.type;  // by id: already monitored
        EXPECT_EQ(Count(402) - closes, c.closes ? 2u : 0u) << c.type;
        EXPECT_EQ(agent->MayMonitorOperators(), c.monitors);
        EXPECT_EQ(agent->MayCloseOperators(), c.closes);
    }
}

TEST_F(OperatorActions, RefusedCloseRestoresTheWatchedChats) {
    visitor->currentChat->SetOperator(colleague);
    visitor->SetState(3);
    // The service checks the right itself: the signed-in account has none.
    ASSERT_TRUE(Run([&] { agent->ActionCloseOperator(colleague); }, 402));
    EXPECT_EQ(visitor->state, VisitorState::ChattingWithOther);

    auto me = *service.GetWorld().Accounts().FindOperator("12");
    me.plg = "1_3";
    service.GetWorld().Accounts().Put(me);
    visitor->SetState(3);
    ASSERT_TRUE(Run([&] { agent->ActionCloseOperator(colleague); }, 402));
    EXPECT_EQ(visitor->state, VisitorState::ForceOfflinePending);
}

// ---------------------------------------------------------------- message sends

TEST_F(OperatorActions, MessageRetryReusesItsRandomIdOnlyAfterALostReply) {
    Events events({MSG_ON_SEND_VISITOR_MSG_SUCCESS, MSG_ON_SEND_VISITOR_MSG_FAILED});
    struct Case {
        FaultKind fault;
        bool sameId;
    } cases[] = {{FaultKind::DropAfterHandling, true}, {FaultKind::ZeroAnswer, false}};
    int n = 0;
    for (const Case& c : cases) {
        const std::string vid = "svc-" + std::to_string(++n);
        ChattingAtTheService(vid);
        Visitor* v = AddVisitor(vid);
        OpenChat(v, agent->LoginOperator.get(), "mid-" + vid);
        service.ClearFaults();
        service.AddFault(FaultRule::Command(304, c.fault, 1));
        const size_t from = service.RecordedRequests().size();
        agent->ActionSendMsg(v, "hello " + vid, false, 0, "hello", ChatAuthor::Operator, "", "", "", "");
        loop.RunUntil([&] { return LastItem(v->currentChat)->status != 0; }, 5s);
        std::vector<std::string> rids;
        const auto all = service.RecordedRequests();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].cmd == 304) rids.push_back(all[i].Param("rid"));
        ASSERT_EQ(rids.size(), 2u) << vid;
        EXPECT_EQ(rids[0] == rids[1], c.sameId) << vid;
        EXPECT_EQ(Transcript(vid), std::vector<std::string>{"12: hello " + vid}) << "said once";
        EXPECT_EQ(LastItem(v->currentChat)->status, 1);
    }
    EXPECT_EQ(events.Count(MSG_ON_SEND_VISITOR_MSG_SUCCESS), 2u);
    EXPECT_EQ(events.Count(MSG_ON_SEND_VISITOR_MSG_FAILED), 0u);
}

TEST_F(OperatorActions, OperatorMessageFailureKeepsACopyThatResends) {
    Events events({MSG_ON_SEND_OPERATOR_MSG_SUCCESS, MSG_ON_SEND_OPERATOR_MSG_FAILED});
    OpChatID bob{1, "13"};
    service.AddFault(FaultRule::Command(305, FaultKind::HttpStatus));
    agent->ActionSendMsgToOperator(bob, "ping", "ping", false);
    ChatItem* item = LastItem(agent->GetOpChatItems(bob));
    ASSERT_NE(item, nullptr);
    loop.RunUntil([&] { return item->status != 0; }, 5s);
    EXPECT_EQ(item->status, 2);
    EXPECT_EQ(events.Count(MSG_ON_SEND_OPERATOR_MSG_FAILED), 1u);
    ASSERT_NE(item->resendRecord, nullptr);

    service.ClearFaults();
    ASSERT_TRUE(agent->ResendMessage(item->resendRecord));
    loop.RunUntil([&] { return events.Count(MSG_ON_SEND_OPERATOR_MSG_SUCCESS) > 0; }, 5s);
    EXPECT_EQ(item->status, 1);
    EXPECT_EQ(item->resendRecord, nullptr);
}

TEST_F(OperatorActions, MessagePicturesAreUploadedBeforeTheText) {
    ChattingAtTheService(kTricky);
    const std::string text = "look <img id='P1' border='0' src='" + LocalPicture("a.png") + "'/>";
    auto sent = Run(
        [&] { agent->ActionSendMsg(visitor, text, false, 0, text, ChatAuthor::Operator, "", "", "", ""); },
        304);
    ASSERT_TRUE(sent);
    const std::string content = LoginHash::UrlDecode(sent->Form("msgContent"));
    EXPECT_NE(content.find(service.BaseUrl() + "/FileServer/f?fid="), std::string::npos) << content;
    EXPECT_EQ(content.find(programDir.string()), std::string::npos) << content;
    EXPECT_EQ(LastItem(visitor->currentChat)->status, 1);
    // The picture shows as the file server's thumbnail and opens as the file itself.
    const std::string files = service.BaseUrl() + "/FileServer/f?fid=";
    const size_t src = content.find(" src='");
    const size_t full = content.find("' data-src='");
    ASSERT_TRUE(src != std::string::npos && full != std::string::npos && src < full) << content;
    EXPECT_EQ(content.compare(src + 6, files.size() + 6, files + "thumb_"), 0) << content;
    EXPECT_EQ(content.compare(full + 12, files.size(), files), 0) << content;
    EXPECT_NE(content.compare(full + 12, files.size() + 6, files + "thumb_"), 0) << content;

    // A failed upload sends nothing and leaves the item failed, with its copy.
    service.AddFault(FaultRule::Path("/FileServer/upload", FaultKind::HttpStatus));
    const size_t before = Count(304);
    const std::string second = "again <img id='P2' border='0' src='" + LocalPicture("b.png") + "'/>";
    agent->ActionSendMsg(visitor, second, false, 0, second, ChatAuthor::Operator, "", "", "", "");
    ChatItem* item = LastItem(visitor->currentChat);
    loop.RunUntil([&] { return item->status != 0; }, 5s);
    EXPECT_EQ(item->status, 2);
    EXPECT_EQ(Count(304), before);
    EXPECT_NE(item->resendRecord, nullptr);
}

TEST_F(OperatorActions, PicturesOnlyTakePlainWebAddresses) {
    struct Case {
        std::string url;
        bool stored;
    } cases[] = {
        {"https://f/x.png", true},      {"http://f/x.png?a=1&b=2", true},
        {"javascript:alert(1)", false}, {"http://f/x.png' onerror='alert(1)", false},
        {"http://f/<x>.png", false},    {"", false},
    };
    for (const Case& c : cases) {
        std::string content = "<img id='P1' border='0' src='/tmp/a.png'/>";
        ASSERT_TRUE(MsgHelper::ReplaceMsgPicUrl("P1", c.url, content, 3, 4, ""));
        EXPECT_TRUE(MsgHelper::MsgContentCanSend(content)) << c.url;
        EXPECT_EQ(MsgHelper::IsPictureUpdateFailed(content), !c.stored) << c.url << " -> " << content;
        if (c.stored) {
            EXPECT_NE(content.find("actualsize='3,4'"), std::string::npos) << content;
        }
    }
    std::string other = "<img id='P1' border='0' src='/tmp/a.png'/>";
    EXPECT_FALSE(MsgHelper::ReplaceMsgPicUrl("P9", "http://f/x", other, 0, 0, ""));
}

TEST_F(OperatorActions, PushedPagesAreLimitedToOnePerFiveSeconds) {
    int64_t tick = 1000000;
    BusinessAgentTestAccess::SetTickSource(*agent, [&] { return tick; });
    const int64_t now = agent->GetServerTimestamp();
    struct Case {
        int64_t age;
        bool sent;
    } cases[] = {{4999, false}, {-20, false}, {5000, true}, {60000, true}};
    for (const Case& c : cases) {
        visitor->currentChat->items.clear();
        SendInfo earlier = agent->OwnItem("L0", 1);
        earlier.time = now - c.age;
        visitor->currentChat->AddLinkItem(earlier, "http://a/", "http://a/", "");
        const size_t before = Count(306);
        if (c.sent)
            Run([&] { agent->ActionPush("http://b/"); }, 306);
        else
            RunQuiet([&] { agent->ActionPush("http://b/"); });
        EXPECT_EQ(Count(306) > before, c.sent) << c.age;
        ChatItem* last = LastItem(visitor->currentChat);
        EXPECT_EQ(last->payload->kind, c.sent ? kMsgLink : kMsgText) << c.age;
    }
}

// ---------------------------------------------------------------- knowledge answers

FaqLoreDataItem Answer(const std::string& question, const std::string& text, const std::string& robot) {
    FaqLoreDataItem item;
    item.question = question;
    item.id = robot;
    item.textAnswer = std::make_unique<FLACText>(text);
    return item;
}

TEST_F(OperatorActions, KnowledgeAnswerCarriesTheVisitorsQuestionOnce) {
    ChattingAtTheService(kTricky);
    auto recommendations = std::make_shared<FaqLoreManage>();
    auto entry = std::make_unique<FaqLoreManageItem>();
    entry->question = "where is my order?";
    recommendations->AddItem(std::move(entry));
    visitor->faqLoreManage = recommendations;
    const FaqLoreDataItem offered = Answer("Order status", "See \"orders\"", "R1");

    std::vector<std::string> questions;
    for (int i = 0; i < 2; ++i) {
        visitor->autoStudy.question = "where is my order?";
        auto r =
            Run([&] { agent->ActionSendFaqLore(kTricky, "web", offered, offered, i, "u=1", i ? "q" : ""); },
                3058);
        ASSERT_TRUE(r);
        questions.push_back(LoginHash::UrlDecode(r->Form("question")));
        // The answer is encoded twice: a quote of the JSON reaches the form as %2522.
        EXPECT_NE(r->Form("msgContent").find("%2522"), std::string::npos) << r->Form("msgContent");
        EXPECT_EQ(LoginHash::UrlDecode(LoginHash::UrlDecode(r->Form("msgContent"))),
                  R"({"msgType" : "text","content" : "See \"orders\""})");
        EXPECT_EQ(LoginHash::UrlDecode(r->Form("robotSid")), "R1");
        EXPECT_EQ(r->Form("isEdite"), i ? "1" : "0");
        EXPECT_EQ(r->Form("quoteData").empty(), i == 0);
        EXPECT_TRUE(r->HasParam("rid"));
        EXPECT_EQ(LastItem(visitor->currentChat)->status, 1);
        EXPECT_TRUE(visitor->autoStudy.question.empty());
    }
    EXPECT_EQ(questions, (std::vector<std::string>{"where is my order?", "Order status"}));

    // A refused answer keeps a copy under its own code; the resend goes through.
    service.AddFault(FaultRule::Command(3058, FaultKind::ZeroAnswer));
    Events events({MSG_ON_SEND_VISITOR_MSG_FAILED});
    agent->ActionSendFaqLore(kTricky, "web", offered, offered, 0, "", "");
    ChatItem* item = LastItem(visitor->currentChat);
    loop.RunUntil([&] { return item->status != 0; }, 5s);
    EXPECT_EQ(item->status, 2);
    EXPECT_EQ(events.Count(MSG_ON_SEND_VISITOR_MSG_FAILED), 1u);
    auto* kept = dynamic_cast<MsgResendRecord*>(item->resendRecord.get());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->cmdCode, 3058);
    service.ClearFaults();
    ASSERT_TRUE(agent->ResendMessage(item->resendRecord));
    loop.RunUntil([&] { return item->status == 1; }, 5s);
    EXPECT_EQ(item->status, 1);
}

TEST_F(OperatorActions, KnowledgeItemsAsJsonMessages) {
    auto with = [](std::unique_ptr<FaqLoreMAnswerBase> media, bool text = true) {
        FaqLoreDataItem item;
        if (text) item.textAnswer = std::make_unique<FLACText>("Hi");
        item.mediaAnswer = std::move(media);
        return item;
    };
    auto voice = std::make_unique<FLAMVoice>();
    voice->url = "u";
    voice->duration = 7;
    auto news = std::make_unique<FLAMImageText>();
    news->articles.push_back({"t", "p", "l", "d"});
    auto picture = std::make_unique<FLABMImage>();
    picture->url = "u";
    picture->width = 0;
    picture->height = 5;
    struct Case {
        FaqLoreDataItem item;
        std::string json;
    };
    std::vector<Case> cases;
    cases.push_back({with(std::move(voice)),
                     R"({"msgType" : "audio","content": {"duration" : "7","title" : "Hi","url" : "u"}})"});
    cases.push_back({with(nullptr), R"({"msgType" : "text","content" : "Hi"})"});
    cases.push_back(
        {with(std::move(news)),
         R"({"msgType" : "news","text" : "Hi","content" : [{"description" : "d","link" : "l","picUrl" : "p","title" : "t"}]})"});
    cases.push_back({with(std::move(picture)),
                     R"({"msgType" : "text","content" : "Hi<img src='u' actualsize='' data-src='u'/>"})"});
    cases.push_back(
        {with(std::make_unique<FLAMImageText>()), R"({"msgType" : "news","text" : "Hi","content" : []})"});
    cases.push_back({with(nullptr, false), R"({"msgType" : "","content" : ""})"});
    for (const Case& c : cases) EXPECT_EQ(c.item.GetMsgJson(), c.json);

    FaqLoreDataItem html = Answer("q", "plain", "");
    html.useHtmlText = true;
    html.htmlText = "<b>rich</b>";
    EXPECT_EQ(html.GetTitle(), "<b>rich</b>");
    EXPECT_EQ(html.GetTitle(true), "plain");
}

// ---------------------------------------------------------------- resend and files

TEST_F(OperatorActions, ResendSendsTheKeptUploadAloneWhenThereIsOne) {
    struct Case {
        int code;
        bool withUpload;
        bool known;
        int expectCmd;  // -1: the upload; 0: nothing
    } cases[] = {
        {304, true, true, -1},   {304, false, true, 304}, {3037, false, true, 0},
        {306, false, true, 306}, {999, false, false, 0},
    };
    ChattingAtTheService(kTricky);
    for (const Case& c : cases) {
        auto record = std::make_unique<MsgResendRecord>();
        record->cmdCode = c.code;
        auto message =
            std::make_unique<SendMsg>(kTricky, 3, "resent", "resent", "", "", "", false, false, 0, "");
        message->chatMsgId = "R" + std::to_string(c.code);
        if (c.code == 306) {
            auto push = std::make_unique<Push>(kTricky, "http://p/", "web");
            record->msgCmd = std::move(push);
        } else {
            record->msgCmd = std::move(message);
        }
        if (c.withUpload)
            record->fileCmd = std::make_unique<SendFileToFileServer>(LocalPicture("r.png"), "8001", 1, "",
                                                                     "I1", "R304", kTricky, "web");
        std::unique_ptr<ChatItemResendRecord> held = std::move(record);
        const size_t uploads = service.RecordedRequests().size();
        const size_t messages = Count(304), pushes = Count(306);
        EXPECT_EQ(agent->ResendMessage(held), c.known) << c.code;
        EXPECT_EQ(held, nullptr) << c.code;
        loop.RunUntil([] { return false; }, 300ms);
        size_t uploaded = 0;
        const auto all = service.RecordedRequests();
        for (size_t i = uploads; i < all.size(); ++i) uploaded += all[i].path == "/FileServer/upload";
        EXPECT_EQ(uploaded, c.expectCmd == -1 ? 1u : 0u) << c.code;
        // With an upload, only its completion may send the message: never twice.
        if (c.expectCmd == -1)
            EXPECT_LE(Count(304) - messages, 1u) << c.code;
        else
            EXPECT_EQ(Count(304) - messages, c.expectCmd == 304 ? 1u : 0u) << c.code;
        EXPECT_EQ(Count(306) - pushes, c.expectCmd == 306 ? 1u : 0u) << c.code;
    }
}

TEST_F(OperatorActions, FileTypesAndSizesAreCheckedWhole) {
    struct Case {
        std::string accepted, path;
        bool ok;
        std::string extension;
    } cases[] = {
        {"", "/a/b.exe", true, "exe"},
        {"doc,pdf", "/a/b.PDF", true, "pdf"},
        {"doc, PDF ", "/a/b.pdf", true, "pdf"},
        {"docx", "/a/b.doc", false, "doc"},
        {"doc", "/a/b.do", false, "do"},
        {"doc,pdf", "/a/noext", false, "/a/noext"},
        {"tar.gz,gz", "/a/b.tar.gz", true, "gz"},
    };
    for (const Case& c : cases) {
        agent->AcceptFileSuffixes = c.accepted;
        std::string extension;
        EXPECT_EQ(agent->CheckFileType(c.path, extension), c.ok) << c.accepted << " " << c.path;
        EXPECT_EQ(extension, c.extension) << c.path;
    }

    // One megabyte passes a one-megabyte limit; one byte more does not. A 5 GB file (sparse)
    // is over a 2,000 MB limit: its size does not wrap to a small 32-bit value.
    agent->AcceptFileSuffixes.clear();
    struct SizeCase {
        int64_t bytes;
        int limitMb;
        bool sent;
    } sizes[] = {{1048576, 1, true}, {1048577, 1, false}, {int64_t{5} << 30, 2000, false}};
    for (const SizeCase& c : sizes) {
        const auto path = programDir / ("f" + std::to_string(c.bytes) + ".bin");
        std::ofstream(path, std::ios::binary).put('x');
        std::filesystem::resize_file(path, static_cast<uintmax_t>(c.bytes));
        const size_t items = visitor->currentChat->items.size();
        agent->ActionPushFile(path.string(), c.limitMb, 0);
        ASSERT_EQ(visitor->currentChat->items.size(), items + 1);
        ChatItem* item = LastItem(visitor->currentChat);
        EXPECT_EQ(item->authorKind, c.sent ? 3 : 0) << c.bytes;
    }
    loop.RunUntil([] { return false; }, 300ms);
}

// ---------------------------------------------------------------- agent helpers

TEST_F(OperatorActions, ModalFormStepsAroundThePinnedWindow) {
    std::vector<bool> calls;
    bool visible = true;
    agent->PinnedWindow.isVisible = [&] { return visible; };
    agent->PinnedWindow.setTopMost = [&](bool on) { calls.push_back(on); };
    EXPECT_EQ(agent->ShowModalForm([] { return 7; }), 7);
    EXPECT_EQ(calls, (std::vector<bool>{false, true}));
    calls.clear();
    visible = false;
    agent->ShowModalForm([] { return 1; });
    EXPECT_EQ(calls, (std::vector<bool>{false}));  // hidden: not put back on top
    EXPECT_EQ(agent->ShowModalForm(nullptr), -1);
}

TEST_F(OperatorActions, ChatsWithMeAndKeptChats) {
    visitor->state = VisitorState::Browsing;
    struct Row {
        int state;
        bool starred;
    } rows[] = {{2, false}, {4, true},   {8, false}, {18, false}, {19, true},
                {16, true}, {16, false}, {3, true},  {0, false}};
    int n = 0;
    for (const Row& r : rows) {
        Visitor* v = AddVisitor("c" + std::to_string(++n));
        v->state = r.state;
        v->starred = r.starred;
    }
    int kept = -1;
    EXPECT_EQ(agent->GetChatWithMeVisitorCnt(kept), 5);
    EXPECT_EQ(kept, 3);
}

TEST_F(OperatorActions, LoginFlagIsTheSameForTheWholeRun) {
    const std::string first = BusinessAgent::GetLoginFlag();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(BusinessAgent::GetLoginFlag(), first);
    EXPECT_EQ(GetLoginFlag(), first);
}

TEST_F(OperatorActions, SubjectTreeAndItsPaths) {
    const std::string company =
        "<r><msg type=\"1\"><dir na=\"Sales\"><subject id=\"1\">Price</subject></dir>"
        "<subject id=\"2\">Other</subject></msg></r>";
    const std::string oneGroup =
        "<r><msg type=\"2\" skillconty=\"1\"><skill id=\"g1\" name=\"Sales\" skillType=\"1\"><subject "
        "id=\"3\">Refund</subject></skill></msg></r>";
    const std::string twoGroups =
        "<r><msg type=\"2\" skillconty=\"1\"><skill id=\"g1\" name=\"Sales\" skillType=\"1\">"
        "<subject>Refund</subject></skill>"
        "<skill id=\"g2\" name=\"Help\" skillType=\"1\"><subject>Bug</subject></skill></msg></r>";

    // Without department subjects the company set stands alone.
    ASSERT_TRUE(agent->BuildChatSubjectTree(company, oneGroup));
    ASSERT_EQ(agent->Subjects->companyDirs.size(), 1u);
    EXPECT_EQ(agent->Subjects->companyDirs.front()->subjects.size(), 1u);
    EXPECT_EQ(agent->TrimSubjectPath("Root/Sales/Price"), "Root/Sales/Price");

    SetSwitch(44);
    ASSERT_TRUE(agent->BuildChatSubjectTree(company, oneGroup));
    const auto& root = *agent->Subjects->companyDirs.front();
    ASSERT_EQ(root.dirs.size(), 2u);
    EXPECT_EQ(root.dirs[0]->kind, 2);
    EXPECT_EQ(root.dirs[1]->kind, 3);
    EXPECT_EQ(root.dirs[1]->subjects.size(), 1u);
    EXPECT_EQ(agent->SubjectRootName, "Sales");
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Root/Sales/Refund", "Root/Refund"},
        {"Root/Sales/Sales", "Root/Sales"},  // only the group segment goes
        {"Root/Help/Sales", "Root/Help/Sales"},
        {"Sales", "Sales"},
    };
    for (const Case& c : cases) EXPECT_EQ(agent->TrimSubjectPath(c.in), c.out) << c.in;

    ASSERT_TRUE(agent->BuildChatSubjectTree(company, twoGroups));
    EXPECT_EQ(agent->SubjectRootName, "");
    EXPECT_EQ(agent->Subjects->companyDirs.front()->dirs[1]->dirs.size(), 2u);
    EXPECT_EQ(agent->TrimSubjectPath("Root/Sales/Refund"), "Root/Sales/Refund");

    auto before = agent->Subjects;
    EXPECT_FALSE(agent->BuildChatSubjectTree("", ""));
    EXPECT_EQ(agent->Subjects, before);
}

TEST_F(OperatorActions, AiModesWaitingCallsAndTheDevToolsCompany) {
    struct ModeCase {
        int mode;
        const char* text;
    } modes[] = {{1, "subject"},  {3, "subject,summary"},          {4, "transfer"}, {8, "polish"},
                 {12, "correct"}, {13, "subject,transfer,polish"}, {0, ""}};
    for (const ModeCase& c : modes) EXPECT_EQ(AIAutoInput::ModeText(c.mode), c.text) << c.mode;

    struct CallCase {
        const char* reply;
        int count;
    } calls[] = {{R"({"size":3})", 3},
                 {R"({"size":"4"})", 4},
                 {R"({"size":"x"})", -1},
                 {R"({"size":18446744073709551615})", -1},
                 {"[1]", -1},
                 {"{", -1},
                 {"", -1},
                 {R"({})", -1}};
    for (const CallCase& c : calls) {
        agent->SetWaitForCallCount(c.reply);
        EXPECT_EQ(agent->WaitingCallCount, c.count) << c.reply;
    }
    ASSERT_TRUE(Run([&] { agent->ActionGetWaitForCall(); }, 3113));
    EXPECT_EQ(agent->WaitingCallCount, 0);

    GeneralConfig* general = AppConfig::GetGeneralConfig();
    const std::string saved = general->DevToolsCompanyMarker;
    struct DevCase {
        const char* marker;
        const char* company;
        bool on;
    } devs[] = {{"QOVANT", "8001", false},
                {"QOVANT", "qovant-test", true},
                {"", "qovant", false},
                {"acme", "ACME1", true}};
    for (const DevCase& c : devs) {
        general->DevToolsCompanyMarker = c.marker;
        agent->CompanyID = c.company;
        EXPECT_EQ(agent->IsDevToolsCompany(), c.on) << c.marker << " " << c.company;
    }
    general->DevToolsCompanyMarker = saved;
    agent->CompanyID = "8001";
}

TEST_F(OperatorActions, StarReplyMarksTheVisitorOrPostsItsNotice) {
    int notices = 0;
    bool insideReply = false;
    agent->ShowMessageBox = [&](const std::string&, const std::string&, int kind) {
        EXPECT_EQ(kind, 3);
        EXPECT_FALSE(insideReply);
        return ++notices, 1;
    };
    ASSERT_TRUE(Run([&] { agent->ActionMarkStar(visitor, true); }, 3098));
    EXPECT_TRUE(visitor->starred);
    EXPECT_EQ(notices, 0);
    service.AddFault(FaultRule::Command(3098, FaultKind::HttpStatus));
    Run([&] { agent->ActionMarkStar(visitor, false); }, 3098);
    loop.RunUntil([&] { return notices > 0; }, 2s);
    EXPECT_TRUE(visitor->starred);
    EXPECT_EQ(notices, 1);
}

TEST_F(OperatorActions, RefusedStarGoesBackAndFinishedVisitorsLeaveAsCurrentFirst) {
    agent->ShowMessageBox = [](const std::string&, const std::string&, int) { return 1; };
    // The list flips the mark before it asks; refused, the mark and its time go back.
    visitor->starred = true;
    visitor->starTime = 63'900'000'000'000;
    service.AddFault(FaultRule::Command(3098, FaultKind::ZeroAnswer, 1));
    Run([&] { agent->ActionMarkStar(visitor, true); }, 3098);
    loop.RunUntil([&] { return !visitor->starred; }, 2s);
    EXPECT_FALSE(visitor->starred);
    EXPECT_EQ(visitor->starTime, 0);

    Visitor* gone = AddVisitor("v-finished");
    gone->state = VisitorState::Ended;
    agent->SetCurVisitor(gone);
    int changes = 0;
    EventSubscription listenCurVisitorChanging =
        agent->OnCurVisitorChanging.Subscribe([&](Visitor* from, Visitor* to) {
            EXPECT_EQ(from, gone);
            EXPECT_EQ(to, nullptr);
            ++changes;
        });
    EXPECT_TRUE(agent->RemoveFinishedVisitor("v-finished"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(agent->GetCurVisitor(), nullptr);
    EXPECT_EQ(agent->GetVisitorByID("v-finished"), nullptr);
    EXPECT_FALSE(agent->RemoveFinishedVisitor("v-finished"));
    listenCurVisitorChanging.Reset();
}

}  // namespace
}  // namespace agenttest
