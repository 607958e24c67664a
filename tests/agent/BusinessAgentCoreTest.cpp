// The agent's state: lifecycle, lookups, the current visitor, state changes, connection loss,
// server time and message ids, outgoing text checks, switches and rights, removal rules.
// Events are recorded on the real bus; dispatch runs on the test thread's local loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Common/Utf16.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "LogCapture.h"
#include "agent/AgentAccess.h"
#include "agent/BusinessAgent.h"
#include "agent/BusinessAgentTestAccess.h"
#include "model/ChatModelHooks.h"
#include "model/OChatItems.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorAgentHooks.h"
#include "model/VisitorManager.h"
#include "model/WaitForEvalue.h"
#include "runtime/LocalMainLoop.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgId.h"
#include "session/OperatorRights.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {
namespace {

// Every event the agent raises on the current visitor's behalf, in one recorder.
const std::vector<int> kWatched = {5,  35,  43,  53,  62,  65,  69,  71,  75,  81,
                                   95, 102, 106, 107, 121, 123, 124, 126, 182, 245};

// Registers itself for each id in kWatched and keeps the ids in order of arrival, so a test can
// compare the whole run of events, repeats included. An id outside that list is not heard: an
// empty recorder shows that no watched event came, not that the bus was silent.
class BusRecorder : public IMsgBase {
public:
    BusRecorder() {
        // Events raised before this point are missed, so tests build the recorder after their
        // set-up and right before the call they examine.
        for (int id : kWatched) CMsgCenter::GetInstance()->RegMsg(id, this);
    }
    // The bus was handed a bare pointer to this object. Some recorders live for one pass of a
    // loop, so without this the bus would go on notifying a dead one in the next pass.
    ~BusRecorder() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>& data) override {
        ids.push_back(data->GetMsgId());
        // Written as decimal text so that bus events and the names pushed by slot lambdas land in
        // one list, which makes their relative order comparable.
        if (log) log->push_back(std::to_string(data->GetMsgId()));
    }
    std::vector<int> ids;
    std::vector<std::string>* log = nullptr;  // shared with slot recorders when set
};

// Gives each test a fresh agent logged in as "me" of company 8001, one further operator, and a
// local loop in place of the main window. The helpers set fields directly and bypass the agent's
// own methods, so preparing a scene does not run the logic under test.
class AgentCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved here and put back in TearDown, so a test's log level does not carry over to the
        // tests after it.
        m_oldLevel = VLOGER.GetLevel();
        VLOGER.SetLevel(static_cast<int>(LogLevel::Info));
        // Work the agent dispatches to the UI thread waits in this loop until the test runs it.
        // The recovery part of the connection test depends on that delay.
        dispatch_set_main_window(&loop);
        agent = std::make_unique<BusinessAgent>();
        agent->LoginOperator->id = "me";
        agent->LoginOperator->name = "Me";
        agent->CompanyID = "8001";
        // The test keeps no share of this record, so the pointer is good only while the agent
        // holds on to the operator. A test that empties the operator map must not use it
        // afterwards.
        colleague = agent->AddOperator(std::make_shared<Operator>("colleague"));
        colleague->name = "Colleague";
    }
    void TearDown() override {
        // The agent goes while the loop is still installed as the main window, so anything
        // dispatched during its destruction still has a target. The colleague pointer is dead from
        // here on.
        agent.reset();
        dispatch_set_main_window(nullptr);
        VLOGER.SetLevel(m_oldLevel);
    }

    // The state is stored straight into the field: no event is raised, prevState is not set and
    // nothing is queued for the grid. The agent's table owns the visitor, and the returned pointer
    // ends with its entry there.
    Visitor* AddVisitor(const std::string& id, int state = 0) {
        Visitor* v = agent->VisitorMap.Add(std::make_unique<Visitor>(id));
        v->state = state;
        return v;
    }
    // An open chat owned by `owner`.
    VChatItems* OpenChat(Visitor* v, Operator* owner, const std::string& mid) {
        // Both directions are wired by hand: the chat learns its visitor and operator, and the
        // visitor gets the chat as currentChat and its id as msgId. The visitor's state is left
        // alone, so the caller has to pick one that goes with an open chat.
        auto* chat = new VChatItems();
        chat->mid = mid;
        chat->SetVisitor(v);
        chat->SetOperator(owner);
        v->currentChat = chat;
        v->msgId = mid;
        return chat;
    }
    // Unlike OpenChat, this records the owner by id alone and does not call SetOperator, and a
    // null owner leaves the id empty. The chat is appended, so the one added last sits at the back
    // of pastChats. currentChat and msgId stay as they were.
    VChatItems* PastChat(Visitor* v, Operator* owner, const std::string& mid) {
        auto* chat = new VChatItems();
        chat->mid = mid;
        chat->SetVisitor(v);
        chat->endTime = 1;
        chat->operatorId = owner ? owner->id : "";
        v->pastChats.push_back(chat);
        return chat;
    }

    LocalMainLoop loop;
    std::unique_ptr<BusinessAgent> agent;
    Operator* colleague = nullptr;
    int m_oldLevel = 0;
};

// ------------------------------------------------------------------ service interfaces

