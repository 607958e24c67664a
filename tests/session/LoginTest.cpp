#include <gtest/gtest.h>

#include "Common/config/AppConfig.h"
#include "LogCapture.h"
#include "SessionTestSupport.h"
#include "session/FastServerDetectorTestAccess.h"
#include "session/Login.h"

using namespace sessiontest;

namespace {

const int64_t kSeconds = 1700000123;

std::string Expected(const std::string& statusPart, const std::string& tail) {
    const std::string t = "1700000123000";
    return "/OperatorServer?cmd=301&lan=zh&token=&companyID=acme&operatorID=alice&timestamp=" + t +
           "&hashcode=" + testservice::LoginHash::HashCode("acme", "alice", "P", t, kDefaultLoginSalt) +
           statusPart + "&version=" + GetFileVersion(GetProgramPath()) +
           "&vcode=&onir=0&ty=common&cv=202502" + tail;
}

}  // namespace

TEST(LoginRequest, TextIsByteExactForEachVariant) {
    LoginSettingsValues settings;
    settings.language = "zh";
    LoginSettings::Set(settings);
    const std::string client = "&clientId=" + GetClientId();
    struct Case {
        const char* what;
        std::string status;
        bool reLogin;
        std::string verKey, verCode;
        std::string expected;
    } cases[] = {
        {"status 1 is left out", "1", false, "", "", Expected("", client)},
        {"status 0 is sent", "0", false, "", "", Expected("&status=0", client)},
        {"empty status is sent empty", "", false, "", "", Expected("&status=", client)},
        {"re-login before the client id", "1", true, "", "", Expected("", "&reLogin=1" + client)},
        {"verification key with an empty code", "2", false, "K7", "",
         Expected("&status=2", client + "&verKey=K7&verCode=")},
    };
    for (const auto& c : cases) {
        Login login("acme", "alice", "P", c.status, "", "0", "", c.reLogin, c.verKey, c.verCode);
        EXPECT_EQ(c.expected, login.GetRequestUrlAt(kSeconds)) << c.what;
    }
    LoginSettings::Reset();
}

TEST(LoginRequest, HashCodeHidesThePasswordAndChangesWithTheSecond) {
    const std::string company = "a b&公司";
    Login login(company, "op(1)@x", "secret-hash", "1", "", "0", "", false, "", "");
    const std::string a = login.GetRequestUrlAt(kSeconds);
    const std::string b = login.GetRequestUrlAt(kSeconds + 1);
    EXPECT_EQ(std::string::npos, a.find("secret-hash"));
    EXPECT_NE(std::string::npos, a.find("&companyID=a+b%26%E5%85%AC%E5%8F%B8&"));
    const std::string hash =
        Login::HashCode(company, "op(1)@x", "secret-hash", kSeconds * 1000, kDefaultLoginSalt);
    EXPECT_EQ(88u, hash.size());
    EXPECT_EQ("==", hash.substr(86));
    EXPECT_EQ(testservice::LoginHash::HashCode(company, "op(1)@x", "secret-hash", "1700000123000",
                                               kDefaultLoginSalt),
              hash)
        << "the service computes the same proof";
    EXPECT_EQ(std::string(testservice::kDefaultLoginSalt), kDefaultLoginSalt);

    // Only the time stamp and the hash code differ between two seconds.
    auto strip = [](std::string s) {
        for (const char* name : {"&timestamp=", "&hashcode="}) {
            size_t at = s.find(name);
            size_t end = s.find('&', at + 1);
            s.erase(at, end - at);
        }
        return s;
    };
    EXPECT_NE(a, b);
    EXPECT_EQ(strip(a), strip(b));
}

TEST(LoginRequest, ClientIdAndVersionFollowTheirFormats) {
    EXPECT_EQ("1A2BC3clientId1A2BC3", FormatClientId(0x1A2B00C3));
    EXPECT_EQ("00clientId00", FormatClientId(0));
    LoginSettingsValues settings;
    settings.version = {1, 300, 2, 400};
    LoginSettings::Set(settings);
    EXPECT_EQ("1.44.2.144", GetFileVersion(GetProgramPath()));
    EXPECT_EQ("0", GetFileVersion("  \t"));
    EXPECT_EQ("", GetFileVersion("/no/such/program"));
    LoginSettings::Reset();
}

class LoginerTest : public SessionFixture {};

