#include <thread>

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

}  // namespace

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
    service.AddFault(FaultRule::Command(327, FaultKind::DelayOnly).WithDelay(20000));
    std::thread caller([port = service.Port()] { Probe(port); });
    std::this_thread::sleep_for(200ms);  // the answer is now asleep in the service
    const auto started = std::chrono::steady_clock::now();
    service.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    caller.join();
}
