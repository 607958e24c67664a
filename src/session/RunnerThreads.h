#pragma once
// The threads of short-lived runners (login attempts, proxy tests): each runner sets its done
// flag as its last step; finished threads are joined on the next start or on stop.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Quillmead::Vostrel {

class RunnerThreads {
public:
    RunnerThreads() = default;
    ~RunnerThreads() { JoinFinished(true); }
    RunnerThreads(const RunnerThreads&) = delete;
    RunnerThreads& operator=(const RunnerThreads&) = delete;

    // Starts fn on a thread of its own.
    void Start(std::function<void()> fn);
    // Joins the finished threads, or all of them. A thread that ends its own owner (a handler
    // destroying it) is detached instead of joining itself.
    void JoinFinished(bool all);
    // Waits until no thread is left; false on time-out.
    bool WaitIdle(int timeoutMs);

private:
    struct Entry {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex m_lock;
    std::vector<Entry> m_threads;
};

}  // namespace Quillmead::Vostrel
