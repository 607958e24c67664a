#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "forms/TestApp.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "runtime/DispatchTestAccess.h"

namespace {

TEST(MainDispatchRunnerForm, RunsPostedAndSentTasksOnUiThread) {
    TestApp();
    DispatchTestAccess::RestartQueues();
    TMainDispatchRunnerForm runner;
    dispatch_set_main_window(&runner);
    QThread* ui = QThread::currentThread();
    std::atomic<int> onUi{0};
    std::atomic<bool> sentReturned{false};
    std::thread worker([&] {
        for (int i = 0; i < 10; ++i)
            dispatch_main(
                [&] {
                    if (QThread::currentThread() == ui) ++onUi;
                },
                "posted", true);
        dispatch_main(
            [&] {
                if (QThread::currentThread() == ui) ++onUi;
            },
            "sent", false);
        sentReturned = true;
    });
    QElapsedTimer t;
    t.start();
    while (!sentReturned && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_TRUE(sentReturned);
    EXPECT_EQ(onUi, 11);
    dispatch_set_main_window(nullptr);
}

TEST(MainDispatchRunnerForm, RunnerGoingAwayRunsItsQueuedTasks) {
    TestApp();
    DispatchTestAccess::RestartQueues();
    std::vector<int> order;
    auto first = std::make_unique<TMainDispatchRunnerForm>();
    dispatch_set_main_window(first.get());
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) dispatch_main([&order, i] { order.push_back(i); }, "queued", true);
    });
    worker.join();
    // The main runner takes over (the login window's goes with its window) before the queue ran.
    TMainDispatchRunnerForm second;
    dispatch_set_main_window(&second);
    dispatch_main([&order] { order.push_back(3); }, "after the switch", true);
    first.reset();
    QElapsedTimer t;
    t.start();
    while (order.size() < 4 && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), order) << "none is lost, and one thread's order holds";

    // Also without a runner to take over.
    order.clear();
    {
        TMainDispatchRunnerForm last;
        dispatch_set_main_window(&last);
        dispatch_main([&order] { order.push_back(7); }, "queued", true);
        dispatch_set_main_window(nullptr);
    }
    EXPECT_EQ((std::vector<int>{7}), order);
    dispatch_set_main_window(nullptr);
}

TEST(MainDispatchRunnerForm, ClearsTargetWhenDestroyed) {
    TestApp();
    {
        TMainDispatchRunnerForm runner;
        dispatch_set_main_window(&runner);
        EXPECT_EQ(dispatch_get_main_window(), &runner);
    }
    EXPECT_EQ(dispatch_get_main_window(), nullptr);
}

}  // namespace
