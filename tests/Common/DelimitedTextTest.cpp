// The string list's delimited texts in their three uses: the keyword split of the searches (not
// strict: blanks split too, quotes group), the strict comma lists of the pages, and the quoted
// "|" records of the materials (an item holding "|" or a quote is quoted, inner quotes doubled).

#include <gtest/gtest.h>

#include "Common/StringUtil.h"

namespace {

using V = std::vector<std::string>;

TEST(DelimitedText, ReadingTable) {
    const struct {
        const char* text;
        char delimiter;
        bool strict;
        V expected;
    } cases[] = {
        {"price  refund", ' ', false, {"price", "refund"}},
        {"\"two words\" one", ' ', false, {"two words", "one"}},
        {"  lead,trail  ", ',', false, {"lead", "trail"}},
        {"a b,c", ',', false, {"a", "b", "c"}},  // blanks split when not strict
        {"a b,c", ',', true, {"a b", "c"}},
        {"a,,b,", ',', true, {"a", "", "b", ""}},
        {"\"x,y\",\"say \"\"hi\"\"\"", ',', true, {"x,y", "say \"hi\""}},
        {"\"a|b\"|c|\"\"", '|', true, {"a|b", "c", ""}},
        {"中文,词", ',', true, {"中文", "词"}},
        {"", ',', true, {}},
        {"\"open", ',', true, {"open"}},  // an unclosed quote runs to the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringUtil::SplitDelimitedText(c.text, c.delimiter, '"', c.strict), c.expected);
    }
}

TEST(DelimitedText, WrittenRecordsReadBackAsTheyWere) {
    const V records[] = {
        {"name|with bar", "https://x/y?a=1|2", "say \"hi\"", "", "中文"},
        {""},
        {"", ""},
        {"plain", "two words", "\ttab"},
    };
    for (const V& items : records) {
        for (bool strict : {true, false}) {
            for (char delimiter : {'|', ','}) {
                const std::string text = StringUtil::JoinDelimitedText(items, delimiter, '"', strict);
                EXPECT_EQ(StringUtil::SplitDelimitedText(text, delimiter, '"', strict), items)
                    << text << " strict " << strict;
            }
        }
    }
    EXPECT_EQ(StringUtil::JoinDelimitedText({"a|b", "c\"d", "e"}, '|', '"', true), "\"a|b\"|\"c\"\"d\"|e");
}

}  // namespace
