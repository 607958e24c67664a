#pragma once
// Pinyin initials of Chinese names, for sorting operators by name: each character of GB2312
// (levels 1 and 2) becomes the upper-case initial of its reading ("张三" -> "ZS"); every other
// character stays as it is. Level 1 follows its code boundaries, level 2 the generated table.
// Safe from any thread.

#include <string>
#include <string_view>

namespace PinyinInitials {

// The initials form of a UTF-8 text; invalid UTF-8 bytes are kept as they are.
std::string Get(std::string_view utf8);
// The initial of one code point, or 0 when it has none ('[' for a level-2 character without a
// known reading).
char Initial(char32_t codePoint);

}  // namespace PinyinInitials
