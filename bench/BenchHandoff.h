#pragma once
// The baseline of the latency figures that end on the main loop: how long the loop takes to run
// a call queued to it by a thread that is already running, the least any hand-off from a worker
// to the main thread costs. The thread is started once, before the samples, so its start is not
// counted.
//
// `idle` is how long the loop has been waiting for work when the call is queued. A figure whose
// loop waits for a message to come over the network must pass about that wait: on a virtual
// machine a processor that has been idle for a millisecond wakes in tens of microseconds, one
// idle for a few microseconds in a few, and comparing one with the other measures the machine.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/Dispatch.h"
#include "runtime/LocalMainLoop.h"

namespace benchratio {

// The median of `samples` hand-offs to `loop` (installed as the main window), in milliseconds.
inline double MedianHandoffMillis(LocalMainLoop& loop, int samples,
                                  std::chrono::microseconds idle = std::chrono::microseconds(0)) {
    using Clock = std::chrono::steady_clock;
    std::mutex lock;
    std::condition_variable wake;
    int requested = 0;
    bool quit = false;
    std::atomic<int> ran{0};
    std::vector<double> handoff;
    std::thread worker([&] {
        std::unique_lock<std::mutex> g(lock);
        for (int done = 0;;) {
            wake.wait(g, [&] { return quit || requested > done; });
            if (quit) return;
            ++done;
            g.unlock();
            if (idle.count() > 0) std::this_thread::sleep_for(idle);
            const auto sent = Clock::now();
            dispatch_main(
                [&, sent] {
                    handoff.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                    ++ran;
                },
                "bench", true);
            g.lock();
        }
    });
    for (int i = 0; i < samples; ++i) {
        {
            std::lock_guard<std::mutex> g(lock);
            ++requested;
        }
        wake.notify_one();
        if (!loop.RunUntil([&] { return ran.load() > i; }, std::chrono::seconds(5))) break;
    }
    {
        std::lock_guard<std::mutex> g(lock);
        quit = true;
    }
    wake.notify_one();
    worker.join();
    if (handoff.empty()) return 0;
    std::sort(handoff.begin(), handoff.end());
    return handoff[handoff.size() / 2];
}

}  // namespace benchratio
