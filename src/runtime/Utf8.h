#pragma once
// UTF-8 encoding and decoding shared by the text layers. Encoding writes surrogates and values
// beyond U+10FFFF as U+FFFD; decoding takes each byte that does not start a well-formed sequence
// (overlong forms and encoded surrogates included) as one U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

// The code point at `pos` and, in `len`, the bytes it takes (1 for an invalid byte, 0 at the end).
char32_t DecodeUtf8At(std::string_view text, size_t pos, size_t& len);
bool IsValidUtf8(std::string_view text);
// Every invalid byte replaced by U+FFFD.
std::string ToValidUtf8(std::string_view text);

inline void AppendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
