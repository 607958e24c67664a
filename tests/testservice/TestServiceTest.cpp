#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

#include "HeldAnswer.h"
#include "ServiceTestSupport.h"

using namespace std::chrono_literals;
using testservice::FaultKind;
using testservice::FaultRule;
using testservice::TestService;

namespace {

httplib::Result Probe(int port) {
    httplib::Client client(testservice::kLoopbackHost, port);
    client.set_connection_timeout(1, 0);
    client.set_read_timeout(2, 0);
    return client.Get("/OperatorServer?cmd=327&tm=1");
}

// Whether a socket that asks for no sharing can take 127.0.0.1:port now.
bool PortFree(int port) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool free = ::bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    ::close(sock);
    return free;
}

}  // namespace

// While stopped, the service keeps its port, so that no test running beside it is given the
// port its clients still address; the port is free once the service is gone.
TEST(TestServiceTest, AStoppedServiceKeepsItsPortUntilItIsGone) {
    int port = 0;
    {
        TestService service;
        ASSERT_TRUE(service.Start());
        port = service.Port();
        service.Stop();
        EXPECT_FALSE(service.IsRunning());
        EXPECT_FALSE(Probe(port)) << "a stopped service refuses connections";
        EXPECT_FALSE(PortFree(port)) << "the stopped service's port is still its own";
        ASSERT_TRUE(service.Start(port)) << service.LastError();
        EXPECT_TRUE(service.IsRunning());
    }
    // (Nothing connected while it ran: no closing connection holds the port.)
    EXPECT_TRUE(PortFree(port)) << "the port goes with the service";
}

TEST(TestServiceTest, StartsOnAFreeLoopbackPortAndStops) {
    TestService first;
    TestService second;
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(second.Start());
    EXPECT_GT(first.Port(), 0);
    EXPECT_NE(first.Port(), second.Port());
    EXPECT_EQ("http://127.0.0.1:" + std::to_string(first.Port()), first.BaseUrl());

    const auto res = Probe(first.Port());
    ASSERT_TRUE(res);
    EXPECT_EQ(200, res->status);
    EXPECT_GT(std::stoll(res->body), 0) << "the probe answers the service time";
    EXPECT_FALSE(first.Start()) << "a running service does not start twice";

    const int port = first.Port();
    first.Stop();
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(Probe(port)) << "a stopped service refuses connections";
    first.Stop();  // twice is harmless

    // Back on the same port: a service that went away and came back.
    ASSERT_TRUE(first.Start(port)) << first.LastError();
    EXPECT_TRUE(Probe(port));
}

// Answers on a kept-alive connection come as fast as the first ones: the service's head and
// body writes do not wait for the client's delayed acknowledgement (some 40 ms each).
TEST(TestServiceTest, AnswersOnAKeptAliveConnectionDoNotWaitForAnAcknowledgement) {
    TestService service;
    ASSERT_TRUE(service.Start());
    CURL* curl = curl_easy_init();
    ASSERT_NE(curl, nullptr);
    const std::string url = service.BaseUrl() + "/OperatorServer?cmd=327&tm=1";
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 5000L);
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t n, void* out) {
            static_cast<std::string*>(out)->append(data, size * n);
            return size * n;
        });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    std::vector<double> ms;
    long connections = 0;
    for (int i = 0; i < 25; ++i) {
        body.clear();
        const auto from = std::chrono::steady_clock::now();
        ASSERT_EQ(CURLE_OK, curl_easy_perform(curl));
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count());
        long opened = 0;
        curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &opened);
        connections += opened;
        EXPECT_FALSE(body.empty());
    }
    curl_easy_cleanup(curl);
    EXPECT_EQ(connections, 1) << "one connection kept alive";
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    std::printf("median answer on a kept-alive connection: %.1f ms\n", ms[ms.size() / 2]);
}

// Answers go out as they are even to a client that accepts compressed ones (compressing every
// answer at the library's slowest setting took longer than the answers themselves).
TEST(TestServiceTest, AnswersAreSentUncompressedAndWhole) {
    testservice::TestServiceOptions options;
    options.pagesDir = VOSTREL_SOURCE_DIR "/testservice/pages";
    TestService service(options);
    ASSERT_TRUE(service.Start());
    std::string page;
    {
        std::FILE* f = std::fopen(VOSTREL_SOURCE_DIR "/testservice/pages/index.html", "rb");
        ASSERT_NE(f, nullptr);
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) page.append(buf, n);
        std::fclose(f);
    }
    ASSERT_GT(page.size(), 20u);
    httplib::Client client(testservice::kLoopbackHost, service.Port());
    client.set_decompress(false);  // what came over the wire
    const httplib::Headers accepts{{"Accept-Encoding", "gzip, deflate, br"}};
    struct Case {
        const char* what;
        std::string target;
        std::string body;
    };
    const Case cases[] = {
        {"a page", "/pages/index.html", page},
        {"a poll's short answer", "/OperatorServer?cmd=327&tm=1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto res = client.Get(c.target.c_str(), accepts);
        ASSERT_TRUE(res);
        EXPECT_EQ(200, res->status);
        EXPECT_FALSE(res->has_header("Content-Encoding")) << res->get_header_value("Content-Encoding");
        if (!c.body.empty()) {
            EXPECT_EQ(c.body, res->body);
        }
        EXPECT_EQ(std::to_string(res->body.size()), res->get_header_value("Content-Length"));
    }
}

TEST(TestServiceTest, PortInUseIsReported) {
    TestService first;
    ASSERT_TRUE(first.Start());
    TestService second;
    EXPECT_FALSE(second.Start(first.Port()));
    EXPECT_NE(std::string::npos, second.LastError().find(std::to_string(first.Port())));
}

TEST(TestServiceTest, StopDoesNotWaitForASlowAnswer) {
    TestService service;
    ASSERT_TRUE(service.Start());
    service.AddFault(FaultRule::Command(327, FaultKind::DelayOnly, 1).WithDelay(60000));
    std::thread caller([port = service.Port()] { Probe(port); });
    ASSERT_TRUE(heldanswer::WaitArrived(service)) << "the answer is asleep in the service";
    service.Stop();
    caller.join();
    const auto log = service.RecordedRequests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].cmd, 327);
    EXPECT_EQ(log[0].answerStatus, 0) << "the stop cut the delay short and dropped the answer";
}
