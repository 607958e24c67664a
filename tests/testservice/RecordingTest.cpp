#include <thread>

#include "ServiceTestSupport.h"

using namespace std::chrono_literals;
using testservice::RecordedRequest;
using tstest::ServiceTest;

TEST_F(ServiceTest, RequestIsRecordedWithItsParametersHeadersAndAnswer) {
    const std::string session = Login();
    service.ClearRecordedRequests();
    httplib::Headers headers = {{"Cookie", "other=1; JSESSIONID=" + session}, {"X-Probe", "yes"}};
    // The rewrite hook adds a second "tm" and a companyID; values are percent-encoded.
    ASSERT_TRUE(
        Client().Get("/OperatorServer?cmd=325&tm=11&tm=22&companyID=acme&name=a%20b%26c&flag", headers));

    const auto all = service.RecordedRequests();
    ASSERT_EQ(1u, all.size());
    const RecordedRequest& r = all[0];
    EXPECT_EQ("GET", r.method);
    EXPECT_EQ("/OperatorServer", r.path);
    EXPECT_EQ(325, r.cmd);
    EXPECT_EQ((std::vector<std::string>{"11", "22"}), r.Params("tm"));
    EXPECT_EQ("a b&c", r.Param("name"));
    EXPECT_TRUE(r.HasParam("flag"));
    EXPECT_FALSE(r.HasParam("absent"));
    EXPECT_EQ("yes", r.Header("x-probe"));
    EXPECT_EQ(session, r.sessionId);
    EXPECT_TRUE(r.sessionValid);
    EXPECT_TRUE(r.knownCommand);
    EXPECT_EQ(200, r.answerStatus);
    EXPECT_EQ(r.answerBody, std::to_string(std::stoll(r.answerBody)));
}

TEST_F(ServiceTest, PostedFormIsRecordedSeparatelyFromTheQuery) {
    const std::string session = Login();
    httplib::Headers headers = {{"Cookie", "JSESSIONID=" + session}};
    httplib::Params form = {{"pcSound", "1"}, {"pcBubble", "0"}, {"EmailNotice", "1"}};
    ASSERT_TRUE(Client().Post("/OperatorServer?cmd=9061&tm=1", headers, form));
    const auto r = service.WaitForRequest([](const RecordedRequest& q) { return q.cmd == 9061; }, 1s);
    ASSERT_TRUE(r);
    EXPECT_EQ("POST", r->method);
    EXPECT_EQ("1", r->Form("pcSound"));
    EXPECT_EQ("0", r->Form("pcBubble"));
    EXPECT_FALSE(r->HasParam("pcSound"));
    EXPECT_FALSE(r->knownCommand);
}

TEST_F(ServiceTest, UnknownCommandGetsARecognisableAnswerAndALogLine) {
    const std::string session = Login();
    const auto res = Get("/OperatorServer?cmd=4711", session);
    ASSERT_TRUE(res);
    EXPECT_EQ(200, res->status);
    EXPECT_EQ(R"({"code":"404","msg":"unknown command 4711"})", res->body);
    EXPECT_TRUE(service.Log().Contains("unknown command 4711"));

    service.SetCannedAnswer(4711, "42");
    EXPECT_EQ("42", Get("/OperatorServer?cmd=4711", session)->body) << "a test can script any command";
    EXPECT_EQ(400, Get("/OperatorServer?cmd=4711")->status) << "but only inside a session";
}

TEST_F(ServiceTest, WaitForRequestSeesARequestThatComesLater) {
    const size_t before = service.RequestCount();
    std::thread later([this] {
        std::this_thread::sleep_for(100ms);
        Get("/OperatorServer?cmd=342&tm=1");
    });
    const auto r = service.WaitForRequest([](const RecordedRequest& q) { return q.cmd == 342; }, 5s, before);
    later.join();
    ASSERT_TRUE(r);
    EXPECT_EQ(std::string::npos, r->answerBody.find("> ")) << r->answerBody;
    EXPECT_EQ(std::string::npos, r->answerBody.find('\n')) << r->answerBody;
    EXPECT_NE(std::string::npos, r->answerBody.find("<u>" + service.BaseUrl() + "</u>"));

    EXPECT_FALSE(service.WaitForRequest([](const RecordedRequest& q) { return q.cmd == 1; }, 150ms))
        << "a request that never comes is not found";
}

TEST_F(ServiceTest, SecretsDoNotReachTheLog) {
    tstest::LoginRequest login;
    login.timestamp = tstest::NowTimestamp();  // one hash for both uses below
    const std::string path = login.Path();
    const size_t at = path.find("hashcode=") + 9;
    const std::string hash = path.substr(at, path.find('&', at) - at);
    const std::string session = Login(login);
    Get("/OperatorServer?cmd=3028&HttpSession=" + session + "&ver=-1", session);
    for (const auto& line : service.LogLines()) {
        EXPECT_EQ(std::string::npos, line.find(hash)) << line;
        EXPECT_EQ(std::string::npos, line.find(session)) << line;
    }
}

// A snapshot holds the requests recorded up to its moment: the ones after it and a clearing of
// the log leave it as it was.
TEST_F(ServiceTest, RequestSnapshotKeepsWhatWasRecordedWhenItWasTaken) {
    const std::string session = Login();
    service.ClearRecordedRequests();
    ASSERT_TRUE(Get("/OperatorServer?cmd=325&name=first", session));
    const testservice::RequestSnapshot taken = service.Requests();
    ASSERT_TRUE(Get("/OperatorServer?cmd=325&name=second", session));
    service.ClearRecordedRequests();
    ASSERT_TRUE(Get("/OperatorServer?cmd=325&name=third", session));

    std::vector<std::string> names;
    for (const RecordedRequest& r : taken) names.push_back(r.Param("name"));
    EXPECT_EQ((std::vector<std::string>{"first"}), names);
    ASSERT_EQ(1u, service.Requests().size());
    EXPECT_EQ("third", service.Requests()[0].Param("name"));
    EXPECT_EQ(service.RecordedRequests()[0].answerBody, service.Requests()[0].answerBody);
}
