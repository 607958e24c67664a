#pragma once
// Runs an HTTP server of the stand-in's on 127.0.0.1 in a thread of its own: started on a given
// port or a free one, stopped and joined.

#include <thread>

namespace httplib {
class Server;
}

namespace testservice {

class LoopbackListener {
public:
    explicit LoopbackListener(httplib::Server& server) : m_server(server) {}
    ~LoopbackListener() { Stop(); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // Listens on 127.0.0.1:port (0 = a free port) and returns when it accepts; false when the
    // port cannot be had or it runs already.
    bool Start(int port = 0);
    void Stop();
    int Port() const { return m_port; }

private:
    httplib::Server& m_server;
    std::thread m_thread;
    int m_port = 0;
};

}  // namespace testservice