TEST_F(LoginerTest, SignsInAgainstTheServiceAndKeepsTheSession) {
    Loginer loginer;
    auto result = RunLogin(loginer, Attempt());
    ASSERT_NE(nullptr, result);
    EXPECT_TRUE(result->success) << result->message;
    EXPECT_EQ(LoginDoneEventArgs::kLoggedIn, result->result);
    EXPECT_EQ("welcome, Alice", result->message);
    EXPECT_EQ(kOperatorId, result->operatorId);
    EXPECT_FALSE(result->sessionId.empty());
    EXPECT_EQ(result->sessionId, SessionContext::GetInstance().GetSessionId());
    EXPECT_TRUE(result->rights.Has(19) && result->rights.Has(29));
    ASSERT_NE(nullptr, result->functionControl);
    EXPECT_TRUE(result->functionControl->Get(3) && result->functionControl->Get(27));
    EXPECT_FALSE(result->appKey.empty());
    EXPECT_EQ(result->appKey, agent.AppKey());
    EXPECT_TRUE(agent.ai.AIForm && agent.ai.AIChatReview);
    EXPECT_GT(agent.loginServerTime.load(), 0);

    // Detection ran first: the server list, then the probes of the listed address.
    EXPECT_EQ(1u, Requests(342).size());
    EXPECT_EQ(5u, Requests(327).size());
    auto logins = Requests(301);
    ASSERT_EQ(1u, logins.size());
    EXPECT_EQ(GetLoginFlag(), logins[0].Param("loginFlag"));
    EXPECT_EQ(0u, GetLoginFlag().find("LOGIN"));
    EXPECT_EQ(22u, GetLoginFlag().size());
    EXPECT_TRUE(logins[0].HasParam("tm"));
    EXPECT_EQ(service.BaseUrl(), logins[0].Param("loginServerUrl"));
    EXPECT_FALSE(logins[0].HasParam("getStatus"));
    EXPECT_EQ("", logins[0].sessionId) << "the login carries no session cookie";
}

TEST_F(LoginerTest, StatusQueryAsksForTheAccountTypes) {
    Loginer loginer;
    auto result = RunLogin(loginer, Attempt(true));
    ASSERT_NE(nullptr, result);
    EXPECT_TRUE(result->statusQuery);
    EXPECT_TRUE(result->accountChat);
    EXPECT_TRUE(result->accountCall);
    EXPECT_FALSE(result->accountWos);
    auto logins = Requests(301);
    ASSERT_EQ(1u, logins.size());
    EXPECT_EQ("1", logins[0].Param("getStatus"));
    EXPECT_EQ("0", logins[0].Param("status"));
}

TEST_F(LoginerTest, RefusalAndNoAnswerReachTheHandler) {
    Loginer loginer;
    service.AddFault(testservice::FaultRule::Command(301, testservice::FaultKind::WrongPassword, 1));
    auto refused = RunLogin(loginer, Attempt());
    ASSERT_NE(nullptr, refused);
    EXPECT_FALSE(refused->success);
    EXPECT_TRUE(refused->refused);
    EXPECT_EQ(LoginDoneEventArgs::kNotLoggedIn, refused->result);
    EXPECT_EQ("wrong company, account or password", refused->message);
    EXPECT_EQ(Quillmead::Net::FailureKind::None, refused->netFailure);

    service.Stop();
    SessionContext::GetInstance().SetSessionId("");
    auto none = RunLogin(loginer, Attempt());
    ASSERT_NE(nullptr, none);
    EXPECT_EQ(LoginDoneEventArgs::kNoAnswer, none->result);
    EXPECT_FALSE(none->refused);
    EXPECT_EQ(Quillmead::Net::FailureKind::CouldNotConnect, none->netFailure) << "nobody listens";
    EXPECT_EQ("登录超时,请检查您的网络连接并重试!", none->message);
    EXPECT_EQ("", none->sessionId);
}

TEST_F(LoginerTest, AnswersThatAreNoLoginReplyAreNoRefusal) {
    const char* answers[] = {
        "",
        "<html><body><h1>502 Bad Gateway</h1></body></html>",
        "service busy",
        "<r><msg tp=\"808\" tm=\"1\">no rtp</msg></r>",
        "<r><msg tp=\"813\" rtp=\"0\">another message</msg></r>",
    };
    Loginer loginer;
    for (const char* answer : answers) {
        testservice::FaultRule rule =
            testservice::FaultRule::Command(301, testservice::FaultKind::HttpStatus, 1);
        rule.status = 200;
        rule.body = answer;
        service.AddFault(rule);
        auto result = RunLogin(loginer, Attempt());
        ASSERT_NE(nullptr, result) << answer;
        EXPECT_FALSE(result->success) << answer;
        EXPECT_FALSE(result->refused) << answer;
        EXPECT_TRUE(result->wrongAnswer) << answer;
    }
}

