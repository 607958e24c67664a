#include "Common/StringUtil.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

namespace StringUtil {

namespace {

inline char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
inline char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
inline bool IsCtlOrBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Parses like the original platform's Val: leading blanks, sign, decimal or hex ("$", "0x", "x").
// Decimal values must fit `maxMagnitude` (negative side one more); hex values may use all bits
// and wrap, as there.
bool ParseInteger(std::string_view s, uint64_t maxPositive, bool& negative, uint64_t& magnitude, bool& hex,
                  uint64_t hexLimit) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    hex = false;
    if (i < s.size() && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    } else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    }
    if (i >= s.size()) return false;
    magnitude = 0;
    for (; i < s.size(); ++i) {
        if (hex) {
            int v = HexValue(s[i]);
            if (v < 0) return false;
            if (magnitude > (hexLimit >> 4)) return false;
            magnitude = (magnitude << 4) | static_cast<uint64_t>(v);
        } else {
            if (s[i] < '0' || s[i] > '9') return false;
            uint64_t d = static_cast<uint64_t>(s[i] - '0');
            uint64_t limit = maxPositive + (negative ? 1 : 0);
            if (magnitude > (limit - d) / 10) return false;
            magnitude = magnitude * 10 + d;
        }
    }
    return true;
}

}  // namespace

bool TryStrToInt64(std::string_view text, int64_t& value) {
    bool neg, hex;
    uint64_t mag;
    if (!ParseInteger(text, static_cast<uint64_t>(std::numeric_limits<int64_t>::max()), neg, mag, hex,
                      std::numeric_limits<uint64_t>::max()))
        return false;
    uint64_t bits = neg ? (0 - mag) : mag;
    value = static_cast<int64_t>(bits);
    return true;
}

int64_t StrToInt64Def(std::string_view text, int64_t def) {
    int64_t v;
    return TryStrToInt64(text, v) ? v : def;
}

int32_t StrToIntDef(std::string_view text, int32_t def) {
    bool neg, hex;
    uint64_t mag;
    if (!ParseInteger(text, static_cast<uint64_t>(std::numeric_limits<int32_t>::max()), neg, mag, hex,
                      0xFFFFFFFFull))
        return def;
    uint32_t bits = static_cast<uint32_t>(neg ? (0 - mag) : mag);
    return static_cast<int32_t>(bits);
}

double StrToFloatDef(std::string_view text, double def) {
    std::string t = Trim(text);
    if (t.empty()) return def;
    // Only plain decimal forms: digits, one point, an exponent. strtod alone would also take
    // hex floats, "inf" and "nan" and depends on the C locale's decimal point.
    size_t i = 0;
    if (t[i] == '+' || t[i] == '-') ++i;
    size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return def;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return def;
    }
    if (i != t.size()) return def;
    // from_chars is locale-independent and exact; it takes no leading '+'.
    const char* first = t.data() + (t[0] == '+' ? 1 : 0);
    double v = 0;
    auto res = std::from_chars(first, t.data() + t.size(), v, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != t.data() + t.size()) return def;
    if (std::isinf(v) || std::isnan(v)) return def;
    return v;
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsCtlOrBlank(s[b])) ++b;
    while (e > b && IsCtlOrBlank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

std::string TrimLeft(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && IsCtlOrBlank(s[b])) ++b;
    return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && IsCtlOrBlank(s[e - 1])) --e;
    return std::string(s.substr(0, e));
}

std::string LowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

std::string UpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = UpperAscii(c);
    return out;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

