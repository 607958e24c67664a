#include "forms/LoginHandOver.h"

#include "Common/config/AppConfig.h"
#include "agent/BusinessAgent.h"
#include "session/FastServerDetector.h"
#include "session/LoginDoneEventArgs.h"
#include "session/SRAgentController.h"
#include "session/SessionContext.h"
#include "session/SessionSettings.h"

namespace Quillmead::Vostrel {

void PrepareLoginServers() {
    SessionContext& ctx = SessionContext::GetInstance();
    std::vector<std::string> servers = AppConfig::GetServerConfig()->VostrelUrls;
    if (servers.empty()) servers.push_back(ServerConfig::DefaultServerUrl());
    ctx.SetConfiguredServers(servers);
    TFastServerDetector::GetInstance()->Install();
}

void HandLoginToAgent(BusinessAgent* agent, LoginDoneEventArgs& result, const std::string& company,
                      const std::string& account) {
    TFastServerDetector::GetInstance()->SetCmdDomains(result.cmdDomains, result.appKey);
    if (!agent) return;
    agent->LoginAccount = account;
    agent->SetCompanyID(company);
    agent->SetSessionID(result.sessionId);
    Operator* op = agent->LoginOperator.get();
    op->id = result.operatorId;
    op->password = result.password;
    op->account = account;
    op->type = result.isAdministrator ? OperatorType::Administrator : OperatorType::Ordinary;
    op->SetStatus(result.operatorStatus >= 0 ? result.operatorStatus : OperatorStatus::Online);
    op->role = result.role;
    op->rights = result.rights;
    agent->SetPageSwitches(result.wosm, result.wosi, result.wosn);
    agent->CompanyPages = result.companyPages;
    agent->ShowBillingInfo = result.acco;
    if (result.functionControl) agent->InstallFunctionControl(std::move(result.functionControl));
    SessionContext::GetInstance().SetCurrentOperatorId(result.operatorId);
    agent->AddOperator(agent->LoginOperator);
}

void StartLoggedInSession(BusinessAgent* agent) {
    ApplyConnectionSettings();
    if (agent) {
        if (SRAgentController* controller = agent->ReadSRAgentController()) {
            controller->ActivateDeliver();
            controller->ActivateReceiver();
        }
        // The cached knowledge lists first, then newer files of them, as the lists' versions say.
        for (CacheKind kind : {CacheKind::Faq, CacheKind::CannedUrl, CacheKind::PersonFaq,
                               CacheKind::FaqMaterial, CacheKind::GroupFaq})
            agent->Read_Cache_FaqUrlFavorOperatorDepartment(kind);
        agent->ActionRequestFaqFiles();
    }
    SessionContext::GetInstance().SetMainWindowReady(true);
}

void ApplyConnectionSettings() {
    SessionSettings::Apply();
}

}  // namespace Quillmead::Vostrel
