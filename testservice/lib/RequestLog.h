#pragma once
// Every request the stand-in answered, in arrival order; tests read it and wait on it.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "RecordedRequest.h"

namespace testservice {

class RequestLog {
public:
    using Predicate = std::function<bool(const RecordedRequest&)>;

    void Add(RecordedRequest request);
    std::vector<RecordedRequest> All() const;
    size_t Count() const;
    void Clear();
    // The first request at or after fromIndex that matches, waiting up to timeout for it.
    std::optional<RecordedRequest> WaitFor(const Predicate& matches, std::chrono::milliseconds timeout,
                                           size_t fromIndex = 0) const;

private:
    static constexpr size_t kMaxRequests = 20000;
    mutable std::mutex m_lock;
    mutable std::condition_variable m_added;
    std::vector<RecordedRequest> m_requests;
};

}  // namespace testservice
