#include <gtest/gtest.h>

#include <string>

#include "Common/PageJson.h"

namespace {

std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// An object of count members m0, m1, ...; with a repeat, the last one is named m0 again.
std::string Members(int count, bool repeat) {
    std::string out = "{";
    for (int i = 0; i < count; ++i)
        out += (i ? ",\"m" : "\"m") + std::to_string(repeat && i == count - 1 ? 0 : i) +
               "\":" + std::to_string(i);
    return out + "}";
}

// What a browser's JSON.parse takes and what it refuses, plus the stricter string rules; the
// check without a value gives the same answers.
TEST(PageJson, ParsesOnlyStrictJson) {
    const struct {
        std::string text;
        bool ok;
    } cases[] = {
        {R"({"a":[1,-0.5,2e10,true,null,"x\u00e9\ud83d\ude00\n"]})", true},
        {R"("just a string")", true},
        {"12", true},
        {" {} ", true},
        {Nested(1000), true},
        {Nested(1001), false},
        {R"({"a":1,})", false},               // trailing comma
        {R"([1,2,])", false},                 // trailing comma
        {"{\"a\":1 /* c */}", false},         // comment
        {"// c\n{}", false},                  // comment
        {"{'a':1}", false},                   // single quotes
        {"{\"a\":\"x\ty\"}", false},          // raw control character
        {"{\"a\":\"x\ny\"}", false},          // raw line break
        {"\xEF\xBB\xBF{}", false},            // byte order mark
        {"{\"a\":\"\xC3\x28\"}", false},      // bad UTF-8
        {"{\"a\":\"\xED\xA0\x80\"}", false},  // encoded surrogate
        {R"({"a":"\ud800"})", false},         // lone high surrogate
        {R"({"a":"\udc00x"})", false},        // lone low surrogate
        {R"({"a":"\x41"})", false},           // unknown escape
        {R"({"a":01})", false},               // leading zero
        {R"({"a":1.})", false},               // no fraction digits
        {R"({"a":-})", false},                // sign alone
        {R"({"a":.5})", false},               // no integer part
        {R"({"a":NaN})", false},              // no such literal
        {R"({"a":1,"a":2})", false},          // repeated name
        {R"({"a":1} x)", false},              // extra text
        {R"({"a":1}{})", false},              // two values
        {"", false},
        {std::string("{\"a\":1}\0\0", 9), false},  // the reader stops at a NUL byte
        {"{\"a\":1}\x01", false},
        {R"({"a" 1})", false},
        {R"({"a":1,"\u0061":2})", false},  // repeated once decoded
        // Plain runs between escapes: the names are compared as decoded.
        {R"({"ab\"cd\u0065f":1,"ab\u0022cde\u0066":2})", false},
        {R"({"ab\"cd\u0065f":1,"ab\u0022cdeg":2})", true},
        {R"({"k":"run\\ run\n run\u00e9 run"})", true},
        {"{\"k\":\"run\\\"\x1f\"}", false},  // a control byte just after an escape
        {R"({"k":"run\)", false},            // the text ends inside an escape
        {R"([{"a":{"b":[]},"c":"d"},{"a":2}])", true},
        // Each object has its names of its own, also one after a deeper one.
        {R"({"a":{"b":1,"c":{"b":2}},"b":3,"c":[{"b":4},{"b":5,"a":6}]})", true},
        {R"({"a":{"b":1},"b":2,"a":3})", false},
        // Names of one length and first letter, told apart or repeated, also once decoded.
        {R"({"ab":1,"ac":2,"ad":3})", true},
        {R"({"ab":1,"ac":2,"ab":3})", false},
        {R"({"ab":1,"x":2,"\u0061b":3})", false},
        {Members(70, false), true},
        {Members(70, true), false},  // the repeat is past the names compared in the walk
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(PageJson::Parse(c.text, nullptr, &why), c.ok) << c.text.substr(0, 60) << " " << why;
        EXPECT_EQ(PageJson::IsValid(c.text), c.ok) << c.text.substr(0, 60);
        if (!c.ok) {
            EXPECT_FALSE(why.empty()) << c.text.substr(0, 60);
        }
    }
    // A control byte, an escape or the closing quote at every place within the runs the check
    // takes eight bytes at a time, among plain and multi-byte characters.
    for (const std::string& run : {std::string("a"), std::string("\xC3\xA9")})
        for (int at = 0; at < 18; ++at) {
            std::string head;
            for (int k = 0; k < at; ++k) head += run;
            const std::string tail(11, 'b');
            EXPECT_FALSE(PageJson::IsValid("[\"" + head + "\x01" + tail + "\"]")) << at;
            EXPECT_TRUE(PageJson::IsValid("[\"" + head + "\\n\\\"" + tail + "\"]")) << at;
            EXPECT_TRUE(PageJson::IsValid("[\"" + head + "\",\"" + tail + "\"]")) << at;
            EXPECT_FALSE(PageJson::IsValid("[\"" + head + "\"" + tail + "\"]")) << at;
            EXPECT_FALSE(PageJson::IsValid("[\"" + head + tail)) << at;  // never closed
        }
    // Numbers the reader range-checks: the check follows it.
    for (const char* number :
         {"[1e400]", "[-1e400]", "[1e-400]", "[123456789012345678901234567890]", "[0.5e3]"})
        EXPECT_EQ(PageJson::IsValid(number), PageJson::Parse(number)) << number;
    Json::Value v;
    ASSERT_TRUE(PageJson::Parse(R"({"a":"\ud83d\ude00"})", &v));
    EXPECT_EQ(v["a"].asString(), "\xF0\x9F\x98\x80");
}

