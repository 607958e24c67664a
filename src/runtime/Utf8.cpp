#include "runtime/Utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char32_t kReplacement = 0xFFFD;
#if defined(__SSE2__)
constexpr bool kSixteenAtOnce = true;
#else
constexpr bool kSixteenAtOnce = false;
#endif

inline bool IsCont(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

char32_t DecodeUtf8At(std::string_view s, size_t pos, size_t& len) {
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
        // The common case, without decoding: sixteen (or eight) ASCII bytes at a time, then on
        // to the first byte that is not ASCII (short runs of ASCII between other characters).
        const size_t left = s.size() - i;
#if defined(__SSE2__)
        if (left >= 16) {
            const auto high = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i))));
            if (high == 0) {
                i += 16;
                continue;
            }
            if (const int ascii = std::countr_zero(high)) {
                i += static_cast<size_t>(ascii);
                continue;
            }
        }
#endif
        if (left >= 8 && (!kSixteenAtOnce || left < 16)) {
            uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            const uint64_t high = word & 0x8080808080808080ULL;
            if (high == 0) {
                i += 8;
                continue;
            }
            if constexpr (std::endian::native == std::endian::little) {
                if (const int ascii = std::countr_zero(high) / 8) {
                    i += static_cast<size_t>(ascii);
                    continue;
                }
            }
        }
        const auto b0 = static_cast<unsigned char>(s[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        // Three-byte forms whose second byte may be any continuation byte (most CJK text),
        // checked in place, a run of them at once.
        const auto freeLead = [](unsigned char b) {
            return (b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF;
        };
        if (freeLead(b0) && s.size() - i >= 3) {
            do {
                if (!IsCont(static_cast<unsigned char>(s[i + 1])) ||
                    !IsCont(static_cast<unsigned char>(s[i + 2])))
                    return false;
                i += 3;
            } while (s.size() - i >= 3 && freeLead(static_cast<unsigned char>(s[i])));
            continue;
        }
        size_t len;
        char32_t cp = DecodeUtf8At(s, i, len);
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
        char32_t cp = DecodeUtf8At(s, i, len);
        if (len == 1 && static_cast<unsigned char>(s[i]) >= 0x80)
            AppendUtf8(out, cp);
        else
            out.append(s.substr(i, len));
        i += len;
    }
    return out;
}
