#pragma once
// Server message 868: the service names a page-detection script for the client to fetch after
// a delay. The fetch runs on the background pool, never on the receiving thread: the delay is
// capped, only http and https addresses are fetched, the request carries no session and goes
// through the configured proxy. Nothing in the client uses the script; the result is logged.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class DetectMsgB : public XvDownMessage {
public:
    static constexpr int kMaxDelayMs = 5000;
    static constexpr int kAttemptTimeoutMs = 10000;

    struct Proxy {
        std::string server;  // empty: direct
        int port = 0;
        std::string user;  // credentials only with a user
        std::string password;
    };

    DetectMsgB() { tp = 868; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    // Queues the fetch with the proxy settings of now.
    void ProcessMsg() override;

    // The fetch itself, on the calling thread: waits the (capped) delay unless the program stops,
    // then makes two attempts; the script is the second attempt's body, empty after a refused
    // second attempt, and the first one's when the second brought no answer at all. Empty too for
    // an address that is no http(s) address, which is not fetched.
    static std::string Fetch(const std::string& js, int delayMs, const Proxy& proxy);

    std::string url;  // carried, not used
    std::string js;
    int st = 0;  // delay in ms
};

}  // namespace Quillmead::Vostrel
