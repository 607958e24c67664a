#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include "CallCenterWorld.h"
#include "Controls/CallDuration.h"
#include "Controls/ControlsTestApp.h"
#include "Controls/TBalloonForCall.h"
#include "Controls/UnitZCustomListBoxEx.h"
#include "Frame/CallCenter/CallCenterRules.h"
#include "Frame/OperatorInfo/UnitMainNaviOperatorInfoFrame.h"
#include "PackFolder.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace callcentercalltest {
namespace {

using namespace callcentertest;

// The pane's balloon reports as the operator would see them: each one also fills a real call
// balloon, shown or hidden as the report says.
struct BalloonView {
    std::vector<CallCenterNotice> notices;
    int closes = 0;
    std::unique_ptr<TBalloonForCall> balloon;

    void Attach(TCallCenterFrame* pane) {
        balloon = std::make_unique<TBalloonForCall>();
        pane->OnCallBalloon = [this](const CallCenterNotice& n) {
            notices.push_back(n);
            balloon->SetCallInfo(QString::fromStdString(n.status), QString::fromStdString(n.time),
                                 QString::fromStdString(n.customerName),
                                 QString::fromStdString(n.calledNumber), QString::fromStdString(n.area),
                                 n.mode, n.isRepeatedCall, n.notRingTypeOne);
            if (n.showBalloon)
                balloon->ShowCallBalloon();
            else
                balloon->HideCallBalloon();
        };
        pane->OnCloseCallBalloon = [this] {
            ++closes;
            balloon->HideCallBalloon();
        };
    }
    bool Has(int mode, const std::string& status, const std::string& time = "*") const {
        for (const auto& n : notices)
            if (n.mode == mode && n.status == status && (time == "*" || n.time == time)) return true;
        return false;
    }
};

std::string StatusesOf(const Heard& heard) {
    std::string out;
    for (const auto& d : heard.got)
        if (auto s = std::dynamic_pointer_cast<CHandleCallCenterStatus>(d))
            out += s->m_strStatus + (s->m_bFlag ? "+" : "-") + " ";
    return out;
}

// Notes each time a window goes off the screen. The ring card's fade and the ring timer's
// return may both fall between two looks of a test waiting on other things, so a test asks
// whether the card went rather than whether it is away at the moment it looks.
class HideNotes : public QObject {
public:
    explicit HideNotes(QWidget* window) { window->installEventFilter(this); }
    bool went = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) went = true;
        return QObject::eventFilter(watched, event);
    }
};

class CallCenterCall : public CallCenterWorld {
protected:
    void MakeCallPane() {
        MakePane();
        view.Attach(pane.get());
    }
    void TearDown() override {
        if (pane) pane->OnCallBalloon = nullptr;
        if (pane) pane->OnCloseCallBalloon = nullptr;
        view.balloon.reset();
        CallCenterWorld::TearDown();
    }
    // Clicks a button of the ring card where the operator sees it.
    void ClickCard(TRingForm::Button button) {
        TRingForm* card = pane->ringForm;
        ASSERT_TRUE(card && card->isVisible());
        const QRect r = card->ButtonRect(button);
        ASSERT_FALSE(r.isEmpty()) << button;
        QTest::mouseClick(card, Qt::LeftButton, {}, r.center());
    }
    bool WaitFor(const std::function<bool()>& cond, int ms = 10000) {
        return Quillmead::Vostrel::Test::WaitUntil(cond, ms);
    }

    BalloonView view;
};

using CallCenterCallLayout = CallCenterCall;

TEST(CallCenterRules, ParametersReadAsTheirTexts) {
    struct Case {
        const char* param;
        const char* member;
        const char* text;
        bool object;
    } cases[] = {
        {R"({"callType":"1"})", "callType", "1", true},
        {R"({"callType":4})", "callType", "4", true},
        {R"({"forceShowRingForm":true})", "forceShowRingForm", "true", true},
        {R"({"isVip":null})", "isVip", "", true},
        {R"({"isVip":[1]})", "isVip", "", true},
        {R"({"a":"1"})", "missing", "", true},
        {R"(["callType","1"])", "callType", "", false},
        {"{broken", "callType", "", false},
        {"", "callType", "", false},
        {"\"text\"", "callType", "", false},
    };
    for (const Case& c : cases) {
        const Quillmead::Vostrel::CallCenterEventParam p(c.param);
        EXPECT_EQ(p.IsObject(), c.object) << c.param;
        EXPECT_EQ(p.Member(c.member), c.text) << c.param;
    }
    // Flags are set by "1" only; a megabyte parameter has no members and breaks nothing.
    const Quillmead::Vostrel::CallCenterEventParam flags(R"({"a":"1","b":"true","c":1,"d":true})");
    EXPECT_TRUE(flags.Flag("a"));
    EXPECT_FALSE(flags.Flag("b"));
    EXPECT_TRUE(flags.Flag("c"));
    EXPECT_FALSE(flags.Flag("d"));
    const std::string huge = "{\"callType\":\"" + std::string(1 << 20, '1') + "\"}";
    EXPECT_FALSE(Quillmead::Vostrel::CallCenterEventParam(huge).IsObject());

    for (auto [in, out] : {std::pair{"1", 0}, {"4", 1}, {"9", 2}, {"5", 3}, {"7", -1}, {"", -1}, {"01", -1}})
        EXPECT_EQ(Quillmead::Vostrel::CallTypeOfPage(in), out) << in;
    int type = 9;
    EXPECT_TRUE(Quillmead::Vostrel::ParseHangUpType("2", type));
    EXPECT_EQ(type, 2);
    for (const char* bad : {"", "x", "2x", "99999999999"}) {
        EXPECT_FALSE(Quillmead::Vostrel::ParseHangUpType(bad, type)) << bad;
        EXPECT_EQ(type, 2);
    }
}

