#include "Common/Utf16.h"

#include "runtime/Utf8.h"

namespace Utf16 {

char32_t DecodeAt(std::string_view s, size_t pos, size_t& len) {
    return DecodeUtf8At(s, pos, len);
}

bool IsValidUtf8(std::string_view s) {
    return ::IsValidUtf8(s);
}

std::string ToValidUtf8(std::string_view s) {
    return ::ToValidUtf8(s);
}

namespace {

inline size_t UnitsOf(char32_t cp) {
    return cp >= 0x10000 ? 2 : 1;
}

}  // namespace

std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t len;
        char32_t cp = DecodeAt(s, i, len);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += len;
    }
    return out;
}

std::string FromUtf16(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t u = s[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD there
        }
    }
    return out;
}

std::wstring ToWide(std::string_view s) {
    std::wstring out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t len;
        out += static_cast<wchar_t>(DecodeAt(s, i, len));
        i += len;
    }
    return out;
}

std::string FromWide(std::wstring_view w) {
    std::string out;
    out.reserve(w.size());
    for (wchar_t c : w) AppendUtf8(out, static_cast<char32_t>(c));
    return out;
}

size_t Length(std::string_view s) {
    size_t units = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        // ASCII and the three-byte characters whose second byte needs no range check (most of
        // CJK) are counted in place; everything else is decoded.
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++units;
            ++i;
            continue;
        }
        if (((b >= 0xE1 && b <= 0xEC) || b >= 0xEE) && b <= 0xEF && n - i >= 3 && (p[i + 1] & 0xC0) == 0x80 &&
            (p[i + 2] & 0xC0) == 0x80) {
            ++units;
            i += 3;
            continue;
        }
        size_t len;
        units += UnitsOf(DecodeAt(s, i, len));
        i += len;
    }
    return units;
}

size_t Pos(std::string_view sub, std::string_view text) {
    if (sub.empty()) return 0;
    size_t at = text.find(sub);
    // A match must start on a character boundary; with valid UTF-8 a match always does, and a
    // match inside an invalid run is still reported at the unit of its first byte.
    if (at == std::string_view::npos) return 0;
    return ByteToUnitOffset(text, at) + 1;
}

std::string Copy(std::string_view s, ptrdiff_t index, ptrdiff_t count) {
    if (count <= 0) return {};
    if (index < 1) index = 1;
    const size_t first = static_cast<size_t>(index - 1);
    const size_t last = first + static_cast<size_t>(count);  // exclusive, in units
    size_t unit = 0, begin = std::string_view::npos, end = 0;
    for (size_t i = 0; i < s.size();) {
        size_t len;
        size_t w = UnitsOf(DecodeAt(s, i, len));
        if (unit >= first && unit + w <= last) {
            if (begin == std::string_view::npos) begin = i;
            end = i + len;
        } else if (unit + w > last) {
            break;
        }
        unit += w;
        i += len;
    }
    if (begin == std::string_view::npos) return {};
    return std::string(s.substr(begin, end - begin));
}

size_t UnitToByteOffset(std::string_view s, size_t unitPos) {
    size_t unit = 0;
    for (size_t i = 0; i < s.size();) {
        size_t len;
        size_t w = UnitsOf(DecodeAt(s, i, len));
        if (unit + w > unitPos) return i;
        unit += w;
        i += len;
    }
    return s.size();
}

size_t ByteToUnitOffset(std::string_view s, size_t byteOffset) {
    size_t unit = 0;
    for (size_t i = 0; i < s.size();) {
        size_t len;
        size_t w = UnitsOf(DecodeAt(s, i, len));
        if (i + len > byteOffset) return unit;
        unit += w;
        i += len;
    }
    return unit;
}

std::string Truncate(std::string_view s, size_t maxUnits) {
    size_t unit = 0;
    for (size_t i = 0; i < s.size();) {
        size_t len;
        size_t w = UnitsOf(DecodeAt(s, i, len));
        if (unit + w > maxUnits) return std::string(s.substr(0, i));
        unit += w;
        i += len;
    }
    return std::string(s);
}

}  // namespace Utf16
