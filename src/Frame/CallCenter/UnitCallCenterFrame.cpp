/*
 * Hosts the call-center web page and carries traffic between it and the rest of the client. Bus
 * messages arrive in Notify and become window.PcApi calls through RunScript; the page answers with
 * "Notify" messages, which OnPageMessage passes to HandleNotify. PrepareRingForm starts the page
 * load, and each loaded document then gets its token, its privileges and any login that had to
 * wait, in that order. The flags m_pageLoading, m_loginWanted, m_loginAwaitingAnswer and
 * m_reloadWanted carry such work from one document to the next. Posted and delayed steps check
 * that the pane still exists before they touch it.
 */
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
#include "agent/AgentCallCenter.h"
#include "agent/AgentChecks.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentSettings.h"
#include "model/TextUtils.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/ISessionAgent.h"
#include "session/Operator.h"
#include "session/RightIndex.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CallCenterEventParam;
using Quillmead::Vostrel::CurrentAgentFaces;
using Quillmead::Vostrel::GetValueFromCommaText;

// How long the re-login check waits, and the pane's clock (none: the monotonic one); the tests
// set them (tests/Frame/CallCenter/CallCenterFrameTestAccess.h).
namespace CallCenterFrameState {

// Seconds, as ExitApp passes it to dispatch_main_after. It is read at the time of the call, so a
// change affects later re-logins only.
double g_reloginCheckDelay = 60.0;

// Returns a reference to the one stored function, so assigning to the result replaces the clock.
// While it is empty, Now falls back to MonotonicMs.
std::function<qint64()>& ClockSource() {
    static std::function<qint64()> clock;
    return clock;
}

}  // namespace CallCenterFrameState

namespace {

using CallCenterFrameState::ClockSource;
using CallCenterFrameState::g_reloginCheckDelay;

// The constructor registers exactly these ids and the destructor removes them. A new case in one
// of the Notify methods also needs its id here, or the message never arrives.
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

// Counts from the first call in the process, so a value has meaning only when compared with
// another one from this clock.
qint64 MonotonicMs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Never 0, which the members use for "not yet".
    return clock.elapsed() + 1;
}

// A reload asked for during a load younger than this waits for the load's end.
constexpr qint64 kReloadWaitsForLoadMs = 5000;

// What remains is scheme, host and port, so two addresses on the same server compare equal
// whatever their path, query or fragment. User name and password are dropped as well and cannot
// make equal origins differ.
QString Origin(const QUrl& url) {
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString(QUrl::RemoveUserInfo);
}

}  // namespace

// The built-in default is returned when there is no language object.
std::string TCallCenterFrame::StringText(int key, const std::string& def) {
    AppLanguage* lang = AppLanguage::GetInstance();
    return lang ? lang->GetText("String", key, def) : def;
}

std::string TCallCenterFrame::PaneText(int key, const std::string& def) {
    AppLanguage* lang = AppLanguage::GetInstance();
    return lang ? lang->GetText("TCallCenterFrame", key, def) : def;
}

// Maps a call state to its text in the pane's own section. There is no default case, so a compiler
// that checks enum switches can report a word added without a text; a value outside the enum gives
// an empty string.
std::string TCallCenterFrame::CallText(CallWord word) {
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
        case CallWord::Missed:
            return PaneText(10013, "未接来电");
    }
    return std::string();
}

void TCallCenterFrame::NotifyError(int line, const std::string& message) {
    LOG_ERROR("TCallCenterFrame::Notify" + std::to_string(line), message);
}

