#include "session/RunnerThreads.h"

#include <chrono>

#include "runtime/ThreadGuard.h"

namespace Quillmead::Vostrel {

void RunnerThreads::Start(std::function<void()> fn) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread t([fn = std::move(fn), done] {
        RunGuarded("RunnerThreads", fn);
        done->store(true);
    });
    std::lock_guard<std::mutex> g(m_lock);
    m_threads.push_back(Entry{std::move(t), done});
}

void RunnerThreads::JoinFinished(bool all) {
    std::vector<Entry> toJoin;
    {
        std::lock_guard<std::mutex> g(m_lock);
        for (auto it = m_threads.begin(); it != m_threads.end();) {
            if (all || it->done->load()) {
                toJoin.push_back(std::move(*it));
                it = m_threads.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& e : toJoin) {
        if (!e.thread.joinable()) continue;
        if (e.thread.get_id() == std::this_thread::get_id())
            e.thread.detach();
        else
            e.thread.join();
    }
}

bool RunnerThreads::WaitIdle(int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        JoinFinished(false);
        {
            std::lock_guard<std::mutex> g(m_lock);
            if (m_threads.empty()) return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace Quillmead::Vostrel
