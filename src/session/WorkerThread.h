#pragma once
// A thread object in the manner of the class library's thread class: created suspended,
// started by Start, told to end by Terminate and joined by Join. Its own thread keeps it alive
// while Execute runs, so an owner that lets go of it early cannot free it under the thread;
// owners join it before what it uses goes away. Create it with std::make_shared: Start needs a
// shared owner.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace Quillmead::Vostrel {

class WorkerThread : public std::enable_shared_from_this<WorkerThread> {
public:
    virtual ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Starts the thread the first time; later calls do nothing. An exception Execute lets out
    // is logged, ExecuteFailed runs, and after a pause Execute runs again, until Terminate.
    void Start();
    // Sets the terminate flag and wakes the thread's sleeps.
    void Terminate();
    bool Terminated() const { return m_terminated; }
    bool Started() const { return m_started; }
    bool Finished() const { return m_finished; }
    // Waits until Execute has returned (or the thread was never started); false on time-out.
    bool WaitFor(std::chrono::milliseconds timeout) const;
    // Waits until Execute has returned and joins the thread; at once when never started.
    // Tell the thread to end first (Terminate or the subclass's own stop).
    void Join();

protected:
    WorkerThread() = default;
    virtual void Execute() = 0;
    // On the thread, after Execute ended by an exception: what the failure means to the
    // program (a receiver reports its connection lost). Nothing in the base.
    virtual void ExecuteFailed() noexcept {}
    // Sleeps up to `duration`; returns early (false) once Terminate or Wake was called.
    bool Sleep(std::chrono::milliseconds duration);
    // Ends a Sleep under way.
    void Wake();

private:
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_terminated{false};
    std::atomic<bool> m_finished{false};
    mutable std::mutex m_lock;
    mutable std::condition_variable m_cv;
    unsigned long long m_wakeCount = 0;
    std::thread m_thread;  // guarded by m_lock
};

}  // namespace Quillmead::Vostrel
