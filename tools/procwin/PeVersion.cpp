#include "tools/procwin/PeVersion.h"

#include <algorithm>
#include <cstring>

namespace Quelvane {

namespace {

constexpr uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr uint16_t kDosSignature = 0x5A4D;     // "MZ"
constexpr uint16_t kPe32 = 0x10b, kPe32Plus = 0x20b;
constexpr uint32_t kRtVersion = 16;
constexpr uint32_t kSubdirectory = 0x80000000u;
constexpr uint32_t kFixedInfoSignature = 0xFEEF04BDu;
constexpr size_t kFixedInfoSize = 52;

// Little-endian reads that fail instead of running past the end.
struct Bytes {
    const PeSource& src;
    bool Has(size_t off, size_t len) const { return off <= src.size && src.size - off >= len; }
    bool U16(size_t off, uint16_t& v) const {
        uint8_t d[2];
        if (!Has(off, 2) || !src.read(off, d, 2)) return false;
        v = static_cast<uint16_t>(d[0] | d[1] << 8);
        return true;
    }
    bool U32(size_t off, uint32_t& v) const {
        uint8_t d[4];
        if (!Has(off, 4) || !src.read(off, d, 4)) return false;
        v = static_cast<uint32_t>(d[0]) | static_cast<uint32_t>(d[1]) << 8 |
            static_cast<uint32_t>(d[2]) << 16 | static_cast<uint32_t>(d[3]) << 24;
        return true;
    }
};

struct Sections {
    const Bytes& bytes;
    size_t table;
    uint16_t count;
    // File offset of `len` bytes at a virtual address; they must lie in one section's file data.
    bool ToOffset(uint32_t rva, size_t len, size_t& off) const {
        for (uint16_t i = 0; i < count; ++i) {
            size_t s = table + size_t{40} * i;
            uint32_t virtualSize, va, rawSize, rawPtr;
            if (!bytes.U32(s + 8, virtualSize) || !bytes.U32(s + 12, va) || !bytes.U32(s + 16, rawSize) ||
                !bytes.U32(s + 20, rawPtr))
                return false;
            if (rva < va || rva - va >= std::max(virtualSize, rawSize)) continue;
            size_t delta = rva - va;
            if (delta > rawSize || rawSize - delta < len) return false;
            off = size_t{rawPtr} + delta;
            return bytes.Has(off, len);
        }
        return false;
    }
};

// The target of a resource directory's entry with that id, or of its first entry (any = true).
bool DirectoryEntry(const Bytes& b, size_t dir, bool any, uint32_t id, uint32_t& target) {
    uint16_t named, ids;
    if (!b.U16(dir + 12, named) || !b.U16(dir + 14, ids)) return false;
    for (size_t k = 0; k < size_t{named} + ids; ++k) {
        uint32_t nameField;
        if (!b.U32(dir + 16 + 8 * k, nameField) || !b.U32(dir + 20 + 8 * k, target)) return false;
        if (any || (!(nameField & kSubdirectory) && nameField == id)) return true;
    }
    return false;
}

}  // namespace

int PeMajorVersion(const PeSource& source) {
    const Bytes b{source};
    uint16_t mz, sectionCount, optSize, magic;
    uint32_t peOff, sig;
    if (!b.U16(0, mz) || mz != kDosSignature || !b.U32(0x3C, peOff)) return -1;
    if (!b.U32(peOff, sig) || sig != kPeSignature) return -1;
    const size_t coff = size_t{peOff} + 4;
    const size_t opt = coff + 20;
    if (!b.U16(coff + 2, sectionCount) || !b.U16(coff + 16, optSize) || !b.U16(opt, magic)) return -1;
    size_t countOff, dirs;
    if (magic == kPe32) {
        countOff = opt + 92;
        dirs = opt + 96;
    } else if (magic == kPe32Plus) {
        countOff = opt + 108;
        dirs = opt + 112;
    } else {
        return -1;
    }
    uint32_t dirCount, rsrcRva;
    if (!b.U32(countOff, dirCount) || dirCount < 3) return -1;
    if (dirs + 3 * 8 > opt + optSize || !b.U32(dirs + 16, rsrcRva) || rsrcRva == 0) return -1;
    const Sections sections{b, opt + optSize, sectionCount};

    // Resource tree: type -> name -> language -> data; offsets count from the tree's start.
    size_t root;
    uint32_t t;
    if (!sections.ToOffset(rsrcRva, 16, root)) return -1;
    if (!DirectoryEntry(b, root, false, kRtVersion, t) || !(t & kSubdirectory)) return -1;
    const size_t names = root + (t & ~kSubdirectory);
    if (!DirectoryEntry(b, names, true, 0, t) || !(t & kSubdirectory)) return -1;
    const size_t languages = root + (t & ~kSubdirectory);
    if (!DirectoryEntry(b, languages, true, 0, t) || (t & kSubdirectory)) return -1;
    const size_t dataEntry = root + t;
    uint32_t dataRva, dataSize;
    if (!b.U32(dataEntry, dataRva) || !b.U32(dataEntry + 4, dataSize)) return -1;
    size_t info;
    if (!sections.ToOffset(dataRva, dataSize, info)) return -1;

    // VS_VERSIONINFO: length, value length, type, L"VS_VERSION_INFO", padding to 4, VS_FIXEDFILEINFO.
    static const char kKey[] = "VS_VERSION_INFO";
    uint16_t length, valueLength;
    if (!b.U16(info, length) || !b.U16(info + 2, valueLength)) return -1;
    if (length > dataSize || valueLength < kFixedInfoSize) return -1;
    for (size_t i = 0; i < sizeof kKey; ++i) {
        uint16_t c;
        if (!b.U16(info + 6 + 2 * i, c) || c != static_cast<uint8_t>(kKey[i])) return -1;
    }
    const size_t value = info + ((6 + 2 * sizeof kKey + 3) & ~size_t{3});
    uint32_t fixedSig, fileVersionMs;
    if (value + kFixedInfoSize > info + length) return -1;
    if (!b.U32(value, fixedSig) || fixedSig != kFixedInfoSignature || !b.U32(value + 8, fileVersionMs))
        return -1;
    return static_cast<int>(fileVersionMs >> 16);
}

int PeMajorVersion(const uint8_t* data, size_t size) {
    PeSource source{size, [data](size_t off, uint8_t* out, size_t len) {
                        std::memcpy(out, data + off, len);
                        return true;
                    }};
    return PeMajorVersion(source);
}

}  // namespace Quelvane
