#include "app/AppSignIn.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/ServerConfig.h"
#include "Common/language/AppLanguage.h"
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

namespace {

// How long a failed sign-in waits for the logout's answer before it ends anyway.
constexpr int kLogoutWaitMs = 3000;

}  // namespace

std::string SignInFailureText(const LoginDoneEventArgs* result, const std::string& server) {
    if (!result) return "Sign-in failed: no outcome.";
    if (result->refused)
        return "Sign-in refused by the service: " +
               (result->message.empty() ? "no reason given" : result->message);
    if (result->wrongAnswer)
        return "Sign-in failed: the answer from " + server +
               " is no login reply (a wrong address, or a proxy's or load balancer's page).";
    if (result->result == LoginDoneEventArgs::kNoAnswer) {
        switch (result->netFailure) {
            case Net::FailureKind::CouldNotConnect:
                return "Sign-in failed: the connection to " + server + " was refused or the host is unknown.";
            case Net::FailureKind::TimedOut:
                return "Sign-in failed: " + server + " did not answer in time.";
            case Net::FailureKind::HttpStatus:
                return "Sign-in failed: " + server + " answered with an error status.";
            default:
                return "Sign-in failed: no answer from " + server + ".";
        }
    }
    return "Sign-in failed: " + (result->message.empty() ? std::string("no reason given") : result->message);
}

AppSignIn::AppSignIn(BusinessAgent* agent, std::string company, std::string account, std::string password)
    : m_agent(agent),
      m_company(std::move(company)),
      m_account(std::move(account)),
      m_passwordHash(LoginPasswordHash(password, m_company, m_account)) {
    LogSecrets::Register(m_passwordHash);
    std::weak_ptr<bool> alive = m_alive;
    m_loginer.SetOnLoginDone([this, alive](Loginer*, std::unique_ptr<LoginDoneEventArgs> result) {
        // The runner's thread: the result is applied on the user-interface thread.
        auto holder = std::make_shared<std::unique_ptr<LoginDoneEventArgs>>(std::move(result));
        dispatch_main(
            [this, alive, holder] {
                if (alive.lock()) OnLoginDone(std::move(*holder));
            },
            VPOS, true);
    });
    CMsgCenter::GetInstance()->RegMsg(MSG_CONNECTION_STATUS_INFO, this);
    CMsgCenter::GetInstance()->RegMsg(MSG_ON_OPERATOR_ME_LOGOUT, this);
    CMsgCenter::GetInstance()->RegMsg(MSG_ON_RELOGIN_SUCCESS, this);
}

AppSignIn::AppSignIn(BusinessAgent* agent) : m_agent(agent) {
    CMsgCenter::GetInstance()->RegMsg(MSG_CONNECTION_STATUS_INFO, this);
    CMsgCenter::GetInstance()->RegMsg(MSG_ON_OPERATOR_ME_LOGOUT, this);
    CMsgCenter::GetInstance()->RegMsg(MSG_ON_RELOGIN_SUCCESS, this);
}

AppSignIn::~AppSignIn() {
    m_alive.reset();
    CMsgCenter::GetInstance()->UnRegAll(this);
    m_consoleReLogin.Reset();
    m_loginer.Stop();
}

void AppSignIn::SetConsole(std::function<void(const std::string&)> console) {
    m_console = std::move(console);
}

