#pragma once
// Named worker pools: one FIFO queue each, taken in order by the pool's workers.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using Task = std::function<void()>;

class ThreadPool {
public:
    ThreadPool(std::string name, int threads);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Queues the task. A description holding one of the filter texts ("supress",
    // "fresh_chater_count", "get_wait_for_call") is dropped while an equal one still waits.
    // Returns false when the task was dropped or the pool is stopped.
    bool Submit(Task task, const std::string& description);
    // Signals the workers to end after their current task and joins them; waiting tasks
    // are discarded.
    void Stop();

    const std::string& Name() const { return m_name; }
    size_t Pending() const;
    bool Stopped() const;

    static bool IsFilteredDescription(const std::string& description);

private:
    struct Item {
        Task task;
        std::string description;
    };
    void WorkerLoop();

    std::string m_name;
    mutable std::mutex m_lock;
    std::condition_variable m_cv;
    std::deque<Item> m_queue;
    std::vector<std::thread> m_workers;
    bool m_stopping = false;
};

// Runs a task at a due time on its own thread; the "after" pool behind dispatch_main_after.
class DelayedPool {
public:
    explicit DelayedPool(std::string name);
    ~DelayedPool();
    // Runs the task after delayMs (negative counts as 0); false once stopped.
    bool Schedule(Task task, int64_t delayMs);
    void Stop();
    size_t Pending() const;

private:
    void Loop();
    std::string m_name;
    mutable std::mutex m_lock;
    std::condition_variable m_cv;
    std::vector<std::pair<int64_t, std::pair<unsigned long long, Task>>> m_items;  // due, (seq, task)
    unsigned long long m_seq = 0;
    std::thread m_thread;
    bool m_stopping = false;
};
