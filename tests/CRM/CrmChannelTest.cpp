// The contact-record channel against the stand-in service over loopback: order across the two
// command families, the forms of the chat and SMS records as they reach the service, the
// single post of a record whose answer was lost, the proxy, the subject and category answers
// with their documents, cache files and events, and a stop that does not wait for a slow answer.

#include <atomic>
#include <chrono>
#include <thread>

#include "CRM/CRMManager.h"
#include "CRM/CRMManagerTestAccess.h"
#include "CRM/Subject.h"
#include "CrmCommands.h"
#include "ForwardingProxy.h"
#include "HeldAnswer.h"
#include "LogCapture.h"
#include "agent/AgentServiceWorld.h"
#include "platform/net/CommLogHandlers.h"
#include "runtime/MsgId.h"
#include "session/MessageRegistry.h"

namespace agenttest {
namespace {

using testservice::FaultKind;
using testservice::FaultRule;

struct Filing {
    std::string id;
    bool ok = false;
};

// Collects the replies of OnEvaluateChatDone in filings while the base class supplies the service,
// the agent and the loop. The manager is a singleton, so what one test leaves in it would reach
// the next; it is therefore reset on both sides of a test.
class CrmChannelTest : public AgentServiceWorld {
protected:
    void SetUp() override {
        AgentServiceWorld::SetUp();
        crm = TCRMManager::GetInstance();
        // Reset also clears the listeners of the events, so it has to run before the subscription
        // below.
        CRMManagerTestAccess::Reset();
        filingReplies = crm->OnEvaluateChatDone.Subscribe([this](const std::string& id, bool ok) {
            filings.push_back({id, ok});
        });
    }
    void TearDown() override {
        CRMManagerTestAccess::Reset();
        SessionContext::GetInstance().SetProxySettings(ProxySettings{});
        AgentServiceWorld::TearDown();
    }
    // Pumps the loop until the filing reply arrived.
    bool AwaitFilings(size_t n) {
        // The count runs over the whole test and is not reset: after a second send a test waits
        // for 2, not for 1 again.
        return loop.RunUntil([&] { return filings.size() >= n; }, 5s);
    }
    // The requests of one command in the order they were recorded. Its size shows how often a
    // record was posted, which the filing reply alone cannot tell.
    std::vector<testservice::RecordedRequest> Requests(int cmd) {
        std::vector<testservice::RecordedRequest> out;
        for (auto& r : service.RecordedRequests())
            if (r.cmd == cmd) out.push_back(r);
        return out;
    }
    TCRMManager* crm = nullptr;
    std::vector<Filing> filings;
    EventSubscription filingReplies;
};

// The first command is held for 300 ms. If the later ones did not wait for it, they would overtake
// it, and the order recorded by the service or the state seen in the filing reply would show that.
TEST_F(CrmChannelTest, CommandsOfBothFamiliesRunOneAtATimeInTheOrderTheyWereSent) {
    // A slow subject answer: everything sent after it waits for it.
    service.AddFault(FaultRule::Command(337, FaultKind::DelayOnly, 1).WithDelay(300));
    bool categoriesBeforeFiling = false;
    // The state is sampled inside the reply, not after the wait: that shows the categories were
    // applied before the filing was reported. The handler also records the filing, because
    // AwaitFilings counts that list.
    filingReplies = crm->OnEvaluateChatDone.Subscribe([&](const std::string& id, bool ok) {
        categoriesBeforeFiling = !crm->m_CardCategories.empty();
        filings.push_back({id, ok});
    });
    ChatDetail record;
    record.msgid = "chat-1";
    crm->ListCompanySubjects();
    // The agent's own command sits between the contact-record ones, so a separate queue for either
    // family would show up in the order.
    agent->ActionKeepSession();
    crm->ListCardCategories();
    crm->SendUpdateChat("ck-1", false, record, "v1");
    ASSERT_TRUE(AwaitFilings(1));

    std::vector<testservice::RecordedRequest> seen;
    // Other commands may be recorded as well; leaving them out keeps the four indices below fixed.
    for (auto& r : service.RecordedRequests())
        if (r.cmd == 337 || r.cmd == 327 || r.cmd == 338 || r.cmd == 335) seen.push_back(r);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].cmd, 337);
    EXPECT_EQ(seen[1].cmd, 327);
    EXPECT_EQ(seen[2].cmd, 338);
    EXPECT_EQ(seen[3].cmd, 335);
    EXPECT_TRUE(categoriesBeforeFiling);
    EXPECT_FALSE(crm->m_CompanySubjectXml.empty());
}

