/*
 * Feeds typed chat text to ContentParse and checks the two results of one parse: the HTML to show
 * and the list of links found in it. Accepted tags stay markup and other tags turn into visible
 * text, while bare addresses and link markup become anchors. A bare address also gets a generated
 * id, which joins its paragraph in the HTML to its entry in the link list. The last tests use very
 * large, deeply nested or badly encoded input.
 */
#include <gtest/gtest.h>

#include <boost/regex.hpp>
#include <chrono>

#include "Common/ContentParser.h"

namespace {

struct Case {
    const char* typed;
    const char* html;
};

std::string Html(const std::string& typed) {
    return ContentParse(typed).GetResultHtml();
}

TEST(ContentParse, TypedMarkupAndText) {
    // A closing tag pairs only with the innermost tag still open. In the row with an unclosed "u"
    // inside "b", the closing "b" meets "u" first, so both are escaped while the finished "i" pair
    // stays. Spaces in top-level text become &nbsp;, but those inside an accepted element stay
    // plain. A CR LF pair gives one break, not two.
    const Case cases[] = {
        {"a<b>b</b>c", "a<b>b</b>c"},
        {"a < b", "a&nbsp;&lt;&nbsp;b"},
        {"<b>x", "&lt;b&gt;x"},
        {"x</b>", "x&lt;/b&gt;"},
        {"<b><i>x</i></b>", "<b><i>x</i></b>"},
        {"<b><i>x</b></i>", "&lt;b&gt;&lt;i&gt;x&lt;/b&gt;&lt;/i&gt;"},
        {"<b><b>x</b>", "&lt;b&gt;<b>x</b>"},
        {"<b><i>x</i><u>y</u></b>", "<b><i>x</i><u>y</u></b>"},
        {"<b><i>x</i><u>y</b>", "&lt;b&gt;<i>x</i>&lt;u&gt;y&lt;/b&gt;"},
        {"a<br>b<br/>c", "a<br/>b<br/>c"},
        {"<BR>", "&lt;BR&gt;"},  // not a single tag in capitals: an opening tag never closed
        {"<img src=\"http://h.example/p.png\">", "<img src=\"http://h.example/p.png\"/>"},
        {"<span style=\"color:red\">x</span>", "&lt;span&nbsp;style=&quot;color:red&quot;&gt;x&lt;/span&gt;"},
        {"<b onclick=\"f()\">x</b>", "&lt;b&nbsp;onclick=&quot;f()&quot;&gt;x&lt;/b&gt;"},
        {"<b>onload</b>", "<b></b>"},
        {"<!-- note -->", ""},
        {"<b>x<!-- note --></b>", "<b>x</b>"},  // inside an element, but comments never reach a page
        {"<b>a b & c</b>", "<b>a b &amp; c</b>"},
        {"line1\r\nline2", "line1<br/>line2"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Html(c.typed), c.html) << c.typed;
}

// Inputs that once passed through as live markup or unescaped links.
TEST(ContentParse, HostileInputIsRefusedOrEscaped) {
    // An image keeps its tag but loses an address with a script scheme and any event attribute
    // shown here. Link markup with such an address leaves just its label, and a bare one stays
    // plain text.
    const Case cases[] = {
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"<iframe>x</iframe>", "&lt;iframe&gt;x&lt;/iframe&gt;"},
        {"<svg>x</svg>", "&lt;svg&gt;x&lt;/svg&gt;"},
        {"<b><script>alert(1)</script></b>", "<b>&lt;script&gt;alert(1)&lt;/script&gt;</b>"},
        {"<img src=\"javascript:alert(1)\">", "<img/>"},
        {"<img src=x onerror=alert(1)>", "<img src=\"x\"/>"},
        {"[link url=\"javascript://%0aalert(1)\"]click[/link]", "click"},
        {"[link url=\"http://a.example/'onmouseover='x\"]l[/link]",
         "<p><a href=\"http://a.example/&#39;onmouseover=&#39;x\" target=\"_blank\">l</a></p>"},
        {"[link url=\"http://a.example\"]<span style=x>hi</span>[/link]",
         "<p><a href=\"http://a.example\" "
         "target=\"_blank\">&lt;span&nbsp;style=x&gt;hi&lt;/span&gt;</a></p>"},
        {"javascript://a.example/%0aalert(1)", "javascript://a.example/%0aalert(1)"},
        {"vbscript://a.example/x y", "vbscript://a.example/x&nbsp;y"},
    };
    for (const auto& c : cases) {
        ContentParse p(c.typed);
        EXPECT_EQ(p.GetResultHtml(), c.html) << c.typed;
        // The list stays empty even for the rows that do produce an anchor, because link markup
        // makes no entry.
        EXPECT_EQ(p.GetLinkList(), "") << c.typed;
    }
}

TEST(ContentParse, BareAddressBecomesParagraphLinkWithEntry) {
    ContentParse p("http://a.example/x word");
    // The id differs between runs, so the pattern captures it and the list entry is then compared
    // with that same id. The text after the address stands inside the same paragraph.
    const boost::regex html(
        R"(<p id='(myClientShowID_-?\d+_\d{1,4})'><a href='http://a.example/x' target='_blank'>)"
        R"(http://a.example/x</a>&nbsp;word</p>)");
    boost::smatch m;
    ASSERT_TRUE(boost::regex_match(p.GetResultHtml(), m, html)) << p.GetResultHtml();
    EXPECT_EQ(p.GetLinkList(), "http%3A%2F%2Fa.example%2Fx," + m[1].str());
}

TEST(ContentParse, WwwAddressGetsSchemeInHrefOnly) {
    ContentParse p("www.a.example");
    EXPECT_TRUE(boost::regex_match(
        p.GetResultHtml(),
        boost::regex(R"(<p id='myClientShowID_-?\d+_\d+'><a href='http://www.a.example' target='_blank'>)"
                     R"(www.a.example</a></p>)")))
        << p.GetResultHtml();
}

TEST(ContentParse, TwoAddressesGiveTwoEntriesAndMarkupGivesNone) {
    ContentParse p("http://a.example and https://b.example [link url=\"c.example\"]c[/link]");
    // Entries follow the order of the text, each an encoded address, a comma and its id, with the
    // fixed run of characters "a.,_,.~b" between them. The pattern must match the whole list, so
    // an entry for the marked-up third address would fail it.
    const boost::regex list(
        R"(http%3A%2F%2Fa.example,myClientShowID_-?\d+_\d+a\.,_,\.~bhttps%3A%2F%2Fb.example,myClientShowID_-?\d+_\d+)");
    EXPECT_TRUE(boost::regex_match(p.GetLinkList(), list)) << p.GetLinkList();
    EXPECT_NE(p.GetResultHtml().find("<p><a href=\"http://c.example\" target=\"_blank\">c</a></p>"),
              std::string::npos)
        << p.GetResultHtml();
}

TEST(ContentParse, LinkMarkupNeedsQuotedAddress) {
    EXPECT_EQ(Html("[link url=\"a.example/x\"]label[/link]"),
              "<p><a href=\"http://a.example/x\" target=\"_blank\">label</a></p>");
    EXPECT_EQ(Html("[link url=a.example/x]label[/link]"), "label");
    // the text after a link stands inside its paragraph
    EXPECT_EQ(Html("[link url=\"https://a.example\"]l[/link] after"),
              "<p><a href=\"https://a.example\" target=\"_blank\">l</a>&nbsp;after</p>");
}

TEST(ContentParse, LangInQueryIsEscapedButListedAsTyped) {
    ContentParse p("http://a.example/?x=1&lang=en");
    EXPECT_NE(p.GetResultHtml().find("href='http://a.example/?x=1&amp;lang=en'"), std::string::npos);
    EXPECT_NE(p.GetResultHtml().find(">http://a.example/?x=1&amp;lang=en</a>"), std::string::npos);
    // The address is percent-encoded and the id changes, so the entry is cut at its first comma.
    // The ampersand is listed as %26, not as the escaped form used in the HTML.
    EXPECT_EQ(p.GetLinkList().substr(0, p.GetLinkList().find(',')),
              "http%3A%2F%2Fa.example%2F%3Fx%3D1%26lang%3Den");
}

TEST(ContentParse, UnicodeHostLabelsAreWords) {
    ContentParse p("看 http://例子.中国/a 吧");
    EXPECT_NE(p.GetResultHtml().find("<a href='http://例子.中国/a' target='_blank'>http://例子.中国/a</a>"),
              std::string::npos)
        << p.GetResultHtml();
}

// Unclosed tags are walked once, as balanced ones are: a search for each tag's end over the rest
// of the text takes many minutes at this size, into the test's time-out.
TEST(ContentParse, UnclosedTagsTakeLinearTime) {
    // Both texts hold 300000 tags, so they differ in pairing and not in amount. No time is
    // measured here; a slow parse shows up through the runner's limit.
    std::string balanced, unclosed;
    for (int i = 0; i < 150000; ++i) balanced += "<i>";
    for (int i = 0; i < 150000; ++i) balanced += "</i>";
    for (int i = 0; i < 300000; ++i) unclosed += i % 2 ? "<i>" : "<u>";
    for (const std::string* text : {&balanced, &unclosed}) {
        ContentParse parsed(*text);
        EXPECT_FALSE(parsed.GetResultHtml().empty());
    }
}

TEST(ContentParse, DeepAndLongInputDoesNotBreak) {
    std::string deep;
    for (int i = 0; i < 2000; ++i) deep += "<b>";
    deep += "x";
    for (int i = 0; i < 2000; ++i) deep += "</b>";
    EXPECT_EQ(Html(deep), deep);
    std::string unclosed;
    for (int i = 0; i < 2000; ++i) unclosed += "<i>";
    // Each three-character tag grows to the nine characters of "&lt;i&gt;", so 2000 of them give
    // 18000.
    EXPECT_EQ(Html(unclosed).size(), 2000u * 9);  // every "<i>" escaped
    EXPECT_FALSE(Html("http://a.example/" + std::string(200000, 'x')).empty());
    // Stray bytes around and inside a tag need only yield some output; its exact form is left
    // open.
    EXPECT_FALSE(Html(std::string("\xff\xfe<b>\xc3</b>")).empty());
}

}  // namespace
