// The receiver against the stand-in service over loopback: the poll position, the connection
// notices on failures, empty answers and bad statuses, the server's period, pausing, and the
// parser's rules for the elements of an answer.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "LogCapture.h"
#include "MsgReceiveAgent/CMsgRecvDeliver.h"
#include "MsgReceiveAgent/ReceivingLiveMessageAgent.h"
#include "runtime/Dispatch.h"
#include "runtime/DispatchTestAccess.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "session/GetMsgPeriod.h"
#include "session/LoginSettings.h"
#include "session/MessageRegistry.h"
#include "session/ServiceSession.h"

using namespace Quillmead::Vostrel;
using namespace std::chrono_literals;
using testservice::FaultKind;
using testservice::FaultRule;

namespace {

std::atomic<int> g_processed{0};
std::atomic<bool> g_processedOffMain{false};
std::thread::id g_mainThread;

// A server message that records what it read and that it was processed, on which thread.
class RecordedMsg : public XvDownMessage {
public:
    void ContinueRestore(const Quillmead::Xml::XmlNode& element) override {
        name = element.ReadAttributeString("name");
    }
    void ProcessMsg() override {
        if (std::this_thread::get_id() != g_mainThread) g_processedOffMain = true;
        ++g_processed;
    }
    std::string name;
};
VOSTREL_REGISTER_DOWN_MESSAGE(RecordedMsg, 816)
VOSTREL_REGISTER_DOWN_MESSAGE(RecordedMsg, 817)
VOSTREL_REGISTER_DOWN_MESSAGE(RecordedMsg, 8001)

// A server message whose class fails on it with an exception of no standard type.
class FailingMsg : public XvDownMessage {
public:
    void ContinueRestore(const Quillmead::Xml::XmlNode&) override { throw 42; }
};
VOSTREL_REGISTER_DOWN_MESSAGE(FailingMsg, 8002)

class StatusSink : public IMsgBase {
public:
    void Notify(const std::shared_ptr<CData>& data) override {
        if (auto info = std::dynamic_pointer_cast<CConnectionStatusInfo>(data))
            statuses.push_back(info->m_eStatus);
        if (auto speed = std::dynamic_pointer_cast<CListenerNetSpeedTestInfo>(data);
            speed && speed->m_pNetSpeed)
            grades.push_back(speed->m_pNetSpeed->GetGrade());
    }
    std::vector<int> statuses;  // touched on the main loop, the test's thread
    std::vector<int> grades;    // the network states posted for the title bar
};

// A large answer on a busy machine (most of all under a sanitizer) can take longer than the 30 s an
// exchange may take by default: the operator's HTTP timer setting gives it four minutes while it lives.
struct LongerHttpTimer {
    HttpSettings saved = SessionContext::GetInstance().GetHttpSettings();
    LongerHttpTimer() {
        HttpSettings longer = saved;
        longer.timerTimeMs = 240000;
        SessionContext::GetInstance().SetHttpSettings(longer);
    }
    ~LongerHttpTimer() { SessionContext::GetInstance().SetHttpSettings(saved); }
};

class Receiver : public ::testing::Test {
protected:
    void SetUp() override {
        g_mainThread = std::this_thread::get_id();
        CMsgCenter::GetInstance()->RegMsg(MSG_CONNECTION_STATUS_INFO, &sink);
        CMsgCenter::GetInstance()->RegMsg(MSG_NET_SPEED_TEST_INFO, &sink);
        receiver = ReceivingLiveMessageAgent::Create(&list);
        receiver->SetSecondLength(10ms);
        SessionContext& ctx = SessionContext::GetInstance();
        ctx.SetMainWindowReady(true);
        ctx.SetReceiver(receiver);
        ctx.SetViewInstantTyping(true);
        ctx.SetViewInstantTypingAction([this](bool on) {  // runs on the receiver's thread
            std::lock_guard<std::mutex> g(typingLock);
            typingCalls.push_back(on);
            if (typingThrows) throw std::runtime_error("action failed");
            if (typingThrowsUnknown) throw 42;
        });
    }
    void TearDown() override {
        receiver->Terminate();
        EXPECT_TRUE(receiver->WaitFor(5s));
        CMsgCenter::GetInstance()->UnRegAll(&sink);
    }

