/*
 * Pins the text helpers at their edges: number parsing with a fallback value, trimming and
 * replacing, plain and quoted splitting with the matching joins, and printf-style formatting. The
 * parsing tests pass a fallback that no accepted row yields, so a refused text shows up as that
 * value.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Common/StringUtil.h"

using namespace StringUtil;

namespace {

TEST(StringUtil, StrToIntDef) {
    // Here -9 means refused. Leading spaces are skipped, but a leading tab or a trailing space is
    // not accepted. Hex may fill all 32 bits, so $FFFFFFFF reads as -1, while decimal 2147483648
    // is out of range.
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"12", 12},         {"  12", 12},
        {"12 ", -9},        {"+7", 7},
        {"-7", -7},         {"$1F", 31},
        {"0x1f", 31},       {"x10", 16},
        {"-$10", -16},      {"2147483647", 2147483647},
        {"2147483648", -9}, {"-2147483648", INT32_MIN},
        {"$FFFFFFFF", -1},  {"$100000000", -9},
        {"", -9},           {"-", -9},
        {"1e3", -9},        {"1.0", -9},
        {"\t5", -9},        {"٣", -9},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToIntDef(c.text, -9), c.value) << '"' << c.text << '"';
}

TEST(StringUtil, StrToInt64AndFloat) {
    EXPECT_EQ(StrToInt64Def("9223372036854775807", 0), INT64_MAX);
    EXPECT_EQ(StrToInt64Def("-9223372036854775808", 0), INT64_MIN);
    // One past the 64-bit maximum gives the fallback instead of wrapping.
    EXPECT_EQ(StrToInt64Def("9223372036854775808", 5), 5);
    EXPECT_EQ(StrToInt64Def("1700000000000", 0), 1700000000000LL);
    const struct {
        const char* text;
        double value;
    } floats[] = {
        {"1.5", 1.5}, {" 2 ", 2},  {"1e3", 1000}, {"-0.25", -0.25}, {"+3", 3},    {".5", 0.5},   {"1,5", -1},
        {"inf", -1},  {"nan", -1}, {".", -1},     {"1e", -1},       {"0x10", -1}, {"1e999", -1},
    };
    for (const auto& c : floats) EXPECT_DOUBLE_EQ(StrToFloatDef(c.text, -1), c.value) << c.text;
}

TEST(StringUtil, TrimCaseReplace) {
    // Control bytes such as \x01 are trimmed along with whitespace.
    EXPECT_EQ(Trim("\t\r\n a b \x01"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    EXPECT_EQ(LowerCase("AbC中"), "abc中");
    EXPECT_EQ(UpperCase("aBc"), "ABC");
    EXPECT_TRUE(SameText("Target=", "TARGET="));
    // The scan goes left to right without overlap: the first two letters become b and the third
    // stays.
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAllIgnoreCase("OnLoad onload", "onload", ""), " ");
    EXPECT_TRUE(StartsText("HTTP://x", "http://"));
    EXPECT_TRUE(EndsWith("a.png", ".png"));
    EXPECT_FALSE(EndsWith("png", "a.png"));
}

TEST(StringUtil, PlainSplit) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Split("a,,b", ','), (V{"a", "", "b"}));
    EXPECT_EQ(Split("a,", ','), (V{"a", ""}));
    // Empty text yields no items, whereas a trailing separator yields an empty last item.
    EXPECT_EQ(Split("", ','), V{});
    EXPECT_EQ(Split(" a , b", ','), (V{" a ", " b"}));
    EXPECT_EQ(Join({"a", "", "b"}, "|"), "a||b");
}

TEST(StringUtil, DelimitedTextAsTheStringListReadsIt) {
    using V = std::vector<std::string>;
    // Outside quotes a space separates just as a comma does; inside them a doubled quote stands
    // for one.
    EXPECT_EQ(SplitCommaText("a b,\"c,d\",,\"e\"\"f\""), (V{"a", "b", "c,d", "", "e\"f"}));
    EXPECT_EQ(SplitCommaText("  x ,  y  "), (V{"x", "y"}));
    EXPECT_EQ(SplitCommaText("a,"), (V{"a", ""}));
    EXPECT_EQ(SplitCommaText("\"unterminated"), (V{"unterminated"}));
    // With the last argument true, spaces no longer separate, so "a b" stays one item.
    EXPECT_EQ(SplitDelimitedText("a b;c;", ';', '"', true), (V{"a b", "c", ""}));
    EXPECT_EQ(SplitCommaText(""), V{});

    const V items{"a b", "c", "", "d\"e", "中"};
    const std::string text = JoinCommaText(items);
    EXPECT_EQ(text, "\"a b\",c,,\"d\"\"e\",中");
    EXPECT_EQ(SplitCommaText(text), items);
    // A lone empty item needs quotes, because empty text would read back as no items.
    EXPECT_EQ(JoinCommaText({""}), "\"\"");
}

TEST(StringUtil, Format) {
    EXPECT_EQ(Format("M_%s_%.3d", "x", 7), "M_x_007");
    EXPECT_EQ(Format("%s", std::string(5000, 'a').c_str()).size(), 5000u);
}

}  // namespace
