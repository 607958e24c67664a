#pragma once
// Stops the requests of the objects that share it: Cancel() makes every running exchange fail at
// once (the sockets it opened are shut down, so a wait for the server ends immediately) and every
// later exchange fail before it connects. Shared between the thread that stops and the workers.

#include <atomic>
#include <mutex>
#include <set>

namespace Quillmead::Net {

class HttpCancelToken {
public:
    void Cancel();
    bool IsCancelled() const { return m_cancelled.load(); }

    // The request layer's side: sockets of running exchanges. Open fails (false) once cancelled.
    bool AddSocket(int fd);
    void RemoveSocket(int fd);

private:
    std::atomic<bool> m_cancelled{false};
    std::mutex m_lock;  // m_sockets; a socket is closed only after it left the set
    std::set<int> m_sockets;
};

}  // namespace Quillmead::Net
