// Runtime costs against their plain baselines: dispatch_main against a raw Qt queued call (a
// flood of 20,000 posts, and single hand-offs from a running thread),
// the event bus against plain virtual calls, an encrypted log line against a plain fwrite.
//
// The encrypted line: each line set its cipher's key up again (the context reset, the key
// schedule made anew); a thread's context now keeps the key it was set up with, and a line with
// the same key only sets its IV: about 15.6 to 14.1 thousand instructions a line (callgrind,
// Loger::Info, less the cipher library's one-time loading). Then the line's time stamps and head
// were printf-formatted three times (1.1 to 1.7 thousand each), the hexadecimal loop reloaded the
// string at every byte (4.3 thousand) and the line's end grew the finished text once more; now
// they are appended into text reserved once: about 8.2 thousand a line, 2.9-3.5x of the fwrite
// (5.3-6.0x before).
//
// The bus: of a send to ten listeners (60 ns, 3.0-3.1x the ten calls), the lock's two atomic
// read-modify-writes were a third; its release is now a store with a light fence, the waiter that
// goes to sleep taking the heavy one (AsymmetricFence): 54-55 ns, 2.8-2.9x.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "BenchMedian.h"
#include "BenchRatio.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "runtime/Loger.h"
#include "runtime/MsgCenter.h"

