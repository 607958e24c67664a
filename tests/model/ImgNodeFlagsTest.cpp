#include <gtest/gtest.h>

#include "model/ImgNodeFlags.h"

namespace Quillmead::Vostrel {
namespace {

TEST(InsertFlagToImgNode, NumbersEveryQuotedPictureTag) {
    const uint32_t n = ImgIdCounter();
    std::string html =
        "a <img src=\\\"x.png\\\"/> b <img id='k' src='y.png'> c <img src=\"z.png\"/> <img alt='q'>";
    InsertFlagToImgNode(html);
    const std::string i0 = "imgid" + std::to_string(n), i1 = "imgid" + std::to_string(n + 1);
    EXPECT_EQ(html, "a <img imgid='" + i0 + "' src=\\\"x.png\\\"/> b <img imgid='" + i1 +
                        "' id='k' src='y.png'> c <img src=\"z.png\"/> <img alt='q'>");
    EXPECT_EQ(ImgIdCounter(), n + 2);
    std::string empty;
    InsertFlagToImgNode(empty);
    EXPECT_EQ(empty, "");
    // Text without a picture tag, or with one in capitals (the rule is case-sensitive), stays
    // as it is and numbers nothing.
    for (std::string text : {std::string("plain \\\"text\\\" <b>bold</b> <im g src='a'>"),
                             std::string("<IMG src='y.png'/> <Img src='z.png'>")}) {
        const std::string before = text;
        InsertFlagToImgNode(text);
        EXPECT_EQ(text, before);
    }
    EXPECT_EQ(ImgIdCounter(), n + 2);
}

TEST(GetOriginalPicUrl, Forms) {
    struct Case {
        const char *in, *url, *thumb, *full;
        bool isThumb;
    } cases[] = {
        {"http://h/t?a=1&dataSrc=http%3A%2F%2Fh%2Ff.png", "http://h/t?a=1",
         "http://h/t?a=1&dataSrc=http%3A%2F%2Fh%2Ff.png", "http://h/f.png", false},
        {"http://h/d?fna=thumb_a.png&fid=thumb_9", "http://h/d?fna=a.png&fid=9",
         "http://h/d?fna=thumb_a.png&fid=thumb_9", "", false},
        {"http://h/p.png?x=1&thumbnail=true", "http://h/p.png?x=1", "http://h/p.png?x=1&thumbnail=true", "",
         true},
        {"http://h/p.png?x=1&THUMBNAIL=true", "http://h/p.png?x=1&THUMBNAIL=true", "", "", false},
    };
    for (const auto& c : cases) {
        std::string url = c.in, thumb, full;
        bool isThumb = false;
        GetOriginalPicUrl(url, thumb, full, isThumb);
        EXPECT_EQ(url, c.url) << c.in;
        EXPECT_EQ(thumb, c.thumb) << c.in;
        EXPECT_EQ(full, c.full) << c.in;
        EXPECT_EQ(isThumb, c.isThumb) << c.in;
    }
}

TEST(Wxid, MarkersRoundTrip) {
    EXPECT_EQ(MakeWxidText("wx_1"), "#wxid_s#wx_1#wxid_e#");
    struct Case {
        const char *in, *id;
    } cases[] = {
        {"/tmp/a#wxid_s#wx_1#wxid_e#.jpeg", "wx_1"},
        {"#wxid_s##wxid_e#", ""},
        {"#wxid_s#wx_1", ""},
        {"plain.jpeg", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GetWxidFromText(c.in), c.id) << c.in;
}

}  // namespace
}  // namespace Quillmead::Vostrel
