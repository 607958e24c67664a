#include "session/WorkerThread.h"

#include <thread>

#include "runtime/ThreadGuard.h"

namespace Quillmead::Vostrel {

namespace {
constexpr std::chrono::milliseconds kRunAgainPause{1000};
}

WorkerThread::~WorkerThread() {
    std::thread t;
    {
        std::lock_guard<std::mutex> g(m_lock);
        t.swap(m_thread);
    }
    if (!t.joinable()) return;
    if (t.get_id() == std::this_thread::get_id()) {
        // The last owner let go while Execute ran: the thread frees the object as its very last
        // step and ends right after.
        t.detach();
        return;
    }
    t.join();
}

void WorkerThread::Start() {
    if (m_started.exchange(true)) return;
    std::shared_ptr<WorkerThread> self = shared_from_this();
    std::lock_guard<std::mutex> g(m_lock);
    m_thread = std::thread([self]() mutable {
        // An exception Execute lets out is logged and the work goes on: Execute runs again after
        // a pause, until the thread is told to end.
        while (!RunGuarded("WorkerThread::Execute", [&self] { self->Execute(); }) && !self->Terminated()) {
            self->ExecuteFailed();
            self->Sleep(kRunAgainPause);
            if (self->Terminated()) break;
        }
        {
            std::lock_guard<std::mutex> g(self->m_lock);
            self->m_finished = true;
        }
        self->m_cv.notify_all();
        self.reset();  // the last owner frees the object here, on its own thread
    });
}

void WorkerThread::Join() {
    std::thread t;
    {
        std::lock_guard<std::mutex> g(m_lock);
        t.swap(m_thread);
    }
    if (t.joinable() && t.get_id() == std::this_thread::get_id()) {
        // Join from Execute itself: nothing to wait for; the owner joins it later.
        std::lock_guard<std::mutex> g(m_lock);
        m_thread.swap(t);
        return;
    }
    if (t.joinable()) {
        t.join();
        return;
    }
    // Another caller is joining it, or it never started.
    WaitFor(std::chrono::hours(24 * 365));
}

void WorkerThread::Terminate() {
    m_terminated = true;
    Wake();
}

void WorkerThread::Wake() {
    {
        std::lock_guard<std::mutex> g(m_lock);
        ++m_wakeCount;
    }
    m_cv.notify_all();
}

bool WorkerThread::Sleep(std::chrono::milliseconds duration) {
    std::unique_lock<std::mutex> g(m_lock);
    unsigned long long seen = m_wakeCount;
    return !m_cv.wait_for(g, duration, [&] { return m_terminated.load() || m_wakeCount != seen; });
}

bool WorkerThread::WaitFor(std::chrono::milliseconds timeout) const {
    if (!m_started) return true;
    std::unique_lock<std::mutex> g(m_lock);
    return m_cv.wait_for(g, timeout, [&] { return m_finished.load(); });
}

}  // namespace Quillmead::Vostrel
