// The call-center pane's part in a call: the page's events (login, the call, wrap-up, the seat's
// status), ringing, talking and wrap-up, the ring card, the call balloon's reports, and the pages a
// call opens.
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

#include "Common/JsonRead.h"
#include "Common/PageJson.h"
#include "Common/language/AppLanguage.h"
#include "Component/Media/PictureDownLoadManage.h"
#include "Controls/CallDuration.h"
#include "Controls/UnitRingForm.h"
#include "Frame/BrowserFrame/PageUrlManager.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/CallCenter/CallCenterRules.h"
#include "Frame/CallCenter/UnitCallCenterFrame.h"
#include "agent/AgentCallCenter.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentOperatorCalls.h"
#include "model/TextUtils.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/ISessionAgent.h"
#include "session/Operator.h"
#include "ui/CommonUi.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CallCenterEventParam;
using Quillmead::Vostrel::CurrentAgentFaces;
using Quillmead::Vostrel::GetValueFromCommaText;

namespace {

// The value of currentPageType, set through SetCurrentPageType, at which IsCallBalloonWanted may
// hold the balloon back. With any other page type the balloon is wanted, whatever the page itself
// shows.
constexpr int kMainPageCallCenter = 3;

// An offline report this soon after the pane's own logout belongs to its re-login.
constexpr qint64 kReloginOfflineWindowMs = 30000;

}  // namespace

// ---- the page's events ----

bool TCallCenterFrame::HandleNotify(const std::string& event, const std::string& param) {
    // Parameters carry account data and customers' numbers: only their size is logged.
    LOG_INFO("eventId:" + event.substr(0, 64), "strParam size:" + std::to_string(param.size()));
    // The groups are tried in this order and the first one that returns true ends the search. A
    // group also returns true for an event of its own whose parameter is empty and was dropped, so
    // false means that no group knows the name.
    return HandleNoticeEvent(event, param) || HandlePageStateEvent(event, param) ||
           HandleLoginEvent(event, param) || HandleCallEvent(event, param) ||
           HandleWrapUpEvent(event, param) || HandleStatusEvent(event, param);
}

// The page hands a notice or a page change to the rest of the client.
bool TCallCenterFrame::HandleNoticeEvent(const std::string& event, const std::string& param) {
    if (event == "internalCallFailed") {
        // Cleared at once, not in the posted step: the flag marks this seat as the one that placed
        // the internal call, and a ring that follows a failed attempt must not be reported and
        // shown as the seat's own call.
        isInnerCall = false;
        const std::string text = param.substr(0, 2000);
        Post([text](TCallCenterFrame*) { ShowCustomMessageBox(text, StringText(10044, "Vostrel通知"), 0); },
             "TCallCenterFrame::HandleNotify internalCallFailed");
        return true;
    }
    if (event == "OutCllTaskReaded") {
        Post(
            [](TCallCenterFrame* pane) {
                if (const AgentFaces a = pane->Agent()) a.events->GetListener().OnWorkBenchRemind(false);
            },
            "TCallCenterFrame::HandleNotify OutCllTaskReaded");
        return true;
    }
    if (event == "jumpRecordCenter") {
        // An empty parameter opens nothing, yet the event still counts as handled.
        if (!param.empty())
            Post(
                [param](TCallCenterFrame* pane) {
                    if (const AgentFaces a = pane->Agent())
                        a.events->GetListener().OnChangeToCallRecordPage(param);
                },
                "TCallCenterFrame::HandleNotify jumpRecordCenter");
        return true;
    }
    if (event == "FoldCallingModule") {
        Post(
            [param](TCallCenterFrame* pane) {
                if (const AgentFaces a = pane->Agent()) a.events->GetListener().OnFlodCallingModule(param);
            },
            "TCallCenterFrame::HandleNotify FoldCallingModule");
        return true;
    }
    return false;
}

// The page's own state: its ring kind, its bubbles, whether the calling module shows.
bool TCallCenterFrame::HandlePageStateEvent(const std::string& event, const std::string& param) {
    // Accepted without any action, so that HandleNotify does not report it as an unknown event.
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
        // EndOrganization sets this flag, so the first clear after a wrap-up leaves the balloon
        // that reports its end in place. It works once: the second clear closes the notices as
        // usual, and a new ring resets it, so a leftover flag cannot swallow a clear that belongs
        // to the next call.
        if (skipNextBubbleClear) {
            skipNextBubbleClear = false;
            return true;
        }
        Post([](TCallCenterFrame* pane) { pane->CloseCallNotices(); },
             "TCallCenterFrame::HandleNotify clearAllBubble");
        return true;
    }
    if (event == "IsShowCallingPage") {
        // Only the exact text "true" counts as shown; an empty or any other parameter means
        // hidden, which makes IsCallBalloonWanted say yes.
        isCallingPageShown = param == "true";
        return true;
    }
    return false;
}