void AppSignIn::Say(const std::string& line) const {
    if (m_console) {
        m_console(line);
        return;
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void AppSignIn::Fail(int code, const std::string& line, bool logOutFirst) {
    if (m_failCode != 0) return;
    m_failCode = code;
    Say(line);
    if (!logOutFirst) {
        QCoreApplication::exit(code);
        return;
    }
    // The service accepted the login: end its session too. The logout's answer raises the
    // forced-logout event; without an answer the loop ends after a short wait.
    m_agent->ActionLogout();
    QTimer::singleShot(kLogoutWaitMs, this, [code] { QCoreApplication::exit(code); });
}

void AppSignIn::PrepareServers(BusinessAgent*) {
    PrepareLoginServers();
}

void AppSignIn::Start() {
    PrepareServers(m_agent);
    m_server = SessionContext::GetInstance().GetConfiguredServers().front();
    SessionContext::GetInstance().SetCompanyId(m_company);
    m_agent->LoginOperator->account = m_account;
    m_agent->LoginOperator->password = m_passwordHash;

    LoginAttempt attempt;
    attempt.companyID = m_company;
    attempt.operatorAccount = m_account;
    attempt.password = m_passwordHash;
    attempt.status = "1";
    Say("Signing in to " + m_server + " as " + m_company + "/" + m_account + " ...");
    m_loginer.Login(attempt);
}

void AppSignIn::OnLoginDone(std::unique_ptr<LoginDoneEventArgs> result) {
    if (!result || !result->success) {
        Fail(kExitSignInFailed, SignInFailureText(result.get(), m_server), false);
        return;
    }
    HandLoginToAgent(m_agent, *result, m_company, m_account);
    if (!VostrelBuilder::GetInstance().GetLoger().SetKeyPrefix(m_company, m_account)) {
        // Without the account's log the login counts as failed, although the service accepted it.
        Fail(kExitSignInFailed,
             "Sign-in failed: " +
                 AppLanguage::GetInstance()->GetText(
                     "TLoginForm", "10011", "系统日志创建失败，请使用管理员登录或安装软件到非系统盘..."),
             true);
        return;
    }
    if (IsSafeAccountName(m_company) && IsSafeAccountName(m_account))
        AppConfig::LoadAllConfig(AppConfig::OpenAccountSuffix(m_company, m_account));
    // The answer's time-outs and a redirect's server, and the request settings after them.
    SessionSettings::ApplyLoginResult(*result);
    if (m_pagesCheck) {
        if (const std::string why = m_pagesCheck(); !why.empty()) {
            Fail(kExitNoPages, why, true);
            return;
        }
    }
    if (m_mainWindowOpener && m_mainWindowOpener()) {
        // The window handles the connection, the re-logins and the logout from here on.
        CMsgCenter::GetInstance()->UnRegAll(this);
        Say("Signed in as operator " + result->operatorId + "; the main window is open.");
        return;
    }
    Hold();
    Say("Signed in as operator " + result->operatorId + "; polling for server messages.");
}

void AppSignIn::Hold() {
    // Without a main window to show the re-login notice, the console shows it.
    if (m_agent && !m_agent->OnReLoginTimes) {
        m_consoleReLogin = m_agent->OnReLoginTimes.Subscribe([this](int pauseMs, int retryCount) {
            Say(StringUtil::Format("Signing in again in %d ms (attempt %d).", pauseMs, retryCount));
        });
    }
    StartLoggedInSession(m_agent);
    m_started = true;
}

void AppSignIn::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    if (data->GetMsgId() == MSG_ON_RELOGIN_SUCCESS) {
        if (m_started) Say("Signed in again; polling for server messages.");
        return;
    }
    if (data->GetMsgId() == MSG_ON_OPERATOR_ME_LOGOUT) {
        // With no main window to go back to the login, the forced logout ends the program: the
        // service's logout message, or the operator's own logout.
        auto info = std::dynamic_pointer_cast<CNormalData>(data);
        const std::string why = info && !info->m_strValue.empty() ? info->m_strValue : "no reason given";
        if (m_failCode != 0) {
            QCoreApplication::exit(m_failCode);
            return;
        }
        Fail(kExitSignedOut, "Signed out by the service: " + why, false);
        return;
    }
    auto info = std::dynamic_pointer_cast<CConnectionStatusInfo>(data);
    if (!info || !m_started) return;
    const bool back = info->m_eStatus == EM_CONNECTION_BACK;
    Say(back ? "Connection back." : "Connection lost; signing in again.");
    if (SRAgentController* controller = m_agent->ReadSRAgentController())
        controller->OnConnectionStatus(back);
}

}  // namespace Quillmead::Vostrel