// Turns any text into a complete script string, quotes included, so callers place %1 in the script
// without quotes of their own. The text a"b comes out as "a\"b". A value put into a script without
// this could end its literal early and run as code.
QString CallCenterScriptText(const std::string& text) {
    std::string body;
    PageJson::AppendStringBody(body, text);
    // A JSON string body is a valid script string body once the two line separators, which
    // older engines end a literal with, are escaped too.
    QString out = QString::fromStdString(body);
    // Done after the JSON escaping, because the backslashes added here would be doubled by it.
    out.replace(QChar(0x2028), QLatin1String("\\u2028"));
    out.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// Cuts the line to 4000 bytes and replaces the values that follow the listed key names or the word
// Bearer, keeping the key itself. For example, token: "abc", x=1 becomes token: ***, x=1. An
// unquoted value ends at a quote, comma, semicolon, ampersand, blank or closing brace.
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
    // From severity 4 up every line is logged as an error. Below that only lines that mention
    // "QuarnAgent." are kept, and the rest of the page's console output is dropped. Both branches
    // go through the redaction first.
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
    PanelCallCenter->setStyleSheet(
        QStringLiteral("#PanelCallCenter{background:%1}").arg(Palette::Css(Palette::White)));
    outer->addWidget(PanelCallCenter);
    auto* column = new QVBoxLayout(PanelCallCenter);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The order matters: WatchPageLoads needs the frame that BuildPageHost creates, and the column
    // places the strip above the page, with the stretch factor giving the page all remaining
    // height.
    BuildNoticeStrip();
    column->addWidget(PanelVPNConnTips);
    BuildPageHost();
    StartTimers();
    WatchPageLoads();
    column->addWidget(PanelContent, 1);

    // Registered last, when the widgets that the message handlers use exist.
    for (int id : kEventIds) CMsgCenter::GetInstance()->RegMsg(id, this);
}

void TCallCenterFrame::BuildNoticeStrip() {
    // The notice strip: a warning picture and one line of text, centred.
    PanelVPNConnTips = new QWidget(PanelCallCenter);
    PanelVPNConnTips->setObjectName(QStringLiteral("PanelVPNConnTips"));
    PanelVPNConnTips->setFixedHeight(60);
    PanelContentCenter = new QWidget(PanelVPNConnTips);
    PanelContentCenter->setObjectName(QStringLiteral("PanelContentCenter"));
    PanelContentCenter->setStyleSheet(
        QStringLiteral("#PanelContentCenter{background:%1}").arg(Palette::Css(Palette::NoticeStripBack)));
    // Only a starting position: CenterTipsContent sets the real one from the text's width. The
    // picture's place inside it does stay, and that method reads it as the left margin.
    PanelContentCenter->setGeometry(272, 13, 316, 32);
    VirtualImageWarn = new QLabel(PanelContentCenter);
    VirtualImageWarn->setObjectName(QStringLiteral("VirtualImageWarn"));
    VirtualImageWarn->setGeometry(55, 7, 18, 18);
    VirtualImageWarn->setPixmap(Pictures::Pixmap(QStringLiteral("warning"), QSize(18, 18),
                                                 devicePixelRatioF(), Palette::NoticeStripIcon));
    LabelContact = new QLabel(PanelContentCenter);
    LabelContact->setObjectName(QStringLiteral("LabelContact"));
    LabelContact->setText(
        QString::fromStdString(AppLanguage::GetInstance()->GetText("TCallCenterFrame", 10004, "登录失败！")));
    LabelContact->setStyleSheet(QStringLiteral("color:%1").arg(Palette::Css(Palette::NoticeStripText)));
    // Hidden until a re-login begins or a login fails.
    PanelVPNConnTips->hide();
}

void TCallCenterFrame::BuildPageHost() {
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
    // The result tells the frame whether the message is dealt with; OnPageMessage gives the rule.
    // The lambda holds a bare this, so the destructor has to take the handler away.
    ChromCallCenter->SetMessageHandler(
        [this](const QString& name, const QStringList& args) { return OnPageMessage(name, args); });
    content->addWidget(ChromCallCenter);
    // Every load of the page gets the token and the privileges again.
    ChromCallCenter->OnDomExecute = [this](Quillmead::Vostrel::TChromiumFrame* frame) {
        // The frame's own work for a loaded document comes first. The pane's part is queued, and
        // by the time it runs the pane may be gone, hence the two checks at its start.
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
                    // Cleared before the call, because AutoLogIn sets it again if another load has
                    // begun in the meantime. Clearing it afterwards would lose that login.
                    self->m_loginWanted = false;
                    self->AutoLogIn();
                }
            },
            VPOS, true);
    };
    ChromCallCenter->OnConsoleMessage = [](int severity, const QString& message) {
        CallCenterConsoleLine(severity, message.toStdString());
    };
}

