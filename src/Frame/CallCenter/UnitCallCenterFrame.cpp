#include "Frame/CallCenter/UnitCallCenterFrame.h"

#include <json/value.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "Common/PageJson.h"
#include "Common/language/AppLanguage.h"
#include "Component/Media/PictureDownLoadManage.h"
#include "Controls/UnitRingForm.h"
#include "Frame/BrowserFrame/PageUrlManager.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "agent/BusinessAgent.h"
#include "model/TextUtils.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/Operator.h"
#include "ui/CommonUi.h"
#include "ui/Pictures.h"

using Quillmead::Vostrel::BusinessAgent;
using Quillmead::Vostrel::g_BusinessAgent;
using Quillmead::Vostrel::GetValueFromCommaText;

namespace {

constexpr int kEventIds[] = {MSG_ID_13,
                             MSG_ON_UPDATE_USER_NAME,
                             MSG_ON_FAQ_INFO_COMING,
                             MSG_ON_PERSON_FAQ_INFO_COMING,
                             MSG_ID_98,
                             MSG_ON_CUR_OPERATOR_STATUS_CHANGED_DESCRIPTION,
                             MSG_ON_WORK_BENCH_REMIND,
                             MSG_ON_FLOD_CALLING_MODULE,
                             MSG_ON_CALL_PHONE,
                             MSG_ON_AUDIO_URL_CLICK,
                             MSG_ON_LOAD_HEAD_FILE,
                             MSG_ON_NOTIFY_GET_CALL_DETAIL_INFO,
                             MSG_ON_CHANGE_CALL_RECORD_EVALUATION,
                             MSG_ON_GET_INNER_CALL_INFO,
                             MSG_ON_CALL_BACK,
                             MSG_ON_CALL_INNER,
                             MSG_ON_ORDER_NOTICE,
                             MSG_ON_CREATED_WORKORDER};

double g_reloginCheckDelay = 60.0;

std::string CcText(int key, const std::string& def) {
    AppLanguage* lang = AppLanguage::GetInstance();
    return lang ? lang->GetText("TCallCenterFrame", key, def) : def;
}

qint64 MonotonicMs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

QString Origin(const QUrl& url) {
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString(QUrl::RemoveUserInfo);
}

void NotifyError(int line, const std::string& message) {
    LOG_ERROR("TCallCenterFrame::Notify" + std::to_string(line), message);
}

}  // namespace

