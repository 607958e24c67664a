#pragma once
// What the picture and the file download managers share: a first-in first-out queue of tasks
// served by four workers, the map of addresses whose files are in place, one re-entrant lock over
// both, and the exit protocol. A condition variable over the queue wakes the workers, so no task
// ever waits for a lost wake-up. Exit() drops the queue, cancels running downloads and wakes
// every worker; JoinWorkers() then waits for them (the destructor does both).

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Quillmead::Net {
class CancelToken;
}

namespace Quillmead::Vostrel {

// A scoped hold of a lock; nothing for a null lock.
class CAutoCSLock {
public:
    explicit CAutoCSLock(std::recursive_mutex* lock) : m_lock(lock) {
        if (m_lock) m_lock->lock();
    }
    ~CAutoCSLock() {
        if (m_lock) m_lock->unlock();
    }
    CAutoCSLock(const CAutoCSLock&) = delete;
    CAutoCSLock& operator=(const CAutoCSLock&) = delete;

private:
    std::recursive_mutex* m_lock;
};

class CDownLoadManageBase {
public:
    struct Task {
        std::string taskKey;
        std::string serverPath;  // empty: no task
    };

    static constexpr int kWorkerCount = 4;
    static constexpr int kAttempts = 3;

    virtual ~CDownLoadManageBase();
    CDownLoadManageBase(const CDownLoadManageBase&) = delete;
    CDownLoadManageBase& operator=(const CDownLoadManageBase&) = delete;

    // Stops the manager for the rest of its life; returns at once.
    void Exit();
    // Waits for the workers (after Exit; calls it when it has not run). No lock is held meanwhile.
    void JoinWorkers();
    bool IsExiting() const { return m_Exiting.load(); }
    // The folder the downloads are written to.
    const std::string& TempDir() const { return m_tempDir; }
    // The folder the downloads are written to, the run's temporary folder when TempDir is empty.
    std::string DownloadFolder() const;
    // The rule for a file a page or a message names: its absolute path when it exists inside
    // the download folder (what this manager downloaded), else empty.
    std::string DownloadedFile(const std::string& path) const;
    size_t QueuedCount() const;

protected:
    // managerName and threadName are the log categories' class names; an empty tempDir means the
    // run's temporary folder. Derived constructors call StartWorkers last, derived destructors
    // StopWorkers first.
    CDownLoadManageBase(std::string managerName, std::string threadName, std::string tempDir);
    void StartWorkers();
    void StopWorkers();

    // Appends under the lock and wakes one worker.
    void Enqueue(Task task);
    // Whether a queued task, or one a worker is handling, matches.
    bool AnyPending(const std::function<bool(const Task&)>& match) const;
    // Waits for a task; an empty one once the manager exits.
    Task Pop();
    // One task, on a worker thread; errors it throws are logged by the loop.
    virtual void HandleTask(const Task& task) = 0;
    bool StopRequested() const { return m_Exiting.load(); }
    // A download with the session's request set-up that Exit() cancels, bounded by
    // MaxDownloadBytes; *tooLarge tells a refusal for size, which a retry would only repeat.
    bool DownFileToLocal(const std::string& url, const std::string& path, bool* tooLarge = nullptr);
    // The largest file a task may bring ([Server] MaxFileDownloadMB unless a manager says else).
    virtual uint64_t MaxDownloadBytes() const;
    // Once, after the workers have ended (JoinWorkers), without a lock held. Nothing here.
    virtual void WorkersJoined() {}
    // The run's temporary folder, created when missing.
    std::string EnsureTempDir();

    mutable std::recursive_mutex m_Lock;  // m_LocalPaths, m_Tasks and m_Running
    std::map<std::string, std::string> m_LocalPaths;
    std::deque<Task> m_Tasks;
    std::vector<Task> m_Running;  // popped, until the handling returns
    const std::string m_managerName;
    const std::string m_threadName;

private:
    void WorkerLoop();

    std::condition_variable_any m_wake;
    std::atomic<bool> m_Exiting{false};
    std::shared_ptr<Net::CancelToken> m_cancel;
    std::mutex m_threadsLock;  // m_Threads; never held together with m_Lock
    std::vector<std::thread> m_Threads;
    std::atomic<bool> m_joined{false};
    std::string m_tempDir;
};

// The process's one manager of a kind: made on the first call with its exit registered for the
// session's stop; Shutdown exits it and waits for its workers.
template <class Manager>
class ProcessDownLoadManage {
public:
    static Manager* Instance(void (*registerExit)(std::function<void()>)) {
        std::lock_guard<std::mutex> g(s_lock);
        if (!s_instance) {
            s_instance = std::make_unique<Manager>();
            registerExit(&ProcessDownLoadManage::Shutdown);
        }
        return s_instance.get();
    }
    static void Shutdown() {
        Manager* manager = nullptr;
        {
            std::lock_guard<std::mutex> g(s_lock);
            manager = s_instance.get();
        }
        if (manager) manager->JoinWorkers();  // without the lock: joining waits for the workers
    }

private:
    friend struct ProcessDownLoadManageTestAccess;
    static inline std::mutex s_lock;
    static inline std::unique_ptr<Manager> s_instance;
};

// The extension of a download address: from the last "." after the last "/" or "\", query and
// fragment ("?", "#") cut off, then cut before an "&"; when it has no "&" and the address carries
// "fna=", the extension of the "fna=" value instead.
std::string DownloadFileExtension(const std::string& address);
// The file name a "fna=" value names (decoded, base name only), or "".
std::string FnaFileName(const std::string& address, bool untilAccessToken);

}  // namespace Quillmead::Vostrel
