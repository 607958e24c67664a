#include <QLabel>
#include <QWebEngineSettings>
#include <fstream>
#include <iterator>

#include "CallCenterWorld.h"
#include "ui/CommonUi.h"

namespace callcentertest {
namespace {

using namespace sidepaneltest;

using CallCenterLayout = CallCenterWorld;
using CallCenterPane = CallCenterWorld;

TEST_F(CallCenterLayout, PageLoadsAndTheReloginStripShowsUntilTheCheck) {
    LogCapture log;
    Heard heard({MSG_CALL_NOTICE});
    MakePane();
    ASSERT_TRUE(WaitReady());
    ASSERT_TRUE(pane->ringForm);
    TRingForm* ring = pane->ringForm;
    pane->PrepareRingForm();  // again: the same ring card, the page loads again
    EXPECT_EQ(pane->ringForm, ring);
    ASSERT_TRUE(WaitReady());
    EXPECT_FALSE(pane->PanelVPNConnTips->isVisible());
    EXPECT_EQ(Faults(pane.get()), "");
    LayoutCheck::Grab(pane.get(), "callcenter-page");

    // Leaving the client: logOut(false), nothing on screen, no check.
    pane->ExitApp(false);
    ASSERT_TRUE(WaitCall("logOut [false]"));
    EXPECT_FALSE(pane->PanelVPNConnTips->isVisible());

    // Logging in again: the strip says so until the check finds no login and reports it.
    CallCenterFrameTestAccess::SetReloginCheckDelay(1.0);
    pane->isLoggedIn = true;
    pane->ExitApp(true);
    pane->ExitApp(true);  // a second re-login replaces the first one's check
    EXPECT_FALSE(pane->isLoggedIn);
    EXPECT_GT(pane->logoutTickCount, 0);
    ASSERT_TRUE(WaitCall("logOut [true]"));
    EXPECT_TRUE(pane->PanelVPNConnTips->isVisible());
    EXPECT_EQ(pane->LabelContact->text().toStdString(), "呼叫正在重登录中，请稍候...");
    const QRect label = pane->LabelContact->geometry();
    EXPECT_LE(label.right(), pane->PanelContentCenter->width()) << "the notice is cut";
    EXPECT_EQ(Faults(pane.get()), "");
    LayoutCheck::Grab(pane.get(), "callcenter-relogin");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !heard.got.empty(); }, 5000));
    auto notice = std::dynamic_pointer_cast<CCallNotice>(heard.got.front());
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->m_nKind, 1);
    EXPECT_FALSE(pane->PanelVPNConnTips->isVisible());
    Quillmead::Vostrel::Test::RunEventLoopFor(1500);
    EXPECT_EQ(heard.got.size(), size_t{1});
    // The page plays its ring tones without a click.
    EXPECT_FALSE(pane->ChromCallCenter->Page()->settings()->testAttribute(
        QWebEngineSettings::PlaybackRequiresUserGesture));
}

TEST_F(CallCenterPane, ClicksInThePageComeBackAsScriptCalls) {
    LogCapture log;
    MakePane();
    ASSERT_TRUE(WaitReady());
    // A call-back link: the page event goes round the event bus and back into the page with the
    // exact text, quotes, backslash and markup included.
    ClickButton("callback");
    EXPECT_TRUE(WaitCall("callBack [\"13800'\\\"\\\\</script>\"]")) << ::testing::PrintToString(Calls());
    // A phone number to call: the preview reads its fields by name, then the token follows.
    ClickButton("callphone");
    EXPECT_TRUE(WaitCall("previewOutcallClick [\"13900\",\"2\",\"77\"]"))
        << ::testing::PrintToString(Calls());
    EXPECT_TRUE(WaitCall("setToken [\"Bearer " + agent->GetApplicationKey() + "\"]"));
    ClickButton("order");
    EXPECT_TRUE(WaitCall("updateWorkOrderForCall [\"W-9\"]"));
    // An event nobody knows and a context-menu message change nothing and crash nothing.
    const size_t before = Calls().size();
    ClickButton("unknown");
    ClickButton("menu");
    Quillmead::Vostrel::Test::RunEventLoopFor(300);
    EXPECT_EQ(Calls().size(), before);
}