// What the units reach through the narrow interfaces is the agent's own slots and state: an
// unassigned presentation service says so (the caller logs instead), an assigned one gets the
// notice, and the stores land in the fields the windows read.
TEST_F(AgentCoreTest, ServiceInterfacesReachTheAgentsSlotsAndState) {
    AgentServices& services = *agent;
    // The global is a plain pointer that the fixture knows nothing about. It is set back to null a
    // few lines down, because TearDown frees the agent and a later test would otherwise find a
    // dangling pointer.
    g_BusinessAgent = agent.get();  // as the start-up code does
    EXPECT_EQ(CurrentAgent(), &services);
    g_BusinessAgent = nullptr;
    EXPECT_EQ(CurrentAgent(), nullptr);

    NotifySysParameter system;
    system.title = "t";
    NotifyChatParameter chat;
    chat.text = "hello";
    // First pass, with no slot assigned: the calls that report a result return false, and
    // ConvertFaces gives the text back unchanged. The same calls are repeated below with slots in
    // place.
    EXPECT_FALSE(services.NotifySystemNotice(system));
    EXPECT_FALSE(services.NotifyChatNotice(chat));
    EXPECT_FALSE(services.ReloadEmotions("http://127.0.0.1/e"));
    EXPECT_EQ(services.ConvertFaces("[smile]", "wx"), "[smile]");
    services.FireVisitorStartAutoReply("v1");  // unassigned slots are skipped
    services.FireSendCommonFileDone(1);

    // All slots write into this one list, each with its own prefix, so a single comparison checks
    // both arguments and order. Result 0 with reply "0" becomes "del:00", and reply "1" with
    // success becomes "url:1+".
    std::vector<std::string> heard;
    agent->NotifySystem = [&](const NotifySysParameter& n) { heard.push_back("sys:" + n.title); };
    agent->NotifyChat = [&](const NotifyChatParameter& n) { heard.push_back("chat:" + n.text); };
    agent->ReloadEmotion = [&](const std::string& url) { heard.push_back("reload:" + url); };
    agent->ConvertFaceCodes = [](const std::string& text, const std::string& set) {
        return set + ":" + text;
    };
    // The lambdas capture heard by reference. The subscriptions are declared after it, so they are
    // destroyed first and no listener outlives the list it writes to.
    EventSubscription listenVisitorStartAutoReply = agent->OnVisitorStartAutoReply.Subscribe(
        [&](const std::string& vid) { heard.push_back("auto:" + vid); });
    EventSubscription listenDelFreUFileDone =
        agent->OnDelFreUFileDone.Subscribe([&](int result, const std::string& reply) {
            heard.push_back("del:" + std::to_string(result) + reply);
        });
    EventSubscription listenUploadCannedUrlDone = agent->OnUploadCannedUrlDone.Subscribe(
        [&](const std::string& reply, bool ok) { heard.push_back("url:" + reply + (ok ? "+" : "-")); });
    EventSubscription listenSendCommonFileDone = agent->OnSendCommonFileDone.Subscribe(
        [&](int result) { heard.push_back("file:" + std::to_string(result)); });
    EXPECT_TRUE(services.NotifySystemNotice(system));
    EXPECT_TRUE(services.NotifyChatNotice(chat));
    EXPECT_TRUE(services.ReloadEmotions("http://127.0.0.1/e"));
    EXPECT_EQ(services.ConvertFaces("[smile]", "wx"), "wx:[smile]");
    services.FireVisitorStartAutoReply("v1");
    services.FireDelFreUFileDone(0, "0");
    services.FireUploadCannedUrlDone("1", true);
    services.FireSendCommonFileDone(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"sys:t", "chat:hello", "reload:http://127.0.0.1/e", "auto:v1",
                                               "del:00", "url:1+", "file:0"}));

    Visitor* v = AddVisitor("v1");
    EXPECT_EQ(services.Visitors().Find("v1"), v);
    EXPECT_FALSE(services.IsGridUpdateQueued("v1"));
    services.AddVidToUpdateGridList("v1", 1);  // waiting for acceptance: drawn by the queue
    EXPECT_FALSE(services.IsGridUpdateQueued("v1"));
    // The number passed in decides, not the visitor's own state, which is still 0 from AddVisitor:
    // 1 left the list untouched, 2 puts the visitor on it.
    services.AddVidToUpdateGridList("v1", 2);
    EXPECT_TRUE(services.IsGridUpdateQueued("v1"));
    services.SetWithdrawRule(true, 120);
    services.SetFileServerUrl("http://127.0.0.1/fs");
    services.SetCustomerGrade(3);
    services.SetEmotionVersion("77");
    // SkillGroups hands out the agent's live map, not a copy, so an entry written through the
    // interface shows up in SkillMap below.
    services.SkillGroups()["g1"] = OperatorSkillItem("g1", "G", "G", {});
    EXPECT_TRUE(agent->WithdrawEnabled);
    EXPECT_EQ(agent->WithdrawTimeLimit, 120);
    EXPECT_EQ(agent->FileServerUrl, "http://127.0.0.1/fs");
    EXPECT_EQ(agent->CustomerGrade, 3);
    EXPECT_EQ(agent->EmotionVersion, "77");
    EXPECT_EQ(agent->SkillMap.count("g1"), 1u);
    EXPECT_TRUE(services.AnnounceButton("page"));
    EXPECT_FALSE(services.AnnounceButton("page"));  // a second button for the same page is refused
}

// The windows' and server messages' access is the same agent: its fields are the agent's and
// its calls run the agent's own.
TEST_F(AgentCoreTest, TheNarrowAccessIsTheProcessAgent) {
    g_BusinessAgent = agent.get();  // as the start-up code does
    AgentAccess* access = CurrentAgentAccess();
    AgentFields* fields = CurrentAgentFields();
    // Both sides are compared as the same base type. An object with several bases can have a
    // different address for each of them, so the two pointers are converted first and not compared
    // as raw addresses of the agent.
    EXPECT_EQ(access, static_cast<AgentAccess*>(agent.get()));
    EXPECT_EQ(fields, static_cast<AgentFields*>(agent.get()));
    EXPECT_EQ(fields->CompanyID, "8001");
    EXPECT_EQ(fields->LoginOperator.get(), agent->GetLoginOperator());
    access->SetPageSwitches("a", "b", "c");
    EXPECT_EQ(agent->PageSwitchC, "c");
    EXPECT_EQ(access->GetPageSwitchC(), "c");
    // Written through the field view and read back through the agent and the access interface,
    // which shows that all three look at one flag and none of them holds a copy.
    fields->WaterMarkEnabled = true;
    EXPECT_TRUE(agent->IsShowWatermark());
    EXPECT_TRUE(access->IsShowWatermark());
    fields->WaterMarkEnabled = false;
    EXPECT_FALSE(access->IsShowWatermark());
    g_BusinessAgent = nullptr;
    EXPECT_EQ(CurrentAgentAccess(), nullptr);
    EXPECT_EQ(CurrentAgentFields(), nullptr);
}

// ------------------------------------------------------------------ lifecycle

TEST_F(AgentCoreTest, NewAgentHasItsDefaultsAndUnInitTwiceIsHarmless) {
    EXPECT_EQ(agent->GetCurVisitor(), nullptr);
    EXPECT_TRUE(agent->VisitorMap.empty());
    EXPECT_EQ(agent->FontName, "微软雅黑");
    EXPECT_EQ(agent->MaxSendFileLength, 5);
    for (const std::string* v :
         {&agent->FaqVersion, &agent->CannedUrlVersion, &agent->PersonFaqVersion, &agent->GroupFaqVersion,
          &agent->FaqMaterialVersion, &agent->OperatorListVersion, &agent->EmotionVersion})
        EXPECT_EQ(*v, "-1");
    EXPECT_FALSE(agent->DefaultBrowser.empty());
    EXPECT_FALSE(agent->OnConnectionStatusChanged);
    // SetUp does not register the agent with the session itself, so constructing the agent must
    // have done it.
    EXPECT_EQ(GetSessionAgent(), agent.get());
    ASSERT_NE(agent->ReadSRAgentController(), nullptr);

    // Filed in the buckets the title bar and the list draw from, as the list's refresh does.
    Visitor* v1 = AddVisitor("v1");
    v1->state = VisitorState::Waiting;
    VisitorManager* buckets = VisitorManager::GetInstance();
    // The buckets belong to a process-wide object that holds bare visitor pointers. Refile sorts
    // by the visitor's state, so the state is set to Waiting before the refill, and the visitor
    // then shows up in waitingVisitors.
    buckets->StartRefill();
    buckets->Refile(v1);
    buckets->FinishRefill();
    ASSERT_EQ(buckets->waitingVisitors, std::vector<Visitor*>{v1});
    // This frees v1 as well, so the checks that follow look at the containers and do not touch the
    // pointer again.
    agent->unInit();
    EXPECT_EQ(agent->ReadSRAgentController(), nullptr);
    EXPECT_TRUE(agent->VisitorMap.empty());
    EXPECT_TRUE(buckets->waitingVisitors.empty()) << "no bucket keeps a freed visitor for the next session";
    EXPECT_TRUE(buckets->InOrder().empty());
    agent->unInit();  // nothing left to free
    // The logged-in operator outlives the operator map.
    EXPECT_EQ(agent->GetLoginOperator()->id, "me");
}