    std::vector<testservice::RecordedRequest> Polls() {
        std::vector<testservice::RecordedRequest> out;
        for (auto& r : env.service.RecordedRequests())
            if (r.cmd == 303) out.push_back(r);
        return out;
    }
    // Runs the main loop until the predicate holds on the recorded polls.
    bool WaitPolls(const std::function<bool(const std::vector<testservice::RecordedRequest>&)>& pred,
                   std::chrono::milliseconds timeout = 10s) {
        return main.loop.RunUntil([&] { return pred(Polls()); }, timeout);
    }
    bool WaitPollWithPosition(long long tm, std::chrono::milliseconds timeout = 10s) {
        std::string wanted = std::to_string(tm);
        return WaitPolls(
            [&](auto& polls) {
                for (auto& p : polls)
                    if (p.Param("lastMsgTime") == wanted) return true;
                return false;
            },
            timeout);
    }
    // Waits until a poll after `from` was answered normally, then lets posted notices run.
    bool WaitGoodPollAfter(size_t from) {
        bool ok = WaitPolls([&](auto& polls) {
            for (size_t i = from; i < polls.size(); ++i)
                if (polls[i].answerStatus == 200 && !polls[i].answerBody.empty()) return true;
            return false;
        });
        main.loop.RunUntil([] { return false; }, 100ms);
        return ok;
    }
    // Waits until, from `from` on, `drops` dropped polls have come and then a good one: a poll
    // answered while the fault was being set does not end the wait.
    bool WaitDroppedThenGood(size_t from, int drops) {
        const bool ok = WaitPolls([&](auto& polls) {
            int seen = 0;
            for (size_t i = from; i < polls.size(); ++i) {
                if (polls[i].answerStatus == 0)
                    ++seen;
                else if (seen >= drops && polls[i].answerStatus == 200 && !polls[i].answerBody.empty())
                    return true;
            }
            return false;
        });
        main.loop.RunUntil([] { return false; }, 100ms);  // what the good answer brings is handled
        return ok;
    }
    std::vector<RecordedMsg*> Queued(MsgList& batch) {
        list.Swap(&batch);
        std::vector<RecordedMsg*> out;
        for (auto& m : batch)
            if (auto* r = dynamic_cast<RecordedMsg*>(m.get())) out.push_back(r);
        return out;
    }

    MainLoopScope main;
    ServiceSession env;
    CMsgRecvList list;
    StatusSink sink;
    std::shared_ptr<ReceivingLiveMessageAgent> receiver;
    std::vector<bool> TypingCalls() {
        std::lock_guard<std::mutex> g(typingLock);
        return typingCalls;
    }
    std::mutex typingLock;
    std::vector<bool> typingCalls;
    bool typingThrows = false;
    bool typingThrowsUnknown = false;
};

TEST_F(Receiver, PollPositionFollowsTheNewestMessage) {
    receiver->Activate();
    ASSERT_TRUE(WaitPolls([](auto& p) { return p.size() >= 2; }));
    auto first = Polls().front();
    EXPECT_EQ(first.Param("lastMsgTime"), "-1");
    EXPECT_TRUE(first.sessionValid);
    EXPECT_EQ(first.Param("appKey"), env.appKey);
    EXPECT_EQ(first.Param("operatorIDEx"), "op1");
    EXPECT_TRUE(first.HasParam("tm"));

    long long tm1 = env.service.QueueMessage(env.sessionId, "<msg tp=\"8001\" name=\"one\"/>");
    long long tm2 = env.service.QueueMessage(env.sessionId, "<msg tp=\"8001\" name=\"two\"/>");
    ASSERT_GT(tm2, tm1);
    ASSERT_TRUE(WaitPollWithPosition(tm2));
    EXPECT_EQ(receiver->GetLastMsgTime(), tm2);

    MsgList batch;
    auto queued = Queued(batch);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0]->name, "one");
    EXPECT_EQ(queued[0]->GetTm(), tm1);
    EXPECT_EQ(queued[1]->name, "two");
}

TEST_F(Receiver, PositionIsTheTmAttributeNotOneEndingInTm) {
    LogCapture log;
    env.service.SetCannedAnswer(
        303,
        "<msgs><msg tp=\"8001\" tm=\"100\"/><msg tp=\"8001\" stm=\"111\" tm=\"222\" name=\"b\"/></msgs>");
    receiver->Activate();
    ASSERT_TRUE(WaitPollWithPosition(222));

    // A document that does not parse is skipped by the newest time it names.
    env.service.SetCannedAnswer(303, "<msgs><msg tp=\"8001\" stm=\"333\" tm=\"444\" name=\"c\">");
    ASSERT_TRUE(WaitPollWithPosition(444));
    EXPECT_TRUE(log.Has("Error", "消息解析错误,请检查您的防火墙设置和网络连接信息"));
    EXPECT_FALSE(log.Has("Error", "消息解析错误,请检查您的防火墙设置和网络连接信息", "stm=\"333\""))
        << "by size, not the text";

    // A last element without tm leaves the position where it is.
    env.service.SetCannedAnswer(303, "<msgs><msg tp=\"8001\" name=\"d\"/></msgs>");
    size_t from = Polls().size();
    ASSERT_TRUE(WaitPolls([&](auto& p) { return p.size() >= from + 3; }));
    for (size_t i = from + 1; i < Polls().size(); ++i) EXPECT_EQ(Polls()[i].Param("lastMsgTime"), "444");
    EXPECT_TRUE(log.Has("Info", "GetLastMsgTimeFromXml LastMsgTime:", "-1"));
    EXPECT_TRUE(log.Has("Error", "ReceivingLiveMessageAgent::ParseToSendLiveMessage Xml error"));
}