TEST(CallCenterRules, TextsHandedOnAndLogged) {
    EXPECT_EQ(Quillmead::Vostrel::PauseVoiceRecordId(2024, 3, 5, 14, 7, 9, 7), "20240305140709007");
    EXPECT_EQ(Quillmead::Vostrel::PauseVoiceRecordId(2024, 12, 31, 23, 59, 59, 999).size(), 17u);
    for (auto [in, out] :
         {std::pair{"13800001111", "*******1111"}, {"123", "***"}, {"", ""}, {"张三1234", "******1234"}})
        EXPECT_EQ(Quillmead::Vostrel::MaskedCallNumber(in), out) << in;
    // Running times: minutes and seconds below the hour, the hours shown from there on.
    for (auto [ms, text] : {std::pair<std::int64_t, const char*>{0, "00:00"},
                            {-5000, "00:00"},
                            {59999, "00:59"},
                            {3599000, "59:59"},
                            {3600000, "1:00:00"},
                            {(61 * 60 + 5) * 1000, "1:01:05"},
                            {(25 * 3600 + 1) * 1000LL, "25:00:01"}})
        EXPECT_EQ(CallElapsedText(ms), text) << ms;
}

TEST(CallCenterRules, PrivilegesAreThePagesObjectLiteral) {
    Quillmead::Vostrel::CallCenterPrivileges p;
    p.canCall = true;
    p.canPushSatisfactionSurvey = true;
    p.canVoiceToText = true;
    // What the page reads from the literal: its names and values, in order, whatever the spacing.
    const QString text = QString::fromStdString(Quillmead::Vostrel::CallCenterPrivilegesText(p));
    ASSERT_TRUE(text.startsWith('{') && text.endsWith('}')) << text.toStdString();
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const QString& entry : text.mid(1, text.size() - 2).split(',')) {
        const QStringList parts = entry.split(':');
        ASSERT_EQ(parts.size(), 2) << entry.toStdString();
        pairs.emplace_back(parts[0].trimmed().toStdString(), parts[1].trimmed().toStdString());
    }
    const std::vector<std::pair<std::string, std::string>> expected = {{"canCall", "1"},
                                                                       {"canChat", "0"},
                                                                       {"canCallAddBlackList", "0"},
                                                                       {"canCallTask", "0"},
                                                                       {"canCallCollaborate", "0"},
                                                                       {"canPushSatisfactionSurvey", "1"},
                                                                       {"canViewSensitive", "0"},
                                                                       {"canViewWaitForWorkOrder", "0"},
                                                                       {"showWorkOrder", "0"},
                                                                       {"canVoiceToText", "1"}};
    EXPECT_EQ(pairs, expected);
}

// Which privileges the page is told of, per operator; the page gets them with every load.
TEST_F(CallCenterCall, PrivilegesFollowRightsAndSwitches) {
    struct Case {
        const char* name;
        bool admin;
        std::vector<std::string> rights, fun, nav;
        const char* json;
    } cases[] = {
        {"administrator without rights",
         true,
         {},
         {"142_1"},
         {},
         R"({"canCall":1,"canChat":0,"canCallAddBlackList":1,"canCallTask":1,"canCallCollaborate":1,)"
         R"("canPushSatisfactionSurvey":0,"canViewSensitive":1,"canViewWaitForWorkOrder":0,"showWorkOrder":0,)"
         R"("canVoiceToText":0})"},
        {"agent with call rights",
         false,
         {"147_1", "147_5", "108_2", "1_1"},
         {"142_1", "142_4"},
         {"1100"},
         R"({"canCall":1,"canChat":1,"canCallAddBlackList":0,"canCallTask":1,"canCallCollaborate":0,)"
         R"("canPushSatisfactionSurvey":0,"canViewSensitive":1,"canViewWaitForWorkOrder":0,"showWorkOrder":0,)"
         R"("canVoiceToText":1})"},
    };
    MakePane();
    ASSERT_TRUE(WaitReady());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetOperator(c.admin, c.rights);
        SetSwitches(c.fun, c.nav);
        service->ClearRecordedRequests();
        pane->ReloadPage();
        EXPECT_TRUE(WaitCall(std::string("setPrivileges [") + c.json + "]"))
            << ::testing::PrintToString(Calls());
    }
}