// Each listener fails the test when called. InitHandles has to drop them while their subscription
// objects are still alive, and those objects are destroyed later against slots that were already
// cleared, which must do no harm either.
TEST_F(AgentCoreTest, InitHandlesUnassignsEverySlotAndFiringSkipsThem) {
    EventSubscription listenConnectionStatusChanged =
        agent->OnConnectionStatusChanged.Subscribe([](bool) { FAIL(); });
    EventSubscription listenCurVisitorChanging =
        agent->OnCurVisitorChanging.Subscribe([](Visitor*, Visitor*) { FAIL(); });
    agent->InitHandles();
    EXPECT_FALSE(agent->OnConnectionStatusChanged);
    // Selecting a visitor would raise the changing event and the lost connection below the status
    // event, so both emptied slots really are fired.
    agent->SetCurVisitor(AddVisitor("v1"));
    agent->OnBadConnectionImpl();
}

// The login operator must stay one object whichever way it is reached. Adding a record under the
// same id returns the existing one, and the lookup prefers it both when the map is empty and when
// the map holds another record for "me". With two copies, a status set on one would be missed by
// readers of the other.
TEST_F(AgentCoreTest, LoggedInOperatorIsOneSharedRecord) {
    Operator* stored = agent->AddOperator(std::make_shared<Operator>("me"));
    EXPECT_EQ(stored, agent->GetLoginOperator());
    EXPECT_EQ(agent->GetOperatorByID("me"), agent->GetLoginOperator());
    agent->OperatorMap.clear();  // an operator list replacing the map frees nothing of ours
    EXPECT_EQ(agent->GetOperatorByID("me"), agent->GetLoginOperator());
    agent->OperatorMap["me"] = std::make_shared<Operator>("me");  // a list storing its own copy
    EXPECT_EQ(agent->GetOperatorByID("me"), agent->GetLoginOperator());
}

// ------------------------------------------------------------------ lookups

TEST_F(AgentCoreTest, VisitorLookups) {
    Visitor* a = AddVisitor("a");
    Visitor* b = AddVisitor("b");
    a->channelType = "wechat";
    b->channelType = "wechat";
    a->SetImAccount("wechat", "same");
    b->SetImAccount("wechat", "same");
    // Each chat id is reachable by a different route: "past-b" through a past chat, "desc-b"
    // through a chat description, "other" through msgId. Overwriting a's msgId after OpenChat
    // leaves "open-a" on the current chat alone, and the lookup does not search there, so it finds
    // nothing.
    PastChat(b, nullptr, "past-b");
    b->chatDescs.emplace_back();
    b->chatDescs.back().id = "desc-b";
    OpenChat(a, agent->GetLoginOperator(), "open-a");
    a->msgId = "other";  // the open chat is known only through msgId

    struct Case {
        const char* id;
        Visitor* byId;
    } byId[] = {{"a", a}, {"  ", nullptr}, {" a", nullptr}, {"", nullptr}, {"zz", nullptr}};
    // Ids are matched exactly, without trimming: " a" does not find "a", and blank or empty ids
    // give null.
    for (const Case& c : byId) EXPECT_EQ(agent->GetVisitorByID(c.id), c.byId) << "[" << c.id << "]";

    struct ChatCase {
        const char* chatId;
        Visitor* expected;
    } byChat[] = {{"past-b", b},       {"desc-b", b},  {"other", a},
                  {"open-a", nullptr}, {"0", nullptr}, {"-1", nullptr}};
    for (const ChatCase& c : byChat) EXPECT_EQ(agent->GetVisitorByChatID(c.chatId), c.expected) << c.chatId;

    EXPECT_EQ(agent->GetVisitorByIM("same"), a);  // the smaller visitor id wins
    EXPECT_EQ(agent->GetVisitorByIM(" "), nullptr);

    // An empty number must find nobody, even though the login operator was never given a ccNo
    // here.
    colleague->ccNo = "801";
    EXPECT_EQ(agent->GetOperatorByCCNO("801"), colleague);
    EXPECT_EQ(agent->GetOperatorByCCNO("802"), nullptr);
    EXPECT_EQ(agent->GetOperatorByCCNO(""), nullptr);
}

TEST_F(AgentCoreTest, LookupMissesWriteTheirWarnings) {
    LogCapture capture;
    VLOGER.SetLevel(static_cast<int>(LogLevel::Info));
    agent->GetVisitorByID("  ");
    agent->GetVisitorByChatID("-1");
    agent->GetOperatorByCCNO("nobody");
    const std::string text = capture.Text();
    EXPECT_NE(text.find(",the vid is inValid"), std::string::npos);
    EXPECT_NE(text.find("-1,the chatid is invalid!"), std::string::npos);
    // Unlike the two lookups above, a number that matches no operator is a silent miss: the name
    // asked for must not appear in the log.
    EXPECT_EQ(text.find("nobody"), std::string::npos);
}

// ------------------------------------------------------------------ current visitor

TEST_F(AgentCoreTest, SetCurVisitorRaisesItsSequenceAndSameVisitorRaisesNothing) {
    // Bus events and slot calls share this list, since the order between the two kinds is what the
    // windows see and what is checked here.
    std::vector<std::string> log;
    BusRecorder bus;
    bus.log = &log;
    EventSubscription listenCurVisitorChanging =
        agent->OnCurVisitorChanging.Subscribe([&](Visitor* o, Visitor* n) {
            // A missing visitor is written as "-", so going from none to v1 reads "changing:->v1"
            // and deselecting reads "changing:v1>-".
            log.push_back(std::string("changing:") + (o ? o->id : "-") + ">" + (n ? n->id : "-"));
            // The changing event comes before the switch: listeners still find the old visitor as
            // the current one and can store what belongs to it.
            EXPECT_EQ(agent->GetCurVisitor(), o);
        });
    EventSubscription listenUpdateCurVisitorForChatInput =
        agent->OnUpdateCurVisitorForChatInput.Subscribe([&] { log.push_back("input"); });
    EventSubscription listenUpdateCurVisitorForVisitorList =
        agent->OnUpdateCurVisitorForVisitorList.Subscribe([&] { log.push_back("list"); });
    EventSubscription listenUpdateCurVisitorForFAQ =
        agent->OnUpdateCurVisitorForFAQ.Subscribe([&] { log.push_back("faq"); });
    Visitor* v = AddVisitor("v1", 2);
    OpenChat(v, agent->GetLoginOperator(), "m1");
    v->awaitingReply = true;
    v->newChatFlag = true;
    v->currentChat->unreadCount = 4;

    // What follows the changing event is the same run of fourteen entries for any real change,
    // including a change to no visitor. Moving one of these calls inside SetCurVisitor breaks the
    // comparison.
    const std::vector<std::string> sequence = {"input", "list", "126", "75", "65", "faq", "71",
                                               "107",   "95",   "106", "69", "62", "182", "245"};
    agent->SetCurVisitor(v);
    std::vector<std::string> expected = {"changing:-" + std::string(">v1")};
    expected.insert(expected.end(), sequence.begin(), sequence.end());
    EXPECT_EQ(log, expected);
    // Selecting a visitor counts as having read its messages, so the reply flag, the new-chat flag
    // and the unread count of 4 set above are all cleared.
    EXPECT_FALSE(v->awaitingReply);
    EXPECT_FALSE(v->newChatFlag);
    EXPECT_EQ(v->currentChat->unreadCount, 0);

    // Selecting the visitor that is already current raises nothing, yet the highlight is still
    // removed, so an early return must come after that step.
    log.clear();
    v->highlight = true;
    agent->SetCurVisitor(v);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(v->highlight);

    agent->SetCurVisitor(nullptr);
    expected = {"changing:v1>-"};
    expected.insert(expected.end(), sequence.begin(), sequence.end());
    EXPECT_EQ(log, expected);
}

