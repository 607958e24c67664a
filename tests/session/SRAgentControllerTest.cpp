#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "LogCapture.h"
#include "MsgReceiveAgent/CMsgRecvDeliver.h"
#include "MsgReceiveAgent/CMsgRecvList.h"
#include "MsgReceiveAgent/ReceivingLiveMessageAgent.h"
#include "SessionStore.h"
#include "SessionTestSupport.h"
#include "runtime/MsgData.h"
#include "session/SRAgentController.h"

using namespace sessiontest;
using testservice::FaultKind;
using testservice::FaultRule;

namespace {

class ControllerTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        SessionContext::GetInstance().SetMainWindowReady(true);
        // The window's sign-in, as the login window does it.
        Loginer window;
        auto first = RunLogin(window, Attempt());
        ASSERT_TRUE(first && first->success);
        TFastServerDetector::GetInstance()->SetCmdDomains(first->cmdDomains, first->appKey);
        agent.loginOperator.id = first->operatorId;
        agent.loginOperator.SetStatus(first->operatorStatus);
        SessionContext::GetInstance().SetCurrentOperatorId(first->operatorId);

        MakeController();
    }
    void MakeController() {
        receiver = ReceivingLiveMessageAgent::Create(&list);
        receiver->SetSecondLength(20ms);
        auto deliver = CMsgRecvDeliver::Create(&list);
        SessionWorkers workers = MakeSessionWorkers(receiver, deliver);
        workers.exitPictureDownloads = [this] { ++pictureExits; };
        workers.exitFileDownloads = [this] { ++fileExits; };
        controller = std::make_unique<SRAgentController>(&agent, workers);
    }
    void TearDown() override {
        controller.reset();
        receiver.reset();
        SessionContext::GetInstance().SetMainWindowReady(false);
        SessionFixture::TearDown();
    }

    // Holds the answer to the next request of the command (the stand-in takes the rule when
    // that request arrives).
    void HoldNext(int cmd) {
        service.AddFault(FaultRule::Command(cmd, FaultKind::DelayOnly, 1).WithDelay(600000));
    }
    void WaitUntilHeld() {
        while (service.FaultCount() != 0) std::this_thread::sleep_for(5ms);
    }
    // Destroys the controller while the stand-in holds an answer to the command: its threads are
    // joined without waiting for it (the held answer is still not given when the stop returns).
    void ExpectStopWithoutTheHeldAnswer(int cmd) {
        WaitUntilHeld();
        const size_t answered = Requests(cmd).size();
        controller.reset();
        EXPECT_TRUE(receiver->Finished() || !receiver->Started());
        EXPECT_EQ(answered, Requests(cmd).size()) << "the stop did not wait for the held answer";
    }

    // As the main window does it: each connection notice goes to the controller.
    EventRecorder connection{MSG_CONNECTION_STATUS_INFO, [this](std::shared_ptr<CData> data) {
                                 auto info = std::dynamic_pointer_cast<CConnectionStatusInfo>(data);
                                 if (info && controller)
                                     controller->OnConnectionStatus(info->m_eStatus == EM_CONNECTION_BACK);
                             }};
    EventRecorder relogins{MSG_ON_RELOGIN_SUCCESS};
    EventRecorder logouts{MSG_ON_OPERATOR_ME_LOGOUT};

    CMsgRecvList list;
    std::shared_ptr<ReceivingLiveMessageAgent> receiver;
    std::unique_ptr<SRAgentController> controller;
    std::atomic<int> pictureExits{0}, fileExits{0};
};

TEST(SRAgentControllerPause, GrowsByOneUnitUpToFifteen) {
    LoginSettings::Reset();
    struct Case {
        int attempt, pause;
    } cases[] = {{1, 1000}, {2, 2000}, {3, 3000}, {14, 14000}, {15, 15000}, {20, 15000}};
    for (const auto& c : cases)
        EXPECT_EQ(c.pause, SRAgentController::PauseForAttempt(c.attempt)) << c.attempt;
}

