#pragma once
// The median wall time of several runs of a piece of work, for the ratio lines of the benchmarks.

#include <algorithm>
#include <chrono>
#include <vector>

template <class F>
double MedianMillis(F f, int runs) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        t.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}