// The seat's login and logout on the page.
bool TCallCenterFrame::HandleLoginEvent(const std::string& event, const std::string& param) {
    const AgentFaces agent = Agent();
    if (event == "startAutoLogin") {
        if (agent) agent.calls->SetCallCenterLoggedIn(false);
        DelayAutoLogIn(1);
        return true;
    }
    if (event == "LogInSucccess") {
        // An empty answer changes nothing: the logged-in mark stays as it was and CCEALogInSuccess
        // is not called.
        if (param.empty()) {
            LOG_ERROR("LogInSucccess", "strParam is empty");
            return true;
        }
        if (agent) agent.calls->SetCallCenterLoggedIn(true);
        Post([param](TCallCenterFrame* pane) { pane->CCEALogInSuccess(param); },
             "TCallCenterFrame::HandleNotify LogInSucccess");
        return true;
    }
    if (event == "LogInFailed") {
        if (agent) agent.calls->SetCallCenterLoggedIn(false);
        const std::string reason =
            param.empty() ? AppLanguage::GetInstance()->GetText("TCallCenterFrame", 10004, "登录失败！")
                          : param;
        Post([reason](TCallCenterFrame* pane) { pane->CCEALogInFailed(reason); },
             "TCallCenterFrame::HandleNotify LogInFailed");
        return true;
    }
    if (event == "hasLoggedOut") {
        // The seat logs in again only while the client keeps running. During shutdown the agent or
        // the dispatcher is stopping, and a new login then would work against the exit; the event
        // is consumed all the same.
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

// The call itself: ringing, connected, hung up, dialled, its details.
bool TCallCenterFrame::HandleCallEvent(const std::string& event, const std::string& param) {
    if (event == "CallRing") {
        OnCallRing(param);
        return true;
    }
    if (event == "CallConnected") {
        // The posted step picks the kind of talk from callType at the time it runs, so callType
        // has to hold until then. Nothing is taken from the parameter.
        Post([](TCallCenterFrame* pane) { pane->DispatchCallConnected(); },
             "TCallCenterFrame::HandleNotify CallConnected");
        SendCallStatus(CallText(CallWord::Talking), false);
        return true;
    }
    if (event == "CallHangOff") {
        const CallCenterEventParam json(param);
        const std::string type = json.Member("hangUpType");
        // hangUpType changes only when the page sends a value that parses. A missing or unreadable
        // one leaves the number of the previous call in place, and InnerCallHangOff publishes
        // whatever is there.
        if (!type.empty() && !Quillmead::Vostrel::ParseHangUpType(type, hangUpType))
            LOG_ERROR("CallHangOff", "hangUpType is not a number; the last one is kept");
        // Copied now, because a CallRing handled before the step runs would put its own id into
        // mainUniqueId and the hang-up would be reported for the wrong call.
        const std::string callId = mainUniqueId;
        Post([callId](TCallCenterFrame* pane) { pane->DispatchCallHangOff(callId); },
             "TCallCenterFrame::HandleNotify CallHangOff");
        SendCallStatus(CallText(CallWord::HungUp), true);
        return true;
    }
    if (event == "CallPhone") {
        // Without a number the listener is not called, but the dialling status below still goes
        // out.
        if (!param.empty())
            Post(
                [param](TCallCenterFrame* pane) {
                    if (const AgentFaces a = pane->Agent()) a.events->GetListener().OnCallPhone(param);
                },
                "TCallCenterFrame::HandleNotify CallPhone");
        SendCallStatus(CallText(CallWord::Dialling), false);
        return true;
    }
    if (event == "UpdateCallInfo") {
        OnUpdateCallInfo(param);
        return true;
    }
    return false;
}

// The work after a call.
bool TCallCenterFrame::HandleWrapUpEvent(const std::string& event, const std::string& param) {
    if (event == "StartOrganization") {
        organizationStartTime = Now();
        TimerBalloonRingTime.stop();
        SendCallNotice(CallCenterNotice::WrapUp, CallText(CallWord::WrapUp), "00:00", IsCallBalloonWanted());
        // This stops all four call timers, TimerOrganization among them, so the start must come
        // after it. In the other order the wrap-up notice would stay at "00:00".
        StopCallTimers();
        TimerOrganization.start();
        SendCallStatus(CallText(CallWord::WrapUp), true);
        return true;
    }
    if (event == "EndOrganization") {
        TimerOrganization.stop();
        // Only "1" announces that the operator is ready again. The bubble flag and the status
        // below follow for every parameter, so listeners hear the end of the wrap-up in either
        // case.
        if (param == "1")
            SendCallNotice(CallCenterNotice::WrapUpEnded, CallText(CallWord::ReadyAfterWrapUp), "",
                           IsCallBalloonWanted());
        skipNextBubbleClear = true;
        SendCallStatus(CallText(CallWord::WrapUpEnded), true);
        return true;
    }
    return false;
}

// The seat's status as the page reports or refuses it.
bool TCallCenterFrame::HandleStatusEvent(const std::string& event, const std::string& param) {
    const AgentFaces agent = Agent();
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
                [agent, result] {
                    agent.events->GetListener().OnSetOperatorStatusFailedRst("callCenter", result);
                },
                "Frame/CallCenter/UnitCallCenterFrame TCallCenterFrame::HandleNotify", false);
        return true;
    }
    return false;
}

