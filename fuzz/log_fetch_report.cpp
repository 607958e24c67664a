// The log-fetch page's "GetLog" report. Input: the report text. Oracle: no crash or sanitizer
// report; an accepted report gives exactly three arguments, both times real and in order, the
// language last, and no argument holds a comma, a quote or a control character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "forms/MainForm/HarrowickRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    std::string reason;
    const bool ok = Quillmead::Vostrel::LogFetchArguments(text, "zh", args, reason);
    FUZZ_CHECK(ok == !args.empty(), text);
    if (ok) {
        FUZZ_CHECK(args.size() == 3 && args[2] == "zh", text);
        FUZZ_CHECK(Quillmead::Vostrel::IsLogFetchTime(args[0]) && Quillmead::Vostrel::IsLogFetchTime(args[1]),
                   text);
        FUZZ_CHECK(args[0] <= args[1], text);
        for (const std::string& a : args)
            for (unsigned char c : a) FUZZ_CHECK(c >= 0x20 && c != ',' && c != '"' && c != '\'', text);
    }
    return 0;
}
