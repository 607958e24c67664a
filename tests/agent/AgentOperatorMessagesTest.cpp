// The operator, login and settings messages through the real receiver: each test queues its
// message elements at the stand-in, lets the client poll them, and checks the agent, the model
// and the events on the bus.

#include <filesystem>

#include "AgentReceiverWorld.h"
#include "CRM/Subject.h"
#include "Common/config/AppConfig.h"
#include "XvDownMessage/Operator/CompressImageInfo.h"
#include "XvDownMessage/Operator/GroupInfo.h"
#include "XvDownMessage/Operator/OperatorInfoMsg.h"
#include "XvDownMessage/Operator/OperatorStatusInfo.h"
#include "model/ChatItem.h"
#include "model/MsgAISummary.h"
#include "model/MsgItemBase.h"
#include "model/OChatItems.h"
#include "model/WaitForEvalue.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/DownloadNavigationIco.h"

namespace agenttest {
namespace {

// The search runs from the newest event back, so a test that delivers several messages sees the
// latest one. It stops at the first event with the id: if that one carries another payload type,
// the cast gives null even when an older event would match. The pointer belongs to the events
// object and must not outlive it.
template <typename Payload>
Payload* Last(Events& events, int id) {
    for (auto it = events.got.rbegin(); it != events.got.rend(); ++it)
        if ((*it)->GetMsgId() == id) return dynamic_cast<Payload*>(it->get());
    return nullptr;
}

// Builds one message element. The attributes and the inner text go in exactly as given, so callers
// must do the XML escaping themselves. With no inner text the element closes itself, which is how
// the tests send a message without content.
std::string OperatorMsg(int tp, const std::string& attrs, const std::string& inner = "") {
    return "<msg tp=\"" + std::to_string(tp) + "\" " + attrs +
           (inner.empty() ? "/>" : ">" + inner + "</msg>");
}

// Signed in as operator 12 of company 8001, as the ids checked below show. Messages normally pass
// through Deliver; the few tests that call Restore directly check parsing without the service.
class OperatorMessages : public AgentReceiverWorld {
protected:
    // Registers another operator before a message names it. The status is set on the pointer that
    // AddOperator returns, which is the object the agent will use in later lookups. The raw
    // pointer does not keep the operator alive.
    Operator* Colleague(const std::string& id, int status = 1) {
        Operator* op = agent->AddOperator(std::make_shared<Operator>(id));
        op->status = status;
        return op;
    }
    // The file name begins with the company id, the same 8001 that the list messages carry as cid.
    std::string CacheFile() const { return (programDir / "Cache" / "8001OperatorList.cache").string(); }
};

// ---------------------------------------------------------------- operator list and statuses

TEST_F(OperatorMessages, OperatorListIsCachedAndReplayedWhenTheServiceSaysItIsCurrent) {
    Events events({MSG_OPERATOR_LIST_INFO});
    // The first name is escaped twice on the wire: the XML parser removes one level and the
    // message's own decoding the second, so A and B end up joined by a plain ampersand. Its blank
    // sid checks the replacement value for operators without a skill group.
    ASSERT_TRUE(Deliver(OperatorMsg(
        8044, "cid=\"8001\" ver=\"v7\"",
        "<opList><op oid=\"12\" ona=\"A&amp;amp;B &lt;'x'&gt;\" sid=\"  \"/>"
        "<op oid=\"13\" ona=\"Bob\" onn=\"b\" sid=\"7|8\" avatarUrl=\"http://a/p.png\"/></opList>")));
    ASSERT_NE(agent->OperatorListMsg, nullptr);
    ASSERT_EQ(agent->OperatorListMsg->operators.size(), 2u);
    // The copy reads as the cache document reads back: escapes survive the round trip.
    EXPECT_EQ(agent->OperatorListMsg->operators[0].ona, "A&B <'x'>");
    // A blank sid becomes -1, the key under which the skill map keeps the ungrouped operators.
    EXPECT_EQ(agent->OperatorListMsg->operators[0].sid, "-1");
    EXPECT_EQ(agent->OperatorListMsg->operators[1].avatarUrl, "http://a/p.png");
    EXPECT_EQ(events.Count(MSG_OPERATOR_LIST_INFO), 1u);
    // The cache file is written off the user-interface thread.
    ASSERT_TRUE(
        loop.RunUntil([&] { return ReadText(CacheFile()).find("ver='v7'") != std::string::npos; }, 5s));
    // Read after the wait above has seen v7 in the file. Taken earlier, the first background write
    // could land later and look like a rewrite in the comparison below.
    const auto written = std::filesystem::last_write_time(CacheFile());

    // An empty list: the cached list stands, no event, the file is not rewritten.
    std::vector<std::string> slot;
    // The slot vector is declared before the subscription, so it is destroyed after it and the
    // callback never writes to a dead vector.
    EventSubscription listenOperatorListInfoComing = agent->OnOperatorListInfoComing.Subscribe(
        [&](OperatorInfoMsg* list) { slot.push_back(list->GetVersion()); });
    ASSERT_TRUE(Deliver(OperatorMsg(8044, "cid=\"8001\" ver=\"v8\"", "<opList/>")));
    EXPECT_EQ(agent->OperatorListMsg->operators.size(), 2u);
    EXPECT_EQ(agent->OperatorListVersion, "v7");
    // Subscribers of the agent are still told once, but they receive the cached list with version
    // v7 and not the empty v8, while the bus count stays at 1.
    EXPECT_EQ(slot, std::vector<std::string>{"v7"});
    EXPECT_EQ(events.Count(MSG_OPERATOR_LIST_INFO), 1u);
    EXPECT_EQ(std::filesystem::last_write_time(CacheFile()), written);

    // Without a cache file the empty list becomes current and the next request asks for all.
    std::filesystem::remove(CacheFile());
    ASSERT_TRUE(Deliver(OperatorMsg(8044, "cid=\"8001\" ver=\"v9\"", "<opList/>")));
    EXPECT_TRUE(agent->OperatorListMsg->operators.empty());
    // The version v9 from the message is not kept. Holding it would tell the service that the
    // client is up to date although its list is empty.
    EXPECT_EQ(agent->OperatorListVersion, "-1");
    EXPECT_EQ(events.Count(MSG_OPERATOR_LIST_INFO), 2u);
    EXPECT_FALSE(std::filesystem::exists(CacheFile()));

    // The list request names the version held.
    const size_t before = service.RequestCount();
    agent->ActionGetOperatorList();
    // The request count taken before the call is the starting point of the search, so a list
    // request sent earlier in the session cannot satisfy the wait.
    auto sent = AwaitCommand(3028, before);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Param("ver"), "-1");
}

TEST_F(OperatorMessages, OperatorListReadsOperatorsOnlyFromItsOneChild) {
    OperatorInfoMsg list;
    // Here the message element has two children, and the list comes out empty although one of them
    // holds an operator.
    list.Restore("<r><msg tp='8044' ver='1'><opList><op oid='1'/></opList><x/></msg></r>");
    EXPECT_TRUE(list.operators.empty());
    // With exactly one child the names no longer matter: the child is not called opList and its
    // entries are not called op, yet both count as operators.
    list.Restore("<r><msg tp='8044' ver='1'><anything><x oid='1'/><y oid='2'/></anything></msg></r>");
    EXPECT_EQ(list.operators.size(), 2u);
}

TEST_F(OperatorMessages, OperatorListCopyEqualsItsCacheDocumentReadBack) {
    // Each name stresses a different step of the round trip: nested escapes, line breaks given as
    // character references, text that decodes to a tag, a lead byte 0xC3 followed by a bracket and
    // so not valid UTF-8, escaped quotes, a four-byte character, and blanks only.
    const std::string names[] = {
        "plain",         "A&amp;amp;lt;b&amp;amp;gt;", "line&#13;&#10;break&#13;end", "x&lt;br/&gt;y",
        "bad \xC3(utf8", "&amp;quot;q&amp;quot;",      "emoji \xF0\x9F\x98\x80",      "  ",
    };
    std::string ops;
    // The counter is raised before use, so the operators get the ids 1 to 8 in the order of the
    // names.
    int n = 0;
    for (const std::string& name : names)
        ops += "<op oid=\"" + std::to_string(++n) + "\" ona=\"" + name + "\" onn=\"" + name + "\" sid=\"" +
               name + "\" ccNo=\"" + name + "\"/>";
    OperatorInfoMsg list;
    list.Restore("<r><msg tp=\"8044\" cid=\"8001\" ver=\"v1\"><opList>" + ops + "</opList></msg></r>");
    // No entry may be dropped, not even the one with the invalid byte. Without this check the
    // comparison below could pass on a shorter list.
    ASSERT_EQ(list.operators.size(), std::size(names));
    // Processing stores the list at the agent. From here on the test compares that stored copy
    // with what a fresh message reads out of its text.
    list.ProcessMsg();
    ASSERT_NE(agent->OperatorListMsg, nullptr);
    OperatorInfoMsg replay;
    replay.Restore(agent->OperatorListMsg->GetXmlText());
    ASSERT_EQ(replay.operators.size(), agent->OperatorListMsg->operators.size());
    // The index is printed with a failure and leads back to the entry in the names array. Four
    // fields are compared because the same text was put in each of them.
    for (size_t i = 0; i < replay.operators.size(); ++i) {
        const OperatorInfo& a = agent->OperatorListMsg->operators[i];
        const OperatorInfo& b = replay.operators[i];
        EXPECT_EQ(a.ona, b.ona) << i;
        EXPECT_EQ(a.onn, b.onn) << i;
        EXPECT_EQ(a.sid, b.sid) << i;
        EXPECT_EQ(a.ccNo, b.ccNo) << i;
    }
    EXPECT_EQ(agent->OperatorListMsg->GetVersion(), "v1");
    // The document reads back as itself, and names are decoded once only.
    EXPECT_EQ(replay.GetXmlText(), agent->OperatorListMsg->GetXmlText());
    OperatorInfoMsg once;
    // The name carries three levels of escaping. The parser takes off one and the decoding one
    // more, so one level must remain as literal text.
    once.Restore(
        "<r><msg tp=\"8044\" ver=\"v2\"><opList><op oid=\"1\" ona=\"R&amp;amp;amp;D\"/></opList></msg></r>");
    ASSERT_EQ(once.operators.size(), 1u);
    EXPECT_EQ(once.operators[0].ona, "R&amp;D");
    OperatorInfoMsg cached;
    // Reading the cache text back must not take off the remaining level. If it did, a name would
    // lose one level of escaping between the live list and the cached one.
    cached.Restore(once.GetXmlText());
    ASSERT_EQ(cached.operators.size(), 1u);
    EXPECT_EQ(cached.operators[0].ona, "R&amp;D");
}

TEST_F(OperatorMessages, OperatorStatusCopiesTheOperatorAndItsGroups) {
    // The stand-in stamps the message with its own clock: the start lies a day and more before.
    const std::string dayAgo = std::to_string(testservice::SessionStore::NowMs() - 90'061'000);
    // The attributes hold what the service sends, status and lot what the operator must hold
    // afterwards. The lot values differ because the client translates the number: 3 gives 1, 4
    // gives 2, 9 gives 3, and 6 gives 0.
    struct Case {
        const char* name;
        const char* id;
        std::string attrs;
        int status;
        int lot;
    } cases[] = {
        {"unknown operator, busy a day and more", "30",
         "ona=\"Zed\" otp=\"5\" sta=\"2\" lot=\"3\" opStatusTime=\"" + dayAgo + "\"", 2, 1},
        {"no status leaves it offline", "31", "lot=\"6\"", 0, 0},
        {"status -1 keeps the status", "32", "sta=\"-1\" lot=\"9\"", 7, 3},
        {"custom status", "33", "sta=\"1001\" lot=\"4\"", 1001, 2},
    };
    // Operator 32 must exist with a status of its own before the loop, or the row with status -1
    // would have nothing to keep. The other three ids are unknown at first, so those rows also
    // show that the message creates the operator.
    Colleague("32", 7);
    for (const Case& c : cases) {
        ASSERT_TRUE(Deliver(OperatorMsg(804, std::string("oid=\"") + c.id + "\" " + c.attrs))) << c.name;
        const Operator* op = agent->GetOperatorByID(c.id);
        ASSERT_NE(op, nullptr) << c.name;
        EXPECT_EQ(op->status, c.status) << c.name;
        EXPECT_EQ(op->lot, c.lot) << c.name;
    }
    // Whole days count: 1 day 1 h 1 min 1 s.
    EXPECT_NEAR(agent->GetOperatorByID("30")->statusSeconds, 90061, 2);
    // This message had no opStatusTime, so there is no start to count from and the duration stays
    // 0.
    EXPECT_EQ(agent->GetOperatorByID("31")->statusSeconds, 0);
    EXPECT_EQ(agent->GetOperatorByID("30")->name, "Zed");
    EXPECT_EQ(agent->GetOperatorByID("30")->type, 5);

    // Groups follow the message: the operator leaves the groups no longer listed.
    ASSERT_TRUE(Deliver(OperatorMsg(804, "oid=\"30\" sta=\"1\" skillID=\"7|8\"")));
    // Membership is held twice, as ids in the group and as group ids in the operator. Both sides
    // have to change together, so the groups are checked here and the operator's own set at the
    // end.
    EXPECT_TRUE(agent->SkillMap["7"].memberIds.count("30"));
    EXPECT_TRUE(agent->SkillMap["8"].memberIds.count("30"));
    ASSERT_TRUE(Deliver(OperatorMsg(804, "oid=\"30\" sta=\"1\" skillID=\"8\"")));
    EXPECT_FALSE(agent->SkillMap["7"].memberIds.count("30"));
    EXPECT_TRUE(agent->SkillMap["8"].memberIds.count("30"));
    // The set is replaced, not added to: after 7|8 and then 8 it holds just 8.
    EXPECT_EQ(agent->GetOperatorByID("30")->skillIds, std::set<std::string>{"8"});
}

TEST_F(OperatorMessages, OwnStatusRaisesItsEventAndChatCountsMove) {
    Events events({MSG_ON_OPERATOR_STATUS_INFO});
    ASSERT_TRUE(Deliver(OperatorMsg(804, "oid=\"12\" sta=\"3\" lot=\"2\"")));
    // Id 12 is the signed-in operator, so the message changes LoginOperator itself, and that
    // change is what the bus event announces.
    EXPECT_EQ(agent->LoginOperator->status, 3);
    EXPECT_EQ(events.Count(MSG_ON_OPERATOR_STATUS_INFO), 1u);

    Operator* bob = Colleague("13");
    // The rows build on each other, so their order matters. The count is set to 4, rises to 5 on
    // status 1, falls to 4 on status 2, is set to 0 by an empty count, stays at 0 instead of going
    // negative, ignores status 7, and is set to 3 because a status that is no number is taken as
    // 0.
    struct Case {
        std::string attrs;
        int count;
    } cases[] = {{"sta=\"0\" count=\"4\"", 4}, {"sta=\"1\"", 5}, {"sta=\"2\"", 4},
                 {"sta=\"0\" count=\"\"", 0},  {"sta=\"2\"", 0}, {"sta=\"7\"", 0},
                 {"sta=\"x\" count=\"3\"", 3}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Deliver(OperatorMsg(8012, "oid=\"13\" " + c.attrs)));
        EXPECT_EQ(bob->chatCount, c.count) << c.attrs;
    }
}

