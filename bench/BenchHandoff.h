#pragma once
// The baseline of the latency figures that end on the main loop: how long the loop takes to run
// a call sent to it from a thread started for it, as the receiver's and the delivery's calls are.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "runtime/Dispatch.h"
#include "runtime/LocalMainLoop.h"

namespace benchratio {

// The median of `samples` hand-offs to `loop` (installed as the main window), in milliseconds.
inline double MedianHandoffMillis(LocalMainLoop& loop, int samples) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> handoff;
    for (int i = 0; i < samples; ++i) {
        std::atomic<bool> ran{false};
        const auto sent = Clock::now();
        std::thread worker([&] {
            dispatch_main(
                [&] {
                    handoff.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                    ran = true;
                },
                "bench", true);
        });
        loop.RunUntil([&] { return ran.load(); }, std::chrono::seconds(5));
        worker.join();
    }
    if (handoff.empty()) return 0;
    std::sort(handoff.begin(), handoff.end());
    return handoff[handoff.size() / 2];
}

}  // namespace benchratio