// Windows servers may answer in their code page: text that is not UTF-8 is read as GBK.
TEST_F(Receiver, AnAnswerInGbkIsReadAsGbk) {
    const std::string gbk = "\xC4\xE3\xBA\xC3\xA3\xAC\xBF\xCD\xB7\xFE";  // 你好，客服
    receiver->Activate();
    long long tm = env.service.QueueMessage(env.sessionId, "<msg tp=\"8001\" name=\"" + gbk + "\"/>");
    ASSERT_TRUE(WaitPollWithPosition(tm));
    MsgList batch;
    auto queued = Queued(batch);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->name, "你好，客服");
}

// One GBK message in an answer of UTF-8 messages: each is read in its own encoding.
TEST_F(Receiver, OneGbkMessageLeavesTheUtf8MessagesOfTheAnswerAsTheyAre) {
    const std::string gbk = "\xC4\xE3\xBA\xC3\xA3\xAC\xBF\xCD\xB7\xFE";  // 你好，客服
    env.service.SetCannedAnswer(303,
                                "<msgs><msg tp=\"8001\" tm=\"10\" name=\"客服 café\"/>"
                                "<msg tp=\"8001\" tm=\"11\" name=\"" +
                                    gbk + "\"/><msg tp=\"8001\" tm=\"12\" name=\"😀 谢谢\"/></msgs>");
    receiver->Activate();
    ASSERT_TRUE(WaitPollWithPosition(12));
    MsgList batch;
    auto queued = Queued(batch);
    ASSERT_GE(queued.size(), 3u);
    EXPECT_EQ(queued[0]->name, "客服 café");
    EXPECT_EQ(queued[1]->name, "你好，客服");
    EXPECT_EQ(queued[2]->name, "😀 谢谢");
}

TEST_F(Receiver, EightFailedPollsRaiseOneLostNoticeAndAGoodAnswerOneBack) {
    receiver->Activate();
    ASSERT_TRUE(WaitGoodPollAfter(0));
    env.service.ClearRecordedRequests();

    // Seven in a row are not yet a lost connection.
    env.service.AddFault(FaultRule::Command(303, FaultKind::DropConnection, 7));
    ASSERT_TRUE(WaitDroppedThenGood(0, 7));
    EXPECT_TRUE(sink.statuses.empty());
    EXPECT_TRUE(TypingCalls().empty());

    // Sixteen: one notice at the eighth, none at the sixteenth, one back at the first answer.
    size_t from = Polls().size();
    env.service.AddFault(FaultRule::Command(303, FaultKind::DropConnection, 16));
    ASSERT_TRUE(WaitDroppedThenGood(from, 16));
    EXPECT_EQ(sink.statuses, (std::vector<int>{EM_CONNECTION_LOST, EM_CONNECTION_BACK}));
    EXPECT_EQ(TypingCalls(), std::vector<bool>{true}) << "instant typing is set again after the reconnection";
    auto polls = Polls();
    int dropped = 0;
    for (size_t i = from; i < polls.size(); ++i) dropped += polls[i].answerStatus == 0;
    EXPECT_EQ(dropped, 16);
}

// The title bar shows the network broken at the first failed poll, long before eight make the
// connection lost, and well again at the next answer.
TEST_F(Receiver, TheFirstFailedPollShowsTheNetworkBrokenAndAnAnswerShowsItWell) {
    receiver->Activate();
    ASSERT_TRUE(WaitGoodPollAfter(0));
    env.service.ClearRecordedRequests();
    sink.grades.clear();
    env.service.AddFault(FaultRule::Command(303, FaultKind::DropConnection, 2));
    ASSERT_TRUE(WaitDroppedThenGood(0, 2));
    EXPECT_EQ(sink.grades, (std::vector<int>{-1, 0}));
    EXPECT_TRUE(sink.statuses.empty()) << "two failures are no lost connection";

    // A lost connection: the early notice once, then the lost and back notices alone.
    sink.grades.clear();
    const size_t from = Polls().size();
    env.service.AddFault(FaultRule::Command(303, FaultKind::DropConnection, 9));
    ASSERT_TRUE(WaitDroppedThenGood(from, 9));
    EXPECT_EQ(sink.grades, (std::vector<int>{-1}));
    EXPECT_EQ(sink.statuses, (std::vector<int>{EM_CONNECTION_LOST, EM_CONNECTION_BACK}));
}