TEST_F(CrmChannelTest, ChatRecordFormsReachTheServiceWithTheirTextsUnchanged) {
    // Holds characters with a meaning in a form body (&, =, + and %), text that already looks
    // escaped, non-ASCII text and a line break. A missing or a doubled encoding step would change
    // the value that arrives.
    const std::string tricky = "a&b=c+d%20e 中文\r\n第二行";
    // One way of filing a chat: the action it is sent with, the fields that must arrive with a
    // value and those that must not be sent at all.
    struct Case {
        bool im;
        const char* action;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {false, "5", {"cookieid"}, {"im", "imType"}},
        {true, "6", {"im", "imType"}, {"cookieid"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Visitor* v = AddVisitor("v" + std::to_string(n), c.im ? "wechat" : "web");
        // The visitor's chat and the record share this id. The write-back checked at the end of
        // the round depends on that; with another current chat the visitor stays as it was.
        v->msgId = "chat-" + std::to_string(n);
        ChatDetail record;
        record.msgid = v->msgId;
        record.subject = tricky + " subject";
        record.comment = tricky;
        record.chatSummary = "summary " + tricky;
        record.grade = 3;
        record.text6 = "f";
        record.chateremail = "x+y@example.com";
        // Taken before the send, so that the wait looks at this round's requests and the second
        // round does not pick up the post of the first.
        const size_t before = service.RequestCount();
        crm->SendUpdateChat(c.im ? "wechat" : "ck-7", c.im, record, v->id);
        auto got = AwaitCommand(335, before);
        ASSERT_TRUE(got);
        // Filings pile up over the rounds: round 0 waits for one, round 1 for two.
        ASSERT_TRUE(AwaitFilings(static_cast<size_t>(n) + 1));
        EXPECT_EQ(got->method, "POST");
        EXPECT_EQ(got->Form("action"), c.action);
        EXPECT_EQ(got->Form("msgid"), v->msgId);
        EXPECT_EQ(got->Form("subject"), tricky + " subject");
        EXPECT_EQ(got->Form("comment"), tricky);
        EXPECT_EQ(got->Form("chatSummary"), "summary " + tricky);
        EXPECT_EQ(got->Form("grade"), "3");
        // The record's text6 travels under the form name flag.
        EXPECT_EQ(got->Form("flag"), "f");
        EXPECT_EQ(got->Form("chateremail"), "x+y@example.com");
        for (const char* name : c.present) EXPECT_FALSE(got->Form(name).empty()) << name;
        for (const char* name : c.absent) {
            // The names themselves are searched, so a field sent with an empty value counts as
            // sent too.
            bool sent = false;
            for (auto& [k, value] : got->form) sent = sent || k == name;
            EXPECT_FALSE(sent) << name;
        }
        if (c.im) {
            EXPECT_EQ(got->Form("im"), v->id);
            EXPECT_EQ(got->Form("imType"), "wechat");
        } else {
            EXPECT_EQ(got->Form("cookieid"), "ck-7");
        }
        // Filed: the visitor's current chat carries the filed evaluation.
        EXPECT_EQ(filings.back().id, v->msgId);
        EXPECT_TRUE(filings.back().ok);
        // The record's subject becomes the visitor's evaluationKind, its comment the
        // evaluationDialogue and its grade the chatValue.
        EXPECT_EQ(std::string(v->evaluationKind), tricky + " subject");
        EXPECT_EQ(std::string(v->evaluationDialogue), tricky);
        EXPECT_EQ(v->chatValue, 3);
        ++n;
    }
}

TEST_F(CrmChannelTest, ARecordWhoseAnswerWasLostIsPostedOnceAndReportedAsFailed) {
    Visitor* v = AddVisitor("v1");
    v->msgId = "chat-1";
    v->evaluationKind = "old";
    // The service handles the post and then drops the answer. From the client's side this looks
    // like a failure, yet the record is already filed, so a second post would file it twice.
    service.AddFault(FaultRule::Command(335, FaultKind::DropAfterHandling, 1));
    ChatDetail record;
    record.msgid = "chat-1";
    record.subject = "new";
    crm->SendUpdateChat("ck", false, record, "v1");
    ASSERT_TRUE(AwaitFilings(1));
    // The condition is never true: the loop just runs for 300 ms, which gives an unwanted second
    // post time to reach the service before the count is checked.
    loop.RunUntil([] { return false; }, 300ms);
    EXPECT_EQ(Requests(335).size(), 1u);
    EXPECT_FALSE(filings[0].ok);
    EXPECT_EQ(std::string(v->evaluationKind), "old");

    // An answer other than "1" is a failure too, and a "1" for a chat that is no longer the
    // visitor's current one changes no visitor but reports success.
    service.SetCannedAnswer(335, "error");
    crm->SendUpdateChat("ck", false, record, "v1");
    ASSERT_TRUE(AwaitFilings(2));
    EXPECT_FALSE(filings[1].ok);
    service.ClearCannedAnswers();
    // The record still names chat-1, so from here on its id no longer matches the visitor's
    // current chat.
    v->msgId = "chat-2";
    crm->SendUpdateChat("ck", false, record, "v1");
    ASSERT_TRUE(AwaitFilings(3));
    EXPECT_TRUE(filings[2].ok);
    EXPECT_EQ(std::string(v->evaluationKind), "old");
}

TEST_F(CrmChannelTest, ARecordWhoseAnswerIsTooSlowIsNotPostedAgain) {
    HttpSettings quick;
    // Both limits, 300 and 600 ms, lie well below the 1500 ms delay set below, so the client gives
    // up while the service still holds its answer.
    quick.readTimeMs = 300;
    quick.timerTimeMs = 600;
    SessionContext::GetInstance().SetHttpSettings(quick);
    service.AddFault(FaultRule::Command(335, FaultKind::DelayOnly, 1).WithDelay(1500));
    ChatDetail record;
    record.msgid = "chat-slow";
    crm->SendUpdateChat("ck", false, record, "v1");
    ASSERT_TRUE(AwaitFilings(1));
    EXPECT_FALSE(filings[0].ok);
    // The slow answer arrives after the time-out: the service has the one post only.
    loop.RunUntil([] { return false; }, 1500ms);
    EXPECT_EQ(Requests(335).size(), 1u);
    // The session context is shared by the whole process, so the short limits are taken back here.
    SessionContext::GetInstance().SetHttpSettings(HttpSettings{});
}

TEST_F(CrmChannelTest, ARecordThatNeverReachedTheServiceIsTriedTwiceAndFails) {
    LogCapture log;
    // With nobody listening the send already fails at connecting. The caller still gets one reply,
    // and it carries the record's own id, so it can be matched to the record.
    service.Stop();
    ChatDetail record;
    record.msgid = "chat-9";
    crm->SendUpdateChat("ck", false, record, "v9");
    ASSERT_TRUE(AwaitFilings(1));
    EXPECT_EQ(filings[0].id, "chat-9");
    EXPECT_FALSE(filings[0].ok);
}

// Only a post that found nobody listening is tried once more: the stand-in, back before that try,
// files the record from it, once.
TEST_F(CrmChannelTest, ARecordWhosePostCouldNotConnectIsFiledByTheOneMoreTry) {
    const int port = service.Port();
    service.Stop();
    // Counts the failed posts of the record. It is atomic because the networking layer calls the
    // handler, possibly off the test's own thread.
    std::atomic<int> refused{0};
    // The networking layer says why the post failed before the record's channel decides on a
    // further try; the stand-in listens again from then on.
    Quillmead::Net::CommLogHandlers::GetInstance().Set(
        nullptr, nullptr,
        [&, port](const std::string&, const std::string& message) {
            // Messages about other commands must neither count as a refusal nor bring the service
            // back early.
            if (message.find("cmd=335") == std::string::npos) return;
            // Only the first refusal starts the service; a later one would just raise the count
            // and fail the check below.
            if (refused++ == 0) service.Start(port);
        },
        nullptr);
    ChatDetail record;
    record.msgid = "chat-retry";
    crm->SendUpdateChat("ck", false, record, "v1");
    const bool filed = AwaitFilings(1);
    // The handler refers to locals of this test, so it is removed before the first assertion that
    // could leave the function.
    Quillmead::Net::CommLogHandlers::GetInstance().Clear();
    ASSERT_TRUE(filed);
    EXPECT_EQ(refused.load(), 1) << "one post could not connect";
    EXPECT_TRUE(filings[0].ok) << "the one more try filed the record";
    const auto posts = Requests(335);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].Form("msgid"), "chat-retry");
}

