// Tidewell packing 200 MB of logs (ten days of encrypted log lines) against Debian's `zip -r` on
// the same files in the same run. The day files are hard links of one set, so every round packs
// the same data from the page cache. Goal: within 1.3 times zip's time.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>

#include "BenchRatio.h"
#include "tools/ToolProcess.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kDays = 10;
constexpr size_t kDayBytes = 20u * 1024 * 1024;

// Lines as the program's log writes them: AES blocks as upper-case hexadecimal.
void WriteDay(const fs::path& path, std::mt19937_64& rng) {
    static const char hex[] = "0123456789ABCDEF";
    std::string data;
    data.reserve(kDayBytes + 512);
    while (data.size() < kDayBytes) {
        const size_t blocks = 3 + rng() % 8;
        for (size_t i = 0; i < blocks * 32; ++i) data += hex[rng() & 15];
        data += '\n';
    }
    std::ofstream(path, std::ios::binary) << data;
}

double Seconds(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
               const std::string& cwd) {
    auto start = Clock::now();
    ToolTest::Outcome out = ToolTest::Run(argv, env, 0, cwd);
    double s = std::chrono::duration<double>(Clock::now() - start).count();
    if (!out.exited || out.code != 0) std::fprintf(stderr, "%s failed\n", argv[0].c_str());
    return s;
}

}  // namespace

int main() {
    ToolTest::TempDir dir("bench_tidewell");
    const fs::path program = dir.path, source = program / "days", logs = program / "log" / "acct";
    fs::create_directories(source);
    std::mt19937_64 rng(42);
    std::vector<std::string> names;
    for (int d = 1; d <= kDays; ++d) {
        char name[64];
        std::snprintf(name, sizeof name, "2021_08_%02d_abc123.log", d);
        names.push_back(name);
        WriteDay(source / name, rng);
    }

    std::vector<double> tidewell, zip;
    for (int round = 0; round < 3; ++round) {
        fs::create_directories(logs);
        for (const auto& n : names) fs::create_hard_link(source / n, logs / n);
        tidewell.push_back(Seconds({TIDEWELL_EXE, "zip21", logs.string(), "10"},
                                   {{"VOSTREL_HOME", program.string()},
                                    {"NUMBER_OF_PROCESSORS", "4"},
                                    {"TIDEWELL_TODAY", "2099_01_01"}},
                                   program.string()));
        size_t archives = 0;
        for (auto& e : fs::directory_iterator(logs / "old")) archives += e.path().extension() == ".zip";
        if (archives != kDays) std::fprintf(stderr, "only %zu archives\n", archives);
        fs::remove_all(logs);

        zip.push_back(Seconds({"/usr/bin/zip", "-r", "-q", (program / "all.zip").string(), "days"}, {},
                              program.string()));
        fs::remove(program / "all.zip");
    }
    std::sort(tidewell.begin(), tidewell.end());
    std::sort(zip.begin(), zip.end());
    benchratio::Print("Tidewell packing 200 MB of logs", tidewell[1], "zip -r", zip[1], "s", 1.3);
    return benchratio::ExitCode();
}