TEST_F(Receiver, EmptyAnswersAndBadStatuses) {
    receiver->Activate();
    ASSERT_TRUE(WaitGoodPollAfter(0));
    struct Case {
        const char* what;
        FaultRule fault;
        std::vector<int> notices;
    } cases[] = {
        {"every empty answer is a lost connection",
         FaultRule::Command(303, FaultKind::EmptyBody, 2),
         {EM_CONNECTION_LOST, EM_CONNECTION_LOST}},
        {"502 at once",
         FaultRule::Command(303, FaultKind::HttpStatus, 1).WithStatus(502),
         {EM_CONNECTION_LOST, EM_CONNECTION_BACK}},
        {"400 at once",
         FaultRule::Command(303, FaultKind::HttpStatus, 1).WithStatus(400),
         {EM_CONNECTION_LOST, EM_CONNECTION_BACK}},
    };
    for (const auto& c : cases) {
        sink.statuses.clear();
        size_t from = Polls().size();
        env.service.AddFault(c.fault);
        ASSERT_TRUE(WaitPolls([&](auto& p) {
            for (size_t i = from; i < p.size(); ++i)
                if (p[i].answerBody == "3") return true;
            return false;
        })) << c.what;
        main.loop.RunUntil([] { return false; }, 100ms);
        EXPECT_EQ(sink.statuses, c.notices) << c.what;
    }
}

// An exception in a step, of a standard type or not, ends the step and never the loop: with a
// "0" answer there is nothing to skip past, so the connection is reported lost and polling goes on.
class ReceiverFailure : public Receiver, public ::testing::WithParamInterface<bool> {};

TEST_P(ReceiverFailure, FailureWithAZeroAnswerKeepsPolling) {
    LogCapture log;
    (GetParam() ? typingThrowsUnknown : typingThrows) = true;
    env.service.AddFault(FaultRule::Command(303, FaultKind::HttpStatus, 1).WithStatus(502));
    env.service.SetCannedAnswer(303, "0");
    receiver->Activate();
    ASSERT_TRUE(WaitPolls([](auto& p) { return p.size() >= 6; }));
    main.loop.RunUntil([] { return false; }, 100ms);
    EXPECT_FALSE(receiver->Finished());
    ASSERT_GE(sink.statuses.size(), 3u);
    EXPECT_EQ(std::vector<int>(sink.statuses.begin(), sink.statuses.begin() + 3),
              (std::vector<int>{EM_CONNECTION_LOST, EM_CONNECTION_BACK, EM_CONNECTION_LOST}));
    EXPECT_TRUE(log.Has("Error", "ReceivingLiveMessageAgent.Execute",
                        GetParam() ? "no known type" : "action failed"));
}

INSTANTIATE_TEST_SUITE_P(StandardOrNot, ReceiverFailure, ::testing::Bool());

// A message whose class fails with an exception of no standard type is skipped; the messages
// beside it in the answer and after it arrive, and polling goes on.
TEST_F(Receiver, AMessageThatFailsIsSkippedAndTheOthersArrive) {
    LogCapture log;
    env.service.SetCannedAnswer(
        303,
        "<msgs><msg tp=\"8001\" tm=\"10\" name=\"before\"/><msg tp=\"8002\" tm=\"11\"/>"
        "<msg tp=\"8001\" tm=\"12\" name=\"beside\"/></msgs>");
    receiver->Activate();
    ASSERT_TRUE(WaitPollWithPosition(12));
    env.service.SetCannedAnswer(303, "<msgs><msg tp=\"8001\" tm=\"13\" name=\"after\"/></msgs>");
    ASSERT_TRUE(WaitPollWithPosition(13));
    EXPECT_FALSE(receiver->Finished());
    // Each answer comes again at every poll until the next one is set.
    MsgList batch;
    std::vector<std::string> names;
    for (auto* m : Queued(batch)) names.push_back(m->name);
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 2),
              (std::vector<std::string>{"before", "beside"}));
    EXPECT_EQ(names.back(), "after");
    for (const std::string& name : names)
        EXPECT_TRUE(name == "before" || name == "beside" || name == "after") << name;
    EXPECT_TRUE(log.Has("Error", "ReceivingLiveMessageAgent.ParseToSendLiveMessage", "just ignore it"));
}

