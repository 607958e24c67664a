#pragma once
// The call-center pane: the service's call-center page in a page host, the notice strip above
// it, and the client's picture of the operator's telephone (ringing, talking, the current call,
// the colleague of an internal call). The main window calls its operations; the event bus
// reaches it through Notify; the page through its "Notify" messages.
//
// Everything here runs on the user-interface thread (Qt delivers the page's signals there).

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "runtime/MsgCenter.h"

class QLabel;
class TRingForm;

namespace Quillmead::Vostrel {
class TChromiumFrame;
class BusinessAgent;
}  // namespace Quillmead::Vostrel

// The details of the current call, as the page reports them.
struct CallCenterCallDetail {
    std::string innerId, ringType, callingNumber, calledNumber, customerName, customerProvince, customerCity,
        ivrName, callGroup;
    bool isVip = false;
    bool isRepeatedCall = false;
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

    // The origin ("scheme://host:port") of the call-center page as last loaded; empty before.
    QString PageOrigin() const { return m_pageOrigin; }
    // Tests: how long the re-login check waits (default 60 s).
    static void SetReloginCheckDelayForTest(double seconds);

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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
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
    Quillmead::Vostrel::BusinessAgent* Agent() const;

    QString m_pageOrigin;
    int m_reloginGeneration = 0;
    // Bumped by the destructor's owner check of queued steps.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
