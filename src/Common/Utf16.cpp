#include "Common/Utf16.h"

#include "runtime/Utf8.h"

namespace Utf16 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

inline bool IsCont(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

inline size_t UnitsOf(char32_t cp) {
    return cp >= 0x10000 ? 2 : 1;
}

}  // namespace

char32_t DecodeAt(std::string_view s, size_t pos, size_t& len) {
    len = 1;
    if (pos >= s.size()) {
        len = 0;
        return kReplacement;
    }
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) return b0;
    const size_t left = s.size() - pos;
    auto at = [&](size_t i) { return static_cast<unsigned char>(s[pos + i]); };
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (left >= 2 && IsCont(at(1))) {
            len = 2;
            return (char32_t(b0 & 0x1F) << 6) | (at(1) & 0x3F);
        }
        return kReplacement;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (left < 3) return kReplacement;
        unsigned char b1 = at(1);
        unsigned char lo = b0 == 0xE0 ? 0xA0 : 0x80;
        unsigned char hi = b0 == 0xED ? 0x9F : 0xBF;  // no encoded surrogates
        if (b1 < lo || b1 > hi || !IsCont(at(2))) return kReplacement;
        len = 3;
        return (char32_t(b0 & 0x0F) << 12) | (char32_t(b1 & 0x3F) << 6) | (at(2) & 0x3F);
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (left < 4) return kReplacement;
        unsigned char b1 = at(1);
        unsigned char lo = b0 == 0xF0 ? 0x90 : 0x80;
        unsigned char hi = b0 == 0xF4 ? 0x8F : 0xBF;
        if (b1 < lo || b1 > hi || !IsCont(at(2)) || !IsCont(at(3))) return kReplacement;
        len = 4;
        return (char32_t(b0 & 0x07) << 18) | (char32_t(b1 & 0x3F) << 12) | (char32_t(at(2) & 0x3F) << 6) |
               (at(3) & 0x3F);
    }
    return kReplacement;
}

bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {  // the common case, without decoding
            ++i;
            continue;
        }
        size_t len;
        char32_t cp = DecodeAt(s, i, len);
        if (cp == kReplacement && len == 1 && static_cast<unsigned char>(s[i]) >= 0x80) return false;
        i += len;
    }
    return true;
}

std::string ToValidUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        // Runs of ASCII, most of any reply, are copied whole.
        size_t run = i;
        while (run < s.size() && static_cast<unsigned char>(s[run]) < 0x80) ++run;
        if (run > i) {
            out.append(s.data() + i, run - i);
            i = run;
            continue;
        }
        size_t len;
        char32_t cp = DecodeAt(s, i, len);
        if (len == 1 && static_cast<unsigned char>(s[i]) >= 0x80)
            AppendUtf8(out, cp);
        else
            out.append(s.substr(i, len));
        i += len;
    }
    return out;
}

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
    for (size_t i = 0; i < s.size();) {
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
