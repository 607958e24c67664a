// Completion of request addresses, the command-domain rotation and which hosts count as the
// service's own.

#include <gtest/gtest.h>

#include <boost/regex.hpp>

#include "LogCapture.h"
#include "platform/net/HttpRequestFactory.h"
#include "session/RequestHooks.h"
#include "session/ServerAddressBook.h"
#include "session/SessionContext.h"
#include "session/SessionContextTestAccess.h"

using namespace Quillmead::Vostrel;

namespace {

class RequestHooks : public ::testing::Test {
protected:
    void SetUp() override {
        SessionContext& ctx = SessionContext::GetInstance();
        SessionContextTestAccess::Reset();
        book = std::make_shared<ServerAddressBook>();
        book->SetCmdDomains({"http://cmd.example:8080", "http://cmd2.example", "https://cmd3.example"});
        book->SetFixedFastServerUrl("http://fast.example");
        book->SetAppKey("K1appkey");
        ctx.SetServerAddresses(book);
        ctx.SetConfiguredServers({"http://login.example"});
        ctx.SetFileServerUrl("http://files.example/upload?");
        ctx.SetCompanyId("C1");
        ctx.SetCurrentOperatorId("op9");
        ctx.InitServerTimestamp(1700000000000LL);
    }
    void TearDown() override { SessionContextTestAccess::Reset(); }

    // The rewritten address with its time stamp replaced by "{TM}", after checking that the
    // stamp is the server clock.
    static std::string Rewritten(const std::string& url) {
        std::string out = RewriteRequestUrl(url);
        boost::smatch m;
        static const boost::regex tm("([?&])tm=(\\d+)");
        if (boost::regex_search(out, m, tm)) {
            long long v = std::stoll(m[2]);
            EXPECT_GE(v, 1700000000000LL);
            EXPECT_LT(v, 1700000000000LL + 60000);
            out.replace(m.position(2), m.length(2), "{TM}");
        }
        return out;
    }

