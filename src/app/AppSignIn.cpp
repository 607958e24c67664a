#include "app/AppSignIn.h"

#include <QCoreApplication>
#include <cstdio>

#include "Common/EncodingUtil.h"
#include "Common/Sha1.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/EvalueConfig.h"
#include "Common/config/ServerConfig.h"
#include "agent/BusinessAgent.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/FastServerDetector.h"
#include "session/SRAgentController.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

std::string LoginPasswordHash(const std::string& password, const std::string& company,
                              const std::string& account) {
    CSHA1 sha;
    sha.Reset();
    sha.Update(password);
    sha.Final();
    const std::string first = Base64Encode(sha.GetDigestBytes());
    return Base64Encode(
        GetSha256Hex(first + StringUtil::LowerCase(company) + StringUtil::LowerCase(account)));
}

AppSignIn::AppSignIn(BusinessAgent* agent, std::string company, std::string account, std::string password)
    : m_agent(agent),
      m_company(std::move(company)),
      m_account(std::move(account)),
      m_passwordHash(LoginPasswordHash(password, m_company, m_account)) {
    LogSecrets::Register(m_passwordHash);
    m_loginer.SetOnLoginDone([this](Loginer*, std::unique_ptr<LoginDoneEventArgs> result) {
        // The runner's thread: the result is applied on the user-interface thread.
        auto holder = std::make_shared<std::unique_ptr<LoginDoneEventArgs>>(std::move(result));
        dispatch_main([this, holder] { OnLoginDone(std::move(*holder)); }, VPOS, true);
    });
    CMsgCenter::GetInstance()->RegMsg(MSG_CONNECTION_STATUS_INFO, this);
}

AppSignIn::~AppSignIn() {
    CMsgCenter::GetInstance()->UnRegAll(this);
    m_loginer.Stop();
}

void AppSignIn::Start() {
    SessionContext& ctx = SessionContext::GetInstance();
    std::vector<std::string> servers = AppConfig::GetServerConfig()->VostrelUrls;
    if (servers.empty()) servers.push_back(ServerConfig::DefaultServerUrl());
    ctx.SetConfiguredServers(servers);
    ctx.SetCompanyId(m_company);
    TFastServerDetector::GetInstance()->Install();
    m_agent->LoginOperator->account = m_account;
    m_agent->LoginOperator->password = m_passwordHash;

    LoginAttempt attempt;
    attempt.companyID = m_company;
    attempt.operatorAccount = m_account;
    attempt.password = m_passwordHash;
    attempt.status = "1";
    std::printf("Signing in to %s as %s/%s ...\n", servers.front().c_str(), m_company.c_str(),
                m_account.c_str());
    std::fflush(stdout);
    m_loginer.Login(attempt);
}

void AppSignIn::OnLoginDone(std::unique_ptr<LoginDoneEventArgs> result) {
    if (!result || !result->success) {
        std::printf("Sign-in failed: %s\n", result ? result->message.c_str() : "no answer");
        std::fflush(stdout);
        QCoreApplication::exit(1);
        return;
    }
    TFastServerDetector::GetInstance()->SetCmdDomains(result->cmdDomains, result->appKey);
    m_agent->SetCompanyID(m_company);
    m_agent->SetSessionID(result->sessionId);
    m_agent->LoginOperator->id = result->operatorId;
    m_agent->LoginOperator->SetStatus(result->operatorStatus >= 0 ? result->operatorStatus : 1);
    SessionContext::GetInstance().SetCurrentOperatorId(result->operatorId);
    m_agent->AddOperator(m_agent->LoginOperator);

    VostrelBuilder::GetInstance().GetLoger().SetKeyPrefix(m_company, m_account);
    AppConfig::LoadAllConfig(AppConfig::MakeAccountSuffix(m_company, m_account));
    // The receiver tells the service this choice again after every re-login.
    SessionContext::GetInstance().SetViewInstantTyping(AppConfig::GetEvalueConfig()->IsViewInstantTyping);

    SRAgentController* controller = m_agent->ReadSRAgentController();
    if (controller) {
        controller->ActivateDeliver();
        controller->ActivateReceiver();
    }
    SessionContext::GetInstance().SetMainWindowReady(true);
    m_started = true;
    std::printf("Signed in as operator %s; polling for server messages.\n", result->operatorId.c_str());
    std::fflush(stdout);
}

void AppSignIn::Notify(std::shared_ptr<CData> data) {
    auto info = std::dynamic_pointer_cast<CConnectionStatusInfo>(data);
    if (!info || !m_started) return;
    const bool back = info->m_eStatus == EM_CONNECTION_BACK;
    std::printf("%s\n", back ? "Connection back." : "Connection lost; signing in again.");
    std::fflush(stdout);
    if (SRAgentController* controller = m_agent->ReadSRAgentController())
        controller->OnConnectionStatus(back);
}

}  // namespace Quillmead::Vostrel
