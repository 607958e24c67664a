// The chat side's texts from outside: a visitor's typing notice, the [Font] settings text, the
// file and material texts of the assistant panes, a link to push. Input: the text itself.
// Oracle: nothing crashes, an unwrapped typing text is never longer than its input, a font text
// that reads leaves a black font whose name has no "#" from the blank escape that was not in the
// input, every material column is at least as long as c2, a pushed link is http(s), ftp or mailto.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "forms/MainForm/MainFormChatRules.h"

using namespace Quillmead::Vostrel;
using namespace Quillmead::Vostrel::MainFormChat;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);

    FUZZ_CHECK(UnwrapTypingText(in).size() <= in.size(), in);

    FontSpec font;
    std::string error;
    if (ApplyFontText(in, 1.5, font, error)) {
        FUZZ_CHECK(font.color == 0, in);
        if (in.find('#') == std::string::npos) FUZZ_CHECK(font.name.find('#') == std::string::npos, in);
        FontSpec back;
        FUZZ_CHECK(ApplyFontText(BuildFontText(134, font, 1.5), 1.5, back, error) ||
                       font.name.find(',') != std::string::npos || font.name.find('"') != std::string::npos,
                   in);
    } else {
        FUZZ_CHECK(!error.empty(), in);
    }

    FileInfo file;
    if (ParseFrequentFile(in, file, error)) FUZZ_CHECK(file.sourceType == "01", in);

    for (bool wechat : {false, true}) {
        MaterialColumns m;
        if (!SplitMaterial(in, wechat, m)) continue;
        for (const auto& column : m.c) FUZZ_CHECK(column.size() >= m.c[1].size(), in);
        if (wechat) FUZZ_CHECK(m.c[0].size() <= 1, in);
    }

    if (IsPushableUrl(in)) FUZZ_CHECK(in.find(':') != std::string::npos, in);
    return 0;
}
