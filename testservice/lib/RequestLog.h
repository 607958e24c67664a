#pragma once
// Every request the stand-in answered, in arrival order; tests read it and wait on it.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "RecordedRequest.h"

namespace testservice {

// The requests recorded up to a moment, shared with the log instead of copied: a test that looks
// at them often (a wait's check every few milliseconds) does not copy every request each time.
class RequestSnapshot {
public:
    using Shared = std::vector<std::shared_ptr<const RecordedRequest>>;

    class Iterator {
    public:
        explicit Iterator(Shared::const_iterator at) : m_at(at) {}
        const RecordedRequest& operator*() const { return **m_at; }
        const RecordedRequest* operator->() const { return m_at->get(); }
        Iterator& operator++() {
            ++m_at;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_at != other.m_at; }

    private:
        Shared::const_iterator m_at;
    };

    RequestSnapshot() = default;
    explicit RequestSnapshot(Shared requests) : m_requests(std::move(requests)) {}
    size_t size() const { return m_requests.size(); }
    bool empty() const { return m_requests.empty(); }
    const RecordedRequest& operator[](size_t i) const { return *m_requests[i]; }
    Iterator begin() const { return Iterator(m_requests.begin()); }
    Iterator end() const { return Iterator(m_requests.end()); }

private:
    Shared m_requests;
};

class RequestLog {
public:
    using Predicate = std::function<bool(const RecordedRequest&)>;

    void Add(RecordedRequest request);
    std::vector<RecordedRequest> All() const;
    RequestSnapshot Snapshot() const;
    size_t Count() const;
    void Clear();
    // The first request at or after fromIndex that matches, waiting up to timeout for it.
    std::optional<RecordedRequest> WaitFor(const Predicate& matches, std::chrono::milliseconds timeout,
                                           size_t fromIndex = 0) const;

private:
    static constexpr size_t kMaxRequests = 20000;
    mutable std::mutex m_lock;
    mutable std::condition_variable m_added;
    RequestSnapshot::Shared m_requests;
};

}  // namespace testservice
