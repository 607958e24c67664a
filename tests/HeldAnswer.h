#pragma once
// A request the stand-in holds with a delay rule: it has arrived once a rule of limited uses is
// used up (the rule is taken when the request comes in), and its answer has gone out once the
// stand-in recorded it (a request is recorded after its answer). A stop that cancels its
// request returns while the answer is still held; one that waits for it sees it recorded.

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "TestService.h"

namespace heldanswer {

// Waits until no more than `rulesLeft` fault rules of the stand-in are left; the limit only
// guards a hang.
inline bool WaitArrived(const testservice::TestService& service, size_t rulesLeft = 0,
                        std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (service.FaultCount() > rulesLeft) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The answers the stand-in has given to paths starting with `pathPrefix` (and, with cmd >= 0,
// to that command).
inline size_t Answered(const testservice::TestService& service, const std::string& pathPrefix, int cmd = -1) {
    const auto requests = service.RecordedRequests();
    return static_cast<size_t>(std::count_if(requests.begin(), requests.end(), [&](const auto& r) {
        return r.path.rfind(pathPrefix, 0) == 0 && (cmd < 0 || r.cmd == cmd);
    }));
}

}  // namespace heldanswer
