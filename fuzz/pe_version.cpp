// The PE file major-version reader of the process library, on the input as a file image, read
// both from memory and piecewise as the library reads a file. Oracle: the two agree, every read
// lies inside the image, the answer is -1 or a 16-bit number, and bytes appended after a
// readable image change nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "tools/procwin/PeVersion.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int direct = Quelvane::PeMajorVersion(data, size);
    FUZZ_CHECK(direct >= -1 && direct <= 0xFFFF, std::to_string(direct));

    size_t reads = 0;
    Quelvane::PeSource piecewise{size, [&](size_t off, uint8_t* out, size_t len) {
                                     FUZZ_CHECK(off <= size && size - off >= len,
                                                std::to_string(off) + "+" + std::to_string(len));
                                     std::memcpy(out, data + off, len);
                                     ++reads;
                                     return true;
                                 }};
    FUZZ_CHECK(Quelvane::PeMajorVersion(piecewise) == direct, std::to_string(direct));

    // A file that shrinks while it is read: the reader gives up instead of using stale bytes.
    size_t left = reads / 2;
    Quelvane::PeSource failing{size, [&](size_t off, uint8_t* out, size_t len) {
                                   if (left == 0) return false;
                                   --left;
                                   std::memcpy(out, data + off, len);
                                   return true;
                               }};
    if (reads > 0) FUZZ_CHECK(Quelvane::PeMajorVersion(failing) == -1, std::to_string(reads));

    if (direct >= 0) {
        std::string longer(reinterpret_cast<const char*>(data), size);
        longer.append(64, '\xFF');
        FUZZ_CHECK(Quelvane::PeMajorVersion(reinterpret_cast<const uint8_t*>(longer.data()), longer.size()) ==
                       direct,
                   std::to_string(direct));
    }
    return 0;
}
