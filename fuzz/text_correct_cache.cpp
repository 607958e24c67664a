// The text-correction cache file as a disk or an older program leaves it. Input: the file's
// bytes. Oracle: nothing crashes; every entry read has a key and a correction in valid UTF-8;
// writing the entries and reading them back gives the same entries.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Common/Utf16.h"
#include "FuzzSupport.h"
#include "model/TextCorrectCache.h"

using namespace Quillmead::Vostrel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const auto entries = CTextCorrectCacheManage::ParseFileText(in);
    for (const CacheInfo& e : entries) {
        FUZZ_CHECK(!e.Key.empty() && !e.CorrectInfo.empty(), in);
        FUZZ_CHECK(Utf16::IsValidUtf8(e.Key) && Utf16::IsValidUtf8(e.CorrectInfo) &&
                       Utf16::IsValidUtf8(e.UpdateTime),
                   in);
    }
    const auto again = CTextCorrectCacheManage::ParseFileText(CTextCorrectCacheManage::FileText(entries));
    FUZZ_CHECK(again == entries, in);
    return 0;
}
