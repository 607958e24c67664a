#include "runtime/Dispatch.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <utility>

#include "runtime/Loger.h"
#include "runtime/UiActivity.h"

// The stop flag and the pools; the tests restart them (tests/runtime/DispatchTestAccess.h).
namespace DispatchState {

std::atomic<bool> g_stopping{false};

std::mutex g_targetLock;  // guards the target while a task is handed to it
IMainDispatchTarget* g_target = nullptr;

std::mutex g_sinkLock;
MainFormMessageSink g_sink;

struct Pools {
    std::shared_ptr<ThreadPool> async, specialCmdSerial, serial, messageSerial, background, sessionEnd;
    std::shared_ptr<DelayedPool> after;
    Pools()
        : async(std::make_shared<ThreadPool>(kPoolAsync, 8)),
          specialCmdSerial(std::make_shared<ThreadPool>(kPoolSpecialCmdSerial, 1)),
          serial(std::make_shared<ThreadPool>(kPoolSerial, 1)),
          messageSerial(std::make_shared<ThreadPool>(kPoolMessageSerial, 1)),
          background(std::make_shared<ThreadPool>(kPoolBackground, 4)),
          sessionEnd(std::make_shared<ThreadPool>(kPoolSessionEnd, 1)),
          // "after" needs no pool of its own threads: one timer thread keeps the due tasks in
          // order and hands each to dispatch_main when it falls due.
          after(std::make_shared<DelayedPool>(kPoolAfter)) {}
    void StopAll() const {
        async->Stop();
        specialCmdSerial->Stop();
        serial->Stop();
        messageSerial->Stop();
        background->Stop();
        sessionEnd->Stop();
        after->Stop();
    }
};

// Only taken to read or replace the current set, never while a pool is stopped: a worker that
// queues more work while the pools stop must not wait for the stopper.
std::mutex g_poolsLock;

std::shared_ptr<Pools>& PoolsSlot() {
    // Never destroyed: workers may still run while static objects of other units are torn down.
    static auto* slot = new std::shared_ptr<Pools>;
    return *slot;
}

}  // namespace DispatchState

namespace {

using namespace DispatchState;

std::shared_ptr<Pools> CurrentPools() {
    std::lock_guard<std::mutex> g(g_poolsLock);
    if (!PoolsSlot()) PoolsSlot() = std::make_shared<Pools>();
    return PoolsSlot();
}

// Senders waiting for the main thread; the stop wakes them, so that none waits out its
// time-out for a main thread that no longer runs tasks.
std::mutex g_sendLock;
std::condition_variable g_sendCv;

void Submit(std::shared_ptr<ThreadPool> Pools::*which, Task task, const std::string& description) {
    if (g_stopping || !task) return;
    std::shared_ptr<Pools> pools = CurrentPools();
    (pools.get()->*which)->Submit(std::move(task), description);
}

void RunOnMain(const Task& task, const std::string& position) {
    // Queued before the stop, run after it: what it would touch may be going away.
    if (g_stopping) {
        LOG_DEBUG("dispatch_main", "stopping, not run: " + position);
        return;
    }
    try {
        task();
    } catch (const std::exception& e) {
        LOG_ERROR("dispatch_main", "Exception when run " + position + ":" + e.what());
    } catch (...) {
        LOG_ERROR("dispatch_main", "Exception when run " + position + ":unknown exception");
    }
}

struct SendState {
    bool done = false;  // guarded by g_sendLock
};

}  // namespace

ThreadPool* GetPool(const std::string& name) {
    std::shared_ptr<Pools> p = CurrentPools();
    if (name == kPoolAsync) return p->async.get();
    if (name == kPoolSpecialCmdSerial) return p->specialCmdSerial.get();
    if (name == kPoolSerial) return p->serial.get();
    if (name == kPoolMessageSerial) return p->messageSerial.get();
    if (name == kPoolBackground) return p->background.get();
    if (name == kPoolSessionEnd) return p->sessionEnd.get();
    return nullptr;
}

void dispatch_async(Task task, const std::string& description) {
    LOG_DEBUG("dispatch_async", "dispatch async " + description);
    Submit(&Pools::async, std::move(task), description);
}

void dispatch_async_serial(Task task, const std::string& position) {
    if (!task) return;
    LOG_DEBUG("dispatch_async_serial", "dispatch async serial " + position);
    Submit(&Pools::serial, std::move(task), position);
}

void dispatch_async_message_serial(Task task, const std::string& position) {
    if (!task) return;
    LOG_DEBUG("dispatch_async_message_serial", "dispatch async message serial " + position);
    Submit(&Pools::messageSerial, std::move(task), position);
}

void dispatch_async_special_cmd_serial(Task task, const std::string& description) {
    LOG_DEBUG("dispatch_async_special_cmd_serial", "dispatch async special cmd serial " + description);
    Submit(&Pools::specialCmdSerial, std::move(task), description);
}

void dispatch_async_background(Task task, const std::string& position) {
    if (!task) return;
    LOG_DEBUG("dispatch_async_background", "dispatch async background " + position);
    Submit(&Pools::background, std::move(task), position);
}

void dispatch_async_session_end(Task task, const std::string& position) {
    if (!task) return;
    LOG_DEBUG("dispatch_async_session_end", "dispatch async session end " + position);
    Submit(&Pools::sessionEnd, std::move(task), position);
}

