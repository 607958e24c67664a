#include "runtime/Dispatch.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

#include "runtime/Loger.h"

namespace {

std::atomic<bool> g_stopping{false};

std::mutex g_targetLock;  // guards the target while a task is handed to it
IMainDispatchTarget* g_target = nullptr;

std::mutex g_sinkLock;
MainFormMessageSink g_sink;

struct Pools {
    std::unique_ptr<ThreadPool> async, specialCmdSerial, serial, messageSerial, background;
    std::unique_ptr<DelayedPool> after;
    void Create() {
        async = std::make_unique<ThreadPool>(kPoolAsync, 8);
        specialCmdSerial = std::make_unique<ThreadPool>(kPoolSpecialCmdSerial, 1);
        serial = std::make_unique<ThreadPool>(kPoolSerial, 1);
        messageSerial = std::make_unique<ThreadPool>(kPoolMessageSerial, 1);
        background = std::make_unique<ThreadPool>(kPoolBackground, 4);
        // "after" needs no pool of its own threads: one timer thread keeps the due tasks in
        // order and hands each to dispatch_main when it falls due.
        after = std::make_unique<DelayedPool>(kPoolAfter);
    }
};

std::mutex g_poolsLock;

Pools& ThePools() {
    // Created on first use and never destroyed: workers may still run while static objects
    // of other units are torn down.
    static Pools* pools = [] {
        auto* p = new Pools;
        p->Create();
        return p;
    }();
    return *pools;
}

void Submit(ThreadPool* pool, Task task, const std::string& description) {
    if (g_stopping || !task || !pool) return;
    pool->Submit(std::move(task), description);
}

void RunOnMain(const Task& task, const std::string& position) {
    try {
        task();
    } catch (const std::exception& e) {
        LOG_ERROR("dispatch_main", "Exception when run " + position + ":" + e.what());
    } catch (...) {
        LOG_ERROR("dispatch_main", "Exception when run " + position + ":unknown exception");
    }
}

struct SendState {
    std::mutex lock;
    std::condition_variable cv;
    bool done = false;
};

}  // namespace

ThreadPool* GetPool(const std::string& name) {
    std::lock_guard<std::mutex> g(g_poolsLock);
    Pools& p = ThePools();
    if (name == kPoolAsync) return p.async.get();
    if (name == kPoolSpecialCmdSerial) return p.specialCmdSerial.get();
    if (name == kPoolSerial) return p.serial.get();
    if (name == kPoolMessageSerial) return p.messageSerial.get();
    if (name == kPoolBackground) return p.background.get();
    return nullptr;
}

void dispatch_async(Task task, const std::string& description) {
    LOG_DEBUG("dispatch_async", "dispatch async " + description);
    Submit(GetPool(kPoolAsync), std::move(task), description);
}

void dispatch_async_serial(Task task, const std::string& position) {
    if (!task) return;
    LOG_DEBUG("dispatch_async_serial", "dispatch async serial " + position);
    Submit(GetPool(kPoolSerial), std::move(task), position);
}

void dispatch_async_message_serial(Task task, const std::string& position) {
    if (!task) return;
    LOG_DEBUG("dispatch_async_message_serial", "dispatch async message serial " + position);
    Submit(GetPool(kPoolMessageSerial), std::move(task), position);
}

void dispatch_async_special_cmd_serial(Task task, const std::string& description) {
    LOG_DEBUG("dispatch_async_special_cmd_serial", "dispatch async special cmd serial " + description);
    Submit(GetPool(kPoolSpecialCmdSerial), std::move(task), description);
}

void dispatch_async_background(Task task, const std::string& position) {
    if (!task) return;
    LOG_DEBUG("dispatch_async_background", "dispatch async background " + position);
    Submit(GetPool(kPoolBackground), std::move(task), position);
}

void dispatch_set_main_window(IMainDispatchTarget* target) {
    std::lock_guard<std::mutex> g(g_targetLock);
    g_target = target;
}

IMainDispatchTarget* dispatch_get_main_window() {
    std::lock_guard<std::mutex> g(g_targetLock);
    return g_target;
}