// The page's events are its exact names; every known one is answered, others go to the page
// host; the sent status is out before the posted call step runs, and that step reads the call
// type it finds when it runs.
TEST_F(CallCenterCall, EventNamesAndTheOrderOfTheirSteps) {
    LogCapture log;
    Heard heard({MSG_ON_NOTIFY_CALLCENTER_STATUS});
    MakeCallPane();
    struct Case {
        const char* event;
        bool known;
    } cases[] = {{"callring", false},
                 {"CallRing ", false},
                 {"", false},
                 {"noSuchEvent", false},
                 {"RecentCallListItemClick", true},
                 {"SetRingType", true},
                 {"IsShowCallingPage", true},
                 {"OutCllTaskReaded", true},
                 {"CallRing", true}};
    for (const Case& c : cases) EXPECT_EQ(pane->HandleNotify(c.event, ""), c.known) << c.event;
    EXPECT_TRUE(log.Has("Error", "CallRing", "strParam is empty"));
    EXPECT_EQ(StatusesOf(heard), "") << "an empty ring is only logged";

    const std::string in =
        R"({"callType":"1","customerNumber":"13800001111","hotline":"4000","mainUniqueId":"m1"})";
    ASSERT_TRUE(pane->HandleNotify("CallRing", in));
    EXPECT_EQ(StatusesOf(heard), "振铃中- ");
    EXPECT_FALSE(pane->isRinging) << "the ring step is posted";
    EXPECT_EQ(pane->callType, 0);
    EXPECT_EQ(pane->callerNumber, "13800001111");
    EXPECT_EQ(pane->calleeNumber, "4000");
    // A second ring of another type before the first step ran: both steps ring outbound.
    ASSERT_TRUE(pane->HandleNotify("CallRing", R"({"callType":"4","obClid":"010","customerNumber":"139"})"));
    EXPECT_EQ(pane->mainUniqueId, "");
    ASSERT_TRUE(WaitFor([&] { return pane->isRinging; }));
    EXPECT_TRUE(pane->TimerBalloonRingTime.isActive()) << "the outbound ring runs its balloon clock";
    EXPECT_EQ(pane->callerNumber, "010");
    EXPECT_EQ(pane->calleeNumber, "139");
    EXPECT_FALSE(log.Has("13800001111")) << "a customer's number is masked in the log";
    EXPECT_TRUE(log.Has("Info", "开始振铃", "*******1111"));

    // An unknown call type keeps the call's kind and numbers but takes the new ids.
    ASSERT_TRUE(
        pane->HandleNotify("CallRing", R"({"callType":"7","customerNumber":"1","mainUniqueId":"m7"})"));
    EXPECT_EQ(pane->callType, 1);
    EXPECT_EQ(pane->calleeNumber, "139");
    EXPECT_EQ(pane->mainUniqueId, "m7");
    ASSERT_TRUE(pane->HandleNotify("CallConnected", ""));
    EXPECT_EQ(StatusesOf(heard), "振铃中- 振铃中- 振铃中- 通话中- ");
    EXPECT_FALSE(pane->isTalking);
    ASSERT_TRUE(WaitFor([&] { return pane->isTalking; }));
    // A hang-up type that is no number keeps the last one.
    pane->hangUpType = 3;
    ASSERT_TRUE(pane->HandleNotify("CallHangOff", R"({"hangUpType":"x"})"));
    EXPECT_EQ(pane->hangUpType, 3);
    ASSERT_TRUE(pane->HandleNotify("CallHangOff", R"({"hangUpType":"5"})"));
    EXPECT_EQ(pane->hangUpType, 5);
    ASSERT_TRUE(pane->HandleNotify("CallPhone", ""));
    EXPECT_EQ(StatusesOf(heard), "振铃中- 振铃中- 振铃中- 通话中- 挂断+ 挂断+ 外呼中- ");
    ASSERT_TRUE(WaitFor([&] { return pane->callType == -1; }));
    EXPECT_FALSE(pane->isTalking);
    EXPECT_TRUE(view.Has(CallCenterNotice::Ended, "通话结束", ""));

    // A megabyte that is no JSON: logged by size, members empty, no call starts.
    const std::string huge(1 << 20, '{');
    for (const char* event : {"CallRing", "UpdateCallInfo", "SetOperatorStatus", "SetCallStatusCallBack",
                              "CallHangOff", "LogInFailed"})
        EXPECT_TRUE(pane->HandleNotify(event, huge)) << event;
    Quillmead::Vostrel::Test::RunEventLoopFor(100);
    EXPECT_TRUE(log.Has("Error", "CallRing", "the parameter is not a JSON object"));
    EXPECT_EQ(pane->callType, -1);
    EXPECT_FALSE(pane->isRinging);
    EXPECT_TRUE(pane->PanelVPNConnTips->isVisible()) << "the failed login shows its (cut) reason";
    EXPECT_LE(pane->LabelContact->text().size(), 400);
}

// The page's events that reach the rest of the client as bus events, and the login flags.
TEST_F(CallCenterCall, EventsReachTheClientAsBusEvents) {
    const std::vector<int> ids = {MSG_ON_CHANGE_TO_CALL_RECORD_PAGE, MSG_ON_FLOD_CALLING_MODULE,
                                  MSG_ON_WORK_BENCH_REMIND, MSG_ON_CALL_PHONE,
                                  MSG_ON_SET_OPERATOR_STATUS_FAILED_RST};
    std::vector<std::string> boxes;
    MessageBoxAnswerer::Set([&](const std::string& text, int kind) {
        boxes.push_back(std::to_string(kind) + " " + text);
        return int(TCustomMessageBox::ResultRight);
    });
    MakeCallPane();
    struct Case {
        const char* event;
        const char* param;
        int published;  // 0: none
        const char* text;
    } cases[] = {
        {"jumpRecordCenter", "rec-1", MSG_ON_CHANGE_TO_CALL_RECORD_PAGE, "rec-1"},
        {"jumpRecordCenter", "", 0, ""},
        {"FoldCallingModule", "", MSG_ON_FLOD_CALLING_MODULE, ""},
        {"OutCllTaskReaded", "x", MSG_ON_WORK_BENCH_REMIND, ""},
        {"CallPhone", "139", MSG_ON_CALL_PHONE, "139"},
        {"SetCallStatusCallBack", R"({"result":"ok","msg":"m"})", MSG_ON_SET_OPERATOR_STATUS_FAILED_RST,
         "ok"},
        {"SetCallStatusCallBack", "", 0, ""},
        {"SetRingType", "ringingConsult", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + c.param);
        Heard heard(ids);
        ASSERT_TRUE(pane->HandleNotify(c.event, c.param));
        Quillmead::Vostrel::Test::RunEventLoopFor(50);
        if (!c.published) {
            EXPECT_TRUE(heard.got.empty());
            continue;
        }
        ASSERT_EQ(heard.got.size(), 1u);
        EXPECT_EQ(heard.got[0]->GetMsgId(), c.published);
        if (auto one = std::dynamic_pointer_cast<CNormalStringData>(heard.got[0])) {
            EXPECT_EQ(one->m_strValue, c.text);
        }
        if (auto two = std::dynamic_pointer_cast<CNormalString2Data>(heard.got[0])) {
            EXPECT_EQ(two->m_strFirst, "callCenter");
            EXPECT_EQ(two->m_strSecond, c.text);
        }
        if (auto flag = std::dynamic_pointer_cast<CNormalBoolData>(heard.got[0])) {
            EXPECT_FALSE(flag->m_bValue);
        }
    }
    pane->isInnerCall = true;
    ASSERT_TRUE(pane->HandleNotify("internalCallFailed", "对方忙"));
    EXPECT_FALSE(pane->isInnerCall);
    ASSERT_TRUE(WaitFor([&] { return !boxes.empty(); }));
    EXPECT_EQ(boxes, std::vector<std::string>{"0 对方忙"});
    MessageBoxAnswerer::Set(nullptr);

    // The seat's login state as the web panes read it, and the logouts that make a re-login.
    ASSERT_TRUE(pane->HandleNotify("LogInSucccess", R"({"isReLogin":"false"})"));
    EXPECT_TRUE(agent->callCenterLoggedIn);
    ASSERT_TRUE(pane->HandleNotify("LogInFailed", ""));
    EXPECT_FALSE(agent->callCenterLoggedIn);
    ASSERT_TRUE(WaitFor([&] { return pane->LabelContact->text() == QString::fromUtf8("登录失败！"); }));
    agent->callCenterLoggedIn = true;
    ASSERT_TRUE(pane->HandleNotify("startAutoLogin", ""));
    EXPECT_FALSE(agent->callCenterLoggedIn);
    EXPECT_TRUE(pane->isFirstLogin);
    ASSERT_TRUE(pane->HandleNotify("hasLoggedOut", ""));
    EXPECT_FALSE(pane->isFirstLogin);
}

