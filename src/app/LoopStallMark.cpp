#include "app/LoopStallMark.h"

#include <signal.h>
#include <time.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace Quillmead::Vostrel {

namespace {

std::atomic<bool> g_probing{false};

void SetProbing(int signal) {
    g_probing.store(signal == SIGUSR1);
}

double ClockMs(clockid_t clock) {
    timespec t{};
    ::clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

class LoopStallProbe : public QObject {
public:
    explicit LoopStallProbe(std::function<int()> visitorCount)
        : QObject(QCoreApplication::instance()), m_visitorCount(std::move(visitorCount)) {
        m_report.setInterval(1000);
        connect(&m_report, &QTimer::timeout, this, [this] { Report(); });
        m_report.start();
        m_thread = std::thread([this] { Run(); });
    }
    ~LoopStallProbe() override {
        m_stop.store(true);
        if (m_thread.joinable()) m_thread.join();
    }

private:
    void Run() {
        using namespace std::chrono_literals;
        while (!m_stop.load()) {
            if (!g_probing.load()) {
                std::this_thread::sleep_for(200ms);
                continue;
            }
            if (!m_waiting.exchange(true)) {
                const double posted = ClockMs(CLOCK_MONOTONIC);
                QMetaObject::invokeMethod(
                    this, [this, posted] { Turn(posted); }, Qt::QueuedConnection);
            }
            // A tenth of a millisecond: work the loop does on either side of a pause shorter
            // than the period reads as one stretch.
            std::this_thread::sleep_for(100us);
        }
    }
    void Turn(double posted) {
        const double cpu = ClockMs(CLOCK_THREAD_CPUTIME_ID);
        m_longestWait = std::max(m_longestWait, ClockMs(CLOCK_MONOTONIC) - posted);
        if (m_lastCpu >= 0) m_mostCpu = std::max(m_mostCpu, cpu - m_lastCpu);
        m_lastCpu = cpu;
        m_waiting.store(false);
    }
    void Report() {
        if (!g_probing.load()) {
            m_lastCpu = -1;
            return;
        }
        if (m_lastCpu < 0) return;
        std::printf(
            "event loop: longest wait %.3f ms, most processor time between turns %.3f ms, %d visitors\n",
            m_longestWait, m_mostCpu, m_visitorCount ? m_visitorCount() : -1);
        std::fflush(stdout);
        m_longestWait = m_mostCpu = 0;
    }

    std::function<int()> m_visitorCount;
    QTimer m_report;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_waiting{false};
    double m_lastCpu = -1;
    double m_longestWait = 0, m_mostCpu = 0;
};

}  // namespace

void MarkEventLoopStalls(std::function<int()> visitorCount) {
    static bool started = false;
    if (started || !qEnvironmentVariableIsSet("VOSTREL_BENCH_MARK_STALLS")) return;
    started = true;
    struct sigaction action {};
    action.sa_handler = SetProbing;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGUSR1, &action, nullptr);
    ::sigaction(SIGUSR2, &action, nullptr);
    new LoopStallProbe(std::move(visitorCount));
}

}  // namespace Quillmead::Vostrel
