// The agent's rules that decide without asking the service: the rights of the signed-in
// operator, automatic monitoring, which visitors may be written to or transferred, lifting a
// block, the wait flags of a visitor, operators whose chats cannot be inserted into, and the
// cache of unfinished evaluations. Transfers are checked against the stand-in service.

#include <set>

#include "AgentServiceWorld.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "agent/PreventLists.h"
#include "session/FunctionControl.h"
#include "session/OperatorRights.h"

namespace agenttest {
namespace {

// Puts an operator, the company's switches and visitors straight into the agent, asks it for
// decisions and compares the answers, mostly with tables of cases. SignedInAs sets up the whole
// sign-in at once, so a loop can run many cases on one agent. The general configuration and the
// two block lists are singletons that outlive a test, so SetUp saves the one setting changed here
// and TearDown restores it and empties the lists. Transfers and blocks are also compared with the
// requests the service recorded: the first must send exactly the expected ones, the second none.
class AgentRules : public AgentServiceWorld {
protected:
    void SetUp() override {
        AgentServiceWorld::SetUp();
        // The configuration is shared by the whole process. Without the saved value, the last case
        // of the monitoring table would decide the setting for later tests.
        savedAutoMonitor = AppConfig::GetGeneralConfig()->IsAutoMonitorOtherOp;
    }
    void TearDown() override {
        AppConfig::GetGeneralConfig()->IsAutoMonitorOtherOp = savedAutoMonitor;
        IPPrevent::Instance().Clear();
        VIDPrevent::Instance().Clear();
        // The visitor belongs to the agent's VisitorMap, and the base TearDown frees the agent, so
        // the borrowed pointer is dropped first.
        agent->CurVisitor = nullptr;
        AgentServiceWorld::TearDown();
    }

    // The signed-in operator as a login answer would leave it: its type ("ptp"), its rights
    // codes ("plg"), the company's function and page codes and the second page switch.
    void SignedInAs(int type, const std::vector<std::string>& rights,
                    const std::vector<std::string>& fun = {}, const std::vector<std::string>& nav = {},
                    const std::string& pageSwitchB = "") {
        agent->LoginOperator->type = type;
        // Emptied before the new codes are applied, so a right granted in the case before cannot
        // carry over into this one.
        ClearOperatorRights(agent->LoginOperator->rights);
        ApplyOperatorRightsCodes(agent->LoginOperator->rights, rights);
        // A fresh object for each sign-in knows no codes of an earlier case. The agent takes
        // ownership of it.
        auto switches = std::make_unique<FunctionControl>();
        switches->ApplyCodes(fun, nav);
        agent->InstallFunctionControl(std::move(switches));
        agent->PageSwitchB = pageSwitchB;
    }

    // Counts over all requests recorded so far in the test, not since the last call; each
    // comparison adds 1 or 0.
    size_t Count(int cmd) const {
        size_t n = 0;
        for (const auto& r : service.RecordedRequests()) n += r.cmd == cmd;
        return n;
    }

