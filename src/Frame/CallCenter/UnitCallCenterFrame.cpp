#include "Frame/CallCenter/UnitCallCenterFrame.h"

#include <json/value.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "Common/PageJson.h"
#include "Common/language/AppLanguage.h"
#include "Component/Media/PictureDownLoadManage.h"
#include "Controls/CallDuration.h"
#include "Controls/UnitRingForm.h"
#include "Frame/BrowserFrame/PageUrlManager.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/CallCenter/CallCenterRules.h"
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
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::BusinessAgent;
using Quillmead::Vostrel::CallCenterEventParam;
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
    // Never 0, which the members use for "not yet".
    return clock.elapsed() + 1;
}

std::function<qint64()>& TestClock() {
    static std::function<qint64()> clock;
    return clock;
}

std::string StringText(int key, const std::string& def) {
    AppLanguage* lang = AppLanguage::GetInstance();
    return lang ? lang->GetText("String", key, def) : def;
}

std::string PaneText(int key, const std::string& def) {
    AppLanguage* lang = AppLanguage::GetInstance();
    return lang ? lang->GetText("TCallCenterFrame", key, def) : def;
}

// The call states the rest of the client hears of, in the pack's words: listeners tell the
// states apart by the notice's kind and the status flag, never by these texts.
enum class CallWord { WrapUp, WrapUpEnded, Ringing, Talking, HungUp, Dialling, ReadyAfterWrapUp, CallEnded };

std::string CallText(CallWord word) {
    switch (word) {
        case CallWord::WrapUp:
            return PaneText(10005, "整理中");
        case CallWord::WrapUpEnded:
            return PaneText(10006, "结束整理");
        case CallWord::Ringing:
            return PaneText(10007, "振铃中");
        case CallWord::Talking:
            return PaneText(10008, "通话中");
        case CallWord::HungUp:
            return PaneText(10009, "挂断");
        case CallWord::Dialling:
            return PaneText(10010, "外呼中");
        case CallWord::ReadyAfterWrapUp:
            return PaneText(10011, "整理结束，可接来电");
        case CallWord::CallEnded:
            return PaneText(10012, "通话结束");
    }
    return std::string();
}

constexpr int kMainPageCallCenter = 3;
// An offline report this soon after the pane's own logout belongs to its re-login.
constexpr qint64 kReloginOfflineWindowMs = 30000;
// A reload asked for during a load younger than this waits for the load's end.
constexpr qint64 kReloadWaitsForLoadMs = 5000;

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
    LabelContact->setText(
        QString::fromStdString(AppLanguage::GetInstance()->GetText("TCallCenterFrame", 10004, "登录失败！")));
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
    // Every load of the page gets the token and the privileges again.
    ChromCallCenter->OnDomExecute = [this](Quillmead::Vostrel::TChromiumFrame* frame) {
        frame->DomExecute();
        std::weak_ptr<bool> alive = m_alive;
        QPointer<TCallCenterFrame> self(this);
        dispatch_main(
            [alive, self] {
                if (!alive.lock() || !self) return;
                self->SetToken();
                self->SendPrivileges();
                // A seat login that the page being replaced took or would have taken goes to
                // this document, after its token and privileges.
                if (self->m_loginWanted) {
                    self->m_loginWanted = false;
                    self->AutoLogIn();
                }
            },
            VPOS, true);
    };
    ChromCallCenter->OnConsoleMessage = [](int severity, const QString& message) {
        CallCenterConsoleLine(severity, message.toStdString());
    };
    tmrForAutoLogin.setInterval(1000);
    connect(&tmrForAutoLogin, &QTimer::timeout, this, &TCallCenterFrame::AutoLoginTimerTick);
    TimerTalk.setInterval(200);
    TimerBalloonRingTime.setInterval(200);
    TimerOrganization.setInterval(200);
    TimerInRingForm.setInterval(1000);
    connect(&TimerTalk, &QTimer::timeout, this, &TCallCenterFrame::TimerTalkTimer);
    connect(&TimerBalloonRingTime, &QTimer::timeout, this, &TCallCenterFrame::TimerBalloonRingTimeTimer);
    connect(&TimerOrganization, &QTimer::timeout, this, &TCallCenterFrame::TimerOrganizationTimer);
    connect(&TimerInRingForm, &QTimer::timeout, this, &TCallCenterFrame::TimerInRingFormTimer);
    // The call-center page plays its ring tones without a click; no other page shown here may.
    if (QWebEnginePage* page = ChromCallCenter->Page()) {
        connect(page, &QWebEnginePage::urlChanged, this, [this, page] {
            page->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture,
                                           !OnCallCenterOrigin());
        });
        // A script run while a load is under way reaches the document that is going away. A
        // login sent to that document and not answered yet is lost with it: it is sent again
        // once the new document has loaded.
        connect(page, &QWebEnginePage::loadStarted, this, [this] {
            m_pageLoading = true;
            m_loadClock.start();
            if (m_loginAwaitingAnswer) {
                m_loginAwaitingAnswer = false;
                m_loginWanted = true;
            }
        });
        connect(page, &QWebEnginePage::loadFinished, this, [this, page] {
            m_pageLoading = false;
            if (!m_reloadWanted) return;
            m_reloadWanted = false;
            page->triggerAction(QWebEnginePage::Reload);
        });
    }
    column->addWidget(PanelContent, 1);

    for (int id : kEventIds) CMsgCenter::GetInstance()->RegMsg(id, this);
}

