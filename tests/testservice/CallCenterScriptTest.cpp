#include <json/json.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "CallCenterCommands.h"
#include "CommandContext.h"
#include "CommandLine.h"
#include "ServiceTestSupport.h"
#include "TestService.h"

namespace callcenterscripttest {
namespace {

class CallCenterScript : public tstest::ServiceTest {
protected:
    // The page's settings are the process's: another test (the day's script) may have set them.
    void SetUp() override {
        testservice::CallCenterCommands::ClearEvents();
        testservice::CallCenterCommands::SetIdleRetryMs(1000);
        tstest::ServiceTest::SetUp();
    }
    void TearDown() override {
        testservice::CallCenterCommands::ClearEvents();
        testservice::CallCenterCommands::SetIdleRetryMs(1000);
        tstest::ServiceTest::TearDown();
    }
    Json::Value Next(const std::string& query = "") {
        const auto res = Get("/callcenter/next" + query);
        Json::Value out;
        EXPECT_TRUE(res && res->status == 200);
        if (res) {
            EXPECT_TRUE(Json::Reader().parse(res->body, out)) << res->body;
        }
        return out;
    }
};

// The scripted call: every operator gets the call-center switch and a seat in the login answer;
// every document of the page is handed the seat's login request on its first ask (a reloaded
// page asks again), and the queue a ring after the delay, then nothing.
TEST_F(CallCenterScript, ASeatAndItsCallComeFromTheScript) {
    ASSERT_TRUE(service.LoadWorld(VOSTREL_SOURCE_DIR "/testservice/data"));
    testservice::CallCenterCommands::EnableScriptedCall(service.GetWorld(), 7);
    tstest::LoginRequest alice;
    alice.company = "demo";
    alice.account = "alice";
    alice.password = "alice-pass";
    const auto seat = service.GetWorld().Accounts().Find("demo", "alice");
    ASSERT_TRUE(seat);
    ASSERT_EQ(seat->ccNo.rfind("80", 0), 0u) << seat->ccNo;
    const auto res = Get(alice.Path());
    ASSERT_TRUE(res);
    EXPECT_NE(res->body.find("ccNo=\"" + seat->ccNo + "\""), std::string::npos) << res->body;
    EXPECT_NE(res->body.find("142_1"), std::string::npos);
    for (int document = 0; document < 2; ++document) {
        const Json::Value login = Next("?first=1");
        EXPECT_EQ(login["event"].asString(), "startAutoLogin") << document;
        EXPECT_EQ(login["delayMs"].asInt(), 500);
    }
    const Json::Value ring = Next();
    EXPECT_EQ(ring["event"].asString(), "ring");
    EXPECT_EQ(ring["param"].asString(), "1");
    EXPECT_EQ(ring["delayMs"].asInt(), 7000);
    EXPECT_EQ(ring["ringOutMs"].asInt(), testservice::CallCenterCommands::kScriptedRingOutMs)
        << "unanswered, the scripted call ends as a service's would";
    EXPECT_TRUE(Next().empty());
    // With a shorter wait than the usual second an empty ask is held until an event is queued
    // (at most a quarter second) and says so; with the usual second it is answered at once.
    testservice::CallCenterCommands::SetIdleRetryMs(50);
    const auto from = std::chrono::steady_clock::now();
    const Json::Value soon = Next();
    const auto roundTripUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - from)
            .count();
    EXPECT_TRUE(soon["held"].asBool());
    EXPECT_FALSE(soon.isMember("event"));
    const auto log = service.RecordedRequests();
    ASSERT_FALSE(log.empty());
    // Held for its whole quarter second, which the stand-in's part of the round trip leaves out.
    EXPECT_LE(log.back().handledUs + 200000, roundTripUs) << "the hold is not counted as the stand-in's work";
    // An event queued while an ask is held answers it at once.
    std::thread queue([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        testservice::CallCenterCommands::QueueEvent("ring", "4", 0);
    });
    const Json::Value rung = Next();
    queue.join();
    EXPECT_EQ(rung["event"].asString(), "ring");
    EXPECT_EQ(rung["param"].asString(), "4");
    EXPECT_FALSE(rung.isMember("held"));
    EXPECT_FALSE(rung.isMember("ringOutMs")) << "a queued ring rings until the page ends it";
    testservice::CallCenterCommands::SetIdleRetryMs(1000);
    EXPECT_TRUE(Next().empty());
    testservice::CallCenterCommands::ClearEvents();
    EXPECT_TRUE(Next("?first=1").empty()) << "without the scripted call a document asks for nothing";
    // The login on load alone: every document asks for the seat, and no call follows.
    testservice::CallCenterCommands::AskForLoginOnLoad();
    EXPECT_EQ(Next("?first=1")["event"].asString(), "startAutoLogin");
    EXPECT_TRUE(Next().empty());
    testservice::CallCenterCommands::ClearEvents();
    // Enabling twice keeps one switch and the seat already given.
    testservice::CallCenterCommands::EnableScriptedCall(service.GetWorld(), 0);
    const auto again = service.GetWorld().Accounts().Find("demo", "alice");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->fun.find("142_1"), again->fun.rfind("142_1"));
    EXPECT_EQ(again->ccNo, seat->ccNo);
}

