#pragma once
// The call-center pane: the service's call-center page in a page host, the notice strip above
// it, and the client's picture of the operator's telephone (ringing, talking, the current call,
// the colleague of an internal call). The main window calls its operations; the event bus
// reaches it through Notify; the page through its "Notify" messages.
//
// Files: UnitCallCenterFrame.cpp (building the pane, the page, the seat's login, the
// privileges, the event bus), UnitCallCenterFrameCall.cpp (the page's events; ringing, talking,
// wrap-up, the ring card and the pages a call opens).
//
// Everything here runs on the user-interface thread (Qt delivers the page's signals there).

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "runtime/MsgCenter.h"
#include "runtime/PayloadRecords.h"

class QLabel;
class TRingForm;

namespace Quillmead::Vostrel {
class TChromiumFrame;
struct AgentFaces;
}  // namespace Quillmead::Vostrel

// The details of the current call, as the page reports them.
using CallCenterCallDetail = CALL_ITEM_DETAIL_INFO;

// One report of the pane on the current call for the call balloon (the main window hands it to
// the notification manager).
struct CallCenterNotice {
    enum Mode : int { Ringing = 0, Talking = 1, WrapUp = 2, WrapUpEnded = 3, Ended = 4 };
    int mode = Ringing;
    std::string mainUniqueId, uniqueId, third, status, time, customerName, calledNumber, area;
    bool isRepeatedCall = false;
    bool notRingTypeOne = false;
    bool showBalloon = true;  // false: the balloon goes
};

// A text as a double-quoted script string literal: the page receives exactly the text
// (backslash, quote and control characters escaped, U+2028/U+2029 escaped, invalid UTF-8 as
// U+FFFD).
QString CallCenterScriptText(const std::string& text);

// The call log's copy of a console line of the call-center page: errors always, other lines
// only from the call-center agent library ("QuarnAgent."); password and token values redacted.
void CallCenterConsoleLine(int severity, const std::string& message);
std::string RedactCallCenterConsole(const std::string& text);

class TCallCenterFrame : public QWidget, public IMsgBase {
    Q_OBJECT
public:
    explicit TCallCenterFrame(QWidget* owner = nullptr);
    ~TCallCenterFrame() override;

    // ---- what the main window calls ----
    void SetCurrentPageType(int pageType) { currentPageType = pageType; }
    // Creates the ring card once, loads the page and lays out the strip (the main window's first show).
    void PrepareRingForm();
    void ReloadPage();
    // The call-center page is loading or shows the address it was asked for.
    bool PageLoadsOrShows() const;
    void SetMainWindowActive(bool active) { isMainFormActive = active; }
    // false: the operator left the client; true: the client logs the seat in again.
    void ExitApp(bool reLogin);
    // Hands the seat's call-center account to the page (the call-center page only).
    void AutoLogIn();
    void DelayAutoLogIn(double seconds);
    void CCEALogInSuccess(const std::string& answer);
    void CCEALogInFailed(const std::string& reason);
    // The login watchdog's tick (every second while a login waits for the page's answer).
    void AutoLoginTimerTick();
    bool IsCalling() const { return isTalking; }
    bool IsRinging() const { return isRinging; }
    bool IsTalking() const { return isTalking; }
    bool IsInternalCall() const { return callType == 2; }
    // The ring kind of a consulting or transferred call; it changes nothing.
    void SetRingType(int) {}
    void FocusPage();
    // Folds the calling module and opens the out-call task page (an empty task only folds).
    void OpenOutCallTaskPage(const std::string& task);
    // Shows the page's calling module; the two ids are accepted and not used.
    void OpenCallCenterTab(const std::string& mainUniqueId, const std::string& uniqueId);

    // ---- page operations ----
    void LoadCallCenterPage();
    void SwitchPage(bool show);
    void SetToken();
    void CenterTipsContent();
    void CloseCallNotices();
    std::string GetCustomerArea() const;
    std::string GetCalledNumber() const { return callDetail.calledNumber; }