TEST_F(OperatorMessages, OnlineOperatorOnTheAutomaticListIsMonitored) {
    // The service needs an account for operator 13, as the monitor request further down names that
    // operator.
    testservice::Account bob;
    bob.companyId = "8001";
    bob.account = "bob";
    bob.operatorId = "13";
    service.AddAccount(bob);
    // The client's side of the permission is made up of a function code for the company, a right
    // for the operator and the switch in the general settings. They are set before the list
    // arrives, so the status message alone decides when the request goes out.
    agent->FunctionCtrl = std::make_unique<FunctionControl>();
    agent->FunctionCtrl->ApplyCodes({"101_1"}, {});
    ApplyOperatorRightsCodes(agent->LoginOperator->rights, {"1_2"});
    AppConfig::GetGeneralConfig()->IsAutoMonitorOtherOp = true;
    // The blank after the comma is deliberate: the list must still split into two entries.
    ASSERT_TRUE(Deliver(OperatorMsg(877, "oplist=\"13, 14\"")));
    EXPECT_EQ(agent->AutoMonitorList.size(), 2u);
    // Taken before the offline message, so the command found below is the first one that either
    // status message caused.
    size_t before = service.RequestCount();
    ASSERT_TRUE(Deliver(OperatorMsg(804, "oid=\"13\" sta=\"0\"")));  // offline: not monitored
    ASSERT_TRUE(Deliver(OperatorMsg(804, "oid=\"13\" sta=\"1\"")));
    auto sent = AwaitCommand(401, before);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Param("operatorID"), "13");
    EXPECT_EQ(sent->Param("monitor"), "1");
    // The service refuses (its account lacks the right): the operator may be tried again.
    EXPECT_FALSE(agent->MonitoredOperators.count("13"));

    // A copy of the service's own account for operator 12 is changed and added again. This gives
    // the right on the service side, which the client-side codes set above do not touch.
    testservice::Account alice = *service.GetWorld().Accounts().FindOperator("12");
    alice.plg = "1_2";
    service.AddAccount(alice);
    // The starting point moves forward. Otherwise the refused request from the first attempt would
    // satisfy the second wait.
    before = service.RequestCount();
    // Status 12 is neither 0 nor 1, and it starts monitoring too: the attempt does not depend on
    // the plain online status.
    ASSERT_TRUE(Deliver(OperatorMsg(804, "oid=\"13\" sta=\"12\"")));
    ASSERT_TRUE(AwaitCommand(401, before));
    // After an accepted request the operator stays in the map and carries the flag. The refusal
    // above left no entry, which is why this second attempt was possible.
    EXPECT_TRUE(agent->MonitoredOperators.count("13"));
    EXPECT_TRUE(agent->GetOperatorByID("13")->auxFlag);
    // The settings are reached through a static call and outlast this fixture, so the switch goes
    // back for the tests that follow.
    AppConfig::GetGeneralConfig()->IsAutoMonitorOtherOp = false;
}

