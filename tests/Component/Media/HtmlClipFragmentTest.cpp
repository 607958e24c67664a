#include <gtest/gtest.h>

#include <string>

#include "Component/Media/HtmlClipFragment.h"

namespace Quillmead::Component {
namespace {

// "T:text" and "P:path" per item, joined by "|".
std::string Items(const std::string& html) {
    std::list<ClipItemInfo> items;
    HtmlClipFragment::ParseHtml(html, items);
    std::string out;
    for (const auto& item : items) {
        if (!out.empty()) out += "|";
        out += (item.type == kClipPicture ? "P:" : "T:") + item.text;
    }
    return out;
}

std::string Windows(const std::string& fragment) {
    return "Version:0.9\r\nStartHTML:0000000105\r\n<html><body>\r\n<!--StartFragment-->" + fragment +
           "<!--EndFragment-->\r\n</body></html>";
}

TEST(HtmlClipFragment, FragmentsBecomeTextsAndLocalPicturesInOrder) {
    struct Case {
        const char* name;
        std::string html;
        const char* items;
    } cases[] = {
        {"word picture word", Windows("Hi <img src=\"file:///home/u/a.png\"> you"),
         "T:Hi |P:/home/u/a.png|T: you"},
        {"single picture among line breaks", Windows("\r\n<img src=\"file:///home/u/a.png\">\r\n"),
         "P:/home/u/a.png"},
        {"picture with a word keeps the line breaks", Windows("\r\n<img src=\"file:///home/u/a.png\">\r\nok"),
         "T:\r\n|P:/home/u/a.png|T:\r\nok"},
        {"X11 markup without markers", "<meta charset='utf-8'>\n<img src=\"file:///tmp/b.gif\">\n",
         "P:/tmp/b.gif"},
        {"X11 text and picture", "<meta charset='utf-8'><b>x</b>\n<img src=\"file:///tmp/b.gif\">",
         "T:x\n|P:/tmp/b.gif"},
        {"capitals", Windows("<IMG alt=1 SRC=\"FILE:///Home/A.PNG\">"), "P:/Home/A.PNG"},
        {"percent escapes and references in the path", Windows("<img src=\"file:///tmp/a%20b&amp;c+d.png\">"),
         "P:/tmp/a b&c+d.png"},
        {"a drive keeps its letter", Windows("<img src=\"file:///C:/x/a.png\">"), "P:C:/x/a.png"},
        {"web picture is skipped, the rest stays",
         Windows(
             "a<img src=\"file:///p/1.png\">b<img src=\"https://h/2.png\">c<img src=\"file:///p/3.png\">d"),
         "T:a|P:/p/1.png|T:b|T:c|P:/p/3.png|T:d"},
        {"only web pictures", Windows("x<img src=\"http://h/a.png\">y"), "T:x|T:y"},
        {"single quotes are no local picture", Windows("<img src='file:///p/a.png'>"), ""},
        {"comment holding a picture", Windows("a<!-- <img src=\"file:///p/a.png\"> -->b"), "T:ab"},
        {"marker with a blank", "<!--StartFragment -->x<img src=\"file:///p/a.png\"><!--EndFragment-->",
         "T:x|P:/p/a.png"},
        {"no end marker", "<!--StartFragment-->x", ""},
        {"tag without >", Windows("a<img src=\"file:///p/a.png\""), "T:a"},
        {"unterminated source", Windows("a<img src=\"file:///p/a.png>b"), "T:a"},
        {"angle references around a word stay text", Windows("&lt;b&gt;bold&lt;/b&gt; &nbsp;&#160;"),
         "T:<b>bold</b>  \u00A0"},
        {"references decoded once", Windows("&amp;lt;"), "T:&lt;"},
        {"bare style and script blocks go, others lose only tags",
         Windows("<style>p{}</style><script>x()</script><STYLE>q</STYLE>w"), "T:qw"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Items(c.html), c.items) << c.name;
}

TEST(HtmlClipFragment, LargestFragmentOfManyPicturesIsReadInOnePass) {
    // Hundreds of thousands of tags: a walk that copied the rest at each tag would not end.
    const std::string web = "<img src=\"https://h/a.png\">";
    std::string fragment;
    while (fragment.size() + web.size() < HtmlClipFragment::kMaxHtmlBytes - 300) fragment += web;
    fragment += "<img src=\"file:///p/z.png\">";
    EXPECT_EQ(Items(Windows(fragment)), "P:/p/z.png");
}

TEST(HtmlClipFragment, HugeMarkupIsNotParsed) {
    std::string html = Windows("x<img src=\"file:///p/a.png\">");
    html += std::string(HtmlClipFragment::kMaxHtmlBytes, ' ');
    EXPECT_EQ(Items(html), "");
}

}  // namespace
}  // namespace Quillmead::Component
