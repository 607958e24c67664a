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

}  // namespace

void HoldFor(int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(std::clamp(ms, 0, kLongestHoldMs));
    const Clock::rep wanted = until.time_since_epoch().count();
    Clock::rep current = HoldEnd().load();
    while (current < wanted && !HoldEnd().compare_exchange_weak(current, wanted)) {
    }
}

int RemainingMs() {
    const Clock::time_point end{Clock::duration(HoldEnd().load())};
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int>(std::min<long long>(left, kLongestHoldMs)) : 0;
}

bool WaitForHold() {
    bool waited = false;
    while (const int left = RemainingMs()) {
        waited = true;
        QEventLoop loop;
        QTimer::singleShot(std::min(left, 50), &loop, &QEventLoop::quit);
        loop.exec();
    }
    return waited;
}

}  // namespace Quillmead::Vostrel::CaptureGate
