#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <thread>

#include "forms/UnitMainDispatchRunnerForm.h"

namespace {

QApplication& App() {
    static int argc = 1;
    static char arg0[] = "test_forms";
    static char* argv[] = {arg0, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

TEST(MainDispatchRunnerForm, RunsPostedAndSentTasksOnUiThread) {
    App();
    RestartDispatchQueuesForTest();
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

TEST(MainDispatchRunnerForm, ClearsTargetWhenDestroyed) {
    App();
    {
        TMainDispatchRunnerForm runner;
        dispatch_set_main_window(&runner);
        EXPECT_EQ(dispatch_get_main_window(), &runner);
    }
    EXPECT_EQ(dispatch_get_main_window(), nullptr);
}

}  // namespace
