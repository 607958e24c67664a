#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "runtime/Dispatch.h"
#include "runtime/DispatchTestAccess.h"
#include "runtime/LocalMainLoop.h"

using namespace std::chrono_literals;

namespace {

// Runs fn on a thread of its own; a hang ends the test program with a clear line instead of
// leaving it for the runner's time-out.
void MustFinishWithin(std::chrono::milliseconds limit, const char* what, std::function<void()> fn) {
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    std::thread([fn = std::move(fn), done] {
        fn();
        done->set_value();
    }).detach();
    if (finished.wait_for(limit) != std::future_status::ready) {
        std::fprintf(stderr, "%s did not finish within %lld ms\n", what,
                     static_cast<long long>(limit.count()));
        std::abort();
    }
}

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        DispatchTestAccess::RestartQueues();
        dispatch_set_main_window(&loop);
    }
    void TearDown() override {
        dispatch_set_main_window(nullptr);
        DispatchTestAccess::RestartQueues();
    }
    LocalMainLoop loop;
};

TEST_F(DispatchTest, SerialPoolsRunInQueueOrder) {
    for (auto fn :
         {&dispatch_async_serial, &dispatch_async_message_serial, &dispatch_async_special_cmd_serial}) {
        std::mutex m;
        std::vector<int> order;
        std::promise<void> done;
        for (int i = 0; i < 50; ++i)
            fn(
                [&, i] {
                    {
                        std::lock_guard<std::mutex> g(m);
                        order.push_back(i);
                    }
                    if (i == 49) done.set_value();
                },
                "order " + std::to_string(i));
        ASSERT_EQ(done.get_future().wait_for(5s), std::future_status::ready);
        std::vector<int> expected(50);
        for (int i = 0; i < 50; ++i) expected[i] = i;
        EXPECT_EQ(order, expected);
    }
}

TEST_F(DispatchTest, DropRuleKeepsOneWaitingTaskPerFilteredDescription) {
    ThreadPool pool("test", 1);
    std::promise<void> release;
    auto gate = release.get_future().share();
    std::atomic<int> ran{0};
    ASSERT_TRUE(pool.Submit([gate] { gate.wait(); }, "blocker"));
    // While the worker is busy, equal filtered descriptions collapse to one waiting task.
    struct Case {
        std::string desc;
        bool accepted;
    } cases[] = {
        {"get_wait_for_call", true},
        {"get_wait_for_call", false},
        {"x supress y", true},
        {"x supress y", false},
        {"fresh_chater_count", true},
        {"plain", true},
        {"plain", true},
        {"fresh_chater_count 2", true},
    };
    for (const auto& c : cases) EXPECT_EQ(pool.Submit([&] { ++ran; }, c.desc), c.accepted) << c.desc;
    release.set_value();
    for (int i = 0; i < 200 && ran < 6; ++i) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(ran, 6);
    // Once the first ran, an equal description is accepted again.
    EXPECT_TRUE(pool.Submit([&] { ++ran; }, "get_wait_for_call"));
}

TEST_F(DispatchTest, ThrowingTaskIsLoggedAndWorkerGoesOn) {
    std::promise<void> done;
    dispatch_async_serial([] { throw std::runtime_error("boom"); }, "throws");
    dispatch_async_serial([] { throw 42; }, "throws unknown");
    dispatch_async_serial([&] { done.set_value(); }, "after");
    EXPECT_EQ(done.get_future().wait_for(5s), std::future_status::ready);
}

TEST_F(DispatchTest, PostedCallablesRunInOrderOnMainThread) {
    std::vector<int> order;
    auto mainId = std::this_thread::get_id();
    std::atomic<bool> offMain{false};
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            dispatch_main(
                [&, i] {
                    if (std::this_thread::get_id() != mainId) offMain = true;
                    order.push_back(i);
                },
                "posted", true);
    });
    worker.join();
    ASSERT_TRUE(loop.RunUntil([&] { return order.size() == 100; }, 5s));
    EXPECT_FALSE(offMain);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
}

TEST_F(DispatchTest, SentCallableRunsDirectlyOnMainThread) {
    bool ran = false;
    dispatch_main([&] { ran = true; }, "direct", false);
    EXPECT_TRUE(ran);
    // Posted from the main thread: runs later, after the current handler.
    bool later = false;
    dispatch_main([&] { later = true; }, "posted", true);
    EXPECT_FALSE(later);
    loop.ProcessPending();
    EXPECT_TRUE(later);
}

