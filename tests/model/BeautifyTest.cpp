/*
 * Drives a beautify answer through its two steps: SetBeautifyPending stores the elements that were
 * sent, and ApplyBeautifyResult turns the answer text back into elements. The order matters, since
 * an answer that arrives with nothing pending is ignored. Results are compared through a compact
 * text form of the element list.
 */
#include <gtest/gtest.h>

#include "model/Beautify.h"

namespace Quillmead::Vostrel {
namespace {

using Component::RC_PICTURE;
using Component::RC_TEXT;
using Component::RichEditElementPtr;
using Component::VostrelRichEditFormatElement;

RichEditElementPtr Text(const std::string& t) {
    return std::make_shared<VostrelRichEditFormatElement>(RC_TEXT, t);
}
RichEditElementPtr Pic(const std::string& id) {
    return std::make_shared<VostrelRichEditFormatElement>(RC_PICTURE, "/p.png", "", id);
}

// Brackets mark a text and angle brackets a picture id, so an empty text element still shows, as
// "[]".
std::string Describe(const Component::RichEditElementList& items) {
    std::string d;
    for (const auto& e : items) d += e->type == RC_TEXT ? "[" + e->text + "]" : "<" + e->id + ">";
    return d;
}

// An id that belongs to no pending picture leaves no element behind: "x<img id='unknown'/>" gives
// just "[x]". An answer that opens with a picture gets an empty text in front of it.
TEST(Beautify, WholeContentAnswers) {
    struct Case {
        const char *answer, *result;
    } cases[] = {
        {"Hello <img id='p1'/> world", "[Hello ]<p1>[ world]"},
        {"<img id=\"p1\"/>", "[]<p1>"},
        {"no pictures", "[no pictures]"},
        {"x<img id='unknown'/>", "[x]"},
    };
    for (const auto& c : cases) {
        CRichEditData data;
        const auto pic = Pic("p1");
        data.items = {Text("hi "), pic};
        SetBeautifyPending(data, data.items, true);
        ApplyBeautifyResult(data, c.answer);
        EXPECT_EQ(Describe(data.items), c.result) << c.answer;
        for (const auto& e : data.items) {
            if (e->type == RC_PICTURE) {
                EXPECT_EQ(e, pic);  // the same element object
            }
        }
        EXPECT_FALSE(data.beautifyPending);
        EXPECT_TRUE(data.beautifyItems.empty());
    }
}

TEST(Beautify, SelectionAnswerReplacesThePlaceholder) {
    CRichEditData data;
    data.items = {Text("keep this")};
    // The result is built from these pending elements, not from data.items, so "keep this" is gone
    // afterwards.
    SetBeautifyPending(data, {Text("before !@#$#@! after")}, false);
    ApplyBeautifyResult(data, "NEW");
    EXPECT_EQ(Describe(data.items), "[before NEW after]");
}

TEST(Beautify, LateEmptyAndRepeatedAnswersChangeNothing) {
    CRichEditData data;
    data.items = {Text("keep")};
    ApplyBeautifyResult(data, "ignored");
    EXPECT_EQ(Describe(data.items), "[keep]");
    data.correctInfo.items = data.items;
    data.correctInfo.markedText = "m";
    SetBeautifyPending(data, {Text("x")}, true);
    EXPECT_TRUE(data.correctInfo.items.empty());
    // An empty answer ends the pending state but keeps the text, which is why "again" then finds
    // nothing to replace.
    ApplyBeautifyResult(data, "");
    EXPECT_FALSE(data.beautifyPending);
    EXPECT_EQ(Describe(data.items), "[keep]");
    ApplyBeautifyResult(data, "again");
    EXPECT_EQ(Describe(data.items), "[keep]");
}

}  // namespace
}  // namespace Quillmead::Vostrel