std::string ReplaceChars(std::string_view text, std::initializer_list<CharReplacement> table) {
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        const char* with = nullptr;
        for (const auto& r : table)
            if (r.c == c) {
                with = r.with;
                break;
            }
        if (with)
            out += with;
        else
            out += c;
    }
    return out;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    for (size_t at; (at = text.find(from, pos)) != std::string_view::npos; pos = at + from.size()) {
        out.append(text.substr(pos, at - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

namespace {
size_t FindIgnoreCase(std::string_view text, std::string_view sub, size_t from) {
    if (sub.empty()) return from <= text.size() ? from : std::string_view::npos;
    if (text.size() < sub.size()) return std::string_view::npos;
    for (size_t i = from; i + sub.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < sub.size() && LowerAscii(text[i + k]) == LowerAscii(sub[k])) ++k;
        if (k == sub.size()) return i;
    }
    return std::string_view::npos;
}
}  // namespace

std::string ReplaceAllIgnoreCase(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    for (size_t at; (at = FindIgnoreCase(text, from, pos)) != std::string_view::npos;
         pos = at + from.size()) {
        out.append(text.substr(pos, at - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

bool Contains(std::string_view text, std::string_view sub) {
    return text.find(sub) != std::string_view::npos;
}

bool ContainsText(std::string_view text, std::string_view sub) {
    return FindIgnoreCase(text, sub, 0) != std::string_view::npos;
}

bool StartsWith(std::string_view t, std::string_view p) {
    return t.substr(0, p.size()) == p;
}
bool EndsWith(std::string_view t, std::string_view s) {
    return t.size() >= s.size() && t.substr(t.size() - s.size()) == s;
}
bool StartsText(std::string_view t, std::string_view p) {
    return t.size() >= p.size() && SameText(t.substr(0, p.size()), p);
}
bool EndsText(std::string_view t, std::string_view s) {
    return t.size() >= s.size() && SameText(t.substr(t.size() - s.size()), s);
}

std::vector<std::string> Split(std::string_view text, char delimiter) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    size_t pos = 0;
    for (size_t at; (at = text.find(delimiter, pos)) != std::string_view::npos; pos = at + 1)
        out.emplace_back(text.substr(pos, at - pos));
    out.emplace_back(text.substr(pos));
    return out;
}

std::string Join(const std::vector<std::string>& items, std::string_view delimiter) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out.append(delimiter);
        out.append(items[i]);
    }
    return out;
}

std::vector<std::string> SplitDelimitedText(std::string_view text, char delimiter, char quote, bool strict) {
    // The original reads a zero-terminated text: a NUL ends it.
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    std::vector<std::string> out;
    auto isSkip = [](char c) { return c != '\0' && IsCtlOrBlank(c); };
    size_t p = 0;
    const size_t n = text.size();
    if (!strict)
        while (p < n && isSkip(text[p])) ++p;
    while (p < n) {
        std::string item;
        if (text[p] == quote) {
            ++p;
            while (p < n) {
                if (text[p] == quote) {
                    if (p + 1 < n && text[p + 1] == quote) {
                        item += quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            size_t b = p;
            while (p < n && text[p] != delimiter && (strict || !IsCtlOrBlank(text[p]))) ++p;
            item.assign(text.substr(b, p - b));
        }
        out.push_back(std::move(item));
        if (!strict)
            while (p < n && isSkip(text[p])) ++p;
        if (p < n && text[p] == delimiter) {
            if (p + 1 == n) out.emplace_back();
            do {
                ++p;
            } while (!strict && p < n && isSkip(text[p]));
        }
    }
    return out;
}

std::string JoinDelimitedText(const std::vector<std::string>& items, char delimiter, char quote,
                              bool strict) {
    if (items.size() == 1 && items[0].empty()) return std::string(2, quote);
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string& s = items[i];
        bool needQuote = false;
        for (char c : s) {
            if (c == quote || c == delimiter || (!strict && IsCtlOrBlank(c))) {
                needQuote = true;
                break;
            }
        }
        if (i) out += delimiter;
        if (needQuote) {
            out += quote;
            for (char c : s) {
                if (c == quote) out += quote;
                out += c;
            }
            out += quote;
        } else {
            out += s;
        }
    }
    return out;
}

std::string Format(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    va_list ap2;
    va_copy(ap2, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), fmt, ap2);
        out.resize(static_cast<size_t>(n));
    }
    va_end(ap2);
    return out;
}

}  // namespace StringUtil