    std::shared_ptr<ServerAddressBook> book;
};

const std::string kDomainParams = "&tm={TM}&loginServerUrl=http%3A%2F%2Fcmd.example%3A8080";

TEST_F(RequestHooks, CompletesAddressesByTheirForm) {
    struct Case {
        const char* what;
        std::string url;
        std::string expected;
    } cases[] = {
        {"poll with placeholder", "#####/OperatorServer?cmd=303&lastMsgTime=-1",
         "http://cmd.example:8080/OperatorServer?cmd=303&lastMsgTime=-1" + kDomainParams +
             "&appKey=K1appkey&companyID=C1&operatorIDEx=op9"},
        {"relative without placeholder", "/OperatorServer?cmd=327",
         "http://fast.example/OperatorServer?cmd=327" + kDomainParams + "&companyID=C1&operatorIDEx=op9"},
        {"absolute login", "http://login.example/OperatorServer?cmd=301&lan=zh&operatorID=alice",
         "http://login.example/OperatorServer?cmd=301&lan=zh&operatorID=alice" + kDomainParams},
        {"absolute server list", "http://login.example/OperatorServer?cmd=342",
         "http://login.example/OperatorServer?cmd=342" + kDomainParams},
        {"absolute other command keeps its host", "http://cmd.example:8080/OperatorServer?cmd=3020&x=1",
         "http://cmd.example:8080/OperatorServer?cmd=3020&x=1" + kDomainParams +
             "&companyID=C1&operatorIDEx=op9"},
        {"company already given, parameter ending in Operator=",
         "#####/OperatorServer?cmd=3028&companyID=C7&Operator=op9",
         "http://cmd.example:8080/OperatorServer?cmd=3028&companyID=C7&Operator=op9" + kDomainParams +
             "&appKey=K1appkey"},
        {"placeholder twice", "#####/OperatorServer?cmd=1&u=#####",
         "http://cmd.example:8080/OperatorServer?cmd=1&u=" + kDomainParams +
             "&appKey=K1appkey&companyID=C1&operatorIDEx=op9"},
        {"file server download without a query", "http://files.example/img/a.png",
         "http://files.example/img/a.png?tm={TM}&loginServerUrl=http%3A%2F%2Fcmd.example%3A8080&companyID=C1"
         "&operatorIDEx=op9"},
        {"host named by server data", "http://cdn.other.com/pic.png?x=1", "http://cdn.other.com/pic.png?x=1"},
        {"probe of an unlisted host", "http://other.com/OperatorServer?cmd=327",
         "http://other.com/OperatorServer?cmd=327"},
    };
    for (const auto& c : cases) EXPECT_EQ(Rewritten(c.url), c.expected) << c.what;
}

TEST_F(RequestHooks, NoCurrentOperatorMeansNoOperatorParameter) {
    SessionContext::GetInstance().ClearCurrentOperator();
    EXPECT_EQ(Rewritten("#####/OperatorServer?cmd=303&lastMsgTime=5"),
              "http://cmd.example:8080/OperatorServer?cmd=303&lastMsgTime=5" + kDomainParams +
                  "&appKey=K1appkey&companyID=C1");
}

TEST_F(RequestHooks, FailedGetsMoveThroughTheCommandDomains) {
    LogCapture log;
    const std::string expected[] = {"http://cmd2.example", "https://cmd3.example", "http://cmd.example:8080"};
    for (const auto& next : expected) {
        OnRequestGetFailed();
        EXPECT_EQ(book->GetCurCmdDomain(), next);
        EXPECT_TRUE(log.Has("Info", "IndyHttpRequest Get Curr", next));
    }
    EXPECT_TRUE(log.Has("Info", "IndyHttpRequest Get failed", "http://cmd.example:8080"));
    book->SetCurCmdDomain("http://not.listed");
    OnRequestGetFailed();
    EXPECT_EQ(book->GetCurCmdDomain(), "http://cmd.example:8080");
}

TEST_F(RequestHooks, ServiceHostsAreTheConfiguredOnes) {
    SessionContext& ctx = SessionContext::GetInstance();
    struct Case {
        std::string url;
        bool service;
    } cases[] = {
        {"http://cmd.example:8080/OperatorServer?cmd=1", true},
        {"http://CMD2.example/x", true},
        {"https://cmd3.example:443/x", true},
        {"http://cmd3.example/x", false},  // another port than the listed https one
        {"http://fast.example:80/x", true},
        {"http://login.example/x", true},
        {"http://files.example/f?fid=1", true},
        {"http://cmd.example:8081/x", false},
        {"http://evil.example/?h=cmd.example:8080", false},
        {"/relative", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ctx.IsServiceUrl(c.url), c.service) << c.url;
}

TEST_F(RequestHooks, SetupAppliesHooksSessionAndTimeouts) {
    SessionContext& ctx = SessionContext::GetInstance();
    ctx.SetSessionId("sess-abcdef");
    ctx.SetHttpSettings({1234, 555, 6789});
    struct Case {
        bool withSession, withHooks;
    } cases[] = {{true, true}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        auto request = Quillmead::Net::HttpRequestFactory::CreateIndyHttpRequest(false, "");
        SetupHttpRequest(request, c.withSession, c.withHooks);
        std::string sid;
        request->GetSessionId(sid);
        EXPECT_EQ(sid, c.withSession ? "sess-abcdef" : "");
        EXPECT_EQ(static_cast<bool>(request->OnRewriteUrl), c.withHooks);
        EXPECT_EQ(static_cast<bool>(request->OnGetFailed), c.withHooks);
        EXPECT_EQ(request->GetTimeouts().readMs, 1234);
        EXPECT_EQ(request->GetTimeouts().connectMs, 555);
        EXPECT_EQ(request->GetTimeouts().totalMs, 6789);
    }
    SetupHttpRequest(static_cast<Quillmead::Net::HttpRequest*>(nullptr), true, true);  // nothing happens
}

}  // namespace

// ---- over loopback: the session goes to the service, never to a host named by server data ----

#include <httplib.h>

#include <thread>

#include "session/ServiceSession.h"

namespace {

TEST(RequestHooksLoopback, SessionCookieAndParametersStayWithTheService) {
    ServiceSession env;
    httplib::Server foreign;
    std::string foreignCookie = "unset", foreignTarget;
    foreign.Get("/pic.png", [&](const httplib::Request& req, httplib::Response& res) {
        foreignCookie = req.get_header_value("Cookie");
        foreignTarget = req.target;
        res.set_content("PNG", "image/png");
    });
    int port = foreign.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { foreign.listen_after_bind(); });
    while (!foreign.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    Quillmead::Net::HttpRequestFactory::NotifyUpdateSessionCookie(env.sessionId);
    auto request = Quillmead::Net::HttpRequestFactory::CreateIndyHttpRequest(true, "");
    PrepareHttpRequest(request, true);
    std::string answer;
    std::string picture = "http://127.0.0.1:" + std::to_string(port) + "/pic.png?size=1";
    EXPECT_TRUE(request->Get(picture, answer));
    EXPECT_EQ(foreignCookie, "");
    EXPECT_EQ(foreignTarget, "/pic.png?size=1");

    env.service.SetCannedAnswer(9902, "1");
    EXPECT_TRUE(request->Get("#####/OperatorServer?cmd=9902", answer));
    auto sent = env.service.RecordedRequests().back();
    EXPECT_TRUE(sent.sessionValid);
    EXPECT_EQ(sent.Cookie("JSESSIONID"), env.sessionId);

    // The factory's shared cookie obeys the same rule without any set-up.
    auto plain = Quillmead::Net::HttpRequestFactory::CreateIndyHttpRequest(true, "");
    foreignCookie = "unset";
    EXPECT_TRUE(plain->Get(picture, answer));
    EXPECT_EQ(foreignCookie, "");

    Quillmead::Net::HttpRequestFactory::NotifyUpdateSessionCookie("");
    request.reset();  // closes the kept-alive connections, so the server stops at once
    plain.reset();
    foreign.stop();
    serving.join();
}

TEST(RequestHooksLoopback, SessionValuesAreEncodedLikeEveryOtherValue) {
    // Ids with a blank, "&", "=", "#" and "%" would cut the address into other parameters.
    ServiceSession env("A&B C=1#%", "op&2 x");
    auto request = Quillmead::Net::HttpRequestFactory::CreateIndyHttpRequest(true, "");
    PrepareHttpRequest(request, true);
    std::string answer;
    ASSERT_TRUE(request->Get("#####/OperatorServer?cmd=303&lastMsgTime=-1", answer));
    auto poll = env.service.RecordedRequests().back();
    EXPECT_TRUE(poll.sessionValid);
    EXPECT_EQ(poll.Params("companyID"), std::vector<std::string>{"A&B C=1#%"});
    EXPECT_EQ(poll.Param("operatorIDEx"), "op&2 x");
    EXPECT_EQ(poll.Param("appKey"), env.appKey);
    for (const auto& line : env.service.LogLines()) EXPECT_EQ(line.find("names"), std::string::npos) << line;
    const std::string tail = "&companyID=A%26B+C%3D1%23%25&operatorIDEx=op%262+x";
    const std::string rewritten = RewriteRequestUrl("/x?cmd=1");
    ASSERT_GT(rewritten.size(), tail.size());
    EXPECT_EQ(rewritten.substr(rewritten.size() - tail.size()), tail);
    request.reset();
}

}  // namespace
