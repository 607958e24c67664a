// Reading a text-correction cache file of 10,000 entries into the cache (file read, JSON parse,
// every element checked and stored), against a bare JsonCpp parse of the same file's text read
// from disk in the same run. The goal: within 1.5 times the baseline.
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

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
    return benchratio::Run(
        argc, argv, "BM_ReadCacheFile", "BM_BareJsonCppParse", "bare JsonCpp parse",
        [] { return std::string("10,000-entry correction cache file read"); }, 1.5);
}