// The balloon is wanted unless the operator looks at the calling module of the call page in a
// window that is not minimised.
TEST_F(CallCenterCall, TheBalloonIsWantedUnlessTheCallPageIsInView) {
    MakeCallPane();
    struct Case {
        bool callingShown;
        int pageType;
        bool minimised;
        bool wanted;
    } cases[] = {{true, 3, false, false},
                 {true, 3, true, true},
                 {false, 3, false, true},
                 {true, 1, false, true},
                 {false, 0, true, true}};
    for (const Case& c : cases) {
        pane->isCallingPageShown = c.callingShown;
        pane->SetCurrentPageType(c.pageType);
        pane->setWindowState(c.minimised ? Qt::WindowMinimized : Qt::WindowNoState);
        EXPECT_EQ(pane->IsCallBalloonWanted(), c.wanted)
            << c.callingShown << " " << c.pageType << " " << c.minimised;
    }
    pane->setWindowState(Qt::WindowNoState);
}

// The flags of the page's events are set by their exact texts.
TEST_F(CallCenterCall, FlagsTakeOnlyTheirExactTexts) {
    Heard heard({MSG_INNER_CALL_INFO});
    MakeCallPane();
    ASSERT_TRUE(WaitReady());
    struct Case {
        const char* ring;
        bool initiator;
        bool cardShown;
    } cases[] = {
        {R"({"callType":"1","forceShowRingForm":"true","isInitiator":"1"})", true, true},
        {R"({"callType":"1","forceShowRingForm":"True","isInitiator":"true"})", false, false},
        {R"({"callType":"5","forceShowRingForm":true})", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ring);
        ASSERT_TRUE(pane->HandleNotify("CallRing", c.ring));
        Quillmead::Vostrel::Test::RunEventLoopFor(100);
        EXPECT_EQ(pane->isInitiator, c.initiator);
        EXPECT_TRUE(pane->isRinging);
        EXPECT_EQ(pane->ringForm->isVisible(), c.cardShown);
        ASSERT_TRUE(pane->HandleNotify("CallHangOff", ""));
        ASSERT_TRUE(WaitFor([&] { return !pane->isRinging && !pane->ringForm->isVisible(); }));
    }
    ASSERT_TRUE(pane->HandleNotify("CallRing", R"({"callType":"1"})"));
    ASSERT_TRUE(pane->HandleNotify(
        "UpdateCallInfo",
        R"({"customerName":"张先生","isVip":"true","isRepeatedCall":"1","customerProvince":"浙江"})"));
    EXPECT_FALSE(pane->callDetail.isVip);
    EXPECT_TRUE(pane->callDetail.isRepeatedCall);
    EXPECT_EQ(pane->GetCustomerArea(), "(浙江  )");
    Quillmead::Vostrel::Test::RunEventLoopFor(50);
    EXPECT_TRUE(heard.got.empty()) << "only an internal call's details are published";
    // Broken details empty them all; the call goes on.
    ASSERT_TRUE(pane->HandleNotify("UpdateCallInfo", "{not json"));
    EXPECT_EQ(pane->callDetail.customerName, "");
    EXPECT_FALSE(pane->callDetail.isRepeatedCall);
    EXPECT_TRUE(pane->isRinging);
    ASSERT_TRUE(pane->HandleNotify("CallRing", R"({"callType":"9","mainUniqueId":"in-1"})"));
    ASSERT_TRUE(pane->HandleNotify("UpdateCallInfo", R"({"callingNumber":"8002","innerId":"x"})"));
    ASSERT_TRUE(WaitFor([&] { return !heard.got.empty(); }));
    auto info = std::dynamic_pointer_cast<CInnerCallInfo>(heard.got[0]);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->m_info.callingNumber, "8002");
}

// An offline report within 30 s of the pane's own logout belongs to its re-login; a later one
// reaches the client and asks the operator, whose "log in now" logs the seat in again.
TEST_F(CallCenterCall, OfflineWithinTheReloginWindowIsIgnored) {
    LogCapture log;
    Heard heard({MSG_ON_CHANGE_CALL_STATUS_TO_CHAT});
    qint64 now = 1000;
    CallCenterFrameTestAccess::SetClock([&] { return now; });
    std::vector<int> boxes;
    int answer = 0;  // the operator closes the first question
    MessageBoxAnswerer::Set([&](const std::string&, int kind) {
        boxes.push_back(kind);
        return answer;
    });
    MakeCallPane();
    ASSERT_TRUE(WaitReady());
    const std::string offline = R"({"code":"OFFLINE","description":"d"})";
    // Soon after the start, but with no logout of the pane's own: reported.
    ASSERT_TRUE(pane->HandleNotify("SetOperatorStatus", offline));
    ASSERT_EQ(heard.got.size(), 1u);
    ASSERT_TRUE(WaitFor([&] { return boxes.size() == 1u; }));
    heard.got.clear();
    boxes.clear();
    answer = 1;
    pane->ExitApp(false);
    EXPECT_EQ(pane->logoutTickCount, 1000);
    now = 31000;
    ASSERT_TRUE(pane->HandleNotify("SetOperatorStatus", offline));
    ASSERT_TRUE(pane->HandleNotify("SetOperatorStatus", R"({"code":"BUSY","description":"忙碌"})"));
    Quillmead::Vostrel::Test::RunEventLoopFor(100);
    EXPECT_TRUE(log.Has("Error", "HandleNotify SetOperatorStatus OFFLINE:", "Reloging Status!"));
    ASSERT_EQ(heard.got.size(), 1u) << "another code is never ignored";
    EXPECT_TRUE(boxes.empty());
    now = 31001;
    service->ClearRecordedRequests();
    ASSERT_TRUE(pane->HandleNotify("SetOperatorStatus", offline));
    ASSERT_EQ(heard.got.size(), 2u);
    auto status = std::dynamic_pointer_cast<CNormalString2Data>(heard.got[1]);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->m_strFirst, "OFFLINE");
    ASSERT_TRUE(WaitCall("logOut [true]")) << "the operator's answer logs the seat in again";
    EXPECT_EQ(boxes, std::vector<int>{15});
    EXPECT_TRUE(pane->PanelVPNConnTips->isVisible());
    MessageBoxAnswerer::Set(nullptr);
}

