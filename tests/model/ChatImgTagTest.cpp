/*
 * Pins the exact markup of picture tags and the plain summaries made from message HTML.
 * BuildImgTag and CreatEmojiTag write a tag from its parts, NormalizeImgTags rewrites the tags
 * found in a message into those same two forms, and ToSummaryText reduces a message to one
 * readable text.
 */
#include <gtest/gtest.h>

#include <boost/regex.hpp>

#include "model/ChatImgTag.h"

namespace Quillmead::Vostrel {
namespace {

// An empty src falls back to the url, and an empty size leaves out actualsize. With both given,
// src shows 's' while data-src keeps the url 'u'. A file-type picture gets no name attribute, and
// a refused link becomes an empty source, not a missing attribute.
TEST(BuildImgTag, Forms) {
    struct Case {
        const char *url, *id, *size, *src, *tag;
    } cases[] = {
        {"u", "7", "", "", "<img id='7' name='jietu' src='u' data-src='u' />"},
        {"u", "7", "10x20", "s", "<img id='7' name='jietu' src='s' data-src='u' actualsize='10x20'/>"},
        {"http://h/dialogs/attachment/fileTypeImages/pdf.png", "1", "", "",
         "<img id='1'   src='http://h/dialogs/attachment/fileTypeImages/pdf.png' "
         "data-src='http://h/dialogs/attachment/fileTypeImages/pdf.png' />"},
        // picture sources pass the link rule; quotes are percent-encoded
        {"a'b", "x", "", "", "<img id='x' name='jietu' src='a%27b' data-src='a%27b' />"},
        {"javascript:alert(1)", "x", "", "data:text/html,<script>",
         "<img id='x' name='jietu' src='' data-src='' />"},
        {"http://h/a.png", "x", "", "data:image/png;base64,AA",
         "<img id='x' name='jietu' src='data:image/png;base64,AA' data-src='http://h/a.png' />"},
    };
    for (const auto& c : cases) EXPECT_EQ(BuildImgTag(c.url, c.id, c.size, c.src), c.tag) << c.url;
}

TEST(CreatEmojiTag, NamesThePictureByItsLastSegment) {
    EXPECT_EQ(CreatEmojiTag("http://h/chatClient/emotion/12.gif"),
              "<img name='12.gif' src='http://h/chatClient/emotion/12.gif'/>");
    // Without a slash there is no last segment, so the name is empty, not the whole url.
    EXPECT_EQ(CreatEmojiTag("noslash"), "<img name='' src='noslash'/>");
    // The slash may be percent-encoded, but the letter case has to match, as the next line shows.
    EXPECT_TRUE(IsFaceImageUrl("x/chatClient%2Femotion/1.gif"));
    EXPECT_FALSE(IsFaceImageUrl("x/chatclient/emotion/1.gif"));
}

// A tag closed by a plain ">" comes back unchanged. Attributes are read with single, double or no
// quotes and written with single ones. An emotion picture takes the emoji form and so loses its
// id.
TEST(NormalizeImgTags, RewritesSelfClosedPictureTagsOnly) {
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"a <img src='u' id='p1'/> b", "a <img id='p1' name='jietu' src='u' data-src='u' /> b"},
        {"<img src=\"thumb\" data-src=\"full\" id=\"q\" actualsize=\"3x4\"/>",
         "<img id='q' name='jietu' src='thumb' data-src='full' actualsize='3x4'/>"},
        {"<img id='f' src='http://h/chatClient/emotion/9.gif'/>",
         "<img name='9.gif' src='http://h/chatClient/emotion/9.gif'/>"},
        {"<img src='u' id='p1'>", "<img src='u' id='p1'>"},
        {"no pictures", "no pictures"},
        {"<img src=bare.png id=k2/>", "<img id='k2' name='jietu' src='bare.png' data-src='bare.png' />"},
    };
    for (const auto& c : cases) EXPECT_EQ(NormalizeImgTags(c.in), c.out) << c.in;
}

// An id with characters such as a space or "!" is replaced just like a missing one. The generated
// digits vary, so a pattern over the whole output is compared, not a fixed string.
TEST(NormalizeImgTags, TagsWithoutIdGetAHistoryId) {
    const std::string out = NormalizeImgTags("<img src='u'/><img src='v' id='bad id!'/>");
    const boost::regex re(
        "<img id='HISTORYIMAGE\\d{14}' name='jietu' src='u' data-src='u' />"
        "<img id='HISTORYIMAGE\\d{14}' name='jietu' src='v' data-src='v' />");
    EXPECT_TRUE(boost::regex_match(out, re)) << out;
}

// References are decoded once, so "&amp;lt;" ends as "&lt;" and not as "<". In the emoji row the
// expected "A" is a literal of its own: a hex escape takes in every hex digit that follows, and
// "\x80A" would be read as one number.
TEST(ToSummaryText, DecodesAndReplacesMarkup) {
    struct Case {
        const char* in;
        bool keep;
        const char* out;
    } cases[] = {
        {"a%20b &gt;x&lt; &AMP;", false, "a b >x< &"},
        // Escaped angle brackets are the visitor's text, not markup; a reference is decoded once.
        {"&lt;b&gt;tag&lt;/b&gt;", false, "<b>tag</b>"},
        {"Check it? &lt;it's urgent&gt; &amp; thanks", false, "Check it? <it's urgent> & thanks"},
        {"<b>a</b> &amp;lt;b&amp;gt;", false, "a &lt;b&gt;"},
        {"\xF0\x9F\x98\x80%41", false,
         "\xF0\x9F\x98\x80"
         "A"},
        {"<img class='biaoqing' src='x'>hi", false, "[表情]hi"},
        {"<img src='http://h/chatClient/emotion/1.gif'/>", false, "[表情]"},
        {"<img src='a.png'>text", false, "text"},
        {"<img src='a.png'/> <img src='b.png'/>", true, "[图片] [图片]"},
        {"<audio src='v'></audio><video src='m'></video>", false, "[语音][视频]"},
        {"<b>bold</b> <i>x</i>", true, "bold x"},
        {"end\xF0\x9F\x98\x80", false, "end\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToSummaryText(c.in, c.keep), c.out) << c.in;
}

// The flag keeps the HTML only when the picture is the whole message; two pictures with the flag
// set still become placeholders in the table above. The kept tag is searched for its parts, so its
// exact layout is left open.
TEST(ToSummaryText, KeepsTheHtmlOfALonePictureSanitised) {
    const std::string out = ToSummaryText("<img src='http://h/a.png' onerror='alert(1)'/>", true);
    EXPECT_NE(out.find("<img"), std::string::npos);
    EXPECT_NE(out.find("http://h/a.png"), std::string::npos);
    EXPECT_EQ(out.find("onerror"), std::string::npos);
    EXPECT_EQ(ToSummaryText("<img src='http://h/a.png'/>", false), "[图片]");
}

}  // namespace
}  // namespace Quillmead::Vostrel
