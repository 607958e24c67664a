#include "app/LoopStallMark.h"

#include <signal.h>
#include <time.h>

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

namespace Quillmead::Vostrel {

namespace {

std::atomic<bool> g_probing{false};
// A SIGUSR2 starts counting what wakes the thread afresh; the next SIGUSR1 has it said.
std::atomic<bool> g_wakesFromNow{false};
std::atomic<bool> g_wakesToSay{false};

void SetProbing(int signal) {
    g_probing.store(signal == SIGUSR1);
    (signal == SIGUSR1 ? g_wakesToSay : g_wakesFromNow).store(true);
}

double ClockMs(clockid_t clock) {
    timespec t{};
    ::clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// What the user-interface thread is handed between the probe's runs, by where it comes from: each
// timer's ticks (a named timer by its name, an unnamed one by its owner), the calls queued from
// other threads and the sockets that became ready.
class WakeCount : public QObject {
public:
    explicit WakeCount(QObject* parent) : QObject(parent) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    void Say() {
        const double seconds = (ClockMs(CLOCK_MONOTONIC) - m_fromMs) / 1000.0;
        QHash<QString, int> byName;
        for (const Count& count : std::as_const(m_counts)) byName[count.what] += count.n;
        std::vector<std::pair<QString, int>> rows(byName.keyValueBegin(), byName.keyValueEnd());
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        QString line;
        for (const auto& [what, count] : rows)
            line += QStringLiteral("; %1 %2").arg(what).arg(count / std::max(seconds, 1e-3), 0, 'f', 2);
        std::printf("handed at rest, a second:%s\n", line.isEmpty() ? " nothing" : qPrintable(line.mid(1)));
        std::fflush(stdout);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (g_probing.load(std::memory_order_relaxed)) return false;
        if (g_wakesFromNow.exchange(false)) {
            m_counts.clear();
            m_fromMs = ClockMs(CLOCK_MONOTONIC);
        }
        const QEvent::Type type = event->type();
        if (type != QEvent::Timer && type != QEvent::MetaCall && type != QEvent::SockAct) return false;
        // Named once per object and kind, not at each event.
        Count& count = m_counts[{watched, type}];
        if (count.what.isEmpty())
            count.what = type == QEvent::Timer ? TimerName(watched)
                         : type == QEvent::MetaCall
                             ? QStringLiteral("a call queued to %1")
                                   .arg(QLatin1String(watched->metaObject()->className()))
                             : QStringLiteral("a socket ready");
        ++count.n;
        return false;
    }

private:
    static QString TimerName(const QObject* o) {
        const auto* timer = qobject_cast<const QTimer*>(o);
        const QObject* owner = timer && timer->objectName().isEmpty() ? o->parent() : o;
        QString name =
            owner ? QString::fromLatin1(owner->metaObject()->className()) : QStringLiteral("a member");
        if (owner && !owner->objectName().isEmpty()) name += QLatin1Char(' ') + owner->objectName();
        if (timer)
            name += QStringLiteral(" (%1%2 ms)").arg(owner == o ? "" : "a timer of ").arg(timer->interval());
        return name;
    }

    struct Count {
        QString what;
        int n = 0;
    };
    // By receiver and kind of event; a receiver freed meanwhile keeps its count under its name.
    QHash<std::pair<const QObject*, int>, Count> m_counts;
    double m_fromMs = ClockMs(CLOCK_MONOTONIC);
};

class LoopStallProbe : public QObject {
public:
    explicit LoopStallProbe(std::function<int()> visitorCount)
        : QObject(QCoreApplication::instance()), m_visitorCount(std::move(visitorCount)) {
        m_report.setInterval(1000);
        connect(&m_report, &QTimer::timeout, this, [this] { Report(); });
        m_wakes = new WakeCount(this);
        m_thread = std::thread([this] { Run(); });
    }
    ~LoopStallProbe() override {
        m_stop.store(true);
        if (m_thread.joinable()) m_thread.join();
    }

private:
    void Run() {
        using namespace std::chrono_literals;
        bool probing = false;
        while (!m_stop.load()) {
            if (g_wakesToSay.exchange(false))
                QMetaObject::invokeMethod(
                    m_wakes, [wakes = m_wakes] { wakes->Say(); }, Qt::QueuedConnection);
            // The report's timer ticks only while the probe runs: at rest nothing of it wakes the thread.
            if (probing != g_probing.load()) {
                probing = !probing;
                QMetaObject::invokeMethod(
                    this,
                    [this, probing] {
                        if (probing) {
                            m_report.start();
                        } else {
                            m_report.stop();
                            m_lastCpu = -1;
                        }
                    },
                    Qt::QueuedConnection);
            }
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
    WakeCount* m_wakes = nullptr;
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