// Takes over the new call in two stages. Kind, numbers and ids are stored here, so that later
// events of the page already find them; the ringing itself runs in a posted step,
// DispatchCallRing, which chooses by callType. An empty parameter leaves the current call
// untouched.
void TCallCenterFrame::OnCallRing(const std::string& param) {
    if (param.empty()) {
        LOG_ERROR("CallRing", "strParam is empty");
        return;
    }
    MarkVoiceRecordPause();
    const CallCenterEventParam json(param);
    if (!json.IsObject()) LOG_ERROR("CallRing", "the parameter is not a JSON object");
    const std::string pageCallType = json.Member("callType");
    const std::string customerNumber = json.Member("customerNumber");
    const bool force = json.Member("forceShowRingForm") == "true";
    isInitiator = json.Flag("isInitiator");
    LOG_INFO("开始振铃", Quillmead::Vostrel::MaskedCallNumber(customerNumber));
    // The two numbers depend on the direction. For kind 0 the customer is the caller and the
    // hotline is the number called; for kind 1 obClid is the caller and the customer is called.
    // Kinds 2 and 3 set only callType and leave both numbers as they were.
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
    // The step gets its own copies of the call id and the colleague's number, so the ring is
    // reported for this call even if the members change before the step runs.
    const std::string callId = mainUniqueId;
    const std::string ccno = innerCallCcno;
    Post([force, callId, ccno](TCallCenterFrame* pane) { pane->DispatchCallRing(force, callId, ccno); },
         "TCallCenterFrame::HandleNotify CallRing");
    SendCallStatus(CallText(CallWord::Ringing), false);
}

// Replaces the details of the current call and redraws the ring card. The record is built anew and
// assigned whole, so nothing from the previous caller survives in a field. An empty parameter
// keeps the old details and only redraws.
void TCallCenterFrame::OnUpdateCallInfo(const std::string& param) {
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
        // The kind is tested now, while the report is handled, and the step carries a copy of the
        // details. A call that ends in between therefore does not change what the listener
        // receives.
        if (callType == 2)
            Post(
                [detail](TCallCenterFrame* pane) {
                    if (const AgentFaces a = pane->Agent()) a.events->GetListener().OnInnerCallInfo(detail);
                },
                "TCallCenterFrame::HandleNotify UpdateCallInfo");
    }
    Post([](TCallCenterFrame* pane) { pane->RefreshRingWindow(); },
         "TCallCenterFrame::HandleNotify UpdateCallInfo");
}

// Passes the seat's status on to the client, and asks the operator about a new login when the seat
// was put offline. An offline report caused by the pane's own logout is dropped before both.
// Example: after a logout at 100000, OFFLINE at 125000 is 25000 ms old and ignored, while at
// 131000 it is 31000 ms old and goes through. Other codes pass at any time.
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
    if (const AgentFaces agent = Agent())
        dispatch_main(
            [agent, code, description] {
                agent.events->GetListener().OnChangeCallStatusToChat(code, description);
            },
            "Frame/CallCenter/UnitCallCenterFrame TCallCenterFrame::HandleNotify", false);
    if (code != "OFFLINE") return;
    // The question waits in its own step: the page's message is answered before a nested loop runs.
    Post(
        [](TCallCenterFrame* pane) {
            const int result = ShowCustomMessageBox(StringText(10205, "您的呼叫账号已被下线！"),
                                                    StringText(10044, "Vostrel"), 15);
            // Only the answer 1 starts the new login. ExitApp also renews logoutTickCount, so the
            // offline report that this logout brings about falls into the window tested above and
            // does not raise the question again.
            if (result == 1) pane->ExitApp(true);
        },
        "TCallCenterFrame::HandleNotify SetOperatorStatus");
}

