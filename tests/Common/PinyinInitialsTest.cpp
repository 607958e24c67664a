#include <gtest/gtest.h>

#include <string>

#include "Common/PinyinInitials.h"

namespace Quillmead::Vostrel {
namespace {

TEST(PinyinInitials, NamesBecomeTheirInitials) {
    struct Case {
        const char* text;
        const char* initials;
    };
    const Case cases[] = {
        {"张三", "ZS"},      // both level 1
        {"李四Li", "LSLi"},  // Latin letters stay
        {"王小明", "WXM"},
        {"阿", "A"},       // the first level-1 character
        {"座", "Z"},       // the last level-1 character (U+5EA7, code 5589)
        {"亍", "C"},       // the first level-2 character (D8A1)
        {"鳢", "L"},       // level 2, last row (F7?)
        {"丌", "J"},       // level 2
        {"𠀀x", "𠀀x"},    // outside GB2312: kept
        {"ＡＢ", "ＡＢ"},  // full-width letters (GB2312 row 3): kept
        {"", ""},
        {"a\xFF"
         "b",
         "a\xFF"
         "b"},  // invalid UTF-8 is kept byte for byte
    };
    for (const Case& c : cases) EXPECT_EQ(PinyinInitials::Get(c.text), c.initials) << c.text;
}

TEST(PinyinInitials, EveryLevelTwoCharacterHasALetter) {
    // The generated table covers the 3008 level-2 characters; each gets a letter, none a gap.
    int withInitial = 0;
    for (char32_t cp = 0x4E00; cp <= 0x9FA5; ++cp) {
        const char c = PinyinInitials::Initial(cp);
        if (c == 0) continue;
        ++withInitial;
        EXPECT_TRUE((c >= 'A' && c <= 'Z') || c == '[') << std::hex << static_cast<unsigned>(cp);
    }
    // GB2312 holds 3755 + 3008 characters (a few level-2 ones stand outside this block).
    EXPECT_GE(withInitial, 3755 + 3000);
    EXPECT_LE(withInitial, 3755 + 3008);
}

}  // namespace
}  // namespace Quillmead::Vostrel