// Sets intervals and connections only; no timer starts here. AutoLogIn starts the login timer,
// which counts whole seconds.
void TCallCenterFrame::StartTimers() {
    tmrForAutoLogin.setInterval(1000);
    connect(&tmrForAutoLogin, &QTimer::timeout, this, &TCallCenterFrame::AutoLoginTimerTick);
    TimerTalk.setInterval(200);
    TimerBalloonRingTime.setInterval(200);
    TimerOrganization.setInterval(200);
    // A second; started with the ring card's steps, which a demo or a test may shorten.
    TimerInRingForm.setInterval(1000);
    connect(&TimerTalk, &QTimer::timeout, this, &TCallCenterFrame::TimerTalkTimer);
    connect(&TimerBalloonRingTime, &QTimer::timeout, this, &TCallCenterFrame::TimerBalloonRingTimeTimer);
    connect(&TimerOrganization, &QTimer::timeout, this, &TCallCenterFrame::TimerOrganizationTimer);
    connect(&TimerInRingForm, &QTimer::timeout, this, &TCallCenterFrame::TimerInRingFormTimer);
}

void TCallCenterFrame::WatchPageLoads() {
    // The call-center page plays its ring tones without a click; no other page shown here may.
    if (QWebEnginePage* page = ChromCallCenter->Page()) {
        // Checked again at every address change, so the permission to play without a click ends as
        // soon as the page leaves the call-center origin and returns when it comes back.
        connect(page, &QWebEnginePage::urlChanged, this, [this, page] {
            page->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture,
                                           !OnCallCenterOrigin());
        });
        // A script run while a load is under way reaches the document that is going away. A
        // login sent to that document and not answered yet is lost with it: it is sent again
        // once the new document has loaded.
        connect(page, &QWebEnginePage::loadStarted, this, [this] {
            // ReloadPage and AutoLogIn both read this flag to decide whether to act now or leave
            // the work for the load's end.
            m_pageLoading = true;
            m_loadClock.start();
            // An unanswered login turns back into a wanted one, and the OnDomExecute step sends it
            // to the new document. One that was already answered is not repeated.
            if (m_loginAwaitingAnswer) {
                m_loginAwaitingAnswer = false;
                m_loginWanted = true;
            }
        });
        connect(page, &QWebEnginePage::loadFinished, this, [this, page] {
            m_pageLoading = false;
            if (!m_reloadWanted) return;
            // Cleared before the reload, which itself ends in another loadFinished; left set, it
            // would reload the page without end.
            m_reloadWanted = false;
            page->triggerAction(QWebEnginePage::Reload);
        });
    }
}

TCallCenterFrame::~TCallCenterFrame() {
    *m_alive = false;
    tmrForAutoLogin.stop();
    StopCallTimers();
    // The frame is a child widget, deleted by the QWidget destructor after this class's members
    // are gone. Its callbacks hold this pane's pointer, so they are removed while the pane is
    // still whole.
    ChromCallCenter->OnDomExecute = nullptr;
    ChromCallCenter->OnConsoleMessage = nullptr;
    for (int id : kEventIds) CMsgCenter::GetInstance()->UnRegMsg(id, this);
    ChromCallCenter->SetMessageHandler(nullptr);
    // The pane created the ring form and deletes it itself, after the call timers have been
    // stopped.
    delete ringForm;
    ringForm = nullptr;
}

qint64 TCallCenterFrame::Now() {
    return ClockSource() ? ClockSource()() : MonotonicMs();
}

// Asked for afresh by each method instead of being stored, since there may be no agent at a given
// moment. Callers test the result before using its members.
AgentFaces TCallCenterFrame::Agent() const {
    return CurrentAgentFaces();
}

void TCallCenterFrame::PrepareRingForm() {
    // The form is built once and kept. A later call only loads the page again and centres the
    // notice, so the click handler is never attached twice.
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
    const AgentFaces agent = Agent();
    // Without an agent or the call-center right nothing loads and m_pageOrigin is not set. For a
    // pane that has loaded nothing before, OnCallCenterOrigin then stays false and neither token
    // nor login goes out.
    if (!agent || !agent.checks->CanUseCallCenter()) return;
    const QString address = QString::fromStdString(url);
    // Recorded before the load starts, as every later origin check compares the page's address
    // with it.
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
    // Dropped before the stop, so that the end of the stopped load does not ask for a second
    // reload.
    m_reloadWanted = false;
    page->triggerAction(QWebEnginePage::Stop);
    page->triggerAction(QWebEnginePage::Reload);
}