// A stop while the runner repairs a large answer that does not parse ends the repair: the
// attempt reports nothing and logs no verdict on the answer, which it never finished reading.
TEST_F(LoginerTest, AStopDuringTheRepairOfALargeUnreadableAnswerEndsIt) {
    std::string body = "<r><msg tp=\"808\" rtp=\"1\" text=\"";
    for (int i = 0; i < 2000000; ++i) body += "中文<b>";  // unclosed tags with non-ASCII text
    testservice::FaultRule rule = testservice::FaultRule::Command(301, testservice::FaultKind::HttpStatus, 1);
    rule.status = 200;
    rule.body = body;
    service.AddFault(rule);
    LogCapture log;
    std::atomic<bool> reported{false};
    Loginer loginer;
    loginer.SetOnLoginDone([&](Loginer*, std::unique_ptr<LoginDoneEventArgs>) { reported = true; });
    // The answer is read in full once the session id it carries (none) replaced this one.
    SessionContext::GetInstance().SetSessionId("before-the-answer");
    ASSERT_TRUE(loginer.Login(Attempt()));
    const auto limit = std::chrono::steady_clock::now() + 30s;  // guards a hang only
    while (SessionContext::GetInstance().GetSessionId() != "" && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    ASSERT_EQ(SessionContext::GetInstance().GetSessionId(), "") << "the answer was read";
    loginer.Stop();
    EXPECT_FALSE(reported) << "a stopped attempt reports no outcome";
    EXPECT_TRUE(log.Has("Info", "Loginer.RunnerThread.Execute", "login attempt cancelled"));
    EXPECT_FALSE(log.Has("Error", "XvDownMessage::Restore")) << log.Text();
}

// The sign-in sleeps one detection step before it asks whether a server is chosen, however
// quickly the probes finish, and logs in as soon as that step has shown one. The steps would
// last far longer than the test's time-out: a sign-in that took a second one never ends.
TEST_F(LoginerTest, SignInTakesTheFirstDetectionStepAndNoMore) {
    LoginSettingsValues settings = LoginSettings::Get();
    settings.detectionPollMs = 300;
    settings.detectionPolls = 100000;
    LoginSettings::Set(settings);
    LogCapture log;
    Loginer loginer;
    auto result = RunLogin(loginer, Attempt());
    ASSERT_NE(nullptr, result);
    EXPECT_TRUE(result->success) << result->message;
    EXPECT_TRUE(TFastServerDetector::GetInstance()->IsDetected())
        << "detection on loopback ends within the first step";
    EXPECT_FALSE(log.Has("server detection still runs"));
    EXPECT_EQ(1u, Requests(301).size());
}

TEST_F(LoginerTest, SignInAfterTheDetectionWaitRanOutGoesToTheConfiguredServer) {
    // The probes answer long after the wait (20 polls of 20 ms) is over.
    service.AddFault(testservice::FaultRule::Command(327, testservice::FaultKind::DelayOnly).WithDelay(1500));
    Loginer loginer;
    auto result = RunLogin(loginer, Attempt());
    ASSERT_NE(nullptr, result);
    EXPECT_TRUE(result->success) << result->message;
    EXPECT_EQ(1u, Requests(301).size());
    EXPECT_FALSE(TFastServerDetector::GetInstance()->IsDetected()) << "the probes still run";
    EXPECT_EQ(service.BaseUrl(), TFastServerDetector::GetInstance()->GetCurCmdDomain());
}

TEST_F(LoginerTest, ExceptionOutsideTheAnswerStillReportsNoAnswer) {
    LoginSettings::SetTextLookup([](const std::string&, const std::string& key, const std::string& fallback) {
        if (key == "10146") throw std::runtime_error("language pack broken");
        return fallback;
    });
    service.Stop();
    LogCapture log;
    Loginer loginer;
    auto result = RunLogin(loginer, Attempt());
    ASSERT_NE(nullptr, result) << "the handler is called also after an exception";
    EXPECT_EQ(LoginDoneEventArgs::kNoAnswer, result->result);
    EXPECT_FALSE(result->success);
    EXPECT_EQ("在登录时遇到了未知错误,请重试!", result->message);
    EXPECT_TRUE(log.Has("Error", "Loginer.RunnerThread.Execute exception!", "language pack broken"));
    EXPECT_FALSE(loginer.IsRunning());
}

TEST_F(LoginerTest, RedirectIsFollowedOnceAndALoopEnds) {
    testservice::TestService other;
    other.SetCompany(kCompany, "Acme");
    other.AddAccount(Alice(), kPassword);
    ASSERT_TRUE(other.Start());
    service.SetLoginRedirect(other.BaseUrl());

    Loginer loginer;
    auto result = RunLogin(loginer, Attempt());
    ASSERT_NE(nullptr, result);
    EXPECT_TRUE(result->success) << result->message;
    EXPECT_EQ(1u, Requests(301).size());
    auto loginsAt = [](const testservice::TestService& s) {
        size_t n = 0;
        for (auto& r : s.RecordedRequests()) n += r.cmd == 301;
        return n;
    };
    EXPECT_EQ(1u, loginsAt(other)) << "one login at the other server";
    EXPECT_EQ(other.BaseUrl(), SessionContext::GetInstance().GetConfiguredServers().front());
    EXPECT_EQ(other.BaseUrl(), TFastServerDetector::GetInstance()->GetFastServerBase());
    EXPECT_EQ(other.BaseUrl(), TFastServerDetector::GetInstance()->GetCurCmdDomain());
    // The runner left the settings alone; the receiver writes them on its own thread.
    ServerConfig* config = AppConfig::GetServerConfig();
    const std::string before = config->GetFirstServerUrl();
    EXPECT_NE(other.BaseUrl(), before);
    EXPECT_EQ(other.BaseUrl(), result->redirectedTo);
    ApplyLoginRedirect(*result);
    EXPECT_EQ(other.BaseUrl(), config->GetFirstServerUrl());
    config->SetFirstServerUrl(before);

    // Server B sends the client back to B: the second visit ends the attempt.
    FastServerDetectorTestAccess::Reset();
    SessionContext::GetInstance().SetConfiguredServers({service.BaseUrl()});
    service.SetLoginRedirect(other.BaseUrl());
    other.SetLoginRedirect(other.BaseUrl());
    other.ClearRecordedRequests();
    service.ClearRecordedRequests();
    auto loop = RunLogin(loginer, Attempt());
    ASSERT_NE(nullptr, loop);
    EXPECT_FALSE(loop->success);
    EXPECT_EQ("登录超时，请检查您的网络连接并重试！", loop->message);
    EXPECT_EQ(1u, Requests(301).size());
    EXPECT_EQ(1u, loginsAt(other)) << "two requests in all: A, then B, whose redirect to B is seen";
    other.Stop();
}

TEST_F(LoginerTest, SecondLoginWhileOneRunsIsDroppedAndReLoginSkipsDetection) {
    LoginSettingsValues slow = LoginSettings::Get();
    slow.detectionPollMs = 200;
    LoginSettings::Set(slow);
    Loginer loginer;
    std::atomic<int> done{0};
    loginer.SetOnLoginDone([&](Loginer*, std::unique_ptr<LoginDoneEventArgs>) { ++done; });
    EXPECT_TRUE(loginer.Login(Attempt()));
    EXPECT_FALSE(loginer.Login(Attempt())) << "the first still waits for detection";
    ASSERT_TRUE(loop.RunUntil([&] { return done == 1; }, 10s));
    ASSERT_TRUE(loginer.WaitIdle(5000));
    EXPECT_EQ(1u, Requests(342).size());

    LoginAttempt again = Attempt();
    again.reLogin = true;
    again.onir = "1";
    EXPECT_TRUE(loginer.Login(again)) << "a new attempt starts once the first has ended";
    ASSERT_TRUE(loop.RunUntil([&] { return done == 2; }, 10s));
    ASSERT_TRUE(loginer.WaitIdle(5000));
    EXPECT_EQ(1u, Requests(342).size()) << "a re-login does not detect again";
    auto logins = Requests(301);
    ASSERT_EQ(2u, logins.size());
    EXPECT_EQ("1", logins[1].Param("reLogin"));
    EXPECT_EQ("1", logins[1].Param("onir"));
}