// Runs as a posted step after OnCallRing. Kind 3 takes the inbound ring here and the inbound end
// in DispatchCallHangOff, but the outbound talk in DispatchCallConnected; the three switches have
// to be changed together. With callType at -1, as EndCall leaves it, nothing happens.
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
        // Kind 3 rang through inRing, so its card may or may not have been shown.
        // StartOutboundTalk fits, since it closes the card only when it is visible.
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
            // The report must come first: it does nothing unless isInnerCall is set, and
            // InnerCallHangOff clears that flag.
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
    // Example: with the calling module shown, page type 3 and a normal window the result is false;
    // minimising the window turns it true. A main window that is merely covered by another one
    // still counts as looked at, because isMainFormActive is not consulted here.
    return !(isCallingPageShown && currentPageType == kMainPageCallCenter && !minimised);
}

// Fills a notice from the current call at the moment of sending, so it has to be called before the
// ids are cleared. With show false the notice is still delivered and tells the receiver to take
// the balloon away.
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
    // True also while no details have arrived, because an empty ringType differs from "1".
    notice.notRingTypeOne = callDetail.ringType != "1";
    notice.showBalloon = show;
    if (OnCallBalloon) OnCallBalloon(notice);
}

// Stops the wrap-up count as well, so a new ring or talk ends the wrap-up display of the call
// before it. A caller that needs one of these timers must start it after this call.
void TCallCenterFrame::StopCallTimers() {
    TimerTalk.stop();
    TimerBalloonRingTime.stop();
    TimerOrganization.stop();
    TimerInRingForm.stop();
}

// Marks the inbound ring and shows the card only if the page asked for it. No notice is sent and
// the balloon's ring timer is not started, unlike in outRing. ringPending keeps the card up even
// over the calling module, until a card button or MissRing drops it.
void TCallCenterFrame::inRing(bool showRingWindow) {
    isRinging = true;
    skipNextBubbleClear = false;
    ringPending = true;
    ringDeclined = false;
    if (showRingWindow)
        Post([](TCallCenterFrame* pane) { pane->ShowRingWindow(); }, "TCallCenterFrame::inRing");
}

// Unlike inRing, this also drives the balloon. The first notice hides it; from the first tick of
// TimerBalloonRingTime on, IsCallBalloonWanted decides.
void TCallCenterFrame::outRing(bool showRingWindow) {
    isRinging = true;
    skipNextBubbleClear = false;
    ringPending = true;
    ringDeclined = false;
    ringStartTime = Now();
    SendCallNotice(CallCenterNotice::Ringing, CallText(CallWord::Ringing), "00:00", false);
    StopCallTimers();
    TimerBalloonRingTime.start();
    if (showRingWindow)
        Post([](TCallCenterFrame* pane) { pane->ShowRingWindow(); }, "TCallCenterFrame::outRing");
}

// Puts up the card for a call that is not internal. It runs as a posted step, so outRing has
// already stopped the timers by the time TimerInRingForm is started here.
void TCallCenterFrame::ShowRingWindow() {
    if (!ringForm) return;
    ringForm->RingMode = 0;
    ringForm->PlaceRingForm(false);
    ringForm->ResetRingDuration();
    // Both values must be renewed before the timer starts. An old time could make the new ring
    // count as missed at its first tick, and a ringCardMissed left over from the last call would
    // make every tick return without doing anything.
    ringCardSince = Now();
    ringCardMissed = false;
    RefreshRingWindow();
    ringForm->OnRingBtnClick = [this](TRingForm* sender, int code) { CallRingBtnClickFun(sender, code); };
    if (IsCallBalloonWanted() || ringPending) ringForm->ShowRingForm();
    TimerInRingForm.start(TRingForm::StepMs(1000));
}

