#include <gtest/gtest.h>

#include "Common/Utf16.h"

namespace {

const std::string kMixed = "a中😀b";  // units: a=1, 中=1, 😀=2, b=1

TEST(Utf16, LengthCountsCodeUnits) {
    const struct {
        std::string text;
        size_t units;
    } cases[] = {
        {"", 0},
        {kMixed, 5},
        {"👍🏻", 4},          // emoji with a skin-tone modifier: two pairs
        {"\xff", 1},              // an invalid byte stands for one U+FFFD
        {"\xe4\xb8", 2},          // a cut-off CJK character: two invalid bytes
        {"\xc0\xaf", 2},          // overlong form
        {"\xed\xa0\x80", 3},      // an encoded surrogate is invalid
        {"\xf4\x90\x80\x80", 4},  // above U+10FFFF
        {"abcdefghij中文😀klmnopqrstu", 25},
        {"abcdefghijklmnop\xff", 17},     // a long valid run, then one invalid byte
        {"\xe4\xb8\x41", 3},              // a lead and a continuation, then no continuation
        {"\xef\xbf\xbf\xe0\xa0\x80", 2},  // U+FFFF and U+0800, the ends of the three-byte forms
    };
    for (const auto& c : cases) EXPECT_EQ(Utf16::Length(c.text), c.units) << c.text;
}

TEST(Utf16, PosAndCopyAreOneBased) {
    EXPECT_EQ(Utf16::Pos("中", kMixed), 2u);
    EXPECT_EQ(Utf16::Pos("b", kMixed), 5u);
    EXPECT_EQ(Utf16::Pos("x", kMixed), 0u);
    EXPECT_EQ(Utf16::Pos("", kMixed), 0u);
    const struct {
        ptrdiff_t index, count;
        const char* part;
    } copies[] = {
        {1, 2, "a中"}, {3, 2, "😀"}, {3, 1, ""},  // half a pair is left out
        {4, 2, "b"},   {0, 1, "a"}, {2, 100, "中😀b"}, {6, 1, ""}, {2, 0, ""}, {2, -1, ""},
    };
    for (const auto& c : copies)
        EXPECT_EQ(Utf16::Copy(kMixed, c.index, c.count), c.part) << c.index << "," << c.count;
}

TEST(Utf16, ZeroBasedOffsets) {
    EXPECT_EQ(Utf16::UnitToByteOffset(kMixed, 0), 0u);
    EXPECT_EQ(Utf16::UnitToByteOffset(kMixed, 2), 4u);  // 😀 starts after a(1) + 中(3)
    EXPECT_EQ(Utf16::UnitToByteOffset(kMixed, 3), 4u);  // inside the pair: its start
    EXPECT_EQ(Utf16::UnitToByteOffset(kMixed, 4), 8u);
    EXPECT_EQ(Utf16::UnitToByteOffset(kMixed, 99), kMixed.size());
    EXPECT_EQ(Utf16::ByteToUnitOffset(kMixed, 8), 4u);
    EXPECT_EQ(Utf16::ByteToUnitOffset(kMixed, 2), 1u);  // inside 中
    EXPECT_EQ(Utf16::ByteToUnitOffset(kMixed, 99), 5u);
}

TEST(Utf16, TruncateNeverSplitsACharacter) {
    EXPECT_EQ(Utf16::Truncate(kMixed, 3), "a中");
    EXPECT_EQ(Utf16::Truncate(kMixed, 4), "a中😀");
    EXPECT_EQ(Utf16::Truncate(kMixed, 0), "");
    EXPECT_EQ(Utf16::Truncate(kMixed, 50), kMixed);
    EXPECT_EQ(Utf16::Truncate("a\xff\xfe", 2), "a\xff");
}

// ASCII is checked in blocks of bytes: a broken sequence is found wherever it starts.
TEST(Utf16, ValidityWhereverASequenceStarts) {
    const char* broken[] = {"\xff",         "\x80",     "\xe4\xb8",     "\xc0\xaf",        "\xed\xa0\x80",
                            "\xe9\xc0\x80", "\xef\x80", "\xe0\x80\x80", "\xf4\x90\x80\x80"};
    const char* whole[] = {"中", "😀", "\xc2\xa9", "\xef\xbf\xbd", "\xe0\xa0\x80", "\xed\x9f\xbf"};
    // Both sides of the eight- and sixteen-byte blocks the check reads ASCII in.
    for (size_t at = 0; at <= 40; ++at) {
        const std::string before(at, 'a');
        for (const size_t tail : {0, 9, 23}) {
            const std::string after(tail, 'b');
            for (const char* b : broken)
                EXPECT_FALSE(Utf16::IsValidUtf8(before + b + after)) << at << " " << tail << " " << b;
            for (const char* w : whole)
                EXPECT_TRUE(Utf16::IsValidUtf8(before + w + after)) << at << " " << tail << " " << w;
        }
        EXPECT_FALSE(Utf16::IsValidUtf8(before + "\xe4")) << at;  // cut at the end
        EXPECT_FALSE(Utf16::IsValidUtf8(before + "\xe4\xb8")) << at;
    }
}

TEST(Utf16, Conversions) {
    EXPECT_EQ(Utf16::ToUtf16(kMixed), u"a中😀b");
    EXPECT_EQ(Utf16::FromUtf16(u"a中😀b"), kMixed);
    EXPECT_EQ(Utf16::FromUtf16(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf16::FromWide(Utf16::ToWide(kMixed)), kMixed);
    EXPECT_EQ(Utf16::ToValidUtf8("a\xff"
                                 "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_TRUE(Utf16::IsValidUtf8(kMixed));
    EXPECT_FALSE(Utf16::IsValidUtf8("\xe4\xb8"));
}

}  // namespace
