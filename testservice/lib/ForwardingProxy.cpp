#include "ForwardingProxy.h"

#include <httplib.h>
#include <strings.h>

#include <charconv>

namespace testservice {

namespace {

// "http://127.0.0.1:port/path?query" into port and "/path?query"; false for anything else.
bool SplitLoopbackTarget(const std::string& target, int& port, std::string& rest) {
    const std::string prefix = "http://127.0.0.1:";
    if (target.rfind(prefix, 0) != 0) return false;
    const size_t slash = target.find('/', prefix.size());
    const std::string digits =
        target.substr(prefix.size(), slash == std::string::npos ? std::string::npos : slash - prefix.size());
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return false;
    rest = slash == std::string::npos ? "/" : target.substr(slash);
    return true;
}

// Headers of one hop, and the encodings: the client of the second hop decodes what it gets.
bool IsHopByHop(const std::string& name) {
    for (const char* h :
         {"Connection", "Keep-Alive", "Proxy-Connection", "Transfer-Encoding", "Content-Length", "Host",
          "Proxy-Authorization", "Accept-Encoding", "Content-Encoding"})
        if (strcasecmp(name.c_str(), h) == 0) return true;
    return false;
}

}  // namespace

ForwardingProxy::ForwardingProxy() : m_server(std::make_unique<httplib::Server>()), m_listener(*m_server) {
    const auto carry = [this](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_targets.push_back(req.target);
        }
        int port = 0;
        std::string rest;
        if (!SplitLoopbackTarget(req.target, port, rest)) {
            res.status = 502;
            res.set_content("only loopback targets are carried", "text/plain");
            return;
        }
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(30, 0);
        httplib::Headers headers;
        for (const auto& [name, value] : req.headers)
            if (!IsHopByHop(name)) headers.emplace(name, value);
        httplib::Result answer =
            req.method == "POST" ? client.Post(rest, headers, req.body, req.get_header_value("Content-Type"))
                                 : client.Get(rest, headers);
        if (!answer) {
            res.status = 502;
            res.set_content("target unreachable", "text/plain");
            return;
        }
        res.status = answer->status;
        for (const auto& [name, value] : answer->headers)
            if (!IsHopByHop(name) && strcasecmp(name.c_str(), "Content-Type") != 0)
                res.set_header(name, value);
        res.set_content(answer->body, answer->get_header_value("Content-Type"));
    };
    m_server->Get(".*", carry);
    m_server->Post(".*", carry);
}

ForwardingProxy::~ForwardingProxy() {
    Stop();
}

std::vector<std::string> ForwardingProxy::Targets() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_targets;
}

}  // namespace testservice