void TCallCenterFrame::RefreshRingWindow() {
    if (!ringForm) return;
    const bool inner = callType == 2;
    std::string area = callDetail.customerProvince + "·" + callDetail.customerCity;
    // With neither province nor city only the separator remains, and the card gets an empty area.
    // Province "A" and city "B" give "A·B".
    if (area == "·") area.clear();
    auto q = [](const std::string& t) { return QString::fromStdString(t); };
    ringForm->UpdateCallInfo(QString::fromStdString(CallText(CallWord::Ringing)),
                             q(inner ? innerCallOperatorName : callDetail.customerName),
                             q(callDetail.calledNumber), q(area), q(callDetail.callingNumber),
                             q(callDetail.ivrName), q(inner ? innerCallDepartment : callDetail.callGroup),
                             callDetail.isVip, callDetail.isRepeatedCall);
}

// Looks the colleague up by ccno, stores id, name, department and picture address, and updates the
// card if there is one. It returns false only when nobody is found, so true without a card still
// means that the fields are filled.
bool TCallCenterFrame::ShowColleague(const std::string& ccno) {
    const AgentFaces agent = Agent();
    Quillmead::Vostrel::Operator* op = agent ? agent.lookup->GetOperatorByCCNO(ccno) : nullptr;
    if (!op) {
        // With no address stored, a picture that finishes downloading later for an earlier
        // colleague no longer matches in ShowHeadFile and is not put on the card.
        innerCallHeadUrl.clear();
        return false;
    }
    innerCallOperatorId = op->id;
    innerCallOperatorName = op->name;
    innerCallDepartment = agent.operators->GetOperatorDeptName(op);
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
        // The card goes without a picture for now. The download is queued, and ShowHeadFile sets
        // the picture later, provided that the address is still that of the current colleague.
        ringForm->SetHeadImage(QString());
        if (pictures && !innerCallHeadUrl.empty())
            pictures->Insert(innerCallHeadUrl, "CALLRING_HEAD_DOWN_TASK", true);
    }
    LOG_INFO("InnerCallOperName:" + innerCallOperatorName, "InnerCallDepartment:" + innerCallDepartment);
    ringForm->SetCallText(QString::fromStdString(innerCallOperatorName),
                          QString::fromStdString(innerCallDepartment));
    return true;
}

// Does more than load a picture: it starts the ring of an internal call, on both the calling and
// the called side. Without a ring card it returns at once and isRinging is not set.
void TCallCenterFrame::LoadHeadFile() {
    if (!ringForm) return;
    // The calling seat knows whom it dialled and can name the colleague directly. The called seat
    // has only the call id: it empties the old name and department, so the card does not show the
    // previous colleague, and asks for the details, which TakeInnerCallColleague accepts for this
    // id.
    if (isInnerCall) {
        ShowColleague(innerCallCcno);
    } else {
        innerCallOperatorName.clear();
        innerCallDepartment.clear();
        if (const AgentFaces agent = Agent()) agent.calls->ActionGetInerCallInfo(mainUniqueId);
    }
    isRinging = true;
    ringForm->RingMode = 1;
    ringForm->IsInitiator = isInitiator;
    ringForm->PlaceRingForm(isInnerCall);
    ringForm->ResetRingDuration();
    ringCardSince = Now();
    ringCardMissed = false;
    ringForm->UpdateCallInfo(QString::fromStdString(CallText(CallWord::Ringing)),
                             QString::fromStdString(innerCallOperatorName), {}, {}, {}, {},
                             QString::fromStdString(innerCallDepartment), false, false);
    ringForm->OnRingBtnClick = [this](TRingForm* sender, int code) { CallRingBtnClickFun(sender, code); };
    // Shown without asking IsCallBalloonWanted, and the tick does not hide the card of an internal
    // call either, so it stays up even while the operator looks at the calling module.
    ringForm->ShowRingForm();
    TimerInRingForm.start(TRingForm::StepMs(1000));
}

void TCallCenterFrame::ReportInnerCallRing(const std::string& callId, const std::string& ccno) {
    // Only the seat that placed the call reports it; on the called side isInnerCall is false.
    // ReportInnerCallHangOff keeps the same rule, so an internal call is not reported by both
    // ends.
    if (!isInnerCall) return;
    if (const AgentFaces agent = Agent()) agent.calls->NotifyInnerCallInfoAfterRingToServer(callId, ccno);
}

void TCallCenterFrame::ReportInnerCallHangOff(const std::string& callId) {
    if (!isInnerCall) return;
    if (const AgentFaces agent = Agent()) agent.calls->NotifyInnerCallInfoAfterHangOffToServer(callId);
}

