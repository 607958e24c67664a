#include "ui/LineBreaks.h"

#include <string_view>

namespace LineBreaks {

namespace {

// Beyond the Latin ones, the marks below lie in U+2000..U+30FF and U+FF00..U+FFFF: letters and
// Han characters skip the lists.
bool MayBeWideMark(char32_t c) {
    return (c >= 0x2000 && c < 0x3100) || (c >= 0xFF00 && c <= 0xFFFF);
}

// Marks that never start a line (closing marks, small kana) or never end one (opening marks).
bool NeverStartsALine(char32_t c) {
    if (c < 0x80) return std::string_view(",.;:!?)]}%").find(char(c)) != std::string_view::npos;
    if (!MayBeWideMark(c)) return false;
    static constexpr std::u32string_view kMarks =
        U"\u3001\u3002\uFF0C\uFF0E\uFF1A\uFF1B\uFF01\uFF1F\uFF09\uFF3D\uFF5D\u300D\u300F"
        U"\u3011\u300B\u3009\u3015\u201D\u2019\u30FB\u30FC\u3005\u3041\u3043\u3045\u3047\u3049"
        U"\u3063\u3083\u3085\u3087\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u2026";
    return kMarks.find(c) != std::u32string_view::npos;
}

bool NeverEndsALine(char32_t c) {
    if (c < 0x80) return c == '(' || c == '[' || c == '{';
    if (!MayBeWideMark(c)) return false;
    static constexpr std::u32string_view kMarks =
        U"\uFF08\uFF3B\uFF5B\u300C\u300E\u3010\u300A\u3008\u3014\u201C\u2018";
    return kMarks.find(c) != std::u32string_view::npos;
}

// Korean writes spaces between its words: a line ends there, as in Latin text, and not between
// the syllables of a word (the syllables, their compatibility letters and half-width forms).
bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xFFA0 && c <= 0xFFDC);
}

}  // namespace

bool RunsWithoutSpaces(char32_t c) {
    return IsCjk(c) && !IsHangul(c);
}

bool IsBreakSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || (c >= 0x2000 && c <= 0x200A) || c == 0x205F;
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool MayBreakBetween(char32_t before, char32_t after) {
    if (IsBreakSpace(after) || NeverStartsALine(after) || NeverEndsALine(before)) return false;
    if (IsBreakSpace(before) || before == 0x200B) return true;
    if (before == '-' && after != '-') return true;
    return RunsWithoutSpaces(before) || RunsWithoutSpaces(after);
}

}  // namespace LineBreaks
