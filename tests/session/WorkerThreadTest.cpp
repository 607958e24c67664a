// The guards of the session's threads: an exception the work of a worker thread lets out is
// logged, the subclass is told, and the work runs again until the thread is told to end; one of a
// runner's work is logged and the runner counts as done.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "LogCapture.h"
#include "session/RunnerThreads.h"
#include "session/WorkerThread.h"

using namespace Quillmead::Vostrel;
using namespace std::chrono_literals;

namespace {

// Fails on its first runs (`failing` of them, -1: always), first with an exception of no
// standard type, then with a standard one; afterwards it works until it is told to end.
class Flaky : public WorkerThread {
public:
    static std::shared_ptr<Flaky> Create(int failing) { return std::shared_ptr<Flaky>(new Flaky(failing)); }
    std::atomic<int> runs{0}, failures{0}, completed{0};

protected:
    explicit Flaky(int failing) : m_failing(failing) {}
    void Execute() override {
        const int run = ++runs;
        if (m_failing < 0 || run <= m_failing) {
            if (run % 2 == 1) throw 42;
            throw std::runtime_error("run " + std::to_string(run) + " failed");
        }
        while (!Terminated()) Sleep(5ms);
        ++completed;
    }
    void ExecuteFailed() noexcept override { ++failures; }

private:
    const int m_failing;
};

bool WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) std::this_thread::sleep_for(5ms);
    return done();
}

TEST(WorkerThread, AnExceptionIsLoggedAndTheWorkRunsAgain) {
    LogCapture log;
    auto thread = Flaky::Create(2);
    thread->Start();
    ASSERT_TRUE(WaitUntil([&] { return thread->runs >= 3; }));
    EXPECT_EQ(thread->failures, 2);
    EXPECT_FALSE(thread->Finished());
    EXPECT_TRUE(log.Has("Error", "WorkerThread::Execute", "no known type"));
    EXPECT_TRUE(log.Has("Error", "WorkerThread::Execute", "run 2 failed"));
    thread->Terminate();
    thread->Join();
    EXPECT_TRUE(thread->Finished());
    EXPECT_EQ(thread->runs, 3);
    EXPECT_EQ(thread->completed, 1);
}

// Told to end while it waits to run again, it ends without another run.
TEST(WorkerThread, TerminateEndsTheWaitToRunAgain) {
    auto thread = Flaky::Create(-1);
    thread->Start();
    ASSERT_TRUE(WaitUntil([&] { return thread->failures >= 1; }));
    thread->Terminate();
    thread->Join();
    EXPECT_TRUE(thread->Finished());
    EXPECT_LE(thread->runs, thread->failures + 1) << "no run after the one the stop found";
    EXPECT_EQ(thread->completed, 0);
}

TEST(RunnerThreads, AnExceptionOfARunnerIsLoggedAndItsThreadIsJoined) {
    LogCapture log;
    std::atomic<int> after{0};
    {
        RunnerThreads runners;
        runners.Start([] { throw 42; });
        runners.Start([] { throw std::runtime_error("runner failed"); });
        runners.Start([&after] { ++after; });
        EXPECT_TRUE(runners.WaitIdle(10000));
    }
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Has("Error", "RunnerThreads", "no known type"));
    EXPECT_TRUE(log.Has("Error", "RunnerThreads", "runner failed"));
}

}  // namespace
