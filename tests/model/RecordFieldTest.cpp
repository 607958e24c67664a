/*
 * Checks which texts a record field accepts by pushing accepted and refused samples through
 * RecordField::Matches for each Form listed in a table, then checks what the field writers return.
 * Checked and OneOf hand back a text that fits unchanged and an empty string for one that doesn't,
 * so a caller sees a value as it was given or nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/RecordField.h"

namespace Quillmead::Vostrel {
namespace {

using RecordField::Form;

// The samples sit on both sides of the limits: an Id of 256 characters passes and one of 257
// fails, a Word ends at 64. For Integer, the largest signed 64-bit number, 19 digits long, passes,
// while a 20-digit one fails.
TEST(RecordField, EachFormTakesItsValuesAndNothingAPageCouldRun) {
    const struct {
        Form form;
        std::vector<std::string> yes, no;
    } cases[] = {
        {Form::Id,
         {"1", "M_8001_12_20260101100000_001", "{8F3C-11}", "a.b:c@d+e/f=g#h|i~j", std::string(256, 'x')},
         {"", " M", "a b", "a\tb", "a'b", "a\"b", "a<b", "a>b", "a&b", "a\\b", "a`b", "a(b)", "a;b",
          "\xE4\xB8\x80", std::string(257, 'x')}},
        {Form::ElementId,
         {"7", "img_1", "HISTORYIMAGE20260101"},
         {"", "cookie", "@Pc@1Accept", "@pc@x", "a.b", "a b"}},
        {Form::Integer,
         {"0", "-5", "1767232800000", "9223372036854775807"},
         {"", "-", "+1", "1.5", "1e3", " 1", "12345678901234567890"}},
        {Form::TimeStamp,
         {"1767232800000", "2026-01-01 10:00:00", "2026/1/1", "10:00", "2026-01-01T10:00:00.123+08:00",
          "20260101Z"},
         {"", "T10:00", "noon", "10:00 pm", "1<2", std::string(41, '1') + ":"}},
        {Form::CssColour,
         {"#abc", "#abcd", "#a0b1c2", "#A0B1C2FF", "fff", "255", "4737279", "red", "Transparent",
          "rgb(1, 2, 3)", "rgba(0,0,0,.5)", "hsl(120deg 50% 50% / 0.3)", "hsla(1,2%,3%,1)"},
         {"", "#ab", "#abcde", "#ggg", "12345678901", "red blue", "red;x:y", "rgb(1,2,3);", "url(x)",
          "var(--c)", "rgb(1,2,3)x", "expression(1)", "rgb(a)", "#abc\""}},
        {Form::Word,
         {"web", "image-text", "custom_Style2", "v1.2", std::string(64, 'w')},
         {"", "a b", "a/b", "a:b", "a<b", std::string(65, 'w')}},
    };
    for (const auto& c : cases) {
        for (const std::string& v : c.yes)
            EXPECT_TRUE(RecordField::Matches(v, c.form)) << static_cast<int>(c.form) << " " << v;
        for (const std::string& v : c.no)
            EXPECT_FALSE(RecordField::Matches(v, c.form)) << static_cast<int>(c.form) << " " << v;
    }
}

// An empty colour passes as it is. "#fff;" comes back empty, not cut down to "#fff", so a bad
// value is dropped whole.
TEST(RecordField, EmptyValuesPassAndOthersAreWrittenEmpty) {
    EXPECT_EQ(RecordField::Checked("colour", "", Form::CssColour), "");
    EXPECT_EQ(RecordField::Checked("colour", "#fff", Form::CssColour), "#fff");
    EXPECT_EQ(RecordField::Checked("colour", "#fff;", Form::CssColour), "");
    EXPECT_EQ(RecordField::OneOf("summaryStatus", "", {"loading"}), "");
    EXPECT_EQ(RecordField::OneOf("summaryStatus", "loading", {"loading", "error"}), "loading");
    // The list is compared with case, so "LOADING" doesn't count as "loading".
    EXPECT_EQ(RecordField::OneOf("summaryStatus", "LOADING", {"loading", "error"}), "");
}

}  // namespace
}  // namespace Quillmead::Vostrel
