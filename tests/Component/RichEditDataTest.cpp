/*
 * Checks how the content of a rich edit is saved to CRichEditData and restored, and how text
 * corrections are marked on the way. In the edit a mark is a text colour; in saved data it is an
 * error tag holding the word before and after. MarkTextCorrections turns tags into colours and
 * suggestions, and GetDataFromCRichEdit turns coloured runs back into tags by looking them up in
 * the suggestions. A picture takes one position in the edit and reads as "[[Image]]" in the marked
 * text.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <fstream>

#include "Component/RichEditData.h"
#include "Component/TCRichEdit.h"
#include "TempDir.h"
#include "forms/TestApp.h"

namespace Quillmead::Component {
namespace {

using Vostrel::CRichEditData;
using Vostrel::ErrorSuggestion;
using Vostrel::TextCorrectInfo;

// The application must exist before the fixture's rich edit is made.
struct AppFirst {
    AppFirst() { TestApp(); }
};

// Base classes are constructed before members, so deriving from AppFirst creates the application
// before the edit member. SetUp would be too late, as it runs after the members exist.
class RichEditTest : public ::testing::Test, private AppFirst {
protected:
    void SetUp() override {
        dir = MakeTempDir("richedit_");
        picture = (dir / "p.png").string();
        QImage img(4, 3, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(QString::fromStdString(picture)));
        // Having items is what makes a correction count as in progress; a TextCorrectInfo without
        // them is left alone by MarkTextCorrections.
        active.items = {std::make_shared<VostrelRichEditFormatElement>(RC_TEXT, "x")};
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void SetText(const std::string& t) {
        edit.clear();
        edit.SetSelText(t);
    }
    // Colours of every character, as COLORREF values.
    std::vector<uint32_t> Colors() {
        std::vector<uint32_t> c;
        // Position i stands after character i - 1, so the count runs from 1 up to and including
        // the length.
        for (int i = 1; i <= edit.GetTextLength(); ++i) c.push_back(edit.GetColorBefore(i));
        return c;
    }

    TCRichEdit edit;
    std::filesystem::path dir;
    std::string picture;
    TextCorrectInfo active;  // a correction in progress
};

TEST_F(RichEditTest, ElementsPicturesAndPositions) {
    edit.SetSelText("ab");
    edit.InsertGifOrBmp(picture, 1.0f, "pic1");
    edit.InsertGifOrBmp(picture, "[smile]", 0.5f);
    edit.SetSelText("c\nd");
    // Two letters, two pictures, then "c", the line break and "d" make 7: a break counts once
    // here, although the output list writes it as two characters.
    EXPECT_EQ(edit.GetTextLength(), 7);
    EXPECT_TRUE(edit.IsImage(2));
    EXPECT_TRUE(edit.IsImage(3));
    EXPECT_FALSE(edit.IsImage(1));
    EXPECT_FALSE(edit.IsImage(99));
    const auto items = edit.GetItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]->text, "ab");
    // The overload decides the type: a trailing id makes a picture, while a code before the scale
    // makes a face with the code in secondText.
    EXPECT_EQ(items[1]->type, RC_PICTURE);
    EXPECT_EQ(items[1]->id, "pic1");
    EXPECT_EQ(items[1]->text, picture);
    EXPECT_EQ(items[2]->type, RC_FACE);
    EXPECT_EQ(items[2]->secondText, "[smile]");
    EXPECT_FLOAT_EQ(items[2]->scale, 0.5f);
    EXPECT_EQ(items[3]->text, "c\r\nd");  // the output list writes each line break as CR LF
    // A missing file is reported by the return value, but a file that exists and is not a picture
    // throws.
    EXPECT_FALSE(edit.InsertGifOrBmp((dir / "missing.png").string(), 1.0f));
    const std::string broken = (dir / "broken.gif").string();
    std::ofstream(broken) << "not a picture";
    EXPECT_THROW(edit.InsertGifOrBmp(broken, 1.0f), std::runtime_error);
}

TEST_F(RichEditTest, MarksFollowTheErrorTags) {
    // An equal replacement gives neither a mark nor a suggestion. Adjacent words also give a
    // joined suggestion, "ab>xy": their equal colours touch and form one run, which is looked up
    // as a whole when the content is saved.
    struct Case {
        const char* name;
        const char* text;
        const char* corrected;
        std::vector<uint32_t> colors;
        std::vector<std::string> suggestions;  // "before>after"
    } cases[] = {
        {"same length",
         "abc",
         "a<error><before>b</before><after>x</after></error>c",
         {0, kMarkSameLength, 0},
         {"b>x"}},
        {"other length",
         "abc",
         "a<error><before>b</before><after>xy</after></error>c",
         {0, kMarkOtherLength, 0},
         {"b>xy"}},
        {"unchanged word", "abc", "a<error><before>b</before><after>b</after></error>c", {0, 0, 0}, {}},
        {"adjacent words",
         "abc",
         "<error><before>a</before><after>x</after></error><error><before>b</before><after>y</after></"
         "error>c",
         {kMarkSameLength, kMarkSameLength, 0},
         {"a>x", "b>y", "ab>xy"}},
    };
    for (const auto& c : cases) {
        SetText(c.text);
        // All three characters start out marked, so a 0 in the expected colours shows that an old
        // mark was cleared.
        edit.SetRangeColor(0, 3, kMarkOtherLength);
        edit.SetSelStart(1);
        MarkTextCorrections(&edit, active, c.corrected);
        EXPECT_EQ(Colors(), c.colors) << c.name;
        std::vector<std::string> got;
        for (const auto& s : active.suggestions) got.push_back(s.before + ">" + s.after);
        EXPECT_EQ(got, c.suggestions) << c.name;
        EXPECT_EQ(edit.GetSelStart(), 1) << c.name;
        EXPECT_FALSE(active.marking);
    }
}

TEST_F(RichEditTest, NoActiveCorrectionChangesNothing) {
    SetText("abc");
    edit.SetRangeColor(1, 1, kMarkSameLength);
    TextCorrectInfo idle;
    idle.suggestions = {ErrorSuggestion("q", "r")};
    MarkTextCorrections(&edit, idle, "<error><before>a</before><after>x</after></error>bc");
    // Neither the colour set beforehand nor the old suggestion is touched, although the text
    // passed in holds a valid error tag.
    EXPECT_EQ(Colors(), (std::vector<uint32_t>{0, kMarkSameLength, 0}));
    EXPECT_EQ(idle.suggestions.size(), 1u);
}

TEST_F(RichEditTest, SavedContentCarriesTheMarksAsErrorTags) {
    SetText("one two three");
    // Start 4 and length 3 cover "two", as "one" and the space take positions 0 to 3.
    edit.SetRangeColor(4, 3, kMarkSameLength);
    CRichEditData data;
    GetDataFromCRichEdit(&edit, data);
    EXPECT_EQ(data.correctInfo.markedText, "");  // no suggestions: the marked text is left alone
    EXPECT_EQ(data.items.size(), 1u);

    data.correctInfo.suggestions = {ErrorSuggestion("two", "2!!")};
    edit.SetSelStart(5);
    GetDataFromCRichEdit(&edit, data);
    EXPECT_EQ(data.caretPos, 5);
    EXPECT_EQ(data.correctInfo.markedText, "one <error><before>two</before><after>2!!</after></error> three");

    SetText("ab\ncd");
    edit.SetRangeColor(0, 5, kMarkSameLength);
    // The marked range spans the line break, yet it is split there. "ab" has a suggestion and gets
    // its tag, while "cd" has none and is written plain.
    data.correctInfo.suggestions = {ErrorSuggestion("ab", "AB")};
    GetDataFromCRichEdit(&edit, data);
    EXPECT_EQ(data.correctInfo.markedText, "<error><before>ab</before><after>AB</after></error>\ncd");
}

TEST_F(RichEditTest, RestoringRebuildsContentMarksAndCaret) {
    edit.SetSelText("go");
    edit.InsertGifOrBmp(picture, 1.0f, "p1");
    edit.SetSelText("od day");
    // Two letters, one picture and two letters make the five positions.
    edit.SetRangeColor(0, 5, kMarkOtherLength);  // "go", the picture, "od"
    CRichEditData saved;
    saved.correctInfo.items = saved.items;
    saved.correctInfo.suggestions = {ErrorSuggestion("go[[Image]]od", "good")};
    GetDataFromCRichEdit(&edit, saved);
    EXPECT_EQ(saved.correctInfo.markedText,
              "<error><before>go[[Image]]od</before><after>good</after></error> day");
    // The items are filled by now, so the correction counts as in progress when the data is
    // restored.
    saved.correctInfo.items = saved.items;

    // A picture that cannot be read is skipped; the rest is still restored.
    auto broken = std::make_shared<VostrelRichEditFormatElement>(RC_PICTURE, (dir / "gone.png").string());
    CRichEditData withBroken = saved;
    withBroken.items.insert(withBroken.items.begin(), broken);
    withBroken.caretPos = 2;
    SetDataToCRichEdit(&edit, withBroken);
    // "go", the good picture and "od day" take 2 + 1 + 6 = 9 positions; the unreadable one takes
    // none, so the caret at 2 still stands before the good picture.
    EXPECT_EQ(edit.GetTextLength(), 9);
    EXPECT_EQ(edit.GetSelStart(), 2);

    // Restoring over existing content replaces it: the nine colours below match the nine positions
    // of a single copy.
    SetDataToCRichEdit(&edit, saved);
    EXPECT_TRUE(edit.IsImage(2));
    EXPECT_EQ(edit.GetItems()[1]->id, "p1");
    const auto colors = Colors();
    EXPECT_EQ(colors, (std::vector<uint32_t>{kMarkOtherLength, kMarkOtherLength, kMarkOtherLength,
                                             kMarkOtherLength, kMarkOtherLength, 0, 0, 0, 0}));
    CRichEditData again;
    // Saving looks up the coloured run in the target's own suggestions, so they must be copied
    // over before the marked text can come out the same.
    again.correctInfo.suggestions = saved.correctInfo.suggestions;
    GetDataFromCRichEdit(&edit, again);
    EXPECT_EQ(again.correctInfo.markedText, saved.correctInfo.markedText);

    // With this flag the caret goes to the end of the text instead of the saved position.
    saved.beautifyWhole = true;
    SetDataToCRichEdit(&edit, saved);
    EXPECT_EQ(edit.GetSelStart(), edit.GetTextLength());
    // Both calls must accept a null edit and return.
    SetDataToCRichEdit(nullptr, saved);
    GetDataFromCRichEdit(nullptr, saved);
}

TEST(FindCorrectText, FirstExactEntryWins) {
    TextCorrectInfo info;
    info.suggestions = {ErrorSuggestion("Word", "A"), ErrorSuggestion("word", "B"),
                        ErrorSuggestion("word", "C")};
    // The start value shows whether the output was written: a lookup without a match must leave it
    // alone. The comparison heeds case, so "Word" is passed over and the first "word" gives "B".
    std::string after = "keep";
    EXPECT_TRUE(Vostrel::FindCorrectText(info, "word", after));
    EXPECT_EQ(after, "B");
    after = "keep";
    EXPECT_FALSE(Vostrel::FindCorrectText(info, "WORD", after));
    EXPECT_EQ(after, "keep");
}

}  // namespace
}  // namespace Quillmead::Component
