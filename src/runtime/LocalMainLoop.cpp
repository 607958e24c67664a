/*
 * Queues tasks under one mutex and runs them, oldest first, on whichever thread calls Run,
 * ProcessPending or RunUntil. The mutex is free while a task runs, so a task may itself call Post
 * or Quit. The stored thread id only answers IsMainThread; it does not decide where tasks run.
 */
#include "runtime/LocalMainLoop.h"

#include <exception>

LocalMainLoop::LocalMainLoop() : m_owner(std::this_thread::get_id()) {}

void LocalMainLoop::AdoptCurrentThread() {
    std::lock_guard<std::mutex> g(m_lock);
    m_owner = std::this_thread::get_id();
}

bool LocalMainLoop::IsMainThread() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_owner == std::this_thread::get_id();
}

bool LocalMainLoop::Post(Task task) {
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_tasks.push_back(std::move(task));
    }
    m_cv.notify_all();
    return true;
}

void LocalMainLoop::RunOne(Task& task) {
    try {
        task();
    } catch (...) {
        // dispatch_main wraps its tasks; anything else posted directly must not end the loop
    }
}

void LocalMainLoop::Run() {
    std::unique_lock<std::mutex> g(m_lock);
    while (!m_quit) {
        if (m_tasks.empty()) {
            // Quit and spurious wake-ups also end this wait, so both conditions are tested again.
            m_cv.wait(g);
            continue;
        }
        Task t = std::move(m_tasks.front());
        m_tasks.pop_front();
        g.unlock();
        RunOne(t);
        // Destroys the captures while unlocked: a destructor that posts would otherwise deadlock
        // on m_lock.
        t = nullptr;
        g.lock();
    }
    // Lets Run be called again; tasks still queued stay for that call.
    m_quit = false;
}

void LocalMainLoop::Quit() {
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_quit = true;
    }
    m_cv.notify_all();
}

int LocalMainLoop::ProcessPending() {
    std::deque<Task> batch;
    {
        std::lock_guard<std::mutex> g(m_lock);
        // Tasks posted during the batch wait for the next call, so a task that reposts itself
        // cannot loop here.
        batch.swap(m_tasks);
    }
    int n = 0;
    for (auto& t : batch) {
        RunOne(t);
        ++n;
    }
    return n;
}

bool LocalMainLoop::RunUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (pred()) return true;
        Task t;
        {
            std::unique_lock<std::mutex> g(m_lock);
            if (m_tasks.empty()) {
                if (std::chrono::steady_clock::now() >= deadline) return pred();
                // pred may change without a notify, so it is polled: a 25 ms time-out with no
                // tasks wakes at about 10, 20 and 25 ms.
                m_cv.wait_until(
                    g, std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(10)));
                continue;
            }
            t = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        RunOne(t);
    }
}
