// The XML layer: reading, walking, strict attribute numbers, writing back, and the code-page
// repair of text whose UTF-8 bytes were decoded with GBK.

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "LogCapture.h"
#include "platform/xml/AnsiCodePage.h"
#include "platform/xml/NativeXml.h"
#include "tests/platform/StrayAmpersandReference.h"

using Quillmead::Xml::AnsiCodePage;
using Quillmead::Xml::NativeXml;
using Quillmead::Xml::PiecedXml;
using Quillmead::Xml::XmlNode;
namespace fs = std::filesystem;

namespace {

TEST(XmlNativeXml, WalksElementsOnlyAndReadsAttributes) {
    NativeXml doc;
    ASSERT_TRUE(
        doc.ReadFromString("<r>\n  <!-- c -->\n  <msg tp=\"851\" tm=\"1700000000100\" period=\"5\"/>\n"
                           "  text\n  <msg tp=\"813\" tm=\"2\" name=\"a&amp;b\">hi &lt;3</msg>\n</r>"));
    XmlNode root = doc.Root();
    EXPECT_EQ(root.Name(), "r");
    EXPECT_EQ(root.ElementCount(), 2);
    XmlNode first = root.FirstElement();
    EXPECT_EQ(first.ReadAttributeInteger("period"), 5);
    EXPECT_EQ(first.ReadAttributeInt64("tm"), 1700000000100LL);
    XmlNode last = root.LastElement();
    EXPECT_EQ(first.NextSibling().Raw(), last.Raw());
    EXPECT_TRUE(last.NextSibling().IsNull());
    EXPECT_EQ(last.ReadAttributeString("name"), "a&b");
    EXPECT_EQ(last.Value(), "hi <3");
    EXPECT_EQ(last.ReadAttributeString("none", "dflt"), "dflt");
    EXPECT_TRUE(root.FindNode("none").IsNull());
    EXPECT_TRUE(XmlNode().FirstElement().IsNull());  // null views are safe to use
}

// An element's attributes read once answer as the element's own reads do, past the ones kept
// inline too.
TEST(XmlNativeXml, AttributesReadOnceAnswerAsTheElement) {
    NativeXml doc;
    ASSERT_TRUE(doc.ReadFromString(
        "<r a=\"1\" b=\"x&amp;y\" c=\"\" d=\" 12\" e=\"1a\" f=\"3000000000\" g=\"7\" h=\"8\" "
        "i=\"-9\" k=\"2\" j=\"&#20013;\"/>"));
    const XmlNode root = doc.Root();
    const Quillmead::Xml::XmlAttributes attributes(root);
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "k", "j", "none", "A", ""}) {
        EXPECT_EQ(attributes.Find(name) != nullptr, root.HasAttribute(name)) << name;
        EXPECT_EQ(attributes.ReadString(name, "-"), root.ReadAttributeString(name, "-")) << name;
        int n1 = -1, n2 = -1;
        std::string e1, e2;
        EXPECT_EQ(attributes.TryReadInt(name, n1, &e1), root.TryReadAttributeInt(name, n2, &e2)) << name;
        EXPECT_EQ(n1, n2) << name;
        EXPECT_EQ(e1, e2) << name;
        int64_t l1 = -1, l2 = -1;
        EXPECT_EQ(attributes.TryReadInt64(name, l1, &e1), root.TryReadAttributeInt64(name, l2, &e2)) << name;
        EXPECT_EQ(l1, l2) << name;
        EXPECT_EQ(e1, e2) << name;
    }
    EXPECT_EQ(attributes.ReadString("b"), "x&y");
    EXPECT_EQ(attributes.ReadString("j"), "中");
    EXPECT_EQ(Quillmead::Xml::XmlAttributes(XmlNode()).Find("a"), nullptr);
}