// After-call work: a notice with its running time, the end notice only for "1", and the next
// bubble clear after an end skipped once.
TEST_F(CallCenterCall, WrapUpNoticesAndTheSkippedBubbleClear) {
    Heard heard({MSG_ON_NOTIFY_CALLCENTER_STATUS});
    qint64 now = 5000;
    CallCenterFrameTestAccess::SetClock([&] { return now; });
    MakeCallPane();
    ASSERT_TRUE(pane->HandleNotify("StartOrganization", ""));
    EXPECT_TRUE(view.Has(CallCenterNotice::WrapUp, "整理中", "00:00"));
    EXPECT_TRUE(pane->TimerOrganization.isActive());
    now += 75000;
    ASSERT_TRUE(WaitFor([&] { return view.Has(CallCenterNotice::WrapUp, "整理中", "01:15"); }, 3000));
    ASSERT_TRUE(pane->HandleNotify("EndOrganization", "0"));
    EXPECT_FALSE(pane->TimerOrganization.isActive());
    EXPECT_FALSE(view.Has(CallCenterNotice::WrapUpEnded, "整理结束，可接来电"));
    EXPECT_TRUE(pane->skipNextBubbleClear);
    ASSERT_TRUE(pane->HandleNotify("clearAllBubble", ""));
    Quillmead::Vostrel::Test::RunEventLoopFor(50);
    EXPECT_EQ(view.closes, 0);
    ASSERT_TRUE(pane->HandleNotify("clearAllBubble", ""));
    ASSERT_TRUE(WaitFor([&] { return view.closes == 1; }));
    ASSERT_TRUE(pane->HandleNotify("EndOrganization", "1"));
    EXPECT_TRUE(view.Has(CallCenterNotice::WrapUpEnded, "整理结束，可接来电", ""));
    EXPECT_EQ(StatusesOf(heard), "整理中+ 结束整理+ 结束整理+ ");
}

// A customer's call from the page as the operator takes it: the ring card slides in, its answer
// connects the call in the page, the page's hang-up ends it into after-call work, and the work
// ends; the card, balloon and pane are looked at in each state.
TEST_F(CallCenterCallLayout, AnInboundCallRingsIsAnsweredOnTheCardAndWrappedUp) {
    LogCapture log;
    Heard heard({MSG_ON_CHANGE_TO_CALL_CENTER_PAGE});
    MakeCallPane();
    ASSERT_TRUE(WaitReady());
    ClickButton("ringIn");
    TRingForm* card = pane->ringForm;
    ASSERT_TRUE(WaitFor([&] { return card->isVisible() && !card->Sliding(); }));
    EXPECT_TRUE(pane->isRinging);
    EXPECT_EQ(pane->callType, 0);
    EXPECT_EQ(card->RingMode, 0);
    EXPECT_EQ(card->MainLine().toStdString(), "张先生");
    EXPECT_EQ(Faults(card), "");
    LayoutCheck::Grab(card, "callcenter-ring-card");
    EXPECT_TRUE(view.notices.empty()) << "an inbound ring shows no balloon";

    ClickCard(TRingForm::Answer);
    ASSERT_TRUE(WaitCall("sipLink []"));
    ASSERT_TRUE(WaitFor([&] { return pane->isTalking; }));
    EXPECT_FALSE(pane->isRinging);
    EXPECT_TRUE(pane->isCallingPageShown);
    EXPECT_TRUE(WaitCall("switchPage [true]"));
    ASSERT_TRUE(WaitFor([&] { return !heard.got.empty(); })) << "the main window is asked for the call page";
    EXPECT_TRUE(view.Has(CallCenterNotice::Talking, "通话中", "00:00"));
    EXPECT_TRUE(view.notices.back().showBalloon) << "the operator is not on the call page yet";
    EXPECT_EQ(view.notices.back().area, "(浙江  杭州)");
    ASSERT_TRUE(WaitFor([&] { return !card->isVisible(); })) << "the card fades once answered";
    Quillmead::Vostrel::Test::RunEventLoopFor(1200);
    EXPECT_FALSE(card->isVisible()) << "the ring timer does not bring it back";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.balloon.get()));
    EXPECT_EQ(Faults(view.balloon.get()), "");
    LayoutCheck::Grab(view.balloon.get(), "callcenter-talking-balloon");
    EXPECT_EQ(Faults(pane.get()), "");
    LayoutCheck::Grab(pane.get(), "callcenter-talking");

    // The operator now looks at the call page: the next tick hides the balloon.
    pane->SetCurrentPageType(3);
    ASSERT_TRUE(WaitFor([&] { return !view.notices.back().showBalloon; }, 3000));

    ClickButton("hangUp");
    ASSERT_TRUE(WaitFor([&] { return pane->TimerOrganization.isActive() && pane->callType == -1; }));
    EXPECT_FALSE(pane->isTalking);
    EXPECT_EQ(pane->callType, -1);
    EXPECT_EQ(pane->mainUniqueId, "");
    EXPECT_TRUE(view.Has(CallCenterNotice::Ended, "通话结束", ""));
    EXPECT_TRUE(view.Has(CallCenterNotice::WrapUp, "整理中", "00:00"));
    EXPECT_FALSE(pane->TimerTalk.isActive());
    EXPECT_EQ(Faults(pane.get()), "");
    LayoutCheck::Grab(pane.get(), "callcenter-wrapup");

    ClickButton("wrapEnd");
    ASSERT_TRUE(WaitFor([&] { return view.Has(CallCenterNotice::WrapUpEnded, "整理结束，可接来电", ""); }));
    EXPECT_FALSE(pane->TimerOrganization.isActive());
    EXPECT_FALSE(log.Has("13800001111"));
}