TCallCenterFrame::~TCallCenterFrame() {
    *m_alive = false;
    tmrForAutoLogin.stop();
    StopCallTimers();
    ChromCallCenter->OnDomExecute = nullptr;
    ChromCallCenter->OnConsoleMessage = nullptr;
    for (int id : kEventIds) CMsgCenter::GetInstance()->UnRegMsg(id, this);
    ChromCallCenter->SetMessageHandler(nullptr);
    delete ringForm;
    ringForm = nullptr;
}

qint64 TCallCenterFrame::Now() {
    return TestClock() ? TestClock()() : MonotonicMs();
}

void TCallCenterFrame::SetClockForTest(std::function<qint64()> clock) {
    TestClock() = std::move(clock);
}

void TCallCenterFrame::SetReloginCheckDelayForTest(double seconds) {
    g_reloginCheckDelay = seconds;
}

BusinessAgent* TCallCenterFrame::Agent() const {
    return g_BusinessAgent;
}

void TCallCenterFrame::PrepareRingForm() {
    if (!ringForm) {
        ringForm = new TRingForm(nullptr, AppLanguage::GetInstance()->GetSystemScale(), window());
        ringForm->setObjectName(QStringLiteral("RingForm"));
        ringForm->RingMode = 0;
        ringForm->PlaceRingForm(false);
        ringForm->OnRingBtnClick = [this](TRingForm* sender, int code) { CallRingBtnClickFun(sender, code); };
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
    // The engine may let a load that has nearly ended run on and drop the reload asked for in
    // it, and the scripts of that load's end then reach no document: a reload asked for during
    // a young load follows its end. A load that takes long is stopped and reloaded at once.
    if (m_pageLoading && m_loadClock.isValid() && m_loadClock.elapsed() < kReloadWaitsForLoadMs) {
        LOG_INFO("TCallCenterFrame::ReloadPage",
                 "the page is loading; it is reloaded once the load has ended");
        m_reloadWanted = true;
        return;
    }
    m_reloadWanted = false;
    page->triggerAction(QWebEnginePage::Stop);
    page->triggerAction(QWebEnginePage::Reload);
}

bool TCallCenterFrame::PageLoadsOrShows() const {
    return ChromCallCenter->LoadsOrShows(ChromCallCenter->pageUrl);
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
    logoutTickCount = Now();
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
    // The document being loaded has no script API yet and the one going away would drop the
    // login: it waits for the load's end.
    if (m_pageLoading) {
        LOG_INFO("TCallCenterFrame::AutoLogIn", "the page is loading; the login follows its load");
        m_loginWanted = true;
        return;
    }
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
    m_loginAwaitingAnswer = true;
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
    m_loginAwaitingAnswer = false;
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
    m_loginAwaitingAnswer = false;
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

void TCallCenterFrame::Post(std::function<void(TCallCenterFrame*)> step, const char* label) {
    std::weak_ptr<bool> alive = m_alive;
    QPointer<TCallCenterFrame> self(this);
    dispatch_main(
        [alive, self, step = std::move(step)] {
            if (alive.lock() && self) step(self);
        },
        std::string("Frame/CallCenter/UnitCallCenterFrame ") + label, true);
}

void TCallCenterFrame::SendCallStatus(const std::string& status, bool flag) {
    BusinessAgent* agent = Agent();
    if (!agent) return;
    const std::string text = status;
    // Sent: on this thread it runs before HandleNotify goes on.
    dispatch_main([agent, text, flag] { agent->GetListener().OnNotifyCallcenterStatus(text, flag); },
                  "Frame/CallCenter/UnitCallCenterFrame TCallCenterFrame::HandleNotify", false);
}

bool TCallCenterFrame::HandleNotify(const std::string& event, const std::string& param) {
    // Parameters carry account data and customers' numbers: only their size is logged.
    LOG_INFO("eventId:" + event.substr(0, 64), "strParam size:" + std::to_string(param.size()));
    BusinessAgent* agent = Agent();
    if (event == "internalCallFailed") {
        isInnerCall = false;
        const std::string text = param.substr(0, 2000);
        Post([text](TCallCenterFrame*) { ShowCustomMessageBox(text, StringText(10044, "Vostrel通知"), 0); },
             "TCallCenterFrame::HandleNotify internalCallFailed");
        return true;
    }
    if (event == "OutCllTaskReaded") {
        Post(
            [](TCallCenterFrame* pane) {
                if (BusinessAgent* a = pane->Agent()) a->GetListener().OnWorkBenchRemind(false);
            },
            "TCallCenterFrame::HandleNotify OutCllTaskReaded");
        return true;
    }
    if (event == "jumpRecordCenter") {
        if (!param.empty())
            Post(
                [param](TCallCenterFrame* pane) {
                    if (BusinessAgent* a = pane->Agent()) a->GetListener().OnChangeToCallRecordPage(param);
                },
                "TCallCenterFrame::HandleNotify jumpRecordCenter");
        return true;
    }
    if (event == "StartOrganization") {
        organizationStartTime = Now();
        TimerBalloonRingTime.stop();
        SendCallNotice(CallCenterNotice::WrapUp, CallText(CallWord::WrapUp), "00:00", IsCallBalloonWanted());
        StopCallTimers();
        TimerOrganization.start();
        SendCallStatus(CallText(CallWord::WrapUp), true);
        return true;
    }
    if (event == "EndOrganization") {
        TimerOrganization.stop();
        if (param == "1")
            SendCallNotice(CallCenterNotice::WrapUpEnded, CallText(CallWord::ReadyAfterWrapUp), "",
                           IsCallBalloonWanted());
        skipNextBubbleClear = true;
        SendCallStatus(CallText(CallWord::WrapUpEnded), true);
        return true;
    }
    if (event == "RecentCallListItemClick") return true;
    if (event == "SetRingType") {
        if (!param.empty()) {
            const int kind = param == "ringingConsult" ? 1 : param == "ringingTransfer" ? 2 : 0;
            Post([kind](TCallCenterFrame* pane) { pane->SetRingType(kind); },
                 "TCallCenterFrame::HandleNotify SetRingType");
        }
        return true;
    }
    if (event == "clearAllBubble") {
        if (skipNextBubbleClear) {
            skipNextBubbleClear = false;
            return true;
        }
        Post([](TCallCenterFrame* pane) { pane->CloseCallNotices(); },
             "TCallCenterFrame::HandleNotify clearAllBubble");
        return true;
    }
    if (event == "startAutoLogin") {
        if (agent) agent->callCenterLoggedIn = false;
        DelayAutoLogIn(1);
        return true;
    }
    if (event == "IsShowCallingPage") {
        isCallingPageShown = param == "true";
        return true;
    }
    if (event == "FoldCallingModule") {
        Post(
            [param](TCallCenterFrame* pane) {
                if (BusinessAgent* a = pane->Agent()) a->GetListener().OnFlodCallingModule(param);
            },
            "TCallCenterFrame::HandleNotify FoldCallingModule");
        return true;
    }
    if (event == "LogInSucccess") {
        if (param.empty()) {
            LOG_ERROR("LogInSucccess", "strParam is empty");
            return true;
        }
        if (agent) agent->callCenterLoggedIn = true;
        Post([param](TCallCenterFrame* pane) { pane->CCEALogInSuccess(param); },
             "TCallCenterFrame::HandleNotify LogInSucccess");
        return true;
    }
    if (event == "LogInFailed") {
        if (agent) agent->callCenterLoggedIn = false;
        const std::string reason =
            param.empty() ? AppLanguage::GetInstance()->GetText("TCallCenterFrame", 10004, "登录失败！")
                          : param;
        Post([reason](TCallCenterFrame* pane) { pane->CCEALogInFailed(reason); },
             "TCallCenterFrame::HandleNotify LogInFailed");
        return true;
    }
    if (event == "CallRing") {
        if (param.empty()) {
            LOG_ERROR("CallRing", "strParam is empty");
            return true;
        }
        MarkVoiceRecordPause();
        const CallCenterEventParam json(param);
        if (!json.IsObject()) LOG_ERROR("CallRing", "the parameter is not a JSON object");
        const std::string pageCallType = json.Member("callType");
        const std::string customerNumber = json.Member("customerNumber");
        const bool force = json.Member("forceShowRingForm") == "true";
        isInitiator = json.Flag("isInitiator");
        LOG_INFO("开始振铃", Quillmead::Vostrel::MaskedCallNumber(customerNumber));
        switch (Quillmead::Vostrel::CallTypeOfPage(pageCallType)) {
            case 0:
                callType = 0;
                callerNumber = customerNumber;
                calleeNumber = json.Member("hotline");
                break;
            case 1:
                callType = 1;
                callerNumber = json.Member("obClid");
                calleeNumber = customerNumber;
                break;
            case 2:
                callType = 2;
                break;
            case 3:
                callType = 3;
                break;
            default:
                break;  // an unknown call type keeps the current call's kind and numbers
        }
        mainUniqueId = json.Member("mainUniqueId");
        uniqueId = json.Member("uniqueId");
        const std::string callId = mainUniqueId;
        const std::string ccno = innerCallCcno;
        Post([force, callId, ccno](TCallCenterFrame* pane) { pane->DispatchCallRing(force, callId, ccno); },
             "TCallCenterFrame::HandleNotify CallRing");
        SendCallStatus(CallText(CallWord::Ringing), false);
        return true;
    }
    if (event == "CallConnected") {
        Post([](TCallCenterFrame* pane) { pane->DispatchCallConnected(); },
             "TCallCenterFrame::HandleNotify CallConnected");
        SendCallStatus(CallText(CallWord::Talking), false);
        return true;
    }
    if (event == "CallHangOff") {
        const CallCenterEventParam json(param);
        const std::string type = json.Member("hangUpType");
        if (!type.empty() && !Quillmead::Vostrel::ParseHangUpType(type, hangUpType))
            LOG_ERROR("CallHangOff", "hangUpType is not a number; the last one is kept");
        const std::string callId = mainUniqueId;
        Post([callId](TCallCenterFrame* pane) { pane->DispatchCallHangOff(callId); },
             "TCallCenterFrame::HandleNotify CallHangOff");
        SendCallStatus(CallText(CallWord::HungUp), true);
        return true;
    }
    if (event == "CallPhone") {
        if (!param.empty())
            Post(
                [param](TCallCenterFrame* pane) {
                    if (BusinessAgent* a = pane->Agent()) a->GetListener().OnCallPhone(param);
                },
                "TCallCenterFrame::HandleNotify CallPhone");
        SendCallStatus(CallText(CallWord::Dialling), false);
        return true;
    }
    if (event == "UpdateCallInfo") {
        if (!param.empty()) {
            const CallCenterEventParam json(param);
            if (!json.IsObject()) LOG_ERROR("UpdateCallInfo", "the parameter is not a JSON object");
            CallCenterCallDetail detail;
            detail.innerId = json.Member("innerId");
            detail.ringType = json.Member("ringType");
            detail.callingNumber = json.Member("callingNumber");
            detail.calledNumber = json.Member("calledNumber");
            detail.customerName = json.Member("customerName");
            detail.customerProvince = json.Member("customerProvince");
            detail.customerCity = json.Member("customerCity");
            detail.ivrName = json.Member("ivrName");
            detail.callGroup = json.Member("callGroup");
            detail.isVip = json.Flag("isVip");
            detail.isRepeatedCall = json.Flag("isRepeatedCall");
            callDetail = detail;
            if (callType == 2)
                Post(
                    [detail](TCallCenterFrame* pane) {
                        if (BusinessAgent* a = pane->Agent()) a->GetListener().OnInnerCallInfo(detail);
                    },
                    "TCallCenterFrame::HandleNotify UpdateCallInfo");
        }
        Post([](TCallCenterFrame* pane) { pane->RefreshRingWindow(); },
             "TCallCenterFrame::HandleNotify UpdateCallInfo");
        return true;
    }
    if (event == "SetOperatorStatus") {
        if (param.empty()) {
            LOG_ERROR("SetOperatorStatus", "strParam is empty");
            return true;
        }
        HandleOperatorStatus(param);
        return true;
    }
    if (event == "SetCallStatusCallBack") {
        if (param.empty()) {
            LOG_ERROR("SetCallStatusCallBack", "strParam is empty");
            return true;
        }
        const std::string result = CallCenterEventParam(param).Member("result");
        LOG_ERROR("HandleNotify SetCallStatusCallBack:", result.substr(0, 200));
        if (agent)
            dispatch_main(
                [agent, result] { agent->GetListener().OnSetOperatorStatusFailedRst("callCenter", result); },
                "Frame/CallCenter/UnitCallCenterFrame TCallCenterFrame::HandleNotify", false);
        return true;
    }
    if (event == "hasLoggedOut") {
        if (agent && !IsAgentStopping() && !DispatchStopping()) {
            LOG_INFO("hasLoggedOut", "已登出");
            isFirstLogin = false;
            DelayAutoLogIn(1);
        }
        return true;
    }
    if (event == "needFreshCallPage") {
        isFirstLogin = false;
        LOG_INFO("needFreshCallPage", "登出或登录失败， 需要刷新页面者重登录！");
        LoadCallCenterPage();
        return true;
    }
    return false;
}

void TCallCenterFrame::HandleOperatorStatus(const std::string& param) {
    const CallCenterEventParam json(param);
    const std::string code = json.Member("code");
    const std::string description = json.Member("description");
    LOG_ERROR("HandleNotify SetOperatorStatus:" + code.substr(0, 40), description.substr(0, 200));
    // Monotonic milliseconds: a clock that wrapped or was set back never hides the report.
    const qint64 since = Now() - logoutTickCount;
    LOG_ERROR("HandleNotify SetOperatorStatus logoutTimeDist:", std::to_string(since));
    // Before any logout of the pane there is no re-login an offline report could belong to.
    if (logoutTickCount != 0 && since <= kReloginOfflineWindowMs && code == "OFFLINE") {
        LOG_ERROR("HandleNotify SetOperatorStatus OFFLINE:", "Reloging Status!");
        return;
    }
    if (BusinessAgent* agent = Agent())
        dispatch_main(
            [agent, code, description] { agent->GetListener().OnChangeCallStatusToChat(code, description); },
            "Frame/CallCenter/UnitCallCenterFrame TCallCenterFrame::HandleNotify", false);
    if (code != "OFFLINE") return;
    // The question waits in its own step: the page's message is answered before a nested loop runs.
    Post(
        [](TCallCenterFrame* pane) {
            const int result = ShowCustomMessageBox(StringText(10205, "您的呼叫账号已被下线！"),
                                                    StringText(10044, "Vostrel"), 15);
            if (result == 1) pane->ExitApp(true);
        },
        "TCallCenterFrame::HandleNotify SetOperatorStatus");
}

void TCallCenterFrame::DispatchCallRing(bool force, const std::string& callId, const std::string& ccno) {
    switch (callType) {
        case 0:
        case 3:
            inRing(force);
            break;
        case 1:
            outRing(force);
            break;
        case 2:
            ReportInnerCallRing(callId, ccno);
            LoadHeadFile();
            break;
        default:
            break;
    }
}

void TCallCenterFrame::DispatchCallConnected() {
    switch (callType) {
        case 0:
            StartInboundTalk();
            break;
        case 1:
        case 3:
            StartOutboundTalk();
            break;
        case 2:
            StartInnerTalk();
            break;
        default:
            break;
    }
}

void TCallCenterFrame::DispatchCallHangOff(const std::string& callId) {
    switch (callType) {
        case 0:
        case 3:  // rings like an inbound call, so it ends like one: no state is left behind
            EndInboundCall();
            break;
        case 1:
            EndOutboundCall();
            break;
        case 2:
            ReportInnerCallHangOff(callId);
            InnerCallHangOff();
            break;
        default:
            break;
    }
}

// ---- ringing, talking, wrap-up ----

bool TCallCenterFrame::IsCallBalloonWanted() const {
    const QWidget* top = window();
    const bool minimised = top && top->isMinimized();
    return !(isCallingPageShown && currentPageType == kMainPageCallCenter && !minimised);
}

void TCallCenterFrame::SendCallNotice(int mode, const std::string& status, const std::string& time,
                                      bool show) {
    CallCenterNotice notice;
    notice.mode = mode;
    notice.mainUniqueId = mainUniqueId;
    notice.uniqueId = uniqueId;
    notice.status = status;
    notice.time = time;
    notice.customerName = callDetail.customerName;
    notice.calledNumber = GetCalledNumber();
    notice.area = GetCustomerArea();
    notice.isRepeatedCall = callDetail.isRepeatedCall;
    notice.notRingTypeOne = callDetail.ringType != "1";
    notice.showBalloon = show;
    if (OnCallBalloon) OnCallBalloon(notice);
}

void TCallCenterFrame::StopCallTimers() {
    TimerTalk.stop();
    TimerBalloonRingTime.stop();
    TimerOrganization.stop();
    TimerInRingForm.stop();
}

void TCallCenterFrame::inRing(bool showRingWindow) {
    isRinging = true;
    skipNextBubbleClear = false;
    ringPending = true;
    if (showRingWindow)
        Post([](TCallCenterFrame* pane) { pane->ShowRingWindow(); }, "TCallCenterFrame::inRing");
}

void TCallCenterFrame::outRing(bool showRingWindow) {
    isRinging = true;
    skipNextBubbleClear = false;
    ringPending = true;
    ringStartTime = Now();
    SendCallNotice(CallCenterNotice::Ringing, CallText(CallWord::Ringing), "00:00", false);
    StopCallTimers();
    TimerBalloonRingTime.start();
    if (showRingWindow)
        Post([](TCallCenterFrame* pane) { pane->ShowRingWindow(); }, "TCallCenterFrame::outRing");
}

void TCallCenterFrame::ShowRingWindow() {
    if (!ringForm) return;
    ringForm->RingMode = 0;
    ringForm->PlaceRingForm(false);
    ringForm->ResetRingDuration();
    RefreshRingWindow();
    ringForm->OnRingBtnClick = [this](TRingForm* sender, int code) { CallRingBtnClickFun(sender, code); };
    if (IsCallBalloonWanted() || ringPending) ringForm->ShowRingForm();
    TimerInRingForm.start();
}

void TCallCenterFrame::RefreshRingWindow() {
    if (!ringForm) return;
    const bool inner = callType == 2;
    std::string area = callDetail.customerProvince + "·" + callDetail.customerCity;
    if (area == "·") area.clear();
    auto q = [](const std::string& t) { return QString::fromStdString(t); };
    ringForm->UpdateCallInfo(QString::fromStdString(CallText(CallWord::Ringing)),
                             q(inner ? innerCallOperatorName : callDetail.customerName),
                             q(callDetail.calledNumber), q(area), q(callDetail.callingNumber),
                             q(callDetail.ivrName), q(inner ? innerCallDepartment : callDetail.callGroup),
                             callDetail.isVip, callDetail.isRepeatedCall);
}

bool TCallCenterFrame::ShowColleague(const std::string& ccno) {
    BusinessAgent* agent = Agent();
    Quillmead::Vostrel::Operator* op = agent ? agent->GetOperatorByCCNO(ccno) : nullptr;
    if (!op) {
        innerCallHeadUrl.clear();
        return false;
    }
    innerCallOperatorId = op->id;
    innerCallOperatorName = op->name;
    innerCallDepartment = agent->GetOperatorDeptName(op);
    innerCallHeadUrl = op->avatarUrl;
    if (!ringForm) return true;
    // Without an address there is no picture to look up or fetch.
    auto* pictures =
        innerCallHeadUrl.empty() ? nullptr : Quillmead::Vostrel::CPictureDownLoadManage::Instance();
    const std::string local = pictures ? pictures->GetLocalPath(innerCallHeadUrl) : std::string();
    LOG_INFO("LoadHeadFile: URL:" + innerCallHeadUrl, "Local:" + local);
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
    return true;
}

void TCallCenterFrame::LoadHeadFile() {
    if (!ringForm) return;
    if (isInnerCall) {
        ShowColleague(innerCallCcno);
    } else {
        innerCallOperatorName.clear();
        innerCallDepartment.clear();
        if (BusinessAgent* agent = Agent()) agent->ActionGetInerCallInfo(mainUniqueId);
    }
    isRinging = true;
    ringForm->RingMode = 1;
    ringForm->IsInitiator = isInitiator;
    ringForm->PlaceRingForm(isInnerCall);
    ringForm->ResetRingDuration();
    ringForm->UpdateCallInfo(QString::fromStdString(CallText(CallWord::Ringing)),
                             QString::fromStdString(innerCallOperatorName), {}, {}, {}, {},
                             QString::fromStdString(innerCallDepartment), false, false);
    ringForm->OnRingBtnClick = [this](TRingForm* sender, int code) { CallRingBtnClickFun(sender, code); };
    ringForm->ShowRingForm();
    TimerInRingForm.start();
}

void TCallCenterFrame::ReportInnerCallRing(const std::string& callId, const std::string& ccno) {
    if (!isInnerCall) return;
    if (BusinessAgent* agent = Agent()) agent->NotifyInnerCallInfoAfterRingToServer(callId, ccno);
}

void TCallCenterFrame::ReportInnerCallHangOff(const std::string& callId) {
    if (!isInnerCall) return;
    if (BusinessAgent* agent = Agent()) agent->NotifyInnerCallInfoAfterHangOffToServer(callId);
}

void TCallCenterFrame::StartInboundTalk() {
    if (ringForm) ringForm->StartClosing();
    isRinging = false;
    talkStartTime = Now();
    SendCallNotice(CallCenterNotice::Talking, CallText(CallWord::Talking), "00:00", IsCallBalloonWanted());
    StopCallTimers();
    TimerTalk.start();
    isTalking = true;
    OpenCallCenterTab({}, {});
}

void TCallCenterFrame::StartOutboundTalk() {
    // A ring card the outbound ring showed goes with the ring.
    if (ringForm && ringForm->isVisible()) ringForm->StartClosing();
    isRinging = false;
    talkStartTime = Now();
    TimerBalloonRingTime.stop();
    SendCallNotice(CallCenterNotice::Talking, CallText(CallWord::Talking), "00:00", IsCallBalloonWanted());
    StopCallTimers();
    TimerTalk.start();
    isTalking = true;
    OpenCallCenterTab({}, {});
}

void TCallCenterFrame::StartInnerTalk() {
    TimerInRingForm.stop();
    isTalking = true;
    isRinging = false;
    talkStartTime = Now();
    if (!ringForm) return;
    ringForm->ResetRingDuration();
    const bool inner = callType == 2;
    ringForm->UpdateCallInfo(
        QString::fromStdString(CallText(CallWord::Talking)),
        QString::fromStdString(inner ? innerCallOperatorName : callDetail.customerName), {}, {}, {}, {},
        QString::fromStdString(inner ? innerCallDepartment : callDetail.callGroup), false, false);
    TimerInRingForm.start();
}

void TCallCenterFrame::EndInboundCall() {
    EndCall();
    if (ringForm) ringForm->StartClosing();
}

void TCallCenterFrame::EndOutboundCall() {
    TimerBalloonRingTime.stop();
    EndCall();
    if (ringForm && ringForm->isVisible()) ringForm->StartClosing();
}

void TCallCenterFrame::EndCall() {
    TimerTalk.stop();
    TimerInRingForm.stop();
    if (isTalking)
        SendCallNotice(CallCenterNotice::Ended, CallText(CallWord::CallEnded), "", IsCallBalloonWanted());
    callType = -1;
    callerNumber.clear();
    calleeNumber.clear();
    mainUniqueId.clear();
    uniqueId.clear();
    isTalking = false;
    isRinging = false;
}

// Publishes the internal call's hang-up after the caller's handler has returned.
void TCallCenterFrame::PostInnerCallHangOff(int type, const char* where) {
    const bool caller = isInnerCall;
    const std::string colleague = innerCallOperatorId;
    Post(
        [type, caller, colleague](TCallCenterFrame* pane) {
            if (BusinessAgent* a = pane->Agent())
                a->GetListener().OnInnerCallHangOffInfo(type, caller, colleague);
        },
        where);
}

void TCallCenterFrame::InnerCallHangOff() {
    if (!ringRefused) PostInnerCallHangOff(hangUpType, "TCallCenterFrame::InnerCallHangOff");
    TimerTalk.stop();
    TimerInRingForm.stop();
    isTalking = false;
    isRinging = false;
    isInnerCall = false;
    ringRefused = false;
    innerCallOperatorId.clear();
    if (ringForm) ringForm->StartClosing();
}

void TCallCenterFrame::MarkVoiceRecordPause() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    const std::string id =
        Quillmead::Vostrel::PauseVoiceRecordId(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(),
                                               QRandomGenerator::global()->bounded(1, 1000));
    RunScript(
        QStringLiteral("localStorage.setItem('pauseVoiceRecord','%1');").arg(QString::fromStdString(id)),
        "pauseVoiceRecord");
}

void TCallCenterFrame::CallRingBtnClickFun(TRingForm*, int code) {
    ringPending = false;
    auto openCallPage = [this] {
        Post(
            [](TCallCenterFrame* pane) {
                if (BusinessAgent* a = pane->Agent()) a->GetListener().OnChangeToCallCenterPage("", "");
            },
            "TCallCenterFrame::CallRingBtnClickFun");
    };
    if (code == TRingForm::Answer) {
        openCallPage();
        RunScript(QStringLiteral("window.PcApi.sipLink()"), "sipLink");
        TimerInRingForm.stop();
    } else if (code == TRingForm::Detail) {
        openCallPage();
        SwitchPage(true);
    } else if (code == TRingForm::HangUp) {
        RunScript(QStringLiteral("window.PcApi.refuseLink()"), "refuseLink");
        if (callType == 2) {
            ringRefused = true;
            PostInnerCallHangOff(isTalking ? 2 : 0, "TCallCenterFrame::CallRingBtnClickFun");
        }
    }
    if (ringForm && callType != 2) ringForm->StartClosing();
}

void TCallCenterFrame::TimerBalloonRingTimeTimer() {
    SendCallNotice(CallCenterNotice::Ringing, CallText(CallWord::Ringing),
                   CallElapsedText(Now() - ringStartTime), IsCallBalloonWanted());
}

void TCallCenterFrame::TimerTalkTimer() {
    SendCallNotice(CallCenterNotice::Talking, CallText(CallWord::Talking),
                   CallElapsedText(Now() - talkStartTime), IsCallBalloonWanted());
}

void TCallCenterFrame::TimerOrganizationTimer() {
    SendCallNotice(CallCenterNotice::WrapUp, CallText(CallWord::WrapUp),
                   CallElapsedText(Now() - organizationStartTime), IsCallBalloonWanted());
}

void TCallCenterFrame::TimerInRingFormTimer() {
    if (!ringForm) return;
    if (isRinging || callType == 2) {
        ringForm->UpdateRingDuration();
        if (callType == 2) return;
        if (IsCallBalloonWanted() || !isMainFormActive || ringPending)
            ringForm->ShowRingForm();
        else
            ringForm->StartClosing();
        return;
    }
    TimerInRingForm.stop();
    ringForm->StartClosing();
}

// ---- privileges ----

std::string TCallCenterFrame::PrivilegesText() const {
    namespace V = Quillmead::Vostrel;
    BusinessAgent* agent = Agent();
    V::CallCenterPrivileges p;
    if (!agent) return V::CallCenterPrivilegesText(p);
    const bool admin = agent->IsAdministrator();
    auto right = [&](std::size_t index) {
        return admin || (agent->LoginOperator && agent->LoginOperator->rights.Has(index));
    };
    // Right and switch numbers of the rights and switch tables.
    constexpr std::size_t kRightBlackList = 70;      // "147_4"
    constexpr std::size_t kRightCallTask = 71;       // "147_5"
    constexpr std::size_t kRightCollaborate = 72;    // "147_6"
    constexpr std::size_t kRightViewSensitive = 74;  // "108_2"
    constexpr std::size_t kNavOnlineChat = 20;       // "1100"
    constexpr std::size_t kSwitchVoiceToText = 53;   // "142_4"
    p.canCall = agent->CanReceiveCall();
    p.canChat = agent->CanReceiveOnline() && agent->IsFunctionOn(kNavOnlineChat);
    p.canCallAddBlackList = right(kRightBlackList);
    p.canCallTask = right(kRightCallTask);
    p.canCallCollaborate = right(kRightCollaborate);
    p.canPushSatisfactionSurvey =
        agent->LoginOperator && agent->LoginOperator->rights.Has(V::kRightCallSurvey);
    p.canViewSensitive = right(kRightViewSensitive);
    p.canViewWaitForWorkOrder = agent->CanUseWorkOrderForChat();
    p.showWorkOrder = agent->CanShowWorkOrder();
    p.canVoiceToText = agent->IsFunctionOn(kSwitchVoiceToText);
    return V::CallCenterPrivilegesText(p);
}

void TCallCenterFrame::SendPrivileges() {
    if (!Agent() || !ChromCallCenter->Page()) return;
    RunScript(QStringLiteral("window.PcApi.setPrivileges(%1)").arg(QString::fromStdString(PrivilegesText())),
              "setPrivileges");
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
    StopCallTimers();
    if (ringForm) ringForm->StartClosing();
    if (OnCloseCallBalloon) OnCloseCallBalloon();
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
    if (!ringForm) {
        innerCallHeadUrl.clear();
        return;
    }
    if (!ShowColleague(ccno)) return;
    if (BusinessAgent* agent = Agent()) agent->GetListener().OnInnerCallIn(innerCallOperatorId);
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