// Moves from ringing to talking. The card starts to close first; then the talk time is stamped,
// since the ticks of TimerTalk count from it, and TimerTalk starts only after StopCallTimers,
// which would otherwise stop it again.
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

// The card of an internal call is not closed when the talk begins: it changes to the talking text
// and counts the talk from zero. Neither a balloon notice nor TimerTalk is used. The state is set
// before the card is tested, so it holds without a card too.
void TCallCenterFrame::StartInnerTalk() {
    TimerInRingForm.stop();
    isTalking = true;
    isRinging = false;
    // A miss left standing would make TimerInRingFormTimer return early, and the talk time on the
    // card would never advance.
    ringCardMissed = false;
    talkStartTime = Now();
    if (!ringForm) return;
    ringForm->ResetRingDuration();
    const bool inner = callType == 2;
    ringForm->UpdateCallInfo(
        QString::fromStdString(CallText(CallWord::Talking)),
        QString::fromStdString(inner ? innerCallOperatorName : callDetail.customerName), {}, {}, {}, {},
        QString::fromStdString(inner ? innerCallDepartment : callDetail.callGroup), false, false);
    TimerInRingForm.start(TRingForm::StepMs(1000));
}

void TCallCenterFrame::EndInboundCall() {
    // A ring that ends neither answered nor refused is a missed call: the card says so, then goes.
    const bool missed = isRinging && !isTalking && !ringDeclined;
    EndCall();
    if (!ringForm || ringCardMissed) return;  // a card that shows the miss goes by itself
    // Only a card on the screen can show the miss; otherwise the normal closing below applies.
    if (missed && ringForm->isVisible()) {
        ringCardMissed = true;
        LOG_INFO("TCallCenterFrame::EndInboundCall", "the ring ended unanswered, the card shows it missed");
        ringForm->ShowMissed(QString::fromStdString(CallText(CallWord::Missed)));
        return;
    }
    ringForm->StartClosing();
}

void TCallCenterFrame::EndOutboundCall() {
    TimerBalloonRingTime.stop();
    EndCall();
    if (ringForm && ringForm->isVisible()) ringForm->StartClosing();
}

// Ends calls that are not internal; InnerCallHangOff does its own clearing. TimerOrganization is
// left running, since the wrap-up may already have begun, and callDetail is kept, so wrap-up
// notices still carry the customer's name.
void TCallCenterFrame::EndCall() {
    TimerTalk.stop();
    TimerInRingForm.stop();
    // Sent before the ids are cleared, because the notice copies them. A call that was never
    // answered gets no ended notice.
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
    // InnerCallHangOff clears isInnerCall and innerCallOperatorId right after posting, so the step
    // has to carry copies; read later, both would be empty.
    const bool caller = isInnerCall;
    const std::string colleague = innerCallOperatorId;
    Post(
        [type, caller, colleague](TCallCenterFrame* pane) {
            if (const AgentFaces a = pane->Agent())
                a.events->GetListener().OnInnerCallHangOffInfo(type, caller, colleague);
        },
        where);
}

void TCallCenterFrame::InnerCallHangOff() {
    // When the operator refused on the card, CallRingBtnClickFun has already published the
    // hang-up. The flag suppresses a second one when the page reports the end, and is reset below
    // for the next call.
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
    // The random part runs from 1 to 999, as the upper bound is exclusive. It helps to tell apart
    // marks made within the same second.
    const std::string id =
        Quillmead::Vostrel::PauseVoiceRecordId(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(),
                                               QRandomGenerator::global()->bounded(1, 1000));
    RunScript(
        QStringLiteral("localStorage.setItem('pauseVoiceRecord','%1');").arg(QString::fromStdString(id)),
        "pauseVoiceRecord");
}

