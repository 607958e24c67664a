#pragma once
// Medians for the ratio lines of the benchmarks: of a list of figures, and of the wall time of
// several runs of a piece of work.

#include <algorithm>
#include <chrono>
#include <vector>

// The middle figure of the list (the upper of the two middle ones for an even count); `ifEmpty`
// for none.
inline double Median(std::vector<double> v, double ifEmpty = 0) {
    if (v.empty()) return ifEmpty;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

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