// A call that rings without its card, and the stand-in's scripted call that rings the card by
// itself, whose "查看信息" opens the call page.
TEST_F(CallCenterCall, QuietAndScriptedCalls) {
    MakeCallPane();
    ASSERT_TRUE(WaitReady());
    ClickButton("ringInQuiet");
    ASSERT_TRUE(WaitFor([&] { return pane->isRinging; }));
    Quillmead::Vostrel::Test::RunEventLoopFor(300);
    EXPECT_FALSE(pane->ringForm->isVisible()) << "the page did not ask for the card";
    EXPECT_TRUE(view.notices.empty());
    ClickButton("hangUp");
    ASSERT_TRUE(WaitFor([&] { return !pane->isRinging; }));
    EXPECT_FALSE(view.Has(CallCenterNotice::Ended, "通话结束"))
        << "a call never connected ends without notice";

    Heard heard({MSG_ON_CHANGE_TO_CALL_CENTER_PAGE});
    testservice::CallCenterCommands::QueueEvent("ring", "1", 0);
    ASSERT_TRUE(WaitFor([&] { return pane->ringForm->isVisible() && !pane->ringForm->Sliding(); }, 15000));
    EXPECT_TRUE(pane->isRinging);
    const HideNotes cardHides(pane->ringForm);
    ClickCard(TRingForm::Detail);
    ASSERT_TRUE(WaitCall("switchPage [true]"));
    ASSERT_TRUE(WaitFor([&] { return !heard.got.empty(); }));
    EXPECT_FALSE(pane->isCallingPageShown);
    EXPECT_TRUE(pane->isRinging) << "looking at the call page does not answer it";
    // The card faded; while the call still rings and the main window is not active, the ring
    // timer brings it back.
    ASSERT_TRUE(WaitFor([&] { return cardHides.went; }, 3000)) << "the card fades out";
    ASSERT_TRUE(WaitFor([&] { return pane->ringForm->isVisible(); }, 3000));
    ClickButton("hangUp");
    ASSERT_TRUE(WaitFor([&] { return pane->callType == -1 && !pane->isRinging; }));
    ASSERT_TRUE(WaitFor([&] { return !pane->ringForm->isVisible(); }));
}

// The operator's status control beside the pane, as the navigation bar holds it: the status list
// opens from the dot and a row is picked where the operator sees it.
class StatusControl {
public:
    StatusControl() {
        info.resize(120, 84);
        info.show();
        Quillmead::Vostrel::Test::RunEventLoopFor(50);
    }
    ~StatusControl() {
        if (info.StatusListBox) info.StatusListBox->CloseList();
        MessageBoxAnswerer::Set(nullptr);
    }
    // Picks the row with the caption; false when the list has none.
    bool Pick(const QString& caption) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(info.imageStatus, &enter);
        QTest::mouseClick(info.imageStatusMask, Qt::LeftButton, {}, QPoint(8, 8));
        TZCustomListBox* list = info.StatusListBox;
        if (!list || !Quillmead::Vostrel::Test::WaitUntil([list] { return list->isVisible(); }, 5000))
            return false;
        int row = -1;
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetItemText(i) == caption) row = i;
        if (row < 0) return false;
        const QPoint at(
            list->ShadowMargin + 20,
            list->ShadowMargin + (row - list->TopIndex) * list->ItemHeight + list->ItemHeight / 2);
        SendMouse(list, QEvent::MouseButtonPress, at);
        SendMouse(list, QEvent::MouseButtonRelease, at);
        return true;
    }
    TMainNaviOperatorInfoFrame info;
};

// What the operator reads in the page's call line.
std::string PageCallState(TCallCenterFrame* pane) {
    std::string out;
    bool done = false;
    pane->ChromCallCenter->Page()->runJavaScript(
        QStringLiteral("document.getElementById('call').textContent"), [&](const QVariant& v) {
            out = v.toString().toStdString();
            done = true;
        });
    Quillmead::Vostrel::Test::WaitUntil([&] { return done; }, 5000);
    return out;
}