// The page's line time (answer to connection, refusal to end) is served in the page: the usual
// 100 ms as the file has it, another once set, from 0 (at once) up to ten seconds.
TEST(CallCenterScriptPage, ServedWithTheLineTime) {
    testservice::TestServiceOptions options;
    options.pagesDir = VOSTREL_SOURCE_DIR "/testservice/pages";
    testservice::TestService service(options);
    ASSERT_TRUE(service.Start()) << service.LastError();
    httplib::Client client(testservice::kLoopbackHost, service.Port());
    struct Restore {
        ~Restore() { testservice::CallCenterCommands::SetLinkMs(100); }
    } restore;
    for (auto [set, served] : {std::pair{100, "100"}, std::pair{0, "0"}, std::pair{-5, "0"},
                               std::pair{250, "250"}, std::pair{99999, "10000"}}) {
        testservice::CallCenterCommands::SetLinkMs(set);
        const auto page = client.Get("/OperatorServer?cmd=3048&pageKey=1037");
        ASSERT_TRUE(page);
        ASSERT_EQ(page->status, 200);
        EXPECT_NE(page->body.find(std::string("var ccLinkMs = ") + served + ";"), std::string::npos) << set;
        EXPECT_EQ(page->body.find("var ccLinkMs"), page->body.rfind("var ccLinkMs")) << "one line only";
    }
}

// A held answer ends when what it waits for comes, when its time is up, or when the service
// stops, whichever is first; the time it held is kept apart from the handler's work.
TEST(CallCenterScriptHold, EndsOnItsEventItsTimeOrTheStop) {
    testservice::ServiceLog log;
    testservice::World world(log);
    testservice::RecordedRequest request;
    testservice::Answer answer;
    testservice::CommandContext ctx(world, log, request, answer);
    std::mutex lock;
    std::condition_variable wake;
    std::atomic<bool> ready{false}, stop{false};
    ctx.stopping = [&] { return stop.load(); };
    std::unique_lock<std::mutex> held(lock);
    EXPECT_FALSE(ctx.Hold(wake, held, 60, [&] { return ready.load(); }));
    EXPECT_GE(ctx.heldUs, 60000);
    // A hold of an hour ends on its event, or on the stop (returning false); the test's time-out
    // guards a hold that waits out its time.
    constexpr int kHour = 3600 * 1000;
    for (std::atomic<bool>* flag : {&ready, &stop}) {
        held.unlock();
        std::thread later([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            {
                std::lock_guard<std::mutex> g(lock);
                *flag = true;
            }
            wake.notify_all();
        });
        held.lock();
        EXPECT_EQ(ctx.Hold(wake, held, kHour, [&] { return ready.load(); }), flag == &ready);
        held.unlock();
        later.join();
        held.lock();
        ready = false;
    }
}

TEST(CallCenterScriptOption, SecondsFromZeroToAnHour) {
    for (auto [text, ok] :
         {std::pair{"0", true}, {"3600", true}, {"3601", false}, {"-1", false}, {"x", false}}) {
        testservice::CommandLine line;
        std::string error;
        EXPECT_EQ(line.Parse({"--scripted-call", text}, error), ok) << text;
        if (ok) {
            EXPECT_EQ(line.scriptedCallSeconds, std::stoi(text));
        } else {
            EXPECT_NE(error.find("--scripted-call"), std::string::npos) << error;
        }
    }
    testservice::CommandLine none;
    std::string error;
    ASSERT_TRUE(none.Parse({}, error));
    EXPECT_EQ(none.scriptedCallSeconds, -1);
}

}  // namespace
}  // namespace callcenterscripttest
