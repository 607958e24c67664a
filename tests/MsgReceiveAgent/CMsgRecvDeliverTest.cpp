// The shared receive list and the delivery thread: order, sent versus posted hand-offs, the
// wait for the main window, prompt wake-up, and what becomes of messages nobody processes.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "MsgReceiveAgent/CMsgRecvDeliver.h"
#include "MsgReceiveAgent/CMsgRecvList.h"
#include "runtime/Dispatch.h"
#include "runtime/DispatchTestAccess.h"
#include "runtime/LocalMainLoop.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgId.h"
#include "session/SessionContext.h"
#include "session/SessionContextTestAccess.h"

using namespace Quillmead::Vostrel;
using namespace std::chrono_literals;

namespace {

struct Journal {
    std::mutex lock;
    std::vector<std::string> events;
    std::atomic<int> alive{0};
    void Add(const std::string& e) {
        std::lock_guard<std::mutex> g(lock);
        events.push_back(e);
    }
    std::vector<std::string> Events() {
        std::lock_guard<std::mutex> g(lock);
        return events;
    }
};

class CountedMsg : public XvDownMessage {
public:
    CountedMsg(Journal& j, int n, bool sync = true) : journal(j), number(n) {
        synchronous = sync;
        ++journal.alive;
    }
    ~CountedMsg() override {
        --journal.alive;
        journal.Add("deleted " + std::to_string(number));
    }
    void ContinueRestore(const Quillmead::Xml::XmlNode&) override {}
    void ProcessMsg() override {
        // A message that takes its time (the queue's slice is half a millisecond).
        const auto until = std::chrono::steady_clock::now() + busy;
        while (std::chrono::steady_clock::now() < until) {
        }
        journal.Add("processed " + std::to_string(number) +
                    (mainThread && *mainThread == std::this_thread::get_id() ? "" : " off the main thread"));
    }
    Journal& journal;
    int number;
    const std::thread::id* mainThread = nullptr;
    std::chrono::microseconds busy{0};
    bool beginsASlice = false;
    bool BeginsASlice() const override { return beginsASlice; }
};

// A main thread whose posted tasks the test runs one by one, to see what the delivery thread
// handed over while it waited.
class ManualTarget : public IMainDispatchTarget {
public:
    bool IsMainThread() const override { return false; }
    bool Post(Task task) override {
        std::lock_guard<std::mutex> g(lock);
        tasks.push_back(std::move(task));
        cv.notify_all();
        return true;
    }
    size_t WaitForPending(size_t n, std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> g(lock);
        cv.wait_for(g, timeout, [&] { return tasks.size() >= n; });
        return tasks.size();
    }
    void RunFirst() {
        Task t;
        {
            std::lock_guard<std::mutex> g(lock);
            t = std::move(tasks.front());
            tasks.pop_front();
        }
        t();
    }
    std::mutex lock;
    std::condition_variable cv;
    std::deque<Task> tasks;
};

class Delivery : public ::testing::Test {
protected:
    void SetUp() override {
        DispatchTestAccess::RestartQueues();
        SessionContextTestAccess::Reset();
    }
    void TearDown() override {
        if (deliver) {
            deliver->SetStop(true);
            EXPECT_TRUE(deliver->WaitFor(3s));
        }
        dispatch_set_main_window(nullptr);
        SessionContextTestAccess::Reset();
        DispatchTestAccess::RestartQueues();
    }
    // Ends the delivery thread while the test's main thread target still exists.
    void StopDelivery() {
        deliver->SetStop(true);
        EXPECT_TRUE(deliver->WaitFor(3s));
        dispatch_set_main_window(nullptr);
    }
    LocalMainLoop loop;  // the test's thread is the main thread
    Journal journal;
    CMsgRecvList list;
    std::shared_ptr<CMsgRecvDeliver> deliver;
};

TEST_F(Delivery, ListAddAndSwap) {
    EXPECT_FALSE(list.Add(nullptr));
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_FALSE(list.Swap(nullptr));
    ASSERT_TRUE(list.Add(new CountedMsg(journal, 1)));
    ASSERT_TRUE(list.Add(std::make_unique<CountedMsg>(journal, 2)));
    MsgList batch;
    ASSERT_TRUE(list.Swap(&batch));
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(static_cast<CountedMsg*>(batch[1].get())->number, 2);
    EXPECT_EQ(list.Count(), 0u);
    {
        CMsgRecvList leftover;
        leftover.Add(new CountedMsg(journal, 3));
    }
    EXPECT_EQ(journal.Events(), std::vector<std::string>{"deleted 3"})
        << "left messages are deleted unprocessed";
}

TEST_F(Delivery, ABatchIsHandedOverAsOneTaskAndRunsInOrder) {
    ManualTarget target;
    dispatch_set_main_window(&target);
    SessionContext::GetInstance().SetMainWindowReady(true);
    list.Add(new CountedMsg(journal, 1, true));
    list.Add(new CountedMsg(journal, 2, false));
    list.Add(new CountedMsg(journal, 3, true));
    deliver = CMsgRecvDeliver::Create(&list);
    deliver->Activate();

    EXPECT_EQ(target.WaitForPending(1, 2s), 1u);
    target.RunFirst();
    EXPECT_EQ(journal.Events().size(), 6u) << "quick messages run in one turn";
    EXPECT_EQ(target.WaitForPending(1, 2s), 1u) << "then the batch's notice to the visitor list";
    StopDelivery();
    EXPECT_EQ(journal.Events(), (std::vector<std::string>{"processed 1 off the main thread", "deleted 1",
                                                          "processed 2 off the main thread", "deleted 2",
                                                          "processed 3 off the main thread", "deleted 3"}));
}

// A batch that takes long is worked through over several turns of the loop: what else was
// posted meanwhile runs between its slices, and the messages keep their order.
TEST_F(Delivery, ALongBatchLeavesTheLoopItsTurnsBetweenSlices) {
    ManualTarget target;
    dispatch_set_main_window(&target);
    SessionContext::GetInstance().SetMainWindowReady(true);
    for (int i = 1; i <= 3; ++i) {
        auto m = std::make_unique<CountedMsg>(journal, i, false);
        m->busy = std::chrono::milliseconds(2);
        list.Add(std::move(m));
    }
    deliver = CMsgRecvDeliver::Create(&list);
    deliver->Activate();
    ASSERT_EQ(target.WaitForPending(1, 2s), 1u);
    target.Post([this] { journal.Add("another task"); });
    for (int turn = 0; turn < 4; ++turn) {
        ASSERT_GE(target.WaitForPending(1, 2s), 1u) << turn;
        target.RunFirst();
    }
    EXPECT_EQ(target.WaitForPending(1, 2s), 1u) << "the batch's notice to the visitor list";
    StopDelivery();
    EXPECT_EQ(journal.Events(),
              (std::vector<std::string>{"processed 1 off the main thread", "deleted 1", "another task",
                                        "processed 2 off the main thread", "deleted 2",
                                        "processed 3 off the main thread", "deleted 3"}));
}

// A long message (a line of a chat) is not handled at the end of a slice that quick messages
// used: it begins the next turn's slice, and quick ones after it share that slice.
TEST_F(Delivery, ALongMessageBeginsASliceOfItsOwn) {
    ManualTarget target;
    dispatch_set_main_window(&target);
    SessionContext::GetInstance().SetMainWindowReady(true);
    for (int i = 1; i <= 5; ++i) {
        auto m = std::make_unique<CountedMsg>(journal, i, false);
        m->beginsASlice = i == 3 || i == 5;
        list.Add(std::move(m));
    }
    deliver = CMsgRecvDeliver::Create(&list);
    deliver->Activate();
    // A task that runs no message only posts the next slice: from the loop's next pass.
    const auto turn = [&] {
        ASSERT_GE(target.WaitForPending(1, 2s), 1u);
        const size_t before = journal.Events().size();
        target.RunFirst();
        journal.Add(journal.Events().size() == before ? "pass" : "turn");
    };
    for (int i = 0; i < 5; ++i) turn();
    StopDelivery();
    std::vector<std::string> processed;
    for (const std::string& e : journal.Events())
        if (e.rfind("deleted", 0) != 0) processed.push_back(e);
    EXPECT_EQ(processed, (std::vector<std::string>{
                             "processed 1 off the main thread", "processed 2 off the main thread", "turn",
                             "pass", "processed 3 off the main thread", "processed 4 off the main thread",
                             "turn", "pass", "processed 5 off the main thread", "turn"}));
}

// The visitor list hears of a batch once its messages are processed, not at its next timed
// refresh.
TEST_F(Delivery, AProcessedBatchAsksTheVisitorListToShowItAfterItsMessages) {
    struct Listener : IMsgBase {
        explicit Listener(Journal& j) : journal(j) {}
        void Notify(const std::shared_ptr<CData>&) override { journal.Add("visitor list"); }
        Journal& journal;
    } listener(journal);
    CMsgCenter::GetInstance()->RegMsg(MSG_UPDATE_VISITOR_INFO_TO_UI, &listener);
    ManualTarget target;
    dispatch_set_main_window(&target);
    SessionContext::GetInstance().SetMainWindowReady(true);
    list.Add(new CountedMsg(journal, 1, false));
    list.Add(new CountedMsg(journal, 2, false));
    deliver = CMsgRecvDeliver::Create(&list);
    deliver->Activate();
    ASSERT_EQ(target.WaitForPending(1, 2s), 1u);
    target.RunFirst();  // the batch
    ASSERT_EQ(target.WaitForPending(1, 2s), 1u);
    target.RunFirst();  // the notice's slice, posted from the loop's next pass
    EXPECT_EQ(journal.Events().back(), "deleted 2") << "the visitor list waits for a pass of its own";
    ASSERT_EQ(target.WaitForPending(1, 2s), 1u);
    target.RunFirst();  // its notice
    StopDelivery();
    CMsgCenter::GetInstance()->UnRegMsg(MSG_UPDATE_VISITOR_INFO_TO_UI, &listener);
    EXPECT_EQ(journal.Events(),
              (std::vector<std::string>{"processed 1 off the main thread", "deleted 1",
                                        "processed 2 off the main thread", "deleted 2", "visitor list"}));
}

TEST_F(Delivery, HoldsMessagesUntilTheMainWindowExistsAndWakesAtOnce) {
    dispatch_set_main_window(&loop);
    std::thread::id mainId = std::this_thread::get_id();
    deliver = CMsgRecvDeliver::Create(&list);
    deliver->Activate();
    for (int i = 1; i <= 3; ++i) {
        auto m = std::make_unique<CountedMsg>(journal, i, i != 2);
        m->mainThread = &mainId;
        list.Add(std::move(m));
    }
    loop.RunUntil([] { return false; }, 300ms);
    EXPECT_TRUE(journal.Events().empty()) << "nothing before the main window";

    SessionContext::GetInstance().SetMainWindowReady(true);
    ASSERT_TRUE(loop.RunUntil([&] { return journal.alive == 0; }, 3s));
    EXPECT_EQ(journal.Events(), (std::vector<std::string>{"processed 1", "deleted 1", "processed 2",
                                                          "deleted 2", "processed 3", "deleted 3"}));

    // An idle delivery thread takes a new message (its wait ends on the message: see
    // AMessageOrTheStopEndsTheWaitForMessages).
    auto m = std::make_unique<CountedMsg>(journal, 4);
    m->mainThread = &mainId;
    loop.RunUntil([] { return false; }, 100ms);
    list.Add(std::move(m));
    ASSERT_TRUE(loop.RunUntil([&] { return journal.alive == 0; }, 3s));
}

// The waits of an idle delivery thread end on what they wait for, not at their time: waits of an
// hour end at once (the test's time-out guards a wait that runs its time).
TEST_F(Delivery, AMessageOrTheStopEndsTheWaitForMessages) {
    constexpr std::chrono::hours kHour{1};
    std::atomic<bool> got{false}, waiting{false};
    std::thread waiter([&] {
        waiting = true;
        got = list.WaitForMessages(kHour);
    });
    while (!waiting) std::this_thread::yield();
    list.Add(std::make_unique<CountedMsg>(journal, 1));
    waiter.join();
    EXPECT_TRUE(got) << "the message ended the wait";
    MsgList taken;
    list.Swap(&taken);
    taken.clear();

    std::atomic<bool> stop{false};
    std::thread stopped([&] { got = list.WaitForMessages(kHour, &stop); });
    stop = true;
    list.Wake();
    stopped.join();
    EXPECT_FALSE(got) << "the stop ended the wait with nothing to take";

    std::thread window([&] { got = SessionContext::GetInstance().WaitMainWindowReady(kHour); });
    SessionContext::GetInstance().SetMainWindowReady(true);
    window.join();
    EXPECT_TRUE(got) << "the main window's readiness ended its wait";
}

TEST_F(Delivery, IdleThreadWritesNoLinesAndStops) {
    LogCapture log;
    dispatch_set_main_window(&loop);
    SessionContext::GetInstance().SetMainWindowReady(true);
    deliver = CMsgRecvDeliver::Create(&list);
    deliver->Activate();
    std::this_thread::sleep_for(1200ms);
    deliver->SetStop(true);
    EXPECT_TRUE(deliver->WaitFor(30s));
    EXPECT_EQ(log.Count("Info", "CMsgRecvDeliver::Execute", "MSG LIST CNT:"), 0);
    EXPECT_TRUE(log.Has("Info", "CMsgRecvDeliver::Execute", "thread terminated"));
    deliver.reset();
}

TEST_F(Delivery, StopEndsTheWaitForAMessageTheMainThreadDoesNotTake) {
    ManualTarget target;  // a main thread busy elsewhere: it never runs the hand-off
    dispatch_set_main_window(&target);
    SessionContext::GetInstance().SetMainWindowReady(true);
    list.Add(new CountedMsg(journal, 1, true));
    deliver = CMsgRecvDeliver::Create(&list);
    deliver->Activate();
    ASSERT_EQ(target.WaitForPending(1, 2s), 1u);
    LogCapture log;
    deliver->SetStop(true);
    deliver->Join();
    EXPECT_FALSE(log.Has("message not processed in time")) << "the stop, not the time-out, ended the wait";
    dispatch_set_main_window(nullptr);
    target.tasks.clear();  // the hand-off is dropped: its message goes with it
    EXPECT_EQ(journal.alive, 0);
}

// What a session received but its main thread had not yet run when the session's delivery ended
// is dropped, never run later (by then against another session's agent).
TEST_F(Delivery, WhatIsStillQueuedWhenTheDeliveryEndsIsDroppedUnprocessed) {
    ManualTarget target;
    dispatch_set_main_window(&target);
    SessionContext::GetInstance().SetMainWindowReady(true);
    list.Add(new CountedMsg(journal, 1, false));
    list.Add(new CountedMsg(journal, 2, false));
    deliver = CMsgRecvDeliver::Create(&list);
    deliver->Activate();
    ASSERT_EQ(target.WaitForPending(1, 2s), 1u);
    LogCapture log;
    StopDelivery();  // waits for the delivery's end, not for who lets go of it last
    EXPECT_EQ(journal.alive, 0);
    EXPECT_TRUE(log.Has("messages dropped unprocessed: the session's delivery ends"));
    while (!target.tasks.empty()) target.RunFirst();  // the drain, late
    deliver.reset();
    EXPECT_EQ(journal.Events(), (std::vector<std::string>{"deleted 1", "deleted 2"}));
}

TEST_F(Delivery, RefusedHandOffsDeleteTheMessage) {
    struct Case {
        const char* what;
        bool installTarget;
        bool stopDispatch;
    } cases[] = {{"no main thread target", false, false}, {"dispatcher stopping", true, true}};
    for (const auto& c : cases) {
        dispatch_set_main_window(c.installTarget ? &loop : nullptr);
        if (c.stopDispatch) StopAllDispatchQueues();
        CMsgRecvDeliver::Deliver(std::make_unique<CountedMsg>(journal, 7, false));
        CMsgRecvDeliver::Deliver(std::make_unique<CountedMsg>(journal, 8, true));
        loop.ProcessPending();
        EXPECT_EQ(journal.alive, 0) << c.what;
        dispatch_set_main_window(nullptr);
        DispatchTestAccess::RestartQueues();
    }
    for (const auto& e : journal.Events()) EXPECT_EQ(e.rfind("deleted", 0), 0u) << e;
}

}  // namespace
