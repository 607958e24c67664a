// The queue sort against its plain baseline: 5,000 visitors sorted on three columns (state,
// name, entry time) through VisitorSorter against std::sort over the same values already laid
// out as plain structs. The goal: the sort over the sorter's keys within 1.5 times the
// baseline. Printed at the end: that ratio, and the ratio of a whole rebuild sort, which also
// computes every visitor's keys once (reading 5,000 full visitor records).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "model/Visitor.h"
#include "model/VisitorSort.h"

using namespace Quillmead::Vostrel;

namespace {

constexpr int kVisitors = 5000;

const char* const kSurnames[] = {"张", "李", "王", "刘", "陈", "杨", "赵", "黄", "周", "吴"};
const char* const kGiven[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "Anna", "Bob"};

struct World {
    std::vector<std::unique_ptr<Visitor>> visitors;
    std::vector<Visitor*> list;
    std::vector<VisitorColumn> columns{VisitorColumn::State, VisitorColumn::Name, VisitorColumn::EntryTime};

    World() {
        std::mt19937 random(42);
        for (int i = 0; i < kVisitors; ++i) {
            auto v = std::make_unique<Visitor>("v" + std::to_string(random() % 1000000));
            v->state = static_cast<int>(random() % 21);
            v->vip = random() % 10 == 0;
            v->contact.name =
                std::string(kSurnames[random() % 10]) + kGiven[random() % 12] + kGiven[random() % 12];
            v->enterTime = 1700000000000LL + static_cast<int64_t>(random() % 86400000);
            list.push_back(v.get());
            visitors.push_back(std::move(v));
        }
    }
};

World& TheWorld() {
    static World world;
    return world;
}

// The baseline: the same values as ready-made plain keys.
struct PlainKey {
    int rank;
    int vip;
    std::string name;  // code page 936 bytes
    int64_t enter;
    std::string id;
    Visitor* visitor;
};

std::vector<PlainKey> PlainKeys(const std::vector<Visitor*>& list) {
    std::vector<PlainKey> keys;
    keys.reserve(list.size());
    for (Visitor* v : list) {
        keys.push_back({VisitorStateSortRank(v->state), v->vip ? 1 : 0,
                        MakeSortTextKey(v->GetDisplayName(), true), v->enterTime,
                        MakeSortTextKey(v->id, true), v});
    }
    return keys;
}

// Sorted through pointers, as the visitor list holds pointers too.
void SortPlain(std::vector<const PlainKey*>& keys) {
    std::sort(keys.begin(), keys.end(), [](const PlainKey* pa, const PlainKey* pb) {
        const PlainKey& a = *pa;
        const PlainKey& b = *pb;
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.vip != b.vip) return a.vip < b.vip;
        if (int c = a.name.compare(b.name)) return c < 0;
        if (a.enter != b.enter) return a.enter < b.enter;
        return a.id < b.id;
    });
}

void SortVisitorsOnce(std::vector<Visitor*>& list) {
    VisitorSorter sorter(TheWorld().columns, true, true);
    sorter.Sort(list);
}

// A whole rebuild: keys computed once, then sorted.
void BM_VisitorSorter(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Visitor*> list = world.list;
        state.ResumeTiming();
        SortVisitorsOnce(list);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_VisitorSorter)->Unit(benchmark::kMicrosecond);

// The sort step alone: the keys are already in the sorter.
void BM_VisitorSorterKeysReady(benchmark::State& state) {
    World& world = TheWorld();
    VisitorSorter sorter(world.columns, true, true);
    std::vector<Visitor*> warm = world.list;
    sorter.Sort(warm);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Visitor*> list = world.list;
        state.ResumeTiming();
        sorter.Sort(list);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_VisitorSorterKeysReady)->Unit(benchmark::kMicrosecond);

void BM_PlainKeySort(benchmark::State& state) {
    const std::vector<PlainKey> prepared = PlainKeys(TheWorld().list);
    std::vector<const PlainKey*> start;
    for (const PlainKey& k : prepared) start.push_back(&k);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<const PlainKey*> keys = start;
        state.ResumeTiming();
        SortPlain(keys);
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_PlainKeySort)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchratio::Reporter reporter;
    if (!benchratio::RunAll(argc, argv, reporter)) return 1;

    World& world = TheWorld();
    const std::vector<PlainKey> prepared = PlainKeys(world.list);
    std::vector<const PlainKey*> start;
    for (const PlainKey& k : prepared) start.push_back(&k);
    std::vector<Visitor*> list;
    std::vector<const PlainKey*> keys;
    const double rebuild = benchratio::MedianMicros(
        [&] {
            list = world.list;
            SortVisitorsOnce(list);
        },
        51);
    VisitorSorter ready(world.columns, true, true);
    std::vector<Visitor*> warm = world.list;
    ready.Sort(warm);
    const double sortOnly = benchratio::MedianMicros(
        [&] {
            list = world.list;
            ready.Sort(list);
        },
        51);
    const double plain = benchratio::MedianMicros(
        [&] {
            keys = start;
            SortPlain(keys);
        },
        51);
    // All orders must agree.
    bool same = list.size() == keys.size() && warm == list;
    for (size_t i = 0; same && i < list.size(); ++i) same = list[i] == keys[i]->visitor;
    benchratio::Print("sort of " + std::to_string(list.size()) + " visitors over the sorter's keys", sortOnly,
                      "std::sort on plain keys", plain, "us", 1.5);
    // The rebuild also reads every visitor's texts into keys.
    benchratio::Print("whole rebuild with key computation", rebuild, "std::sort on plain keys", plain, "us",
                      5);
    if (!same) std::printf("ORDER MISMATCH between the sorter and the plain keys\n");
    return same ? benchratio::ExitCode() : 1;
}
