// The connection as the main window shows it: the network grade in the title bar, the notice
// strip with the re-login count-down, the operator's "log in now", the keep-alive, and the
// panes refreshed after a re-login. The back-off itself is the session controller's.

#include <QLabel>
#include <QTimer>

#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitWebPageFrame.h"
#include "Frame/CallCenter/UnitCallCenterFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/SidePanel/UnitVisitorChatOperationUpFrame.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "agent/AgentLookup.h"
#include "agent/AgentOperatorCalls.h"
#include "forms/MainForm/UnitMainForm.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/SRAgentController.h"

namespace {

constexpr const char* kSessionSection = "TMainForm";

}  // namespace

QString TMainForm::ReLoginText(int delayMs, int attempt) {
    const AppLanguage* language = AppLanguage::GetInstance();
    const int seconds = delayMs / 1000;
    std::string amount, unit;
    if (seconds >= 60) {
        amount = std::to_string(seconds / 60);
        unit = language->GetText(kSessionSection, 10136, "分钟");
    } else {
        amount = std::to_string(seconds);
        unit = language->GetText(kSessionSection, 10135, "秒");
    }
    const std::string time = amount + (language->GetLanguage() == "en" ? " " : "") + unit;
    const std::string format = language->GetText(
        kSessionSection, 10137, "当前网络不可用，我们将在%s后，进行第%d次重新登录，请稍后...");
    // The pack's text is outside input: only its first %s and %d are filled, anything else stays
    // as written.
    QString text = QString::fromStdString(format);
    const int s = text.indexOf(QLatin1String("%s"));
    if (s >= 0) text.replace(s, 2, QString::fromStdString(time));
    const int d = text.indexOf(QLatin1String("%d"));
    if (d >= 0) text.replace(d, 2, QString::number(attempt));
    return text;
}

void TMainForm::OnConnectionStatusChangedImpl(bool connected) {
    TRACE_IN();
    if (connected) {
        dispatch_main([] { Listener().OnNetSpeedTestInfo(new SendNetSpeed(0)); }, VPOS, true);
        m_disconnected = false;
        pnlReserve->hide();
    } else {
        dispatch_main([] { Listener().OnNetSpeedTestInfo(new SendNetSpeed(-1)); }, VPOS, true);
        m_disconnected = true;
        pnlReserve->show();
        pnlReserve->raise();
        labelLoginNow->show();
        m_reLoginTag = 0;
        LOG_INFO("OnConnectionStatusChangedImpl", "Connect Failed");
        ChangePosition("panelReconnect");
    }
    TRACE_OUT(0);
}

void TMainForm::HandleConnectionStatus(const std::shared_ptr<CData>& data) {
    auto p = std::dynamic_pointer_cast<CConnectionStatusInfo>(data);
    if (!p) {
        LOG_ERROR("TMainForm::HandleConnectionStatus", "ptrData == NULL");
        return;
    }
    if (!m_agent) return;
    if (Quillmead::Vostrel::SRAgentController* controller = m_agent.lookup->ReadSRAgentController())
        controller->OnConnectionStatus(p->m_eStatus == EM_CONNECTION_BACK);
}

void TMainForm::HandleNetSpeedTest(const std::shared_ptr<CData>& data) {
    try {
        auto p = std::dynamic_pointer_cast<CListenerNetSpeedTestInfo>(data);
        if (!p) {
            LOG_ERROR("TMainForm::HandleNetSpeedTest", "ptrData == NULL");
            return;
        }
        if (!p->m_pNetSpeed) {
            LOG_WARN("TMainForm::HandleNetSpeedTest", "The speed is NULL !");
            return;
        }
        const int grade = p->m_pNetSpeed->GetGrade();
        if (grade == m_networkGrade) return;
        m_networkGrade = grade;
        TMainTitlebarFrame1->UpdateNetworkState(grade);
    } catch (const std::exception& e) {
        LOG_ERROR("TMainForm::OnNetSpeedTest", e.what());
    }
}

void TMainForm::OnReLoginTimesImpl(int delayMs, int attempt) {
    const QString text = ReLoginText(delayMs, attempt);
    labelReconnect->setText(text);
    LOG_INFO("OnReLoginTimesImpl Caption:", text.toStdString());
    ChangePosition("panelReconnect");
    LOG_WARN("TMainForm.OnReLoginTimesImpl", text.toStdString());
}

void TMainForm::labelLoginNowClick() {
    if (m_reLoginTag == 1) {
        CallCenterFrame1->AutoLogIn();
        pnlReserve->hide();
        return;
    }
    panelReconnect->hide();
    panelLogining->show();
    panelLogining->raise();
    if (m_agent)
        if (Quillmead::Vostrel::SRAgentController* controller = m_agent.lookup->ReadSRAgentController())
            controller->SetRetryCount(1);
    dispatch_main([] { Listener().OnConnectionStatusInfo(EM_CONNECTION_LOST); }, VPOS, true);
}

void TMainForm::MainFormFrame1Timer_KeepSessionTimer() {
    if (m_disconnected || !m_agent) return;
    m_agent.operators->ActionKeepSession();
}

void TMainForm::HandleReloginSuccess(const std::shared_ptr<CData>&) {
    WebPageFrame1->ResetCacheList();
    VisitorChatOperationUpFrame1->RefreshTabPage(false);
    TVisitorChatToolbarFrame1->CreateEvaluateForms();
    dispatch_main([] { Listener().OnCurOperatorStatusChanged(); }, VPOS, false);
    CallCenterFrame1->ExitApp(true);
    LOG_WARN("TMainForm::OnReloginSuccess", "TMainForm::OnReloginSuccess");
}

void TMainForm::tmrResetCefTimer() {
    LoadViewMode();
    tmrResetCef->stop();
}
