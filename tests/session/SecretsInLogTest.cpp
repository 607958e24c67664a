#include <gtest/gtest.h>

#include "Common/config/AppConfigTestAccess.h"
#include "Common/config/ConfigTestFixture.h"
#include "ForwardingProxy.h"
#include "LogCapture.h"
#include "MsgReceiveAgent/CMsgRecvDeliver.h"
#include "MsgReceiveAgent/CMsgRecvList.h"
#include "MsgReceiveAgent/ReceivingLiveMessageAgent.h"
#include "SessionTestSupport.h"
#include "runtime/MsgData.h"
#include "session/Login.h"
#include "session/SRAgentController.h"
#include "session/SessionSettings.h"

namespace fs = std::filesystem;

using namespace sessiontest;
using testservice::FaultKind;
using testservice::FaultRule;

class SecretsInLogTest : public SessionFixture {
protected:
    void TearDown() override {
        SessionFixture::TearDown();
        TBaseConfig::SetChangeObserver(nullptr);
    }
    // Every file the settings and the secret store wrote.
    std::vector<std::pair<std::string, std::string>> SettingsFiles() const {
        std::vector<std::pair<std::string, std::string>> files;
        for (const fs::path& root : {folder.dir, folder.dataHome}) {
            for (auto& e : fs::recursive_directory_iterator(root)) {
                if (e.is_regular_file())
                    files.emplace_back(e.path().string(), configtest::ReadBytes(e.path()));
            }
        }
        return files;
    }
    configtest::ProgramFolderScope folder;
};

// A full sign-in, poll and re-login through a proxy with a password, with a call-center account
// and a remembered login: no secret reaches a log line or a settings file, in clear text or
// URL-encoded.
TEST_F(SecretsInLogTest, NoSecretAppearsAfterLoginPollingAndReLogin) {
    testservice::Account alice = Alice();
    alice.ccNo = "80017";
    alice.ccTel = "13800138000";
    alice.ccPassword = "cc-Pass/7+";
    alice.ccCid = "CID-4471";
    service.AddAccount(alice, kPassword);

    testservice::ForwardingProxy forwarder;
    ASSERT_TRUE(forwarder.Start());
    ProxyConfig* proxy = AppConfig::GetProxyConfig();
    proxy->Type = 2;
    proxy->Server = "127.0.0.1";
    proxy->Port = forwarder.Port();
    proxy->User = "proxy-user";
    proxy->Password = "proxy-Pw:9";
    AppConfig::GetLoginConfig()->Corps = {{kCompany, {{kAccount, ClientPasswordHash()}}}};
    AppConfig::SaveAllConfig();
    AppConfigTestAccess::Reset();  // read back as the program starts, and handed to the requests
    ASSERT_EQ(AppConfig::GetProxyConfig()->Password, "proxy-Pw:9");
    SessionSettings::Install();
    ASSERT_EQ(SessionContext::GetInstance().GetProxySettings().password, "proxy-Pw:9");

    InstallCommLogHandlers();
    LogCapture log;
    SessionContext::GetInstance().SetMainWindowReady(true);

    Loginer window;
    auto query = RunLogin(window, Attempt(true));
    ASSERT_TRUE(query);
    auto first = RunLogin(window, Attempt());
    ASSERT_TRUE(first && first->success);
    EXPECT_EQ(agent.cc.ccPd, "cc-Pass/7+") << "the call-center account arrived";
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
    AppConfig::SaveAllConfig();

    std::vector<std::string> secrets = {ClientPasswordHash(),
                                        kDefaultLoginSalt,
                                        first->sessionId,
                                        first->token,
                                        first->appKey,
                                        first->rm,
                                        SessionContext::GetInstance().GetSessionId(),
                                        GetClientId(),
                                        "80017",
                                        "13800138000",
                                        "cc-Pass/7+",
                                        "CID-4471",
                                        "proxy-Pw:9"};
    for (auto& r : service.RecordedRequests())
        if (r.cmd == 301) secrets.push_back(r.Param("hashcode"));
    for (auto& r : Requests(301))
        if (r.answerBody.find("ccPd=\"") != std::string::npos) {
            size_t at = r.answerBody.find("ccPd=\"") + 6;
            secrets.push_back(r.answerBody.substr(at, r.answerBody.find('"', at) - at));  // encrypted form
        }
    EXPECT_EQ(forwarder.Targets().size(), service.RecordedRequests().size()) << "all went through the proxy";
    ASSERT_GT(log.Lines().size(), 20u) << "the cycle was logged";
    const auto files = SettingsFiles();
    ASSERT_GE(files.size(), 3u) << "Config.ini, Secrets.ini and the store's key";
    for (const auto& secret : secrets) {
        ASSERT_FALSE(secret.empty());
        for (const std::string& form : {secret, testservice::LoginHash::UrlEncode(secret)}) {
            for (const auto& line : log.Lines()) EXPECT_EQ(std::string::npos, line.find(form)) << line;
            for (const auto& [name, text] : files) EXPECT_EQ(std::string::npos, text.find(form)) << name;
        }
    }
    EXPECT_TRUE(log.AnyLineContains("Login url=")) << "the login is logged, masked";
    EXPECT_TRUE(log.AnyLineContains("LoginRecept : ")) << "the login reply is logged by size";
    SessionContext::GetInstance().SetMainWindowReady(false);
}