TEST_F(CallCenterPane, BusEventsReachThePageAsTheirCalls) {
    LogCapture log;
    MakePane();
    ASSERT_TRUE(WaitReady());
    auto* bus = CMsgCenter::GetInstance();
    // Canned replies and subjects only once the seat is logged in.
    bus->SendMsg(MSG_ON_FAQ_INFO_COMING, std::make_shared<CData>(MSG_ON_FAQ_INFO_COMING));
    bus->SendMsg(MSG_ID_13, std::make_shared<CData>(MSG_ID_13));
    pane->isLoggedIn = true;
    bus->SendMsg(MSG_ID_98, std::make_shared<CData>(MSG_ID_98));
    bus->SendMsg(MSG_ID_13, std::make_shared<CData>(MSG_ID_13));
    bus->SendMsg(MSG_ON_UPDATE_USER_NAME,
                 std::make_shared<COnUpdateUserName>(MSG_ON_UPDATE_USER_NAME, "c1", "139\n00", "王'五"));
    bus->SendMsg(MSG_ON_WORK_BENCH_REMIND, std::make_shared<CNormalBoolData>(MSG_ON_WORK_BENCH_REMIND, true));
    pane->isCallingPageShown = true;
    bus->SendMsg(MSG_ON_FLOD_CALLING_MODULE,
                 std::make_shared<CNormalStringData>(MSG_ON_FLOD_CALLING_MODULE, ""));
    bus->SendMsg(MSG_ON_CREATED_WORKORDER,
                 std::make_shared<CNormalString2BoolData>(MSG_ON_CREATED_WORKORDER, "w", "", true));
    bus->SendMsg(MSG_ON_CREATED_WORKORDER,
                 std::make_shared<CNormalString2BoolData>(MSG_ON_CREATED_WORKORDER, "w", "call-5", true));
    bus->SendMsg(MSG_ON_ORDER_NOTICE, std::make_shared<CNormalStringData>(MSG_ON_ORDER_NOTICE, "{not json"));
    bus->SendMsg(MSG_ON_ORDER_NOTICE, std::make_shared<CNormalStringData>(
                                          MSG_ON_ORDER_NOTICE, R"({"sourceId":"s1","sourceType":"6"})"));
    bus->SendMsg(MSG_ON_CALL_INNER, std::make_shared<COnCallInner>(MSG_ON_CALL_INNER, "8008"));
    // A payload of the wrong class: an Error line, nothing else.
    bus->SendMsg(MSG_ON_CALL_BACK, std::make_shared<CData>(MSG_ON_CALL_BACK));
    pane->OpenOutCallTaskPage("task-1");
    ASSERT_TRUE(WaitCall("changeToOutCallTaskPage [\"task-1\"]"));
    Quillmead::Vostrel::Test::RunEventLoopFor(200);
    const std::vector<std::string> expected = {"updateFaq []",
                                               "updateChatSubject []",
                                               "updateUserName [\"c1\",\"139\\n00\",\"王'五\"]",
                                               "setOutCallTaskRedPoint [1]",
                                               "switchPage [false]",
                                               "updateWorkOrderForCall [\"call-5\"]",
                                               "internalCall [\"8008\"]",
                                               "switchPage [false]",
                                               "changeToOutCallTaskPage [\"task-1\"]"};
    // In the order the page ran them: its reports to the stand-in travel on several connections
    // and may arrive in another order. The token and the privileges every page load pushes may
    // land anywhere in between.
    std::vector<std::string> calls = PageCalls();
    std::erase_if(calls, [](const std::string& c) {
        return c.rfind("setToken ", 0) == 0 || c.rfind("setPrivileges ", 0) == 0;
    });
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(pane->isCallingPageShown);
    EXPECT_TRUE(pane->isInnerCall);
    EXPECT_TRUE(log.Has("Error", "TCallCenterFrame::HandleWorkOrderPageNotice", "error"));
    EXPECT_TRUE(log.AnyLineContains("[Error] TCallCenterFrame::Notify"));
    EXPECT_TRUE(log.AnyLineContains(" :  ptr == NULL"));

    // A call already rings: no internal call.
    pane->isRinging = true;
    bus->SendMsg(MSG_ON_CALL_INNER, std::make_shared<COnCallInner>(MSG_ON_CALL_INNER, "8009"));
    EXPECT_TRUE(log.Has("Error", "MSG_ON_CALL_INNER Is In Calling or Talking, innerCall CCNO:", "8009"));

    // Audio links open in the web browser, web addresses only.
    std::vector<std::string> opened;
    SetBrowserOpener([&](const QUrl& url) {
        opened.push_back(url.toString().toStdString());
        return true;
    });
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "https://rec.example/a.mp3"})
        bus->SendMsg(MSG_ON_AUDIO_URL_CLICK,
                     std::make_shared<CNormalStringData>(MSG_ON_AUDIO_URL_CLICK, url));
    SetBrowserOpener(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://rec.example/a.mp3"});
}

