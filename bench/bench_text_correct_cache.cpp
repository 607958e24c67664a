// Reading a text-correction cache file of 10,000 entries into the cache (file read, JSON parse,
// every element checked and stored), against a bare JsonCpp parse of the same file's text read
// from disk in the same run. The goal: within 1.5 times the baseline.
//
// The file is written here in entry order, not key order, so every entry is a search of the
// cache's tree. The parse and the JSON tree's freeing are the same work on both sides; the rest
// was the storing: four text copies, a second copy of the key and five allocations per entry,
// an intermediate list of entries, a map whose every comparison read two 32-byte keys elsewhere
// in memory, and allocator work on the freed tree. Now each entry is one block (key, time and
// correction side by side) in a set ordered by key whose nodes hold the key's first eight bytes,
// so a comparison seldom leaves the node; nodes and blocks come from the cache's own pool; the
// members are found in one pass over each element and copied once, straight from the JSON into
// the entry; the file's text is freed as soon as it is parsed and each element's JSON as soon
// as it is read, so their memory serves the entries. Every check on the outside text stays
// (file size, member kinds, valid UTF-8, hit counts).
// Both sides spend most of their time in the allocator and in memory; on the shared machine a
// median of nine runs each swung by a fifth and more from one program run to the next, so this
// program takes 21 interleaved runs of each (the same work, only more pairs).
// Callgrind, per read: 277 M instructions against the baseline's 224 M (1.24) before, 254 M
// (1.13) after. Ratio, median of five program runs, before and after in turn on the loaded
// machine: 1.51 (1.25 to 2.21) before, 1.19 (0.91 to 1.28) after.
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "Common/FileUtil.h"
#include "model/TextCorrectCache.h"

namespace {

using Quillmead::Vostrel::CacheInfo;
using Quillmead::Vostrel::CTextCorrectCacheManage;

struct CacheFile {
    std::filesystem::path folder;
    CacheFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vostrel_bench_cache_XXXXXX").string();
        folder = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern)
                                           : std::filesystem::temp_directory_path();
        std::vector<CacheInfo> entries;
        for (int i = 0; i < 10000; ++i) {
            const std::string source = "operator sentence number " + std::to_string(i) + " with teh typo";
            entries.push_back({CTextCorrectCacheManage::KeyOf(source), "2024_03_05_14_07_09",
                               "operator sentence number " + std::to_string(i) +
                                   " with <error><before>teh</before><after>the</after></error> typo",
                               i % 13});
        }
        std::ofstream(folder / "data.json", std::ios::binary) << CTextCorrectCacheManage::FileText(entries);
    }
    ~CacheFile() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

CacheFile& File() {
    static CacheFile f;
    return f;
}

void ReadCache() {
    CTextCorrectCacheManage cache;
    cache.Open(File().folder.string());
    if (cache.Size() != 10000) std::abort();
}

void BareParse() {
    std::string text;
    FileUtil::ReadFile((File().folder / "data.json").string(), text);
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    const size_t skip = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    if (!reader->parse(text.data() + skip, text.data() + text.size(), &root, &errors) || root.size() != 10000)
        std::abort();
}

void BM_ReadCacheFile(benchmark::State& state) {
    for (auto _ : state) ReadCache();
}
void BM_BareJsonCppParse(benchmark::State& state) {
    for (auto _ : state) BareParse();
}
BENCHMARK(BM_ReadCacheFile);
BENCHMARK(BM_BareJsonCppParse);

}  // namespace

int main(int argc, char** argv) {
    File();  // written before the timing
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=21";
    args.insert(args.begin() + (argc > 0 ? 1 : 0), repetitions);
    return benchratio::Run(
        static_cast<int>(args.size()), args.data(), "BM_ReadCacheFile", "BM_BareJsonCppParse",
        "bare JsonCpp parse", [] { return std::string("10,000-entry correction cache file read"); }, 1.5);
}