bool TCallCenterFrame::PageLoadsOrShows() const {
    return ChromCallCenter->LoadsOrShows(ChromCallCenter->pageUrl);
}

// True means only that there was a page to run the script in, not that the script worked: it runs
// asynchronously and its result is not read. The log gets the call's name and not the code, which
// can hold the token or the seat's password.
bool TCallCenterFrame::RunScript(const QString& code, const char* call) {
    if (!ChromCallCenter->Page()) {
        LOG_ERROR(VPOS, std::string("ExecuteJavaScriptEx failed: no page for ") + call);
        return false;
    }
    ChromCallCenter->Page()->runJavaScript(code);
    return true;
}

// False without a page and before a first address has been recorded, so an empty origin can never
// match an empty page. The page's current address is compared, not the one it was asked to load.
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

// The page leaves the calling view first and is then told which task to show. With an empty task
// only the switch is made.
void TCallCenterFrame::OpenOutCallTaskPage(const std::string& task) {
    isCallingPageShown = false;
    SwitchPage(false);
    if (!task.empty())
        RunScript(QStringLiteral("window.PcApi.changeToOutCallTaskPage(%1)").arg(CallCenterScriptText(task)),
                  "changeToOutCallTaskPage");
}

void TCallCenterFrame::SetToken() {
    const AgentFaces agent = Agent();
    if (!agent || !ChromCallCenter->Page()) return;
    // The token goes only to the call-center page itself, never to a page it navigated to.
    if (!OnCallCenterOrigin()) {
        LOG_WARN(VPOS, "setToken skipped: the pane does not show the call-center page");
        return;
    }
    // The test in front of the call lets a page whose PcApi has no setToken pass it over without a
    // script error.
    RunScript(QStringLiteral("window.PcApi.setToken && window.PcApi.setToken(%1)")
                  .arg(CallCenterScriptText("Bearer " + agent.checks->GetApplicationKey())),
              "setToken");
}

// Tells the page to log out and, with reLogin true, shows the waiting notice and arranges a later
// check of the outcome. With false it ends after the script, so no notice and no check follow.
void TCallCenterFrame::ExitApp(bool reLogin) {
    const AgentFaces agent = Agent();
    if (!agent || !agent.checks->CanUseCallCenter()) return;
    // Set before the script is run, so that only a success reported after this logout can satisfy
    // CheckReloginResult.
    isLoggedIn = false;
    logoutTickCount = Now();
    RunScript(QStringLiteral("window.PcApi.logOut(%1)").arg(reLogin ? "true" : "false"), "logOut");
    if (!reLogin) return;
    LabelContact->setText(QString::fromStdString(PaneText(10000, "呼叫正在重登录中，请稍候...")));
    PanelVPNConnTips->show();
    CenterTipsContent();
    // A newer re-login replaces the pending check: the operator hears of a failure once.
    const int generation = ++m_reloginGeneration;
    std::weak_ptr<bool> alive = m_alive;
    QPointer<TCallCenterFrame> self(this);
    dispatch_main_after(
        [alive, self, generation] {
            // With the delay at 60 seconds, a re-login at second 0 gets generation 1 and another
            // at second 20 gets 2. The check at second 60 finds 2 instead of 1 and does nothing;
            // the one at second 80 reports.
            if (alive.lock() && self && self->m_reloginGeneration == generation) self->CheckReloginResult();
        },
        VPOS, g_reloginCheckDelay, true);
}

void TCallCenterFrame::CheckReloginResult() {
    // A success in the meantime has already hidden the strip and given its own notice. Otherwise
    // the waiting text is taken down and the listener gets the failure, with 1 as the code this
    // file uses for failures and 0 for the restored connection.
    if (isLoggedIn) return;
    PanelVPNConnTips->hide();
    if (const AgentFaces agent = Agent())
        agent.events->GetListener().OnCallNotice(
            1, PaneText(10001, "网络已恢复，呼叫中心未重连成功，请重新登录呼叫中心"));
}