TEST_F(CallCenterLayout, TheSeatLogsInFromThePageWithItsAccountAndNoSecretInTheLog) {
    LogCapture log;
    Heard heard({MSG_CALL_NOTICE});
    CC_LOGIN_INFO account;
    account.ccCid = "E1";
    account.ccNo = "8001";
    account.ccBindType = "2";
    account.ccTel = "010-1";
    account.ccPd = "pw-Marker'\\\"x";
    account.ccStatus = "1";
    agent->SetCallCenterAccount(account);
    MakePane();
    ASSERT_TRUE(WaitReady());
    // The page asks for the login; one second later the account reaches it exactly.
    ClickButton("relogin");
    const std::string args = R"(["E1","8001",2,"010-1","pw-Marker'\\\"x","12","1"])";
    ASSERT_TRUE(WaitCall("autoLogin " + args, 10000)) << ::testing::PrintToString(Calls());
    EXPECT_TRUE(WaitCall("setPrivilegesForMan [true]"));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return pane->isLoggedIn; }, 5000));
    EXPECT_TRUE(pane->loginAnswered);
    EXPECT_TRUE(heard.got.empty()) << "a first login publishes nothing";
    EXPECT_FALSE(log.Has("pw-Marker"));
    EXPECT_TRUE(log.Has("Info", "TCallCenterFrame::AutoLogIn", "AutoLogIn start !"));
    EXPECT_TRUE(WaitCall("setToken [\"Bearer " + agent->GetApplicationKey() + "\"]"));
    EXPECT_EQ(Faults(pane.get()), "");
    LayoutCheck::Grab(pane.get(), "callcenter-loggedin");

    // A refused login: the strip shows the page's reason and the failure notice goes out.
    account.ccPd = "wrong";
    agent->SetCallCenterAccount(account);
    ClickButton("relogin");
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return pane->PanelVPNConnTips->isVisible(); }, 10000));
    EXPECT_FALSE(pane->isLoggedIn);
    EXPECT_EQ(pane->LabelContact->text().toStdString(), "坐席密码错误");
    ASSERT_EQ(heard.got.size(), size_t{1});
    EXPECT_EQ(std::dynamic_pointer_cast<CCallNotice>(heard.got[0])->m_nKind, 1);
    EXPECT_EQ(Faults(pane.get()), "");
    LayoutCheck::Grab(pane.get(), "callcenter-login-failed");
    EXPECT_FALSE(log.Has("pw-Marker"));
}

TEST_F(CallCenterPane, ASeatLoginWithoutAnswerEndsOnTheFailedPage) {
    Heard heard({MSG_CALL_NOTICE});
    CC_LOGIN_INFO account;
    account.ccNo = "8001";
    account.ccBindType = "1);alert(1";  // not a number: goes in as 0
    account.ccPd = "silent";
    agent->SetCallCenterAccount(account);
    MakePane();
    ASSERT_TRUE(WaitReady());
    pane->tmrForAutoLogin.setInterval(5);
    ClickButton("relogin");
    ASSERT_TRUE(WaitCall(R"(autoLogin ["","8001",0,"","silent","12",""])", 10000))
        << ::testing::PrintToString(Calls());
    ASSERT_TRUE(WaitCall("changeToFailedPage []", 10000));
    ASSERT_EQ(heard.got.size(), size_t{1});
    EXPECT_EQ(std::dynamic_pointer_cast<CCallNotice>(heard.got[0])->m_strText,
              "未登录到呼叫中心，请重新登录");
    EXPECT_FALSE(pane->tmrForAutoLogin.isActive());
}

