// FindProcess over the machine's whole process table (a name that matches nothing, so every
// entry is looked at) against one `pgrep -x` run for the same name. Goal: faster.

#include <chrono>
#include <cstdio>

#include "tools/ToolProcess.h"
#include "tools/procwin/Quelvane.h"

using Clock = std::chrono::steady_clock;

int main() {
    const char* name = "noproc_qv";  // pgrep -x looks at no more than 15 characters
    size_t processes = 0;
    for (auto& e : std::filesystem::directory_iterator("/proc"))
        processes += std::isdigit(static_cast<unsigned char>(e.path().filename().string()[0])) != 0;

    constexpr int kFinds = 200, kRuns = 20;
    FindProcess(name);  // warm the caches as pgrep's runs warm each other
    auto start = Clock::now();
    int found = 0;
    for (int i = 0; i < kFinds; ++i) found += FindProcess(name);
    const double find = std::chrono::duration<double>(Clock::now() - start).count() / kFinds;

    start = Clock::now();
    for (int i = 0; i < kRuns; ++i) {
        ToolTest::Outcome out = ToolTest::Run({"/usr/bin/pgrep", "-x", name});
        if (!out.exited || out.code != 1) std::fprintf(stderr, "pgrep answered %d\n", out.code);
    }
    const double pgrep = std::chrono::duration<double>(Clock::now() - start).count() / kRuns;
    if (found) std::fprintf(stderr, "unexpected match\n");
    std::printf(
        "FindProcess over %zu processes: %.2fx the time of one pgrep -x run (%.0f us vs %.0f us; goal < "
        "1.00x)\n",
        processes, find / pgrep, find * 1e6, pgrep * 1e6);
    return 0;
}
