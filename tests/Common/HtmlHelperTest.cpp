/*
 * Pins down the HTML text helpers: escaping and unescaping, removing tags and event words,
 * building and changing anchors, and recognising addresses. Most tests run a table of inputs with
 * their exact outputs. Two compare a hand-written routine with a slower definition of the same
 * result, on random texts from a fixed seed: EscapeHtml with a chain of replacements, and IsUrl
 * with its regular expression. Long inputs then check that IsUrl stays quick as the text grows.
 */
#include <gtest/gtest.h>

#include <boost/regex.hpp>
#include <chrono>
#include <random>

#include "Common/HtmlHelper.h"
#include "Common/StringUtil.h"

namespace {

// One input with the exact text expected for it, shared by the table tests in this namespace.
struct HelperCase {
    const char* in;
    const char* out;
};

TEST(HtmlHelper, EscapeHtml) {
    const HelperCase cases[] = {
        {"a & b", "a&nbsp;&amp;&nbsp;b"},
        {"x\r\ny", "x<br/>y"},
        {"x\ny\rz", "x\ny\rz"},  // a lone LF or CR stays
        {"<\"&amp;>", "&lt;&quot;&amp;amp;&gt;"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlHelper::EscapeHtml(c.in), c.out) << c.in;
}

TEST(HtmlHelper, EscapeHtmlEqualsTheReplacementsInTurn) {
    // Random texts over the characters that matter, against the six replacements one by one.
    std::mt19937 random(7);
    // Built from single characters, the array has no closing zero, so its sizeof is the number of
    // characters to choose from.
    const char alphabet[] = {'&', ' ', '<', '>', '"', '\r', '\n', 'a', ';'};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int n = static_cast<int>(random() % 12); n > 0; --n)
            text += alphabet[random() % sizeof alphabet];
        // The ampersand goes first; later it would also hit the ones added by the other
        // replacements, turning "&lt;" into "&amp;lt;".
        std::string want = StringUtil::ReplaceAll(text, "&", "&amp;");
        want = StringUtil::ReplaceAll(want, " ", "&nbsp;");
        want = StringUtil::ReplaceAll(want, "<", "&lt;");
        want = StringUtil::ReplaceAll(want, ">", "&gt;");
        want = StringUtil::ReplaceAll(want, "\"", "&quot;");
        // The line break goes last, otherwise the brackets of its "<br/>" would be escaped.
        want = StringUtil::ReplaceAll(want, "\r\n", "<br/>");
        ASSERT_EQ(HtmlHelper::EscapeHtml(text), want);
    }
}

// UnescapeHtml resolves "&amp;" before "&lt;", so "&amp;lt;" becomes "&lt;" and then "<".
// HtmlToText stops at "&lt;" and leaves "&quot;" as it is.
TEST(HtmlHelper, UnescapeAndHtmlToTextDifferInOrder) {
    EXPECT_EQ(HtmlHelper::UnescapeHtml("&amp;lt;"), "<");
    EXPECT_EQ(HtmlHelper::HtmlToText("&amp;lt;"), "&lt;");
    EXPECT_EQ(HtmlHelper::HtmlToText("&quot;a&nbsp;b<br/>"), "&quot;a b\r\n");
    EXPECT_EQ(HtmlHelper::UnescapeHtml("&quot;a&nbsp;b<br/>"), "\"a b\r\n");
    for (const char* text : {"a <b> \"c\"\r\nd", "中文 text\twith > signs", ""})
        EXPECT_EQ(HtmlHelper::UnescapeHtml(HtmlHelper::EscapeHtml(text)), text);
}

TEST(HtmlHelper, StripLineTagsAndEventWords) {
    // Paragraph tags go in either case; of the break tags "<br/>" and "<Br/>" go, while "<BR/>"
    // stays.
    EXPECT_EQ(HtmlHelper::StripHtmlLineTags("<P>x</p><BR/><Br/><br/>"), "x<BR/>");
    // Only the word itself is cut, in any letter case and in plain text too, so the "=" and the
    // spaces around it remain.
    const HelperCase words[] = {
        {"<img src=x ONERROR=alert(1)>", "<img src=x =alert(1)>"},
        {"ononerrorload", ""},  // removing onerror joins an onload, removed by the last step
        {"click onBlur now", "click  now"},
        {"download", "download"},
    };
    for (const auto& c : words) EXPECT_EQ(HtmlHelper::StripEventWords(c.in), c.out) << c.in;
}

TEST(HtmlHelper, MakeAnchorHtmlPutsArgumentsAsGiven) {
    // The arguments are text, name, id and target, in that order. Nothing is escaped, so a caller
    // who wants "T<b>" shown as text must escape it first.
    EXPECT_EQ(HtmlHelper::MakeAnchorHtml("T<b>", "n", "i", "g"), "<a id='i' name='n' href='#g' >T<b></a>");
}