TEST_F(CrmChannelTest, SmsRecordsReportTheServicesAnswer) {
    crm->SendUpdateSmsInfo("sms-1", "话题 & more", "4", "备注\r\n2", "+86 138");
    auto got = AwaitCommand(3002);
    ASSERT_TRUE(got);
    ASSERT_TRUE(AwaitFilings(1));
    EXPECT_EQ(got->Form("smsId"), "sms-1");
    EXPECT_EQ(got->Form("topic"), "话题 & more");
    EXPECT_EQ(got->Form("grade"), "4");
    EXPECT_EQ(got->Form("remark"), "备注\r\n2");
    EXPECT_EQ(got->Form("PhoneNumber"), "+86 138");
    EXPECT_EQ(filings[0].id, "sms-1");
    EXPECT_TRUE(filings[0].ok);

    service.SetCannedAnswer(3002, "0");
    // Empty fields do not keep the record from being sent: the reply comes back under its own id,
    // with the service's "0" reported as a failure.
    crm->SendUpdateSmsInfo("sms-2", "", "", "", "");
    ASSERT_TRUE(AwaitFilings(2));
    EXPECT_EQ(filings[1].id, "sms-2");
    EXPECT_FALSE(filings[1].ok);
}

TEST_F(CrmChannelTest, ProxyIsUsedOnlyWhileSwitchedOn) {
    testservice::ForwardingProxy proxy;
    ASSERT_TRUE(proxy.Start());
    ProxySettings settings;
    // Type 0 leaves the proxy out although server, port and login are all filled in. The second
    // half changes only the type to 1, so the difference in the proxy's targets comes from that
    // switch alone.
    settings.type = 0;
    settings.server = "127.0.0.1";
    settings.port = proxy.Port();
    settings.user = "puser";
    settings.password = "ppass";
    SessionContext::GetInstance().SetProxySettings(settings);
    LogCapture log;
    crm->ListCardCategories();
    ASSERT_TRUE(AwaitCommand(338));
    EXPECT_TRUE(proxy.Targets().empty());

    settings.type = 1;
    SessionContext::GetInstance().SetProxySettings(settings);
    const size_t before = service.RequestCount();
    crm->ListCardCategories();
    ASSERT_TRUE(AwaitCommand(338, before));
    ASSERT_EQ(proxy.Targets().size(), 1u);
    EXPECT_NE(proxy.Targets()[0].find("cmd=338"), std::string::npos);
    // The capture has run since before the first command, so this covers the direct and the
    // proxied request: the proxy password must appear in no log line.
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("ppass"), std::string::npos) << line;
    proxy.Stop();
}

