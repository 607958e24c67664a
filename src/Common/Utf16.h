#pragma once
// Text lengths and positions in UTF-16 code units over UTF-8 strings. The service's pages and the
// limits of the protocol count UTF-16 units (a character outside the BMP counts two), so every
// length, 1-based text position and 0-based rich-edit position goes through these helpers.
//
// Invalid UTF-8 never fails: each byte that does not start a well-formed sequence stands for one
// U+FFFD (one unit) and is copied through unchanged by the cutting helpers.

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/Utf8.h"

namespace Utf16 {

// Decodes one character at `pos`; returns its code point (U+FFFD for an invalid byte) and sets
// `len` to the bytes it takes (at least 1 while pos < text.size()).
char32_t DecodeAt(std::string_view text, size_t pos, size_t& len);
// Appends the UTF-8 form of a code point (surrogates and values above U+10FFFF become U+FFFD).
using ::AppendUtf8;  // runtime/Utf8.h
bool IsValidUtf8(std::string_view text);
// Replaces every invalid byte by U+FFFD.
std::string ToValidUtf8(std::string_view text);

std::u16string ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string FromUtf16(std::u16string_view utf16);
// UTF-32 wide strings for boost::wregex on this platform (wchar_t is 32 bits here).
std::wstring ToWide(std::string_view utf8);
std::string FromWide(std::wstring_view wide);

// Number of UTF-16 code units of the text.
size_t Length(std::string_view utf8);

// 1-based position (in units) of the first occurrence of `sub`, 0 when absent or `sub` is empty.
size_t Pos(std::string_view sub, std::string_view text);
// Delphi-style Copy: `count` units from the 1-based unit `index` (index < 1 counts as 1). A
// character whose units are not all inside the range is left out, so no character is split.
std::string Copy(std::string_view text, ptrdiff_t index, ptrdiff_t count);

// 0-based unit position -> byte offset. A position inside a surrogate pair gives the offset of
// that character; past the end gives text.size().
size_t UnitToByteOffset(std::string_view text, size_t unitPos);
// Byte offset -> 0-based unit position (an offset inside a character counts from its start).
size_t ByteToUnitOffset(std::string_view text, size_t byteOffset);

// The longest prefix of at most `maxUnits` units that ends on a character boundary.
std::string Truncate(std::string_view text, size_t maxUnits);

}  // namespace Utf16
