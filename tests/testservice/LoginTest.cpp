#include "ServiceTestSupport.h"

using namespace std::chrono_literals;
using tstest::LoginRequest;
using tstest::MsgAttr;
using tstest::ServiceTest;
using tstest::SessionCookie;

namespace {

LoginRequest With(void (*change)(LoginRequest&)) {
    LoginRequest r;
    change(r);
    return r;
}

}  // namespace

TEST_F(ServiceTest, LoginAcceptsTheRightHashAndRefusesEveryWrongOne) {
    struct Case {
        const char* what;
        LoginRequest request;
        bool accepted;
    };
    const Case cases[] = {
        {"right password", LoginRequest{}, true},
        {"account in other case", With([](LoginRequest& r) {
             r.account = "ALICE";
             r.company = "Acme";
         }),
         true},
        {"wrong password", With([](LoginRequest& r) { r.password = "nope"; }), false},
        {"other salt", With([](LoginRequest& r) { r.salt = "another salt 20 char"; }), false},
        {"unknown account", With([](LoginRequest& r) { r.account = "mallory"; }), false},
        {"other company", With([](LoginRequest& r) { r.company = "other"; }), false},
        {"stale timestamp", With([](LoginRequest& r) { r.timestamp = "1000000000000"; }), false},
        {"timestamp not a number", With([](LoginRequest& r) { r.timestamp = "12ab"; }), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto res = Get(c.request.Path());
        ASSERT_TRUE(res);
        EXPECT_EQ(200, res->status);
        EXPECT_EQ(c.accepted ? "1" : "0", MsgAttr(res->body, "rtp")) << res->body;
        EXPECT_EQ(c.accepted, !SessionCookie(res).empty());
    }
}

TEST_F(ServiceTest, LoginReplyCarriesTheOperatorAndItsGrants) {
    LoginRequest request;
    request.status = "2";
    const auto res = Get(request.Path());
    ASSERT_TRUE(res);
    const std::string& xml = res->body;
    EXPECT_EQ(0u, xml.find("<r><msg tp=\"808\" tm=\"")) << xml;
    EXPECT_EQ("op1", MsgAttr(xml, "oid"));
    EXPECT_EQ("5", MsgAttr(xml, "ptp"));
    EXPECT_EQ("2", MsgAttr(xml, "sta"));
    EXPECT_EQ("1_1,101_1", MsgAttr(xml, "plg"));
    EXPECT_EQ("12_7", MsgAttr(xml, "fun"));
    EXPECT_EQ("1100", MsgAttr(xml, "nav"));
    EXPECT_EQ("20000", MsgAttr(xml, "connectTimeout"));
    EXPECT_EQ("127.0.0.1:" + std::to_string(service.Port()), MsgAttr(xml, "cmdDomains"));
    EXPECT_EQ(service.BaseUrl(), MsgAttr(xml, "server"));

    const auto session = service.SessionOf("alice");
    ASSERT_TRUE(session);
    EXPECT_EQ(session->id, SessionCookie(res));
    EXPECT_EQ(session->appKey, MsgAttr(xml, "appKey"));
    EXPECT_EQ(2, session->status);
    EXPECT_NE(std::string::npos, res->get_header_value("Set-Cookie").find("HttpOnly"));
}

TEST_F(ServiceTest, StatusQueryAnswersTheChoicesWithoutASession) {
    LoginRequest request;
    request.status = "0";
    request.statusQuery = true;
    const auto res = Get(request.Path());
    ASSERT_TRUE(res);
    EXPECT_EQ("1", MsgAttr(res->body, "rtp"));
    EXPECT_EQ("chat,wos", MsgAttr(res->body, "accountTypes"));
    EXPECT_EQ("1", MsgAttr(res->body, "isAdmin"));
    EXPECT_EQ("<absent>", MsgAttr(res->body, "oid"));
    EXPECT_TRUE(SessionCookie(res).empty());
    EXPECT_TRUE(service.Sessions().empty());
}

TEST_F(ServiceTest, CommandsNeedTheSessionOfALogin) {
    const std::string session = Login();
    ASSERT_FALSE(session.empty());
    const std::string path = "/OperatorServer?cmd=325&tm=1";
    struct Case {
        const char* what;
        std::string cookie;
        std::string extra;
        int status;
    };
    const Case cases[] = {
        {"cookie", session, "", 200},
        {"HttpSession parameter", "", "&HttpSession=" + session, 200},
        {"no session", "", "", 400},
        {"unknown session", "0123456789ABCDEF0123456789ABCDEF", "", 400},
        {"session with a foreign appKey", session, "&appKey=Kforeign", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto res = Get(path + c.extra, c.cookie);
        ASSERT_TRUE(res);
        EXPECT_EQ(c.status, res->status) << res->body;
    }
    // Hook parameters that are not the session's show in the log; the command still runs.
    EXPECT_EQ(200, Get(path + "&companyID=other&operatorIDEx=op9", session)->status);
    EXPECT_TRUE(service.Log().Contains("names company \"other\""));
    EXPECT_TRUE(service.Log().Contains("names operator \"op9\""));
    // After logout the session is gone.
    ASSERT_TRUE(Get("/OperatorServer?cmd=302", session));
    EXPECT_EQ(400, Get(path, session)->status);
}

TEST_F(ServiceTest, NewLoginEndsTheOperatorsOlderSession) {
    const std::string first = Login();
    const std::string second = Login();
    ASSERT_NE(first, second);
    EXPECT_EQ(400, Get("/OperatorServer?cmd=303&lastMsgTime=-1", first)->status);
    EXPECT_EQ(200, Get("/OperatorServer?cmd=303&lastMsgTime=-1", second)->status);
}

TEST_F(ServiceTest, VerificationCodeGuardsTheLoginOfAnAccountThatNeedsIt) {
    testservice::Account carol;
    carol.account = "carol";
    carol.operatorId = "op3";
    carol.needVerifyCode = true;
    service.AddAccount(carol, "carol-pw");
    service.SetVerificationCode("1357");
    LoginRequest request;
    request.account = "carol";
    request.password = "carol-pw";

    auto res = Get(request.Path());
    EXPECT_EQ("0", MsgAttr(res->body, "rtp"));
    EXPECT_EQ("1", MsgAttr(res->body, "vers"));

    // The picture request goes without hooks and without a session.
    const auto picture = Get("/OperatorServer?cmd=3100");
    ASSERT_TRUE(picture);
    Json::Value json;
    ASSERT_TRUE(tstest::ParseJson(picture->body, json)) << picture->body;
    EXPECT_EQ("200", json["code"].asString());
    const std::string key = json["data"]["verKey"].asString();
    const std::string image = json["data"]["image"].asString();
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(0u, image.find("data:image/png;base64,iVBORw0KGgo")) << "a PNG data URL";

    request.verKey = key;
    request.verCode = "0000";
    EXPECT_EQ("0", MsgAttr(Get(request.Path())->body, "rtp")) << "wrong code";
    request.verCode = "1357";
    EXPECT_EQ("0", MsgAttr(Get(request.Path())->body, "rtp")) << "a key works once, even after a wrong code";

    const auto second = Get("/OperatorServer?cmd=3100&verKey=" + key);
    ASSERT_TRUE(tstest::ParseJson(second->body, json));
    request.verKey = json["data"]["verKey"].asString();
    res = Get(request.Path());
    EXPECT_EQ("1", MsgAttr(res->body, "rtp")) << res->body;
}

TEST_F(ServiceTest, LoginRedirectChainEndsAtTheServerThatSignsIn) {
    testservice::TestService home;
    home.SetCompany("acme");
    testservice::Account alice;
    alice.account = "alice";
    alice.operatorId = "op1";
    home.AddAccount(alice, "alice-pw");
    ASSERT_TRUE(home.Start());
    testservice::TestService middle;
    middle.SetLoginRedirect(home.BaseUrl());
    ASSERT_TRUE(middle.Start());
    service.SetLoginRedirect(middle.BaseUrl());

    std::string server = service.BaseUrl();
    std::string answer;
    for (int hop = 0; hop < 5; ++hop) {  // bounded, as the client must be
        httplib::Client client(server);
        const auto res = client.Get(LoginRequest{}.Path().c_str());
        ASSERT_TRUE(res);
        answer = res->body;
        if (MsgAttr(answer, "rtp") != "2") {
            break;
        }
        server = MsgAttr(answer, "server");
    }
    EXPECT_EQ(home.BaseUrl(), server);
    EXPECT_EQ("1", MsgAttr(answer, "rtp"));
    EXPECT_TRUE(home.SessionOf("op1"));
    EXPECT_FALSE(service.SessionOf("op1"));
}