TEST_F(CrmChannelTest, SubjectAnswersBecomeTheDocumentsTheCacheFilesAndTheEvent) {
    // Made before the first command, so that the counts below cover the whole test: one event for
    // the company answer and a second for the group answer.
    Events events({MSG_ID_13});
    crm->ListCompanySubjects();
    ASSERT_TRUE(AwaitCommand(337));
    loop.RunUntil([&] { return !crm->m_CompanySubjectXml.empty(); }, 3s);
    EXPECT_NE(crm->m_CompanySubjectXml.find("<subject id='1' ft='' oid='9' >价格</subject>"),
              std::string::npos);
    EXPECT_EQ(crm->m_CompanySubjectNames, (std::vector<std::string>{"其他", "价格", "发货", "退货", "上门"}));
    EXPECT_EQ(events.Count(MSG_ID_13), 1u);
    const std::string companyCache = Subject::CachePath("8001", "1");
    EXPECT_NE(companyCache.find("/Cache/8001subject.xml"), std::string::npos);
    ASSERT_TRUE(FileUtil::FileExists(companyCache));

    const size_t before = service.RequestCount();
    crm->ListGroupSubjects();
    ASSERT_TRUE(AwaitCommand(337, before));
    loop.RunUntil([&] { return !crm->m_GroupSubjectXml.empty(); }, 3s);
    EXPECT_NE(crm->m_GroupSubjectXml.find("<skill id='11' name='客服一组' skillType='1' >"),
              std::string::npos);
    EXPECT_TRUE(crm->m_CompanySubjectNames.empty());  // a group answer rebuilds the names from nothing
    EXPECT_TRUE(FileUtil::FileExists(Subject::CachePath("8001", "2")));
    EXPECT_EQ(events.Count(MSG_ID_13), 2u);

    // "0" and a proxy's page change nothing.
    const std::string company = crm->m_CompanySubjectXml;
    const std::string cached = ReadText(companyCache);
    for (const char* answer : {"0", "<html><body>proxy login</body></html>"}) {
        SCOPED_TRACE(answer);
        service.SetCannedAnswer(337, answer);
        const size_t from = service.RequestCount();
        crm->ListCompanySubjects();
        ASSERT_TRUE(AwaitCommand(337, from));
        EXPECT_EQ(crm->m_CompanySubjectXml, company);
        EXPECT_EQ(ReadText(companyCache), cached);
        EXPECT_EQ(events.Count(MSG_ID_13), 2u);
    }

    // With the service gone the cache still gives the subjects.
    service.Stop();
    // A fresh object has nothing in memory, so what it holds afterwards can only come from the
    // file.
    Subject fallback;
    ASSERT_TRUE(fallback.LoadXmlFromFile(companyCache));
    ASSERT_EQ(fallback.companyDirs.size(), 1u);
    ASSERT_EQ(fallback.companyDirs[0]->dirs.size(), 2u);
    EXPECT_EQ(fallback.companyDirs[0]->dirs[0]->name, "售前");
    EXPECT_EQ(fallback.companyDirs[0]->dirs[1]->dirs[0]->subjects[0]->name, "上门");
    // The agent's tree too, before any answer of this run.
    CRMManagerTestAccess::Reset();
    // The manager's documents and the agent's own tree are both emptied and the service is
    // stopped, which leaves the cache file as the source for the reload.
    agent->Subjects.reset();
    ASSERT_TRUE(agent->ReloadChatSubjects());
    ASSERT_TRUE(agent->Subjects);
    ASSERT_FALSE(agent->Subjects->companyDirs.empty());
    EXPECT_EQ(agent->Subjects->companyDirs[0]->dirs.size(), 2u);
}