// ---------------------------------------------------------------- person and account notices

TEST_F(OperatorMessages, AccountPictureInvisibilityAndCallerNames) {
    Events events({MSG_ON_ACCOUNT_TYPE_INFO, MSG_HEAD_SHOT_INFO, MSG_ON_UPDATE_USER_NAME});
    ASSERT_TRUE(Deliver(OperatorMsg(833, "atp=\"2\" ana=\"acc\"", "notice")));
    auto* account = Last<COnAccountTypeInfo>(events, MSG_ON_ACCOUNT_TYPE_INFO);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->m_nShow, 1);  // missing "sg": hide
    EXPECT_EQ(account->m_strNotice, "notice");
    ASSERT_TRUE(Deliver(OperatorMsg(8086, "avatarUrl=\"http://p/a.jpg\" type=\"jpg\"")));
    EXPECT_EQ(events.Count(MSG_HEAD_SHOT_INFO), 1u);
    // Text that is no number reads as 0, which means not invisible.
    ASSERT_TRUE(Deliver(OperatorMsg(8084, "loginHide=\"x\"")));
    EXPECT_EQ(AppConfig::GetGeneralConfig()->InvisibleFlag, 0);
    ASSERT_TRUE(Deliver(OperatorMsg(8084, "loginHide=\"1\"")));
    EXPECT_EQ(AppConfig::GetGeneralConfig()->InvisibleFlag, 1);
    // Put back because the general settings are shared with later tests.
    AppConfig::GetGeneralConfig()->InvisibleFlag = 0;

    // The caller's name arrives in full and masked. An operator of type 4 sees the masked one
    // unless the right 108_2 is held, while type 5 sees the full name without any right.
    struct Case {
        int type;
        const char* right;
        const char* shown;
    } cases[] = {{4, "", "张**"}, {4, "108_2", "张三"}, {5, "", "张三"}};
    for (const Case& c : cases) {
        agent->LoginOperator->type = c.type;
        // Rights from the row before must go first, or the last row would pass because of 108_2
        // and not because of the type.
        ClearOperatorRights(agent->LoginOperator->rights);
        if (*c.right) ApplyOperatorRightsCodes(agent->LoginOperator->rights, {c.right});
        ASSERT_TRUE(Deliver(OperatorMsg(8131, "ph=\"138\" na=\"张三\" hideNa=\"张**\" cid=\"c1\"")));
        // Events pile up over the rows, so the newest one is the answer to the message just
        // delivered.
        auto* name = Last<COnUpdateUserName>(events, MSG_ON_UPDATE_USER_NAME);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->m_strName, c.shown) << c.type << c.right;
        EXPECT_EQ(name->m_strCid, "c1");
    }
}

// ---------------------------------------------------------------- person logged out

TEST_F(OperatorMessages, VisitorDeparturesByPersonType) {
    Events events({MSG_VISITOR_OFFLINE, MSG_ON_WAIT_FOR_EVALUE_COMING, MSG_ON_CREATED_WORKORDER,
                   MSG_ON_AI_SUMMARY_RST});
    // The hook answers yes to the check for a work order, which the channel visitor's departure
    // below relies on. It is set through a static call, so it is taken out again at the end of the
    // test.
    Listener::SetWorkOrderForChatCheck([] { return true; });

    // 0: the chat ends and goes to the history.
    Visitor* a = AddVisitor("va");
    VChatItems* ended = OpenChat(a, agent->LoginOperator.get(), "chat-a");
    a->state = VisitorState::Chatting;
    ASSERT_TRUE(Deliver(OperatorMsg(806, "id=\"va\" ptp=\"0\"")));
    EXPECT_EQ(a->currentChat, nullptr);
    // The history is asserted first because the next lines read its last entry, which would be
    // undefined on an empty container.
    ASSERT_EQ(a->pastChats.size(), 1u);
    EXPECT_GT(a->pastChats.back()->endTime, 0);
    // The operator's own set has to let go of the chat too, not just the visitor.
    EXPECT_FALSE(agent->LoginOperator->chats.count(ended));
    EXPECT_EQ(a->state, VisitorState::Ended);
    // Both times come from the same ending, so the visitor's departure and the chat's end agree
    // exactly.
    EXPECT_EQ(a->leaveTime, a->pastChats.back()->endTime);
    EXPECT_EQ(events.Count(MSG_VISITOR_OFFLINE), 1u);

    // 1 with a running chat: nothing but the reset.
    Visitor* b = AddVisitor("vb");
    OpenChat(b, agent->LoginOperator.get(), "chat-b");
    b->state = VisitorState::Chatting;
    // Set beforehand so that the reset can be seen. It is the one thing this message may change
    // while the chat is running.
    b->forbiddenWords = "w";
    ASSERT_TRUE(Deliver(OperatorMsg(806, "id=\"vb\" ptp=\"1\"")));
    EXPECT_EQ(b->state, VisitorState::Chatting);
    EXPECT_TRUE(b->forbiddenWords.empty());
    EXPECT_EQ(events.Count(MSG_VISITOR_OFFLINE), 1u);

    // 2, found by its channel account: evaluation queued, work order, AI summary fails, note.
    Visitor* c = AddVisitor("vc", "wechat");
    // The message below names this account and not the visitor id vc, so the visitor can be found
    // only through the channel account.
    c->SetImAccount("wechat", "wx-account");
    VChatItems* chat = OpenChat(c, agent->LoginOperator.get(), "chat-c");
    c->state = VisitorState::Chatting;
    SendInfo from;
    from.authorKind = 4;
    chat->AddTextItem(from, "hi", "", "", "", "");
    // One summary is still loading and one is finished. Only the loading one may be turned into an
    // error when the chat ends.
    chat->AddAISummaryItem(agent->OwnItem("M_sum"), "review", "loading", "{}", "");
    chat->AddAISummaryItem(agent->OwnItem("M_done"), "review", "success", "{}", "");
    // The type is sent with blanks around it.
    ASSERT_TRUE(Deliver(OperatorMsg(806, "id=\"wx-account\" ptp=\"2\" type=\" 1 \"")));
    EXPECT_EQ(c->state, VisitorState::Ended);
    EXPECT_EQ(agent->WaitForEvalueList->Count(), 1);
    EXPECT_EQ(events.Count(MSG_ON_WAIT_FOR_EVALUE_COMING), 1u);
    EXPECT_EQ(events.Count(MSG_ON_CREATED_WORKORDER), 1u);
    // Exactly one result is expected, for M_sum. A second event would mean that the finished
    // summary had been overwritten.
    ASSERT_EQ(events.Count(MSG_ON_AI_SUMMARY_RST), 1u);
    auto* summary = Last<CUpdateAiSummaryMsgParam>(events, MSG_ON_AI_SUMMARY_RST);
    EXPECT_EQ(summary->m_stParam.status, "error");
    EXPECT_EQ(summary->m_stParam.chatMsgId, "M_sum");
    EXPECT_EQ(c->pastChats.back()->closeText, "");  // not a WeCom visitor

    // 2 for a visitor still browsing the site: back to browsing, no departure.
    Visitor* d = AddVisitor("vd");
    // This flag is what sets the visitor apart from the one before: with the same person type 2,
    // it leads back to browsing and not to an ended chat.
    d->surferInfoSeen = true;
    d->state = VisitorState::Chatting;
    ASSERT_TRUE(Deliver(OperatorMsg(806, "id=\"vd\" ptp=\"2\"")));
    EXPECT_EQ(d->state, VisitorState::Browsing);
    // The value -1 stands for a visitor who has not left.
    EXPECT_EQ(d->leaveTime, -1);
    EXPECT_EQ(events.Count(MSG_VISITOR_OFFLINE), 2u);  // only a and c

    // An unknown type runs only the reset.
    Visitor* e = AddVisitor("ve");
    e->state = VisitorState::Chatting;
    ASSERT_TRUE(Deliver(OperatorMsg(806, "id=\"ve\" ptp=\"13\"")));
    EXPECT_EQ(e->state, VisitorState::Chatting);
    Listener::SetWorkOrderForChatCheck(nullptr);
}