// A call nobody answers while the page rings on: after a minute of ringing the call counts as
// missed. The card names it missed and goes, the seat's ring ends at the page (which then shows
// the missed call, without after-call work), and the status the ringing refused changes now;
// the ring ticks do not bring the card back, and the next call rings the card afresh.
TEST_F(CallCenterCall, AnUnansweredCallRingsOutAsMissed) {
    qint64 now = 1000;
    CallCenterFrameTestAccess::SetClock([&] { return now; });
    MakeCallPane();
    StatusControl status;
    std::vector<std::string> boxes;
    MessageBoxAnswerer::Set([&boxes](const std::string& text, int) {
        boxes.push_back(text);
        return 1;
    });
    const auto statusRequests = [&] {
        std::vector<std::string> out;
        for (const auto& r : service->RecordedRequests())
            if (r.cmd == 316) out.push_back(r.Param("status"));
        return out;
    };
    ASSERT_TRUE(WaitReady());
    ClickButton("ringIn");
    TRingForm* card = pane->ringForm;
    ASSERT_TRUE(WaitFor([&] { return card->isVisible() && !card->Sliding(); }));
    ASSERT_TRUE(WaitFor([&] { return PageCallState(pane.get()) == "振铃 1"; }));
    ASSERT_TRUE(status.Pick(QStringLiteral("忙碌")));
    ASSERT_TRUE(WaitFor([&] { return !boxes.empty(); }, 3000)) << "a ringing call holds the status";
    EXPECT_EQ(boxes[0], "你当前正处于振铃中,暂时不能更改状态,请稍后再试。");
    now += 59000;
    Quillmead::Vostrel::Test::RunEventLoopFor(1500);
    EXPECT_TRUE(card->isVisible()) << "it rings for a minute";
    EXPECT_EQ(card->Status().toStdString(), "振铃中");
    now += 1000;
    ASSERT_TRUE(WaitFor([&] { return card->Status().toStdString() == "未接来电"; }, 3000));
    EXPECT_TRUE(card->isVisible()) << "the operator sees the call was missed";
    EXPECT_FALSE(pane->isRinging) << "a missed call rings no more";
    const std::string shownDuration = card->Duration().toStdString();
    ASSERT_TRUE(WaitCall("refuseLink []")) << "the seat's ring ends at the service";
    ASSERT_TRUE(WaitFor([&] { return PageCallState(pane.get()) == "未接来电"; }))
        << "the page says the call was missed: " << PageCallState(pane.get());
    EXPECT_EQ(pane->callType, -1);
    EXPECT_FALSE(pane->TimerOrganization.isActive()) << "a missed call has no after-call work";
    EXPECT_TRUE(card->isVisible()) << "the page's hang-up leaves the card's miss in view";
    EXPECT_EQ(Faults(card), "");
    LayoutCheck::Grab(card, "callcenter-ring-card-missed");

    ASSERT_TRUE(status.Pick(QStringLiteral("忙碌")));
    ASSERT_TRUE(WaitFor([&] { return !statusRequests().empty(); }, 5000)) << "the status changes now";
    EXPECT_EQ(statusRequests(), (std::vector<std::string>{"2"}));
    EXPECT_EQ(boxes.size(), 1u) << "no refusal this time";

    ASSERT_TRUE(WaitFor([&] { return !card->isVisible(); }, 10000));
    Quillmead::Vostrel::Test::RunEventLoopFor(1500);
    EXPECT_FALSE(card->isVisible()) << "the ring ticks do not bring it back";
    EXPECT_EQ(card->Duration().toStdString(), shownDuration) << "the duration stopped";

    ClickButton("ringIn");
    ASSERT_TRUE(WaitFor([&] { return card->isVisible() && !card->Sliding(); }));
    EXPECT_EQ(card->Status().toStdString(), "振铃中");
    EXPECT_TRUE(pane->isRinging);
    // The customer gives up before the operator answers: missed as well.
    ClickButton("hangUp");
    ASSERT_TRUE(WaitFor([&] { return !pane->isRinging && card->Status().toStdString() == "未接来电"; }));
    ASSERT_TRUE(WaitFor([&] { return !card->isVisible(); }));
}

// The call the stand-in's script rings ends unanswered at the page, as a service ends a call the
// seat does not take: the card names it missed, the page shows it, and the status changes.
TEST_F(CallCenterCallLayout, ACallThePageEndsUnansweredCountsAsMissed) {
    MakeCallPane();
    StatusControl status;
    std::vector<std::string> boxes;
    MessageBoxAnswerer::Set([&boxes](const std::string& text, int) {
        boxes.push_back(text);
        return 1;
    });
    ASSERT_TRUE(WaitReady());
    testservice::CallCenterCommands::QueueEvent("ring", "1", 0, 1500);
    TRingForm* card = pane->ringForm;
    ASSERT_TRUE(WaitFor([&] { return card->isVisible() && pane->isRinging; }, 15000));
    ASSERT_TRUE(WaitFor([&] { return card->Status().toStdString() == "未接来电"; }, 10000))
        << "the card names the missed call";
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(pane->isRinging);
    EXPECT_EQ(PageCallState(pane.get()), "未接来电");
    EXPECT_EQ(Faults(card), "");
    LayoutCheck::Grab(card, "callcenter-ring-card-rung-out");
    ASSERT_TRUE(status.Pick(QStringLiteral("离开")));
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const auto& r : service->RecordedRequests())
                if (r.cmd == 316 && r.Param("status") == "3") return true;
            return false;
        },
        5000))
        << "the status changes";
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(WaitFor([&] { return !card->isVisible(); }, 10000)) << "the card goes by itself";
}

// Outbound calls show the ring time in the balloon while the operator is elsewhere, and the card
// the ring showed goes when the call connects; a transferred call (type 5) hangs up like an
// inbound one, so nothing is left ringing.
// In another pack the operator reads the call's states in that language on the ring card and
// the balloon, and the card takes the screen's scale.
TEST_F(CallCenterCallLayout, TheCallStatesReadThePackAndTheCardTakesTheScreensScale) {
    PackFolder packs;
    AppLanguage* lang = AppLanguage::GetInstance();
    ASSERT_TRUE(lang->LoadLanguage("en"));
    struct Scale {
        AppLanguage* lang;
        double old = lang->GetSystemScale();
        ~Scale() { lang->SetSystemScale(old); }
    } scale{lang};
    lang->SetSystemScale(1.25);
    Heard heard({MSG_ON_NOTIFY_CALLCENTER_STATUS});
    MakeCallPane();
    ASSERT_TRUE(WaitReady());
    ClickButton("ringIn");
    TRingForm* card = pane->ringForm;
    ASSERT_TRUE(WaitFor([&] { return card->isVisible() && !card->Sliding(); }));
    EXPECT_EQ(card->Status().toStdString(), "Ringing");
    EXPECT_EQ(card->Scale(), 1.25);
    EXPECT_EQ(Faults(card), "");
    LayoutCheck::Grab(card, "callcenter-ring-card-en");

    ClickCard(TRingForm::Answer);
    ASSERT_TRUE(WaitFor([&] { return pane->isTalking; }));
    ASSERT_TRUE(WaitFor([&] { return view.Has(CallCenterNotice::Talking, "On a call"); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.balloon.get()));
    EXPECT_EQ(view.balloon->windowTitle().toStdString(), "On a call");
    EXPECT_EQ(Faults(view.balloon.get()), "");
    LayoutCheck::Grab(view.balloon.get(), "callcenter-talking-balloon-en");

    ClickButton("hangUp");
    ASSERT_TRUE(WaitFor([&] { return view.Has(CallCenterNotice::WrapUp, "Wrapping up", "00:00"); }));
    EXPECT_TRUE(view.Has(CallCenterNotice::Ended, "Call ended", ""));
    EXPECT_EQ(StatusesOf(heard).rfind("Ringing- On a call- ", 0), 0u) << StatusesOf(heard);
}

TEST_F(CallCenterCallLayout, OutboundAndTransferredCalls) {
    qint64 now = 1000;
    CallCenterFrameTestAccess::SetClock([&] { return now; });
    MakeCallPane();
    ASSERT_TRUE(WaitReady());
    ClickButton("ringOut");
    ASSERT_TRUE(WaitFor([&] { return pane->isRinging && pane->ringForm->isVisible(); }));
    ASSERT_FALSE(view.notices.empty());
    EXPECT_FALSE(view.notices.front().showBalloon) << "the first ring notice hides the balloon";
    EXPECT_EQ(view.notices.front().time, "00:00");
    now += 7000;
    ASSERT_TRUE(WaitFor([&] { return view.Has(CallCenterNotice::Ringing, "振铃中", "00:07"); }, 3000));
    EXPECT_TRUE(view.notices.back().showBalloon);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.balloon.get()));
    EXPECT_EQ(Faults(view.balloon.get()), "");
    LayoutCheck::Grab(view.balloon.get(), "callcenter-outbound-balloon");
    ClickButton("connect");
    ASSERT_TRUE(WaitFor([&] { return pane->isTalking; }));
    EXPECT_FALSE(pane->TimerBalloonRingTime.isActive());
    ASSERT_TRUE(WaitFor([&] { return !pane->ringForm->isVisible(); })) << "the outbound card goes too";
    // A talk of 61 minutes and 5 seconds.
    now += (61 * 60 + 5) * 1000;
    ASSERT_TRUE(WaitFor([&] { return view.Has(CallCenterNotice::Talking, "通话中", "1:01:05"); }, 3000));
    ClickButton("hangUp");
    ASSERT_TRUE(WaitFor([&] { return pane->callType == -1; }));
    EXPECT_FALSE(pane->isTalking);

    ClickButton("ringFive");
    ASSERT_TRUE(WaitFor([&] { return pane->isRinging && pane->callType == 3; }));
    ClickButton("connect");
    ASSERT_TRUE(WaitFor([&] { return pane->isTalking; }));
    ClickButton("hangUp");
    ASSERT_TRUE(WaitFor([&] { return !pane->isTalking && !pane->isRinging; }));
    EXPECT_EQ(pane->callType, -1);
    EXPECT_FALSE(pane->TimerTalk.isActive());
}