QString CallCenterScriptText(const std::string& text) {
    std::string body;
    PageJson::AppendStringBody(body, text);
    // A JSON string body is a valid script string body once the two line separators, which
    // older engines end a literal with, are escaped too.
    QString out = QString::fromStdString(body);
    out.replace(QChar(0x2028), QLatin1String("\\u2028"));
    out.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

std::string RedactCallCenterConsole(const std::string& text) {
    static const QRegularExpression secret(QStringLiteral("((?:password|passwd|pwd|ccPd|token|secret)[\"']?"
                                                          "\\s*[:=]\\s*)(\"[^\"]*\"|'[^']*'|[^\"'&,;\\s}]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bearer(QStringLiteral("(Bearer\\s+)[^\"'\\s,;}]+"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString out = QString::fromStdString(text.substr(0, 4000));
    out.replace(secret, QStringLiteral("\\1***"));
    out.replace(bearer, QStringLiteral("\\1***"));
    return out.toStdString();
}

void CallCenterConsoleLine(int severity, const std::string& message) {
    Loger& calls = VostrelBuilder::GetInstance().GetCallLoger();
    const std::string category = "ConsoleMessage[level=" + std::to_string(severity) + "]";
    if (severity >= 4)
        calls.Error(category, RedactCallCenterConsole(message));
    else if (message.find("QuarnAgent.") != std::string::npos)
        calls.Info(category, RedactCallCenterConsole(message));
}

TCallCenterFrame::TCallCenterFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("CallCenterFrame"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PanelCallCenter = new QWidget(this);
    PanelCallCenter->setObjectName(QStringLiteral("PanelCallCenter"));
    PanelCallCenter->setAutoFillBackground(true);
    PanelCallCenter->setStyleSheet(QStringLiteral("#PanelCallCenter{background:#ffffff}"));
    outer->addWidget(PanelCallCenter);
    auto* column = new QVBoxLayout(PanelCallCenter);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The notice strip: a warning picture and one line of text, centred.
    PanelVPNConnTips = new QWidget(PanelCallCenter);
    PanelVPNConnTips->setObjectName(QStringLiteral("PanelVPNConnTips"));
    PanelVPNConnTips->setFixedHeight(60);
    PanelContentCenter = new QWidget(PanelVPNConnTips);
    PanelContentCenter->setObjectName(QStringLiteral("PanelContentCenter"));
    PanelContentCenter->setStyleSheet(QStringLiteral("#PanelContentCenter{background:rgb(252,248,242)}"));
    PanelContentCenter->setGeometry(272, 13, 316, 32);
    VirtualImageWarn = new QLabel(PanelContentCenter);
    VirtualImageWarn->setObjectName(QStringLiteral("VirtualImageWarn"));
    VirtualImageWarn->setGeometry(55, 7, 18, 18);
    VirtualImageWarn->setPixmap(Pictures::Pixmap(QStringLiteral("warning"), QSize(18, 18),
                                                 devicePixelRatioF(), QColor(0xe6, 0x9b, 0x1e)));
    LabelContact = new QLabel(PanelContentCenter);
    LabelContact->setObjectName(QStringLiteral("LabelContact"));
    LabelContact->setText(QString::fromUtf8("登录失败！"));
    LabelContact->setStyleSheet(QStringLiteral("color:#5c4a1e"));
    PanelVPNConnTips->hide();
    column->addWidget(PanelVPNConnTips);

    PanelContent = new QWidget(PanelCallCenter);
    PanelContent->setObjectName(QStringLiteral("PanelContent"));
    auto* content = new QVBoxLayout(PanelContent);
    content->setContentsMargins(0, 0, 0, 0);
    ChromCallCenter = new Quillmead::Vostrel::TChromiumFrame(PanelContent);
    ChromCallCenter->setObjectName(QStringLiteral("ChromCallCenter"));
    ChromCallCenter->firstLoadPending = false;  // load the first address at once
    ChromCallCenter->keepBackItem = false;
    ChromCallCenter->keepForwardItem = false;
    ChromCallCenter->showRefreshItem = false;
    ChromCallCenter->SetMessageHandler(
        [this](const QString& name, const QStringList& args) { return OnPageMessage(name, args); });
    content->addWidget(ChromCallCenter);
    // Every load of the page gets the token again.
    ChromCallCenter->OnDomExecute = [this](Quillmead::Vostrel::TChromiumFrame* frame) {
        frame->DomExecute();
        std::weak_ptr<bool> alive = m_alive;
        QPointer<TCallCenterFrame> self(this);
        dispatch_main(
            [alive, self] {
                if (alive.lock() && self) self->SetToken();
            },
            VPOS, true);
    };
    ChromCallCenter->OnConsoleMessage = [](int severity, const QString& message) {
        CallCenterConsoleLine(severity, message.toStdString());
    };
    tmrForAutoLogin.setInterval(1000);
    connect(&tmrForAutoLogin, &QTimer::timeout, this, &TCallCenterFrame::AutoLoginTimerTick);
    // The call-center page plays its ring tones without a click; no other page shown here may.
    if (QWebEnginePage* page = ChromCallCenter->Page())
        connect(page, &QWebEnginePage::urlChanged, this, [this, page] {
            page->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture,
                                           !OnCallCenterOrigin());
        });
    column->addWidget(PanelContent, 1);

    for (int id : kEventIds) CMsgCenter::GetInstance()->RegMsg(id, this);
}

TCallCenterFrame::~TCallCenterFrame() {
    *m_alive = false;
    tmrForAutoLogin.stop();
    ChromCallCenter->OnDomExecute = nullptr;
    ChromCallCenter->OnConsoleMessage = nullptr;
    for (int id : kEventIds) CMsgCenter::GetInstance()->UnRegMsg(id, this);
    ChromCallCenter->SetMessageHandler(nullptr);
    delete ringForm;
    ringForm = nullptr;
}

void TCallCenterFrame::SetReloginCheckDelayForTest(double seconds) {
    g_reloginCheckDelay = seconds;
}

BusinessAgent* TCallCenterFrame::Agent() const {
    return g_BusinessAgent;
}

void TCallCenterFrame::PrepareRingForm() {
    if (!ringForm) {
        ringForm = new TRingForm(nullptr, devicePixelRatioF() > 0 ? 1.0 : 1.0, window());
        ringForm->setObjectName(QStringLiteral("RingForm"));
        ringForm->RingMode = 0;
        ringForm->PlaceRingForm(false);
    }
    LoadCallCenterPage();
    CenterTipsContent();
}

void TCallCenterFrame::LoadCallCenterPage() {
    const std::string url = Quillmead::Vostrel::TPageUrlManager::Instance().GetPageUrl(48);
    BusinessAgent* agent = Agent();
    if (!agent || !agent->CanUseCallCenter()) return;
    const QString address = QString::fromStdString(url);
    m_pageOrigin = Origin(QUrl(address));
    ChromCallCenter->LoadUrl(address);
}

void TCallCenterFrame::ReloadPage() {
    QWebEnginePage* page = ChromCallCenter->Page();
    if (!page) return;
    page->triggerAction(QWebEnginePage::Stop);
    page->triggerAction(QWebEnginePage::Reload);
}

bool TCallCenterFrame::RunScript(const QString& code, const char* call) {
    if (!ChromCallCenter->Page()) {
        LOG_ERROR(VPOS, std::string("ExecuteJavaScriptEx failed: no page for ") + call);
        return false;
    }
    ChromCallCenter->Page()->runJavaScript(code);
    return true;
}

bool TCallCenterFrame::OnCallCenterOrigin() const {
    QWebEnginePage* page = ChromCallCenter->Page();
    return page && !m_pageOrigin.isEmpty() && Origin(page->url()) == m_pageOrigin;
}

void TCallCenterFrame::SwitchPage(bool show) {
    RunScript(QStringLiteral("window.PcApi.switchPage(%1)").arg(show ? "true" : "false"), "switchPage");
}

void TCallCenterFrame::OpenCallCenterTab(const std::string&, const std::string&) {
    isCallingPageShown = true;
    SwitchPage(true);
}

void TCallCenterFrame::OpenOutCallTaskPage(const std::string& task) {
    isCallingPageShown = false;
    SwitchPage(false);
    if (!task.empty())
        RunScript(QStringLiteral("window.PcApi.changeToOutCallTaskPage(%1)").arg(CallCenterScriptText(task)),
                  "changeToOutCallTaskPage");
}

void TCallCenterFrame::SetToken() {
    BusinessAgent* agent = Agent();
    if (!agent || !ChromCallCenter->Page()) return;
    // The token goes only to the call-center page itself, never to a page it navigated to.
    if (!OnCallCenterOrigin()) {
        LOG_WARN(VPOS, "setToken skipped: the pane does not show the call-center page");
        return;
    }
    RunScript(QStringLiteral("window.PcApi.setToken && window.PcApi.setToken(%1)")
                  .arg(CallCenterScriptText("Bearer " + agent->GetApplicationKey())),
              "setToken");
}

void TCallCenterFrame::ExitApp(bool reLogin) {
    BusinessAgent* agent = Agent();
    if (!agent || !agent->CanUseCallCenter()) return;
    isLoggedIn = false;
    logoutTickCount = MonotonicMs();
    RunScript(QStringLiteral("window.PcApi.logOut(%1)").arg(reLogin ? "true" : "false"), "logOut");
    if (!reLogin) return;
    LabelContact->setText(QString::fromStdString(CcText(10000, "呼叫正在重登录中，请稍候...")));
    PanelVPNConnTips->show();
    CenterTipsContent();
    // A newer re-login replaces the pending check: the operator hears of a failure once.
    const int generation = ++m_reloginGeneration;
    std::weak_ptr<bool> alive = m_alive;
    QPointer<TCallCenterFrame> self(this);
    dispatch_main_after(
        [alive, self, generation] {
            if (alive.lock() && self && self->m_reloginGeneration == generation) self->CheckReloginResult();
        },
        VPOS, g_reloginCheckDelay, true);
}

void TCallCenterFrame::CheckReloginResult() {
    if (isLoggedIn) return;
    PanelVPNConnTips->hide();
    if (BusinessAgent* agent = Agent())
        agent->GetListener().OnCallNotice(
            1, CcText(10001, "网络已恢复，呼叫中心未重连成功，请重新登录呼叫中心"));
}

void TCallCenterFrame::AutoLogIn() {
    LOG_INFO("TCallCenterFrame::AutoLogIn", "AutoLogIn start !");
    BusinessAgent* agent = Agent();
    if (!agent) return;
    // The seat's password goes only to the call-center page itself, as a script string value.
    if (!OnCallCenterOrigin()) {
        LOG_WARN("TCallCenterFrame::AutoLogIn", "skipped: the pane does not show the call-center page");
        return;
    }
    tmrForAutoLogin.start();
    const Quillmead::Vostrel::CC_LOGIN_INFO account = agent->GetCallCenterAccount();
    // The bind type goes in unquoted, so only a decimal number may.
    QString bindType = QString::fromStdString(account.ccBindType);
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(bindType).hasMatch()) {
        LOG_WARN("TCallCenterFrame::AutoLogIn", "bind type is not a number; 0 is used");
        bindType = QStringLiteral("0");
    }
    const std::string operatorId = agent->LoginOperator ? agent->LoginOperator->id : std::string();
    RunScript(QStringLiteral("window.PcApi.autoLogin(%1,%2,%3,%4,%5,%6,%7)")
                  .arg(CallCenterScriptText(account.ccCid), CallCenterScriptText(account.ccNo), bindType,
                       CallCenterScriptText(account.ccTel), CallCenterScriptText(account.ccPd),
                       CallCenterScriptText(operatorId), CallCenterScriptText(account.ccStatus)),
              "autoLogin");
    const bool man = agent->IsAdministrator() || agent->CanReceiveCall();
    RunScript(QStringLiteral("window.PcApi.setPrivilegesForMan(%1)").arg(man ? "true" : "false"),
              "setPrivilegesForMan");
}

void TCallCenterFrame::DelayAutoLogIn(double seconds) {
    std::weak_ptr<bool> alive = m_alive;
    QPointer<TCallCenterFrame> self(this);
    dispatch_main_after(
        [alive, self] {
            if (alive.lock() && self) self->AutoLogIn();
        },
        VPOS, seconds, true);
}

void TCallCenterFrame::AutoLoginTimerTick() {
    if (!loginAnswered) {
        if (autoLoginTicks++ < 60) return;
    }
    autoLoginTicks = 0;
    tmrForAutoLogin.stop();
    if (loginAnswered) return;
    RunScript(QStringLiteral("window.PcApi.changeToFailedPage()"), "changeToFailedPage");
    if (BusinessAgent* agent = Agent())
        agent->GetListener().OnCallNotice(1, CcText(10002, "未登录到呼叫中心，请重新登录"));
}

void TCallCenterFrame::CCEALogInSuccess(const std::string& answer) {
    isLoggedIn = true;
    loginAnswered = true;
    PanelVPNConnTips->hide();
    Json::Value value;
    std::string reLogin;
    if (answer.size() <= (1u << 20) && PageJson::Parse(answer, &value) && value.isObject() &&
        value["isReLogin"].isString())
        reLogin = value["isReLogin"].asString();
    else if (value.isObject() && value["isReLogin"].isBool())
        reLogin = value["isReLogin"].asBool() ? "true" : "false";
    if (reLogin == "true" || !isFirstLogin)
        if (BusinessAgent* agent = Agent())
            agent->GetListener().OnCallNotice(0, CcText(10003, "网络已恢复，呼叫中心重连成功，请知悉"));
}

void TCallCenterFrame::CCEALogInFailed(const std::string& reason) {
    isLoggedIn = false;
    loginAnswered = true;
    LabelContact->setText(QString::fromStdString(reason.substr(0, 400)));
    PanelVPNConnTips->show();
    CenterTipsContent();
    if (BusinessAgent* agent = Agent())
        agent->GetListener().OnCallNotice(
            1, isFirstLogin ? CcText(10002, "未登录到呼叫中心，请重新登录")
                            : CcText(10001, "网络已恢复，呼叫中心未重连成功，请重新登录呼叫中心"));
}

bool TCallCenterFrame::OnPageMessage(const QString& name, const QStringList& args) {
    // Only "Notify" is the call-center page's; anything else (context menu, clicks) is dropped.
    if (name != QLatin1String("Notify")) return true;
    const std::string event = args.value(0).toStdString();
    const std::string param = args.value(1).toStdString();
    if (HandleNotify(event, param)) return true;
    return false;  // the page host's generic handler serves it with the same arguments
}

bool TCallCenterFrame::HandleNotify(const std::string& event, const std::string& param) {
    // The login events; the seat's login answer may carry account data, so only its size is logged.
    LOG_INFO("eventId:" + event.substr(0, 64), "strParam size:" + std::to_string(param.size()));
    std::weak_ptr<bool> alive = m_alive;
    QPointer<TCallCenterFrame> self(this);
    auto post = [alive, self](std::function<void(TCallCenterFrame*)> step) {
        dispatch_main(
            [alive, self, step = std::move(step)] {
                if (alive.lock() && self) step(self);
            },
            VPOS, true);
    };
    if (event == "startAutoLogin") {
        DelayAutoLogIn(1);
        return true;
    }
    if (event == "LogInSucccess") {
        if (param.empty()) {
            LOG_ERROR("LogInSucccess", "strParam is empty");
            return true;
        }
        post([param](TCallCenterFrame* pane) { pane->CCEALogInSuccess(param); });
        return true;
    }
    if (event == "LogInFailed") {
        const std::string reason = param.empty() ? std::string("登录失败！") : param;
        post([reason](TCallCenterFrame* pane) { pane->CCEALogInFailed(reason); });
        return true;
    }
    return false;
}

void TCallCenterFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    CenterTipsContent();
}

void TCallCenterFrame::CenterTipsContent() {
    const QFontMetrics metrics(LabelContact->font());
    const int textWidth = metrics.horizontalAdvance(LabelContact->text());
    LabelContact->setGeometry(VirtualImageWarn->x() + VirtualImageWarn->width() + 6, 0, textWidth + 2,
                              PanelContentCenter->height());
    const int width = 2 * VirtualImageWarn->x() + VirtualImageWarn->width() + 6 + textWidth;
    const int stripWidth = PanelVPNConnTips->width() > 0 ? PanelVPNConnTips->width() : this->width();
    const int w = std::min(width, std::max(stripWidth, 1));
    PanelContentCenter->setGeometry(std::max(0, (stripWidth - w) / 2), 14, w, 32);
}

void TCallCenterFrame::FocusPage() {
    QWebEngineView* view =
        ChromCallCenter->ChromeWindowFrame1 ? ChromCallCenter->ChromeWindowFrame1->ChromeWindow : nullptr;
    QWidget* target = view && view->focusProxy() ? view->focusProxy() : static_cast<QWidget*>(view);
    if (!target) return;
    if (target->isVisible() && target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
}

void TCallCenterFrame::CloseCallNotices() {
    if (ringForm) ringForm->StartClosing();
}

std::string TCallCenterFrame::GetCustomerArea() const {
    if (callDetail.customerProvince.empty() && callDetail.customerCity.empty()) return {};
    return "(" + callDetail.customerProvince + "  " + callDetail.customerCity + ")";
}

// ---- the event bus ----

void TCallCenterFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    const int id = data->GetMsgId();
    switch (id) {
        case MSG_ID_13:
            if (isLoggedIn)
                RunScript(QStringLiteral("window.PcApi.updateChatSubject()"), "updateChatSubject");
            break;
        case MSG_ON_FAQ_INFO_COMING:
        case MSG_ON_PERSON_FAQ_INFO_COMING:
        case MSG_ID_98:
            if (isLoggedIn) RunScript(QStringLiteral("window.PcApi.updateFaq()"), "updateFaq");
            break;
        case MSG_ON_UPDATE_USER_NAME: {
            auto p = std::dynamic_pointer_cast<COnUpdateUserName>(data);
            if (!p) return NotifyError(__LINE__, " ptr == NULL");
            RunScript(QStringLiteral("window.PcApi.updateUserName(%1, %2, %3)")
                          .arg(CallCenterScriptText(p->m_strCid), CallCenterScriptText(p->m_strPhone),
                               CallCenterScriptText(p->m_strName)),
                      "updateUserName");
            break;
        }
        case MSG_ON_CUR_OPERATOR_STATUS_CHANGED_DESCRIPTION: {
            auto p = std::dynamic_pointer_cast<CNormalStringData>(data);
            if (!p)
                return NotifyError(__LINE__, "MSG_ON_CUR_OPERATOR_STATUS_CHANGED_DESCRIPTION ptr == NULL");
            SendOperatorStatusInfo(p->m_strValue);
            break;
        }
        case MSG_ON_WORK_BENCH_REMIND: {
            auto p = std::dynamic_pointer_cast<CNormalBoolData>(data);
            if (!p) return NotifyError(__LINE__, "MSG_ON_WORK_BENCH_REMIND ptrData == NULL");
            workBenchRemind = p->m_bValue;
            RunScript(QStringLiteral("window.PcApi.setOutCallTaskRedPoint(%1)").arg(workBenchRemind ? 1 : 0),
                      "setOutCallTaskRedPoint");
            break;
        }
        case MSG_ON_FLOD_CALLING_MODULE: {
            if (!std::dynamic_pointer_cast<CNormalStringData>(data))
                return NotifyError(__LINE__, "MSG_ON_FLOD_CALLING_MODULE ptr == NULL");
            isCallingPageShown = false;
            SwitchPage(false);
            break;
        }
        case MSG_ON_CALL_PHONE: {
            auto p = std::dynamic_pointer_cast<CNormalStringData>(data);
            if (!p) return NotifyError(__LINE__, " ptr == NULL");
            PreviewOutcall(p->m_strValue);
            break;
        }
        case MSG_ON_AUDIO_URL_CLICK: {
            auto p = std::dynamic_pointer_cast<CNormalStringData>(data);
            if (!p) return NotifyError(__LINE__, " ptr == NULL");
            OpenAudioAddress(p->m_strValue);
            break;
        }
        case MSG_ON_LOAD_HEAD_FILE: {
            auto p = std::dynamic_pointer_cast<CNormalStringData>(data);
            if (!p) return NotifyError(__LINE__, " ptr == NULL");
            ShowHeadFile(p->m_strValue);
            break;
        }
        case MSG_ON_NOTIFY_GET_CALL_DETAIL_INFO: {
            auto p = std::dynamic_pointer_cast<COnNotifyGetCallDetailInfo>(data);
            if (!p) return NotifyError(__LINE__, "MSG_ON_NOTIFY_GET_CALL_DETAIL_INFO ptr == NULL");
            RunScript(QStringLiteral("window.PcApi.updateCallDetailInfo(%1)")
                          .arg(CallCenterScriptText(p->m_strCallRecordId)),
                      "updateCallDetailInfo");
            break;
        }
        case MSG_ON_CHANGE_CALL_RECORD_EVALUATION: {
            auto p = std::dynamic_pointer_cast<CNormalStringData>(data);
            if (!p) return NotifyError(__LINE__, "MSG_ON_CHANGE_CALL_RECORD_EVALUATION ptr == NULL");
            RunScript(QStringLiteral("window.PcApi.updateCallEvaluation(%1)")
                          .arg(CallCenterScriptText(p->m_strValue)),
                      "updateCallEvaluation");
            break;
        }
        case MSG_ON_GET_INNER_CALL_INFO: {
            auto p = std::dynamic_pointer_cast<CNormalString2Data>(data);
            if (!p) return NotifyError(__LINE__, " ptr == NULL");
            TakeInnerCallColleague(p->m_strFirst, p->m_strSecond);
            break;
        }
        case MSG_ON_CALL_BACK: {
            auto p = std::dynamic_pointer_cast<CNormalStringData>(data);
            if (!p) return NotifyError(__LINE__, " ptr == NULL");
            if (!p->m_strValue.empty())
                RunScript(
                    QStringLiteral("window.PcApi.callBack(%1)").arg(CallCenterScriptText(p->m_strValue)),
                    "callBack");
            break;
        }
        case MSG_ON_CALL_INNER: {
            auto p = std::dynamic_pointer_cast<COnCallInner>(data);
            if (!p) return NotifyError(__LINE__, " ptr == NULL");
            StartInnerCall(p->m_strNumber);
            break;
        }
        case MSG_ON_ORDER_NOTICE: {
            auto p = std::dynamic_pointer_cast<CNormalStringData>(data);
            if (!p) return NotifyError(__LINE__, "MSG_ON_ORDER_NOTICE ptrData == NULL");
            HandleWorkOrderPageNotice(p->m_strValue);
            break;
        }
        case MSG_ON_CREATED_WORKORDER: {
            auto p = std::dynamic_pointer_cast<CNormalString2BoolData>(data);
            if (!p) return NotifyError(__LINE__, "MSG_ON_CREATED_WORKORDER ptrData == NULL");
            if (!p->m_strSecond.empty())
                RunScript(QStringLiteral("window.PcApi.updateWorkOrderForCall(%1)")
                              .arg(CallCenterScriptText(p->m_strSecond)),
                          "updateWorkOrderForCall");
            break;
        }
        default:
            break;
    }
}

void TCallCenterFrame::SendOperatorStatusInfo(const std::string& text) {
    RunScript(QStringLiteral("window.PcApi.setOperatorStatusInfo(%1)").arg(CallCenterScriptText(text)),
              "setOperatorStatusInfo");
    LOG_INFO("TCallCenterFrame CallCenter SetOperatorStatus:", text.substr(0, 200));
}

void TCallCenterFrame::PreviewOutcall(const std::string& commaText) {
    const std::string phone = GetValueFromCommaText(commaText, "phoneNum");
    const std::string type = GetValueFromCommaText(commaText, "type");
    const std::string callId = GetValueFromCommaText(commaText, "id");
    if (!phone.empty())
        RunScript(
            QStringLiteral("window.PcApi.previewOutcallClick(%1, %2, %3)")
                .arg(CallCenterScriptText(phone), CallCenterScriptText(type), CallCenterScriptText(callId)),
            "previewOutcallClick");
    SetToken();
}

void TCallCenterFrame::OpenAudioAddress(const std::string& url) {
    if (url.empty()) return;
    const QUrl address(QString::fromStdString(url));
    // Only web addresses reach the desktop: never a file, a program or a command line.
    if (!IsWebAddress(address)) {
        LOG_WARN("LaunchDefaultBrowserWithUrl",
                 "refused address of scheme " + address.scheme().toLower().left(20).toStdString());
        return;
    }
    if (!Quillmead::Vostrel::OpenPageAddressOnDesktop(address.toString()))
        LOG_WARN("LaunchDefaultBrowserWithUrl",
                 "the web browser did not open " + address.host().toStdString());
}

void TCallCenterFrame::ShowHeadFile(const std::string& url) {
    if (url.empty() || url != innerCallHeadUrl || !ringForm) return;
    auto* pictures = Quillmead::Vostrel::CPictureDownLoadManage::Instance();
    const std::string local = pictures ? pictures->GetLocalPath(url) : std::string();
    LOG_INFO("LoadHeadFile url :" + url, "Local:" + local);
    const bool exists = !local.empty() && QFileInfo::exists(QString::fromStdString(local));
    ringForm->SetHeadImage(exists ? QString::fromStdString(local) : QString());
}

void TCallCenterFrame::TakeInnerCallColleague(const std::string& callId, const std::string& ccno) {
    if (callId != mainUniqueId) return;
    innerCallCcno = ccno;
    BusinessAgent* agent = Agent();
    Quillmead::Vostrel::Operator* op = agent ? agent->GetOperatorByCCNO(ccno) : nullptr;
    if (!op || !ringForm) {
        innerCallHeadUrl.clear();
        return;
    }
    innerCallOperatorId = op->id;
    innerCallOperatorName = op->name;
    innerCallDepartment = agent->GetOperatorDeptName(op);
    innerCallHeadUrl = op->avatarUrl;
    auto* pictures = Quillmead::Vostrel::CPictureDownLoadManage::Instance();
    const std::string local = pictures ? pictures->GetLocalPath(innerCallHeadUrl) : std::string();
    LOG_INFO("LoadHeadFile:url :" + innerCallHeadUrl, "Local:" + local);
    if (!local.empty() && QFileInfo::exists(QString::fromStdString(local))) {
        ringForm->SetHeadImage(QString::fromStdString(local));
    } else {
        ringForm->SetHeadImage(QString());
        if (pictures && !innerCallHeadUrl.empty())
            pictures->Insert(innerCallHeadUrl, "CALLRING_HEAD_DOWN_TASK", true);
    }
    LOG_INFO("InnerCallOperName:" + innerCallOperatorName, "InnerCallDepartment:" + innerCallDepartment);
    ringForm->SetCallText(QString::fromStdString(innerCallOperatorName),
                          QString::fromStdString(innerCallDepartment));
    agent->GetListener().OnInnerCallIn(innerCallOperatorId);
}

void TCallCenterFrame::StartInnerCall(const std::string& ccno) {
    if (isTalking || isRinging) {
        LOG_ERROR("MSG_ON_CALL_INNER Is In Calling or Talking, innerCall CCNO:", ccno.substr(0, 40));
        return;
    }
    innerCallCcno = ccno;
    BusinessAgent* agent = Agent();
    if (Quillmead::Vostrel::Operator* op = agent ? agent->GetOperatorByCCNO(ccno) : nullptr) {
        innerCallOperatorId = op->id;
        innerCallOperatorName = op->name;
        innerCallDepartment = agent->GetOperatorDeptName(op);
    }
    isInnerCall = true;
    if (!innerCallCcno.empty())
        RunScript(QStringLiteral("window.PcApi.internalCall(%1)").arg(CallCenterScriptText(innerCallCcno)),
                  "internalCall");
}

void TCallCenterFrame::HandleWorkOrderPageNotice(const std::string& json) {
    Json::Value value;
    if (json.size() > (1u << 20) || !PageJson::Parse(json, &value)) {
        LOG_ERROR("TCallCenterFrame::HandleWorkOrderPageNotice", "error");
        return;
    }
    if (!value.isObject()) {
        LOG_ERROR("TCallCenterFrame::ParseWaitForCallJson", "jsonObj is NULL");
        return;
    }
    auto text = [&](const char* name) {
        const Json::Value& v = value[name];
        if (v.isString()) return v.asString();
        if (v.isIntegral()) return v.isUInt64() ? std::to_string(v.asUInt64()) : std::to_string(v.asInt64());
        return std::string();
    };
    const std::string sourceId = text("sourceId");
    if (!sourceId.empty() && text("sourceType") == "7")
        RunScript(
            QStringLiteral("window.PcApi.updateWorkOrderForCall(%1)").arg(CallCenterScriptText(sourceId)),
            "updateWorkOrderForCall");
}
