// The chat bubble's preview of a message's HTML from outside. Input: the HTML itself. Oracle:
// nothing crashes, and without entities in the input no tag is left in the preview (every "<"
// has no ">" after it).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "forms/NotifyRules.h"

using namespace Quillmead::Vostrel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) return 0;
    const std::string in(reinterpret_cast<const char*>(data), size);
    const std::string preview = NotifyRules::MakeChatPreview(in);
    if (in.find('&') == std::string::npos) {
        const size_t open = preview.find('<');
        FUZZ_CHECK(open == std::string::npos || preview.find('>', open) == std::string::npos, in);
    }
    return 0;
}
