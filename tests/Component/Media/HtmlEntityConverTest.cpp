#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Component/Media/HtmlEntityConver.h"

namespace Quillmead::Component {
namespace {

TEST(HtmlSpecCharConver, TableHoldsTheEntitySetsWithTheirDuplicates) {
    std::set<std::string> names;
    for (const auto& row : CHtmlSpecCharConver::SpecCharTable) names.insert(row.named);
    EXPECT_EQ(names.size(), 252u);
    EXPECT_EQ(names.count("&ang;"), 0u);
    EXPECT_EQ(std::string(CHtmlSpecCharConver::SpecCharTable[1].named), "&apos;");
    EXPECT_EQ(std::string(CHtmlSpecCharConver::SpecCharTable[262].decimal), "&#8364;");
}

TEST(HtmlSpecCharConver, DecodesOnceFromLeftToRight) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"a&nbsp;b&#160;c", "a\u00A0b\u00A0c"},
        {"&apos;&#39;", "''"},
        {"&lt;b&gt; &amp; &quot;", "<b> & \""},
        {"&Alpha;&alpha;&euro;&#8364;&diams;", "\u0391\u03B1\u20AC\u20AC\u2666"},
        // Text a reference produced is not read again.
        {"&amp;lt;", "&lt;"},
        {"&amp;amp;", "&amp;"},
        // Hexadecimal, leading zeros, no ";", other letter case, codes outside the table.
        {"&#x41; &#060; &lt &LT; &ALPHA;", "&#x41; &#060; &lt &LT; &ALPHA;"},
        {"&#20320; &#8736; &ang;", "&#20320; &#8736; &ang;"},
        {"a & b &; &#; &#99999999;", "a & b &; &#; &#99999999;"},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        CHtmlSpecCharConver::ConvertSpecCharConver(text, text);
        EXPECT_EQ(text, c.out) << c.in;
    }
    EXPECT_EQ(CHtmlSpecCharConver::Decode("x&nbsp;y&#160;", true), "x y\u00A0");
}

}  // namespace
}  // namespace Quillmead::Component