TEST_F(OperatorMessages, OperatorDeparturesAndTheForcedOfflineNotice) {
    std::vector<std::string> notices;
    agent->NotifySystem = [&](const NotifySysParameter& n) { notices.push_back(n.content); };
    // In all three rows the operator goes offline. Type 3 keeps the monitoring entry, while types
    // 4 and 5 remove it.
    struct Case {
        const char* id;
        int ptp;
        bool stillMonitored;
    } cases[] = {{"13", 3, true}, {"14", 4, false}, {"15", 5, false}};
    for (const Case& c : cases) {
        Operator* op = Colleague(c.id);
        agent->MonitoredOperators.emplace(c.id, c.id);
        ASSERT_TRUE(Deliver(
            OperatorMsg(806, std::string("id=\"") + c.id + "\" ptp=\"" + std::to_string(c.ptp) + "\"")));
        EXPECT_EQ(op->status, 0) << c.ptp;
        EXPECT_EQ(agent->MonitoredOperators.count(c.id) == 1, c.stillMonitored) << c.ptp;
    }
    EXPECT_TRUE(notices.empty());  // another operator forced offline: no notice
    // Set to 1 so that the fall to 0 at the end is a real change and not just the starting value.
    agent->LoginOperator->status = 1;
    ASSERT_TRUE(Deliver(OperatorMsg(806, "id=\"12\" ptp=\"5\"")));
    // One entry in total: the three colleagues above added none, and the notice appears only when
    // the forced type 5 names the signed-in operator.
    EXPECT_EQ(notices, std::vector<std::string>{"被管理员强制下线"});
    EXPECT_EQ(agent->LoginOperator->status, 0);
}

// A login answer pushed in the poll that names another id for the signed-in operator: the chats
// stay registered under the operator they were opened with, so that closing, freeing and the
// operator's departure all find them.
TEST_F(OperatorMessages, PushedLoginAnswerKeepsTheSignedInOperatorsId) {
    Operator* me = agent->LoginOperator.get();
    Visitor* first = AddVisitor("v1");
    // Two chats are opened because they end in different ways: this one when its visitor leaves,
    // the second one when the operator goes offline.
    VChatItems* closed = OpenChat(first, me, "chat-1");
    first->state = VisitorState::Chatting;
    Visitor* second = AddVisitor("v2");
    VChatItems* open = OpenChat(second, me, "chat-2");
    second->state = VisitorState::Chatting;
    ASSERT_EQ(me->chats.size(), 2u);

    ASSERT_TRUE(
        Deliver(OperatorMsg(808, "rtp=\"1\" oid=\"99\" ptp=\"5\" role=\"lead\" sta=\"1\" plg=\"1_1\"")));
    // The operator object and the session context must both keep 12. If one of them took over 99,
    // lookups by id would no longer meet the registered chats.
    EXPECT_EQ(me->id, "12");
    EXPECT_EQ(SessionContext::GetInstance().GetCurrentOperatorId().value_or(""), "12");
    EXPECT_EQ(me->role, "lead") << "the rest of the answer is applied";
    EXPECT_EQ(me->type, 5);

    // The first chat ends and its visitor goes (freed with its chats).
    ASSERT_TRUE(Deliver(OperatorMsg(806, "id=\"v1\" ptp=\"0\"")));
    // The order matters: the chat must be out of the operator's set before its visitor is erased,
    // or the set would keep a pointer to freed memory for the departure that follows.
    EXPECT_FALSE(me->chats.count(closed));
    ASSERT_TRUE(agent->VisitorMap.Erase("v1"));

    // The operator goes offline, named by either id.
    ASSERT_GT(service.QueueMessage(sessionId, OperatorMsg(806, "id=\"99\" ptp=\"3\"")), 0);
    // Departures under both ids have been queued by now, so the checks below look at the state
    // after the pair.
    ASSERT_TRUE(Deliver(OperatorMsg(806, "id=\"12\" ptp=\"3\"")));
    EXPECT_TRUE(me->chats.empty());
    EXPECT_EQ(second->currentChat, nullptr);
    // One entry, although two departures were sent: the chat is filed in the history once.
    ASSERT_EQ(second->pastChats.size(), 1u);
    // The chat object itself moves to the history, so the pointer taken when it was opened is
    // still the right one.
    EXPECT_EQ(second->pastChats.back(), open);
    EXPECT_EQ(second->state, VisitorState::Ended);
}

// ---------------------------------------------------------------- system notices

TEST_F(OperatorMessages, SystemNoticeLevels) {
    Events events({MSG_SYSTEM_INFO, MSG_ON_OPERATOR_ME_LOGOUT});
    // Level 0 and a level that is no number both show no bubble and keep the copy text. Level 2
    // shows a bubble and drops the copy text. The contact flag needs exactly 1: the two rows that
    // send 01 do not set it.
    struct Case {
        const char* lev;
        bool bubble;
        const char* copy;
        bool cats;
    } cases[] = {{"0", false, "c", true}, {"abc", false, "c", false}, {"2", true, "", false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(
            Deliver(OperatorMsg(820,
                                std::string("lev=\"") + c.lev + "\" ftp=\"f\" copyContent=\"c\" cats=\"" +
                                    (c.cats ? "1" : "01") + "\"",
                                "text")));
        auto* info = Last<CSystemInfo>(events, MSG_SYSTEM_INFO);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->m_bBubble, c.bubble) << c.lev;
        EXPECT_EQ(info->m_strCopyText, c.copy) << c.lev;
        EXPECT_EQ(info->m_bContact, c.cats) << c.lev;
    }
    // Level 7 is unknown and raises nothing, so the count stays at the three from the loop.
    ASSERT_TRUE(Deliver(OperatorMsg(820, "lev=\"7\"")));
    EXPECT_EQ(events.Count(MSG_SYSTEM_INFO), 3u);

    // Level 4: offline, polling stopped, the server's text to the main window.
    agent->LoginOperator->status = 1;
    // The wait is for the logout event itself, since this message is the one that ends the
    // polling.
    service.QueueMessage(sessionId, OperatorMsg(820, "lev=\"4\"", "logged in elsewhere"));
    ASSERT_TRUE(loop.RunUntil([&] { return events.Count(MSG_ON_OPERATOR_ME_LOGOUT) == 1; }, 10s));
    auto* logout = Last<CNormalData>(events, MSG_ON_OPERATOR_ME_LOGOUT);
    EXPECT_EQ(logout->m_nValue, 4);
    EXPECT_EQ(logout->m_strValue, "logged in elsewhere");
    EXPECT_EQ(agent->LoginOperator->status, 0);
    // Counted after the logout was seen, so the loop below looks only at requests that came later.
    const size_t polls = service.RecordedRequests().size();
    // The condition is never true, so the loop runs for the full 200 ms and gives any further poll
    // time to show up.
    loop.RunUntil([] { return false; }, 200ms);
    size_t later = 0;
    for (size_t i = polls; i < service.RecordedRequests().size(); ++i)
        later += service.RecordedRequests()[i].cmd == 303;
    // One poll is allowed because it may already have been on its way when the logout was handled.
    EXPECT_LE(later, 1u);
}

TEST_F(OperatorMessages, NoticeIdsAndPictureNotices) {
    // With act 1 an id is added, with act 0 it is removed, and letter case does not count. A is
    // added, a is the same id again, B is added and removed as b, and C was never there. That
    // leaves A alone, in its first spelling.
    for (const char* m : {"id=\"A\" act=\"1\"", "id=\"a\" act=\"1\"", "id=\"B\" act=\"1\"",
                          "id=\"b\" act=\"0\"", "id=\"C\" act=\"0\""})
        ASSERT_TRUE(Deliver(OperatorMsg(8688, m)));
    EXPECT_EQ(agent->OpNotifyList, std::vector<std::string>{"A"});

    // Points the service at the test data in the source tree, so that it can serve a real picture
    // for the download.
    service.GetWorld().UpdateConfig([](testservice::ServiceConfig& c) {
        c.dataDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/data";
    });
    const std::string base = service.BaseUrl() + "/files/pictures/";
    // Only the first of the four may survive. The second repeats the picture with a show time of
    // 0, the third has a name that climbs out of the cache folder, and the fourth names a file the
    // service does not have.
    ASSERT_TRUE(Deliver(OperatorMsg(869, "imgUrlBase=\"" + base + "\"",
                                    "<i imgName=\"channel-web.png\" target=\"t\" desc=\"d\"/>"
                                    "<i imgName=\"channel-web.png\" showtime=\"0\"/>"
                                    "<i imgName=\"../escape.png\" showtime=\"5\"/>"
                                    "<i imgName=\"missing.png\" showtime=\"3\"/>")));
    // The pictures are downloaded after the message has been handled, so the list fills later and
    // has to be waited for.
    ASSERT_TRUE(loop.RunUntil([&] { return !agent->ImgNotifyList.empty(); }, 10s));
    ASSERT_EQ(agent->ImgNotifyList.size(), 1u);
    const ImgNotifyItem& picture = *agent->ImgNotifyList.front();
    // No show time was sent, which reads as -1 and not as 0.
    EXPECT_EQ(picture.showTime, -1);
    EXPECT_EQ(picture.target, "t");
    EXPECT_EQ(picture.localPath, (programDir / "Cache" / "channel-web.png").string());
    EXPECT_TRUE(std::filesystem::exists(picture.localPath));
    // This is where the name with the two dots would land if it were simply joined to the Cache
    // folder.
    EXPECT_FALSE(std::filesystem::exists(programDir / "escape.png"));

    // A message without pictures clears what the earlier one brought.
    ASSERT_TRUE(Deliver(OperatorMsg(869, "imgUrlBase=\"x\"")));
    EXPECT_TRUE(agent->ImgNotifyList.empty());
}

