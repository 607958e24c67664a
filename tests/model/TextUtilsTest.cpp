/*
 * Runs the small text helpers and the card helpers over tables of inputs and expected results. The
 * helpers are called directly and the cases share no state, so a row can be added without touching
 * the others. Many rows pin what comes back for bad input, such as an empty string or -1, because
 * callers get no other sign of failure.
 */
#include <gtest/gtest.h>

#include <set>

#include "Common/EncodingUtil.h"
#include "model/CardKinds.h"
#include "model/TextUtils.h"

namespace Quillmead::Vostrel {
namespace {

// Names match without regard to case, the first of two equal names wins, and an item splits at its
// first "=", so "b=x=y" gives "x=y". A missing name gives an empty value, the same as an item with
// nothing after the "=".
TEST(TextUtils, ValueFromCommaText) {
    struct Case {
        const char* text;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"a=1,b=2", "b", "2"},
        {"a=1,b=2", "B", "2"},
        {"a=1,b=2", "c", ""},
        {"", "a", ""},
        {"a=1", "", ""},
        {"a= 1 ,b=x=y", "a", " 1 "},  // blanks stay inside items
        {"a= 1 ,b=x=y", "b", "x=y"},
        {"\"q=1,2\",z=3", "q", "1,2"},  // a quoted item may hold commas
        {"b=first,b=second", "b", "first"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetValueFromCommaText(c.text, c.name), c.value) << c.text << " " << c.name;
}

// Values come back as text whatever their JSON type: an object as compact JSON, null as empty. An
// empty result therefore doesn't tell a null from a missing member or from text that isn't JSON.
TEST(TextUtils, JsonValue) {
    struct Case {
        const char* json;
        const char* member;
        const char* value;
    };
    const Case cases[] = {
        {R"({"a":"x","n":5,"r":0.10,"t":true,"f":false,"z":null,"o":{"k":1},"l":[1,2]})", "n", "5"},
        {R"({"r":0.10})", "r", "0.10"},  // the literal as written
        {R"({"a":"x"})", "a", "x"},
        {R"({"t":true})", "t", "true"},
        {R"({"f":false})", "f", "false"},
        {R"({"z":null})", "z", ""},
        {R"({"o":{"k":1}})", "o", R"({"k":1})"},
        {R"({"a":"x"})", "A", ""},  // exact member names
        {R"([1,2])", "a", ""},
        {"not json", "a", ""},
        {"", "a", ""},
        {R"({"a":"x"})", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetJsonValue(c.json, c.member), c.value) << c.json << " " << c.member;
}

// The name comes from the "fna" parameter if an "&" follows it, or else from what stands after the
// last slash, with percent escapes decoded in both.
TEST(TextUtils, FileNameFromUrl) {
    struct Case {
        const char* url;
        const char* name;
    };
    const Case cases[] = {
        {"http://f.example/get?fna=%E6%8A%A5%E5%91%8A.pdf&id=3", "报告.pdf"},
        {"http://f.example/get?id=3&fna=last.pdf", ""},  // no "&" after the value
        {"http://f.example/files/a%20b.txt", "a b.txt"},
        {"noslash", ""},
        {"http://f.example/dir/", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GetFileNameFromUrl(c.url), c.name) << c.url;
}

// Works on single UTF-16 units. The high surrogates tested give kind 2 and symbols that fit in one
// unit give kind 1; a low surrogate alone is no emoji, so a pair isn't counted twice.
TEST(TextUtils, EmojiClassification) {
    struct Case {
        char16_t unit;
        bool emoji;
        int kind;
    };
    const Case cases[] = {{0xD83D, true, 2},   {0xDBFF, true, 2},   {0xDC00, false, -1}, {0x263A, true, 1},
                          {0x263B, false, -1}, {0x2764, true, 1},   {0x00A9, true, 1},   {0x3030, true, 1},
                          {0x2B06, true, 1},   {0x2B08, false, -1}, {0x0041, false, -1}, {0x20FF, false, -1}};
    for (const Case& c : cases) {
        // Set afresh for each row, so that -1 afterwards shows the call left it alone for a unit
        // that is no emoji.
        int kind = -1;
        EXPECT_EQ(IsEmojiCharacter(c.unit, kind), c.emoji) << std::hex << int(c.unit);
        EXPECT_EQ(kind, c.kind) << std::hex << int(c.unit);
    }
    const std::string grin = "\xF0\x9F\x98\x80";  // U+1F600
    const std::string heart = "\xE2\x9D\xA4";     // U+2764, kind 1: stays
    // Only emoji outside the 16-bit range are replaced, each by one copy of the mark, although it
    // takes four bytes in UTF-8.
    EXPECT_EQ(ReplaceEmojiInText("a" + grin + "b" + heart + grin, "[e]"), "a[e]b" + heart + "[e]");
    EXPECT_EQ(ReplaceEmojiInText("plain \xFF text", "[e]"), "plain \xFF text");  // broken bytes pass
    EXPECT_EQ(ReplaceEmojiInText("", "[e]"), "");
}

// The two maps must undo each other for indexes 1 to 5. Indexes outside that range give code 1,
// and code 1 leads back to index 0, so 6 doesn't survive the round trip.
TEST(TextUtils, LoginStatusMaps) {
    const std::pair<int, int> rows[] = {{1, 12}, {2, 13}, {3, 2}, {4, 3}, {5, 4}};
    for (const auto& [index, code] : rows) {
        EXPECT_EQ(GetLoginStatusCode(index), code);
        EXPECT_EQ(GetLoginStatusIndex(code), index);
    }
    EXPECT_EQ(GetLoginStatusCode(0), 1);
    EXPECT_EQ(GetLoginStatusCode(6), 1);
    EXPECT_EQ(GetLoginStatusIndex(1), 0);
}

TEST(TextUtils, RandomNumberRangeAndSpread) {
    EXPECT_EQ(GetRandomNumber(5, 5), 5);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // The bounds are given high first on purpose: either order works, and both ends belong to
        // the range.
        const int r = GetRandomNumber(9, 3);
        ASSERT_GE(r, 3);
        ASSERT_LE(r, 9);
        seen.insert(r);
    }
    // Calls within the same second no longer repeat one number.
    EXPECT_GT(seen.size(), 3u);
}

// The address may have a little text before it, but not much: eleven characters in front still
// decode, twelve don't. Other media types, a missing base64 mark and undecodable data are refused.
TEST(TextUtils, Base64ImageAddresses) {
    const std::string png = "\x89PNG\r\n";
    const std::string data = Base64Encode(png);
    struct Case {
        std::string text;
        bool ok;
        const char* format;
    };
    const Case cases[] = {
        {"data:image/png;base64," + data, true, "png"},
        {"   data:image/jpeg;base64," + data, true, "jpeg"},
        {"123456789012data:image/gif;base64," + data, false, ""},   // marker starts at 13
        {"12345678901data:image/gif;base64," + data, true, "gif"},  // starts at 12
        {"data:audio/mp3;base64," + data, false, ""},
        {"data:image/png," + data, false, ""},
        {"data:image/png;base64,***", false, "png"},
    };
    for (const Case& c : cases) {
        std::string bytes, format;
        EXPECT_EQ(DecodeBase64ImageData(c.text, bytes, format), c.ok) << c.text;
        // After a refused text neither output is compared, so the format column counts only for
        // rows that succeed.
        if (c.ok) {
            EXPECT_EQ(bytes, png);
            EXPECT_EQ(format, c.format);
        }
    }
    EXPECT_TRUE(IsBase64Data("x;base64,abc"));
    EXPECT_FALSE(IsBase64Data("base64"));
}

// Values are text and fill the placeholders from left to right, "%d" as well as "%s", while "%%"
// becomes one percent sign.
TEST(TextUtils, TemplateFillingIgnoresOtherSpecifiers) {
    EXPECT_EQ(FormatTemplateText("评估与访客[%s(%s)]的对话", {"Anna", "8812"}),
              "评估与访客[Anna(8812)]的对话");
    EXPECT_EQ(FormatTemplateText("%s has %d new, 100%%", {"Ann", "3"}), "Ann has 3 new, 100%");
    // A pack text with more or other placeholders than values does not read past the values.
    EXPECT_EQ(FormatTemplateText("%s %s %n %x %", {"a"}), "a  %n %x %");
    EXPECT_EQ(FormatTemplateText("", {"a"}), "");
}

// Type names match exactly and with case, so "CustomStyle2" is no card although "customStyle2" is
// an order.
TEST(CardKinds, CardTypesAndAttentionNames) {
    struct Case {
        const char* type;
        bool product, coupon, order;
    };
    const Case cases[] = {{"product_ds", true, false, false},   {"customStyle1", true, false, false},
                          {"hotItems", true, false, false},     {"coupon_ds", false, true, false},
                          {"customStyle4", false, true, false}, {"customStyle2", false, false, true},
                          {"commonOrder", false, false, true},  {"CustomStyle2", false, false, false},
                          {"product", false, false, false},     {"", false, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsProductCardType(c.type), c.product) << c.type;
        EXPECT_EQ(IsCouponCardType(c.type), c.coupon) << c.type;
        EXPECT_EQ(IsOrderCardType(c.type), c.order) << c.type;
        // The general check must agree with the three special ones, so a type added to one of them
        // has to be added here too.
        EXPECT_EQ(IsCardMsgType(c.type), c.product || c.coupon || c.order) << c.type;
    }
    const char* names[] = {"customerSentiment", "customerAbuse", "emotionalCues", "speechCompliance"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(GetAttentionTypeName(i), names[i]);
    EXPECT_EQ(GetAttentionTypeName(4), "");
    EXPECT_EQ(GetAttentionTypeName(-1), "");
}

// The size may be a number or a quoted number, but must be whole and fit an int. 3.5 isn't rounded
// and 99999999999 isn't cut to 32 bits; both give -1, like broken JSON.
TEST(CardKinds, WaitForCallReply) {
    struct Case {
        const char* json;
        int size;
    };
    const Case cases[] = {{R"({"size":"3"})", 3},
                          {R"({"size":3})", 3},
                          {R"({"other":1})", -1},
                          {R"({"size":"x"})", -1},
                          {R"({"size":3.5})", -1},
                          {R"([1])", -1},
                          {"", -1},
                          {"{broken", -1},
                          {R"({"size":null})", -1},
                          {R"({"size":"99999999999"})", -1},
                          {R"({"size":99999999999})", -1},
                          {R"({"size":18446744073709551615})", -1}};
    for (const Case& c : cases) EXPECT_EQ(ParseWaitForCallJson(c.json), c.size) << c.json;
}

}  // namespace
}  // namespace Quillmead::Vostrel