// An answer of 40 KB whose entities would expand to some hundred megabytes is refused by the
// reader and skipped as any unreadable answer, by the newest time it names; polling goes on and
// the next answer is read.
TEST_F(Receiver, AnAnswerWhoseEntitiesWouldExpandHugelyIsSkipped) {
    LogCapture log;
    std::string hostile = "<?xml version=\"1.0\"?><!DOCTYPE msgs [<!ENTITY a \"" + std::string(20000, 'x') +
                          "\">]><msgs><msg tp=\"8001\" tm=\"500\" name=\"";
    for (int i = 0; i < 6000; ++i) hostile += "&a;";
    hostile += "\"/></msgs>";
    env.service.SetCannedAnswer(303, hostile);
    receiver->Activate();
    ASSERT_TRUE(WaitPollWithPosition(500));
    env.service.SetCannedAnswer(303, "<msgs><msg tp=\"8001\" tm=\"501\" name=\"next\"/></msgs>");
    ASSERT_TRUE(WaitPollWithPosition(501));
    EXPECT_FALSE(receiver->Finished());
    EXPECT_TRUE(log.Has("Warn", "NativeXml::ReadFromString", "document refused"));
    EXPECT_TRUE(log.Has("Error", "消息解析错误,请检查您的防火墙设置和网络连接信息"));
    MsgList batch;
    auto queued = Queued(batch);
    ASSERT_FALSE(queued.empty());
    for (auto* m : queued) EXPECT_EQ(m->name, "next") << "nothing of the refused answer";
}

// An answer that takes the whole repair, two million nested elements (the reader stops at its
// depth), is repaired once through and skipped by its newest time: polls go on after it, and a
// stop then ends the receiver.
TEST_F(Receiver, ALargeAnswerThatTakesTheWholeRepairIsSkippedAndPollingGoesOn) {
    std::string nested = "<msgs><msg tp=\"8001\" tm=\"900\" name=\"deep\">";
    for (int i = 0; i < 2000000; ++i) nested += "<a>";
    env.service.SetCannedAnswer(303, nested);
    receiver->Activate();
    // The repair of some megabytes takes a sanitizer's tree many times as long.
    ASSERT_TRUE(WaitPollWithPosition(900, std::chrono::milliseconds(10000 * VOSTREL_TEST_TIME_SCALE)))
        << "the poll after the first answer";
    receiver->Terminate();
    EXPECT_TRUE(receiver->WaitFor(10s));
    MsgList batch;
    EXPECT_TRUE(Queued(batch).empty());
}

// A hostile service that fills its answers with messages the client cannot use (of no known type,
// a type or time that is no number, a class that fails on them) gets a few lines in the log per
// answer, with counts, not one or two per message: the log cannot be filled through it.
TEST_F(Receiver, AnAnswerOfManyUnusableMessagesWritesAFewLinesWithCounts) {
    LogCapture log;
    // The capture's file may hold lines of earlier tests: only what follows this line counts.
    const std::string begin = "the many unusable messages begin " + std::to_string(::getpid());
    LOG_INFO("ReceiverTest", begin);
    const int unknown = 20000;
    std::string answer = "<msgs>";
    for (int i = 0; i < unknown; ++i) answer += "<msg tp=\"99123\" tm=\"" + std::to_string(i) + "\"/>";
    for (int i = 0; i < 300; ++i)
        answer += "<msg tp=\"x" + std::string(400, 'y') +
                  "\" tm=\"1\"/><msg tp=\"8002\" tm=\"2\"/>"
                  "<msg tp=\"8001\" tm=\"z\" name=\"no time\"/>";
    answer += "<msg tp=\"8001\" tm=\"777\" name=\"last\"/></msgs>";
    env.service.SetCannedAnswer(303, answer);
    receiver->Activate();
    ASSERT_TRUE(WaitPollWithPosition(777));
    env.service.SetCannedAnswer(303, "3");
    const size_t from = Polls().size();
    ASSERT_TRUE(WaitPolls([&](auto& p) { return p.size() >= from + 2; })) << "polling goes on";

    std::vector<std::string> lines = log.Lines();
    const auto first = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(begin) != std::string::npos;
    });
    ASSERT_NE(first, lines.end());
    lines.erase(lines.begin(), first);
    auto count = [&](const std::string& level, const std::string& category, const std::string& message = "") {
        const std::string head = "[" + level + "] " + category + " : ";
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            const size_t at = line.find(head);
            return at != std::string::npos && line.find(message, at + head.size()) != std::string::npos;
        });
    };
    const auto answers = count("Info", "ReceiveMSG:", std::to_string(answer.size()) + " bytes");
    ASSERT_GE(answers, 1);
    const std::string skipped = std::to_string(unknown + 300) + " of " + std::to_string(unknown + 901) +
                                " messages skipped, of no known type: 99123 x20000, 0 x300";
    EXPECT_EQ(count("Error", "ptr is NULL"), answers) << "one line per answer";
    EXPECT_EQ(count("Error", "ptr is NULL", skipped), answers);
    EXPECT_EQ(count("Error", "ReceivingLiveMessageAgent 1 StrToInt exception",
                    "300 messages whose type is no number, the first: "),
              answers);
    EXPECT_EQ(count("Error", "XvDownMessage 2 StrToInt exception"), answers);
    EXPECT_EQ(count("Error", "XvDownMessage 2 StrToInt exception", "300 messages whose tm is no number"),
              answers);
    EXPECT_EQ(count("Error", "ReceivingLiveMessageAgent.ParseToSendLiveMessage",
                    "just ignore it: 300 messages skipped, the first: recive message error an exception of "
                    "no known type"),
              answers);
    EXPECT_EQ(count("Debug", "ReceivingLiveMessageAgent.ParseToSendLiveMessage", "接收到消息"), answers);
    EXPECT_EQ(count("Debug", "ReceivingLiveMessageAgent.ParseToSendLiveMessage",
                    "接收到消息 = 8001 x301 (301 messages)"),
              answers);
    size_t bytes = 0;
    for (const std::string& line : lines) {
        bytes += line.size() + 1;
        if (line.find("StrToInt exception") != std::string::npos) {
            EXPECT_LT(line.size(), 400u) << "the service's text is quoted in part only";
        }
    }
    // All that the answers wrote, with the lines of the polls: some kilobytes, not megabytes.
    EXPECT_LT(bytes, static_cast<size_t>(answers + 2) * 4096) << "for " << answers << " answers";
}