// Sends the seat's account to the page, or puts that off while a document is loading. The answer
// comes later through CCEALogInSuccess or CCEALogInFailed, and the timer started here covers a
// page that never answers.
void TCallCenterFrame::AutoLogIn() {
    LOG_INFO("TCallCenterFrame::AutoLogIn", "AutoLogIn start !");
    const AgentFaces agent = Agent();
    if (!agent) return;
    // The document being loaded has no script API yet and the one going away would drop the
    // login: it waits for the load's end.
    if (m_pageLoading) {
        LOG_INFO("TCallCenterFrame::AutoLogIn", "the page is loading; the login follows its load");
        // The OnDomExecute step takes this up once the new document has its token and privileges.
        // The login timer has not been started yet, so the load time does not count against the
        // answer.
        m_loginWanted = true;
        return;
    }
    // The seat's password goes only to the call-center page itself, as a script string value.
    if (!OnCallCenterOrigin()) {
        LOG_WARN("TCallCenterFrame::AutoLogIn", "skipped: the pane does not show the call-center page");
        return;
    }
    tmrForAutoLogin.start();
    const Quillmead::Vostrel::CC_LOGIN_INFO account = agent.calls->GetCallCenterAccount();
    // The bind type goes in unquoted, so only a decimal number may.
    QString bindType = QString::fromStdString(account.ccBindType);
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    // One to nine digits fit a 32-bit integer and cannot carry script text. Anything else, an
    // empty bind type included, is replaced by 0, and the login still goes out.
    if (!digits.match(bindType).hasMatch()) {
        LOG_WARN("TCallCenterFrame::AutoLogIn", "bind type is not a number; 0 is used");
        bindType = QStringLiteral("0");
    }
    // With no operator logged in the page gets an empty string here, so the argument count stays
    // the same.
    const std::string operatorId =
        agent.identity->LoginOperator ? agent.identity->LoginOperator->id : std::string();
    // All seven values go in through one arg call. Chained calls would search the values already
    // inserted, and a password containing "%5" would be changed by the next replacement.
    RunScript(QStringLiteral("window.PcApi.autoLogin(%1,%2,%3,%4,%5,%6,%7)")
                  .arg(CallCenterScriptText(account.ccCid), CallCenterScriptText(account.ccNo), bindType,
                       CallCenterScriptText(account.ccTel), CallCenterScriptText(account.ccPd),
                       CallCenterScriptText(operatorId), CallCenterScriptText(account.ccStatus)),
              "autoLogin");
    // From here until either answer, a new load counts this login as lost and has it sent again.
    m_loginAwaitingAnswer = true;
    const bool man = agent.settings->IsAdministrator() || agent.checks->CanReceiveCall();
    RunScript(QStringLiteral("window.PcApi.setPrivilegesForMan(%1)").arg(man ? "true" : "false"),
              "setPrivilegesForMan");
}

// Nothing is decided now: agent, load state and origin are all looked at when the delay has run
// out, so the login may still be put off or skipped then.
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
        // The counter lets ticks 1 to 60 pass, with values 0 to 59, and the 61st gives up, about
        // 61 seconds after the start. An answer ends the timer at the next tick instead.
        if (autoLoginTicks++ < 60) return;
    }
    // Reset on both ways out, so the next login starts a full wait.
    autoLoginTicks = 0;
    tmrForAutoLogin.stop();
    if (loginAnswered) return;
    // Reached only without an answer: the page is switched to its failure view and the operator is
    // told.
    RunScript(QStringLiteral("window.PcApi.changeToFailedPage()"), "changeToFailedPage");
    if (const AgentFaces agent = Agent())
        agent.events->GetListener().OnCallNotice(1, PaneText(10002, "未登录到呼叫中心，请重新登录"));
}

