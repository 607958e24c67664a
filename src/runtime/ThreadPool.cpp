#include "runtime/ThreadPool.h"

#include <algorithm>
#include <chrono>

#include "runtime/Loger.h"
#include "runtime/ThreadGuard.h"

namespace {
const char* const kFilterTexts[] = {"supress", "fresh_chater_count", "get_wait_for_call"};

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A task's exception is logged, with the task's pool and description, and the worker goes on.
void RunTask(const Task& task, const std::string& pool, const std::string& description) noexcept {
    if (RunGuarded("ThreadPool", task)) return;
    try {
        LOG_ERROR("ThreadPool::" + pool, "the task was " + description);
    } catch (...) {
        // the first line said it
    }
}
}  // namespace

ThreadPool::ThreadPool(std::string name, int threads) : m_name(std::move(name)) {
    for (int i = 0; i < std::max(1, threads); ++i) m_workers.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool() {
    Stop();
}

bool ThreadPool::IsFilteredDescription(const std::string& description) {
    for (const char* f : kFilterTexts)
        if (description.find(f) != std::string::npos) return true;
    return false;
}

bool ThreadPool::Submit(Task task, const std::string& description) {
    if (!task) return false;
    LOG_DEBUG("ThreadPool::Submit", "submit task into queue: " + description);
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (m_stopping) return false;
        if (IsFilteredDescription(description)) {
            bool waiting = std::any_of(m_queue.begin(), m_queue.end(),
                                       [&](const Item& it) { return it.description == description; });
            if (waiting) {
                LOG_INFO("ThreadPool::Submit", "filter message with desc: " + description);
                return false;
            }
        }
        m_queue.push_back({std::move(task), description});
    }
    m_cv.notify_one();
    return true;
}

void ThreadPool::WorkerLoop() {
    for (;;) {
        Item item;
        {
            std::unique_lock<std::mutex> g(m_lock);
            m_cv.wait(g, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping) return;
            item = std::move(m_queue.front());
            m_queue.pop_front();
        }
        RunTask(item.task, m_name, item.description);
    }
}

void ThreadPool::Stop() {
    std::deque<Item> discarded;
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_stopping = true;
        discarded.swap(m_queue);
        workers.swap(m_workers);  // a second Stop finds none to join
    }
    m_cv.notify_all();
    for (auto& t : workers) {
        if (!t.joinable()) continue;
        if (t.get_id() == std::this_thread::get_id())
            t.detach();  // a task that stops its own pool: this thread ends after it
        else
            t.join();
    }
    // discarded tasks are destroyed here, outside the lock
}

size_t ThreadPool::Pending() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_queue.size();
}

bool ThreadPool::Stopped() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_stopping;
}

// ---------------------------------------------------------------------------

DelayedPool::DelayedPool(std::string name) : m_name(std::move(name)) {
    m_thread = std::thread([this] { Loop(); });
}

DelayedPool::~DelayedPool() {
    Stop();
}

bool DelayedPool::Schedule(Task task, int64_t delayMs) {
    if (!task) return false;
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (m_stopping) return false;
        m_items.push_back({NowMs() + std::max<int64_t>(0, delayMs), {m_seq++, std::move(task)}});
        // earliest first; equal due times keep their order of scheduling
        std::push_heap(m_items.begin(), m_items.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second.first > b.second.first;
        });
    }
    m_cv.notify_one();
    return true;
}

void DelayedPool::Loop() {
    auto cmp = [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second.first > b.second.first;
    };
    std::unique_lock<std::mutex> g(m_lock);
    while (!m_stopping) {
        if (m_items.empty()) {
            m_cv.wait(g);
            continue;
        }
        int64_t due = m_items.front().first;
        int64_t now = NowMs();
        if (due > now) {
            m_cv.wait_for(g, std::chrono::milliseconds(due - now));
            continue;
        }
        std::pop_heap(m_items.begin(), m_items.end(), cmp);
        Task task = std::move(m_items.back().second.second);
        m_items.pop_back();
        g.unlock();
        RunTask(task, m_name, "delayed task");
        task = nullptr;
        g.lock();
    }
}

void DelayedPool::Stop() {
    decltype(m_items) discarded;
    std::thread timer;
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_stopping = true;
        discarded.swap(m_items);
        timer.swap(m_thread);
    }
    m_cv.notify_all();
    if (timer.joinable()) {
        if (timer.get_id() == std::this_thread::get_id())
            timer.detach();  // a due task that stops the pools: this thread ends after it
        else
            timer.join();
    }
}

size_t DelayedPool::Pending() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_items.size();
}
