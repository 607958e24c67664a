// The language-pack reader on the input's bytes. Oracle: every listed text is found again by its
// section and key (in any case), a text written back with EscapeText reads back unchanged, and
// the reader never fails however broken the bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Common/language/LanguagePack.h"
#include "FuzzSupport.h"

namespace {

std::string Upper(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const LanguagePack pack = LanguagePack::Parse(bytes);
    std::string again = "[Again]\n";
    int n = 0;
    for (const auto& section : pack.Sections()) {
        for (const auto& [key, text] : section.entries) {
            FUZZ_CHECK(pack.Find(Upper(section.name), Upper(key)) == &text, section.name + "/" + key);
            again += std::to_string(n++) + "=" + LanguagePack::EscapeText(text) + "\n";
        }
    }
    const LanguagePack reread = LanguagePack::Parse(again);
    FUZZ_CHECK(reread.GetProblems().empty(), again);
    n = 0;
    for (const auto& section : pack.Sections()) {
        for (const auto& [key, text] : section.entries) {
            const std::string* back = reread.Find("Again", std::to_string(n++));
            FUZZ_CHECK(back && *back == text, section.name + "/" + key);
        }
    }
    return 0;
}