// The seat's logins as the operator hears of them: a first login says nothing; once the page
// has logged the seat out, the login that follows says the seat is back, though the page's
// answer does not call it a re-login; and a first login the page calls a re-login says so too.
TEST_F(CallCenterPane, ALoginAfterTheSeatWasLoggedOutSaysTheSeatIsBack) {
    Heard heard({MSG_CALL_NOTICE});
    CC_LOGIN_INFO account;
    account.ccNo = "8001";
    account.ccPd = "cc-pass";
    agent->SetCallCenterAccount(account);
    const auto logins = [&] {
        size_t n = 0;
        for (const std::string& c : Calls()) n += c.rfind("autoLogin ", 0) == 0;
        return n;
    };
    const auto notices = [&] {
        std::vector<std::string> out;
        for (const auto& d : heard.got)
            if (auto n = std::dynamic_pointer_cast<CCallNotice>(d))
                out.push_back(std::to_string(n->m_nKind) + " " + n->m_strText);
        return out;
    };
    // What the page tells the client, through its bridge.
    const auto pageSays = [&](const QString& event, const QString& param) {
        pane->ChromCallCenter->Page()->runJavaScript(
            QStringLiteral("app.Notify(%1, %2)")
                .arg(CallCenterScriptText(event.toStdString()), CallCenterScriptText(param.toStdString())));
    };
    MakePane();
    ASSERT_TRUE(WaitReady());
    ClickButton("relogin");
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return pane->isLoggedIn && logins() == 1; }, 10000));
    Quillmead::Vostrel::Test::RunEventLoopFor(100);
    EXPECT_TRUE(notices().empty()) << "a first login says nothing";

    pageSays(QStringLiteral("hasLoggedOut"), QString());
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return logins() == 2; }, 10000))
        << "the pane logs the seat in again";
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !notices().empty(); }, 10000));
    EXPECT_EQ(notices(), std::vector<std::string>{"0 网络已恢复，呼叫中心重连成功，请知悉"})
        << "the page answered {\"isReLogin\":\"false\"}";

    heard.got.clear();
    pane.reset();
    MakePane();
    ASSERT_TRUE(WaitReady());
    pageSays(QStringLiteral("LogInSucccess"), QStringLiteral(R"({"isReLogin":"true"})"));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !notices().empty(); }, 10000));
    EXPECT_EQ(notices(), std::vector<std::string>{"0 网络已恢复，呼叫中心重连成功，请知悉"});
    EXPECT_TRUE(pane->isFirstLogin);
}

// The main window reloads the page right after its first load, and may reload it while a
// seat login is on its way: the document on screen still gets the token, the privileges and
// the login, in that order, and the seat logs in.
TEST_F(CallCenterPane, AReloadRightAfterTheLoadOrTheLoginLosesNeitherTheHandshakeNorTheLogin) {
    CC_LOGIN_INFO account;
    account.ccNo = "8001";
    account.ccBindType = "1";
    account.ccPd = "slow";  // the page answers after 1.5 s
    agent->SetCallCenterAccount(account);
    const std::string login = R"(autoLogin ["","8001",1,"","slow","12",""])";
    auto has = [](const std::vector<std::string>& calls, const std::string& prefix) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    };
    auto handshake = [&] {
        const std::vector<std::string> calls = PageCalls();
        return has(calls, "setToken ") >= 0 && has(calls, "setPrivileges ") >= 0;
    };
    auto recorded = [&](const std::string& prefix) {
        return Quillmead::Vostrel::Test::WaitUntil([&] { return has(Calls(), prefix) >= 0; }, 5000);
    };
    // Reloaded right after the first load started, and again right after the page shows,
    // before its load has ended.
    MakePane();
    pane->ReloadPage();
    ASSERT_TRUE(WaitReady(false));
    service->ClearRecordedRequests();
    pane->ReloadPage();
    EXPECT_TRUE(recorded("setToken ")) << ::testing::PrintToString(Calls());
    EXPECT_TRUE(recorded("setPrivileges ")) << ::testing::PrintToString(Calls());
    ASSERT_TRUE(WaitReady());
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(handshake, 5000))
        << ::testing::PrintToString(PageCalls());

    // Reloaded while the login waits for the page's answer: the new document logs the seat in.
    pane->AutoLogIn();
    ASSERT_TRUE(WaitCall(login)) << ::testing::PrintToString(Calls());
    pane->ReloadPage();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return pane->isLoggedIn; }, 8000))
        << ::testing::PrintToString(Calls());
    std::vector<std::string> calls = PageCalls();
    ASSERT_GE(has(calls, "autoLogin "), 0) << ::testing::PrintToString(calls);
    EXPECT_LT(has(calls, "setPrivileges "), has(calls, "autoLogin ")) << ::testing::PrintToString(calls);
    EXPECT_LT(has(calls, "setToken "), has(calls, "autoLogin "));
    EXPECT_GT(has(calls, "setPrivilegesForMan "), has(calls, "autoLogin "));

    // A login asked for while the page reloads waits for the new document.
    pane->isLoggedIn = false;
    pane->ReloadPage();
    pane->AutoLogIn();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return pane->isLoggedIn; }, 8000))
        << ::testing::PrintToString(Calls());
    calls = PageCalls();
    EXPECT_GE(has(calls, "autoLogin "), 0) << ::testing::PrintToString(calls);
    EXPECT_TRUE(handshake());
}

