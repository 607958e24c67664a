/*
 * Checks the filling of numbered placeholders, in-place replacement of a substring, the tests for
 * blank and valid id texts, and the key order of a map comparator. Each test builds its own
 * inputs, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <map>

#include "Common/ParamString.h"

using Quillmead::Util::ParamString;

namespace {

TEST(ParamString, FillParams) {
    // The empty second argument leaves both (1) marks standing, so an empty value does not erase
    // its placeholder.
    EXPECT_EQ(ParamString::FillParamsW("(0)(1)(2)(3)(1)", "a", "", "c", "d"), "a(1)cd(1)");
    // a value that brings in a later placeholder has it filled by the later step
    EXPECT_EQ(ParamString::FillParamsW("<(0)>", "x(1)", "y"), "<xy>");
    // but not an earlier one
    EXPECT_EQ(ParamString::FillParamsW("(1)", "z", "(0)"), "(0)");
    EXPECT_EQ(ParamString::FillParams("等待(0)分钟", "5"), "等待5分钟");
}

TEST(ParamString, ReplaceParamDoesNotRescan) {
    std::string t = "aXa";
    ParamString::ReplaceParam(t, "a", "aa");
    EXPECT_EQ(t, "aaXaa");
    ParamString::ReplaceParam(t, "", "q");
    EXPECT_EQ(t, "aaXaa");
    ParamString::ReplaceParam(t, "X", "");
    EXPECT_EQ(t, "aaaa");
}

TEST(ParamString, IdTests) {
    // Surrounding whitespace is ignored, then 0 and -1 are refused as text: "00" passes although
    // its number is zero.
    const struct {
        const char* text;
        bool notBlank, validId;
    } cases[] = {
        {"", false, false},  {" \t ", false, false},    {" 0 ", true, false},
        {"-1", true, false}, {"\t-1\r\n", true, false}, {"00", true, true},
        {"1", true, true},   {"-2", true, true},        {"abc", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNotBlank(c.text), c.notBlank) << '"' << c.text << '"';
        EXPECT_EQ(IsValidId(c.text), c.validId) << '"' << c.text << '"';
    }
}

TEST(ParamString, IdTextLessOrdersKindFirst) {
    // The number decides before the text: (1,b), (1,z), (2,a) gives 3, 2, 1.
    std::map<std::pair<int32_t, std::string>, int, IdTextLess> m;
    m[{2, "a"}] = 1;
    m[{1, "z"}] = 2;
    m[{1, "b"}] = 3;
    std::vector<int> order;
    for (auto& [k, v] : m) order.push_back(v);
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
}

}  // namespace