// ------------------------------------------------------------------ visitor state

TEST_F(AgentCoreTest, ChangeVisitorStateEventsForTheCurrentVisitor) {
    struct Case {
        int from;
        int to;
        bool current;
        bool openChat;
        std::vector<int> events;
    } cases[] = {
        {2, 4, true, true, {81, 106, 71, 95, 35}},       // in session before and after: no 65
        {2, 16, true, true, {81, 106, 65, 71, 95, 35}},  // 16 always redraws the display
        {0, 1, true, false, {81, 106, 65, 71, 35}},      // from 0; no chat, no 95
        {1, 2, true, true, {81, 106, 65, 71, 95, 35}},   // session starts
        {2, 2, true, true, {}},                          // same state: nothing at all
        {2, 16, false, true, {}},                        // not current: only the row
    };
    for (const Case& c : cases) {
        // The "c" suffix keeps ids apart when two rows share the same states: 2 to 16 appears once
        // as "s2_16c" and once as "s2_16". Without it, both rows would ask for the same visitor.
        Visitor* v = AddVisitor(
            "s" + std::to_string(c.from) + "_" + std::to_string(c.to) + (c.current ? "c" : ""), c.from);
        if (c.openChat) OpenChat(v, agent->GetLoginOperator(), "m-" + v->id);
        // Assigned directly because SetCurVisitor would bring its own events and clear flags. The
        // recorder is built after this set-up, so it hears the state change alone.
        agent->CurVisitor = c.current ? v : nullptr;
        BusRecorder bus;
        agent->ChangeVisitorState(v, c.to);
        EXPECT_EQ(bus.ids, c.events) << c.from << "->" << c.to;
        EXPECT_EQ(v->state, c.to);
        // A change to the same state leaves prevState alone, so there is nothing to compare in
        // that row.
        if (c.from != c.to) {
            EXPECT_EQ(v->prevState, c.from);
        }
    }
}

TEST_F(AgentCoreTest, ChangeVisitorStateStarsUnreadAndGridQueue) {
    // Starred on its own chat with me and ending: stays starred; on another's chat: loses it.
    Visitor* mine = AddVisitor("mine", 2);
    OpenChat(mine, agent->GetLoginOperator(), "m1");
    mine->starred = true;
    agent->ChangeVisitorState(mine, VisitorState::Ended);
    EXPECT_TRUE(mine->starred);

    Visitor* theirs = AddVisitor("theirs", 3);
    OpenChat(theirs, colleague, "m2");
    theirs->starred = true;
    agent->ChangeVisitorState(theirs, VisitorState::Ended);
    EXPECT_FALSE(theirs->starred);

    // Leaving a monitored chat that is not mine: unread count back to 0.
    Visitor* watched = AddVisitor("watched", 14);
    OpenChat(watched, colleague, "m3")->unreadCount = 5;
    agent->ChangeVisitorState(watched, VisitorState::ChattingWithOther);
    EXPECT_EQ(watched->currentChat->unreadCount, 0);

    // Empties what the state changes above have queued, so that the checks below see the pending
    // visitor's entries alone.
    agent->GridUpdateList->Take();
    Visitor* pending = AddVisitor("pending", 0);
    agent->ChangeVisitorState(pending, VisitorState::JoinPending);  // monitor request pending: no row redraw
    agent->ChangeVisitorState(pending, VisitorState::Waiting);      // waiting: drawn by the queue
    EXPECT_TRUE(agent->GridUpdateList->Vids().empty());
    agent->ChangeVisitorState(pending, VisitorState::Browsing);
    // Two calls in a row can queue the same visitor, and the list is expected to hold its id once.
    agent->AddVidToUpdateGridList("pending", 0);
    EXPECT_EQ(agent->GridUpdateList->Vids(), std::vector<std::string>{"pending"});
}

// ------------------------------------------------------------------ operator status

TEST_F(AgentCoreTest, ChangeOperatorStatusNoticesSlotsAndOwnStatus) {
    std::vector<NotifyOpParameter> notices;
    agent->NotifyOperator = [&](const NotifyOpParameter& n) { notices.push_back(n); };
    // Status changes dated before the login stay silent: a statusTime of 500 lies before 1000 and
    // gives no notice, 2000 lies after it and does.
    agent->LoginServerTime = 1000;

    colleague->statusTime = 500;  // changed before this login: no balloon
    agent->ChangeOperatorStatus(colleague, 1);
    EXPECT_TRUE(notices.empty());
    colleague->statusTime = 2000;
    agent->ChangeOperatorStatus(colleague, 13);
    ASSERT_EQ(notices.size(), 1u);
    // The notice borrows VisitorState values to tell the operator's change: going to 13 carries
    // Waiting, and going to 0 further down carries Chatting.
    EXPECT_EQ(notices[0].state, VisitorState::Waiting);
    // Given values other than zero and false first, so that the reset on going offline can be
    // seen.
    colleague->chatCount = 3;
    colleague->auxFlag = true;
    agent->ChangeOperatorStatus(colleague, 0);
    EXPECT_EQ(colleague->chatCount, 0);
    EXPECT_FALSE(colleague->auxFlag);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].state, VisitorState::Chatting);
    agent->ChangeOperatorStatus(colleague, 5);  // neither online nor offline
    EXPECT_EQ(notices.size(), 2u);

    // One's own status change raises 102 and no notice. The first change happens without a current
    // visitor and adds nothing more. The second has one and adds 81 for its redraw, hence 102,
    // 102, 81.
    BusRecorder bus;
    agent->ChangeOperatorStatus(agent->GetLoginOperator(), 2);
    agent->CurVisitor = AddVisitor("v1");
    agent->ChangeOperatorStatus(agent->GetLoginOperator(), 3);
    EXPECT_EQ(bus.ids, (std::vector<int>{102, 102, 81}));
    EXPECT_EQ(notices.size(), 2u);
}

// ------------------------------------------------------------------ connection loss and recovery

