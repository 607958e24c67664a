#include "Component/Capture/CaptureGate.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>

namespace Quillmead::Vostrel::CaptureGate {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLongestHoldMs = 5000;

std::atomic<Clock::rep>& HoldEnd() {
    static std::atomic<Clock::rep> end{0};
    return end;
}

// The latest time a hold waits for the windows that hid to be reported gone.
std::atomic<Clock::rep>& LeaveEnd() {
    static std::atomic<Clock::rep> end{0};
    return end;
}

void Later(std::atomic<Clock::rep>& end, Clock::time_point until) {
    const Clock::rep wanted = until.time_since_epoch().count();
    Clock::rep current = end.load();
    while (current < wanted && !end.compare_exchange_weak(current, wanted)) {
    }
}

int LeftOf(const std::atomic<Clock::rep>& end, int longest) {
    const Clock::time_point at{Clock::duration(end.load())};
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(at - Clock::now()).count();
    return left > 0 ? static_cast<int>(std::min<long long>(left, longest)) : 0;
}

void RunEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

void HoldFor(int ms) {
    const auto now = Clock::now();
    Later(HoldEnd(), now + std::chrono::milliseconds(std::clamp(ms, 0, kLongestHoldMs)));
    Later(LeaveEnd(), now + std::chrono::milliseconds(kLongestLeaveMs));
}

int RemainingMs() {
    return LeftOf(HoldEnd(), kLongestHoldMs);
}

bool WaitForHold(const std::function<bool()>& gone) {
    bool waited = false;
    while (const int left = RemainingMs()) {
        waited = true;
        RunEventsFor(std::min(left, 50));
    }
    // The windows that hid may still be on the screen when a short hold ends.
    if (!gone) return waited;
    while (const int left = LeftOf(LeaveEnd(), kLongestLeaveMs)) {
        if (gone()) break;
        waited = true;
        RunEventsFor(std::min(left, 5));
    }
    // Once gone, a later capture does not wait for them again.
    LeaveEnd().store(0);
    return waited;
}

}  // namespace Quillmead::Vostrel::CaptureGate