// The resident memory of this process, in KiB.
long ResidentKiB() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// A large answer that does not read, of many elements: it is skipped by its newest time as any
// other, and once it is released what it cost goes back to the system: the resident size comes
// back near where it was, instead of keeping the freed blocks of its document for good.
TEST_F(Receiver, WhatALargeUnreadableAnswerCostIsGivenBack) {
    LongerHttpTimer timer;
    receiver->Activate();
    ASSERT_TRUE(WaitGoodPollAfter(0));
    env.service.ClearRecordedRequests();
    const long before = ResidentKiB();
#if defined(__SANITIZE_THREAD__)
    // Under the thread sanitizer, which does not measure the memory, a quarter of it: the whole
    // one takes minutes to read there on a busy machine.
    const int elements = 100000;
#else
    const int elements = 400000;
#endif
    const long long newest = 5000 + elements - 1;
    size_t bytes = 0;
    {
        std::string answer = "<msgs>";
        answer.reserve(static_cast<size_t>(elements) * 64);
        for (int i = 0; i < elements; ++i)
            answer += "<msg tp=\"8001\" tm=\"" + std::to_string(5000 + i) +
                      "\" name=\"abcdefghijklmnopqrstuvwxyz\"/>";
        // No end tag: the document does not read, before the repair or after it.
        bytes = answer.size();
        auto rule = FaultRule::Command(303, FaultKind::HttpStatus, 1).WithStatus(200);
        rule.body = std::move(answer);
        env.service.AddFault(rule);
    }
    ASSERT_TRUE(WaitPollWithPosition(newest, std::chrono::milliseconds(20000 * VOSTREL_TEST_TIME_SCALE)))
        << "skipped by its newest time";
    const size_t from = Polls().size();
    ASSERT_TRUE(WaitPolls([&](auto& p) { return p.size() >= from + 2; })) << "polling goes on";
    MsgList batch;
    EXPECT_TRUE(Queued(batch).empty()) << "nothing of the unreadable answer";

    env.service.ClearRecordedRequests();  // the stand-in's copies of what it answered
    const long after = ResidentKiB();
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // The sanitizers' allocators keep freed memory by design: only the plain build measures.
    EXPECT_LT(after - before, 16 * 1024) << "KiB kept after an answer of " << bytes << " bytes";
#else
    (void)before, (void)after, (void)bytes;
#endif
}

// A stop while a large answer is read ends the reading on the way, whatever the answer's size:
// an answer just under the 64 MiB an answer may have, which does not read before the repair nor
// after it, is left at the stop, and the receiver ends with nothing of it.
TEST_F(Receiver, AStopWhileALargeAnswerIsReadEndsTheReading) {
    LogCapture log;
    LongerHttpTimer timer;
    receiver->Activate();
    ASSERT_TRUE(WaitGoodPollAfter(0));
#if defined(__SANITIZE_THREAD__)
    // Under the thread sanitizer a quarter of it: its reading alone takes as long there, and the
    // whole one takes over a minute to arrive on a busy machine.
    const size_t cap = 16u * 1024 * 1024;
#else
    const size_t cap = 64u * 1024 * 1024;
#endif
    std::string answer = "<msgs>";
    answer.reserve(cap);
    for (int i = 0; answer.size() < cap - 200000; ++i)
        answer +=
            "<msg tp=\"8001\" tm=\"" + std::to_string(9000 + i) + "\" name=\"abcdefghijklmnopqrstuvwxyz\"/>";
    const size_t bytes = answer.size();  // no end tag: the document does not read
    auto rule = FaultRule::Command(303, FaultKind::HttpStatus, 1).WithStatus(200);
    rule.body = std::move(answer);
    env.service.AddFault(rule);
    const std::string arrived = std::to_string(bytes) + " bytes";
    ASSERT_TRUE(main.loop.RunUntil([&] { return log.Has("Info", "ReceiveMSG:", arrived); },
                                   std::chrono::seconds(VOSTREL_TEST_TIME_SCALE > 1 ? 240 : 60)))
        << "the answer arrives";
    receiver->Terminate();
    EXPECT_TRUE(receiver->WaitFor(60s));
    EXPECT_TRUE(log.Has(
        "Info", "ReceivingLiveMessageAgent.ParseToSendLiveMessage",
        "the stop came while an answer of " + std::to_string(bytes) + " bytes was read; it is dropped"));
    MsgList batch;
    EXPECT_TRUE(Queued(batch).empty()) << "nothing of the answer";
}