TEST_F(AgentCoreTest, ConnectionLossEndsChatsKeepsDraftsAndRecoveryForgetsMonitoring) {
    // The clock is driven by hand. The base is taken at tick 0 and the tick then moves to 4000, so
    // the lost connection must stamp the chat's end with 1'700'000'004'000. The tick source is
    // replaced before the base is set, because the base is tied to the tick at that moment.
    int64_t tick = 0;
    BusinessAgentTestAccess::SetTickSource(*agent, [&] { return tick; });
    agent->InitServerTimestamp(1'700'000'000'000);
    tick = 4000;

    Visitor* chatting = AddVisitor("a", 2);
    VChatItems* chat = OpenChat(chatting, agent->GetLoginOperator(), "m1");
    // The chat now concerns two operators, its owner and a participant. Losing the connection has
    // to take it out of both chat collections, which is checked below.
    chat->SetParticipants("colleague");
    chatting->inputContent.caretPos = 7;  // an unsent draft
    Visitor* browsing = AddVisitor("b", 0);
    agent->CurVisitor = chatting;
    agent->GridUpdateList->Take();
    agent->MonitoredOperators["colleague"] = "Colleague";
    std::vector<bool> connection;
    EventSubscription listenConnectionStatusChanged =
        agent->OnConnectionStatusChanged.Subscribe([&](bool good) { connection.push_back(good); });

    BusRecorder bus;
    agent->OnBadConnectionImpl();

    // The open chat is moved, not copied: the same object has to turn up at the end of pastChats.
    EXPECT_EQ(chatting->currentChat, nullptr);
    ASSERT_FALSE(chatting->pastChats.empty());
    EXPECT_EQ(chatting->pastChats.back(), chat);
    EXPECT_EQ(chat->endTime, 1'700'000'004'000);
    // Clearing the participants may leave either an empty list or a single empty name, and both
    // stand for nobody.
    EXPECT_TRUE(chat->participants.empty() ||
                (chat->participants.size() == 1 && chat->participants[0].empty()));
    EXPECT_EQ(agent->GetLoginOperator()->chats.count(chat), 0u);
    EXPECT_EQ(colleague->chats.count(chat), 0u);
    EXPECT_EQ(chatting->state, VisitorState::Ended);
    EXPECT_EQ(browsing->state, VisitorState::Ended);
    EXPECT_EQ(chatting->inputContent.caretPos, 7);
    EXPECT_EQ(colleague->status, 0);
    EXPECT_EQ(agent->GetCurVisitor(), chatting);
    EXPECT_EQ(agent->GridUpdateList->Vids(), (std::vector<std::string>{"a", "b"}));
    // The current visitor's change to 16 (its chat already moved: no 95), then the offline
    // operator's redraw of the current visitor.
    EXPECT_EQ(bus.ids, (std::vector<int>{81, 106, 65, 71, 35, 81}));
    EXPECT_EQ(connection, std::vector<bool>{false});

    // Recovery reported from the re-login worker reaches the window on the UI thread.
    std::thread worker([&] { agent->OnGoodConnectionImpl("new-session"); });
    // After the join the worker's call has returned, but the loop has not run yet. The monitored
    // operators are therefore still there on the next line, which shows that the worker did not
    // clear them from its own thread. RunUntil then lets the queued work through.
    worker.join();
    EXPECT_EQ(agent->MonitoredOperators.size(), 1u);
    ASSERT_TRUE(loop.RunUntil([&] { return connection.size() == 2; }, std::chrono::seconds(2)));
    EXPECT_TRUE(connection[1]);
    EXPECT_TRUE(agent->MonitoredOperators.empty());
    // Commands built from now on carry the re-login's session.
    EXPECT_EQ("new-session", agent->SessionID);
    EXPECT_EQ("new-session", SessionContext::GetInstance().GetSessionId());
}

// ------------------------------------------------------------------ server time and ids

TEST_F(AgentCoreTest, ServerTimeRebasesOnlyBeyond1500Ms) {
    // Starts at 100 and not at 0, so the expected time comes out only if the agent counts the
    // ticks since InitServerTimestamp and not the absolute tick.
    int64_t tick = 100;
    BusinessAgentTestAccess::SetTickSource(*agent, [&] { return tick; });
    const int64_t base = 1'700'000'000'000;
    struct Case {
        int64_t offer;  // relative to the current server time
        bool rebases;
    } cases[] = {{1500, false}, {1501, true}, {-1500, false}, {-1501, true}, {0, false}};
    // Worked through for -1501: the clock reads base + 10000, the offer is base + 8499. That is
    // further off than 1500 ms and still later than the base, so the clock moves back to it. An
    // offer exactly 1500 ms away, either way, is ignored and the clock runs on.
    for (const Case& c : cases) {
        agent->InitServerTimestamp(base);
        tick += 10000;  // the server time is now base + 10 s
        const int64_t now = agent->GetServerTimestamp();
        ASSERT_EQ(now, base + 10000);
        agent->SyncServerTimestamp(now + c.offer);
        EXPECT_EQ(agent->GetServerTimeBase() != base, c.rebases) << c.offer;
        EXPECT_EQ(agent->GetServerTimestamp(), c.rebases ? now + c.offer : now) << c.offer;
    }
    // Older than the base: ignored, however far off.
    agent->InitServerTimestamp(base);
    agent->SyncServerTimestamp(base - 60000);
    EXPECT_EQ(agent->GetServerTimeBase(), base);
}

TEST_F(AgentCoreTest, TimeTextIsTheServiceClockAndIdsCountTo1000) {
    int64_t tick = 0;
    BusinessAgentTestAccess::SetTickSource(*agent, [&] { return tick; });
    // The text runs eight hours ahead of UTC, so 23:30 on 1 January reads 07:30 on 2 January and
    // the date rolls over as well.
    agent->InitServerTimestamp(1'704'151'800'000);  // 2024-01-01 23:30:00 UTC
    EXPECT_EQ(agent->GetServerTimeText(), "20240102073000");

    std::string id = agent->GenerateMessageID();
    EXPECT_EQ(id.rfind("M_8001_me_20240102073000_", 0), 0u) << id;
    // The id is M, company, login operator and time text, joined by underscores, followed by a
    // counter of exactly three digits. The tick stands still in this test, so those digits are all
    // that differs between ids.
    ASSERT_EQ(id.size(), std::string("M_8001_me_20240102073000_").size() + 3);
    // Run the counter to 999; the next one wraps to 000.
    for (int i = 0; i < 1000 && id.substr(id.size() - 3) != "999"; ++i) id = agent->GenerateMessageID();
    ASSERT_EQ(id.substr(id.size() - 3), "999");
    // Taken between 999 and the next message id. That next id must still end in 000, so a short id
    // may not use up a number of the message counter.
    const std::string shortId = agent->GenerateShortID();
    EXPECT_EQ(shortId.substr(0, 15), "20240102073000_");
    EXPECT_EQ(agent->GenerateMessageID().substr(id.size() - 3), "000");
    EXPECT_EQ(agent->GenerateMessageID().substr(id.size() - 3), "001");
}

TEST_F(AgentCoreTest, ServerTimeIsConsistentAcrossThreads) {
    agent->InitServerTimestamp(1'000'000);
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::thread reader([&] {
        while (!stop) {
            // Base 1'000'000 or 9'000'000 plus at most a few seconds of run time.
            const int64_t t = agent->GetServerTimestamp();
            const bool near1 = t >= 1'000'000 && t < 1'100'000;
            const bool near9 = t >= 9'000'000 && t < 9'100'000;
            if (!near1 && !near9) ++bad;
        }
    });
    // The two bases lie 8'000'000 ms apart while the reader accepts at most 100'000 ms above
    // either one, so a value mixed from an old and a new clock setting has a wide gap to fall
    // into.
    for (int i = 0; i < 2000; ++i) agent->InitServerTimestamp(i % 2 ? 9'000'000 : 1'000'000);
    // Set before the join, as the reader loops until it sees this flag.
    stop = true;
    reader.join();
    EXPECT_EQ(bad.load(), 0);
}

// ------------------------------------------------------------------ outgoing text checks