// Carries out a card button. Any button ends ringPending, so from then on the card may hide while
// the operator looks at the calling module. The card closes at once, except for an internal call,
// where it stays for the talk or until InnerCallHangOff closes it.
void TCallCenterFrame::CallRingBtnClickFun(TRingForm*, int code) {
    ringPending = false;
    auto openCallPage = [this] {
        Post(
            [](TCallCenterFrame* pane) {
                if (const AgentFaces a = pane->Agent())
                    a.events->GetListener().OnChangeToCallCenterPage("", "");
            },
            "TCallCenterFrame::CallRingBtnClickFun");
    };
    if (code == TRingForm::Answer) {
        openCallPage();
        RunScript(QStringLiteral("window.PcApi.sipLink()"), "sipLink");
        // isRinging stays true until the page reports CallConnected. Without this stop the next
        // tick could bring the closing card back, or count the answered call as missed once the
        // bound is reached.
        TimerInRingForm.stop();
    } else if (code == TRingForm::Detail) {
        // The timer keeps running here, because the call still rings: if the operator leaves the
        // calling module, a later tick shows the card again.
        openCallPage();
        SwitchPage(true);
    } else if (code == TRingForm::HangUp) {
        // Tells EndInboundCall that this ring was refused, so the card closes instead of naming
        // the call missed.
        ringDeclined = true;
        RunScript(QStringLiteral("window.PcApi.refuseLink()"), "refuseLink");
        if (callType == 2) {
            // The hang-up is published from here, with 2 for a call already talking and 0 for one
            // still ringing. ringRefused then keeps InnerCallHangOff from publishing it again.
            ringRefused = true;
            PostInnerCallHangOff(isTalking ? 2 : 0, "TCallCenterFrame::CallRingBtnClickFun");
        }
    }
    if (ringForm && callType != 2) ringForm->StartClosing();
}

void TCallCenterFrame::TimerBalloonRingTimeTimer() {
    // The time is computed from the stamped start, not by adding up ticks, so late or lost ticks
    // do not falsify it. Example: a ring begun at 5000 and a tick at 68000 pass 63000 ms on. The
    // talk and wrap-up ticks work the same way.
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

// Keeps the ring card in step with the call once per tick. A ringing or internal call gets its
// duration updated or is declared missed; in any other state the timer stops itself and the card
// closes.
void TCallCenterFrame::TimerInRingFormTimer() {
    if (!ringForm) return;
    if (isRinging || callType == 2) {
        if (ringCardMissed) return;
        // The bound is inclusive: for a card shown at 200000 the tick at 259999 still rings, and
        // one at 260000 ends it. A talking internal call shares this timer but has isRinging
        // false, so it has no such limit.
        if (isRinging && !isTalking && Now() - ringCardSince >= kRingCardBoundMs) {
            MissRing();
            return;
        }
        ringForm->UpdateRingDuration();
        if (callType == 2) return;
        // Decided anew at each tick, so the card returns when the operator switches pages,
        // minimises the window or leaves the client, and hides when the calling module is in view
        // and a button was already used.
        if (IsCallBalloonWanted() || !isMainFormActive || ringPending)
            ringForm->ShowRingForm();
        else
            ringForm->StartClosing();
        return;
    }
    TimerInRingForm.stop();
    ringForm->StartClosing();
}

// Gives up an unanswered ring from the client's side. callType and the ids stay, because the page
// still reports the hang-up, which needs them to find the right ending. EndInboundCall then sees
// ringCardMissed and leaves the card alone.
void TCallCenterFrame::MissRing() {
    LOG_INFO("TCallCenterFrame::MissRing", "unanswered ring, the card shows it missed");
    ringCardMissed = true;
    isRinging = false;
    ringPending = false;
    // The card's miss stays up until it goes by itself; no tick brings the ring back.
    TimerInRingForm.stop();
    if (ringForm) ringForm->ShowMissed(QString::fromStdString(CallText(CallWord::Missed)));
    SendCallStatus(CallText(CallWord::Missed), true);
    // The seat stops ringing at the service too; the page then reports the call's end.
    RunScript(QStringLiteral("window.PcApi.refuseLink()"), "refuseLink");
}

void TCallCenterFrame::SendOperatorStatusInfo(const std::string& text) {
    // No quotes around %1: CallCenterScriptText supplies them along with the escaping. Quotes
    // added here would break the script.
    RunScript(QStringLiteral("window.PcApi.setOperatorStatusInfo(%1)").arg(CallCenterScriptText(text)),
              "setOperatorStatusInfo");
    LOG_INFO("TCallCenterFrame CallCenter SetOperatorStatus:", text.substr(0, 200));
}

void TCallCenterFrame::PreviewOutcall(const std::string& commaText) {
    const std::string phone = GetValueFromCommaText(commaText, "phoneNum");
    const std::string type = GetValueFromCommaText(commaText, "type");
    const std::string callId = GetValueFromCommaText(commaText, "id");
    // The three texts go into one arg call, which replaces all places in a single pass. With
    // chained calls a "%2" inside the phone text would be taken for a placeholder. Without a
    // number no call is made, but the token is still set afterwards.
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
        // Only the scheme, cut to 20 characters, goes into the log, and below only the host; the
        // rest of the address may hold data that does not belong there.
        LOG_WARN("LaunchDefaultBrowserWithUrl",
                 "refused address of scheme " + address.scheme().toLower().left(20).toStdString());
        return;
    }
    if (!Quillmead::Vostrel::OpenPageAddressOnDesktop(address.toString()))
        LOG_WARN("LaunchDefaultBrowserWithUrl",
                 "the web browser did not open " + address.host().toStdString());
}

