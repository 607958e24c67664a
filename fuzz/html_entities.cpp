// The character references of pasted fragments. Oracle: decoding is one pass (a text whose "&"
// are all written "&amp;" decodes to itself, so nothing a reference gives is read again), it
// never makes a text longer, and a text without "&" stays as it is.
#include <cstddef>
#include <cstdint>

#include "Common/StringUtil.h"
#include "Component/Media/HtmlEntityConver.h"
#include "FuzzSupport.h"

using Quillmead::Component::CHtmlSpecCharConver;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    for (const bool nbspAsSpace : {false, true}) {
        const std::string out = CHtmlSpecCharConver::Decode(in, nbspAsSpace);
        FUZZ_CHECK(out.size() <= in.size(), in + " -> " + out);
        if (in.find('&') == std::string::npos) FUZZ_CHECK(out == in, in);
        const std::string escaped = StringUtil::ReplaceAll(in, "&", "&amp;");
        FUZZ_CHECK(CHtmlSpecCharConver::Decode(escaped, nbspAsSpace) == in, escaped);
        // Each reference is read once: decoding what a decoding gave may go further, never back.
        FUZZ_CHECK(CHtmlSpecCharConver::Decode(out, nbspAsSpace).size() <= out.size(), out);
    }
    std::string same = in;
    CHtmlSpecCharConver::ConvertSpecCharConver(same, same);
    FUZZ_CHECK(same == CHtmlSpecCharConver::Decode(in), in);
    return 0;
}
