// The check of page JSON without building a value. Oracle: it accepts and refuses exactly what
// the strict reading (PageJson::Parse) accepts and refuses.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Common/PageJson.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool checked = PageJson::IsValid(text);
    const bool parsed = PageJson::Parse(text);
    FUZZ_CHECK(checked == parsed,
               std::string(checked ? "accepted, the reading refuses: " : "refused, the reading accepts: ") +
                   std::string(text));
    return 0;
}
