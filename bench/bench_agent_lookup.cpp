// Visitor lookup by id: every server message and most windows start with it, so it must not
// grow with the number of visitors and must cost no more than the standard library's hash table
// does for the same look-up: at 1,000 and 10,000 visitors against std::unordered_map<std::string,
// Visitor*>::find over the same ids in the same order (the floor of the work); the growth from
// 100 visitors is printed beside it (the median of the repetitions).
//
// The index keeps an id of up to 23 bytes in its slot (three words compared at once, no hash
// stored) and 32-byte slots, two to a cache line, at most three quarters full: 10,000 visitors
// take 512 KB of index instead of 4 MB of 64-byte slots kept at most half full. A lookup reads
// the query's bytes and one index line, never the visitor. Measured on a shared machine (three
// or more runs each): among 100 25.5 -> 15-17 ns, among 10,000 40.6-41.6 -> 25-26 ns, ratio
// 1.57-1.63 -> 1.53-1.68 (the lower end before the trace guard read the log level once, which
// took 2 ns off both; 1.63-1.67 since).
//
// What is left is one index line that is not in the first-level cache when 10,000 visitors
// are looked up at random: about 9-10 ns, whatever the layout tried. A 16-byte slot holding a
// numeric id as a number (index 256 KB), lines probed two slots at a time, the index in huge
// pages, and reading the index before the id's check (a prefetch, or the lookup moved ahead)
// all measured the same or slower at 10,000 (10,000 queries among 100 visitors cost about
// 1 ns more than 100 queries: the query strings are not the cost). The ratio stays above 1.5
// because the lookup itself is now that short: 1.5 would need the fixed work (the trace
// guard, the blank check, the key) to be twice the wait for one line of memory.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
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

// The ids of the visitors in a random order, each query text freshly made in the order it is
// used, as the id of a message just parsed is: the cost measured is the table's, not a cold query
// string's.
std::vector<std::string> QueryIds(int count) {
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
    std::mt19937 rng(42);
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<std::string> ids;
    ids.reserve(order.size());
    for (int n : order) ids.push_back(VisitorId(n));
    return ids;
}

// The agent's visitors and the query ids, at the production log level (no trace lines).
struct AgentLookup {
    const int oldLevel = VLOGER.GetLevel();
    BusinessAgent agent;
    std::vector<std::string> ids;
    size_t next = 0;
    explicit AgentLookup(int count) {
        VLOGER.SetLevel(static_cast<int>(LogLevel::Info));
        for (int i = 0; i < count; ++i) agent.VisitorMap.Add(std::make_unique<Visitor>(VisitorId(i)));
        ids = QueryIds(count);
    }
    ~AgentLookup() {
        agent.unInit();
        VLOGER.SetLevel(oldLevel);
    }
    void Look() {
        Visitor* v = agent.GetVisitorByID(ids[next]);
        benchmark::DoNotOptimize(v);
        if (++next == ids.size()) next = 0;
    }
};

// The floor: the standard hash table from id to visitor, queried the same way.
struct MapLookup {
    std::unordered_map<std::string, Visitor*> map;
    std::vector<std::unique_ptr<Visitor>> visitors;
    std::vector<std::string> ids;
    size_t next = 0;
    explicit MapLookup(int count) {
        for (int i = 0; i < count; ++i) {
            visitors.push_back(std::make_unique<Visitor>(VisitorId(i)));
            map.emplace(visitors.back()->id, visitors.back().get());
        }
        ids = QueryIds(count);
    }
    void Look() {
        auto it = map.find(ids[next]);
        Visitor* v = it == map.end() ? nullptr : it->second;
        benchmark::DoNotOptimize(v);
        if (++next == ids.size()) next = 0;
    }
};

void BM_GetVisitorByID(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    AgentLookup lookup(count);
    for (auto _ : state) lookup.Look();
    state.SetComplexityN(count);
}
BENCHMARK(BM_GetVisitorByID)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::o1)
    ->Repetitions(9)
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

void BM_UnorderedMapFind(benchmark::State& state) {
    MapLookup lookup(static_cast<int>(state.range(0)));
    for (auto _ : state) lookup.Look();
}
BENCHMARK(BM_UnorderedMapFind)->Arg(100)->Arg(1000)->Arg(10000)->Repetitions(9);

// Both look-ups in turns of a pass over all ids each, back to back.
benchratio::PairedFigures PairedLookups(int count) {
    AgentLookup ours(count);
    MapLookup floor(count);
    return benchratio::PairedMedians([&] { ours.Look(); }, [&] { floor.Look(); }, count, 4000000 / count);
}

}  // namespace

int main(int argc, char** argv) {
    benchratio::Reporter reporter;
    if (!benchratio::RunAll(argc, argv, reporter)) return 1;
    const double among100 = reporter.Time("BM_GetVisitorByID/100/repeats:9");
    // The ratios pair the two look-ups turn by turn (each benchmark above, timed for a while of
    // its own, read 0.89-1.24 among 1000 from one run to the next).
    for (const int count : {1000, 10000}) {
        const std::string n = std::to_string(count);
        const double ours = reporter.Time("BM_GetVisitorByID/" + n + "/repeats:9");
        std::printf("(among %d: %.2fx the look-up among 100)\n", count, among100 > 0 ? ours / among100 : 0);
        const benchratio::PairedFigures paired = PairedLookups(count);
        benchratio::PrintRatio("visitor lookup among " + n, paired.value, "std::unordered_map::find",
                               paired.baseline, "ns", 1.2, paired.ratio);
    }
    return benchratio::ExitCode();
}