TEST_F(ControllerTest, LostConnectionLogsInAgainAndResumesPolling) {
    agent.loginOperator.SetStatus(0);  // below 1: the re-login asks for status 2
    controller->ActivateDeliver();
    controller->ActivateReceiver();
    ASSERT_TRUE(service.WaitForRequest([](auto& r) { return r.cmd == 303; }, 5s));
    service.AddFault(FaultRule::Command(303, FaultKind::EmptyBody, 1));

    ASSERT_TRUE(loop.RunUntil([&] { return agent.goodConnections == 1; }, 10s));
    EXPECT_EQ(1, agent.badConnections.load());
    EXPECT_EQ(0, controller->GetRetryCount());
    EXPECT_EQ(1, agent.operatorListRequests.load());
    EXPECT_EQ(1u, relogins.Count());
    ASSERT_FALSE(agent.ReLoginTimes().empty());
    EXPECT_EQ((std::pair<int, int>{20, 1}), agent.ReLoginTimes()[0]);

    auto logins = Requests(301);
    ASSERT_EQ(2u, logins.size());
    EXPECT_EQ("1", logins[1].Param("reLogin"));
    EXPECT_EQ("1", logins[1].Param("onir"));
    EXPECT_EQ("2", logins[1].Param("status"));
    EXPECT_EQ("", logins[1].Param("token"));
    EXPECT_FALSE(logins[1].HasParam("verKey"));

    // Polling goes on from the start with the new session: the first poll after the re-login
    // (later polls carry the time of what the earlier ones received).
    const auto recorded = service.RecordedRequests();
    size_t afterReLogin = 0, loginsSeen = 0;
    for (size_t i = 0; i < recorded.size() && loginsSeen < 2; ++i)
        if (recorded[i].cmd == 301 && ++loginsSeen == 2) afterReLogin = i + 1;
    ASSERT_EQ(2u, loginsSeen);
    auto poll = service.WaitForRequest([](auto& r) { return r.cmd == 303; }, 5s, afterReLogin);
    ASSERT_TRUE(poll);
    EXPECT_EQ("-1", poll->Param("lastMsgTime"));
    EXPECT_TRUE(poll->sessionValid);
    EXPECT_EQ(SessionContext::GetInstance().GetSessionId(), poll->sessionId);
}

TEST_F(ControllerTest, FailedReLoginsWaitLongerEachTimeUntilTheServiceIsBack) {
    const int port = service.Port();
    service.Stop();
    controller->OnConnectionStatus(false);
    ASSERT_TRUE(loop.RunUntil([&] { return agent.ReLoginTimes().size() >= 3; }, 10s));
    ASSERT_TRUE(service.Start(port));
    ASSERT_TRUE(loop.RunUntil([&] { return agent.goodConnections == 1; }, 10s));

    auto times = agent.ReLoginTimes();
    ASSERT_GE(times.size(), 3u);
    EXPECT_EQ((std::pair<int, int>{20, 1}), times[0]);
    EXPECT_EQ((std::pair<int, int>{40, 2}), times[1]);
    EXPECT_EQ((std::pair<int, int>{60, 3}), times[2]);
    EXPECT_EQ(1, agent.badConnections.load()) << "the chats close once, at the first failure";
    EXPECT_EQ(0, controller->GetRetryCount());
    EXPECT_EQ(1, controller->GetSavedStatus()) << "the status before the loss";
}