// Takes the page's report of a login: it marks the seat as logged in, ends the wait for an answer
// and removes the notice strip. These steps do not depend on the answer's text, so an unreadable
// answer still counts as a login.
void TCallCenterFrame::CCEALogInSuccess(const std::string& answer) {
    isLoggedIn = true;
    loginAnswered = true;
    m_loginAwaitingAnswer = false;
    PanelVPNConnTips->hide();
    Json::Value value;
    std::string reLogin;
    // The flag may come as a string or as a boolean, and both are brought to "true" or "false". An
    // answer above 1048576 bytes is not parsed; value then stays null, the second branch fails as
    // well and reLogin stays empty.
    if (answer.size() <= (1u << 20) && PageJson::Parse(answer, &value) && value.isObject() &&
        value["isReLogin"].isString())
        reLogin = value["isReLogin"].asString();
    else if (value.isObject() && value["isReLogin"].isBool())
        reLogin = value["isReLogin"].asBool() ? "true" : "false";
    // A plain first login passes without a notice. The message speaks of a restored connection, so
    // it is given only when the page says it logged in again or this is not the first login.
    if (reLogin == "true" || !isFirstLogin)
        if (const AgentFaces agent = Agent())
            agent.events->GetListener().OnCallNotice(0,
                                                     PaneText(10003, "网络已恢复，呼叫中心重连成功，请知悉"));
}

// Counts as an answer too, so the timer stops at its next tick and does not add its own notice,
// and a later page load does not send the login again.
void TCallCenterFrame::CCEALogInFailed(const std::string& reason) {
    isLoggedIn = false;
    loginAnswered = true;
    m_loginAwaitingAnswer = false;
    // The page's reason is cut to 400 bytes for the one-line strip. The strip has to be centred
    // again after it, since its width follows the text.
    LabelContact->setText(QString::fromStdString(reason.substr(0, 400)));
    PanelVPNConnTips->show();
    CenterTipsContent();
    // The strip shows the page's reason, while the listener gets a fixed text chosen by whether
    // this was the first login.
    if (const AgentFaces agent = Agent())
        agent.events->GetListener().OnCallNotice(
            1, isFirstLogin ? PaneText(10002, "未登录到呼叫中心，请重新登录")
                            : PaneText(10001, "网络已恢复，呼叫中心未重连成功，请重新登录呼叫中心"));
}

bool TCallCenterFrame::OnPageMessage(const QString& name, const QStringList& args) {
    // Only "Notify" is the call-center page's; anything else (context menu, clicks) is dropped.
    if (name != QLatin1String("Notify")) return true;
    // value() gives an empty string for a missing argument, so a message with too few of them
    // still reaches HandleNotify.
    const std::string event = args.value(0).toStdString();
    const std::string param = args.value(1).toStdString();
    if (HandleNotify(event, param)) return true;
    return false;  // the page host's generic handler serves it with the same arguments
}

// Queues a step for the main thread and drops it if the pane has gone by then. The step is handed
// the pane as its argument and so needs no this of its own.
void TCallCenterFrame::Post(std::function<void(TCallCenterFrame*)> step, const char* label) {
    std::weak_ptr<bool> alive = m_alive;
    QPointer<TCallCenterFrame> self(this);
    dispatch_main(
        [alive, self, step = std::move(step)] {
            if (alive.lock() && self) step(self);
        },
        std::string("Frame/CallCenter/UnitCallCenterFrame ") + label, true);
}

// Tells the listener of a call state; without an agent nothing is sent. The step uses only its
// captured copies and not the pane, so it needs no check that the pane is alive.
void TCallCenterFrame::SendCallStatus(const std::string& status, bool flag) {
    const AgentFaces agent = Agent();
    if (!agent) return;
    const std::string text = status;
    // Sent: on this thread it runs before HandleNotify goes on.
    dispatch_main([agent, text, flag] { agent.events->GetListener().OnNotifyCallcenterStatus(text, flag); },
                  "Frame/CallCenter/UnitCallCenterFrame TCallCenterFrame::HandleNotify", false);
}

// ---- privileges ----

