// Reading a common-link list document from a file the operator chose: what the reader is given
// ("&nbsp;" without a declaration, stray ampersands, character data, references to what is no
// character) and documents that are refused with the list left as it was.

#include <gtest/gtest.h>

#include <string>

#include "XvDownMessage/Knowledge/CannedUrl.h"

namespace Quillmead::Vostrel {
namespace {

std::string Doc(const std::string& items) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><content><msg tp='827' tm='9' ver='3'>" + items +
           "</msg></content>";
}

TEST(LinkListDocument, ReadsWhatTheFileSays) {
    struct Case {
        std::string items, title, content;
    } cases[] = {
        {"<url id='' na='a&nbsp;b' oid=''>x&nbsp;y</url>", "a\u00a0b", "x\u00a0y"},
        {"<url id='' na='Tom &amp; Jerry' oid=''>R&D &co; &#x41;&#66; &lt;</url>", "Tom & Jerry",
         "R&D &co; AB <"},
        {"<url id='' na='&apos;q&apos; & more' oid=''><![CDATA[a &amp; b]]></url>", "'q' & more",
         "a &amp; b"},
        // No character: each byte the reader made of it is a replacement character; a text the
        // reader ends at zero keeps what came before.
        {"<url id='' na='&#xD800;' oid=''>a&#0;z</url>", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "a"},
    };
    for (const Case& c : cases) {
        CannedUrl list;
        ASSERT_TRUE(list.ReadListDocument(Doc(c.items))) << c.items;
        ASSERT_EQ(list.roots.size(), 1u);
        ASSERT_EQ(list.roots[0]->items.size(), 1u) << c.items;
        const auto& link = *list.roots[0]->items[0];
        EXPECT_EQ(link.na, c.title) << c.items;
        EXPECT_EQ(link.url, c.content) << c.items;
        EXPECT_EQ(list.GetVersion(), "3");
        EXPECT_EQ(list.GetTm(), 9);
        // What it writes reads back the same.
        CannedUrl again;
        ASSERT_TRUE(again.ReadListDocument(list.GetXmlText()));
        EXPECT_EQ(again.GetItemsXml(), list.GetItemsXml()) << c.items;
    }
}

TEST(LinkListDocument, RefusesWhatIsNoListAndKeepsTheList) {
    const std::string refused[] = {"", "not xml", "<content><msg tp='827'><url na='x'>", "<content/>",
                                   "<content></content>"};
    for (const std::string& text : refused) {
        CannedUrl list;
        ASSERT_TRUE(list.ReadListDocument(Doc("<dir na='kept'/>")));
        EXPECT_FALSE(list.ReadListDocument(text)) << text;
        EXPECT_EQ(list.GetItemsXml(), "<dir na='kept' > </dir>") << text;
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