    // The page's process messages: "Notify" only; true when the pane or the page host took it.
    bool OnPageMessage(const QString& name, const QStringList& args);
    // A page event; false for an event the pane does not know.
    bool HandleNotify(const std::string& event, const std::string& param);

    // The event bus.
    void Notify(const std::shared_ptr<CData>& data) override;

    // ---- the call: ringing, talking, wrap-up ----
    void inRing(bool showRingWindow);
    void outRing(bool showRingWindow);
    void LoadHeadFile();
    void ReportInnerCallRing(const std::string& callId, const std::string& ccno);
    void ReportInnerCallHangOff(const std::string& callId);
    void StartInboundTalk();
    void StartOutboundTalk();
    void StartInnerTalk();
    void EndInboundCall();
    void EndOutboundCall();
    // What ending any call does: the timers stop, the ended notice goes out, the call is forgotten.
    void EndCall();
    void InnerCallHangOff();
    void ShowRingWindow();
    void RefreshRingWindow();
    void MarkVoiceRecordPause();
    // The ring card's buttons: 0 answer, 1 open the call page, 2 refuse (or hang up).
    void CallRingBtnClickFun(TRingForm* sender, int code);
    void StopCallTimers();
    // False only while the operator looks at the calling module of the call-center page in a
    // main window that is not minimised.
    bool IsCallBalloonWanted() const;
    void TimerTalkTimer();
    void TimerBalloonRingTimeTimer();
    void TimerOrganizationTimer();
    void TimerInRingFormTimer();
    // The ring went unanswered past the card's bound: the call counts as missed.
    void MissRing();
    // The page's privileges, as hints for its buttons: the service enforces every right itself.
    void SendPrivileges();
    std::string PrivilegesText() const;

    // Where the call balloon goes: installed by the main window (the notification manager).
    std::function<void(const CallCenterNotice&)> OnCallBalloon;
    std::function<void()> OnCloseCallBalloon;

    // Monotonic milliseconds of the pane's clock (logout window, ring, talk and wrap-up times).
    static qint64 Now();

    // The origin ("scheme://host:port") of the call-center page as last loaded; empty before.
    QString PageOrigin() const { return m_pageOrigin; }

    // Components.
    QWidget* PanelCallCenter = nullptr;
    QWidget* PanelVPNConnTips = nullptr;
    QWidget* PanelContentCenter = nullptr;
    QLabel* VirtualImageWarn = nullptr;
    QLabel* LabelContact = nullptr;
    QWidget* PanelContent = nullptr;
    Quillmead::Vostrel::TChromiumFrame* ChromCallCenter = nullptr;
    TRingForm* ringForm = nullptr;

    // State (the names the other operations use).
    int callType = -1;
    std::string mainUniqueId, uniqueId, callerNumber, calleeNumber;
    CallCenterCallDetail callDetail;
    bool isRinging = false;
    bool isTalking = false;
    bool isInnerCall = false;
    std::string innerCallCcno, innerCallOperatorId, innerCallOperatorName, innerCallDepartment,
        innerCallHeadUrl;
    bool isLoggedIn = false;
    bool isFirstLogin = true;
    bool loginAnswered = false;
    int autoLoginTicks = 0;
    QTimer tmrForAutoLogin;
    qint64 logoutTickCount = 0;  // monotonic milliseconds of the last ExitApp
    bool isCallingPageShown = false;
    int currentPageType = 0;
    bool isMainFormActive = false;
    bool workBenchRemind = false;
    bool ringPending = false;
    bool ringRefused = false;
    bool isInitiator = false;
    bool skipNextBubbleClear = false;
    int hangUpType = 0;
    // How long the ring card rings before the call counts as missed: the card names it missed and
    // goes, the call no longer rings (the operator's status may change) and the page's ring ends.
    static constexpr qint64 kRingCardBoundMs = 60000;
    qint64 ringCardSince = 0;  // monotonic milliseconds of the card's ring
    bool ringCardMissed = false;
    bool ringDeclined = false;  // the operator refused the ringing call on the card
    qint64 ringStartTime = 0;   // monotonic milliseconds, as the two below
    qint64 talkStartTime = 0;
    qint64 organizationStartTime = 0;
    QTimer TimerTalk;
    QTimer TimerBalloonRingTime;
    QTimer TimerOrganization;
    QTimer TimerInRingForm;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend struct CallCenterFrameTestAccess;
    // The call states the rest of the client hears of, in the pack's words: listeners tell the
    // states apart by the notice's kind and the status flag, never by these texts.
    enum class CallWord {
        WrapUp,
        WrapUpEnded,
        Ringing,
        Talking,
        HungUp,
        Dialling,
        ReadyAfterWrapUp,
        CallEnded,
        Missed
    };
    static std::string CallText(CallWord word);
    // Texts of the pane's own section and of the shared one.
    static std::string PaneText(int key, const std::string& def);
    static std::string StringText(int key, const std::string& def);
    // A payload of the event bus that is not of its message's class.
    static void NotifyError(int line, const std::string& message);