void dispatch_set_main_window(IMainDispatchTarget* target) {
    std::lock_guard<std::mutex> g(g_targetLock);
    g_target = target;
}

IMainDispatchTarget* dispatch_get_main_window() {
    std::lock_guard<std::mutex> g(g_targetLock);
    return g_target;
}

namespace {

// Hands a posted task to the target (its lock held by the caller) and returns at once.
void PostToMain(IMainDispatchTarget& target, Task task, const std::string& position) {
    bool ok = false;
    try {
        // Work handed over from another thread may change what the windows show.
        const bool outside = !target.IsMainThread();
        ok = target.Post([task = std::move(task), position, outside] {
            if (outside) UiActivity::Note();
            RunOnMain(task, position);
        });
    } catch (const std::bad_alloc&) {
        LOG_ERROR("dispatch_main", "Failed to new function for dispatch_main");
        return;
    }
    if (!ok) LOG_ERROR("dispatch_main", "PostMessage to MainDispatchRunnerForm failed : " + position);
}

// Waits for a sent task's run, at most the time-out, and logs how it went.
void AwaitSent(const std::shared_ptr<SendState>& state, std::chrono::steady_clock::time_point start,
               const std::string& position) {
    std::unique_lock<std::mutex> sg(g_sendLock);
    g_sendCv.wait_for(sg, std::chrono::milliseconds(kDispatchSendTimeoutMs),
                      [&] { return state->done || g_stopping.load(); });
    const bool done = state->done;
    sg.unlock();
    if (!done) {
        LOG_ERROR("dispatch_main", (g_stopping ? "SendMessage to MainDispatchRunnerForm given up, stopping : "
                                               : "SendMessage to MainDispatchRunnerForm timeout ! ") +
                                       position);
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

// Sends a task from another thread: queued with the target's lock held (taken by the caller and
// released here), then waited for; the task may still run after a time-out.
void SendToMain(std::unique_lock<std::mutex>& targetLock, Task task, const std::string& position) {
    auto state = std::make_shared<SendState>();
    auto start = std::chrono::steady_clock::now();
    bool queued = g_target->Post([task = std::move(task), position, state] {
        UiActivity::Note();
        RunOnMain(task, position);
        {
            std::lock_guard<std::mutex> g(g_sendLock);
            state->done = true;
        }
        g_sendCv.notify_all();
    });
    targetLock.unlock();
    if (!queued) {
        LOG_ERROR("dispatch_main", "PostMessage to MainDispatchRunnerForm failed : " + position);
        return;
    }
    AwaitSent(state, start, position);
}

}  // namespace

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
    if (post) {
        PostToMain(*g_target, std::move(task), position);
        return;
    }
    if (g_target->IsMainThread()) {
        tg.unlock();
        RunOnMain(task, position);
        return;
    }
    SendToMain(tg, std::move(task), position);
}

int64_t DelayToMs(double delaySeconds) {
    // NaN, negative and tiny delays run at once; huge ones are clamped before the conversion,
    // which would be undefined beyond the integer's range.
    if (!(delaySeconds > 0)) return 0;
    const double ms = delaySeconds * 1000.0;
    if (ms >= static_cast<double>(kMaxDispatchDelayMs)) return kMaxDispatchDelayMs;
    return static_cast<int64_t>(ms);  // cut to whole milliseconds
}

void dispatch_main_after(Task task, const std::string& position, double delaySeconds, bool post) {
    LOG_DEBUG("dispatch_main_after", "dispatch main after " + position);
    if (g_stopping || !task) return;
    // The timer thread hands the due task over without waiting for the main thread (a sent
    // task would hold every later due task back); its caller returned long ago, so sent and
    // posted differ in nothing it could see.
    (void)post;
    std::shared_ptr<Pools> pools = CurrentPools();
    pools->after->Schedule(
        [task = std::move(task), position]() mutable { dispatch_main(std::move(task), position, true); },
        DelayToMs(delaySeconds));
}

void StopAllDispatchQueues() {
    g_stopping = true;
    { std::lock_guard<std::mutex> g(g_sendLock); }
    g_sendCv.notify_all();
    std::shared_ptr<Pools> pools;
    {
        std::lock_guard<std::mutex> g(g_poolsLock);
        pools = PoolsSlot();
    }
    // No lock is held here: a running task may still queue work (it is refused) or wait for
    // the main thread (it is woken above).
    if (pools) pools->StopAll();
}

bool DispatchStopping() {
    return g_stopping;
}

void SetMainFormMessageSink(MainFormMessageSink sink) {
    std::lock_guard<std::mutex> g(g_sinkLock);
    g_sink = std::move(sink);
}

bool PostMessageToMainForm(unsigned msg, long long wParam, long long lParam) {
    if (g_stopping) return false;
    MainFormMessageSink sink;
    {
        std::lock_guard<std::mutex> g(g_sinkLock);
        sink = g_sink;
    }
    return sink && sink(msg, wParam, lParam);
}

void PostOpenAttachmentFile(const std::string& localPath) {
    std::error_code error;
    if (localPath.empty() || !std::filesystem::is_regular_file(localPath, error)) return;
    auto text = std::make_unique<std::string>(localPath);
    if (PostMessageToMainForm(kMsgOpenAttachmentFile, 0, reinterpret_cast<long long>(text.get())))
        (void)text.release();
}
