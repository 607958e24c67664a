/*
 * Fixes what the HTML sanitiser lets through, byte for byte. Tags and attributes on its lists are
 * written anew in one regular form, refused tags become visible text, and refused attributes
 * vanish. Besides the tables there are random texts, whose output must contain only permitted tags
 * and must not change in a second pass, and long texts that must finish in linear time. The last
 * tests compare the quick routes, such as escaping in the caller's own buffer, with the ordinary
 * ones, so a change to either has to keep both in step.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <random>

#include "Common/HtmlSanitizer.h"

namespace {

// Input and exact output; a difference in quoting, order or spacing fails too, since the rewritten
// form is part of what is checked.
struct SanitizerCase {
    const char* in;
    const char* out;
};

// Two kinds of refusal are at work. A tag that is not allowed is kept as escaped text, while an
// allowed tag stays and loses only the attribute or style declaration at fault. Addresses are
// judged after character references are resolved and control characters dropped:
// "jav&#x09;ascript:" holds a tab and "&#106;avascript:" starts with a "j", and both count as
// javascript. A quote inside a value stays "&quot;", so it cannot end the attribute.
TEST(HtmlSanitizer, HostileMarkupIsRefusedOrEscaped) {
    const SanitizerCase cases[] = {
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"<img src=x onerror=alert(1)>", "<img src=\"x\"/>"},
        {"<img src=\"javascript:alert(1)\">", "<img/>"},
        {"<img src=\"data:text/html,<b>\">", "<img/>"},
        {"<img src=\"data:image/svg+xml;base64,AAAA\">", "<img/>"},
        {"<a href=\"javascript:alert(1)\">x</a>", "<a>x</a>"},
        {"<a href=\" jav&#x09;ascript:alert(1)\">x</a>", "<a>x</a>"},
        {"<a href=\"&#106;avascript:alert(1)\">x</a>", "<a>x</a>"},
        {"<a href=\"vbscript:x\">x</a>", "<a>x</a>"},
        {"<a href=\"//evil.example/x\">x</a>", "<a>x</a>"},
        {"<a href=\"http://x\" target=\"evil\">t</a>", "<a href=\"http://x\">t</a>"},
        {"<iframe src=\"http://x\"></iframe>", "&lt;iframe src=\"http://x\"&gt;&lt;/iframe&gt;"},
        {"<svg/onload=alert(1)>", "&lt;svg/onload=alert(1)&gt;"},
        {"<style>body{}</style>", "&lt;style&gt;body{}&lt;/style&gt;"},
        {"<div title=\"a&quot;onmouseover=&quot;x\">t</div>",
         "<div title=\"a&quot;onmouseover=&quot;x\">t</div>"},
        {"<b title=\"a>b\" onclick=\"x\">t</b>", "<b title=\"a&gt;b\">t</b>"},
        {"<span style=\"color:red;background:url(javascript:x)\">t</span>",
         "<span style=\"color:red\">t</span>"},
        {"<span style=\"width:expression(alert(1))\">t</span>", "<span>t</span>"},
        {"<img id=\"cookie\" name=\"jietu\" src=\"a.png\">", "<img name=\"jietu\" src=\"a.png\"/>"},
        {"<img src=\"x", "&lt;img src=\"x"},
        {"<!-- <script>x</script> -->t", "t"},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlSanitizer::Sanitize(c.in), c.out) << c.in;
}

// Whatever the input's spelling, names come out in lower case, values in double quotes, and img,
// br and hr closed with "/>". A target of "_blank" brings its own rel attribute, which keeps the
// opened page from reaching its opener. In a style the blanks after a colon or semicolon go, while
// those inside a value stay, and single quotes are written as "&#39;".
TEST(HtmlSanitizer, KeepsFacesLinksBreaksAndSimpleFormatting) {
    const SanitizerCase cases[] = {
        {"<IMG SRC=\"http://a.example/b.png\" alt=\"a\" width=\"20\">",
         "<img src=\"http://a.example/b.png\" alt=\"a\" width=\"20\"/>"},
        {"<img id='7' name='jietu' src='Data/Chat/img/p.png' data-src='https://s/p.png'/>",
         "<img id=\"7\" name=\"jietu\" src=\"Data/Chat/img/p.png\" data-src=\"https://s/p.png\"/>"},
        {"<img src=\"data:image/png;base64,iVBO\">", "<img src=\"data:image/png;base64,iVBO\"/>"},
        {"<a href=\"http://a.example/?q=1&amp;r=2\" target=_blank onclick=x>y</a>",
         "<a href=\"http://a.example/?q=1&amp;r=2\" target=\"_blank\" rel=\"noopener noreferrer\">y</a>"},
        {"<a href=\"mailto:a@b.example\" title=\"m\">m</a>",
         "<a href=\"mailto:a@b.example\" title=\"m\">m</a>"},
        {"<a href=\"#anchor\">in page</a>", "<a href=\"#anchor\">in page</a>"},
        {"a<br>b<br/>c<BR />", "a<br/>b<br/>c<br/>"},
        {"<b>B</b><i>I</i><u>U</u><strong>S</strong><em>E</em><hr>",
         "<b>B</b><i>I</i><u>U</u><strong>S</strong><em>E</em><hr/>"},
        {"<p id=\"myClientShowID_1_2\" align=\"CENTER\">x</p>",
         "<p id=\"myClientShowID_1_2\" align=\"center\">x</p>"},
        {"<font color=\"#ff0000\" size=\"+2\" face=\"Arial\">t</font>",
         "<font color=\"#ff0000\" size=\"+2\" face=\"Arial\">t</font>"},
        {"<span style=\"font-size:12px; font-family: 'Microsoft YaHei', 微软雅黑; "
         "font-weight:bold\">t</span>",
         "<span style=\"font-size:12px;font-family:&#39;Microsoft YaHei&#39;, "
         "微软雅黑;font-weight:bold\">t</span>"},
        {"<span style=\"color: rgb(255, 0, 0)\">t</span>", "<span style=\"color:rgb(255, 0, 0)\">t</span>"},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlSanitizer::Sanitize(c.in), c.out) << c.in;
}

// The choices the client offers inside a chat line are anchors named "@Pc@..."; outside text
// must not fake them, the client's own lines keep them.
TEST(HtmlSanitizer, ActionAnchorsOnlyInTheClientsOwnLines) {
    // One input with two outcomes: outside is for Sanitize, own for SanitizeOwnNotice.
    const struct {
        const char* in;
        const char* outside;
        const char* own;
    } cases[] = {
        {"<a id='accept' name='@Pc@44Accept' href='#44' >ok</a>", "<a href=\"#44\">ok</a>",
         "<a id=\"accept\" name=\"@Pc@44Accept\" href=\"#44\">ok</a>"},
        {"<a id='17' name='@pc@12|22Refuse' href='#22'>no</a>", "<a id=\"17\" href=\"#22\">no</a>",
         "<a id=\"17\" name=\"@pc@12|22Refuse\" href=\"#22\">no</a>"},
        {"<font id='@PC@11Accept' name='n1'>t</font>", "<font name=\"n1\">t</font>",
         "<font id=\"@PC@11Accept\" name=\"n1\">t</font>"},
        {"<a name='x@Pc@44Accept'>t</a>", "<a name=\"x@Pc@44Accept\">t</a>",
         "<a name=\"x@Pc@44Accept\">t</a>"},
        {"<img src=x onerror=alert(1)>", "<img src=\"x\"/>", "<img src=\"x\"/>"},
    };
    // The "@Pc@" mark counts in any letter case, in id as well as name, but only at the start of
    // the value, so "x@Pc@44Accept" passes in both modes. In the first case the id "accept" is
    // dropped from outside text too, while the id "17" stays.
    for (const auto& c : cases) {
        EXPECT_EQ(HtmlSanitizer::Sanitize(c.in), c.outside) << c.in;
        // The client's own lines still go through the ordinary filter: in the last case onerror is
        // dropped here as well.
        EXPECT_EQ(HtmlSanitizer::SanitizeOwnNotice(c.in), c.own) << c.in;
    }
}

TEST(HtmlSanitizer, PageAddressesPassTheLinkRule) {
    using Use = HtmlSanitizer::AddressUse;
    // An empty out means the address is refused; a caller gets no partly repaired address.
    const struct {
        const char* url;
        Use use;
        const char* out;
    } cases[] = {
        {" https://h.example/a?b=1&c=2 ", Use::Link, "https://h.example/a?b=1&c=2"},
        {"http://h/x'onmouseover='y\" <b>`", Use::Link, "http://h/x%27onmouseover=%27y%22%20%3Cb%3E%60"},
        {"javascript:alert(1)", Use::Link, ""},
        {"java\tscript:alert(1)", Use::Picture, ""},
        {"JaVaScRiPt:alert(1)", Use::Picture, ""},
        {"vbscript:x", Use::Link, ""},
        {"data:text/html,<script>alert(1)</script>", Use::Link, ""},
        {"data:text/html,<script>alert(1)</script>", Use::Picture, ""},
        {"data:image/svg+xml,<svg onload=alert(1)>", Use::Picture, ""},
        {"data:image/png;base64,iVBO", Use::Link, ""},
        {"data:image/png;base64,iVBO", Use::Picture, "data:image/png;base64,iVBO"},
        {"file:///etc/passwd", Use::Picture, ""},
        {"img/a.png", Use::Link, ""},
        {"img/a.png", Use::Picture, "img/a.png"},
        // pasted into a link, references in a relative address would make a scheme
        {"javascript&colon;alert(1)", Use::Picture, ""},
        {"&#106;avascript:alert(1)", Use::Picture, ""},
        {"http://h/a.png?x=1&amp;y=2", Use::Picture, "http://h/a.png?x=1&amp;y=2"},
        {"", Use::Picture, ""},
        // a control character at an end hides no blank from the trim
        {"http://h/a \x7f", Use::Link, "http://h/a"},
        {"\x01 http://h/a", Use::Link, "http://h/a"},
    };
    // Accepted addresses are trimmed, and characters that could end an attribute or open a tag are
    // percent-encoded: a single quote becomes %27 and "<" becomes %3C. Ampersands stay as they
    // are. The use matters: a relative path or a base64 PNG is accepted as a picture and refused
    // as a link.
    for (const auto& c : cases) EXPECT_EQ(HtmlSanitizer::PageAddress(c.url, c.use), c.out) << c.url;
}

TEST(HtmlSanitizer, PlainTextForAPage) {
    EXPECT_EQ(HtmlSanitizer::EscapePlainText("<img src=x onerror=alert(1)>"),
              "&lt;img src=x onerror=alert(1)&gt;");
    // References already present are kept and only the bare "&" is escaped, so text escaped once
    // before does not show "&amp;" to the reader.
    EXPECT_EQ(HtmlSanitizer::EscapePlainText("Tom & \"Jerry's\" &amp; &lt;b&gt;"),
              "Tom &amp; &quot;Jerry&#39;s&quot; &amp; &lt;b&gt;");
}

// A break and the end of a paragraph each give a newline, the start of a paragraph none:
// "a<br/>b<p>c</p>d" becomes "a", "bc" and "d" on three lines. The result is still escaped for a
// page, so "&lt;b&gt;" is not turned back into "<b>".
TEST(HtmlSanitizer, MarkupToPlainTextKeepsTextAndLineBreaksOnly) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"<b>bold</b> and <i>it</i>", "bold and it"},
        {"a<br/>b<p>c</p>d", "a\nbc\nd"},
        {"x<script>alert(1)</script>y", "x&lt;script&gt;alert(1)&lt;/script&gt;y"},  // refused tags stay text
        {"<img src=x onerror=alert(1)>z", "z"},
        {"&lt;b&gt; 1 &amp; 2", "&lt;b&gt; 1 &amp; 2"},
        {"<a href='javascript:x()'>link</a>", "link"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlSanitizer::MarkupToPlainText(c.in), c.out) << c.in;
}

// Closing tags are matched against the tags still open. In "<b><i>x</b>y</i>" the "</b>" first
// closes the inner i, so the later "</i>" matches nothing and becomes text. Tags still open at the
// end are closed there. An ampersand stays only if it begins a complete reference, which "&bogus"
// without a semicolon does not.
TEST(HtmlSanitizer, TextAndStructureAreMadeSafe) {
    const SanitizerCase cases[] = {
        {"a < b & c > d", "a &lt; b &amp; c &gt; d"},
        {"&amp; &#169; &#xA9; &nbsp; &bogus &", "&amp; &#169; &#xA9; &nbsp; &amp;bogus &amp;"},
        {"<b>open", "<b>open</b>"},
        {"x</b>y", "x&lt;/b&gt;y"},
        {"<b><i>x</b>y</i>", "<b><i>x</i></b>y&lt;/i&gt;"},
        {"<!doctype html>t", "&lt;!doctype html&gt;t"},
        {"<?php x ?>", "&lt;?php x ?&gt;"},
        {"1 <2", "1 &lt;2"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlSanitizer::Sanitize(c.in), c.out) << c.in;
}

// Links and pictures have separate rules. Relative and scheme-relative addresses and base64 images
// pass only as pictures, mailto only as a link, and a fragment such as "#top" as both. The bare
// "data:image/gif" fails because no base64 data follows.
TEST(HtmlSanitizer, UrlChecks) {
    const struct {
        const char* url;
        bool link, image;
    } cases[] = {
        {"http://a.example", true, true},    {"HTTPS://a.example", true, true},
        {"mailto:a@b", true, false},         {"#top", true, true},
        {"pic/a.png", false, true},          {"//h/a.png", false, true},
        {"javascript:x", false, false},      {"java\nscript:x", false, false},
        {" \x01javascript:x", false, false}, {"data:image/gif;base64,R0", false, true},
        {"data:image/gif", false, false},    {"file:///etc/passwd", false, false},
        {"vostrel://login", false, false},   {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HtmlSanitizer::IsSafeLinkUrl(c.url), c.link) << c.url;
        EXPECT_EQ(HtmlSanitizer::IsSafeImageUrl(c.url), c.image) << c.url;
    }
}

// Reads every tag of a sanitised text: each must be an allowed tag written as name="value"
// pairs with no event attribute and only safe addresses.
void ExpectOnlySafeTags(const std::string& out, const std::string& input) {
    // Every "<" left in the output is taken as the start of a tag. That works because the
    // sanitiser escapes the ones in text and in values, so a stray one fails the name check below.
    for (size_t lt = out.find('<'); lt != std::string::npos; lt = out.find('<', lt + 1)) {
        size_t p = lt + 1;
        if (p < out.size() && out[p] == '/') ++p;
        size_t nameStart = p;
        while (p < out.size() && std::isalpha(static_cast<unsigned char>(out[p]))) ++p;
        const std::string name = out.substr(nameStart, p - nameStart);
        // A failed ASSERT returns from this helper only, not from the test that called it; the
        // caller has to ask for failures itself.
        ASSERT_TRUE(HtmlSanitizer::IsAllowedTag(name)) << "tag '" << name << "' from " << input;
        // Each pass takes one blank and one attribute. Two blanks in a row would give an empty
        // name and fail at the "=" check, so the regular spacing is tested as well.
        while (p < out.size() && out[p] == ' ') {
            size_t an = ++p;
            while (p < out.size() && (std::islower(static_cast<unsigned char>(out[p])) || out[p] == '-')) ++p;
            const std::string attr = out.substr(an, p - an);
            // The length is tested before the two characters are read, as the output might end
            // right after the name.
            ASSERT_TRUE(p + 1 < out.size() && out[p] == '=' && out[p + 1] == '"') << out << " from " << input;
            size_t close = out.find('"', p + 2);
            ASSERT_NE(close, std::string::npos);
            // p stands on the "=", so the value starts two further on. In <img src="x"/> p is 8
            // and the closing quote is at 11, which gives a length of 11 - 8 - 2 = 1.
            const std::string value = out.substr(p + 2, close - p - 2);
            EXPECT_NE(attr.substr(0, 2), "on") << out << " from " << input;
            // The address is checked as it is written in the output, with its references still in
            // place.
            if (attr == "href") {
                EXPECT_TRUE(HtmlSanitizer::IsSafeLinkUrl(value)) << out;
            }
            if (attr == "src" || attr == "data-src") {
                EXPECT_TRUE(HtmlSanitizer::IsSafeImageUrl(value)) << out;
            }
            p = close + 1;
        }
        // p is at most the length of the output here, where compare sees an empty rest and reports
        // a difference; beyond the length it would throw.
        ASSERT_TRUE(out.compare(p, 1, ">") == 0 || out.compare(p, 2, "/>") == 0) << out << " from " << input;
    }
}

// Whatever the input, only safe tags come out, and a second pass finds nothing to change.
TEST(HtmlSanitizer, OutputIsSafeAndStableUnderRandomMarkup) {
    // The pieces are whole words and delimiters, because single random characters would hardly
    // ever build a tag with a known attribute. "&#106;" and "javascript:" are there to form
    // addresses that must be refused.
    const std::string alphabet[] = {"<",  ">",   "/",      "=",      "\"",       "'",     " ",           "a",
                                    "b",  "img", "script", "src",    "onerror",  "href",  "javascript:", "&",
                                    "#",  ";",   "<!--",   "-->",    "span",     "style", "color:red",   "x",
                                    "\n", "中",  "title",  "&#106;", "http://h/"};
    std::mt19937 gen(12345);
    // Both bounds of the distribution are included, hence the minus one for the last index. A text
    // has 1 to 40 pieces.
    std::uniform_int_distribution<size_t> pick(0, std::size(alphabet) - 1), len(1, 40);
    for (int round = 0; round < 5000; ++round) {
        std::string in;
        for (size_t n = len(gen); n > 0; --n) in += alphabet[pick(gen)];
        const std::string out = HtmlSanitizer::Sanitize(in);
        // A second pass would differ if the first left a tag open, wrote an attribute in another
        // form or escaped a reference twice.
        EXPECT_EQ(HtmlSanitizer::Sanitize(out), out) << in;
        ExpectOnlySafeTags(out, in);
        // Stops at the first bad text; otherwise one fault could print messages for thousands of
        // rounds.
        if (HasFailure()) break;
    }
}

// Reserves the full length first, so building the long inputs below takes no repeated copying.
std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// A visitor's message must not stall the page thread: every one of these took time growing
// with the square of its length (minutes at this size: the test's time-out ends such a walk).
TEST(HtmlSanitizer, UnfinishedAndDeepMarkupTakesLinearTime) {
    // Each input aims at one possible backward or forward search: tags, quotes and comments that
    // never end, end tags without a start, 50000 open tags met by as many end tags that fit none,
    // and one tag with 100000 attributes to compare for duplicates.
    const std::string inputs[] = {
        Repeat("<a", 100000),
        Repeat("<a x=\"", 40000),
        Repeat("<b", 100000),
        Repeat("<!--", 50000),
        Repeat("</b", 70000),
        Repeat("<b>", 50000) + Repeat("</i>", 50000),
        "<b" + Repeat(" a", 100000) + ">",
    };
    for (const auto& in : inputs) {
        const std::string out = HtmlSanitizer::Sanitize(in);
        // No "<a" in these inputs ever reaches its ">", so none may come out as a tag.
        EXPECT_EQ(out.find("<a"), std::string::npos);
        // The second pass is timed along with the first, on the escaped text, which is longer than
        // the input.
        EXPECT_EQ(HtmlSanitizer::Sanitize(out), out);
    }
    // What the text ends inside is shown as text, and what came before keeps its markup.
    EXPECT_EQ(HtmlSanitizer::Sanitize("<i>x</i><b title=\"t>y <i>z</i>"),
              "<i>x</i>&lt;b title=\"t&gt;y &lt;i&gt;z&lt;/i&gt;");
    // A comment that never ends hides nothing: its opening is shown as text, and so is the markup
    // after it.
    EXPECT_EQ(HtmlSanitizer::Sanitize("a<!-- b <i>c</i>"), "a&lt;!-- b &lt;i&gt;c&lt;/i&gt;");
}

// The escaping and tag bookkeeping write straight into the result, and text without a "<" takes
// a shortcut: these outputs are the full parse's, byte for byte, markup or none.
TEST(HtmlSanitizer, ShortcutsKeepTheFullParsesOutput) {
    // Among the rules held here is that the first of two equal attributes decides, even when it is
    // refused: an anchor with a javascript href followed by an http one ends up with no href. The
    // same goes for a second style or id. References are judged by form, not by a list of names,
    // so "&x;" stays while "&#;" and "&1a;" have their ampersand escaped. Quotes in running text
    // are left alone.
    const SanitizerCase cases[] = {
        {"", ""},
        {"plain 文字 text", "plain 文字 text"},
        {"a & b && c", "a &amp; b &amp;&amp; c"},
        {"&amp; &lt;b&gt; &#65; &#x41; &bogus &#; &x; &1a;",
         "&amp; &lt;b&gt; &#65; &#x41; &amp;bogus &amp;#; &x; &amp;1a;"},
        {"5 > 3 \"quoted\" 'single'", "5 &gt; 3 \"quoted\" 'single'"},
        {"message 1: 您好，关于您的订单 &lt;b&gt;12345&lt;/b&gt; &amp; more",
         "message 1: 您好，关于您的订单 &lt;b&gt;12345&lt;/b&gt; &amp; more"},
        {"<b>bold</b> & <i>it</i>", "<b>bold</b> &amp; <i>it</i>"},
        {"<B>x</I>y</b>", "<b>x&lt;/I&gt;y</b>"},
        {"<b><i><u>x</b>y", "<b><i><u>x</u></i></b>y"},
        {"<span>open <em>never closed", "<span>open <em>never closed</em></span>"},
        {"<span style='color:red;position:fixed' style='font-weight:bold' onclick=x>t</span>",
         "<span style=\"color:red\">t</span>"},
        {"<a href='javascript:alert(1)' href='http://a.example/'>l</a>", "<a>l</a>"},
        {"<a TARGET=_blank href=\"http://x.example/?a=1&amp;b=2\" target=_self>y</a>",
         "<a target=\"_blank\" href=\"http://x.example/?a=1&amp;b=2\" rel=\"noopener noreferrer\">y</a>"},
        {"<img src=x.png alt=\"a<b\" src=y.png><br><hr/>", "<img src=\"x.png\" alt=\"a&lt;b\"/><br/><hr/>"},
        {"</p>stray <foo>bar</foo> <div align=CENTER>d</div>",
         "&lt;/p&gt;stray &lt;foo&gt;bar&lt;/foo&gt; <div align=\"center\">d</div>"},
        {"<font color=#ff0000 size=+2 face=\"Arial\" color=blue>f</font>",
         "<font color=\"#ff0000\" size=\"+2\" face=\"Arial\">f</font>"},
        {"<p id=a1 name=x_2 class=\"c\" title='t' id=b2>p</p>",
         "<p id=\"a1\" name=\"x_2\" class=\"c\" title=\"t\">p</p>"},
        {"a <!-- c --> b <!x> c < d", "a  b &lt;!x&gt; c &lt; d"},
    };
    for (const SanitizerCase& c : cases) {
        EXPECT_EQ(HtmlSanitizer::Sanitize(c.in), c.out) << c.in;
        EXPECT_EQ(HtmlSanitizer::SanitizeOwned(std::string(c.in)), c.out) << c.in;
        const std::string_view in = c.in;
        // Without a "<" there can be no tag, so sanitising must equal escaping with references
        // kept, and the client's own lines have nothing extra to keep.
        if (in.find('<') == std::string_view::npos) {
            EXPECT_EQ(HtmlSanitizer::Sanitize(in), HtmlSanitizer::EscapeText(in, true)) << c.in;
            EXPECT_EQ(HtmlSanitizer::SanitizeOwnNotice(in), c.out) << c.in;
        }
    }
    // Attribute values and plain text for a page: every quote and angle bracket escaped.
    EXPECT_EQ(HtmlSanitizer::EscapeAttribute("a&amp;<\"x\">'y'"),
              "a&amp;amp;&lt;&quot;x&quot;&gt;&#39;y&#39;");
    EXPECT_EQ(HtmlSanitizer::EscapePlainText("a&amp;<\"x\">'y' & z"),
              "a&amp;&lt;&quot;x&quot;&gt;&#39;y&#39; &amp; z");
}

// A text given up to the sanitiser comes back as it is only when the full parse would not change
// it: references at the edges and across the scanner's blocks, and each character that must
// change, at every place.
TEST(HtmlSanitizer, GivenUpTextIsKeptOnlyWhenTheParseKeepsIt) {
    // Holds references that are complete, cut short, empty or of unusual length, and characters
    // that must change. The entries starting with digits put the "&" at offsets 15, 16 and 17.
    const char* tricky[] = {
        "",
        "&",
        "&;",
        "&amp",
        "&amp;",
        "&#;",
        "&#x;",
        "&#x41;",
        "&#123456789;",
        "&#12345678;",
        "&1a;",
        "&a1;",
        "x&",
        "&lt;b&gt;",
        "a&b",
        ">",
        "<",
        "a<b",
        "&amp;lt;",
        "&&amp;",
        "&amp;&",
        "text &nbsp; more &copy;",
        "message 1: 您好，关于您的订单 &lt;b&gt;12345&lt;/b&gt; &amp; more",
        "0123456789abcde&amp;",
        "0123456789abcdef&amp;",
        "0123456789abcdef0&amp",
        "\"quoted\" 'single'",
    };
    // The given-up escape matches the copying one, keeping references or not.
    const auto sameEscape = [](const std::string& text) {
        // Both settings are tried, and each call gets its own copy because the owned form may
        // change the buffer it is given. The result is a plain bool, so that the caller can print
        // the text that failed.
        for (const bool keep : {false, true})
            if (HtmlSanitizer::EscapeTextOwned(std::string(text), keep) !=
                HtmlSanitizer::EscapeText(text, keep))
                return false;
        return true;
    };
    for (const char* t : tricky) {
        // The copying form is the reference; whether the owned one returns the buffer as it is or
        // rewrites it must not show in the text.
        EXPECT_EQ(HtmlSanitizer::SanitizeOwned(std::string(t)), HtmlSanitizer::Sanitize(t)) << t;
        EXPECT_TRUE(sameEscape(t)) << t;
        // The same piece stands at both ends with a reference and a tag between them, so a scan
        // that finds a first character to change must also go on to the later ones.
        EXPECT_TRUE(sameEscape(std::string(t) + " &amp; <b>" + t)) << t;
    }
    // 820 pairs of length and place with six pieces each, 4920 texts in all. The lengths reach
    // past 32 so that short tails and longer runs are both met.
    for (size_t length = 1; length <= 40; ++length) {
        for (size_t at = 0; at < length; ++at) {
            for (const char* piece : {"&", "<", ">", "&amp;", "&#65;", "&x"}) {
                std::string text(length, 'x');
                // One "x" gives way to the whole piece, so the text may grow: length 3 with
                // "&amp;" at place 1 becomes "x&amp;x".
                text.replace(at, 1, piece);
                ASSERT_EQ(HtmlSanitizer::SanitizeOwned(std::string(text)), HtmlSanitizer::Sanitize(text))
                    << text;
                ASSERT_TRUE(sameEscape(text)) << text;
                // With a reference before and after, the piece no longer touches the start or the
                // end of the text.
                ASSERT_TRUE(sameEscape("&#65;" + text + "&lt;")) << text;
            }
        }
    }
    // A visitor's words escaped as text pass again unchanged, in the one buffer.
    std::string escaped = HtmlSanitizer::EscapeText("<b>1</b> & 2 &amp; &#65; >", true);
    // Taken before the move. Comparing it afterwards means something only because the text is too
    // long for a string's inner storage; the characters of a short string are copied by a move and
    // would have a new address.
    const char* bytes = escaped.data();
    const std::string kept = HtmlSanitizer::SanitizeOwned(std::move(escaped));
    EXPECT_EQ(kept, "&lt;b&gt;1&lt;/b&gt; &amp; 2 &amp; &#65; &gt;");
    // An equal address shows that the text was handed through without a second buffer.
    EXPECT_EQ(kept.data(), bytes);
    // Plain words are escaped in their own buffer too.
    std::string words(64, 'w');
    // Appended before the address is taken, since growing the string may move its characters.
    words += " &amp; &#x41;";
    const char* wordBytes = words.data();
    const std::string same = HtmlSanitizer::EscapeTextOwned(std::move(words), true);
    EXPECT_EQ(same.data(), wordBytes);
    // Here the text has to grow, as the "&" of a reference is escaped too when references are not
    // kept.
    EXPECT_EQ(HtmlSanitizer::EscapeTextOwned("a &amp; b", false), "a &amp;amp; b");
}

// Every character that must be escaped, at every place in texts shorter and longer than the
// blocks the escaper scans at once, and a reference that spans a block's end.
TEST(HtmlSanitizer, EscapingFindsEveryCharacterWhereverItStands) {
    // The plain definition of escaping, one character at a time, used to judge the version that
    // scans whole blocks. It escapes each "&", so it matches EscapeText only with references not
    // kept. The quotes flag adds the two quote characters for attribute values.
    const auto reference = [](const std::string& text, bool quotes) {
        std::string out;
        for (char c : text) {
            if (c == '&')
                out += "&amp;";
            else if (c == '<')
                out += "&lt;";
            else if (c == '>')
                out += "&gt;";
            else if (quotes && c == '"')
                out += "&quot;";
            else if (quotes && c == '\'')
                out += "&#39;";
            else
                out += c;
        }
        return out;
    };
    for (size_t length = 1; length <= 40; ++length) {
        for (size_t at = 0; at < length; ++at) {
            for (char special : {'&', '<', '>', '"', '\''}) {
                std::string text(length, 'x');
                text[at] = special;
                // Mirrors the first place: with length 5 and at 1 the places are 1 and 3. In the
                // middle of an odd length both are the same and the text holds just one.
                text[length - 1 - at] = special;  // a second one from the other end
                ASSERT_EQ(HtmlSanitizer::EscapeText(text, false), reference(text, false)) << text;
                ASSERT_EQ(HtmlSanitizer::EscapeAttribute(text), reference(text, true)) << text;
            }
        }
    }
    // Thirteen letters put the reference at offsets 13 to 17, across offset 16, and the "<" at 19.
    // The reference must be kept whole and the "<" behind it still found.
    const std::string across = std::string(13, 'y') + "&amp; <" + std::string(20, 'z');
    EXPECT_EQ(HtmlSanitizer::EscapeText(across, true),
              std::string(13, 'y') + "&amp; &lt;" + std::string(20, 'z'));
}

// Property names are lowered while values keep their case, as in "color:#FFF". A declaration that
// is not allowed disappears without a trace, so a style may come out empty; a quoted semicolon or
// a backslash in a value is enough for that.
TEST(HtmlSanitizer, StyleFilter) {
    EXPECT_EQ(HtmlSanitizer::FilterStyle("COLOR: #FFF; font-weight: 700"), "color:#FFF;font-weight:700");
    EXPECT_EQ(HtmlSanitizer::FilterStyle("position:fixed;top:0"), "");
    EXPECT_EQ(HtmlSanitizer::FilterStyle("font-family: \"a;b\""), "");
    EXPECT_EQ(HtmlSanitizer::FilterStyle("color: red\\;"), "");
}

}  // namespace