    // The steps of building the pane.
    void BuildNoticeStrip();
    void BuildPageHost();
    void StartTimers();
    void WatchPageLoads();

    // The page's events by group; each is false for an event not of its group.
    bool HandleNoticeEvent(const std::string& event, const std::string& param);
    bool HandlePageStateEvent(const std::string& event, const std::string& param);
    bool HandleLoginEvent(const std::string& event, const std::string& param);
    bool HandleCallEvent(const std::string& event, const std::string& param);
    bool HandleWrapUpEvent(const std::string& event, const std::string& param);
    bool HandleStatusEvent(const std::string& event, const std::string& param);
    void OnCallRing(const std::string& param);
    void OnUpdateCallInfo(const std::string& param);
    // The event bus by group: what the page is told, what is asked of the pane, what it opens.
    void NotifyPage(int id, const std::shared_ptr<CData>& data);
    void NotifyCallRequest(int id, const std::shared_ptr<CData>& data);
    void NotifyAddress(int id, const std::shared_ptr<CData>& data);

    // Runs a script in the page's main frame; `call` names it in a log line (never the text,
    // which may carry a token or a customer's number).
    bool RunScript(const QString& code, const char* call);
    bool OnCallCenterOrigin() const;
    void CheckReloginResult();
    void SendOperatorStatusInfo(const std::string& text);
    void HandleWorkOrderPageNotice(const std::string& json);
    void PreviewOutcall(const std::string& commaText);
    void OpenAudioAddress(const std::string& url);
    void TakeInnerCallColleague(const std::string& callId, const std::string& ccno);
    void StartInnerCall(const std::string& ccno);
    void ShowHeadFile(const std::string& url);
    // Names the colleague of an internal call and shows the picture (or queues its download).
    bool ShowColleague(const std::string& ccno);
    void SendCallNotice(int mode, const std::string& status, const std::string& time, bool show);
    void SendCallStatus(const std::string& status, bool flag);
    void Post(std::function<void(TCallCenterFrame*)> step, const char* label);
    void PostInnerCallHangOff(int type, const char* where);
    void DispatchCallRing(bool force, const std::string& callId, const std::string& ccno);
    void DispatchCallConnected();
    void DispatchCallHangOff(const std::string& callId);
    void HandleOperatorStatus(const std::string& param);
    Quillmead::Vostrel::AgentFaces Agent() const;

    QString m_pageOrigin;
    int m_reloginGeneration = 0;
    // A load of the page is under way (from its start to its end, failed or not), started
    // when m_loadClock was.
    bool m_pageLoading = false;
    QElapsedTimer m_loadClock;
    // A reload waits for the end of the load under way.
    bool m_reloadWanted = false;
    // A seat login waits for the end of the page's load.
    bool m_loginWanted = false;
    // The login was handed to the page, which has not answered yet.
    bool m_loginAwaitingAnswer = false;
    // Bumped by the destructor's owner check of queued steps.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
