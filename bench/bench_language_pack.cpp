// Loading the full language pack the way the program does at start (file read, pack parse, the
// check against every registered text), against the floor of that work: the file read into
// memory and cut into its sections and key=value lines, each stored in a hash table of its
// section, in the same run. The INI layer's reading of the same file is printed beside it. The
// goal: within 2 times the floor.
//
// The load was 1.5-2.3x the floor (median 1.66x of seven paired runs, 648 us): a second copy of
// every key in a per-section hash table, each text rebuilt character by character, each line's
// UTF-8 checked byte by byte, a case-lowering hash per byte, and the file read through a string
// stream. Now the keys of all sections are one open-addressed table of entry positions (the key
// is read from its entry), a text without a backslash is copied whole, ASCII is checked eight
// bytes at a time, names are hashed and compared a word at a time, and the file is read straight
// into its string: 0.98-1.49x (median 1.06x, 443 us) in the same runs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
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
// The floor: the file read whole, each line a section head or a key=value pair kept in the hash
// table of its section.
void BM_PlainReadAndSplit(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(Folder().pack, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        std::unordered_map<std::string, std::unordered_map<std::string, std::string>> sections;
        std::unordered_map<std::string, std::string>* section = &sections[""];
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::string_view line(text.data() + at, end - at);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
                section = &sections[std::string(line.substr(1, line.size() - 2))];
            } else if (const size_t eq = line.find('='); eq != std::string_view::npos) {
                section->emplace(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
            }
            at = end + 1;
        }
        benchmark::DoNotOptimize(sections);
    }
}
BENCHMARK(BM_LoadFullPack);
BENCHMARK(BM_IniLayerAlone);
BENCHMARK(BM_PlainReadAndSplit);

}  // namespace

int main(int argc, char** argv) {
    Folder();  // written and registered before the timing
    benchratio::Reporter reporter;
    if (!benchratio::RunAll(argc, argv, reporter)) return 1;
    const double floor = reporter.Time("BM_PlainReadAndSplit");
    std::printf("(the INI layer alone: %.2fx the floor)\n",
                floor > 0 ? reporter.Time("BM_IniLayerAlone") / floor : 0);
    benchratio::Print("full language pack loaded at start", reporter.Time("BM_LoadFullPack") / 1e3,
                      "the file read and split into hashed sections", floor / 1e3, "us", 2.0);
    return benchratio::ExitCode();
}