void TCallCenterFrame::ShowHeadFile(const std::string& url) {
    // A download can finish after the colleague has changed. Only the picture at the address now
    // stored is accepted, so a late one does not appear beside another name.
    if (url.empty() || url != innerCallHeadUrl || !ringForm) return;
    auto* pictures = Quillmead::Vostrel::CPictureDownLoadManage::Instance();
    const std::string local = pictures ? pictures->GetLocalPath(url) : std::string();
    LOG_INFO("LoadHeadFile url :" + url, "Local:" + local);
    const bool exists = !local.empty() && QFileInfo::exists(QString::fromStdString(local));
    ringForm->SetHeadImage(exists ? QString::fromStdString(local) : QString());
}

void TCallCenterFrame::TakeInnerCallColleague(const std::string& callId, const std::string& ccno) {
    // The details arrive some time after they were asked for. If another call has taken over by
    // then, its id differs and the answer is dropped.
    if (callId != mainUniqueId) return;
    innerCallCcno = ccno;
    if (!ringForm) {
        innerCallHeadUrl.clear();
        return;
    }
    // Listeners hear of the incoming internal call only when the colleague was found, since
    // innerCallOperatorId would otherwise not belong to this call.
    if (!ShowColleague(ccno)) return;
    if (const AgentFaces agent = Agent()) agent.events->GetListener().OnInnerCallIn(innerCallOperatorId);
}

void TCallCenterFrame::StartInnerCall(const std::string& ccno) {
    // A second call is refused before anything is stored, so the colleague's data of the running
    // call stays intact.
    if (isTalking || isRinging) {
        LOG_ERROR("MSG_ON_CALL_INNER Is In Calling or Talking, innerCall CCNO:", ccno.substr(0, 40));
        return;
    }
    innerCallCcno = ccno;
    const AgentFaces agent = Agent();
    if (Quillmead::Vostrel::Operator* op = agent ? agent.lookup->GetOperatorByCCNO(ccno) : nullptr) {
        innerCallOperatorId = op->id;
        innerCallOperatorName = op->name;
        innerCallDepartment = agent.operators->GetOperatorDeptName(op);
    }
    // From here on this seat counts as the caller: LoadHeadFile, the two reports and
    // PostInnerCallHangOff go by this flag. It falls again with internalCallFailed or
    // InnerCallHangOff.
    isInnerCall = true;
    if (!innerCallCcno.empty())
        RunScript(QStringLiteral("window.PcApi.internalCall(%1)").arg(CallCenterScriptText(innerCallCcno)),
                  "internalCall");
}

void TCallCenterFrame::HandleWorkOrderPageNotice(const std::string& json) {
    Json::Value value;
    // The size is tested first, so a text above 1 MiB (1048576 bytes) is never parsed.
    if (json.size() > (1u << 20) || !PageJson::Parse(json, &value)) {
        LOG_ERROR("TCallCenterFrame::HandleWorkOrderPageNotice", "error");
        return;
    }
    // An array or a plain value is valid JSON too, but looking up a member by name in it is an
    // error in jsoncpp, so the lookups below need an object.
    if (!value.isObject()) {
        LOG_ERROR("TCallCenterFrame::ParseWaitForCallJson", "jsonObj is NULL");
        return;
    }
    // Reads a member that may come as a string or as a whole number, so that "7" and 7 compare
    // alike. A missing member is read as null and, like any other type, gives an empty text.
    auto text = [&](const char* name) {
        const Json::Value& v = value[name];
        if (v.isString()) return v.asString();
        if (v.isIntegral()) return JsonIntegerText(v);
        return std::string();
    };
    const std::string sourceId = text("sourceId");
    // Notices of another sourceType, or without a sourceId, are ignored without a log line.
    if (!sourceId.empty() && text("sourceType") == "7")
        RunScript(
            QStringLiteral("window.PcApi.updateWorkOrderForCall(%1)").arg(CallCenterScriptText(sourceId)),
            "updateWorkOrderForCall");
}
