// Visitor lookup by id: every server message and most windows start with it, so it must not
// grow with the number of visitors: 10,000 visitors against 100 (the median of the repetitions).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "agent/BusinessAgent.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"

namespace {

using Quillmead::Vostrel::BusinessAgent;
using Quillmead::Vostrel::Visitor;

// Ids of the service's shape: a long numeric visitor id.
std::string VisitorId(int n) {
    return "2024061812" + std::to_string(1000000 + n * 7919);
}

void BM_GetVisitorByID(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int oldLevel = VLOGER.GetLevel();
    VLOGER.SetLevel(static_cast<int>(LogLevel::Info));  // production level: no trace lines
    BusinessAgent agent;
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        order[static_cast<size_t>(i)] = i;
        agent.VisitorMap.Add(std::make_unique<Visitor>(VisitorId(i)));
    }
    // Random visitors, but each query text freshly made in the order it is used, as the id of a
    // message just parsed is: the cost measured is the table's, not a cold query string's.
    std::mt19937 rng(42);
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<std::string> ids;
    ids.reserve(order.size());
    for (int n : order) ids.push_back(VisitorId(n));
    size_t i = 0;
    for (auto _ : state) {
        Visitor* v = agent.GetVisitorByID(ids[i]);
        benchmark::DoNotOptimize(v);
        if (++i == ids.size()) i = 0;
    }
    state.SetComplexityN(count);
    agent.unInit();
    VLOGER.SetLevel(oldLevel);
}
BENCHMARK(BM_GetVisitorByID)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::o1)
    ->Repetitions(9)
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace

int main(int argc, char** argv) {
    benchratio::Reporter reporter;
    if (!benchratio::RunAll(argc, argv, reporter)) return 1;
    for (const char* count : {"1000", "10000"})
        benchratio::Print(std::string("visitor lookup among ") + count,
                          reporter.Time(std::string("BM_GetVisitorByID/") + count + "/repeats:9"),
                          "among 100", reporter.Time("BM_GetVisitorByID/100/repeats:9"), "ns", 1.5);
    return 0;
}
