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

class SecretsInLogTest : public SessionFixture {};

TEST_F(SecretsInLogTest, NoSecretAppearsAfterLoginPollingAndReLogin) {
    InstallCommLogHandlers();
    LogCapture log;
    SessionContext::GetInstance().SetMainWindowReady(true);

    Loginer window;
    auto query = RunLogin(window, Attempt(true));
    ASSERT_TRUE(query);
    auto first = RunLogin(window, Attempt());
    ASSERT_TRUE(first && first->success);
    TFastServerDetector::GetInstance()->SetCmdDomains(first->cmdDomains, first->appKey);
    agent.loginOperator.id = first->operatorId;
    agent.loginOperator.SetStatus(1);
    SessionContext::GetInstance().SetCurrentOperatorId(first->operatorId);

    CMsgRecvList list;
    auto receiver = ReceivingLiveMessageAgent::Create(&list);
    receiver->SetSecondLength(20ms);
    auto controller = std::make_unique<SRAgentController>(
        &agent, MakeSessionWorkers(receiver, CMsgRecvDeliver::Create(&list)));
    EventRecorder connection(MSG_CONNECTION_STATUS_INFO, [&](std::shared_ptr<CData> data) {
        auto info = std::dynamic_pointer_cast<CConnectionStatusInfo>(data);
        if (info) controller->OnConnectionStatus(info->m_eStatus == EM_CONNECTION_BACK);
    });
    controller->ActivateDeliver();
    controller->ActivateReceiver();
    service.QueueMessage(kOperatorId, "<msg tp=\"851\" period=\"1\"/>");
    ASSERT_TRUE(service.WaitForRequest(
        [](auto& r) { return r.cmd == 303 && r.answerBody.find("period=\"1\"") != std::string::npos; }, 5s));
    service.AddFault(FaultRule::Command(303, FaultKind::EmptyBody, 1));
    ASSERT_TRUE(loop.RunUntil([&] { return agent.goodConnections == 1; }, 10s));
    ASSERT_TRUE(service.WaitForRequest([](auto& r) { return r.cmd == 303 && r.Param("lastMsgTime") == "-1"; },
                                       5s, service.RequestCount() > 0 ? service.RequestCount() - 1 : 0));
    controller.reset();

    std::vector<std::string> secrets = {ClientPasswordHash(), kDefaultLoginSalt,
                                        first->sessionId,     first->token,
                                        first->appKey,        SessionContext::GetInstance().GetSessionId()};
    for (auto& r : service.RecordedRequests())
        if (r.cmd == 301) secrets.push_back(r.Param("hashcode"));
    ASSERT_GT(log.Lines().size(), 20u) << "the cycle was logged";
    for (const auto& secret : secrets) {
        ASSERT_FALSE(secret.empty());
        for (const auto& line : log.Lines()) EXPECT_EQ(std::string::npos, line.find(secret)) << line;
    }
    EXPECT_TRUE(log.AnyLineContains("Login url=")) << "the login is logged, masked";
    SessionContext::GetInstance().SetMainWindowReady(false);
}