// A service that refuses re-logins for a while (restarting, an account being moved): each refusal
// is answered by the next re-login, one pause unit longer, until one is accepted; nobody is
// logged out meanwhile.
TEST_F(ControllerTest, RefusedReLoginsGoOnWithGrowingPausesUntilOneIsAccepted) {
    service.AddFault(FaultRule::Command(301, FaultKind::WrongPassword));
    controller->OnConnectionStatus(false);
    ASSERT_TRUE(loop.RunUntil([&] { return agent.ReLoginTimes().size() >= 4; }, 10s));
    EXPECT_EQ(0u, logouts.Count());
    EXPECT_EQ(0, agent.goodConnections.load());
    service.ClearFaults();
    ASSERT_TRUE(loop.RunUntil([&] { return agent.goodConnections == 1; }, 10s));

    const auto times = agent.ReLoginTimes();
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ((std::pair<int, int>{20 * int(i + 1), int(i + 1)}), times[i]);
    EXPECT_EQ(1, agent.badConnections.load()) << "the chats close once, at the loss";
    EXPECT_EQ(0u, logouts.Count());
    EXPECT_EQ(0, controller->GetRetryCount());
    const auto logins = Requests(301);
    ASSERT_EQ(times.size() + 1, logins.size()) << "the window's login, then one request per re-login";
    for (size_t i = 1; i < logins.size(); ++i) EXPECT_EQ("1", logins[i].Param("reLogin"));
    EXPECT_TRUE(logins.back().answerBody.find("rtp=\"1\"") != std::string::npos);
}

// Each re-login waits its pause and, before it, one poll of the server detection although the
// detection is done: pause + poll after the loss, and after each refusal.
TEST_F(ControllerTest, EachReLoginWaitsOneDetectionPollAndItsPause) {
    LoginSettingsValues slow = LoginSettings::Get();
    slow.detectionPollMs = 150;
    slow.reloginPauseUnitMs = 100;
    LoginSettings::Set(slow);
    ASSERT_TRUE(TFastServerDetector::GetInstance()->IsDetected());
    FaultRule refuse = FaultRule::Command(301, FaultKind::WrongPassword, 2);
    service.AddFault(refuse);
    const size_t before = Requests(301).size();
    const long long lost = testservice::SessionStore::NowMs();
    controller->OnConnectionStatus(false);
    ASSERT_TRUE(loop.RunUntil([&] { return agent.goodConnections == 1; }, 10s));

    const auto logins = Requests(301);
    ASSERT_EQ(before + 3, logins.size());
    const auto times = agent.ReLoginTimes();
    ASSERT_GE(times.size(), 3u);
    long long previous = lost;
    for (size_t attempt = 1; attempt <= 3; ++attempt) {
        EXPECT_EQ((std::pair<int, int>{100 * static_cast<int>(attempt), static_cast<int>(attempt)}),
                  times[times.size() - 4 + attempt])
            << "the pause announced for attempt " << attempt;
        // Sleeps never end early: each login came at least its poll and its pause after the one
        // before (the clock counts whole milliseconds).
        const long long waited = logins[before + attempt - 1].receivedMs - previous;
        const long long least = 150 + 100 * static_cast<long long>(attempt);
        EXPECT_GE(waited, least - 2) << "attempt " << attempt;
        previous = logins[before + attempt - 1].receivedMs;
    }
}

// After the service's own logout nobody signs in again, whatever the connection does.
TEST_F(ControllerTest, NoReLoginAfterTheSessionEnded) {
    controller->StopReceiver();  // as the service's logout message does
    controller->OnConnectionStatus(false);
    loop.RunUntil([] { return false; }, 200ms);
    EXPECT_EQ(1u, Requests(301).size()) << "only the window's login";
    EXPECT_TRUE(agent.ReLoginTimes().empty());
}

TEST_F(ControllerTest, ReLoginAnswersThatAreNoLoginReplyKeepTheBackOffGoing) {
    // A proxy's page, "service busy", an empty body: the service refused nothing.
    const char* answers[] = {"<html><body>502 Bad Gateway</body></html>", "service busy", ""};
    int good = 0;
    for (const char* answer : answers) {
        FaultRule rule = FaultRule::Command(301, FaultKind::HttpStatus, 1);
        rule.status = 200;
        rule.body = answer;
        service.AddFault(rule);
        controller->OnConnectionStatus(false);
        ASSERT_TRUE(loop.RunUntil([&] { return agent.goodConnections == good + 1; }, 10s)) << answer;
        ++good;
        EXPECT_EQ(0u, logouts.Count()) << answer;
    }
    EXPECT_EQ(1 + 2 * 3, static_cast<int>(Requests(301).size()))
        << "each loss: a bad answer, then a good one";
}

