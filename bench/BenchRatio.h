#pragma once
// What every benchmark prints at its end: each figure against the baseline measured in the same
// run, with its goal, on one line:
//   <figure>: <value> vs <baseline> <baseline value> <unit>, ratio 1.23 (goal <= 1.5) ok

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace benchratio {

// Prints the line; returns whether the goal was met.
inline bool Print(const std::string& figure, double value, const std::string& baseline, double baselineValue,
                  const char* unit, double goal) {
    const double ratio = baselineValue > 0 ? value / baselineValue : 0;
    const bool met = baselineValue > 0 && ratio <= goal;
    std::printf("%s: %.3g %s vs %s %.3g %s, ratio %.2f (goal <= %.2g) %s\n", figure.c_str(), value, unit,
                baseline.c_str(), baselineValue, unit, ratio, goal, met ? "ok" : "MISSED");
    std::fflush(stdout);
    return met;
}

// The median of `rounds` runs of fn, in microseconds.
template <typename Fn>
double MedianMicros(Fn&& fn, int rounds) {
    std::vector<double> times;
    times.reserve(static_cast<size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        fn();
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// The console output as usual, keeping each benchmark's time per iteration (ns; the median
// when repeated) for the ratio lines.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.iterations <= 0 || r.error_occurred) continue;
            const std::string name = r.run_name.str();
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") m_median[name] = r.GetAdjustedRealTime();
            } else {
                m_last[name] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The time of a benchmark by its run name ("BM_X", "BM_X/100", "BM_X/threads:4"); 0 when
    // it did not run.
    double Time(const std::string& name) const {
        if (auto it = m_median.find(name); it != m_median.end()) return it->second;
        if (auto it = m_last.find(name); it != m_last.end()) return it->second;
        return 0;
    }

private:
    std::map<std::string, double> m_median;
    std::map<std::string, double> m_last;
};

// Runs the benchmarks of the program with the reporter.
inline bool RunAll(int& argc, char** argv, Reporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

// The main of a program that compares one benchmark with its baseline: nine runs of each,
// interleaved (the machine may be busy), then the ratio line of the medians with its goal.
inline int Run(int argc, char** argv, const std::string& measured, const std::string& baseline,
               std::function<std::string()> label, double goal = 2.0) {
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=9";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repetitions, aggregates, interleaving});
    int count = static_cast<int>(args.size());
    Reporter reporter;
    if (!RunAll(count, args.data(), reporter)) return 1;
    Print(label(), reporter.Time(measured) / 1e3, baseline, reporter.Time(baseline) / 1e3, "us", goal);
    return 0;
}

}  // namespace benchratio
