#include "app/AppSignIn.h"

#include <QCoreApplication>
#include <cstdio>

#include "Common/config/AppConfig.h"
#include "Common/config/ServerConfig.h"
#include "agent/BusinessAgent.h"
#include "forms/LoginHandOver.h"
#include "forms/LoginRules.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/FastServerDetector.h"
#include "session/SRAgentController.h"
#include "session/SessionContext.h"
#include "session/SessionSettings.h"

namespace Quillmead::Vostrel {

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

AppSignIn::AppSignIn(BusinessAgent* agent) : m_agent(agent) {
    CMsgCenter::GetInstance()->RegMsg(MSG_CONNECTION_STATUS_INFO, this);
}

AppSignIn::~AppSignIn() {
    CMsgCenter::GetInstance()->UnRegAll(this);
    m_loginer.Stop();
}

void AppSignIn::PrepareServers(BusinessAgent*) {
    PrepareLoginServers();
}

void AppSignIn::Start() {
    PrepareServers(m_agent);
    SessionContext::GetInstance().SetCompanyId(m_company);
    m_agent->LoginOperator->account = m_account;
    m_agent->LoginOperator->password = m_passwordHash;

    LoginAttempt attempt;
    attempt.companyID = m_company;
    attempt.operatorAccount = m_account;
    attempt.password = m_passwordHash;
    attempt.status = "1";
    std::printf("Signing in to %s as %s/%s ...\n",
                SessionContext::GetInstance().GetConfiguredServers().front().c_str(), m_company.c_str(),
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
    HandLoginToAgent(m_agent, *result, m_company, m_account);
    if (!VostrelBuilder::GetInstance().GetLoger().SetKeyPrefix(m_company, m_account)) {
        // The service accepted the login: it is ended there as well.
        std::printf("Sign-in failed: the account's log cannot be opened\n");
        std::fflush(stdout);
        m_agent->ActionLogout();
        QCoreApplication::exit(1);
        return;
    }
    if (IsSafeAccountName(m_company) && IsSafeAccountName(m_account))
        AppConfig::LoadAllConfig(AppConfig::MakeAccountSuffix(m_company, m_account));
    SessionSettings::ApplyLoginResult(*result);
    Hold();
    std::printf("Signed in as operator %s; polling for server messages.\n", result->operatorId.c_str());
    std::fflush(stdout);
}

void AppSignIn::Hold() {
    StartLoggedInSession(m_agent);
    m_started = true;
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