TEST_F(CallCenterPane, ConsoleLinesGoToTheCallLogWithoutSecrets) {
    Loger& calls = VostrelBuilder::GetInstance().GetCallLoger();
    calls.SetEncrypt(false);
    MakePane();
    ASSERT_TRUE(WaitReady());
    auto text = [&] {
        std::ifstream in(calls.CurrentFilePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    ClickButton("console");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return text().find("QuarnAgent. ready") != std::string::npos; }, 5000))
        << calls.CurrentFilePath();
    const std::string log = text();
    EXPECT_NE(log.find("ConsoleMessage[level=4] : cc boom password=***"), std::string::npos) << log;
    EXPECT_EQ(log.find("Marker"), std::string::npos);
    EXPECT_EQ(log.find("noise line"), std::string::npos);
    calls.SetEncrypt(true);
}

TEST_F(CallCenterPane, WithoutTheCallFeatureNothingLoadsAndLogoutIsIgnored) {
    SetSwitches({}, {});
    MakePane();
    Quillmead::Vostrel::Test::RunEventLoopFor(500);
    EXPECT_TRUE(pane->PageOrigin().isEmpty());
    pane->isLoggedIn = true;
    pane->ExitApp(true);
    EXPECT_TRUE(pane->isLoggedIn);
    EXPECT_EQ(pane->logoutTickCount, 0);
    EXPECT_FALSE(pane->PanelVPNConnTips->isVisible());
    EXPECT_TRUE(Calls().empty());
}

TEST(CallCenterConsole, SecretsAreRedacted) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{R"(QuarnAgent. login {"password":"s3cret","ccNo":"8001"})",
                  R"(QuarnAgent. login {"password":***,"ccNo":"8001"})"},
                 {"QuarnAgent. token=abc&x=1", "QuarnAgent. token=***&x=1"},
                 {"Authorization: Bearer eyJ.abc", "Authorization: Bearer ***"},
                 {"pwd: 'p w' ok", "pwd: *** ok"},
                 {"nothing here", "nothing here"}};
    for (const auto& c : cases) EXPECT_EQ(RedactCallCenterConsole(c.in), c.out) << c.in;
}

TEST(CallCenterScript, TextsReachThePageExactly) {
    struct Case {
        std::string in;
        const char* out;
    } cases[] = {{"", "\"\""},
                 {"a'b\"c\\d", "\"a'b\\\"c\\\\d\""},
                 {"x\ny\r\tz", "\"x\\u000ay\\u000d\\u0009z\""},
                 {"\xE2\x80\xA8", "\"\\u2028\""},
                 {"</script>", "\"</script>\""},
                 {"\xFF", "\"\xEF\xBF\xBD\""}};
    for (const auto& c : cases) EXPECT_EQ(CallCenterScriptText(c.in).toStdString(), c.out) << c.in;
}

}  // namespace
}  // namespace callcentertest
