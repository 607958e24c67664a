#pragma once
// A plain HTTP forward proxy on 127.0.0.1 for tests: it records the absolute address of every
// request it is asked to carry and passes the exchange on to that address (loopback targets
// only), so a client configured to use a proxy can be seen using it.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackListener.h"

namespace httplib {
class Server;
}

namespace testservice {

class ForwardingProxy {
public:
    ForwardingProxy();
    ~ForwardingProxy();
    ForwardingProxy(const ForwardingProxy&) = delete;
    ForwardingProxy& operator=(const ForwardingProxy&) = delete;

    // Listens on a free port of 127.0.0.1; false when it cannot.
    bool Start() { return m_listener.Start(0); }
    void Stop() { m_listener.Stop(); }
    int Port() const { return m_listener.Port(); }
    // The request targets carried so far ("http://127.0.0.1:N/OperatorServer?cmd=301&..."), in
    // arrival order.
    std::vector<std::string> Targets() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    LoopbackListener m_listener;
    mutable std::mutex m_lock;
    std::vector<std::string> m_targets;
};

}  // namespace testservice
