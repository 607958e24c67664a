#pragma once
// A main loop without a window system: tasks posted to it run on the thread that calls Run
// (or ProcessPending). Used by headless programs and tests as dispatch_main's target.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "runtime/Dispatch.h"

class LocalMainLoop : public IMainDispatchTarget {
public:
    // The calling thread becomes the main thread.
    LocalMainLoop();
    bool IsMainThread() const override;
    bool Post(Task task) override;

    // Runs tasks until Quit; returns at once if Quit was called before.
    void Run();
    void Quit();
    // Runs what is queued now; returns how many ran.
    int ProcessPending();
    // Runs tasks until pred() holds or the time-out passes; returns pred().
    bool RunUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout);
    // Makes the calling thread the main thread (for a loop run on a thread of its own).
    void AdoptCurrentThread();

private:
    void RunOne(Task& task);
    std::thread::id m_owner;
    mutable std::mutex m_lock;
    std::condition_variable m_cv;
    std::deque<Task> m_tasks;
    bool m_quit = false;
};