// ---------------------------------------------------------------- departments and skill groups

TEST_F(OperatorMessages, DepartmentTreeAndSkillGroupsAreReplacedWhole) {
    ASSERT_TRUE(Deliver(OperatorMsg(
        824, "", "<d id=\"1\" na=\"Sales\"><d id=\"11\" na=\"North\"/></d><d id=\"2\" na=\"IT\"/>")));
    ASSERT_NE(agent->GroupTree, nullptr);
    // The reference is good only until the next department message, which replaces the tree. Later
    // checks go through the agent again.
    GroupItems& top = agent->GroupTree->departments;
    ASSERT_EQ(top.size(), 2u);
    ASSERT_EQ(top[0]->children.size(), 1u);
    // The element for North carries no parent id; it is taken from the nesting.
    EXPECT_EQ(top[0]->children[0]->parentId, "1");
    ASSERT_TRUE(Deliver(OperatorMsg(824, "", "<d id=\"3\" na=\"HR\"/>")));
    ASSERT_EQ(agent->GroupTree->departments.size(), 1u);
    EXPECT_EQ(agent->GroupTree->departments[0]->name, "HR");
    ASSERT_TRUE(Deliver(OperatorMsg(824, "")));
    // An empty message leaves an empty tree, not a null one, so code that reads the tree needs no
    // separate case.
    ASSERT_NE(agent->GroupTree, nullptr);
    EXPECT_TRUE(agent->GroupTree->departments.empty());

    // A group that the next message does not list, to show that it disappears and is not merged.
    agent->SkillMap["old"].memberIds.insert("12");
    ASSERT_TRUE(Deliver(OperatorMsg(852, "", "<s id=\"5\" na=\"a\"/><s id=\"5\" na=\"b\"/>")));
    // The two entries are 5 and the ungrouped -1 that the client adds by itself. Group 5 was sent
    // twice and the later name wins.
    EXPECT_EQ(agent->SkillMap.size(), 2u);
    EXPECT_EQ(agent->SkillMap["5"].name, "b");
    EXPECT_EQ(agent->SkillMap["-1"].name, "未分组");
    ASSERT_TRUE(Deliver(OperatorMsg(852, "", "<s id=\"-1\" na=\"Loose\"/>")));
    // When the service sends its own group -1, its name is used in place of the built-in one.
    EXPECT_EQ(agent->SkillMap["-1"].name, "Loose");
}

// ---------------------------------------------------------------- edit notices

TEST_F(OperatorMessages, OperatorEditsWithAnUnknownOperationChangeNothing) {
    Operator* bob = Colleague("13");
    bob->skillIds = {"7"};
    agent->SkillMap["7"].memberIds = {"13"};
    // The last value is the delete operation with a blank in front. It is not trimmed, so it
    // counts as unknown and must not delete the operator.
    for (const char* operation : {"", "3", " 2"})
        ASSERT_TRUE(
            Deliver(OperatorMsg(8093, std::string("oid=\"13\" sid=\"9\" operation=\"") + operation + "\"")));
    EXPECT_EQ(bob->skillIds, std::set<std::string>{"7"});
    EXPECT_TRUE(agent->SkillMap["7"].memberIds.count("13"));
    // Asked with count on purpose: reading the map by index would create group 9 and hide the
    // answer.
    EXPECT_FALSE(agent->SkillMap.count("9"));

    ASSERT_TRUE(Deliver(OperatorMsg(
        8093, "oid=\"40\" ona=\"New\" otp=\"5\" sid=\"  \" gid=\"1|2\" sta=\"12\" operation=\"1\"")));
    Operator* created = agent->GetOperatorByID("40");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->type, 5);
    // The blank sid puts the new operator in the ungrouped set, and the next line checks the
    // group's side of it.
    EXPECT_EQ(created->skillIds, std::set<std::string>{"-1"});
    EXPECT_TRUE(agent->SkillMap["-1"].memberIds.count("40"));
    EXPECT_EQ(created->groupIds, (std::set<std::string>{"1", "2"}));
    EXPECT_EQ(created->status, 12);

    ASSERT_TRUE(Deliver(OperatorMsg(8093, "oid=\"13\" operation=\"2\"")));
    // Operation 2 does not remove the operator from the agent: the status becomes 5, the groups
    // let go of the id, and lookups still find it.
    EXPECT_EQ(bob->status, 5);
    EXPECT_FALSE(agent->SkillMap["7"].memberIds.count("13"));
    EXPECT_NE(agent->GetOperatorByID("13"), nullptr);
}

TEST_F(OperatorMessages, SkillAndDepartmentEdits) {
    Operator* a = Colleague("21");
    Operator* b = Colleague("22");
    a->skillIds = {"7"};
    b->skillIds = {"7", "8"};
    agent->SkillMap["7"].memberIds = {"21", "22"};
    agent->SkillMap["8"].memberIds = {"22"};
    ASSERT_TRUE(Deliver(OperatorMsg(8092, "id=\"7\" oids=\"22\" operation=\"5\"")));  // unknown: nothing
    EXPECT_EQ(a->skillIds, std::set<std::string>{"7"});
    // The id list is the group's full new membership. Operator 21 is missing and leaves, the
    // repeated 22 counts once, and 99 is filed although no such operator is known.
    ASSERT_TRUE(Deliver(OperatorMsg(8092, "id=\"7\" na=\"Seven\" oids=\"22,22,99\" operation=\"1\"")));
    EXPECT_EQ(a->skillIds, std::set<std::string>{"-1"});  // left its last group
    EXPECT_EQ(b->skillIds, (std::set<std::string>{"7", "8"}));
    EXPECT_EQ(agent->SkillMap["7"].memberIds, (std::set<std::string>{"22", "99"}));
    ASSERT_TRUE(Deliver(OperatorMsg(8092, "id=\"8\" operation=\"2\"")));
    EXPECT_FALSE(agent->SkillMap.count("8"));
    // Deleting group 8 also takes it out of its members' own sets. Operator 22 still has group 7
    // and so does not fall back to -1.
    EXPECT_EQ(b->skillIds, std::set<std::string>{"7"});
    ASSERT_TRUE(Deliver(OperatorMsg(8092, "oids=\"\" operation=\"0\"")));
    EXPECT_TRUE(agent->SkillMap.count("-1"));

    ASSERT_TRUE(Deliver(
        OperatorMsg(824, "", "<d id=\"1\" na=\"A\"><d id=\"11\" na=\"B\"/></d><d id=\"2\" na=\"C\"/>")));
    // The single edits below change this same list in place, so the reference stays valid through
    // them. A whole new tree would end that.
    GroupItems& top = agent->GroupTree->departments;
    ASSERT_TRUE(Deliver(OperatorMsg(8097, "id=\"11\" na=\"B2\" pid=\"2\"")));  // moved, renamed
    ASSERT_NE(FindGroupItem(top, "11"), nullptr);
    EXPECT_EQ(FindGroupItem(top, "11")->name, "B2");
    // Entry 1 is department 2, the new parent. Its single child shows that 11 was moved there.
    EXPECT_EQ(top[1]->children.size(), 1u);
    ASSERT_TRUE(Deliver(OperatorMsg(8097, "id=\"12\" na=\"D\" pid=\"1\" operation=\"0\"")));
    EXPECT_NE(FindGroupItem(top, "12"), nullptr);
    ASSERT_TRUE(Deliver(OperatorMsg(8097, "id=\"11\" pid=\"404\"")));  // parent not in the tree
    // With a parent that cannot be found the department is not left where it was: it drops out of
    // the tree.
    EXPECT_EQ(FindGroupItem(top, "11"), nullptr);
    ASSERT_TRUE(Deliver(OperatorMsg(8097, "id=\"1\" operation=\"2\"")));
    // Department 12 was placed under 1 and goes with it, which leaves department 2 as the only
    // root.
    EXPECT_EQ(FindGroupItem(top, "12"), nullptr);
    ASSERT_EQ(top.size(), 1u);

    Operator* c = Colleague("23");
    // Group 0 is not in the tree, so the name has to come from the other id, 2, which is called C.
    c->groupIds = {"0", "2"};
    EXPECT_EQ(agent->GetOperatorDeptName(c), "C");
    EXPECT_EQ(agent->GetOperatorDeptName(nullptr), "");
}