TEST(PageJson, StringBodiesAreValidUtf8Json) {
    const struct {
        std::string in;
        bool br;
        std::string out;
    } cases[] = {
        {"a\"b\\c", false, "a\\\"b\\\\c"},
        {"tab\tx\x1f", false, "tab\\u0009x\\u001f"},
        {"l1\r\nl2\rl3\n", true, "l1<br/>l2<br/>l3<br/>"},
        {"l1\r\nl2", false, "l1\\u000d\\u000al2"},
        {"bad\xC3(end", false, "bad\xEF\xBF\xBD(end"},
        {"cut\xE4\xB8", false, "cut\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"lone\xED\xA0\x80surrogate", false, "lone\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDsurrogate"},
        {"\xF0\x9F\x98\x80 ok \xE4\xB8\xAD", false, "\xF0\x9F\x98\x80 ok \xE4\xB8\xAD"},
        // Escapes at both ends of plain runs, and DEL, which is written as it is.
        {"\"\"run\x7f\\", false, "\\\"\\\"run\x7f\\\\"},
    };
    for (const auto& c : cases) {
        std::string body;
        PageJson::AppendStringBody(body, c.in, c.br);
        EXPECT_EQ(body, c.out) << c.in;
        EXPECT_TRUE(PageJson::Parse("\"" + body + "\"")) << body;
    }
}

// The plain start of a text ends at its first quote, backslash, control byte or byte from 0x80,
// wherever it is in the words read at once: every length up to three words, every place, every
// kind of such byte, with plain bytes that sit next to them in value around.
TEST(PageJson, PlainStringPrefixStopsAtTheFirstByteThatNeedsWriting) {
    for (size_t n = 0; n <= 24; ++n) {
        const std::string plain(n, '!');
        EXPECT_EQ(PageJson::PlainStringPrefix(plain), n);
        EXPECT_EQ(PageJson::PlainStringPrefix(std::string(n, '~') + "\x7f"), n + 1);
        for (size_t at = 0; at < n; ++at) {
            for (const char special : {'"', '\\', '\0', '\x1f', '\n', '\x80', '\xff'}) {
                std::string text = plain;
                text[at] = special;
                // A second one later changes nothing.
                if (at + 2 < n) text[at + 2] = '"';
                EXPECT_EQ(PageJson::PlainStringPrefix(text), at) << n << " " << at << " " << int(special);
                // Only a view of the text is read, whatever lies behind it.
                EXPECT_EQ(PageJson::PlainStringPrefix(std::string_view(text).substr(0, at)), at);
            }
        }
    }
}

TEST(PageJson, OutsideStringsAreMadeSafeAndTheRestKept) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        // untouched, to the byte
        {R"j({"title":"Shoes","price":1.10,"n":[1,2],"t":"\u00e9\/"})j",
         R"j({"title":"Shoes","price":1.10,"n":[1,2],"t":"\u00e9\/"})j"},
        // markup members through the sanitiser
        {R"j({"title":"<img src=x onerror=alert(1)>","d":{"html":"<script>x</script>"}})j",
         R"j({"title":"<img src=\"x\"/>","d":{"html":"&lt;script&gt;x&lt;/script&gt;"}})j"},
        {R"j("<b onclick=x>b</b>")j", R"j("<b>b</b>")j"},
        // address members through the link rule, picture names with data: pictures
        {R"j({"url":"javascript:alert(1)","jumpUrl":"https://h/a?b=1&c=2","LINK":"vbscript:x"})j",
         R"j({"url":"","jumpUrl":"https://h/a?b=1&c=2","LINK":""})j"},
        {R"j({"img":"data:image/png;base64,AA","picUrl":"data:text/html,x","src":"java\tscript:x"})j",
         R"j({"img":"data:image/png;base64,AA","picUrl":"","src":""})j"},
        {R"j({"pics":["http://h/1.png","javascript:x"],"list":[{"href":"http://h/'x"}]})j",
         R"j({"pics":["http://h/1.png",""],"list":[{"href":"http://h/%27x"}]})j"},
        // a member named like an address that holds a picture tag is markup
        {R"j({"image":"<img src='http://h/m.png' onload='x'/>"})j",
         R"j({"image":"<img src=\"http://h/m.png\"/>"})j"},
        // markup that is no tag after the sanitiser is no address either, so a second pass keeps it
        {R"j({"conhref":"<-------i>q</i>","pic":"&lt;b&gt;"})j", R"j({"conhref":"","pic":""})j"},
        // names are not values
        {R"j({"<img src=x onerror=y>":"v"})j", R"j({"<img src=x onerror=y>":"v"})j"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(PageJson::Parse(c.in)) << c.in;
        const std::string out = PageJson::SanitizeStrings(c.in);
        EXPECT_EQ(out, c.out) << c.in;
        EXPECT_TRUE(PageJson::Parse(out)) << out;
        EXPECT_EQ(PageJson::SanitizeStrings(out), out) << out;
    }
}

}  // namespace
