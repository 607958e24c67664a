#include "Common/PinyinInitials.h"

#include <iconv.h>

#include <array>
#include <mutex>

namespace PinyinInitials {

namespace {

constexpr char32_t kFirst = 0x4E00;
constexpr char32_t kLast = 0x9FA5;

constexpr const char kLevel2[] =
#include "Common/PinyinLevel2Table.inc"
    ;
static_assert(sizeof(kLevel2) == 3008 + 1, "the level-2 table holds 3008 initials");

struct Boundary {
    int code;
    char letter;
};
constexpr Boundary kLevel1[] = {{1601, 'A'}, {1637, 'B'}, {1833, 'C'}, {2078, 'D'}, {2274, 'E'}, {2302, 'F'},
                                {2433, 'G'}, {2594, 'H'}, {2787, 'J'}, {3106, 'K'}, {3212, 'L'}, {3472, 'M'},
                                {3635, 'N'}, {3722, 'O'}, {3730, 'P'}, {3858, 'Q'}, {4027, 'R'}, {4086, 'S'},
                                {4390, 'T'}, {4558, 'W'}, {4684, 'X'}, {4925, 'Y'}, {5249, 'Z'}};

// The initial of one GBK pair, 0 when the pair is not a GB2312 character of level 1 or 2.
char PairInitial(unsigned char lead, unsigned char trail) {
    if (lead < 0xA1 || trail < 0xA1) return 0;
    const int code = (lead - 160) * 100 + (trail - 160);
    if (code >= 1601 && code <= 5589) {
        char letter = 0;
        for (const Boundary& b : kLevel1)
            if (b.code <= code) letter = b.letter;
        return letter;
    }
    const int index = (lead - 0xD8) * 94 + (trail - 0xA1);
    return index >= 0 && index < 3008 ? kLevel2[index] : 0;
}

// Every GB2312 character lies in U+4E00-U+9FA5: one conversion of that range, made once.
const std::array<char, kLast - kFirst + 1>& Table() {
    static std::array<char, kLast - kFirst + 1> table{};
    static std::once_flag once;
    std::call_once(once, [] {
        iconv_t cd = iconv_open("GBK", "UTF-32LE");
        if (cd == reinterpret_cast<iconv_t>(-1)) return;
        for (char32_t cp = kFirst; cp <= kLast; ++cp) {
            unsigned char in[4] = {static_cast<unsigned char>(cp & 0xFF),
                                   static_cast<unsigned char>((cp >> 8) & 0xFF), 0, 0};
            unsigned char out[8] = {};
            char* src = reinterpret_cast<char*>(in);
            char* dst = reinterpret_cast<char*>(out);
            size_t srcLeft = 4, dstLeft = sizeof(out);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) continue;
            if (sizeof(out) - dstLeft == 2) table[cp - kFirst] = PairInitial(out[0], out[1]);
        }
        iconv_close(cd);
    });
    return table;
}

// The next code point of valid UTF-8 at `at` and its length; length 0 for an invalid sequence.
char32_t NextCodePoint(std::string_view s, size_t at, size_t& length) {
    const auto b = static_cast<unsigned char>(s[at]);
    length = 0;
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || at + n > s.size()) return 0;
    char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t i = 1; i < n; ++i) {
        const auto c = static_cast<unsigned char>(s[at + i]);
        if ((c >> 6) != 2) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    length = n;
    return cp;
}

}  // namespace

char Initial(char32_t codePoint) {
    if (codePoint < kFirst || codePoint > kLast) return 0;
    return Table()[codePoint - kFirst];
}

std::string Get(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        size_t length = 0;
        const char32_t cp = NextCodePoint(utf8, at, length);
        if (length == 0) {
            out += utf8[at++];
            continue;
        }
        const char initial = Initial(cp);
        if (initial)
            out += initial;
        else
            out.append(utf8.substr(at, length));
        at += length;
    }
    return out;
}

}  // namespace PinyinInitials
