#include <curl/curl.h>

#include <optional>
#include <thread>

#include "HeldAnswer.h"
#include "ServiceTestSupport.h"

using namespace std::chrono_literals;
using testservice::FaultKind;
using testservice::FaultRule;
using tstest::MsgAttr;
using tstest::ServiceTest;

TEST_F(ServiceTest, FaultsReplaceTheAnswerOfTheCommandTheyName) {
    const std::string session = Login();
    struct Case {
        const char* what;
        FaultRule rule;
        bool answered;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"bad gateway", FaultRule::Command(303, FaultKind::HttpStatus).WithStatus(502), true, 502, ""},
        {"bad request", FaultRule::Command(303, FaultKind::HttpStatus).WithStatus(400), true, 400, ""},
        {"empty body", FaultRule::Command(303, FaultKind::EmptyBody), true, 200, ""},
        {"zero", FaultRule::Command(303, FaultKind::ZeroAnswer), true, 200, "0"},
        {"dropped connection", FaultRule::Command(303, FaultKind::DropConnection), false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        service.ClearFaults();
        service.AddFault(c.rule);
        const auto other = Get("/OperatorServer?cmd=325", session);
        ASSERT_TRUE(other);
        EXPECT_GT(std::stoll(other->body), 0) << "other commands are not touched";
        const auto res = Get("/OperatorServer?cmd=303&lastMsgTime=-1", session);
        ASSERT_EQ(c.answered, static_cast<bool>(res)) << (res ? res->body : "no answer");
        if (res) {
            EXPECT_EQ(c.status, res->status);
            EXPECT_EQ(c.body, res->body);
        }
        EXPECT_EQ(c.status, service.RecordedRequests().back().answerStatus)
            << "the record shows what was played";
    }
    service.ClearFaults();
    const auto normal = Get("/OperatorServer?cmd=303&lastMsgTime=-1", session);
    ASSERT_TRUE(normal);
    EXPECT_EQ(0u, normal->body.find("<msgs><msg tp=\"851\"")) << "cleared faults leave normal answers";
}

TEST_F(ServiceTest, FaultWithALimitPlaysOnlySoManyTimes) {
    const std::string session = Login();
    service.AddFault(FaultRule::Command(325, FaultKind::ZeroAnswer, 2));
    EXPECT_EQ("0", Get("/OperatorServer?cmd=325", session)->body);
    EXPECT_EQ("0", Get("/OperatorServer?cmd=325", session)->body);
    EXPECT_NE("0", Get("/OperatorServer?cmd=325", session)->body);
}

TEST_F(ServiceTest, SlowAnswerComesAfterTheDelay) {
    const std::string session = Login();
    service.AddFault(FaultRule::Command(325, FaultKind::DelayOnly, 1).WithDelay(300));
    const auto started = std::chrono::steady_clock::now();
    std::optional<httplib::Result> res;
    std::thread slow([&] { res.emplace(Get("/OperatorServer?cmd=325", session)); });
    ASSERT_TRUE(heldanswer::WaitArrived(service)) << "the slow request came in";
    // The delay holds its own answer only: a request after it is answered first.
    const auto other = Get("/OperatorServer?cmd=327&tm=1", session);
    slow.join();
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(other);
    ASSERT_TRUE(res && *res);
    EXPECT_GT(std::stoll((*res)->body), 0);
    const auto records = service.RecordedRequests();
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[records.size() - 2].cmd, 327) << "answered while the slow one waited";
    EXPECT_EQ(records.back().cmd, 325) << "the slow answer came after the delay";
    // The record keeps the stand-in's part of the round trip: the delay, within the whole wait.
    EXPECT_GE(records.back().handledUs, 300000);
    EXPECT_LE(records.back().handledUs, std::chrono::duration_cast<std::chrono::microseconds>(took).count());
    int delayed = 0;
    for (const auto& line : service.LogLines())
        delayed += line.find("[fault: delay, 300 ms]") != std::string::npos;
    EXPECT_EQ(delayed, 1) << "the login and the other request took no delay";
}

TEST_F(ServiceTest, PathFaultHitsDownloadsAndWrongPasswordHitsTheLogin) {
    service.AddFault(FaultRule::Path("/FileServer/", FaultKind::HttpStatus).WithStatus(503));
    EXPECT_EQ(503, Get("/FileServer/f?fid=f1")->status);
    EXPECT_EQ(404, Get("/pages/none.html")->status) << "other paths are not touched";

    service.AddFault(FaultRule::Command(301, FaultKind::WrongPassword, 1));
    const tstest::LoginRequest right;
    const auto refused = Get(right.Path());
    ASSERT_TRUE(refused);
    EXPECT_EQ("0", MsgAttr(refused->body, "rtp")) << "the right password, refused once";
    EXPECT_EQ("1", MsgAttr(Get(right.Path())->body, "rtp"));
}

TEST_F(ServiceTest, DroppedConnectionIsAFailedTransferForLibcurl) {
    const std::string session = Login();
    service.AddFault(FaultRule::Command(303, FaultKind::DropConnection, 1));
    const auto fetch = [&](long& status) {
        CURL* curl = curl_easy_init();
        const std::string url = service.BaseUrl() + "/OperatorServer?cmd=303&lastMsgTime=-1";
        const std::string cookie = "JSESSIONID=" + session;
        std::string body;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_COOKIE, cookie.c_str());
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 5000L);
        curl_easy_setopt(
            curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t n, void* out) {
                static_cast<std::string*>(out)->append(data, size * n);
                return size * n;
            });
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);
        return code;
    };
    long status = 0;
    EXPECT_NE(CURLE_OK, fetch(status));
    EXPECT_EQ(CURLE_OK, fetch(status)) << "the fault played once";
    EXPECT_EQ(200, status);
}
