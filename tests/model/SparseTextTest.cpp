// The compact text of the visitor's record: it must read, compare, join and change exactly as
// the std::string it stands for, and a shared constant must never be written through.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "model/SparseText.h"

namespace Quillmead::Vostrel {
namespace {

const std::string& Constant() {
    static const std::string text = "-1";
    return text;
}

// Each edit applied to a std::string and to a SparseText holding the same start, from empty,
// from an owned text and from a shared constant: the results read the same.
TEST(SparseText, EditsReadAsTheSameEditsOfAStdString) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> onString;
        std::function<void(SparseText&)> onText;
    };
    const std::string utf8 = "访客 \"quoted\" &amp; <b>\r\n" + std::string(300, 'x');
    const Case cases[] = {
        {"assign a std::string", [&](std::string& s) { s = utf8; }, [&](SparseText& t) { t = utf8; }},
        {"assign a literal", [](std::string& s) { s = "web"; }, [](SparseText& t) { t = "web"; }},
        {"assign empty", [](std::string& s) { s = ""; }, [](SparseText& t) { t = std::string(); }},
        {"append", [](std::string& s) { s += "_x"; }, [](SparseText& t) { t += "_x"; }},
        {"append a char", [](std::string& s) { s += 'c'; }, [](SparseText& t) { t.push_back('c'); }},
        {"erase all", [](std::string& s) { s.erase(); }, [](SparseText& t) { t.erase(); }},
        {"erase the head", [](std::string& s) { s.erase(0, 1); }, [](SparseText& t) { t.erase(0, 1); }},
        {"replace", [](std::string& s) { s.replace(0, 0, "<"); },
         [](SparseText& t) { t.replace(0, 0, "<"); }},
        {"clear", [](std::string& s) { s.clear(); }, [](SparseText& t) { t.clear(); }},
        {"moved in", [&](std::string& s) { s = utf8; },
         [&](SparseText& t) {
             std::string moved = utf8;
             t = std::move(moved);
         }},
    };
    for (const std::string& start : {std::string(), std::string("own text"), Constant()}) {
        for (const Case& c : cases) {
            std::string expected = start;
            SparseText text = start == Constant() ? SparseText::Shared(Constant()) : SparseText(start);
            c.onString(expected);
            c.onText(text);
            SCOPED_TRACE(std::string(c.what) + " from \"" + start + "\"");
            EXPECT_EQ(text.str(), expected);
            EXPECT_EQ(text.empty(), expected.empty());
            EXPECT_EQ(text.size(), expected.size());
            EXPECT_STREQ(text.c_str(), expected.c_str());
            EXPECT_TRUE(text == expected);
            EXPECT_EQ(Constant(), "-1") << "the shared constant was written through";
        }
    }
}

TEST(SparseText, ReadsWhereAStdStringIsExpected) {
    SparseText id("v-1");
    const std::string& view = id;
    EXPECT_EQ(&view, &id.str());
    EXPECT_EQ(std::string_view(id), "v-1");
    // A choice between the text and a std::string is a std::string.
    const bool useId = true;
    EXPECT_EQ(useId ? id : std::string("other"), "v-1");
    EXPECT_EQ("<" + id + ">", "<v-1>");
    EXPECT_EQ(id + std::string("/2"), "v-1/2");
    EXPECT_EQ(id.find('-'), 1u);
    EXPECT_EQ(id.substr(2), "1");
    EXPECT_TRUE(id.starts_with("v-"));
    EXPECT_TRUE(id != "v-2");
    EXPECT_TRUE(id < std::string("w"));
    std::map<std::string, int> byId{{id, 1}};
    EXPECT_EQ(byId.count("v-1"), 1u);
    // Empty reads as an empty std::string, also after the text was emptied by an edit.
    SparseText none;
    EXPECT_STREQ(none.c_str(), "");
    EXPECT_EQ(none.str(), std::string());
    id.erase(0, 3);
    EXPECT_TRUE(id.empty());
    EXPECT_EQ(id, "");
}

TEST(SparseText, CopiesAndMovesKeepTheTextAndEachOwnsItsOwn) {
    SparseText a("alpha");
    SparseText b = a;
    b += "!";
    EXPECT_EQ(a, "alpha");
    EXPECT_EQ(b, "alpha!");
    SparseText c = std::move(b);
    EXPECT_EQ(c, "alpha!");
    EXPECT_TRUE(b.empty());  // NOLINT(bugprone-use-after-move): a moved-from text is empty
    a = c;
    const SparseText& same = a;
    a = same;  // assigning itself keeps the text
    EXPECT_EQ(a, "alpha!");
    // Copies of a shared constant share it; writing one leaves the others and the constant.
    SparseText shared = SparseText::Shared(Constant());
    SparseText copy = shared;
    EXPECT_EQ(&copy.str(), &Constant());
    copy += "0";
    EXPECT_EQ(copy, "-10");
    EXPECT_EQ(shared, "-1");
    EXPECT_EQ(Constant(), "-1");
    shared = "5";
    EXPECT_EQ(shared, "5");
    EXPECT_EQ(Constant(), "-1");
}

}  // namespace
}  // namespace Quillmead::Vostrel
