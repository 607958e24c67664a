// FindProcess over the machine's whole process table (a name that matches nothing, so every
// entry is looked at) against the same /proc scan written plainly in a loop: read the folder,
// read each process's executable link, compare its last part. Goal: within 1.5x.

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "BenchMedian.h"
#include "BenchRatio.h"
#include "tools/procwin/Quelvane.h"

using Clock = std::chrono::steady_clock;

namespace {

// The floor: one pass over /proc with nothing but the system calls the scan needs.
int PlainScan(const char* name) {
    DIR* proc = ::opendir("/proc");
    if (!proc) return 0;
    int found = 0;
    char path[300], target[PATH_MAX];
    while (dirent* e = ::readdir(proc)) {
        if (!std::isdigit(static_cast<unsigned char>(e->d_name[0]))) continue;
        std::snprintf(path, sizeof path, "/proc/%s/exe", e->d_name);
        const ssize_t n = ::readlink(path, target, sizeof target - 1);
        if (n <= 0) continue;
        target[n] = '\0';
        const char* slash = std::strrchr(target, '/');
        if (strcasecmp(slash ? slash + 1 : target, name) == 0) {
            found = 1;
            break;
        }
    }
    ::closedir(proc);
    return found;
}

// The median time of one call, in microseconds, over rounds alternating with the other's.
template <typename Fn>
double Micros(Fn&& fn, std::vector<double>& times) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(fn());
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    return times.back();
}

}  // namespace

int main() {
    const char* name = "noproc_qv";
    size_t processes = 0;
    for (auto& e : std::filesystem::directory_iterator("/proc"))
        processes += std::isdigit(static_cast<unsigned char>(e.path().filename().string()[0])) != 0;

    FindProcess(name);  // warm the caches for both
    PlainScan(name);
    std::vector<double> find, plain;
    int found = 0;
    for (int i = 0; i < 101; ++i) {
        Micros([&] { return found += FindProcess(name); }, find);
        Micros([&] { return found += PlainScan(name); }, plain);
    }
    if (found) std::fprintf(stderr, "unexpected match\n");
    benchratio::Print("FindProcess over " + std::to_string(processes) + " processes", Median(find),
                      "the same /proc scan in a plain loop", Median(plain), "us", 1.5);
    return benchratio::ExitCode();
}
