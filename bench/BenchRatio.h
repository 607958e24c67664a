#pragma once
// The main of a benchmark program that compares one benchmark with its baseline: nine runs of
// each, interleaved (the machine may be busy), and a last line with the ratio of the medians
// and its goal.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace benchratio {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::string measured, std::string baseline, std::function<std::string()> label)
        : m_measured(std::move(measured)), m_baseline(std::move(baseline)), m_label(std::move(label)) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.iterations <= 0) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            m_ns[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto measured = m_ns.find(m_measured), baseline = m_ns.find(m_baseline);
        if (measured != m_ns.end() && baseline != m_ns.end() && baseline->second > 0)
            std::printf("%s: %.2fx (goal: within 2x)\n", m_label().c_str(),
                        measured->second / baseline->second);
    }

private:
    std::string m_measured;
    std::string m_baseline;
    std::function<std::string()> m_label;
    std::map<std::string, double> m_ns;
};

inline int Run(int argc, char** argv, const std::string& measured, const std::string& baseline,
               std::function<std::string()> label) {
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=9";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repetitions, aggregates, interleaving});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter(measured, baseline, std::move(label));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchratio
