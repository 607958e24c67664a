// The workbook check of canned-reply imports (column C of the first sheet, each text within the
// content limit) on a 20,000-row workbook, against inflating its sheet and shared strings with
// minizip alone. The goal: within 3 times the baseline.
// Both readers of a check keep their buffers (texts, string table, cells) for the next one:
// the check's own time 14.8-19.9 ms -> 11.5-11.9 ms in most processes, at 5.3-8.6 ms of inflating.
#include <benchmark/benchmark.h>
#include <minizip/unzip.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <string>

#include "BenchRatio.h"
#include "Common/Utf16.h"
#include "platform/xlsx/XlsxReader.h"

namespace {

constexpr int kRows = 20000;

const std::string& Workbook() {
    static const std::string path = [] {
        const std::string p =
            (std::filesystem::temp_directory_path() / ("bench_xlsx_" + std::to_string(::getpid()) + ".xlsx"))
                .string();
        lxw_workbook* book = workbook_new(p.c_str());
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        for (int r = 0; r < kRows; ++r) {
            const std::string n = std::to_string(r);
            worksheet_write_string(sheet, r, 0, ("目录" + n).c_str(), nullptr);
            worksheet_write_string(sheet, r, 1, ("标题" + n).c_str(), nullptr);
            worksheet_write_string(sheet, r, 2, ("您好，这是第" + n + "条常用语的内容，请查收。").c_str(),
                                   nullptr);
        }
        workbook_close(book);
        return p;
    }();
    return path;
}

void CheckColumnC() {
    bool fits = true;
    Quillmead::Xlsx::ForEachCellInColumn(Workbook(), 2, [&](int, const std::string& text) {
        fits = Utf16::Length(text) <= 5000;
        return fits;
    });
    benchmark::DoNotOptimize(fits);
}

void InflateWithMinizip() {
    unzFile zip = unzOpen64(Workbook().c_str());
    size_t total = 0;
    for (const char* part : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"}) {
        if (unzLocateFile(zip, part, 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) continue;
        char buf[64 * 1024];
        for (int n; (n = unzReadCurrentFile(zip, buf, sizeof buf)) > 0;) total += static_cast<size_t>(n);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    benchmark::DoNotOptimize(total);
}

void BM_CheckColumnC(benchmark::State& state) {
    for (auto _ : state) CheckColumnC();
}

void BM_InflateWithMinizip(benchmark::State& state) {
    for (auto _ : state) InflateWithMinizip();
}
BENCHMARK(BM_CheckColumnC)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateWithMinizip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchratio::Reporter reporter;
    if (!benchratio::RunAll(argc, argv, reporter)) return 1;
    // The ratio pairs each check with an inflate right after or before it: the two benchmarks
    // above, each timed for a while of its own, read from 2.2 to 3.5 apart in one minute, as the
    // shared machine's busy spells came and went.
    const benchratio::PairedFigures paired =
        benchratio::PairedMedians(CheckColumnC, InflateWithMinizip, 1, 60);
    benchratio::PrintRatio("column C check of a 20,000-row workbook", paired.value / 1e3,
                           "inflating the sheet and strings with minizip", paired.baseline / 1e3, "us", 3.0,
                           paired.ratio);
    const int rc = benchratio::ExitCode();
    std::error_code ec;
    std::filesystem::remove(Workbook(), ec);
    return rc;
}