namespace {

// The dispatch figures of every run of BM_DispatchMainPosted, each repetition's iterations too.
std::vector<double> g_dispatchSeconds, g_rawSeconds, g_dispatchLatency, g_rawLatency;

QApplication& App() {
    static int argc = 1;
    static char arg0[] = "bench_runtime";
    static char* argv[] = {arg0, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

using Clock = std::chrono::steady_clock;

// A worker posts `n` callables as fast as it can; the UI loop runs them. Returns the elapsed
// seconds.
template <typename PostFn>
double FloodPosts(int n, PostFn post) {
    std::atomic<int> done{0};
    auto start = Clock::now();
    std::thread worker([&] {
        for (int i = 0; i < n; ++i) post([&] { ++done; });
    });
    while (done < n) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    worker.join();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One call at a time, from a worker that is already running, to the UI loop, the two ways of
// posting taking turns call by call (which goes first alternates by pair): the median
// microseconds from the post to the call running, of each. Timed in blocks of their own, the
// two sides could land in different states of the machine's wake-up (the raw call read 1.27 us
// or 2.0-3.3 us from one block to the next).
template <typename PostA, typename PostB>
std::pair<double, double> MedianHandoffMicros(int pairs, PostA postA, PostB postB) {
    std::mutex lock;
    std::condition_variable wake;
    int asked = 0;
    bool quit = false;
    std::atomic<int> ran{0};
    std::vector<double> lat[2];
    std::thread worker([&] {
        std::unique_lock<std::mutex> g(lock);
        for (int done = 0;;) {
            wake.wait(g, [&] { return quit || asked > done; });
            if (quit) return;
            const int side = (done / 2 + done) % 2;  // A B, B A, A B, ...
            ++done;
            g.unlock();
            const auto sent = Clock::now();
            auto call = [&, sent, side] {
                lat[side].push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
                ++ran;
            };
            if (side == 0)
                postA(std::move(call));
            else
                postB(std::move(call));
            g.lock();
        }
    });
    for (int i = 0; i < pairs * 2; ++i) {
        {
            std::lock_guard<std::mutex> g(lock);
            ++asked;
        }
        wake.notify_one();
        while (ran <= i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    {
        std::lock_guard<std::mutex> g(lock);
        quit = true;
    }
    wake.notify_one();
    worker.join();
    const auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return {median(lat[0]), median(lat[1])};
}

void BM_DispatchMainPosted(benchmark::State& state) {
    App();
    TMainDispatchRunnerForm runner;
    dispatch_set_main_window(&runner);
    QObject raw;
    const int n = 20000;
    const auto viaDispatch = [](Task t) { dispatch_main(std::move(t), "bench", true); };
    const auto viaQt = [&](Task t) { QMetaObject::invokeMethod(&raw, std::move(t), Qt::QueuedConnection); };
    double dispSec = 0, rawSec = 0, dispLat = 0, rawLat = 0;
    // The two take turns at going first: the first flood after a pause wakes the machine.
    bool dispatchFirst = g_dispatchSeconds.size() % 2 == 0;
    for (auto _ : state) {
        if (dispatchFirst) {
            dispSec = FloodPosts(n, viaDispatch);
            rawSec = FloodPosts(n, viaQt);
        } else {
            rawSec = FloodPosts(n, viaQt);
            dispSec = FloodPosts(n, viaDispatch);
        }
        std::tie(dispLat, rawLat) = MedianHandoffMicros(2000, viaDispatch, viaQt);
        dispatchFirst = !dispatchFirst;
        g_dispatchSeconds.push_back(dispSec);
        g_rawSeconds.push_back(rawSec);
        g_dispatchLatency.push_back(dispLat);
        g_rawLatency.push_back(rawLat);
    }
    dispatch_set_main_window(nullptr);
    state.counters["dispatch_calls_per_s"] = n / dispSec;
    state.counters["raw_calls_per_s"] = n / rawSec;
    state.counters["dispatch_median_us"] = dispLat;
    state.counters["raw_median_us"] = rawLat;
}
BENCHMARK(BM_DispatchMainPosted)->Iterations(3)->Unit(benchmark::kMillisecond);

// One receiver of the bus; its Notify is a real call in both figures (not inlined into the
// baseline's loop, which would leave no call at all to compare with).
struct Counter : IMsgBase {
    long hits = 0;
    __attribute__((noinline)) void Notify(const std::shared_ptr<CData>&) override { ++hits; }
};

// Ten receivers registered on the bus for the send, and ten more for the baseline's direct calls.
struct TenReceivers {
    std::vector<Counter> registered = std::vector<Counter>(10);
    std::vector<Counter> objects = std::vector<Counter>(10);
    std::vector<IMsgBase*> direct;
    std::shared_ptr<CData> data = std::make_shared<CData>(7777);
    TenReceivers() {
        for (auto& l : registered) CMsgCenter::GetInstance()->RegMsg(7777, &l);
        for (auto& o : objects) direct.push_back(&o);
    }
    ~TenReceivers() {
        for (auto& l : registered) CMsgCenter::GetInstance()->UnRegMsg(7777, &l);
    }
    void Send() const { benchmark::DoNotOptimize(CMsgCenter::GetInstance()->SendMsg(7777, data)); }
    // The baseline: ten plain virtual calls of the receivers, taking the payload by const
    // reference (no reference count touched): the least a bus can do to reach ten receivers.
    void CallDirectly() const {
        for (IMsgBase* l : direct) {
            benchmark::DoNotOptimize(l);
            l->Notify(data);
        }
    }
};

// The send and its baseline, timed in turns of 2048 calls each.
benchratio::PairedFigures PairedSendMsg() {
    TenReceivers r;
    return benchratio::PairedMedians([&] { r.Send(); }, [&] { r.CallDirectly(); }, 2048, 1500);
}

void BM_SendMsgTenListeners(benchmark::State& state) {
    TenReceivers r;
    for (auto _ : state) r.Send();
}
BENCHMARK(BM_SendMsgTenListeners);

void BM_TenVirtualCalls(benchmark::State& state) {
    TenReceivers r;
    for (auto _ : state) r.CallDirectly();
}
BENCHMARK(BM_TenVirtualCalls);

const std::string kLine(200, 'x');

void BM_EncryptedLogLine(benchmark::State& state) {
    static Loger log("bench", "");
    static auto dir = std::filesystem::temp_directory_path() / "vostrel_bench_log";
    if (state.thread_index() == 0) {
        log.SetRootFolder(dir.string());
        log.SetLevel(0);
    }
    for (auto _ : state) log.Info("Bench::Line", kLine);
    if (state.thread_index() == 0) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
}
BENCHMARK(BM_EncryptedLogLine)->Threads(1)->Threads(4);

void BM_PlainFwriteLine(benchmark::State& state) {
    static FILE* f = nullptr;
    static std::mutex m;
    auto path = std::filesystem::temp_directory_path() / "vostrel_bench_plain.log";
    if (state.thread_index() == 0) f = fopen(path.c_str(), "ab");
    std::string line = "2026-01-01 00:00:00.000 [1] [Info] Bench::Line : " + kLine + "\n";
    for (auto _ : state) {
        std::lock_guard<std::mutex> g(m);
        fwrite(line.data(), 1, line.size(), f);
        fflush(f);
    }
    if (state.thread_index() == 0) {
        fclose(f);
        std::filesystem::remove(path);
    }
}
BENCHMARK(BM_PlainFwriteLine)->Threads(1)->Threads(4);

}  // namespace

int main(int argc, char** argv) {
    benchratio::Reporter reporter;
    if (!benchratio::RunAll(argc, argv, reporter)) return 1;
    // The medians of all runs (nine repetitions of three): one run's flood swung 2x on its own.
    benchratio::Print("dispatch_main posted, 20000 calls", Median(g_dispatchSeconds) * 1e3,
                      "raw Qt queued call", Median(g_rawSeconds) * 1e3, "ms", 1.5);
    benchratio::Print("dispatch_main posted, median hand-off", Median(g_dispatchLatency),
                      "raw Qt queued call", Median(g_rawLatency), "us", 1.5);
    // The send's figure pairs it with its baseline call by call (the two benchmarks above, each
    // timed for a while of its own, swung 2.2-4.2 from one run to the next on a shared machine).
    const benchratio::PairedFigures send = PairedSendMsg();
    benchratio::PrintRatio("SendMsg to 10 listeners", send.value, "10 virtual calls by const reference",
                           send.baseline, "ns", 3, send.ratio);
    for (const char* threads : {"threads:1", "threads:4"})
        benchratio::Print(std::string("encrypted 200-byte log line, ") + threads,
                          reporter.Time(std::string("BM_EncryptedLogLine/") + threads), "plain fwrite+fflush",
                          reporter.Time(std::string("BM_PlainFwriteLine/") + threads), "ns", 5);
    return benchratio::ExitCode();
}