TEST_F(Receiver, ServerPeriodSetsThePause) {
    receiver->Activate();
    ASSERT_TRUE(WaitPolls([](auto& p) { return p.size() >= 6; }));
    EXPECT_LE(receiver->GetReceivingFrequency(), 2) << "default pause: at least 2 s (2 x 10 ms here)";

    GetMsgPeriod period;
    period.Restore(std::string("<r><msg tp=\"851\" tm=\"1\" period=\"10\"/></r>"));
    period.ProcessMsg();
    EXPECT_EQ(receiver->GetReceivingFrequency(), 10);
    size_t from = Polls().size();
    ASSERT_TRUE(WaitPolls([&](auto& p) { return p.size() >= from + 3; }));
    auto slow = Polls();
    // A pause never ends early.
    EXPECT_GE(slow[from + 2].receivedMs - slow[from + 1].receivedMs, 95)
        << "period 10: 10 s (10 x 10 ms here)";
}

// The pause's unit is a second unless the login settings shorten it; a receiver takes it when made.
TEST_F(Receiver, ThePauseUnitComesFromTheLoginSettings) {
    EXPECT_EQ(LoginSettingsValues{}.pollPauseUnitMs, 1000);
    const LoginSettingsValues before = LoginSettings::Get();
    LoginSettingsValues shortened = before;
    shortened.pollPauseUnitMs = 60;
    LoginSettings::Set(shortened);
    auto own = ReceivingLiveMessageAgent::Create(&list);
    LoginSettings::Set(before);
    SessionContext::GetInstance().SetReceiver(own);
    own->Activate();
    const bool polled = WaitPolls([](auto& p) { return p.size() >= 6; });
    own->Terminate();
    EXPECT_TRUE(own->WaitFor(5s));
    SessionContext::GetInstance().SetReceiver(receiver);
    ASSERT_TRUE(polled);
    auto polls = Polls();
    // A pause never ends early: two units of 60 ms, not the tests' usual 10 ms.
    const long long gap = polls[5].receivedMs - polls[4].receivedMs;
    EXPECT_GE(gap, 115) << "two units of 60 ms between polls";
}

TEST_F(Receiver, DeactivatePausesAndLogoutEnds) {
    LogCapture log;
    receiver->Activate();
    ASSERT_TRUE(WaitPolls([](auto& p) { return p.size() >= 4; }));
    receiver->Deactivate();
    std::this_thread::sleep_for(200ms);  // the step under way ends
    size_t paused = Polls().size();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Polls().size(), paused) << "no poll while paused";
    receiver->Activate();
    ASSERT_TRUE(WaitPolls([&](auto& p) { return p.size() >= paused + 2; }));

    SessionContext::GetInstance().SetRequestReset(true);
    size_t before = Polls().size();
    ASSERT_TRUE(WaitPolls([&](auto& p) { return p.size() >= before + 2; }));
    EXPECT_FALSE(SessionContext::GetInstance().TakeRequestReset()) << "the receiver took the flag";
    EXPECT_TRUE(Polls().back().sessionValid) << "the new request object has the session";

    SessionContext::GetInstance().SetLoggedOut(true);
    EXPECT_TRUE(receiver->WaitFor(3s));
    EXPECT_TRUE(log.Has("Debug", "ReceivingLiveMessageAgent.Execute", "thread terminated"));
    receiver->Activate();  // still usable after its loop ended
    receiver->SetReceivingFrequency(4);
    EXPECT_EQ(receiver->GetReceivingFrequency(), 4);
}