// ---------------------------------------------------------------- custom statuses, flow, buttons

TEST_F(OperatorMessages, CustomStatusesFlowCapacityAndBadges) {
    Events events({MSG_CUSTOM_STATUS_INFO, MSG_ON_FLOW_CAPACITY_INFO, MSG_ON_FOLLOW_UP_NUM_UPDATE});
    ASSERT_TRUE(Deliver(OperatorMsg(8087, "",
                                    "<s name=\"Lunch\" statusCode=\"1001\" iconPath=\"http://i/1\"/>"
                                    "<s name=\"Call\" statusCode=\"1002\" iconType=\"gif\"/>")));
    auto* statuses = Last<CCustomStatusInfo>(events, MSG_CUSTOM_STATUS_INFO);
    ASSERT_NE(statuses, nullptr);
    // The payload owns its copies: the message is gone by now.
    ASSERT_EQ(statuses->m_lstStatus.size(), 2u);
    EXPECT_EQ(statuses->m_lstStatus[0].name, "Lunch");
    EXPECT_EQ(statuses->m_lstStatus[1].iconType, "gif");

    // Five billion does not fit in 32 bits, so this catches a counter that is read or stored too
    // narrowly. The total that was not sent must read as 0.
    ASSERT_TRUE(Deliver(OperatorMsg(831, "bnfc=\"5000000000\" cfc=\"3\"")));
    auto* flow = Last<COnFlowCapacityInfo>(events, MSG_ON_FLOW_CAPACITY_INFO);
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->m_nBnfc, 5000000000LL);
    EXPECT_EQ(flow->m_nTfc, 0);
    EXPECT_EQ(flow->m_nCfc, 3);

    ASSERT_TRUE(Deliver(OperatorMsg(8026, "count=\"4\" urlKey=\"k\"", "t")));
    auto* badge = Last<CFollowUpNumUpdateData>(events, MSG_ON_FOLLOW_UP_NUM_UPDATE);
    ASSERT_NE(badge, nullptr);
    // The count is passed on as the text that arrived, not as a number.
    EXPECT_EQ(badge->m_strCount, "4");
}

TEST_F(OperatorMessages, ServerButtonsAreAnnouncedOncePerPage) {
    Events events(
        {MSG_MY_DY_ADD_BUTTON, MSG_ON_MY_DY_ADD_BUTTON_COMPLETED, MSG_ON_DOWNLOAD_NAVIGATION_ICO_COMPLETED});
    // The first button tests the conversions: a percent-encoded name, a command of blanks only, an
    // open style of 3 and a refresh value with a capital letter. The second one has the plain
    // values to compare with.
    const std::string buttons =
        "<b name=\"A%20b\" buttonType=\"4\" urlKey=\"k1\" cmd=\"  \" openstyle=\"3\" refresh=\"False\"/>"
        "<b urlKey=\"k2\" buttonType=\"5\" icon=\"http://i/2\" ext=\"jpg\" refresh=\"false\"/>";
    ASSERT_TRUE(Deliver(OperatorMsg(8022, "", buttons)));
    ASSERT_EQ(events.Count(MSG_MY_DY_ADD_BUTTON), 2u);
    EXPECT_EQ(events.Count(MSG_ON_MY_DY_ADD_BUTTON_COMPLETED), 1u);
    // The completed notice follows the buttons, so the first event is the first button in message
    // order.
    auto* first = dynamic_cast<CmyDyAddButton*>(events.got[0].get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_info.name, "A b");
    // The type is translated on the way: 4 from the service becomes 3 here, and 5 becomes 1 for
    // the second button.
    EXPECT_EQ(first->m_info.type, 3);
    // A command of blanks only counts as missing and is replaced by this default.
    EXPECT_EQ(first->m_info.cmd, "3018");
    EXPECT_EQ(first->m_info.openStyle, 2);
    // Only the exact lower-case word false switches refresh off. The capital letter in the first
    // button therefore leaves it on.
    EXPECT_TRUE(first->m_info.refresh);
    auto* second = Last<CmyDyAddButton>(events, MSG_MY_DY_ADD_BUTTON);
    EXPECT_EQ(second->m_info.type, 1);
    EXPECT_FALSE(second->m_info.refresh);

    // Again: the windows are not handed the same pages twice.
    ASSERT_TRUE(Deliver(OperatorMsg(8022, "", buttons)));
    EXPECT_EQ(events.Count(MSG_MY_DY_ADD_BUTTON), 2u);
    // The completed notice still comes with each message, even when there was no new page to
    // announce.
    EXPECT_EQ(events.Count(MSG_ON_MY_DY_ADD_BUTTON_COMPLETED), 2u);

    // A navigation button with an icon sends the list through the icon download.
    ASSERT_TRUE(Deliver(OperatorMsg(
        8022, "", "<b urlKey=\"nav\" buttonType=\"1\" icon=\"" + service.BaseUrl() + "/files/none.png\"/>")));
    ASSERT_TRUE(
        loop.RunUntil([&] { return events.Count(MSG_ON_DOWNLOAD_NAVIGATION_ICO_COMPLETED) == 1; }, 10s));
    // The navigation button does not appear as an added button; the count is still the two from
    // the first message.
    EXPECT_EQ(events.Count(MSG_MY_DY_ADD_BUTTON), 2u);
    // The window that receives the notice owns the download task.
    auto* done = Last<CNormalPtrData>(events, MSG_ON_DOWNLOAD_NAVIGATION_ICO_COMPLETED);
    ASSERT_NE(done, nullptr);
    // The test takes the window's part here. The cast must name the exact type that was stored,
    // since a static cast from an untyped pointer checks nothing.
    delete static_cast<DownloadNavigationIco*>(done->m_pData);
}

// ---------------------------------------------------------------- operator-to-operator messages

TEST_F(OperatorMessages, OperatorMessagesAreFiledByTargetKind) {
    Events events({MSG_OPERATOR_SEND_MSG_TO_ME});
    std::vector<NotifyChatParameter> notices;
    agent->NotifyChat = [&](const NotifyChatParameter& n) { notices.push_back(n); };
    Colleague("13")->name = "Bob";
    // Membership in g1 decides between the two group rows below: the message for g1 is filed, the
    // one for g2 is dropped.
    agent->LoginOperator->skillIds = {"g1"};
    // A message is filed under its target type and an id: the sender for type 1, the group for
    // type 2, and an empty id when no type is sent. An unknown sender, a foreign group or type 9
    // files nothing. Only the type 1 title carries the sender's name.
    struct Case {
        std::string attrs;
        bool filed;
        OpChatID key;
        const char* title;
    } cases[] = {
        {"fid=\"13\" totype=\"1\"", true, OpChatID{1, "13"}, "客服 Bob"},
        {"fid=\"99\" totype=\"1\"", false, {}, ""},
        {"fid=\"13\" totype=\"2\" skillID=\"g1\"", true, OpChatID{2, "g1"}, "客服 "},
        {"fid=\"13\" totype=\"2\" skillID=\"g2\"", false, {}, ""},
        {"fid=\"13\"", true, OpChatID{0, ""}, "客服 "},
        {"fid=\"13\" totype=\"9\"", false, {}, ""},
    };
    for (const Case& c : cases) {
        // The events of earlier rows are still there, so the difference is checked and not the
        // total.
        const size_t before = events.Count(MSG_OPERATOR_SEND_MSG_TO_ME);
        ASSERT_TRUE(Deliver(OperatorMsg(825, c.attrs, "<b>hi</b><script>x()</script>")));
        EXPECT_EQ(events.Count(MSG_OPERATOR_SEND_MSG_TO_ME) - before, c.filed ? 1u : 0u) << c.attrs;
        if (!c.filed) continue;
        OChatItems* chat = agent->GetOpChatItems(c.key);
        ASSERT_FALSE(chat->items.empty()) << c.attrs;
        const std::string shown = chat->items.back()->ToJson(false);
        // The script element is cleaned out of what the chat shows, while the event below carries
        // the body just as it came.
        EXPECT_EQ(shown.find("<script>"), std::string::npos) << shown;
        EXPECT_EQ(notices.back().title, c.title) << c.attrs;
        auto* payload = Last<COperatorSendMsgToMe>(events, MSG_OPERATOR_SEND_MSG_TO_ME);
        EXPECT_EQ(payload->m_strBody, "<b>hi</b><script>x()</script>");
    }
}

