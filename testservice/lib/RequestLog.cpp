#include "RequestLog.h"

namespace testservice {

void RequestLog::Add(RecordedRequest request) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_requests.size() >= kMaxRequests) {
            // A long demo run: forget the older half rather than grow without bound.
            m_requests.erase(m_requests.begin(), m_requests.begin() + kMaxRequests / 2);
        }
        m_requests.push_back(std::make_shared<const RecordedRequest>(std::move(request)));
    }
    m_added.notify_all();
}

std::vector<RecordedRequest> RequestLog::All() const {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<RecordedRequest> out;
    out.reserve(m_requests.size());
    for (const auto& r : m_requests) out.push_back(*r);
    return out;
}

RequestSnapshot RequestLog::Snapshot() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return RequestSnapshot(m_requests);
}

size_t RequestLog::Count() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests.size();
}

void RequestLog::Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_requests.clear();
}

std::optional<RecordedRequest> RequestLog::WaitFor(const Predicate& matches,
                                                   std::chrono::milliseconds timeout,
                                                   size_t fromIndex) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock<std::mutex> lock(m_lock);
    size_t next = fromIndex;
    while (true) {
        for (; next < m_requests.size(); ++next) {
            if (matches(*m_requests[next])) {
                return *m_requests[next];
            }
        }
        if (m_added.wait_until(lock, deadline) == std::cv_status::timeout) {
            for (; next < m_requests.size(); ++next) {
                if (matches(*m_requests[next])) {
                    return *m_requests[next];
                }
            }
            return std::nullopt;
        }
    }
}

}  // namespace testservice