TEST_F(Receiver, ParserRulesForTheElements) {
    LogCapture log;
    receiver->SetLastMsgTime(5);
    receiver->ParseToSendLiveMessage(
        "<msgs>\n <!-- note -->\n <msg tp=\"816\" tm=\"10\" name=\"a\"/>\n <msg tp=\"99123\" tm=\"11\"/>"
        "<msg tp=\"x\" tm=\"12\"/><msg tp=\"817\" tm=\"13\" name=\"b\"/></msgs>");
    EXPECT_EQ(receiver->GetLastMsgTime(), 5) << "text fed by other callers keeps the poll position";
    EXPECT_TRUE(log.Has("Error", "ptr is NULL", "99123"));
    EXPECT_TRUE(log.Has("Error", "ReceivingLiveMessageAgent 1 StrToInt exception"));
    // The capture sees every thread's lines, so the check names the elements: the good ones
    // are no errors, and neither are blanks and comments.
    EXPECT_FALSE(log.Has("Error", "ptr is NULL", "816"));
    EXPECT_FALSE(log.Has("Error", "ptr is NULL", "817"));

    MsgList batch;
    auto queued = Queued(batch);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0]->name, "a");
    EXPECT_FALSE(queued[0]->IsSynchronous()) << "816 is posted";
    EXPECT_EQ(queued[1]->name, "b");
    EXPECT_TRUE(queued[1]->IsSynchronous()) << "817 is waited for";

    receiver->ParseToSendLiveMessage("<msgs><msg tp=\"817\" tm=\"77\"/></msgs>", false);
    EXPECT_EQ(receiver->GetLastMsgTime(), 77);
}

// A correction answer is handed to the receiver by a pool's task, which waits there while the
// main window is not there; stopping the pools ends that wait at once instead of waiting for a
// window that no longer comes, and the held message is dropped.
TEST_F(Receiver, APoolTaskHeldForTheMainWindowLetsThePoolsStop) {
    LogCapture log;
    SessionContext::GetInstance().SetMainWindowReady(false);
    std::atomic<bool> entered{false}, left{false};
    dispatch_async(
        [&] {
            entered = true;
            receiver->ParseToSendLiveMessage("<msgs><msg tp=\"817\" tm=\"3\" name=\"held\"/></msgs>");
            left = true;
        },
        "test");
    const auto start = std::chrono::steady_clock::now();
    while (!entered && std::chrono::steady_clock::now() - start < 5s) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(entered);
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(left) << "held while there is no main window";

    auto stopped = std::async(std::launch::async, [] { DispatchTestAccess::RestartQueues(); });
    const bool inTime = stopped.wait_for(3s) == std::future_status::ready;
    // Let a stop that hangs end, so that the failure is reported and the program goes on.
    if (!inTime) SessionContext::GetInstance().SetMainWindowReady(true);
    stopped.get();
    ASSERT_TRUE(inTime) << "the pools' stop waited for the main window";
    EXPECT_TRUE(left);
    MsgList batch;
    EXPECT_TRUE(Queued(batch).empty()) << "nothing is queued once the pools stop";
    EXPECT_TRUE(log.Has("Info", "ReceivingLiveMessageAgent.ParseToSendLiveMessage", "dropped"));
}

TEST(ReceiverText, LastMsgTimeOfATextFromItsTmAttribute) {
    struct Case {
        std::string text;
        long long tm;
        bool exceptionLine;
    } cases[] = {
        {"<r><msg tp=\"1\" tm=\"5\"/><msg tp=\"2\" stm=\"7\" tm=\"9\"/></r>", 9, false},
        {"<r><msg tp=\"1\" tm=\"5\"/><msg tp=\"2\" stm=\"7\" tm=\"9\">", 9, false},
        {"<r><msg tp=\"2\" stm=\"7\"/></r>", -1, false},
        {"<r><msg tp=\"2\" stm=\"7\">", -1, false},
        {"<r><msg tp=\"1\" tm=\"x1\"/></r>", -1, true},
        {"<r><msg tp=\"1\" tm=\"x1\">", -1, true},
        {"3", -1, false},
        {"", -1, false},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(ReceivingLiveMessageAgent::GetLastMsgTimeFromXml(c.text), c.tm) << c.text;
        EXPECT_EQ(log.Has("Exception", "GetLastMsgTimeFromXml Exception:", "lastTmW:x1"), c.exceptionLine)
            << c.text;
    }
}

TEST_F(Receiver, MessagesReachProcessMsgOnTheMainThread) {
    g_processed = 0;
    g_processedOffMain = false;
    auto deliver = CMsgRecvDeliver::Create(&list);
    deliver->Activate();
    receiver->Activate();
    ASSERT_TRUE(WaitGoodPollAfter(0));
    for (int i = 0; i < 3; ++i) env.service.QueueMessage(env.sessionId, "<msg tp=\"8001\" name=\"m\"/>");
    env.service.QueueMessage(env.sessionId, "<msg tp=\"816\" name=\"async\"/>");
    EXPECT_TRUE(main.loop.RunUntil([] { return g_processed >= 4; }, 10s));
    EXPECT_FALSE(g_processedOffMain);
    deliver->SetStop(true);
    receiver->Terminate();
    EXPECT_TRUE(main.loop.RunUntil([&] { return deliver->Finished(); }, 5s));
}

}  // namespace