std::string TCallCenterFrame::PrivilegesText() const {
    namespace V = Quillmead::Vostrel;
    const AgentFaces agent = Agent();
    V::CallCenterPrivileges p;
    // Without an agent all ten fields stay false and the page gets a complete object of zeros.
    if (!agent) return V::CallCenterPrivilegesText(p);
    const bool admin = agent.settings->IsAdministrator();
    // Administrators hold every right asked for this way; others need a logged-in operator with
    // that right, and no operator means no.
    auto right = [&](std::size_t index) {
        return admin || (agent.identity->LoginOperator && agent.identity->LoginOperator->rights.Has(index));
    };
    // Switch numbers of the switch table.
    constexpr std::size_t kNavOnlineChat = 20;      // "1100"
    constexpr std::size_t kSwitchVoiceToText = 53;  // "142_4"
    p.canCall = agent.checks->CanReceiveCall();
    // Both are required: the operator may take online chats and the chat function is switched on.
    p.canChat = agent.checks->CanReceiveOnline() && agent.settings->IsFunctionOn(kNavOnlineChat);
    p.canCallAddBlackList = right(V::kRightBlackList);
    p.canCallTask = right(V::kRightCallTask);
    p.canCallCollaborate = right(V::kRightCollaborate);
    // Read directly and not through right(), so being an administrator does not by itself grant
    // this one.
    p.canPushSatisfactionSurvey =
        agent.identity->LoginOperator && agent.identity->LoginOperator->rights.Has(V::kRightCallSurvey);
    p.canViewSensitive = right(V::kRightFullNames);
    p.canViewWaitForWorkOrder = agent.settings->CanUseWorkOrderForChat();
    p.showWorkOrder = agent.checks->CanShowWorkOrder();
    p.canVoiceToText = agent.settings->IsFunctionOn(kSwitchVoiceToText);
    return V::CallCenterPrivilegesText(p);
}

void TCallCenterFrame::SendPrivileges() {
    if (!Agent() || !ChromCallCenter->Page()) return;
    // The text is an object literal and goes in as code, without CallCenterScriptText, which would
    // turn it into a string. It is made of fixed names and numbers only.
    RunScript(QStringLiteral("window.PcApi.setPrivileges(%1)").arg(QString::fromStdString(PrivilegesText())),
              "setPrivileges");
}

void TCallCenterFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    CenterTipsContent();
}

// Sizes the label to its text and centres picture and text as one block. It has to run after each
// change of the text or the pane's width; the callers that set the text do so.
void TCallCenterFrame::CenterTipsContent() {
    const QFontMetrics metrics(LabelContact->font());
    const int textWidth = metrics.horizontalAdvance(LabelContact->text());
    LabelContact->setGeometry(VirtualImageWarn->x() + VirtualImageWarn->width() + 6, 0, textWidth + 2,
                              PanelContentCenter->height());
    // The picture's left offset is used on both sides to keep the margins equal. With offset 55,
    // picture 18, gap 6 and a text 120 wide the block is 110 + 18 + 6 + 120 = 254, and in a strip
    // of 860 it starts at (860 - 254) / 2 = 303.
    const int width = 2 * VirtualImageWarn->x() + VirtualImageWarn->width() + 6 + textWidth;
    // A strip that has no width yet is measured by the pane instead. A block wider than the strip
    // is cut to the strip's width and starts at 0.
    const int stripWidth = PanelVPNConnTips->width() > 0 ? PanelVPNConnTips->width() : this->width();
    const int w = std::min(width, std::max(stripWidth, 1));
    PanelContentCenter->setGeometry(std::max(0, (stripWidth - w) / 2), 14, w, 32);
}

void TCallCenterFrame::FocusPage() {
    QWebEngineView* view =
        ChromCallCenter->ChromeWindowFrame1 ? ChromCallCenter->ChromeWindowFrame1->ChromeWindow : nullptr;
    // A web view takes keyboard input through its focus proxy, so the focus goes there when there
    // is one and to the view otherwise. A hidden or disabled target is left alone.
    QWidget* target = view && view->focusProxy() ? view->focusProxy() : static_cast<QWidget*>(view);
    if (!target) return;
    if (target->isVisible() && target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
}

// The timers stop first, so no tick works on a form that is closing. The ring form may not exist
// yet, and the balloon is closed through its owner's callback if one is set.
void TCallCenterFrame::CloseCallNotices() {
    StopCallTimers();
    if (ringForm) ringForm->StartClosing();
    if (OnCloseCallBalloon) OnCloseCallBalloon();
}

std::string TCallCenterFrame::GetCustomerArea() const {
    // With both parts unknown the result is empty, so no bare brackets are shown. Province A and
    // city B give "(A  B)", with two spaces between them.
    if (callDetail.customerProvince.empty() && callDetail.customerCity.empty()) return {};
    return "(" + callDetail.customerProvince + "  " + callDetail.customerCity + ")";
}

// ---- the event bus ----

void TCallCenterFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    const int id = data->GetMsgId();
    // Each message is offered to all three handlers, and their cases do not overlap, so at most
    // one acts on it. An id added to two of them would be handled twice.
    NotifyPage(id, data);
    NotifyCallRequest(id, data);
    NotifyAddress(id, data);
}

