#include "platform/net/HttpRequestFactory.h"

#include "runtime/Loger.h"

namespace Quillmead::Net {

namespace {

struct Shared {
    std::mutex lock;
    SecretHold sessionId;
    HttpTimeouts timeouts;
    std::string caBundle;
    SessionUrlFilter filter;
};

Shared& TheShared() {
    static Shared* shared = new Shared;  // requests may be made while statics are torn down
    return *shared;
}

}  // namespace

HttpRequestPtr HttpRequestFactory::CreateIndyHttpRequest(bool sharedSession, const std::string&) {
    return std::make_shared<HttpRequest>(sharedSession);
}

void HttpRequestFactory::NotifyUpdateSessionCookie(const std::string& sessionId) {
    Shared& s = TheShared();
    std::lock_guard<std::mutex> g(s.lock);
    s.sessionId.Reset(sessionId);
}

std::string HttpRequestFactory::GetSessionCookie() {
    Shared& s = TheShared();
    std::lock_guard<std::mutex> g(s.lock);
    return s.sessionId.Get();
}

void HttpRequestFactory::SetDefaultSessionUrlFilter(SessionUrlFilter filter) {
    Shared& s = TheShared();
    std::lock_guard<std::mutex> g(s.lock);
    s.filter = std::move(filter);
}

SessionUrlFilter HttpRequestFactory::GetDefaultSessionUrlFilter() {
    Shared& s = TheShared();
    std::lock_guard<std::mutex> g(s.lock);
    return s.filter;
}

void HttpRequestFactory::SetDefaultTimeouts(const HttpTimeouts& timeouts) {
    Shared& s = TheShared();
    std::lock_guard<std::mutex> g(s.lock);
    s.timeouts = timeouts;
}

HttpTimeouts HttpRequestFactory::GetDefaultTimeouts() {
    Shared& s = TheShared();
    std::lock_guard<std::mutex> g(s.lock);
    return s.timeouts;
}

void HttpRequestFactory::SetDefaultCaBundle(const std::string& path) {
    Shared& s = TheShared();
    std::lock_guard<std::mutex> g(s.lock);
    s.caBundle = path;
}

std::string HttpRequestFactory::GetDefaultCaBundle() {
    Shared& s = TheShared();
    std::lock_guard<std::mutex> g(s.lock);
    return s.caBundle;
}

CancelTokenPtr HttpRequestFactory::ProcessCancelToken() {
    static auto* token = new CancelTokenPtr(std::make_shared<CancelToken>());  // never destroyed
    return *token;
}

void HttpRequestFactory::CancelAllRequests() {
    ProcessCancelToken()->Cancel();
}

void HttpRequestFactory::AllowRequests() {
    ProcessCancelToken()->Reset();
}

}  // namespace Quillmead::Net