// The table marks the limits: a scheme of two letters passes and one of seven does not, and "a.bc"
// passes where "a.b" fails. Blanks around the address are ignored, blanks inside refuse it.
TEST(HtmlHelper, IsUrl) {
    const struct {
        const char* text;
        bool url;
    } cases[] = {
        {"http://example.com", true},    {"ab://x.yz", true},          {"www.abc.com", true},
        {"WWW.abc.com", true},           {"HTTP://EXAMPLE.COM", true}, {"http://host.com:8080/a/b?c=1", true},
        {" \t http://a.com \r\n", true}, {"http://a.bc", true},        {"example.com", false},
        {"http://a.b", false},           {"http://localhost", false},  {"http:example.com", false},
        {"abcdefg://a.com", false},      {"http://a.com x", false},    {"", false},
        {"http://例子.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlHelper::IsUrl(c.text), c.url) << c.text;
}

// The linear test decides what the pattern decides, on many short texts made of the parts
// that matter, and takes no time on long ones.
TEST(HtmlHelper, IsUrlAgreesWithItsPatternAndIsLinear) {
    boost::regex re;
    // The locale is set before the pattern is assigned because a change of locale discards the
    // compiled expression. The classic one keeps character classes independent of the machine's
    // settings.
    re.imbue(std::locale::classic());
    re.assign(HtmlHelper::UrlPattern, boost::regex::perl);
    // Most texts start with something close to an address; purely random parts would rarely form
    // one.
    const char* prefixes[] = {"",     " ",    "http://",   "abcdef://", "abcdefg://",
                              "www.", "Www.", "ab://www.", "w"};
    const char* parts[] = {"h", "w", "W", "ab", "://", "www.", ".",  ":",        "/",    "_",
                           "-", "|", "5", "!",  " ",   "x",    "\t", "\xC3\xA9", "\x7F", "~"};
    std::mt19937 gen(19);
    int urls = 0;
    for (int i = 0; i < 30000; ++i) {
        std::string text = prefixes[gen() % std::size(prefixes)];
        for (int n = 1 + static_cast<int>(gen() % 8); n > 0; --n) text += parts[gen() % std::size(parts)];
        // The pattern itself allows no outer blanks, so the text is trimmed first, as IsUrl must
        // do on its own.
        const bool expected = boost::regex_match(StringUtil::Trim(text), re);
        urls += expected;
        ASSERT_EQ(HtmlHelper::IsUrl(text), expected) << "[" << text << "]";
    }
    // Without enough accepted texts the two could agree merely by refusing everything.
    EXPECT_GT(urls, 300);

    const struct {
        std::string text;
        bool url;
    } longTexts[] = {
        {"http://a.com/" + std::string(400000, 'x'), true},
        {"http://" + std::string(400000, 'a'), false},
        {"www." + std::string(400000, '.'), false},
        {"ab://" + std::string(200000, 'a') + "." + std::string(200000, 'b') + " x", false},
        {"ab://" + std::string(200000, 'a') + "." + std::string(200000, 'b') + " ", true},
    };
    // A walk back over the text for each of its characters takes many minutes on these, into the
    // test's time-out.
    for (const auto& c : longTexts) EXPECT_EQ(HtmlHelper::IsUrl(c.text), c.url) << c.text.substr(0, 20);
}

// An anchor changes only if its attributes are quoted and set apart by blanks and its content
// holds no tag. An existing target value is replaced within its own quotes; otherwise the
// attribute is appended. Event words are cut as well, which leaves ="f()" behind from onclick.
TEST(HtmlHelper, SetLinksTargetBlank) {
    const HelperCase cases[] = {
        {R"~(<a href="x">t</a>)~", R"~(<a href="x" target="_blank">t</a>)~"},
        {R"~(a <a href='x' target='_self'>t</a> b)~", R"~(a <a href='x' target='_blank'>t</a> b)~"},
        {R"~(<a href="x"><img src="y"></a>)~", R"~(<a href="x"><img src="y"></a>)~"},
        {R"~(<a href="x" TARGET="_self">t</a>)~", R"~(<a href="x" TARGET="_self" target="_blank">t</a>)~"},
        {R"~(<a href="x" onclick="f()">t</a>)~", R"~(<a href="x" ="f()" target="_blank">t</a>)~"},
        {R"~(<a href=x target=_self>t</a>)~", R"~(<a href=x target=_self>t</a>)~"},
        {R"~(<a href="1">a</a><a href="2" target="z">b</a>)~",
         R"~(<a href="1" target="_blank">a</a><a href="2" target="_blank">b</a>)~"},
        {R"~(<a id="k"href="x">t</a>)~", R"~(<a id="k"href="x">t</a>)~"},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlHelper::SetLinksTargetBlank(c.in), c.out) << c.in;
}

}  // namespace