// ---------------------------------------------------------------- monitored chats

TEST_F(OperatorMessages, CopiesOfWatchedChatsAreMirroredByDirection) {
    Operator* bob = Colleague("13");
    bob->auxFlag = true;  // already watched
    Visitor* web = AddVisitor("w1");
    OpenChat(web, bob, "mid-w1");
    Visitor* im = AddVisitor("im1", "wechat");
    OpenChat(im, bob, "mid-im1");
    web->state = im->state = VisitorState::Monitored;
    // The types ftp and ttp give the direction: 2 and 6 are the web and channel visitors, 4 and 5
    // the operator's side. What a visitor wrote gets author kind 4, what the operator wrote gets
    // 3. The last three rows have an unknown sender type, visitor and operator, and add nothing.
    struct Case {
        std::string attrs;
        std::string inner;
        Visitor* into;  // null: nothing is added anywhere
        int kind;
        int authorKind;
        std::string authorId;
        std::string authorName;
    } cases[] = {
        {"ftp=\"2\" ttp=\"4\" fid=\"w1\" tid=\"13\" type=\"0\"", "hi", web, kMsgText, 4, "w1", ""},
        {"ftp=\"4\" ttp=\"2\" fid=\"13\" tid=\"w1\" type=\"0\"", "hello", web, kMsgText, 3, "13", ""},
        {"ftp=\"5\" ttp=\"2\" fid=\"13\" tid=\"w1\" type=\"1\" mediaUrl=\"http://m/p.png\" width=\"10\" "
         "height=\"20\"",
         "", web, kMsgText, 3, "13", ""},  // pictures are shown as text items
        {"ftp=\"2\" ttp=\"4\" fid=\"w1\" tid=\"13\" act=\"0\" sender=\"he\" fileName=\"a.pdf\" fileId=\"F1\"",
         "", web, kMsgFile, 4, "w1", ""},
        {"ftp=\"6\" ttp=\"4\" fid=\"im1\" tid=\"13\" type=\"0\"", "hey", im, kMsgText, 4, "im1", ""},
        {"ftp=\"4\" ttp=\"6\" fid=\"13\" tid=\"im1\" type=\"0\" opSendType=\"1\"", "ok", im, kMsgText, 3,
         "13", "小红书账号中回复"},
        {"ftp=\"1\" ttp=\"4\" fid=\"w1\" tid=\"13\" type=\"0\"", "x", nullptr, 0, 0, "", ""},
        {"ftp=\"2\" ttp=\"4\" fid=\"nobody\" tid=\"13\" type=\"0\"", "x", nullptr, 0, 0, "", ""},
        {"ftp=\"4\" ttp=\"2\" fid=\"99\" tid=\"w1\" type=\"0\"", "x", nullptr, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        // Both chats are counted before each message, so a copy that lands in the wrong one shows
        // up as well.
        const size_t webItems = web->currentChat->items.size(), imItems = im->currentChat->items.size();
        ASSERT_TRUE(Deliver(OperatorMsg(814, c.attrs + " chatMsgId=\"C1\"", c.inner)));
        EXPECT_EQ(web->currentChat->items.size() - webItems, c.into == web ? 1u : 0u) << c.attrs;
        EXPECT_EQ(im->currentChat->items.size() - imItems, c.into == im ? 1u : 0u) << c.attrs;
        // The count checks above do not stop the test on failure, so the list may still be empty
        // here, and reading its last item would be undefined.
        if (!c.into || c.into->currentChat->items.empty()) continue;
        ChatItem& item = *c.into->currentChat->items.back();
        ASSERT_NE(item.payload, nullptr) << c.attrs;
        EXPECT_EQ(item.payload->kind, c.kind) << c.attrs;
        EXPECT_EQ(item.authorKind, c.authorKind) << c.attrs;
        EXPECT_EQ(item.authorId, c.authorId) << c.attrs;
        EXPECT_EQ(item.authorName, c.authorName) << c.attrs;
        EXPECT_EQ(item.chatMsgId, "C1");
        const std::string shown = item.ToJson(false);
        // Text rows must show their text, the file row its name, and the picture row, which has no
        // text, its width and height as 10,20.
        EXPECT_NE(shown.find(c.inner.empty() ? (c.kind == kMsgFile ? "a.pdf" : "10,20") : c.inner),
                  std::string::npos)
            << shown;
    }
}

// ---------------------------------------------------------------- settings messages

TEST_F(OperatorMessages, CompanyConfigurationKeepsLimitsItDoesNotCarry) {
    Events events({MSG_ID_86});
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    // Known starting values that differ from those in the message, so that taking them over can be
    // seen.
    general->MaxSendMsgLength = 1024;
    agent->MaxSendFileLength = 5;
    ASSERT_TRUE(
        Deliver(OperatorMsg(829,
                            "maxSendMsgLength=\"2000\" maxSendFileLength=\"20\" dfurl=\"http://d/\" "
                            "cname=\"c\" waterMark=\"1\" validFileSuffix=\"jpg,doc\" ability=\"x\"")));
    EXPECT_EQ(general->MaxSendMsgLength, 2000);
    EXPECT_EQ(agent->MaxSendFileLength, 20);
    EXPECT_EQ(agent->DownloadFileUrl, "http://d/");
    EXPECT_EQ(agent->AcceptFileSuffixes, "jpg,doc");
    // The ability sent is x, which is not a usable number, and the value falls back to 3.
    EXPECT_EQ(agent->AbilityValue, "3");
    EXPECT_TRUE(agent->IsShowWatermark());
    // This message leaves out the text limit and sends a file limit that is no number. Both
    // earlier values must stand. The watermark is different: anything but exactly 1, here 01,
    // turns it off.
    ASSERT_TRUE(Deliver(OperatorMsg(829, "maxSendFileLength=\"big\" waterMark=\"01\"")));
    EXPECT_EQ(general->MaxSendMsgLength, 2000);
    EXPECT_EQ(agent->MaxSendFileLength, 20);
    EXPECT_FALSE(agent->IsShowWatermark());
    ASSERT_EQ(events.Count(MSG_ID_86), 2u);
    EXPECT_FALSE(Last<CNormalBoolData>(events, MSG_ID_86)->m_bValue);
    // The text limit belongs to the shared settings and returns to the value the test began with.
    general->MaxSendMsgLength = 1024;
}

TEST_F(OperatorMessages, SwitchAndLimitMessages) {
    // The condition is a function because it may be read only after its message was delivered. The
    // rows share one agent, so some start from what an earlier row left behind.
    struct Case {
        std::string element;
        std::function<bool()> holds;
        const char* what;
    } cases[] = {
        {OperatorMsg(8130, "enable=\"x\""), [&] { return agent->GetSatisfactionSwitch(); },
         "no number leaves it on"},
        {OperatorMsg(8130, "enable=\"-1\""), [&] { return !agent->GetSatisfactionSwitch(); },
         "negative turns it off"},
        {OperatorMsg(8067, ""), [&] { return agent->WithdrawEnabled && agent->WithdrawTimeLimit == -1; },
         "withdraw"},
        {OperatorMsg(8067, "enable=\"0\" time=\"120\""),
         [&] { return !agent->WithdrawEnabled && agent->WithdrawTimeLimit == 120; }, "withdraw off"},
        {OperatorMsg(8104, "fsu=\"http://fs/up?\""),
         [&] { return SessionContext::GetInstance().GetFileServerUrl() == "http://fs/up?"; }, "file server"},
        {OperatorMsg(8014, "enable=\"2\" words=\"a&amp;amp;b\" wecomWords=\"w\"", "xx not allowed"),
         [&] {
             // Only 1 switches the words on, so 2 counts as off, yet both lists are still stored.
             // The first is escaped twice and must come out with a single ampersand.
             return !agent->ForbiddenWordsEnabled && agent->ForbiddenWords == "a&b" &&
                    agent->WeComForbiddenWords == "w";
         },
         "company words"},
        {OperatorMsg(8090, "chaterOverEnable=\"1\""),
         [&] {
             // The limit is kept multiplied by 1000. Without one it reads -1000, and the switch
             // goes off although the message asked for on.
             return !agent->LoginOperator->chaterOverEnable && agent->LoginOperator->chaterOverTime == -1000;
         },
         "no limit turns the switch off"},
        {OperatorMsg(8090, "chaterOverEnable=\"1\" chaterOverTime=\"x\""),
         [&] { return agent->LoginOperator->chaterOverTime == -1000; }, "no number drops the message"},
        {OperatorMsg(8090, "chaterOverEnable=\"1\" chaterOverTime=\"30\""),
         [&] {
             // The 30 of the message is stored as 30000.
             return agent->LoginOperator->chaterOverEnable && agent->LoginOperator->chaterOverTime == 30000;
         },
         "limit"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Deliver(c.element)) << c.what;
        EXPECT_TRUE(c.holds()) << c.what;
    }
    Visitor* v = AddVisitor("vf");
    ASSERT_TRUE(Deliver(OperatorMsg(8014, "vid=\"vf\" enable=\"1\" words=\"bad\"", "no")));
    EXPECT_EQ(v->forbiddenWords, "bad");
    EXPECT_FALSE(agent->ForbiddenWordsEnabled);  // a visitor's words leave the company's
}

TEST_F(OperatorMessages, AutoRepliesOfTheCompanyAndOfTheOperator) {
    TAutoAnswerConfig* config = AppConfig::GetAutoAnswerConfig();
    // The record is shared and may hold values from other tests, so the owner switch and the
    // operator's own replies are reset first.
    config->IsCompanyManaged = false;
    config->Own = TAutoAnswerConfig::AutoAnswer{};
    ASSERT_TRUE(Deliver(OperatorMsg(
        8008, "dt=\"9\"", "<welcome>Hi%20there</welcome><frc>one</frc><trc>three</trc><src> </src>")));
    EXPECT_FALSE(config->IsCompanyManaged);  // no switch: the operator's own replies stay
    // The reply made of a blank is left out, and the other two keep their order.
    EXPECT_EQ(config->Company.Response, (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(config->Company.Welcome, "Hi there");
    ASSERT_TRUE(Deliver(OperatorMsg(8008, "ar=\"1\" dt=\"9\" rt=\"2\"")));
    EXPECT_TRUE(config->IsCompanyManaged);
    // The timeout comes from dt, which is 9, and not from rt.
    EXPECT_EQ(config->GetResponseTimeout(), 9);
    // Back to the operator's own record, since the getters below read whichever record is active.
    config->IsCompanyManaged = false;

    // The service holds the operator's settings: they overwrite the active record.
    ASSERT_TRUE(Deliver(OperatorMsg(
        8091, "serverhassave=\"1\" isWel=\"1\" wel=\"W\" isRes=\"1\" res=\"r1%0Ar2\" resS=\"30\"")));
    EXPECT_TRUE(config->GetAutoWelcome());
    EXPECT_EQ(config->GetWelcome(), "W");
    // The encoded line feed separates the replies, so one attribute gives two entries.
    EXPECT_EQ(config->Own.Response, (std::vector<std::string>{"r1", "r2"}));
    // The 30 from the operator's record is read now, not the company's 9, which shows that the
    // active record changed.
    EXPECT_EQ(config->GetResponseTimeout(), 30);

    // It holds none: the client's values go up, in a file that holds only them.
    AppConfig::GetGeneralConfig()->InvitedChatHint = "secret-ish";
    // Saving puts the hint into the settings on disk. Without it, its absence from the uploaded
    // file would prove nothing.
    AppConfig::GetGeneralConfig()->SaveConfig();
    const size_t before = service.RequestCount();
    ASSERT_TRUE(Deliver(OperatorMsg(8091, "serverhassave=\"0\" wel=\"ignored\"")));
    auto sent = AwaitCommand(3060, before);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Param("isWel"), "1");
    // The text sent in the message is not taken over: the client uploads the W it already held.
    EXPECT_EQ(sent->Param("wel"), "W");
    EXPECT_EQ(sent->Param("resS"), "30");
    ASSERT_EQ(sent->files.size(), 1u);
    EXPECT_NE(sent->files[0].content.find("[AutoAnswer]"), std::string::npos);
    EXPECT_EQ(sent->files[0].content.find("InvitedChatHint"), std::string::npos);
    EXPECT_EQ(sent->files[0].content.find("[General]"), std::string::npos);
}

TEST_F(OperatorMessages, PersonalAiSettingsOnlyFromTheirConfigurationType) {
    Events events({MSG_ON_PERSONAL_CONFIG_MSG});
    // The quotes are escaped because the JSON travels as XML text. Switches and times are given as
    // strings here, and as plain numbers in the last message of this test.
    const std::string json =
        "{&quot;reviewEnable&quot;:&quot;1&quot;,&quot;reviewTime&quot;:&quot;15&quot;,"
        "&quot;textCorrectEnable&quot;:&quot;1&quot;}";
    ASSERT_TRUE(Deliver(OperatorMsg(8263, "configType=\"2029\"", json)));
    EXPECT_TRUE(agent->PersonalAIConfig.reviewEnabled);
    EXPECT_EQ(agent->PersonalAIConfig.reviewTime, 15);
    // The edit copy is filled along with the active one, so it starts from the same values.
    EXPECT_TRUE(agent->PersonalAIConfigEdit.textCorrectionEnabled);
    ASSERT_TRUE(Deliver(OperatorMsg(8263, "configType=\"2030\"", json)));
    EXPECT_TRUE(agent->PersonalAIConfig.reviewEnabled);  // another type wipes nothing
    EXPECT_EQ(events.Count(MSG_ON_PERSONAL_CONFIG_MSG), 1u);
    // A number beyond 64 signed bits is no review time: the default, not a throw.
    ASSERT_TRUE(
        Deliver(OperatorMsg(8263, "configType=\"2029\"",
                            "{&quot;reviewEnable&quot;:1,&quot;reviewTime&quot;:18446744073709551615}")));
    EXPECT_TRUE(agent->PersonalAIConfig.reviewEnabled);
    // The number is 2 to the power of 64 minus 1, about twice the largest signed value. The
    // earlier 15 is not kept either.
    EXPECT_EQ(agent->PersonalAIConfig.reviewTime, 0);
    EXPECT_EQ(events.Count(MSG_ON_PERSONAL_CONFIG_MSG), 2u);
}

TEST_F(OperatorMessages, EmoticonNoticesUseTheirServices) {
    std::vector<std::string> reloads;
    agent->ReloadEmotion = [&](const std::string& url) { reloads.push_back(url); };
    // The address is decoded in two steps: first the percent codes, which leave an escaped
    // ampersand in the query, and then that escape.
    ASSERT_TRUE(Deliver(OperatorMsg(8039, "furl=\"http%3A%2F%2Fe%2Fx%3Fa%3D1%26amp%3Bb%3D2\"")));
    EXPECT_EQ(reloads, std::vector<std::string>{"http://e/x?a=1&b=2"});

    std::filesystem::create_directories(programDir / "face");
    const auto file = programDir / "face" / "emotion_other.xml";
    // The stream is a temporary and closes at the end of the statement, so the content is on disk
    // before the message arrives.
    std::ofstream(file) << "<emotion version=\"3\"/>";
    ASSERT_TRUE(Deliver(OperatorMsg(8261, "version=\"3\"")));
    // The version matches the one in the file, so the file is still current and stays. Version 4
    // differs, and the file is deleted.
    EXPECT_TRUE(std::filesystem::exists(file));
    ASSERT_TRUE(Deliver(OperatorMsg(8261, "version=\"4\"")));
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_TRUE(Deliver(OperatorMsg(8261, "version=\"5\"")));  // nothing left to delete
}

TEST_F(OperatorMessages, CompressionRulesAreSortedAndLookedUp) {
    // The rules arrive unsorted, and the entry with a capital letter is not a rule, since element
    // names are case-sensitive. Three remain.
    ASSERT_TRUE(
        Deliver(OperatorMsg(8116, "",
                            "<rules><rule><size>500000</size><ratio>60</ratio></rule>"
                            "<rule><size>100000</size><ratio>80.9</ratio></rule><Rule><size>1</size></Rule>"
                            "<rule><size>1000000</size><ratio>40</ratio></rule></rules>")));
    ASSERT_EQ(agent->CompressRules.size(), 3u);
    EXPECT_EQ(agent->CompressRules[0].size, 100000);
    // The rule with the largest size still below the image's size applies. At 100000 bytes the
    // smallest rule is not exceeded, which gives 0. At 300000 it applies with 80, the fraction of
    // 80.9 being cut off, at 700000 the next gives 60, and at 2000000 the last gives 40.
    struct Case {
        int64_t bytes;
        int quality;
    } cases[] = {{100000, 0}, {300000, 80}, {700000, 60}, {2000000, 40}};
    for (const Case& c : cases)
        EXPECT_EQ(CompressImageInfo::QualityFor(agent->CompressRules, c.bytes), c.quality);
    // A message without rules removes the old ones instead of leaving them in force.
    ASSERT_TRUE(Deliver(OperatorMsg(8116, "")));
    EXPECT_TRUE(agent->CompressRules.empty());
}

}  // namespace
}  // namespace agenttest