// Each read finds what TinyXML-2's own lookup finds, whatever was read before on the same view:
// names that share a prefix, differ in case, are a prefix of another or are absent, read in
// document order, backwards, twice and with absent names between. A name goes as far as its
// first NUL.
TEST(XmlNativeXml, AttributeReadsFindTheNamedAttributeInAnyOrder) {
    NativeXml doc;
    ASSERT_TRUE(
        doc.ReadFromString("<r ab=\"1\" a=\"2\" abc=\"3\" A=\"4\" b=\"\" ba=\"x\" tm=\"1700000000123\"/>"));
    const std::string withNul("a\0bc", 4);
    const struct {
        const char* what;
        std::vector<std::string> names;
    } cases[] = {
        {"document order", {"ab", "a", "abc", "A", "b", "ba", "tm"}},
        {"backwards", {"tm", "ba", "b", "A", "abc", "a", "ab"}},
        {"twice each", {"a", "a", "abc", "abc", "ab", "ab", "tm", "tm"}},
        {"absent between", {"abcd", "a", "x", "ab", "", "AB", "abc", "B", "tm", "t", "tmx", "b"}},
        {"prefixes and case", {"A", "a", "ab", "abc", "b", "ba", "Ab", "aB"}},
        {"the last, then round", {"tm", "ab", "tm", "a", "tm"}},
        {"a name with a NUL", {"abc", withNul, "ab", withNul}},
    };
    for (const auto& c : cases) {
        const XmlNode root = doc.Root();  // a new view: nothing read on it yet
        for (const std::string& name : c.names) {
            const char* expected = root.Raw()->Attribute(name.c_str());
            EXPECT_EQ(root.HasAttribute(name), expected != nullptr) << c.what << ": " << name;
            EXPECT_EQ(root.ReadAttributeString(name, "-"), expected ? expected : "-")
                << c.what << ": " << name;
            int64_t n = -1;
            std::string error;
            const bool read = root.TryReadAttributeInt64(name, n, &error);
            EXPECT_EQ(read, expected && *expected && std::string(expected) != "x") << c.what << ": " << name;
            if (read) {
                EXPECT_EQ(std::to_string(n), expected) << c.what << ": " << name;
            }
        }
    }
    // Attributes written on a view after it read are found by its next reads.
    XmlNode root = doc.Root();
    EXPECT_EQ(root.ReadAttributeString("ba"), "x");
    root.WriteAttributeString("new", "n");
    root.WriteAttributeString("ab", "changed");
    EXPECT_EQ(root.ReadAttributeString("new"), "n");
    EXPECT_EQ(root.ReadAttributeString("ab"), "changed");
    EXPECT_EQ(root.ReadAttributeInt64("tm"), 1700000000123LL);
    // A repeated name is refused by the parser: an element's names are unique.
    EXPECT_FALSE(NativeXml().ReadFromString("<r a=\"1\" b=\"2\" a=\"3\"/>"));
}