void dispatch_main(Task task, const std::string& position, bool post) {
    if (g_stopping) return;
    if (!task) {
        LOG_ERROR("dispatch_main", "Failed to new function for dispatch_main");
        return;
    }

    std::unique_lock<std::mutex> tg(g_targetLock);
    if (!g_target) {
        LOG_ERROR("dispatch_main", "PostMessage to MainDispatchRunnerForm failed : " + position);
        return;
    }
    if (!post && g_target->IsMainThread()) {
        tg.unlock();
        RunOnMain(task, position);
        return;
    }

    if (post) {
        bool ok = false;
        try {
            ok = g_target->Post([task = std::move(task), position] { RunOnMain(task, position); });
        } catch (const std::bad_alloc&) {
            LOG_ERROR("dispatch_main", "Failed to new function for dispatch_main");
            return;
        }
        if (!ok) LOG_ERROR("dispatch_main", "PostMessage to MainDispatchRunnerForm failed : " + position);
        return;
    }

    // Sent: wait for the main thread, at most the time-out; the task may still run later.
    auto state = std::make_shared<SendState>();
    auto start = std::chrono::steady_clock::now();
    bool queued = g_target->Post([task = std::move(task), position, state] {
        RunOnMain(task, position);
        std::lock_guard<std::mutex> g(state->lock);
        state->done = true;
        state->cv.notify_all();
    });
    tg.unlock();
    if (!queued) {
        LOG_ERROR("dispatch_main", "PostMessage to MainDispatchRunnerForm failed : " + position);
        return;
    }
    std::unique_lock<std::mutex> sg(state->lock);
    bool done = state->cv.wait_for(sg, std::chrono::milliseconds(kDispatchSendTimeoutMs),
                                   [&] { return state->done; });
    sg.unlock();
    if (!done) {
        LOG_ERROR("dispatch_main",
                  "SendMessage to MainDispatchRunnerForm timeout !" + std::string(" ") + position);
        return;
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                  .count();
    if (ms > 100)
        LOG_WARN("dispatch_main", "SendMessage to MainDispatchRunnerForm successful : " + position +
                                      " cost too long time :" + std::to_string(ms));
    else
        LOG_DEBUG("dispatch_main", "SendMessage to MainDispatchRunnerForm successful : " + position +
                                       " cost time :" + std::to_string(ms));
}

void dispatch_main_after(Task task, const std::string& position, double delaySeconds, bool post) {
    LOG_DEBUG("dispatch_main_after", "dispatch main after " + position);
    if (g_stopping || !task) return;
    int ms = delaySeconds > 0 ? static_cast<int>(delaySeconds * 1000.0) : 0;  // cut to whole ms
    DelayedPool* after;
    {
        std::lock_guard<std::mutex> g(g_poolsLock);
        after = ThePools().after.get();
    }
    after->Schedule([task = std::move(task), position,
                     post]() mutable { dispatch_main(std::move(task), position, post); },
                    ms);
}

void StopAllDispatchQueues() {
    g_stopping = true;
    std::lock_guard<std::mutex> g(g_poolsLock);
    Pools& p = ThePools();
    p.async->Stop();
    p.specialCmdSerial->Stop();
    p.serial->Stop();
    p.messageSerial->Stop();
    p.background->Stop();
    p.after->Stop();
}

bool DispatchStopping() {
    return g_stopping;
}

void RestartDispatchQueuesForTest() {
    StopAllDispatchQueues();
    std::lock_guard<std::mutex> g(g_poolsLock);
    ThePools().Create();
    g_stopping = false;
}

void SetMainFormMessageSink(MainFormMessageSink sink) {
    std::lock_guard<std::mutex> g(g_sinkLock);
    g_sink = std::move(sink);
}

void PostMessageToMainForm(unsigned msg, long long wParam, long long lParam) {
    if (g_stopping) return;
    MainFormMessageSink sink;
    {
        std::lock_guard<std::mutex> g(g_sinkLock);
        sink = g_sink;
    }
    if (sink) sink(msg, wParam, lParam);
}
