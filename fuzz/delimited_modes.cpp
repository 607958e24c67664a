// The string list's delimited texts of the logic code (keyword splits, strict lists, quoted "|"
// records). Input: a mode byte, then items cut at 0x1F. Oracle: a list written in either mode and
// read in the same mode is the same list (items without NUL, which ends a text), and reading any
// text never faults.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/StringUtil.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool strict = data[0] & 1;
    const char delimiter = (data[0] & 2) ? '|' : ',';
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    (void)StringUtil::SplitDelimitedText(rest, delimiter, '"', strict);
    std::vector<std::string> items = fuzzing::Fields(rest, 32);
    for (std::string& item : items)
        if (auto nul = item.find('\0'); nul != std::string::npos) item.resize(nul);
    if (items.size() == 1 && items[0].empty()) items.clear();
    const std::string text = StringUtil::JoinDelimitedText(items, delimiter, '"', strict);
    const std::vector<std::string> back = StringUtil::SplitDelimitedText(text, delimiter, '"', strict);
    std::string shown;
    for (const std::string& item : items) shown += "[" + item + "]";
    FUZZ_CHECK(back == items, shown + " -> " + text);
    return 0;
}
