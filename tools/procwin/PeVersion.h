#pragma once
// Reads the fixed file version out of a Windows PE image's version resource.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Quelvane {

// Random access to the image: `read` fills `len` bytes at `off`; the parser only asks for ranges
// inside `size`.
struct PeSource {
    size_t size;
    std::function<bool(size_t off, uint8_t* out, size_t len)> read;
};

// The high word of the file version's most significant half, or -1 when the bytes are not a PE
// image with a version resource. Every offset is checked against the size.
int PeMajorVersion(const PeSource& source);
int PeMajorVersion(const uint8_t* data, size_t size);

}  // namespace Quelvane