TEST_F(AgentCoreTest, FindSensitiveWordsTable) {
    // The word list is split at "&" and empty pieces are skipped, so the list "&" has no words and
    // does not hit a text that contains the sign. Case matters. The list's order decides, not the
    // text's: "two&one" on "one two" reports "two".
    struct Case {
        const char* words;
        const char* text;
        const char* hit;
    } cases[] = {
        {"a&&b", "xbx", "b"}, {"a&&b", "", ""}, {"a&b&", "zzz", ""},
        {"ab", "xaby", "ab"}, {"AB", "ab", ""}, {"two&one", "one two", "two"},
        {"", "anything", ""}, {"&", "&", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(agent->FindSensitiveWords(c.text, c.words), c.hit) << c.words;
}

TEST_F(AgentCoreTest, HaveSensitiveWordsPicksListsAndPrompts) {
    std::vector<std::string> boxes;
    // Stands in for the real message box and stores each text, so a row can check that a hit shows
    // exactly one box and a clean text none.
    agent->ShowMessageBox = [&](const std::string& text, const std::string&, int kind) {
        EXPECT_EQ(kind, 3);
        boxes.push_back(text);
        return 1;
    };
    agent->ForbiddenWords = "bad";
    agent->WeComForbiddenWords = "wecom";
    // Every "xx" in a prompt is replaced by the word found: for "bad" this becomes "bad is not
    // allowed (bad)".
    agent->ForbiddenWordsText = "xx is not allowed (xx)";
    Visitor* web = AddVisitor("web");
    Visitor* own = AddVisitor("own");
    // A visitor's own list is tried before the general one and brings its own prompt. "mine and
    // bad" therefore reports "mine" with the visitor's text, while "only bad" falls through to the
    // general list and prompt.
    own->forbiddenWords = "mine";
    own->forbiddenWordsPrompt = "visitor says no to xx";
    Visitor* wecom = AddVisitor("wecom");
    wecom->imTypeFlag = "weCom";  // WeCom is a sub-type of the wechat channel
    wecom->channelType = "wechat";

    struct Case {
        bool enabled;
        Visitor* visitor;
        const char* text;
        bool found;
        const char* notice;
    } cases[] = {
        {true, web, "a bad word", true, "bad is not allowed (bad)"},
        {true, own, "mine and bad", true, "visitor says no to mine"},
        {true, own, "only bad", true, "bad is not allowed (bad)"},
        {true, nullptr, "bad", true, "bad is not allowed (bad)"},
        {true, web, "clean", false, ""},
        {false, web, "bad mine", false, ""},  // check off: web text not tested at all
        {false, wecom, "wecom text", true, "wecom is not allowed (wecom)"},
        {false, wecom, "bad text", false, ""},  // the general list needs the check on
        {true, wecom, "bad text", true, "bad is not allowed (bad)"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        agent->ForbiddenWordsEnabled = c.enabled;
        EXPECT_EQ(agent->HaveSensitiveWords(c.text, c.visitor), c.found) << c.text;
        if (c.found) {
            ASSERT_EQ(boxes.size(), 1u) << c.text;
            EXPECT_EQ(boxes[0], c.notice);
        } else {
            EXPECT_TRUE(boxes.empty()) << c.text;
        }
    }
    // No prompt: the built-in notice around the word.
    agent->ForbiddenWordsEnabled = true;
    agent->ForbiddenWordsText.clear();
    boxes.clear();
    agent->HaveSensitiveWords("bad", web);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("\"bad\""), std::string::npos);
}

TEST_F(AgentCoreTest, MessageLengthCountsUtf16UnitsAndCrLfOnce) {
    int boxes = 0;
    agent->ShowMessageBox = [&](const std::string&, const std::string&, int) { return ++boxes; };
    const std::string emoji = "\xF0\x9F\x98\x80";  // one code point, two UTF-16 units
    // The limit itself is still allowed. A CR LF pair counts once: 4998 letters, the pair and one
    // more letter make 5000 and pass, 4999 letters make it 5001 and fail. Characters are not
    // counted by their UTF-8 bytes, so three Chinese characters count 3 and not 9.
    struct Case {
        std::string text;
        int limit;
        bool ok;
        const char* counter;
    } cases[] = {
        {"", 5000, true, "0/5000"},
        {std::string(4998, 'a') + "\r\n" + "b", 5000, true, "5000/5000"},
        {std::string(4999, 'a') + "\r\n" + "b", 5000, false, "5001/5000"},
        {std::string(4999, 'a') + "\n", 5000, true, "5000/5000"},
        {emoji + emoji, 4, true, "4/4"},
        {emoji + emoji + "x", 4, false, "5/4"},
        {"中文字", 3, true, "3/3"},
    };
    for (const Case& c : cases) {
        std::string counter;
        // The counter text is filled in on both outcomes, with the real length even above the
        // limit, as in "5001/5000".
        EXPECT_EQ(agent->CheckMsgLengthVaild(c.text, c.limit, false, counter), c.ok) << c.counter;
        EXPECT_EQ(counter, c.counter);
    }
    // Two rows exceed their limit, "5001/5000" and "5/4", and each brought up one box.
    EXPECT_EQ(boxes, 2);
    std::string counter;
    EXPECT_FALSE(agent->CheckMsgLengthVaild("abc", 2, true, counter));
    EXPECT_EQ(boxes, 2);  // silent
    // Called with the text alone, the check applies its own limit and does show the box.
    EXPECT_FALSE(agent->CheckMsgLengthVaild(std::string(5001, 'x')));
    EXPECT_EQ(boxes, 3);
}

// ------------------------------------------------------------------ switches and rights

TEST_F(AgentCoreTest, SwitchAndRightMatrix) {
    // Operators of type 5 need the switch alone, while type 4 needs the switch and the matching
    // right together. Auto search has no right that opens it: the type 4 row with every switch and
    // both rights set still gets false for it. The last row has the history right but its switch
    // is off, so it gets nothing.
    struct Case {
        bool autoSwitch, historySwitch, aiSwitch;
        int type;
        bool historyRight, aiRight;
        bool autoSearch, history, ai;
    } cases[] = {
        {false, false, false, 5, false, false, false, false, false},  // admin without switches
        {true, true, true, 5, false, false, true, true, true},        // admin with all switches
        {true, true, true, 4, false, false, false, false, false},     // no rights
        {true, true, true, 4, true, true, false, true, true},         // rights, not auto search
        {false, false, true, 4, true, true, false, false, true},      // right without switch
        {true, false, false, 4, true, false, false, false, false},
    };
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    // The setting lives in the shared configuration and not in the agent, so it is put back after
    // the loop for the tests that follow.
    const int oldRecommend = general->IsRecommend;
    for (const Case& c : cases) {
        // A new set of switches is installed for each row and handed over to the agent, so no
        // switch lingers from the row before.
        auto ctrl = std::make_unique<FunctionControl>();
        ctrl->switches[BusinessAgent::kSwitchAutoSearch] = c.autoSwitch;
        ctrl->switches[BusinessAgent::kSwitchSearchChatHistory] = c.historySwitch;
        ctrl->switches[BusinessAgent::kSwitchChatRecordAI] = c.aiSwitch;
        agent->InstallFunctionControl(std::move(ctrl));
        Operator* me = agent->GetLoginOperator();
        me->type = c.type;
        // All rows use the same login operator, so its rights are emptied before the row's own are
        // set.
        me->rights = OperatorRights{};
        me->rights.Set(kRightInvite, c.historyRight);
        me->rights.Set(kRightChatRecordAI, c.aiRight);
        EXPECT_EQ(agent->CanAutoSearch(), c.autoSearch);
        EXPECT_EQ(agent->CanSearchChatHistory(), c.history);
        EXPECT_EQ(agent->CanUseChatRecordAI(), c.ai);
        // The recommend right is simply any of the three abilities. Fetching the FAQ data needs
        // that and the IsRecommend setting as well, so with the setting at 0 it is refused in
        // every row.
        const bool any = c.autoSearch || c.history || c.ai;
        EXPECT_EQ(agent->HasKnowledgeRecommendRight(), any);
        general->IsRecommend = 1;
        EXPECT_EQ(agent->CanGetFaqLoreXML(), any);
        general->IsRecommend = 0;
        EXPECT_FALSE(agent->CanGetFaqLoreXML());
    }
    general->IsRecommend = oldRecommend;
    EXPECT_EQ(AgentCanUseChatRecordAI(), agent->CanUseChatRecordAI());
}

TEST_F(AgentCoreTest, CustomStatusesAndSendableStatuses) {
    EXPECT_FALSE(agent->IsCustomStatus(7));
    auto status = std::make_unique<StatusInfo>();
    // The entry coded "07" must not make status 7 a custom one, whereas "21" below does so for 21.
    status->statusCode = "07";
    agent->CustomStatusList.push_back(std::move(status));
    // The null entry sits between two real ones: the lookup for 21 has to step over it without
    // stopping, and the view list still counts three entries.
    agent->CustomStatusList.push_back(nullptr);
    status = std::make_unique<StatusInfo>();
    status->statusCode = "21";
    agent->CustomStatusList.push_back(std::move(status));
    // A status may send if it is a custom one or, among the built-in values tried here, 1, 12 or
    // 13. Values 0 and 5 may not.
    struct Case {
        int status;
        bool custom, send;
    } cases[] = {{7, false, false}, {21, true, true},  {1, false, true}, {13, false, true},
                 {5, false, false}, {0, false, false}, {12, false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(agent->IsCustomStatus(c.status), c.custom) << c.status;
        EXPECT_EQ(agent->IsOperatorStatusMeetSend(c.status), c.send) << c.status;
    }
    EXPECT_EQ(agent->GetCustomStatusViews().size(), 3u);
}

// ------------------------------------------------------------------ removal and ownership

TEST_F(AgentCoreTest, RemovalRulesTable) {
    // The first row is the removable case, a visitor in state 16 with nothing attached, and each
    // other row changes one thing that must block removal. Work order ids are compared without
    // regard to case, so "PAST" still protects the visitor whose past chat is "past".
    struct Case {
        int state;
        bool waitingEvaluation, starred;
        const char* workOrderId;  // "" none, "cur" the visitor's msgId, "past" a past chat's id
        bool removable;
    } cases[] = {
        {16, false, false, "", true},      {2, false, false, "", false},
        {0, false, false, "", false},      {16, true, false, "", false},
        {16, false, true, "", false},      {16, false, false, "cur", false},
        {16, false, false, "past", false}, {16, false, false, "PAST", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        Visitor* v = AddVisitor("r" + std::to_string(n++), c.state);
        v->msgId = "cur";
        PastChat(v, agent->GetLoginOperator(), "past");
        v->starred = c.starred;
        // The agent is the same for all rows, so both waiting lists are emptied each time.
        // Otherwise a "cur" or "past" left by one row would block the visitor of the next, which
        // uses the same chat ids.
        agent->WaitForWorkOrderList.clear();
        if (*c.workOrderId) agent->WaitForWorkOrderList.push_back(c.workOrderId);
        agent->WaitForEvalueList->ClearAll();
        if (c.waitingEvaluation)
            agent->WaitForEvalueList->AddWaitForEvalue(v->id, "past", "", "", "", 0, "", "", "", "web", 0, "",
                                                       "");
        EXPECT_EQ(agent->isCanDeleteVisitor(v), c.removable) << n;
    }
    EXPECT_TRUE(agent->isCanDeleteVisitor(nullptr));
}

// Two questions are kept apart. IsVisitorChatWithMe also accepts a past chat of mine, as with
// pastMine, while IsVisitorChattingWithMe needs an open one. A chat open with the colleague counts
// for neither visitor list of mine.
TEST_F(AgentCoreTest, ChatOwnershipChecks) {
    Visitor* none = AddVisitor("none", 16);
    Visitor* pastMine = AddVisitor("pastMine", 16);
    PastChat(pastMine, colleague, "p1");
    PastChat(pastMine, agent->GetLoginOperator(), "p2");
    Visitor* openTheirs = AddVisitor("openTheirs", 3);
    OpenChat(openTheirs, colleague, "o1");
    EXPECT_FALSE(agent->IsVisitorChatWithMe(none));
    EXPECT_TRUE(agent->IsVisitorChatWithMe(pastMine));
    EXPECT_FALSE(agent->IsVisitorChatWithMe(openTheirs));
    EXPECT_FALSE(agent->IsVisitorChatWithMe(nullptr));
    EXPECT_FALSE(agent->IsVisitorChattingWithMe(pastMine));  // no current chat
    // An id the agent does not know counts as offline, just like a visitor whose state is 16.
    EXPECT_TRUE(agent->IsVisitorOffLine("nobody"));
    EXPECT_TRUE(agent->IsVisitorOffLine("pastMine"));
    EXPECT_FALSE(agent->IsVisitorOffLine("openTheirs"));
}

// ------------------------------------------------------------------ operator chats and departures

TEST_F(AgentCoreTest, OperatorChatsAreCreatedOncePerKey) {
    // The key is the number and the id together, and asking for a missing key creates the chat.
    // Three calls with two different keys therefore leave two entries, though both use the id "x".
    OChatItems* one = agent->GetOpChatItems({1, "x"});
    EXPECT_EQ(agent->GetOpChatItems({1, "x"}), one);
    EXPECT_NE(agent->GetOpChatItems({2, "x"}), one);
    EXPECT_EQ(agent->OpChatMap.size(), 2u);
}

// The colleague owns the first chat and is a mere participant in the second. Its departure ends
// the first, moving it to pastChats and stamping 777 as both leave and end time, and leaves the
// second open in its state.
TEST_F(AgentCoreTest, DepartingOperatorEndsOnlyTheChatsItOwns) {
    Visitor* owned = AddVisitor("owned", 3);
    VChatItems* ownedChat = OpenChat(owned, colleague, "c1");
    Visitor* joined = AddVisitor("joined", 19);
    VChatItems* joinedChat = OpenChat(joined, agent->GetLoginOperator(), "c2");
    joinedChat->SetParticipants("colleague");
    BusRecorder bus;
    agent->ChangeVisitorWhenOperatorOff(colleague, 777);
    EXPECT_EQ(owned->state, VisitorState::Ended);
    EXPECT_EQ(owned->leaveTime, 777);
    EXPECT_EQ(owned->currentChat, nullptr);
    EXPECT_EQ(owned->pastChats.back(), ownedChat);
    EXPECT_EQ(ownedChat->endTime, 777);
    EXPECT_EQ(joined->currentChat, joinedChat);
    EXPECT_EQ(joined->state, VisitorState::ChattingShared);
    // Other watched events may come along with the departure, so this counts 53 alone: once for
    // the operator, with one chat ended.
    EXPECT_EQ(std::count(bus.ids.begin(), bus.ids.end(), 53), 1);
    // A null operator has to be tolerated, and the check is that the call returns.
    agent->ChangeVisitorWhenOperatorOff(nullptr, 1);
}

// ------------------------------------------------------------------ visitor table

TEST(VisitorTableTest, FindsAfterGrowthErasureAndReinsertion) {
    VisitorTable table;
    auto idOf = [](int i) {
        // Short ids and ids too long to be kept in the index itself.
        return i % 3 ? "v" + std::to_string(i) : std::string(60, 'x') + std::to_string(i);
    };
    for (int i = 0; i < 3000; ++i) ASSERT_NE(table.Add(std::make_unique<Visitor>(idOf(i))), nullptr);
    // Half of the 3000 ids go and every fourth comes back: 2 is gone, 3 was untouched, 4 was
    // erased and created again. That leaves 1500 odd ids and 750 new ones, and lookups have to
    // work across the gaps the erasures left in the index.
    for (int i = 0; i < 3000; i += 2) ASSERT_TRUE(table.Erase(idOf(i)));
    for (int i = 0; i < 3000; i += 4) table.GetOrCreate(idOf(i));
    for (int i = 0; i < 3000; ++i) {
        const bool present = i % 2 == 1 || i % 4 == 0;
        Visitor* v = table.Find(idOf(i));
        ASSERT_EQ(v != nullptr, present) << i;
        if (v) {
            EXPECT_EQ(v->id, idOf(i));
        }
    }
    EXPECT_EQ(table.size(), 1500u + 750u);
    // A second visitor under a known id is refused; the stored one stays.
    Visitor* kept = table.Find("v1");
    EXPECT_EQ(table.Add(std::make_unique<Visitor>("v1")), kept);
    // Take gives the visitor away without destroying it, so kept still points to a live object
    // that now belongs to taken.
    std::unique_ptr<Visitor> taken = table.Take("v1");
    EXPECT_EQ(taken.get(), kept);
    EXPECT_EQ(table.Find("v1"), nullptr);
    // No visitor with an empty id was added to this table, so the lookup misses. An empty id is a
    // legal key all the same, as the next test shows.
    EXPECT_EQ(table.Find(""), nullptr);
    // Key order for the walks, the side-by-side list too.
    std::string last;
    std::vector<Visitor*> walked;
    for (const auto& [id, v] : table) {
        // Strictly smaller each time, starting from the empty string, which proves the order and
        // also that no id is walked twice after the erasures and new entries.
        EXPECT_LT(last, id);
        last = id;
        walked.push_back(v.get());
    }
    EXPECT_EQ(table.InKeyOrder(), walked);
    table.Clear();
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(table.InKeyOrder().empty());
    // Clearing must empty the index along with the map, or this lookup would return a freed
    // visitor.
    EXPECT_EQ(table.Find(idOf(1)), nullptr);
}

TEST(VisitorTableTest, IdsThatDifferOnlyInLengthOrOneByteStayApart) {
    // Every length around the index's word and inline-key boundaries, each id with its
    // prefixes, its zero-padded form and a last byte changed: all distinct keys.
    std::vector<std::string> ids = {std::string(), std::string(1, '\0'), std::string(2, '\0')};
    const std::string digits = "20240618121000000123456789012345";
    for (size_t n = 1; n <= 30; ++n) {
        const std::string id = digits.substr(0, n);
        ids.push_back(id);
        // Differs from the id before it by one trailing zero byte. An index that pads short keys
        // with zeros would take the two for the same key unless it compares lengths too.
        ids.push_back(id + std::string(1, '\0'));
        std::string changed = id;
        // A byte above 0x7F is negative where char is signed, so ordering by plain char would put
        // it before the digits, while std::string sorts it after them.
        changed.back() = static_cast<char>(0xE4);
        ids.push_back(changed);
    }
    VisitorTable table;
    for (const std::string& id : ids) ASSERT_NE(table.Add(std::make_unique<Visitor>(id)), nullptr);
    // Add also returns a visitor when the id is already taken, so its result does not show that
    // two ids were kept apart. The count does: 3 ids plus 3 for each of 30 lengths make 93.
    ASSERT_EQ(table.size(), ids.size());
    for (const std::string& id : ids) {
        Visitor* v = table.Find(id);
        ASSERT_NE(v, nullptr) << id.size();
        EXPECT_EQ(v->id, id);
    }
    // Ids come in groups of three per length, so erasing every second one removes different forms
    // at neighbouring lengths. Each survivor has lost a close relative and must still be found
    // under its exact id.
    for (size_t i = 0; i < ids.size(); i += 2) ASSERT_TRUE(table.Erase(ids[i]));
    std::vector<Visitor*> walked;
    for (const auto& [id, v] : table) walked.push_back(v.get());
    EXPECT_EQ(table.InKeyOrder(), walked) << "bytes above 0x7F and zero bytes order as the map does";
    for (size_t i = 0; i < ids.size(); ++i) {
        Visitor* v = table.Find(ids[i]);
        EXPECT_EQ(v != nullptr, i % 2 == 1) << i;
        if (v) {
            EXPECT_EQ(v->id, ids[i]);
        }
    }
    EXPECT_EQ(table.Find(digits + "x"), nullptr);
}

// ------------------------------------------------------------------ unit functions

TEST(AgentUnitFunctions, Base64AndQuotedPaths) {
    struct Enc {
        const char* in;
        const char* out;
    } vectors[] = {{"", ""},
                   {"f", "Zg=="},
                   {"fo", "Zm8="},
                   {"foo", "Zm9v"},
                   {"foob", "Zm9vYg=="},
                   {"fooba", "Zm9vYmE="},
                   {"foobar", "Zm9vYmFy"}};
    for (const Enc& v : vectors) {
        // With a length of 0 the encoder takes the text's own length. Data with a zero byte inside
        // needs its real length, as the call with 3 further down shows.
        EXPECT_EQ(Base64EncodeAnsi(v.in, 0), v.out);
        std::string back;
        EXPECT_TRUE(Base64DecodeAnsi(v.out, back));
        EXPECT_EQ(back, v.in);
    }
    std::string bytes;
    EXPECT_TRUE(Base64DecodeAnsi("YQBi", bytes));  // "a\0b": binary data comes back whole
    EXPECT_EQ(bytes, std::string("a\0b", 3));
    EXPECT_EQ(Base64EncodeAnsi(bytes.data(), 3), "YQBi");
    // In turn: a line break inside, a missing padding character, padding in the middle, and a sign
    // outside the alphabet. The output still holds the three bytes decoded above when the first
    // one runs, so the check for empty shows that a failed decode clears it.
    for (const char* bad : {"Zm9v\nYmFy", "Zm9", "Zm=v", "Zm9v!"}) {
        EXPECT_FALSE(Base64DecodeAnsi(bad, bytes)) << bad;
        EXPECT_TRUE(bytes.empty());
    }

    struct Quote {
        const char* line;
        const char* path;
    } quotes[] = {{"\"/usr/bin/firefox\" %u", "/usr/bin/firefox"},
                  {"/usr/bin/firefox %u", ""},
                  {"\"unterminated", ""},
                  {"x \"a b\" \"c\"", "a b"}};
    // The text between the first pair of quotes is returned, so the last row gives "a b" and
    // ignores "c". Without quotes, or with an opening one that is not closed, the result is empty
    // and no guess at a path is made.
    for (const Quote& q : quotes) EXPECT_EQ(ExtractQuotedPath(q.line), q.path);
}

}  // namespace
}  // namespace Quillmead::Vostrel