TEST_F(DispatchTest, SendFromWorkerWaitsForMainThread) {
    std::atomic<bool> returned{false};
    int value = 0;
    std::thread worker([&] {
        dispatch_main([&] { value = 7; }, "sent", false);
        returned = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(returned);  // blocked until the main loop runs it
    ASSERT_TRUE(loop.RunUntil([&] { return returned.load(); }, 5s));
    worker.join();
    EXPECT_EQ(value, 7);
}

TEST_F(DispatchTest, SendGivesUpAfterTimeoutAndMayRunLater) {
    // Nobody runs the loop: the sender waits, then gives up at its time-out.
    LogCapture log;
    bool ran = false;
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        dispatch_main([&] { ran = true; }, "sent", false);
        returned = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(returned) << "the sender waits for the main thread";
    worker.join();
    EXPECT_TRUE(log.Has("Error", "dispatch_main", "SendMessage to MainDispatchRunnerForm timeout ! sent"));
    EXPECT_FALSE(ran);
    loop.ProcessPending();
    EXPECT_TRUE(ran);
}

TEST_F(DispatchTest, ThrowingMainTaskDoesNotEscape) {
    bool after = false;
    dispatch_main([] { throw std::runtime_error("bad"); }, "throws", true);
    dispatch_main([&] { after = true; }, "after", true);
    loop.ProcessPending();
    EXPECT_TRUE(after);
    EXPECT_NO_THROW(dispatch_main([] { throw 1; }, "direct throws", false));
}

TEST_F(DispatchTest, DelayedTasksRunInDueOrder) {
    std::vector<int> order;
    dispatch_main_after([&] { order.push_back(3); }, "c", 0.15);
    dispatch_main_after([&] { order.push_back(1); }, "a", 0.01);
    dispatch_main_after([&] { order.push_back(2); }, "b", 0.05);
    ASSERT_TRUE(loop.RunUntil([&] { return order.size() == 3; }, 3s));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(DispatchTest, NothingRunsAfterStop) {
    std::atomic<int> ran{0};
    dispatch_main_after([&] { ++ran; }, "late", 0.05);
    StopAllDispatchQueues();
    dispatch_async([&] { ++ran; }, "async");
    dispatch_async_serial([&] { ++ran; }, "serial");
    dispatch_async_background([&] { ++ran; }, "bg");
    dispatch_main([&] { ++ran; }, "main", true);
    dispatch_main([&] { ++ran; }, "main sent", false);
    dispatch_main_after([&] { ++ran; }, "after", 0.0);
    std::this_thread::sleep_for(150ms);
    loop.ProcessPending();
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(DispatchStopping());
}

TEST_F(DispatchTest, StopDoesNotDeadlockWhenATaskQueuesMoreWork) {
    std::promise<void> started;
    std::atomic<int> ranLater{0};
    dispatch_async(
        [&] {
            started.set_value();
            // Still running when the stop joins this pool: queueing now must neither block nor run.
            std::this_thread::sleep_for(100ms);
            dispatch_async([&] { ++ranLater; }, "more");
            dispatch_async_serial([&] { ++ranLater; }, "more serial");
            dispatch_main_after([&] { ++ranLater; }, "more later", 0.0);
        },
        "queues while stopping");
    started.get_future().wait();
    MustFinishWithin(3s, "StopAllDispatchQueues", [] { StopAllDispatchQueues(); });
    EXPECT_EQ(0, ranLater.load());
}

TEST_F(DispatchTest, StopEndsAWaitingSender) {
    // Nobody runs the loop: without the stop the sender would wait its whole time-out.
    LogCapture log;
    std::atomic<bool> returned{false};
    std::thread sender([&] {
        dispatch_main([] {}, "sent before stop", false);
        returned = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(returned) << "the sender waits for the main thread";
    StopAllDispatchQueues();
    sender.join();
    EXPECT_TRUE(log.Has("Error", "dispatch_main", "given up, stopping : sent before stop"));
    // Its own task's time-out: an earlier test's sender may still log its own.
    EXPECT_FALSE(
        log.Has("Error", "dispatch_main", "SendMessage to MainDispatchRunnerForm timeout ! sent before stop"))
        << "the stop, not the time-out, ended the wait";
}

TEST_F(DispatchTest, CallablesPostedBeforeTheStopDoNotRunAfterIt) {
    std::atomic<int> ran{0};
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) dispatch_main([&] { ++ran; }, "posted before stop", true);
    });
    worker.join();
    StopAllDispatchQueues();
    loop.ProcessPending();
    EXPECT_EQ(0, ran.load());
}

TEST_F(DispatchTest, DelayedSentTaskDoesNotHoldBackLaterDueTasks) {
    // The main thread is busy (the loop does not run): a sent delayed task cannot complete,
    // yet the next due task reaches the main queue on time.
    dispatch_main_after([] {}, "sent", 0.0, false);
    dispatch_main_after([] {}, "posted", 0.05, true);
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(2, loop.ProcessPending());
}

TEST_F(DispatchTest, DelaysAreClampedAndCountedInWholeMilliseconds) {
    struct Case {
        double seconds;
        bool dueSoon;
    } cases[] = {{0.0, true},  {-5.0, true},   {std::nan(""), true}, {0.01, true},
                 {3e6, false}, {1e300, false}, {INFINITY, false}};
    std::vector<int> ran;
    for (size_t i = 0; i < std::size(cases); ++i)
        dispatch_main_after([&ran, i] { ran.push_back(static_cast<int>(i)); }, "delay", cases[i].seconds);
    loop.RunUntil([] { return false; }, 300ms);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const bool didRun = std::find(ran.begin(), ran.end(), static_cast<int>(i)) != ran.end();
        EXPECT_EQ(cases[i].dueSoon, didRun) << cases[i].seconds << " s";
    }
}

TEST_F(DispatchTest, StressManyThreadsLoseNoCallable) {
    constexpr int kThreads = 8, kPer = 500;
    std::atomic<int> onMain{0}, onPools{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kPer; ++i) {
                dispatch_main([&] { ++onMain; }, "stress", true);
                dispatch_async([&] { ++onPools; }, "stress");
            }
        });
    ASSERT_TRUE(loop.RunUntil([&] { return onMain == kThreads * kPer && onPools == kThreads * kPer; }, 20s));
    for (auto& th : threads) th.join();
}

TEST_F(DispatchTest, PostMessageToMainFormReachesSinkUntilStop) {
    std::vector<unsigned> got;
    SetMainFormMessageSink([&](unsigned m, long long, long long) {
        got.push_back(m);
        return m != 4023;
    });
    EXPECT_FALSE(PostMessageToMainForm(4023, 1, 2)) << "a message the sink does not take stays the sender's";
    EXPECT_TRUE(PostMessageToMainForm(4024, 1, 2));
    StopAllDispatchQueues();
    EXPECT_FALSE(PostMessageToMainForm(4025, 1, 2));
    SetMainFormMessageSink(nullptr);
    EXPECT_EQ(got, (std::vector<unsigned>{4023, 4024}));
}

}  // namespace
