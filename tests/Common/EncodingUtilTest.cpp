/*
 * Checks the conversions between plain text and its encoded forms: URL, XML, HTML, Base64 and GBK.
 * Most tests compare with fixed tables, and others with an independent reference: a byte-by-byte
 * encoder, the xmllint program or OpenSSL. Decoders that report success through their return value
 * must leave the output argument as it was on failure, which is why many checks start it as
 * "kept". LogCapture must exist before the call whose message is looked for.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string_view>
#include <utility>

#include "Common/EncodingUtil.h"
#include "LogCapture.h"

namespace {

TEST(UrlEncoding, EncodeKeepsTheServiceSetAndParamValueEscapesMore) {
    EXPECT_EQ(EncodeHelper::URLEncode("a b+c/中~"), "a+b%2Bc%2F%E4%B8%AD%7E");
    EXPECT_EQ(EncodeHelper::URLEncode("!$'()*-.@_"), "!$'()*-.@_");
    EXPECT_EQ(EncodeHelper::URLEncode("&=?#%"), "%26%3D%3F%23%25");
    // The parameter form also escapes "(" and "@", which URLEncode keeps, yet leaves ")" alone.
    EXPECT_EQ(EncodeHelper::Encode2URLParamValue("(a@b)"), "%28a%40b)");
    EXPECT_EQ(EncodeHelper::Encode2URLParamValue(""), "");
}

// Every byte at every place of values shorter and longer than the blocks the encoder scans at
// once: the encoding is the byte-by-byte one, and the kept prefix ends at the first changed byte.
TEST(UrlEncoding, ParamValueEncodingFindsEveryByteWhereverItStands) {
    // Call this with ASCII only: isalnum depends on the locale for higher bytes, so both users
    // test c < 0x80 first.
    const auto kept = [](unsigned char c) {
        return std::isalnum(c) ||
               std::string_view("!$')*-._").find(static_cast<char>(c)) != std::string_view::npos;
    };
    const auto reference = [&](const std::string& text) {
        std::string out;
        for (char ch : text) {
            const auto c = static_cast<unsigned char>(ch);
            if (c < 0x80 && kept(c)) {
                out += ch;
            } else if (c == ' ') {
                out += '+';
            } else {
                char escape[4];
                std::snprintf(escape, sizeof escape, "%%%02X", c);
                out += escape;
            }
        }
        return out;
    };
    for (size_t length : {1, 15, 16, 17, 31, 33, 47}) {
        for (size_t at = 0; at < length; ++at) {
            for (int c = 0; c < 256; ++c) {
                // The filler is a kept character, so the byte at this place is the only one that
                // can end the prefix.
                std::string text(length, 'a');
                text[at] = static_cast<char>(c);
                ASSERT_EQ(EncodeHelper::Encode2URLParamValue(text), reference(text)) << c << " at " << at;
                // With length 17 and place 16, "(" gives a prefix of 16 and "b" gives 17. A space
                // counts as changed too, since it turns into "+".
                const size_t prefix = c < 0x80 && kept(static_cast<unsigned char>(c)) ? length : at;
                ASSERT_EQ(EncodeHelper::URLParamValueKeptPrefix(text), prefix) << c << " at " << at;
            }
        }
    }
}

TEST(UrlEncoding, DecodeRoundTripsAndRefusesBadEscapes) {
    EXPECT_EQ(DecodeHelper::Decode2URLParamValue("a+b%2Bc%E4%B8%AD%7e"), "a b+c中~");
    for (const char* text : {"a b&c=d?e", "中文😀", "100%", ""})
        EXPECT_EQ(DecodeHelper::Decode2URLParamValue(EncodeHelper::Encode2URLParamValue(text)), text);

    for (const char* bad : {"%G1", "abc%", "x%4", "%FF", "%E4%B8"}) {  // last two: not UTF-8
        LogCapture log;
        // The plain decoder hands back its input on failure, so the log line is what tells a
        // refusal from a text without escapes.
        EXPECT_EQ(DecodeHelper::Decode2URLParamValue(bad), bad);
        EXPECT_TRUE(log.Has("[Error] DecodeHelper::Decode2URLParamValue")) << bad;
        std::string out = "kept";
        EXPECT_FALSE(DecodeHelper::TryUrlDecode(bad, out));
        EXPECT_EQ(out, "kept");
    }
}

TEST(XmlAndHtmlEncoding, Tables) {
    EXPECT_EQ(EncodeHelper::EncodeXML("<a href=\"x\">'&'</a>\n"),
              "&lt;a href=&quot;x&quot;&gt;&apos;&amp;&apos;&lt;/a&gt;&#10;");
    // Decoding is a single pass: the ampersand produced from the first entity is not joined with
    // the "lt;" behind it into a new one.
    EXPECT_EQ(DecodeHelper::DecodeXML("&amp;lt; &lt;&gt;&apos;&quot;"), "&lt; <>'\"");
    std::string out;
    DecodeHelper::DecodeXML("&amp;", out);
    EXPECT_EQ(out, "&");
    EXPECT_EQ(EncodeHelper::EncodeHTML("a<b>&\"c\""), "a&lt;b&gt;&amp;\"c\"");
    // Any run of CR and LF between lines, in whatever order, becomes one CR LF, and breaks at the
    // start and end are dropped.
    EXPECT_EQ(EncodeHelper::EncodeHTMLKeepLines("\r\na<b>\r\n\r\nc\n\rd\n"), "a&lt;b&gt;\r\nc\r\nd");
    EXPECT_EQ(EncodeHelper::Utf8Text("ok\xff"), "ok\xEF\xBF\xBD");
}

// What the escapes write reads back through a strict reader (xmllint) to the texts, less the
// characters XML 1.0 cannot hold.
TEST(XmlAndHtmlEncoding, DocumentsOfAnyTextAreReadableAndReadBackToTheText) {
    struct Case {
        const char* what;
        std::string text;
        std::string back;
    };
    // Removing a character can bring the bytes of a forbidden one together, so one look at the
    // input is not enough. In "joined by joins", dropping 07 leaves EF BF EF BF BF BF; taking out
    // the inner EF BF BF leaves another EF BF BF, which must go as well. U+FFFD is allowed in XML
    // and stays. The row with a nul needs its explicit length, which also takes in the literal's
    // terminating nul.
    const Case cases[] = {
        {"vertical tab", "a\vb", "ab"},
        {"escape and bell", "\x1B[1m\a!", "[1m!"},
        {"nul and unit separator", std::string("x\0y\x1Fz", 6), "xyz"},
        {"non-characters", "p\xEF\xBF\xBEq\xEF\xBF\xBFr\xEF\xBF\xBDs", "pqr\xEF\xBF\xBDs"},
        {"a non-character joined by a removed control", "p\xEF\xBF\x01\xBFq", "pq"},
        {"non-characters joined by joins",
         "a\xEF\xBF\xEF\xBF\x07\xBF\xBF"
         "b",
         "ab"},
        {"breaks and tabs", "l1\r\nl2\tc\n", "l1\r\nl2\tc\n"},
        {"markup", "<a href=\"x\">'&'</a>", "<a href=\"x\">'&'</a>"},
        {"cut sequence at the end", "end\xEF\xBF", "end\xEF\xBF"},
    };
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's document.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("xml_escape_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Returns the exit status with everything the command printed, or -1 if it could not be
    // started. Since xmllint must be installed, its absence fails the test instead of skipping it.
    auto run = [](const std::string& command) {
        std::string out;
        FILE* p = ::popen(command.c_str(), "r");
        if (!p) return std::make_pair(-1, out);
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        return std::make_pair(::pclose(p), out);
    };
    for (const Case& c : cases) {
        if (c.what == std::string("cut sequence at the end")) continue;  // not UTF-8: no document
        std::string attributeB;
        EncodeHelper::AppendEncodeXML(attributeB, c.text);
        std::string body;
        EncodeHelper::AppendEncodeHTML(body, c.text);
        // One document carries the text three ways: the returned XML form, the appended XML form
        // and the appended HTML form. An XML reader turns raw breaks and tabs in attributes into
        // spaces and a raw CR LF in the body into LF, so these texts come back whole only if
        // written as character references.
        const std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r a='" +
                                EncodeHelper::EncodeXML(c.text) + "' b='" + attributeB + "'>" + body + "</r>";
        const std::string file = (dir / "doc.xml").string();
        std::FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(doc.data(), 1, doc.size(), f);
        std::fclose(f);
        EXPECT_EQ(run("xmllint --noout '" + file + "' 2>&1"), std::make_pair(0, std::string())) << c.what;
        // xmllint ends a printed string with a line break, hence the one added to the expected
        // text.
        for (const char* xpath : {"string(/r/@a)", "string(/r/@b)", "string(/r)"})
            EXPECT_EQ(run("xmllint --xpath '" + std::string(xpath) + "' '" + file + "'").second,
                      c.back + "\n")
                << c.what << " " << xpath;
    }
    // A sequence cut at the end is not one of the two non-characters: it is kept.
    const Case& cut = cases[std::size(cases) - 1];
    EXPECT_EQ(EncodeHelper::EncodeXML(cut.text), cut.back);
    std::filesystem::remove_all(dir);
}

TEST(Entities, DecodesTypographicNamedAndNumeric) {
    const Entities& e = Entities::GetInstance();
    // Typographic quotes, dashes and the ellipsis become ASCII, while other names become their
    // UTF-8 characters. Unknown names and a name without its semicolon stay as typed. Zero, a
    // surrogate and 1114112, one past the last code point, each give U+FFFD.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"&ldquo;x&rdquo; &mdash; &hellip; &lsquo;y&rsquo; &ndash; &middot;", "\"x\" -- ... 'y' - \xC2\xB7"},
        {"&copy;&#169;&#xA9;&nbsp;&lt;", "©©©\xC2\xA0<"},
        {"&amp;lt;", "&lt;"},  // decoded once, not again
        {"&bogus; & &amp x&;", "&bogus; & &amp x&;"},
        {"&#0;&#xD800;&#1114112;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"&#128512;", "😀"},
    };
    for (const auto& c : cases) EXPECT_EQ(e.Decode(c.in), c.out) << c.in;

    LogCapture log;
    EXPECT_EQ(e.Decode("a&#abc;b"), "a&#abc;b");
    EXPECT_TRUE(log.Has("Entities 1 StrToInt64 exception"));
    // A served text of many references that do not read says so in one line.
    std::string many;
    for (int i = 0; i < 10000; ++i) many += "&#x" + std::to_string(i) + "z;";
    // The capture already holds a warning from the single bad reference above, so the count is
    // taken as a base and must rise by exactly one.
    const int before = log.Count("Warn", "Entities::Decode");
    EXPECT_EQ(e.Decode(many), many);
    EXPECT_EQ(log.Count("Warn", "Entities::Decode"), before + 1);
    EXPECT_TRUE(log.Has("Warn", "Entities::Decode", "10000 references, the first &#x0z;"));
}

TEST(Base64, EncodeVectorsAndStrictDecode) {
    const struct {
        const char* plain;
        const char* coded;
    } vectors[] = {{"", ""},
                   {"f", "Zg=="},
                   {"fo", "Zm8="},
                   {"foo", "Zm9v"},
                   {"foob", "Zm9vYg=="},
                   {"fooba", "Zm9vYmE="},
                   {"foobar", "Zm9vYmFy"}};
    for (const auto& v : vectors) {
        EXPECT_EQ(Base64Encode(v.plain), v.coded);
        std::string back;
        EXPECT_TRUE(Base64Decode(v.coded, back));
        EXPECT_EQ(back, v.plain);
    }
    // Besides wrong lengths, misplaced padding and foreign characters, unused bits must be zero.
    // "Zg==" ends in g, 32 or 100000, whose low four bits are unused zeros; h is 33 and sets one
    // of them, so "Zh==" is refused although it would yield the same byte.
    for (const char* bad :
         {"Zg=", "Zg==Zg==", "Zh==", "Zm9=", "Z===", "====", "Zm9v\n", "Zm9*", "=Zm9", "Zm 9v"}) {
        std::string out = "kept";
        EXPECT_FALSE(Base64Decode(bad, out)) << bad;
        EXPECT_EQ(out, "kept");
    }
}

TEST(Base64, RandomBytesMatchOpenSsl) {
    // The fixed seed gives the same bytes on each run, and lengths 0 to 99 cover all three padding
    // cases.
    std::mt19937 gen(3);
    for (size_t len = 0; len < 100; ++len) {
        std::string bytes(len, '\0');
        for (char& c : bytes) c = static_cast<char>(gen());
        // EVP_EncodeBlock also writes a terminating nul, hence the extra byte: 4 input bytes need
        // 4 * 2 + 1 = 9. The returned length leaves the nul out, and the resize cuts it off.
        std::string ref(4 * ((len + 2) / 3) + 1, '\0');
        int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(ref.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(len));
        ref.resize(static_cast<size_t>(n));
        EXPECT_EQ(Base64Encode(bytes), ref);
        std::string back;
        ASSERT_TRUE(Base64Decode(ref, back));
        EXPECT_EQ(back, bytes);
    }
}

TEST(Gbk, ConvertsBothWaysAndReportsBadBytes) {
    std::string gbk, utf8;
    ASSERT_TRUE(Utf8ToGbk("中文abc", gbk));
    // The literal is split because "abc" would otherwise be read as more hex digits of the last
    // escape.
    EXPECT_EQ(gbk,
              "\xD6\xD0\xCE\xC4"
              "abc");
    ASSERT_TRUE(GbkToUtf8(gbk, utf8));
    EXPECT_EQ(utf8, "中文abc");
    LogCapture log;
    std::string out = "kept";
    EXPECT_FALSE(GbkToUtf8("\xD6", out));  // cut in the middle of a character
    EXPECT_FALSE(Utf8ToGbk("😀", out));     // no GBK form
    EXPECT_FALSE(Utf8ToGbk("\xff", out));  // not UTF-8
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(log.Has("[Warn]"));
}

TEST(AttachmentUrl, AddsDispositionParameter) {
    EXPECT_EQ(MakeAttachmentDownloadUrl(" \t"), "");
    // The separator depends on whether the address already has a query: "?" starts one, "&"
    // extends it.
    EXPECT_EQ(MakeAttachmentDownloadUrl("http://f/a.doc"), "http://f/a.doc?disposition=attachement");
    EXPECT_EQ(MakeAttachmentDownloadUrl("http://f/a?x=1"), "http://f/a?x=1&disposition=attachement");
}

}  // namespace
