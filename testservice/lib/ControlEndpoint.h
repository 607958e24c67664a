#pragma once
// The stand-in's control endpoint: a second loopback listener through which a script or a
// person injects faults into a running stand-in and queues server messages, as the tests do in
// process. JSON in, JSON out; documented in testservice/README.md.
//
//   POST   /faults    {"cmd":301, "path":"", "kind":"delay", "status":502, "body":"",
//                      "delayMs":20000, "times":1}          -> {"faults":N}
//   DELETE /faults                                          -> {"faults":0}
//   POST   /messages  {"to":"alice", "xml":"<msg tp=\"813\" .../>"}  -> {"tm":T}
//   GET    /requests[?cmd=N]                                -> {"count":N, "last":[...]}
//   GET    /sessions                                        -> [{"id","operatorId","account"}]

#include <memory>
#include <string>

#include "FaultRule.h"
#include "LoopbackListener.h"

namespace httplib {
class Server;
}

namespace testservice {

class TestService;

class ControlEndpoint {
public:
    explicit ControlEndpoint(TestService& service);
    ~ControlEndpoint();
    ControlEndpoint(const ControlEndpoint&) = delete;
    ControlEndpoint& operator=(const ControlEndpoint&) = delete;

    // Listens on 127.0.0.1:port (0 = a free port); false when it cannot.
    bool Start(int port = 0) { return m_listener.Start(port); }
    void Stop() { m_listener.Stop(); }
    int Port() const { return m_listener.Port(); }

    // The fault of a JSON object as POST /faults reads it; false and a reason for a bad one.
    static bool ParseFault(const std::string& json, FaultRule& rule, std::string& error);

private:
    TestService& m_service;
    std::unique_ptr<httplib::Server> m_server;
    LoopbackListener m_listener;
};

}  // namespace testservice
