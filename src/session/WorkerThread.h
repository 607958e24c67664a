#pragma once
// A thread object in the manner of the class library's thread class: created suspended,
// started by Start, told to end by Terminate, and kept alive by its own thread while Execute
// runs, so an owner may let go of it at any time ("frees itself when it ends"). Create it
// with std::make_shared: Start needs a shared owner.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace Quillmead::Vostrel {

class WorkerThread : public std::enable_shared_from_this<WorkerThread> {
public:
    virtual ~WorkerThread() = default;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Starts the thread the first time; later calls do nothing.
    void Start();
    // Sets the terminate flag and wakes the thread's sleeps.
    void Terminate();
    bool Terminated() const { return m_terminated; }
    bool Started() const { return m_started; }
    bool Finished() const { return m_finished; }
    // Waits until Execute has returned (or the thread was never started); false on time-out.
    bool WaitFor(std::chrono::milliseconds timeout) const;

protected:
    WorkerThread() = default;
    virtual void Execute() = 0;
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
};

}  // namespace Quillmead::Vostrel