TEST_F(CrmChannelTest, ServerMessagesOfTypes836And837ApplyLikeAnswers) {
    Events events({MSG_ID_13});
    auto subject = MessageRegistry::Create(836);
    ASSERT_TRUE(subject);
    subject->Restore(testservice::CrmCommands::CompanySubjects());
    subject->ProcessMsg();
    EXPECT_NE(crm->m_CompanySubjectXml.find("退货"), std::string::npos);
    EXPECT_EQ(events.Count(MSG_ID_13), 1u);
    // The server message fills the document and raises the event, but unlike the answer to
    // ListCompanySubjects it puts no names in this list.
    EXPECT_TRUE(crm->m_CompanySubjectNames.empty());

    auto categories = MessageRegistry::Create(837);
    ASSERT_TRUE(categories);
    // The names of the elements do not matter, only their texts. The blank b and the empty d are
    // left out, while " B " keeps its spaces, so blank texts are dropped but the others are not
    // trimmed.
    categories->Restore("<r><msg tp='837' tm='1'><a>A</a><b>   </b><c> B </c><d/></msg></r>");
    categories->ProcessMsg();
    EXPECT_EQ(crm->m_CardCategories, (std::vector<std::string>{"A", " B "}));

    crm->ListCardCategories();
    ASSERT_TRUE(AwaitCommand(338));
    EXPECT_EQ(crm->m_CardCategories, (std::vector<std::string>{"客户", "供应商", "合作伙伴"}));
    service.SetCannedAnswer(338, "0");
    const size_t from = service.RequestCount();
    crm->ListCardCategories();
    ASSERT_TRUE(AwaitCommand(338, from));
    // A "0" empties the category list, whereas for the subjects the same answer leaves the
    // document as it was.
    EXPECT_TRUE(crm->m_CardCategories.empty());
}

TEST_F(CrmChannelTest, StoppingDoesNotWaitForASlowAnswer) {
    service.AddFault(FaultRule::Command(335, FaultKind::DelayOnly, 1).WithDelay(60000));
    ChatDetail record;
    record.msgid = "chat-slow";
    crm->SendUpdateChat("ck", false, record, "v1");
    // The answer is held back a minute: the post is under way when the program stops.
    ASSERT_TRUE(loop.RunUntil([&] { return service.FaultCount() == 0; }, 30s));
    // Cancelling comes before the queues are stopped: it ends the waiting post, so the stop need
    // not sit out the 60 seconds.
    Quillmead::Net::HttpRequestFactory::CancelAllRequests();
    StopAllDispatchQueues();
    EXPECT_EQ(heldanswer::Answered(service, "", 335), 0u) << "the stop ended the post before its answer";
    // Runs whatever is still pending in the loop, so a reply that had slipped through would show
    // up in filings.
    loop.ProcessPending();
    EXPECT_TRUE(filings.empty());  // the reply step is dropped with the stopped queues
    // Takes back the cancelling, which acts on the whole process, so that later tests can send
    // again.
    Quillmead::Net::HttpRequestFactory::AllowRequests();
}

}  // namespace
}  // namespace agenttest