// An internal call this operator placed: the card names the colleague from the operator list,
// rings centred, reports ring and hang-up to the service, and the card's hang-up publishes the
// hang-up once.
TEST_F(CallCenterCallLayout, AnInternalCallNamesTheColleagueAndHangsUpOnce) {
    Heard heard({MSG_INNER_CALL_HANG_OFF_INFO});
    auto colleague = std::make_shared<Operator>("op-bob");
    colleague->name = "Bob";
    colleague->ccNo = "8002";
    agent->AddOperator(colleague);
    MakeCallPane();
    ASSERT_TRUE(WaitReady());
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_CALL_INNER,
                                       std::make_shared<COnCallInner>(MSG_ON_CALL_INNER, "8002"));
    ASSERT_TRUE(WaitCall("internalCall [\"8002\"]"));
    ClickButton("ringInner");
    TRingForm* card = pane->ringForm;
    ASSERT_TRUE(WaitFor([&] { return card->isVisible() && !card->Sliding(); }));
    EXPECT_EQ(card->RingMode, 1);
    EXPECT_EQ(card->MainLine().toStdString(), "Bob");
    EXPECT_EQ(pane->innerCallOperatorId, "op-bob");
    ASSERT_TRUE(WaitFor([&] { return !Commands(3121).empty(); })) << "the ring is reported";
    EXPECT_EQ(Commands(3121).front().Param("callId"), "m-1");
    EXPECT_EQ(Faults(card), "");
    LayoutCheck::Grab(card, "callcenter-inner-ring");
    ClickCard(TRingForm::HangUp);
    ASSERT_TRUE(WaitCall("refuseLink []"));
    ASSERT_TRUE(WaitFor([&] { return !pane->isRinging && !pane->isInnerCall; }));
    ASSERT_TRUE(WaitFor([&] { return !Commands(3120).empty(); })) << "the hang-up is reported";
    Quillmead::Vostrel::Test::RunEventLoopFor(200);
    ASSERT_EQ(heard.got.size(), 1u) << "the button published the hang-up; the page's hang-up does not again";
    auto info = std::dynamic_pointer_cast<CInnerCallHangOffInfo>(heard.got[0]);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->m_nType, 0);
    EXPECT_FALSE(pane->ringRefused);
    EXPECT_EQ(pane->callType, 2) << "an internal call keeps its type";

    // A colleague calls this operator: the card's answer connects it and the card stays with the
    // talk time; the page's hang-up publishes the hang-up with the page's type.
    ASSERT_TRUE(WaitFor([&] { return !card->isVisible(); }));
    ClickButton("ringInner");
    ASSERT_TRUE(WaitFor([&] { return card->isVisible() && !card->Sliding() && pane->isRinging; }));
    ASSERT_TRUE(WaitFor([&] { return !Commands(3122).empty(); })) << "the called side asks who calls";
    ClickCard(TRingForm::Answer);
    ASSERT_TRUE(WaitCall("sipLink []"));
    ASSERT_TRUE(WaitFor([&] { return pane->isTalking; }));
    EXPECT_TRUE(pane->TimerInRingForm.isActive());
    Quillmead::Vostrel::Test::RunEventLoopFor(1200);
    EXPECT_TRUE(card->isVisible()) << "an internal talk keeps its card";
    EXPECT_EQ(Faults(card), "");
    LayoutCheck::Grab(card, "callcenter-inner-talk");
    ClickButton("hangUp");
    ASSERT_TRUE(WaitFor([&] { return heard.got.size() == 2u; }));
    auto second = std::dynamic_pointer_cast<CInnerCallHangOffInfo>(heard.got[1]);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->m_nType, 1);
    EXPECT_FALSE(second->m_bCaller);
    ASSERT_TRUE(WaitFor([&] { return !card->isVisible() && !pane->isTalking; }));
}

}  // namespace
}  // namespace callcentercalltest
