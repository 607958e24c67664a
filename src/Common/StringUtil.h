#pragma once
// Small string helpers with the semantics the rest of the program was written against: number
// parsing that falls back to a default, string-list splitting and joining as the string-list
// class of the original platform did, trimming of control characters, replace-all.
// All texts are UTF-8; case helpers change ASCII letters only.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace StringUtil {

// Whole-text integer parsing: optional leading blanks, an optional sign, decimal digits or a hex
// number written "$1F", "0x1F" or "x1F". Anything else (trailing characters, empty text, a value
// out of range) gives the default.
int32_t StrToIntDef(std::string_view text, int32_t def);
int64_t StrToInt64Def(std::string_view text, int64_t def);
bool TryStrToInt64(std::string_view text, int64_t& value);
// Decimal number with '.' as separator and an optional exponent; blanks around it are allowed;
// "inf"/"nan" and anything malformed give the default.
double StrToFloatDef(std::string_view text, double def);

// Removes characters with codes up to 32 at both ends / at the start / at the end.
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b);  // ASCII case-insensitive equality

// Replaces every occurrence, left to right, without looking again at what was inserted. An empty
// search text changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// Each character found in the table is written as its replacement, the others as they are:
// ReplaceChars(text, {{'<', "&lt;"}, {'>', "&gt;"}}).
struct CharReplacement {
    char c;
    const char* with;
};
std::string ReplaceChars(std::string_view text, std::initializer_list<CharReplacement> table);
// The same with ASCII letters compared case-insensitively.
std::string ReplaceAllIgnoreCase(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view sub);
bool ContainsText(std::string_view text, std::string_view sub);  // ASCII case-insensitive

bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
bool StartsText(std::string_view text, std::string_view prefix);  // ASCII case-insensitive
bool EndsText(std::string_view text, std::string_view suffix);

// Plain split: every delimiter separates, blanks stay part of an entry, an empty text gives no
// entries and a trailing delimiter gives a last empty entry ("a," -> "a", "").
std::vector<std::string> Split(std::string_view text, char delimiter);
std::string Join(const std::vector<std::string>& items, std::string_view delimiter);

// The string list's DelimitedText reading: an entry that starts with the quote character is a
// quoted string (a doubled quote stands for one). Not strict: blanks and control characters
// also separate entries and are skipped around them. Strict: only the delimiter separates.
std::vector<std::string> SplitDelimitedText(std::string_view text, char delimiter = ',', char quote = '"',
                                            bool strictDelimiter = false);
// Writing side: an entry is quoted when it holds the delimiter, the quote or, when not strict, a
// character with code up to 32; a list of one empty entry is written as two quotes.
std::string JoinDelimitedText(const std::vector<std::string>& items, char delimiter = ',', char quote = '"',
                              bool strictDelimiter = false);
// CommaText: delimiter ',', quote '"', not strict.
inline std::vector<std::string> SplitCommaText(std::string_view text) {
    return SplitDelimitedText(text);
}
inline std::string JoinCommaText(const std::vector<std::string>& items) {
    return JoinDelimitedText(items);
}

// printf-style formatting into a std::string.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace StringUtil
