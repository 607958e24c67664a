// Loading the full language pack the way the program does at start (file read, pack parse, the
// check against every registered text), against the INI layer alone reading the same file in
// the same run. The goal: within 1.2 times the baseline.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "Common/FileUtil.h"
#include "Common/language/AppLanguage.h"
#include "Common/language/LanguagePack.h"
#include "Common/language/TextRegistry.h"
#include "platform/ini/IniFile.h"

namespace {

// A program folder holding the shipped Chinese pack, and the registry filled with the tables
// the pack was written from, so the load checks every section as in the program.
struct PackFolder {
    std::filesystem::path folder;
    std::string pack;
    std::deque<std::string> names;
    std::deque<std::vector<TextEntry>> entries;

    PackFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vostrel_bench_lang_XXXXXX").string();
        folder = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern)
                                           : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(folder / "Language");
        std::ifstream in(std::string(VOSTREL_SOURCE_DIR) + "/data/Language/zh.ini", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        std::ofstream(folder / "Language/zh.ini", std::ios::binary) << s.str();
        pack = (folder / "Language/zh.ini").string();
        FileUtil::SetProgramDirOverride(folder.string());
        static const LanguagePack shipped = LanguagePack::Parse(s.str());
        for (const auto& section : shipped.Sections()) {
            if (section.name == "String") continue;  // built into the registry
            names.push_back(section.name);
            auto& list = entries.emplace_back();
            for (const auto& [key, text] : section.entries)
                list.push_back(TextEntry{key.c_str(), text.c_str()});
            TextRegistry::Add(TextTable{names.back().c_str(), list.data(), list.size()});
        }
        if (TextRegistry::Tables().size() < 50 || !AppLanguage::GetInstance()->LoadLanguage("zh"))
            std::abort();
    }
    ~PackFolder() {
        FileUtil::SetProgramDirOverride("");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

PackFolder& Folder() {
    static PackFolder f;
    return f;
}

void BM_LoadFullPack(benchmark::State& state) {
    for (auto _ : state)
        if (!AppLanguage::GetInstance()->LoadLanguage("zh")) std::abort();
}
void BM_IniLayerAlone(benchmark::State& state) {
    for (auto _ : state) {
        IniFile ini(Folder().pack);
        if (!ini.IsLoaded()) std::abort();
        benchmark::DoNotOptimize(ini);
    }
}
BENCHMARK(BM_LoadFullPack);
BENCHMARK(BM_IniLayerAlone);

}  // namespace

int main(int argc, char** argv) {
    Folder();  // written and registered before the timing
    return benchratio::Run(
        argc, argv, "BM_LoadFullPack", "BM_IniLayerAlone", "the INI layer alone",
        [] { return std::string("full language pack loaded at start"); }, 1.2);
}
