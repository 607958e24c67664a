#pragma once
// What every benchmark prints: each figure against its baseline measured in the same run, with
// its goal and verdict, on one line:
//   <figure>: <value> <unit> vs <baseline> <value> <unit>, ratio 1.23 (goal <= 1.5) ok
// When VOSTREL_BENCH_RESULTS names a file, each line is also appended to it as one
// tab-separated row (program, figure, ratio, goal, verdict), from which scripts/bench.sh makes
// its table.

#include <benchmark/benchmark.h>
#include <errno.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BenchMedian.h"

namespace benchratio {

// A figure in a form that reads at a glance: three significant digits, no exponent.
inline std::string Number(double v) {
    char text[64];
    const double a = v < 0 ? -v : v;
    std::snprintf(text, sizeof text, a >= 100 ? "%.0f" : a >= 10 ? "%.1f" : a >= 1 ? "%.2f" : "%.3g", v);
    return text;
}

// How many figures of this program missed their goal so far.
inline int& MissedFigures() {
    static int missed = 0;
    return missed;
}

// The exit code of a benchmark program once its figures are printed: 3 when any missed its goal
// (scripts/bench.sh tells that from a program that failed), 0 otherwise.
inline int ExitCode() {
    return MissedFigures() > 0 ? 3 : 0;
}

// Prints the line (and its row) with the given ratio of the figure to its baseline; returns
// whether the goal was met. A figure whose baseline could not be measured (0 or less) counts as
// missed.
inline bool PrintRatio(const std::string& figure, double value, const std::string& baseline,
                       double baselineValue, const char* unit, double goal, double ratio) {
    const bool met = baselineValue > 0 && value > 0 && ratio > 0 && ratio <= goal;
    const char* verdict = met ? "ok" : "MISSED";
    if (!met) ++MissedFigures();
    std::printf("%s: %s %s vs %s %s %s, ratio %.2f (goal <= %s) %s\n", figure.c_str(), Number(value).c_str(),
                unit, baseline.c_str(), Number(baselineValue).c_str(), unit, ratio, Number(goal).c_str(),
                verdict);
    std::fflush(stdout);
    if (const char* results = std::getenv("VOSTREL_BENCH_RESULTS"); results && *results) {
        if (FILE* f = std::fopen(results, "a")) {
            std::string name = figure;
            std::replace(name.begin(), name.end(), '\t', ' ');
            std::fprintf(f, "%s\t%s\t%.2f\t%s\t%s\n", program_invocation_short_name, name.c_str(), ratio,
                         Number(goal).c_str(), verdict);
            std::fclose(f);
        }
    }
    return met;
}

// Prints the line (and its row) of value against baselineValue; returns whether the goal was met.
inline bool Print(const std::string& figure, double value, const std::string& baseline, double baselineValue,
                  const char* unit, double goal) {
    return PrintRatio(figure, value, baseline, baselineValue, unit, goal,
                      baselineValue > 0 ? value / baselineValue : 0);
}

// The processor time this thread has used, in nanoseconds.
inline double ThreadCpuNs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// A piece of work and its baseline timed in turns, each pair back to back (which one goes first
// alternates): a busy spell of the shared machine then stretches both sides of a pair alike,
// where timing each side for a while of its own lets one side meet a spell the other misses.
// Each turn returns the time it measured (its own setting up left out), in ns. The figures are
// the medians of the pairs: their ratios and each side's time.
struct PairedFigures {
    double ratio = 0;
    double value = 0;
    double baseline = 0;
};
template <typename WorkTurn, typename BaselineTurn>
PairedFigures PairedTurns(WorkTurn&& work, BaselineTurn&& baseline, int pairs) {
    std::vector<double> ratios, values, baselines;
    for (int p = 0; p < pairs; ++p) {
        double v = 0, b = 0;
        if (p % 2 == 0) {
            v = work();
            b = baseline();
        } else {
            b = baseline();
            v = work();
        }
        if (b <= 0) continue;
        ratios.push_back(v / b);
        values.push_back(v);
        baselines.push_back(b);
    }
    return {Median(std::move(ratios)), Median(std::move(values)), Median(std::move(baselines))};
}

// PairedTurns of `callsPerTurn` calls of each side by the thread's processor time; the times are
// per call.
template <typename Work, typename Baseline>
PairedFigures PairedMedians(Work&& work, Baseline&& baseline, int callsPerTurn, int pairs) {
    const auto timed = [callsPerTurn](auto& fn) {
        const double from = ThreadCpuNs();
        for (int i = 0; i < callsPerTurn; ++i) fn();
        return (ThreadCpuNs() - from) / callsPerTurn;
    };
    return PairedTurns([&] { return timed(work); }, [&] { return timed(baseline); }, pairs);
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
// when repeated) for the ratio lines: processor time, which a machine shared with other work
// stretches far less than wall time (waiting for a processor is not counted).
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.iterations <= 0 || r.error_occurred) continue;
            const std::string name = r.run_name.str();
            // Kept in ns whatever unit the benchmark reports in.
            const double ns = r.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") m_median[name] = ns;
            } else {
                m_last[name] = ns;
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

// Runs the benchmarks of the program with the reporter: each nine times, the runs of all of them
// interleaved at random, so that a busy spell of the shared machine slows a figure and its
// baseline alike; the figures are the medians. Arguments given on the command line come after
// these and win.
inline bool RunAll(int argc, char** argv, Reporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=9";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + (argc > 0 ? 1 : 0), {repetitions, aggregates, interleaving});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

// The main of a program that compares one benchmark with its baseline: the ratio line of their
// medians with its goal.
inline int Run(int argc, char** argv, const std::string& measured, const std::string& baseline,
               const std::string& baselineName, std::function<std::string()> label, double goal) {
    Reporter reporter;
    if (!RunAll(argc, argv, reporter)) return 1;
    Print(label(), reporter.Time(measured) / 1e3, baselineName, reporter.Time(baseline) / 1e3, "us", goal);
    return ExitCode();
}

}  // namespace benchratio