    bool savedAutoMonitor = false;
};

// ---------------------------------------------------------------- rights

TEST_F(AgentRules, RightsFollowTheOperatorTypeItsRightsAndTheCompanySwitches) {
    using V = std::vector<std::string>;
    // One sign-in and the seven answers expected from it. Type 5 is the administrator, who needs
    // no rights codes; type 4 is an operator who gets only what the codes grant. Rights and
    // company switches combine: right 147_1 with function code 142_1 gives calls and the call
    // center, while 147_1 without 142_1 still gives calls but no call center.
    struct Case {
        const char* what;
        int type;
        V rights, fun, nav;
        const char* pageSwitchB;
        bool online, call, onlineAndCall, callCenter, workOrder, showWorkOrder, workOrderForChat;
    } cases[] = {
        // An administrator passes every right, but the company switches still count.
        {"administrator, no switches", 5, {}, {}, {}, "", true, true, true, false, false, false, false},
        {"administrator, call center", 5, {}, {"142_1"}, {}, "", true, true, true, true, false, false, false},
        {"administrator, work orders", 5, {}, {}, {"1029"}, "", true, true, true, false, true, true, false},
        {"administrator, every switch",
         5,
         {},
         {"142_1", "144_4"},
         {"1005"},
         "1",
         true,
         true,
         true,
         true,
         true,
         true,
         true},
        {"operator without rights, every switch",
         4,
         {},
         {"142_1", "144_4"},
         {"1029"},
         "",
         false,
         false,
         false,
         false,
         false,
         false,
         false},
        {"call reception only",
         4,
         {"147_1"},
         {"142_1"},
         {},
         "",
         false,
         true,
         false,
         true,
         false,
         false,
         false},
        {"call reception without the call center",
         4,
         {"147_1"},
         {},
         {},
         "",
         false,
         true,
         false,
         false,
         false,
         false,
         false},
        {"online and call reception",
         4,
         {"1_1", "147_1"},
         {},
         {},
         "",
         true,
         true,
         true,
         false,
         false,
         false,
         false},
        {"work order right", 4, {"143_13"}, {}, {"1029"}, "", false, false, false, false, true, false, false},
        {"work order right under page switch B",
         4,
         {"143_13"},
         {},
         {"1029"},
         "1",
         false,
         false,
         false,
         false,
         false,
         false,
         false},
        {"page switch B's work order right",
         4,
         {"24_2"},
         {},
         {"1029"},
         "1",
         false,
         false,
         false,
         false,
         true,
         false,
         false},
        {"page switch B's right without the switch",
         4,
         {"24_2"},
         {},
         {"1029"},
         "",
         false,
         false,
         false,
         false,
         false,
         false,
         false},
        {"work order right without the company's work orders",
         4,
         {"143_13", "111_1"},
         {"144_4"},
         {},
         "",
         false,
         false,
         false,
         false,
         false,
         false,
         false},
        {"work order display",
         4,
         {"111_1"},
         {},
         {"1005"},
         "",
         false,
         false,
         false,
         false,
         false,
         true,
         false},
        {"work orders for chats",
         4,
         {"143_13"},
         {"144_4"},
         {"1029"},
         "",
         false,
         false,
         false,
         false,
         true,
         false,
         true},
        {"work orders for chats without the waiting list",
         4,
         {"143_13"},
         {},
         {"1029"},
         "",
         false,
         false,
         false,
         false,
         true,
         false,
         false},
    };
    // The cases share one agent, so their order matters as a test of its own: the administrator
    // with every switch is followed directly by an operator without rights, who must get false
    // seven times.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SignedInAs(c.type, c.rights, c.fun, c.nav, c.pageSwitchB);
        EXPECT_EQ(agent->CanReceiveOnline(), c.online);
        EXPECT_EQ(agent->CanReceiveCall(), c.call);
        // Needs both kinds of reception: 147_1 alone gives false here, 1_1 together with 147_1
        // gives true.
        EXPECT_EQ(agent->CanReceiveOnlineAndCall(), c.onlineAndCall);
        EXPECT_EQ(agent->CanUseCallCenter(), c.callCenter);
        // Page switch B selects which right counts. With an empty switch it is 143_13, with "1" it
        // is 24_2, and the other code is then worth nothing. Either way the company needs its page
        // code, here 1029; without one 143_13 gives false.
        EXPECT_EQ(agent->HasWorkOrderRight(), c.workOrder);
        EXPECT_EQ(agent->CanShowWorkOrder(), c.showWorkOrder);
        // Asks for function code 144_4 on top of the work order right. The last two rows differ
        // only in that code and turn from true to false.
        EXPECT_EQ(agent->CanUseWorkOrderForChat(), c.workOrderForChat);
    }
}

// Signs in with a single code each time, so a right that worked only together with another would
// fail. Type 4 is essential, because type 5 receives online chats without any code.
TEST_F(AgentRules, EachOfTheTenOnlineRightsAloneReceivesOnlineChats) {
    for (const char* right :
         {"1_1", "101_1", "25_1", "26_1", "19_1", "28_1", "101_2", "101_5", "101_6", "101_7"}) {
        SignedInAs(4, {right});
        EXPECT_TRUE(agent->CanReceiveOnline()) << right;
        // An online right brings no calls, so the combined answer stays false until 147_1 is
        // added.
        EXPECT_FALSE(agent->CanReceiveOnlineAndCall()) << right;
    }
    // Neighbouring codes are no online rights.
    for (const char* right : {"101_4", "31_1", "1_2", "101_3", "147_1"}) {
        // Two of these codes do grant something else, 147_1 call reception and 1_2 monitoring, so
        // the loop also shows that those rights do not spill over into online chats.
        SignedInAs(4, {right});
        EXPECT_FALSE(agent->CanReceiveOnline()) << right;
    }
}

// Each refused row differs from an accepted one in a single condition, so if the rule lost a
// condition, just the row for it would fail. A new condition needs a row of its own.
TEST_F(AgentRules, AutomaticMonitoringNeedsEveryCondition) {
    struct Case {
        const char* what;
        int type;
        std::vector<std::string> rights;
        bool companySwitch, setting, alreadyMonitored, listed;
        bool expected;
    } cases[] = {
        {"administrator", 5, {}, true, true, false, true, true},
        {"operator with the monitor right", 4, {"1_2"}, true, true, false, true, true},
        {"operator without the right", 4, {"1_1"}, true, true, false, true, false},
        {"company without automatic monitoring", 5, {}, false, true, false, true, false},
        {"the operator's setting is off", 5, {}, true, false, false, true, false},
        {"already monitored", 5, {}, true, true, true, true, false},
        {"not in the automatic list", 5, {}, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The company switch is passed as function code 101_1. The same text is an operator's
        // online right in the test above; rights and function codes are separate sets, so here it
        // grants the operator nothing.
        SignedInAs(c.type, c.rights,
                   c.companySwitch ? std::vector<std::string>{"101_1"} : std::vector<std::string>{});
        AppConfig::GetGeneralConfig()->IsAutoMonitorOtherOp = c.setting;
        // Both maps live as long as the agent. If "13" stayed monitored from the sixth row, the
        // seventh would be refused for that reason and no longer test the missing list entry.
        agent->MonitoredOperators.clear();
        agent->AutoMonitorList.clear();
        if (c.alreadyMonitored) agent->MonitoredOperators["13"] = "13";
        if (c.listed) agent->AutoMonitorList["13"] = "13";
        EXPECT_EQ(agent->IsAutoMonitorOperator("13"), c.expected);
        // Another operator of the company is never taken for the listed one.
        EXPECT_FALSE(agent->IsAutoMonitorOperator("14"));
    }
}

// ---------------------------------------------------------------- the current visitor

TEST_F(AgentRules, OnlyAChattingCurrentVisitorCanBeWrittenTo) {
    Visitor* v = AddVisitor("cur");
    OpenChat(v, agent->LoginOperator.get(), "m-cur");
    // Having no current visitor is a normal state, and both questions must answer false rather
    // than follow the null pointer.
    agent->CurVisitor = nullptr;
    EXPECT_FALSE(agent->CanSendMsgToCurVisitor());
    EXPECT_FALSE(agent->CanSendFileToCurVisitor());
    agent->CurVisitor = v;
    const std::set<int> chatting = {2, 4, 18, 19};
    // Runs from below the smallest accepted state to above the largest, so the gaps, such as 3 and
    // 5 to 17, are tried as well. The state is written directly, which leaves the number as the
    // only thing that varies.
    for (int state = -1; state <= 20; ++state) {
        v->state = state;
        EXPECT_EQ(agent->CanSendMsgToCurVisitor(), chatting.count(state) == 1) << state;
        EXPECT_EQ(agent->CanSendFileToCurVisitor(), chatting.count(state) == 1) << state;
    }
}

// Two visitors get the same flags and count, and only one is cleared. The second one shows that
// the clearing does not reach past the visitor it was given.
TEST_F(AgentRules, SendingClearsTheVisitorsWaitFlagsAndUnreadCount) {
    Visitor* v = AddVisitor("w1");
    VChatItems* chat = OpenChat(v, agent->LoginOperator.get(), "m-w1");
    Visitor* other = AddVisitor("w2");
    VChatItems* otherChat = OpenChat(other, agent->LoginOperator.get(), "m-w2");
    for (Visitor* each : {v, other}) {
        each->newChatFlag = true;
        each->awaitingReply = true;
        // The count is set through the visitor but read back from its chat as unreadCount, so each
        // visitor needs its open chat before this call.
        each->SetNewMsgCount(3);
    }
    agent->ClearVisitorWaitInfo(v);
    EXPECT_FALSE(v->newChatFlag);
    EXPECT_FALSE(v->awaitingReply);
    EXPECT_EQ(chat->unreadCount, 0);
    // Only that visitor.
    EXPECT_TRUE(other->newChatFlag);
    EXPECT_TRUE(other->awaitingReply);
    EXPECT_EQ(otherChat->unreadCount, 3);
    agent->ClearVisitorWaitInfo(nullptr);  // logged, nothing else
    EXPECT_TRUE(other->awaitingReply);
}

// IsInsertableOperator answers true for type 16 and false for the other types tried, among them
// the direct neighbours 15 and 17.
TEST_F(AgentRules, ChatsOfOperatorsOfTypeSixteenCannotBeInsertedInto) {
    struct Case {
        const char* id;
        int type;  // 0: not known to the agent
        bool insertable;
    } cases[] = {{"o16", 16, true},  {"o4", 4, false},   {"o5", 5, false},
                 {"o15", 15, false}, {"o17", 17, false}, {"unknown", 0, false}};
    // A type of 0 skips the registration, so the id "unknown" stays out of the agent's operators.
    // An id without an operator behind it, like the empty one below, must give false.
    for (const Case& c : cases)
        if (c.type) agent->AddOperator(std::make_shared<Operator>(c.id))->type = c.type;
    for (const Case& c : cases) EXPECT_EQ(agent->IsInsertableOperator(c.id), c.insertable) << c.id;
    EXPECT_FALSE(agent->IsInsertableOperator(""));
}

// ---------------------------------------------------------------- transfers and blocks

TEST_F(AgentRules, TransfersGoOutOnlyForChattingVisitors) {
    const std::set<int> chatting = {2, 4, 18, 19};
    const int states[] = {-1, 0, 1, 2, 3, 4, 6, 8, 9, 10, 12, 14, 16, 18, 19};
    std::set<std::string> expected;
    for (int state : states) {
        for (const bool toGroup : {false, true}) {
            // The id carries the case through to the recorded request: state 2 becomes "t2o" for
            // the transfer to operator 13 and "t2g" for the one to group g1. Each case needs its
            // own visitor, because a transfer changes the state.
            const std::string vid = "t" + std::to_string(state) + (toGroup ? "g" : "o");
            Visitor* v = AddVisitor(vid);
            v->state = state;
            if (toGroup)
                agent->ActionTransferChatToSkill(vid, "g1", "note");
            else
                agent->ActionTransferChat(vid, "13", "note");
            const bool sent = chatting.count(state) == 1;
            // Looked at before the loop is pumped for the request: a transfer that is sent moves
            // the visitor to state 4 right away, so 18 becomes 4, while a refused one leaves the
            // state alone, so 9 stays 9.
            EXPECT_EQ(v->state, sent ? 4 : state) << vid;
            if (sent) expected.insert(vid);
        }
    }
    // Ids without a visitor must be passed over quietly. A request for one of them would show up
    // in the comparisons at the end.
    agent->ActionTransferChat("nobody", "13", "");
    agent->ActionTransferChatToSkill("nobody", "g1", "");

    // Four chatting states with two kinds of target make eight transfers, each sent as command
    // 311. They arrive asynchronously, hence the wait.
    ASSERT_TRUE(loop.RunUntil([&] { return Count(311) >= expected.size(); }, 5s));
    loop.RunUntil([] { return false; }, 300ms);  // a stray request has had its chance
    std::set<std::string> sent;
    for (const auto& r : service.RecordedRequests()) {
        if (r.cmd != 311) continue;
        sent.insert(r.Param("visitorID"));
        // The last letter of the id tells which target parameter this request has to carry.
        const bool toGroup = r.Param("visitorID").back() == 'g';
        EXPECT_EQ(r.Param(toGroup ? "skillId" : "operatorID"), toGroup ? "g1" : "13") << r.Param("visitorID");
    }
    // The set shows which visitors were transferred but would hide a repeated request; the count
    // after it shows that each went out once.
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(Count(311), expected.size());
}

TEST_F(AgentRules, LiftingABlockRestoresTheVisitorsAndOnlyThem) {
    // Blocked visitors keep the state they had before the block as their previous state.
    auto blocked = [&](const std::string& id, const std::string& ip, int before) {
        Visitor* v = AddVisitor(id);
        v->ip = ip;
        v->state = before;
        // The block goes through ChangeVisitorState because that call also keeps the old state in
        // prevState, which lifting the block reads. Assigning the state directly would leave
        // nothing to return to.
        agent->ChangeVisitorState(v, VisitorState::Invited);
        EXPECT_EQ(v->prevState, before);
        return v;
    };
    Visitor* a = blocked("a", "10.0.0.1", 2);
    Visitor* b = blocked("b", "10.0.0.1", 0);
    Visitor* c = blocked("c", "10.0.0.2", 2);
    Visitor* d = blocked("d", "10.0.0.3", 1);
    // Taken after the visitors are set up, so the comparison at the end covers just the listing
    // and lifting.
    const size_t requests = service.RequestCount();
    IPPrevent& ips = IPPrevent::Instance();
    VIDPrevent& vids = VIDPrevent::Instance();
    ips.Add("10.0.0.1");
    ips.Add("10.0.0.2");
    ips.Add("10.0.0.1");
    vids.Add("d");
    // Visitor a is now listed both by address and by id, which lets the test see whether lifting
    // one entry touches the other list.
    vids.Add("a");

    // Addresses and ids that are not listed change nothing, also for their own visitors.
    agent->ActionUnPreventIP("10.0.0.3");
    agent->ActionUnPreventIP("10.0.0.9");
    agent->ActionUnPreventVID("c");
    // Here d is listed by id and c by address, so d's address and c's id find no entry. The lists
    // are separate, and a visitor blocked through one is not released through the other.
    for (Visitor* v : {a, b, c, d}) EXPECT_EQ(v->state, VisitorState::Invited) << v->id;

    agent->ActionUnPreventIP("10.0.0.1");
    // Each visitor of the address returns to its own previous state, not to a common one: a had 2
    // and chats again, b had 0 and browses. Visitor a is restored although its id is still listed.
    EXPECT_EQ(a->state, VisitorState::Chatting);
    EXPECT_EQ(b->state, VisitorState::Browsing);
    EXPECT_EQ(c->state, VisitorState::Invited);
    EXPECT_FALSE(ips.Contains("10.0.0.1")) << "both entries go";
    EXPECT_TRUE(ips.Contains("10.0.0.2"));
    EXPECT_TRUE(vids.Contains("a")) << "the address's entries only";

    agent->ActionUnPreventVID("d");
    EXPECT_EQ(d->state, VisitorState::Waiting);
    EXPECT_EQ(c->state, VisitorState::Invited);
    EXPECT_FALSE(vids.Contains("d"));
    // An id listed for a visitor the agent does not know is removed all the same.
    vids.Add("gone");
    agent->ActionUnPreventVID("gone");
    EXPECT_FALSE(vids.Contains("gone"));
    // Gives a request sent in the background time to arrive; comparing at once could miss it.
    loop.RunUntil([] { return false; }, 200ms);
    EXPECT_EQ(service.RequestCount(), requests) << "lifting a block is local to this client";
}

// ---------------------------------------------------------------- the evaluation cache

TEST_F(AgentRules, UnfinishedEvaluationsAreKeptPerVisitorAndChat) {
    Visitor* v = AddVisitor("e1");
    Visitor* other = AddVisitor("e2");
    EvaCacheDataInfo out;
    // A marker that shows whether a miss writes to the caller's structure. It must not, so callers
    // have to go by the return value.
    out.summary = "untouched";
    EXPECT_FALSE(agent->GetEvaCacheData(v, "chat-1", out));
    EXPECT_EQ(out.summary, "untouched");
    EXPECT_TRUE(v->evaluationCache.empty()) << "a miss creates no entry";

    // The filled texts differ from one another, so two fields swapped while storing or reading
    // would be noticed.
    EvaCacheDataInfo first{"e1", "chat-1", "a/b", "", "summary", 3, "dialogue", "ai summary", "ai subject"};
    agent->SetEvaCacheData(v, "chat-1", first);
    ASSERT_TRUE(agent->GetEvaCacheData(v, "chat-1", out));
    EXPECT_EQ(out.visitorId, "e1");
    EXPECT_EQ(out.chatId, "chat-1");
    EXPECT_EQ(out.subjects, "a/b");
    EXPECT_EQ(out.summary, "summary");
    EXPECT_EQ(out.chatValue, 3);
    EXPECT_EQ(out.dialogue, "dialogue");
    EXPECT_EQ(out.aiSummary, "ai summary");
    EXPECT_EQ(out.aiSubject, "ai subject");

    // A second store overwrites every value of the entry; other chats and visitors stay apart.
    EvaCacheDataInfo second{"e1", "chat-1", "c", "", "", 0, "", "", ""};
    // Empty texts and 0 are values like any other. A store that skipped them would leave "summary"
    // and 3 from the first entry in place.
    agent->SetEvaCacheData(v, "chat-1", second);
    ASSERT_TRUE(agent->GetEvaCacheData(v, "chat-1", out));
    EXPECT_EQ(out.subjects, "c");
    EXPECT_EQ(out.summary, "");
    EXPECT_EQ(out.chatValue, 0);
    EXPECT_EQ(out.aiSubject, "");
    // The key is the visitor together with the chat id: the same visitor with another chat misses,
    // and so does another visitor with the same chat id.
    EXPECT_FALSE(agent->GetEvaCacheData(v, "chat-2", out));
    EXPECT_FALSE(agent->GetEvaCacheData(other, "chat-1", out));

    // Without a visitor there is nowhere to keep the entry, so the store is ignored and the lookup
    // reports a miss.
    agent->SetEvaCacheData(nullptr, "chat-1", first);
    EXPECT_FALSE(agent->GetEvaCacheData(nullptr, "chat-1", out));
}

}  // namespace
}  // namespace agenttest
