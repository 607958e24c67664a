#include <gtest/gtest.h>

#include "LogCapture.h"
#include "MsgReceiveAgent/CMsgRecvDeliver.h"
#include "MsgReceiveAgent/CMsgRecvList.h"
#include "MsgReceiveAgent/ReceivingLiveMessageAgent.h"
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

    // Destroys the controller: its threads are joined, quickly, whatever they were waiting for.
    void ExpectQuickStop() {
        const auto start = std::chrono::steady_clock::now();
        controller.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
        EXPECT_TRUE(receiver->Finished() || !receiver->Started());
        service.ClearFaults();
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

}  // namespace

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

TEST_F(ControllerTest, RefusedReLoginStopsAndLogsTheOperatorOut) {
    service.AddFault(FaultRule::Command(301, FaultKind::WrongPassword));
    controller->OnConnectionStatus(false);
    ASSERT_TRUE(loop.RunUntil([&] { return logouts.Count() == 1; }, 10s));
    auto payload = std::dynamic_pointer_cast<CNormalData>(logouts.Events()[0]);
    ASSERT_NE(nullptr, payload);
    EXPECT_EQ(SRAgentController::kRefusedLogoutKind, payload->m_nValue);
    EXPECT_EQ("wrong company, account or password", payload->m_strValue);
    EXPECT_TRUE(controller->IsRefused());

    loop.RunUntil([] { return false; }, 300ms);
    EXPECT_EQ(2u, Requests(301).size()) << "the window's login and one re-login, no more";
    controller->OnConnectionStatus(false);
    loop.RunUntil([] { return false; }, 100ms);
    EXPECT_EQ(2u, Requests(301).size());
    EXPECT_EQ(1u, logouts.Count());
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
        EXPECT_FALSE(controller->IsRefused()) << answer;
        EXPECT_EQ(0u, logouts.Count()) << answer;
    }
    EXPECT_EQ(1 + 2 * 3, static_cast<int>(Requests(301).size()))
        << "each loss: a bad answer, then a good one";
}

TEST_F(ControllerTest, StoppingDuringASlowReLoginTakesUnderASecond) {
    SessionContext::GetInstance().SetHttpSettings({30000, 5000, 30000});
    service.AddFault(FaultRule::Command(301, FaultKind::DelayOnly).WithDelay(20000));
    controller->OnConnectionStatus(false);
    std::this_thread::sleep_for(400ms);  // the re-login's request is under way
    ExpectQuickStop();
}

TEST_F(ControllerTest, StoppingDuringASlowPollTakesUnderASecond) {
    SessionContext::GetInstance().SetHttpSettings({30000, 5000, 30000});
    service.AddFault(FaultRule::Command(303, FaultKind::DelayOnly).WithDelay(20000));
    controller->ActivateDeliver();
    controller->ActivateReceiver();
    std::this_thread::sleep_for(400ms);  // the poll is under way
    ExpectQuickStop();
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