// Each re-login brings a new session id, key, token and random id; the log masks those in use,
// so the list of secrets, and with it the work of masking a line, stays as it was.
TEST_F(ControllerTest, AThousandReLoginsLeaveTheLogMaskingAsItWas) {
    LoginSettingsValues fast = LoginSettings::Get();
    fast.detectionPollMs = 1;
    fast.reloginPauseUnitMs = 1;
    LoginSettings::Set(fast);
    const std::string firstSession = SessionContext::GetInstance().GetSessionId();

    // A poll line as the request layer writes it, with the values of the session in force.
    auto pollLine = [] {
        return "GET " + SessionContext::GetInstance().GetConfiguredServers().front() +
               "/OperatorServer?cmd=303&lastMsgTime=1700000000000&tm=1700000000123&appKey=" +
               TFastServerDetector::GetInstance()->GetAppKey() + "&companyID=acme&operatorIDEx=op1 cookie " +
               SessionContext::GetInstance().GetSessionId() + " -> 200, 3 bytes in 2 ms";
    };
    auto masks = [](const std::string& line) {
        EXPECT_NE(LogSecrets::Mask(line).find("appKey=******&companyID=acme&operatorIDEx=op1 cookie ******"),
                  std::string::npos)
            << line;
    };
    // A request holds the values it was last sent with, so how many the list knows at a moment
    // depends on what is under way: it is counted with the threads and their requests ended.
    auto reLogins = [&](int from, int to) {
        MakeController();
        controller->ActivateDeliver();
        controller->ActivateReceiver();
        for (int n = from; n <= to; ++n) {
            controller->OnConnectionStatus(false);
            EXPECT_TRUE(loop.RunUntil([&] { return agent.goodConnections == n; }, 10s)) << "re-login " << n;
        }
        masks(pollLine());
        controller.reset();
        receiver.reset();  // its request keeps the session id of its last poll
        return LogSecrets::Size();
    };
    controller.reset();
    const size_t secretsAt10 = reLogins(1, 10);
    const size_t secretsAt1000 = reLogins(11, 1000);
    // The masking's work grows with the secrets it knows: it knows as many as after ten.
    EXPECT_EQ(secretsAt1000, secretsAt10);
    EXPECT_EQ(LogSecrets::Mask("sid " + firstSession), "sid " + firstSession)
        << "the first session's id left the list";
    EXPECT_EQ(1001u, Requests(301).size());
}

TEST_F(ControllerTest, StoppingDuringASlowReLoginDoesNotWaitForItsAnswer) {
    SessionContext::GetInstance().SetHttpSettings({30000, 5000, 30000});
    HoldNext(301);
    controller->OnConnectionStatus(false);
    ExpectStopWithoutTheHeldAnswer(301);
}

TEST_F(ControllerTest, StoppingDuringASlowPollDoesNotWaitForItsAnswer) {
    SessionContext::GetInstance().SetHttpSettings({30000, 5000, 30000});
    HoldNext(303);
    controller->ActivateDeliver();
    controller->ActivateReceiver();
    ExpectStopWithoutTheHeldAnswer(303);
}

TEST_F(ControllerTest, StopsRunOnceAndATrueNoticeChangesNothing) {
    controller->OnConnectionStatus(true);
    EXPECT_EQ(0, controller->GetRetryCount());
    EXPECT_EQ(0, agent.badConnections.load());

    LogCapture log;
    controller->StopDownloads();
    controller->StopDownloads();
    controller->StopReceiver();
    controller->StopReceiver();
    EXPECT_EQ(1, pictureExits.load());
    EXPECT_EQ(1, fileExits.load());
    EXPECT_EQ(1, log.Count("Info", "CPDLM->Exit() begin", "is Terminated"));
    EXPECT_EQ(1, log.Count("Info", "FReceivingLiveMessageAgent", "is Terminated"));
    EXPECT_TRUE(receiver->Terminated());
}

}  // namespace