TEST(XmlNativeXml, StrictNumbers) {
    struct Case {
        std::string text;
        bool ok;
        int64_t value;
    } cases[] = {
        {"12", true, 12},
        {" 12", true, 12},
        {"-3", true, -3},
        {"+4", true, 4},
        {"12 ", false, 0},
        {"1a", false, 0},
        {"", false, 0},
        {"abc", false, 0},
        {"0x10", false, 0},
        {"99999999999999999999", false, 0},
        {"0", true, 0},
        {"1700000000000", true, 1700000000000},
        {"007", true, 7},
        {"123456789012345678", true, 123456789012345678},
        {"9223372036854775807", true, INT64_MAX},
        {"9223372036854775808", false, 0},
        {"-9223372036854775808", true, INT64_MIN},
        {"12-", false, 0},
        {"+", false, 0},
        {" ", false, 0},
        {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        int64_t v = -99;
        std::string error;
        EXPECT_EQ(Quillmead::Xml::StrToInt64(c.text, v, &error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        } else {
            EXPECT_EQ(v, -99) << c.text;
            EXPECT_EQ(error, "'" + c.text + "' is not a valid integer value");
        }
    }
    int small = 0;
    EXPECT_FALSE(Quillmead::Xml::StrToInt("3000000000", small));
}

TEST(XmlNativeXml, BrokenTextIsRefusedWithAReason) {
    for (const char* text : {"", "3", "<r><msg></r>", "<r a=\"1></r>"}) {
        NativeXml doc;
        EXPECT_FALSE(doc.ReadFromString(text)) << text;
        EXPECT_FALSE(doc.LastError().empty()) << text;
    }
}

// A document that declares an entity of some kilobytes and refers to it thousands of times
// would take gigabytes: it is refused, with a log line that gives sizes only.
TEST(XmlDeclaredEntities, ADocumentWhoseEntitiesWouldExpandHugelyIsRefused) {
    struct Case {
        const char* what;
        size_t valueBytes, references;
    } cases[] = {
        {"a long value referred to often (40 KB, some hundred megabytes expanded)", 20000, 6000},
        {"a short value referred to very often (one reference in three bytes)", 1, 400000},
    };
    for (const auto& c : cases) {
        std::string text = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"" +
                           std::string(c.valueBytes, 'x') + "\">]><r secret=\"tok\">";
        for (size_t i = 0; i < c.references; ++i) text += "&a;";
        text += "</r>";
        LogCapture log;
        NativeXml doc;
        EXPECT_FALSE(doc.ReadFromString(text)) << c.what;
        EXPECT_TRUE(doc.Root().IsNull()) << c.what;
        EXPECT_NE(doc.LastError().find("document refused"), std::string::npos)
            << c.what << ": " << doc.LastError();
        EXPECT_TRUE(log.Has("Warn", "NativeXml::ReadFromString", std::to_string(text.size()) + " bytes"))
            << c.what;
        EXPECT_FALSE(log.Has("Warn", "NativeXml::ReadFromString", "tok")) << "sizes, not the text";
    }
}

// Within the bounds the declared entities read as before: the cached lists' "nbsp" however
// often it comes, the first declaration of a name, a value's references left as they are.
TEST(XmlDeclaredEntities, EntitiesWithinTheBoundsReadAsDeclared) {
    const std::string nbspHead =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><!DOCTYPE content [<!ENTITY nbsp \"&#160;\">]> ";
    std::string many = nbspHead + "<content><t>";
    for (int i = 0; i < 300000; ++i) many += "&nbsp;";
    many += "</t></content>";
    std::string manyValue;
    for (int i = 0; i < 300000; ++i) manyValue += "\xC2\xA0";
    const struct {
        std::string xml;
        std::string value;
    } cases[] = {
        {nbspHead + "<content><t>a&nbsp;b</t></content>",
         "a\xC2\xA0"
         "b"},
        {many, manyValue},
        {"<!DOCTYPE r [<!ENTITY a \"one\"><!ENTITY a \"two\">]><r>&a;</r>", "one"},
        {"<!DOCTYPE r [<!ENTITY b \"x&amp;y\"><!ENTITY % p \"no\">]><r>&b;&p;%p;&c;</r>", "x&y&p;%p;&c;"},
        {"<!DOCTYPE r [<!ENTITY ab \"1\">]><r>&a;&ab;&abc;&ab</r>", "&a;1&abc;&ab"},
    };
    for (const auto& c : cases) {
        NativeXml doc;
        ASSERT_TRUE(doc.ReadFromString(c.xml)) << c.xml.substr(0, 200) << ": " << doc.LastError();
        EXPECT_EQ(doc.Root().FirstElement() ? doc.Root().FirstElement().Value() : doc.Root().Value(), c.value)
            << c.xml.substr(0, 200);
    }
}

// The bounds count the expanded size, with a fixed cost for each reference, and the references.
TEST(XmlDeclaredEntities, BoundsCountTheExpandedSizeAndTheReferences) {
    using Quillmead::Xml::DeclaredEntities;
    using Quillmead::Xml::EntityBounds;
    auto doc = [](size_t valueBytes, int references) {
        std::string text = "<!DOCTYPE r [<!ENTITY e \"" + std::string(valueBytes, 'v') + "\">]><r>";
        for (int i = 0; i < references; ++i) text += "&e;";
        return text + "</r>";
    };
    const struct {
        const char* what;
        std::string text;
        EntityBounds bounds;
        DeclaredEntities result;
        const char* why;
    } cases[] = {
        {"within the size", doc(10, 10), {1, 50, 0, 100}, DeclaredEntities::Expanded, ""},
        {"past the size", doc(10, 20), {1, 50, 0, 100}, DeclaredEntities::TooLarge, "expand past"},
        {"the cost of each reference",
         doc(1, 20),
         {1, 30, 10, 100},
         DeclaredEntities::TooLarge,
         "expand past"},
        {"the count of references",
         doc(1, 11),
         {100, 1000, 0, 10},
         DeclaredEntities::TooLarge,
         "more than 10"},
        {"no declaration", "<r>&e;</r>", {0, 0, 0, 0}, DeclaredEntities::None, ""},
    };
    for (const auto& c : cases) {
        std::string out = "old", why;
        EXPECT_EQ(Quillmead::Xml::ExpandDeclaredEntities(c.text, out, c.bounds, &why), c.result) << c.what;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
        if (c.result == DeclaredEntities::Expanded) {
            EXPECT_EQ(out, "<r>" + std::string(100, 'v') + "</r>");
        }
        if (c.result == DeclaredEntities::TooLarge) {
            EXPECT_TRUE(out.empty()) << c.what;
        }
    }
}

// The parser's check for a repeated attribute name costs the square of an element's
// attributes: one tag of 100,000 (a megabyte) would take it minutes. An element may carry up to
// kMaxAttributesPerElement; past that the document is refused, with a log line. Quotes in text,
// comments, declarations and character data are no values.
TEST(XmlAttributeBound, AnElementWithTooManyAttributesIsRefused) {
    auto element = [](size_t attributes) {
        std::string tag = "<e";
        for (size_t i = 0; i < attributes; ++i) tag += " a" + std::to_string(i) + "=\"\"";
        return tag + "/>";
    };
    const size_t bound = Quillmead::Xml::kMaxAttributesPerElement;
    std::string manyAtBound = "<r>";
    for (int i = 0; i < 200; ++i) manyAtBound += element(bound);
    manyAtBound += "</r>";
    const std::string quotes = "<r a='1'>\"'\"'<!-- \" ' --><![CDATA[\"'\"]]></r>";
    const struct {
        const char* what;
        std::string xml;
        bool read;
    } cases[] = {
        {"one past the bound", "<r>" + element(bound + 1) + "</r>", false},
        {"a hundred thousand", "<r>" + element(100000) + "</r>", false},
        {"the root past the bound", element(bound + 1), false},
        {"many elements at the bound", manyAtBound, true},
        {"quotes outside tags", quotes, true},
    };
    for (const auto& c : cases) {
        LogCapture log;
        NativeXml doc;
        EXPECT_EQ(doc.ReadFromString(c.xml), c.read) << c.what << ": " << doc.LastError();
        EXPECT_EQ(log.Has("Warn", "NativeXml::ReadFromString", "attributes"), !c.read) << c.what;
        if (!c.read) {
            EXPECT_NE(doc.LastError().find("more than 256 attributes"), std::string::npos) << c.what;
        }
    }
    EXPECT_TRUE(Quillmead::Xml::AttributesWithinBound(quotes + "<?pi \"'?>", 1));
    EXPECT_FALSE(Quillmead::Xml::AttributesWithinBound("<r a='1' b=\"2\"/>", 1));
}

// An ampersand that starts no reference reads as itself, in text and in attributes; the
// references read as what they stand for and character data stays as it is.
TEST(XmlNativeXml, StrayAmpersandsReadAsThemselves) {
    const struct {
        const char* xml;
        const char* text;
        const char* attribute;
    } cases[] = {
        {"<r a='2&'>To&lt;b&gtp</r>", "To<b&gtp", "2&"},
        {"<r a='&amp;&l'>firt &amp; &l\xe0\xaa\xaa&gt;z</r>", "firt & &l\xe0\xaa\xaa>z", "&&l"},
        {"<r a='x'>Sorry&#''&#65;&#x42;</r>", "Sorry&#''AB", "x"},
        {"<r a='&foo;'>x &foo; y</r>", "x &foo; y", "&foo;"},
        {"<r a='1'><![CDATA[a &gtp b]]></r>", "a &gtp b", "1"},
        {"<r a='<![CDATA[&gtp'><!-- &l --> &l</r>", " &l", "<![CDATA[&gtp"},
        {"<r a='1'><![CDATA[a & b]]><!-- & --></r>", "a & b", "1"},
        {"<r a=\"it's &l\" b='\"&gtp'><![CDATA[x & y]]></r>", "x & y", "it's &l"},
        {"<r\na = '&gtp;&#x;' >&lt;&l &amp;<!-- & --></r>", "<&l &", "&gtp;&#x;"},
    };
    for (const auto& c : cases) {
        NativeXml doc;
        ASSERT_TRUE(doc.ReadFromString(c.xml)) << c.xml;
        EXPECT_EQ(doc.Root().Value(), c.text) << c.xml;
        EXPECT_EQ(doc.Root().ReadAttributeString("a"), c.attribute) << c.xml;
    }
}

// The walk reads sixty-four bytes at a time: sections, tags and quoted values that begin or end
// on either side of a block's edge, and texts shorter than a block, come out as the plain walk
// gives, the escape and the count of attributes alike.
TEST(XmlNativeXml, StrayAmpersandWalkMatchesThePlainWalk) {
    std::vector<std::string> cases;
    for (size_t padding : {13, 29, 61}) {
        const std::string pad(padding, 'p');
        const std::vector<std::string> padded = {
            "&",
            "<r>&</r>",
            "<r>&amp;&lt;&gt;&quot;&apos;&#65;&#x4a;</r>",
            "<r a='&gtp' b=\"&\" c=&>&l&#;&#x;&#xg;</r>",
            "<r>" + pad + "<![CDATA[& ]]>&" + pad + "</r>",
            pad + "<![CDATA[" + pad + pad + "&]]>&<r a='&'>&</r>",
            "<r>" + pad + pad + "<!-- & -->&<? & ?>&<!DOCTYPE & >&</r>",
            "<r><![CDATA[unterminated & " + pad + pad,
            "<r a='" + pad + pad + "&\"'>&" + pad + "</r>",
            "<r a=\"" + pad + "'&'\" b='\"&\"'>x</r>",
            "<r>&" + std::string(40, 'x') + ";&amp" + std::string(11, ';') + "</r>",
            "<r>&#1234567890;&#12345678901;&aaaaaaaaaaa;</r>",
            "<r>" + std::string(15, 'q') + "&" + std::string(15, 'q') + "<x y='&'/>&</r>",
            "<a>&\xe4\xbd\xa0&\xe5\xa5\xbd<![CDATA[&]]&]]>&</a>",
            "<r>&<</r>&",
            "<!",
            "<![CDATA[",
            std::string(padding, '"') + "<r a='" + pad + "' b=\"" + pad + "&\">" + pad + "&gtp</r>",
        };
        cases.insert(cases.end(), padded.begin(), padded.end());
    }
    for (const std::string& text : cases) {
        std::string out = "untouched";
        const std::string expected = xmlreference::EscapeStray(text);
        const bool changed = Quillmead::Xml::EscapeStrayAmpersands(text, out);
        for (size_t bound : {size_t{1}, size_t{2}})
            EXPECT_EQ(Quillmead::Xml::AttributesWithinBound(text, bound),
                      xmlreference::MostValuesInATag(text) <= bound)
                << text;
        EXPECT_EQ(changed, expected != text) << text;
        EXPECT_EQ(changed ? out : text, expected) << text;
        if (!changed) {
            EXPECT_EQ(out, "untouched") << text;
        }
    }
    // Every text of a few markup characters at every position of a block, or of three.
    const char alphabet[] = {'<', '>', '&', '"', '\'', '!', '[', ']', '-', '?', ';', 'a', '#', 'C'};
    uint32_t seed = 12345;
    for (int round = 0; round < 40000; ++round) {
        std::string text;
        seed = seed * 1103515245u + 12345u;
        const size_t len = (seed >> 16) % (round % 2 == 0 ? 40 : 200);
        for (size_t k = 0; k < len; ++k) {
            seed = seed * 1103515245u + 12345u;
            text += alphabet[(seed >> 16) % sizeof(alphabet)];
        }
        if (round % 3 == 0) text = "<![CDATA[" + text;
        std::string out;
        const std::string expected = xmlreference::EscapeStray(text);
        const bool changed = Quillmead::Xml::EscapeStrayAmpersands(text, out);
        for (size_t bound : {size_t{1}, size_t{2}})
            EXPECT_EQ(Quillmead::Xml::AttributesWithinBound(text, bound),
                      xmlreference::MostValuesInATag(text) <= bound)
                << text;
        ASSERT_EQ(changed ? out : text, expected) << text;
    }
}

// A document read in pieces reads as the whole text reads, however small the pieces: the same
// verdict, the same children in order and the root's attributes, for texts the search for the
// cuts reads through and for ones it gives up on (the rest is then one piece).
TEST(XmlPiecedXml, ReadsAsTheWholeTextReads) {
    const std::string texts[] = {
        "<?xml version=\"1.0\"?>\n<!-- head --><msgs a=\"1\"><m tp=\"1\"/> <m tp=\"2\">x &amp; y</m>text"
        "<m tp=\"3\"><![CDATA[<not a tag>]]></m><!-- <m/> --><m q='a>b' r=\"'<'\"/><!unknown><m/></msgs>",
        "<msgs><m/><m></msgs>",
        "<msgs><m/><m/>",
        "<msgs><a></b><m/></msgs>",
        "<msgs><m/></x><m/></msgs>",
        "<msgs><m/></m/><m/></msgs>",
        "<msgs><m/><?pi x?><m/></msgs>",
        "<msgs><m/>< m/><m/></msgs>",
        "<!DOCTYPE msgs [<!ENTITY e \"ee\">]><msgs><m v=\"&e;\"/><m/><m/></msgs>",
        "<msgs><m a=\"1\"b=\"2\"/><m\ta = '3' /><m/></msgs>",
        "<msgs><m/>&stray<m v=\"&gtp\"/></msgs>",
        "\xEF\xBB\xBF<msgs><m/><m/></msgs>",
        "<msgs/>",
        "",
        "text before",
        "<msgs><m/><m/></msgs><extra/>",
        "<msgs><m/><m/></msgs>junk",
        "<msgs><m/><m a=\"unclosed/><m/></msgs>",
        "<msgs><m/><m><a><b/></a></m><m/></msgs>",
    };
    for (const std::string& text : texts) {
        NativeXml whole;
        const bool read = whole.ReadFromString(text);
        std::vector<std::string> children;
        if (read)
            for (XmlNode node = whole.Root().FirstElement(); node; node = node.NextSibling())
                children.push_back(node.OuterXml());
        for (size_t pieceBytes : {1, 2, 5, 16, 100000}) {
            SCOPED_TRACE(text + ", pieces of " + std::to_string(pieceBytes));
            PiecedXml pieced;
            EXPECT_EQ(pieced.ReadFromString(text, {}, pieceBytes), read);
            std::vector<std::string> got;
            std::vector<bool> lasts;
            EXPECT_TRUE(pieced.ForEachChild([&](const XmlNode& node, bool last) {
                got.push_back(node.OuterXml());
                lasts.push_back(last);
                return true;
            }));
            EXPECT_EQ(got, children);
            for (size_t i = 0; i < lasts.size(); ++i) EXPECT_EQ(lasts[i], i + 1 == lasts.size()) << i;
            EXPECT_EQ(pieced.LastChild().OuterXml(), children.empty() ? "" : children.back());
            if (read) EXPECT_EQ(pieced.Root().Attributes(), whole.Root().Attributes());
            if (!read) EXPECT_FALSE(pieced.LastError().empty());
        }
    }
    PiecedXml many;
    ASSERT_TRUE(many.ReadFromString(texts[0], {}, 1));
    EXPECT_GT(many.Pieces(), 5u) << "a piece a child";
}

TEST(XmlNativeXml, WritesAndReadsBackAFile) {
    NativeXml doc;
    XmlNode root = doc.CreateRoot("cache");
    XmlNode msg = root.NodeNew("msg");
    msg.WriteAttributeInteger("tp", 8001);
    msg.WriteAttributeString("q", "\"quoted\" & <tagged> 你好");
    msg.SetValue("body & more");
    fs::path file = fs::temp_directory_path() / ("vostrel_xml_" + std::to_string(::getpid()) + ".xml");
    ASSERT_TRUE(doc.SaveToFile(file.string()));

    NativeXml back;
    ASSERT_TRUE(back.LoadFromFile(file.string()));
    XmlNode m = back.Root().FirstElement();
    EXPECT_EQ(m.ReadAttributeInteger("tp"), 8001);
    EXPECT_EQ(m.ReadAttributeString("q"), "\"quoted\" & <tagged> 你好");
    EXPECT_EQ(m.Value(), "body & more");
    EXPECT_EQ(back.WriteToString().rfind("<?xml", 0), 0u);
    fs::remove(file);

    NativeXml missing;
    EXPECT_FALSE(missing.LoadFromFile("/nonexistent/x.xml"));
    EXPECT_TRUE(missing.Root().IsNull());
    EXPECT_FALSE(doc.SaveToFile("/nonexistent/dir/x.xml"));
}

// What a Windows program did to the service's UTF-8: read the bytes as GBK.
std::string MisdecodeAsGbk(const std::string& utf8) {
    iconv_t cd = iconv_open("UTF-8", "GBK");
    std::string out(utf8.size() * 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* o = out.data();
    size_t oLeft = out.size();
    iconv(cd, &in, &inLeft, &o, &oLeft);
    iconv_close(cd);
    out.resize(out.size() - oLeft);
    return out;
}

TEST(XmlAnsiCodePage, UndoesAGbkMisdecoding) {
    // The six UTF-8 bytes of "你好" read as GBK pair up into three other characters.
    std::string original = "<r><msg tp=\"1\" t=\"你好\"/></r>";
    std::string garbled = MisdecodeAsGbk(original);
    ASSERT_NE(garbled, original);
    EXPECT_EQ(AnsiCodePage::RedecodeAsUtf8(garbled), original);

    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain ascii", "plain ascii"},
        {"\xF0\x9F\x98\x80", "?"},          // a character GBK lacks
        {std::string("a\xFFz"), "a\xFFz"},  // a byte that is no UTF-8 stays
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AnsiCodePage::RedecodeAsUtf8(c.in), c.out) << c.in;
    EXPECT_EQ(AnsiCodePage::Get(), "GBK");
}

}  // namespace