// What the page is told of: a change it shows, or an answer it waits for.
void TCallCenterFrame::NotifyPage(int id, const std::shared_ptr<CData>& data) {
    switch (id) {
        case MSG_ID_13:
            // Before the login the update is dropped and not kept for later. The FAQ update below
            // follows the same rule.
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
            // The cast fails when a message carries another data type than its id calls for. It is
            // then logged with this line's number and dropped; the other cases do the same.
            if (!p) return NotifyError(__LINE__, " ptr == NULL");
            RunScript(QStringLiteral("window.PcApi.updateUserName(%1, %2, %3)")
                          .arg(CallCenterScriptText(p->m_strCid), CallCenterScriptText(p->m_strPhone),
                               CallCenterScriptText(p->m_strName)),
                      "updateUserName");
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
        case MSG_ON_CALL_BACK: {
            auto p = std::dynamic_pointer_cast<CNormalStringData>(data);
            if (!p) return NotifyError(__LINE__, " ptr == NULL");
            // An empty number is ignored without a log entry, so the page is never asked to call
            // back nobody.
            if (!p->m_strValue.empty())
                RunScript(
                    QStringLiteral("window.PcApi.callBack(%1)").arg(CallCenterScriptText(p->m_strValue)),
                    "callBack");
            break;
        }
        case MSG_ON_CREATED_WORKORDER: {
            auto p = std::dynamic_pointer_cast<CNormalString2BoolData>(data);
            if (!p) return NotifyError(__LINE__, "MSG_ON_CREATED_WORKORDER ptrData == NULL");
            // Only the second string goes to the page, and an empty one means there is nothing to
            // update.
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

// What the rest of the client asks of the pane or tells it about a call.
void TCallCenterFrame::NotifyCallRequest(int id, const std::shared_ptr<CData>& data) {
    switch (id) {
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
            // The state is remembered in the pane as well as sent, and the page receives it as 1
            // or 0, not as true or false.
            workBenchRemind = p->m_bValue;
            RunScript(QStringLiteral("window.PcApi.setOutCallTaskRedPoint(%1)").arg(workBenchRemind ? 1 : 0),
                      "setOutCallTaskRedPoint");
            break;
        }
        case MSG_ON_FLOD_CALLING_MODULE: {
            // Only the type of the data is checked, as the value plays no part: the message itself
            // asks for the calling view to be left.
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
        case MSG_ON_GET_INNER_CALL_INFO: {
            auto p = std::dynamic_pointer_cast<CNormalString2Data>(data);
            if (!p) return NotifyError(__LINE__, " ptr == NULL");
            // Both strings are handed on as they came, and TakeInnerCallColleague has to deal with
            // empty ones.
            TakeInnerCallColleague(p->m_strFirst, p->m_strSecond);
            break;
        }
        case MSG_ON_CALL_INNER: {
            auto p = std::dynamic_pointer_cast<COnCallInner>(data);
            if (!p) return NotifyError(__LINE__, " ptr == NULL");
            StartInnerCall(p->m_strNumber);
            break;
        }
        default:
            break;
    }
}

// An address the pane opens: a recording, a colleague's picture, a work order's page.
void TCallCenterFrame::NotifyAddress(int id, const std::shared_ptr<CData>& data) {
    switch (id) {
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
        case MSG_ON_ORDER_NOTICE: {
            auto p = std::dynamic_pointer_cast<CNormalStringData>(data);
            if (!p) return NotifyError(__LINE__, "MSG_ON_ORDER_NOTICE ptrData == NULL");
            HandleWorkOrderPageNotice(p->m_strValue);
            break;
        }
        default:
            break;
    }
}
