#include "session/SRAgentController.h"

#include <algorithm>

#include "Common/StringUtil.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/FastServerDetector.h"
#include "session/ISessionAgent.h"
#include "session/LoginSettings.h"
#include "session/Operator.h"
#include "session/SessionContext.h"
#include "session/SessionSettings.h"

namespace Quillmead::Vostrel {

namespace {

std::string Place(int line, const char* method) {
    return StringUtil::Format("%s Line %d %s", "SRAgentController", line, method);
}

}  // namespace

SRAgentController::SRAgentController(ISessionAgent* agent, SessionWorkers workers)
    : m_agent(agent), m_workers(std::move(workers)) {
    m_loginer.SetOnLoginDone(
        [this](Loginer*, std::unique_ptr<LoginDoneEventArgs> result) { OnLoginDone(std::move(result)); });
    if (m_workers.receiver) SessionContext::GetInstance().SetReceiver(m_workers.receiver);
}

SRAgentController::~SRAgentController() {
    *m_alive = false;
    StopReceiver();
    StopDownloads();
    m_loginer.SetOnLoginDone(nullptr);
    m_loginer.Stop();
    // Told to end above, with their requests and waits cut short: joined, so that none
    // outlives the session.
    if (m_workers.receiverThread) m_workers.receiverThread->Join();
    if (m_workers.deliverThread) m_workers.deliverThread->Join();
}

void SRAgentController::ActivateReceiver() {
    if (m_workers.receiver) m_workers.receiver->Activate();
}

void SRAgentController::DeactivateReceiver() {
    if (m_workers.receiver) m_workers.receiver->Deactivate();
}

void SRAgentController::ActivateDeliver() {
    if (m_workers.activateDeliver) m_workers.activateDeliver();
}

int SRAgentController::GetSavedStatus() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_savedStatus;
}

int SRAgentController::PauseForAttempt(int attempt) {
    const LoginSettingsValues s = LoginSettings::Get();
    return std::min(attempt, s.reloginMaxSteps) * s.reloginPauseUnitMs;
}

void SRAgentController::OnConnectionStatus(bool ok) {
    if (!ok) OnBadConnection();
}

bool SRAgentController::SessionEnded() const {
    return m_receiverStopped || SessionContext::GetInstance().IsLoggedOut();
}

void SRAgentController::OnLoginDone(std::unique_ptr<LoginDoneEventArgs> result) {
    if (!result) return;
    if (SessionEnded()) {
        LOG_INFO("SRAgentController::OnLoginDone", "the session has ended; the re-login is not applied");
        return;
    }
    if (result->success) {
        TFastServerDetector::GetInstance()->SetCmdDomains(result->cmdDomains, result->appKey);
        ISessionAgent* agent = m_agent;
        if (agent) {
            Listener* listener = &agent->GetListener();
            dispatch_main([listener] { listener->OnReloginSuccess(); },
                          Place(62, "SRAgentController::OnLoginDone"), true);
        }
        // The session values and the agent's connection events belong to the user-interface
        // thread: apply them there, in order, after the notice above.
        std::shared_ptr<LoginDoneEventArgs> shared(std::move(result));
        std::shared_ptr<std::atomic<bool>> alive = m_alive;
        dispatch_main(
            [this, alive, shared] {
                if (!*alive) return;
                OnGoodConnection(shared.get());
                if (m_agent) {
                    m_agent->OnGoodConnectionImpl(shared->sessionId);
                    m_agent->ActionGetOperatorList();
                }
            },
            Place(70, "SRAgentController::OnLoginDone"), true);
        return;  // the result (with its switch record) goes with the task
    }
    if (result->refused) LOG_WARN("SRAgentController::OnLoginDone", "the service refused the re-login");
    m_loginer.ResetLoginThread();
    OnBadConnection();
}

void SRAgentController::OnGoodConnection(const LoginDoneEventArgs* result) {
    LOG_WARN("SRAgentController::OnGoodConnection, RetryCnt:", std::to_string(m_retryCnt.load()));
    if (!result) return;
    if (m_workers.receiver) m_workers.receiver->SetLastMsgTime(-1);
    SessionContext& ctx = SessionContext::GetInstance();
    ctx.SetSessionId(result->sessionId);
    SessionSettings::ApplyLoginResult(*result);
    std::string operatorId = result->operatorId;
    if (Operator* op = m_agent ? m_agent->GetLoginOperator() : nullptr) {
        operatorId = AdoptSignedInOperatorId(*op, result->operatorId, "SRAgentController::OnGoodConnection");
        op->SetStatus(result->operatorStatus);
    }
    ctx.SetCurrentOperatorId(operatorId);
    ActivateReceiver();
    m_retryCnt = 0;
}

void SRAgentController::OnBadConnection() {
    // After a logout, the operator's or the service's, nobody is signed in again.
    if (SessionEnded()) {
        LOG_INFO("SRAgentController::OnBadConnection", "the session has ended; no re-login");
        return;
    }
    if (m_retryCnt == 0) {
        // First failure since the last good connection (user-interface thread).
        Operator* op = m_agent ? m_agent->GetLoginOperator() : nullptr;
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_savedStatus = op ? op->status : 0;
            if (op) {
                m_savedAccount = op->account;
                m_savedPassword = op->password;
            }
        }
        if (m_agent) m_agent->OnBadConnectionImpl();
        DeactivateReceiver();
    }
    int retry = ++m_retryCnt;
    LOG_WARN("SRAgentController::OnBadConnection, RetryCnt:", std::to_string(retry));
    int pause = PauseForAttempt(retry);
    if (m_agent) m_agent->FireReLoginTimes(pause, retry);

    LoginAttempt attempt;
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (m_savedStatus < OperatorStatus::Online) m_savedStatus = OperatorStatus::Busy;
        attempt.status = std::to_string(m_savedStatus);
        attempt.operatorAccount = m_savedAccount;
        attempt.password = m_savedPassword;
    }
    SessionContext& ctx = SessionContext::GetInstance();
    ProxySettings proxy = ctx.GetProxySettings();
    attempt.reLogin = true;
    attempt.pauseMs = pause;
    attempt.companyID = ctx.GetCompanyId();
    attempt.proxyHost = proxy.server;
    attempt.proxyPort = proxy.port;
    attempt.proxyUser = proxy.user;
    attempt.proxyPassword = proxy.password;
    attempt.settingsFlag = false;
    attempt.onir = std::string("1");  // a re-login
    attempt.statusQuery = false;
    m_loginer.Login(attempt);
}

void SRAgentController::StopReceiver() {
    if (!m_workers.receiver || m_receiverStopped.exchange(true)) return;
    LOG_INFO("FReceivingLiveMessageAgent", "is Terminated");
    m_workers.receiver->Terminate();
}

void SRAgentController::StopDownloads() {
    if (m_deliverStopped.exchange(true)) return;
    LOG_INFO("CPDLM->Exit() begin", "is Terminated");
    if (m_workers.exitPictureDownloads) m_workers.exitPictureDownloads();
    LOG_INFO("CPDLM->Exit() end", "is Terminated");
    LOG_INFO("CFILEDOWNMAN->Exit() begin", "is Terminated");
    if (m_workers.exitFileDownloads) m_workers.exitFileDownloads();
    LOG_INFO("CFILEDOWNMAN->Exit() end", "is Terminated");
    if (m_workers.setDeliverStop) m_workers.setDeliverStop(true);
}

}  // namespace Quillmead::Vostrel
