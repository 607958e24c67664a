/*
 * Covers knowledge answers and the history of asked questions. An item holds an optional text
 * answer and an optional media answer, and the tests turn it into message JSON, into send text
 * where a token such as [[audio]] stands for the media, and back into an item after an operator's
 * edit. GetSendText records its tokens in a set shared by the whole process, and MakeEditedItem
 * recognises just those, so the order of the two calls matters. The history tests cover front
 * insertion, expiry, flags and updates. Items own their answers through unique_ptr, so the copy
 * tests check that nothing is shared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/FaqLoreDataItem.h"
#include "model/FaqLoreManage.h"

namespace Quillmead::Vostrel {
namespace {

// An empty text leaves textAnswer null instead of making an empty answer, and media may be null
// too. The fixed question "q" and id "k1" are what later tests search for and compare.
std::unique_ptr<FaqLoreDataItem> KnowledgeItem(const std::string& text,
                                               std::unique_ptr<FaqLoreMAnswerBase> media) {
    auto item = std::make_unique<FaqLoreDataItem>();
    item->question = "q";
    item->id = "k1";
    if (!text.empty()) item->textAnswer = std::make_unique<FLACText>(text);
    item->mediaAnswer = std::move(media);
    return item;
}

std::unique_ptr<FLAMVoice> Voice(const std::string& url, int duration) {
    auto v = std::make_unique<FLAMVoice>();
    v->url = url;
    v->duration = duration;
    return v;
}

std::unique_ptr<FLAMImageText> News(bool withArticle) {
    auto n = std::make_unique<FLAMImageText>();
    // The values are title, picture address, link and description in that order, as the expected
    // news JSON shows.
    if (withArticle) n->articles.push_back({"t", "p", "l", "d"});
    return n;
}

std::unique_ptr<FLABMImage> Picture(int w, int h) {
    auto p = std::make_unique<FLABMImage>();
    p->url = "u";
    p->width = w;
    p->height = h;
    return p;
}

TEST(FaqLoreItem, MessageJsonByMediaKind) {
    auto video = std::make_unique<FLAMVideo>();
    video->url = "u";
    auto p4 = std::make_unique<FLAMP4>();
    p4->url = "u";
    // The text answer becomes the title of voice, video and p4, but a separate text member for
    // news. A picture has no message type of its own: it goes out as text with an img tag
    // appended. actualsize is filled when both sides are known, so 3 by 4 gives '3,4' while 3 by 0
    // gives an empty value. A duration of -1 is written as it is.
    const struct {
        const char* name;
        std::unique_ptr<FaqLoreDataItem> item;
        std::string json;
    } cases[] = {
        {"voice", KnowledgeItem("Hi", Voice("u", 7)),
         R"({"msgType" : "audio","content": {"duration" : "7","title" : "Hi","url" : "u"}})"},
        {"voice without duration", KnowledgeItem("Hi", Voice("u", -1)),
         R"({"msgType" : "audio","content": {"duration" : "-1","title" : "Hi","url" : "u"}})"},
        {"video", KnowledgeItem("Hi", std::move(video)),
         R"({"msgType" : "video","content": {"title" : "Hi","url" : "u"}})"},
        {"p4", KnowledgeItem("", std::move(p4)),
         R"({"msgType" : "p4","content": {"title" : "","url" : "u"}})"},
        {"text only", KnowledgeItem("Hi", nullptr), R"({"msgType" : "text","content" : "Hi"})"},
        {"escaped text", KnowledgeItem("a\"b\\c\r\nd", nullptr),
         R"({"msgType" : "text","content" : "a\"b\\c<br/>d"})"},
        {"news", KnowledgeItem("Hi", News(true)),
         R"({"msgType" : "news","text" : "Hi","content" : [{"description" : "d","link" : "l","picUrl" : "p","title" : "t"}]})"},
        {"news without articles", KnowledgeItem("Hi", News(false)),
         R"({"msgType" : "news","text" : "Hi","content" : []})"},
        {"picture with size", KnowledgeItem("Hi", Picture(3, 4)),
         R"({"msgType" : "text","content" : "Hi<img src='u' actualsize='3,4' data-src='u'/>"})"},
        {"picture half sized", KnowledgeItem("", Picture(3, 0)),
         R"({"msgType" : "text","content" : "<img src='u' actualsize='' data-src='u'/>"})"},
        {"nothing", KnowledgeItem("", nullptr), R"({"msgType" : "","content" : ""})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.item->GetMsgJson(), c.json) << c.name;
}

// The pieces differ in shape: text and voice give members without braces, news gives a whole
// array, and a picture gives HTML rather than JSON.
TEST(FaqLoreItem, AnswersGiveTheirContentMembers) {
    EXPECT_EQ(FLACText("a\"b").GetContentJson(), R"("title" : "a\"b")");
    EXPECT_EQ(Voice("u", 7)->GetContentJson(), R"("duration" : "7","url" : "u")");
    EXPECT_EQ(News(false)->GetContentJson(), "[]");
    EXPECT_EQ(Picture(0, 0)->GetContentJson(), "<img src='u' actualsize='' data-src='u'/>");
}

// Runs in its own process (one test per process), so the token set starts empty.
TEST(FaqLoreItem, EditedItemBeforeAnyTokenWasMadeDropsTheMedia) {
    // GetSendText in other tests would fill the shared set, so the test stops here if it is not
    // empty.
    ASSERT_TRUE(FaqLoreMediaTokens().empty());
    auto item = KnowledgeItem("Hi", Voice("u", 7));
    // No token is known yet, so [[audio]] counts as ordinary text: it stays in the answer, and the
    // media is dropped as if the operator had deleted it.
    auto edited = FaqLoreDataItem::MakeEditedItem(*item, "Hi\r\n[[audio]]", false, "Hi<br>[[audio]]");
    EXPECT_EQ(edited->mediaAnswer, nullptr);
    EXPECT_EQ(edited->textAnswer->text, "Hi\r\n[[audio]]");
}

TEST(FaqLoreItem, SendTextAndEditedItemRoundTrip) {
    EXPECT_EQ(KnowledgeItem("", nullptr)->GetSendText(), "");
    // The token is the media's type name in double brackets, and a picture's type name is "text".
    EXPECT_EQ(KnowledgeItem("", Picture(1, 1))->GetSendText(), "[[text]]");
    auto item = KnowledgeItem("a\r\r\nb", Voice("u", 7));
    // The run "\r\r\n" becomes a single line break with a blank on either side, and the token
    // follows on a line of its own. This call also makes [[audio]] known for the edits below.
    EXPECT_EQ(item->GetSendText(), "a \r\n b\r\n[[audio]]");
    EXPECT_EQ(FaqLoreMediaTokens().count("[[audio]]"), 1u);

    // The operator kept the token (twice): it goes from both texts, the media stays.
    auto kept =
        FaqLoreDataItem::MakeEditedItem(*item, "x[[audio]]y[[audio]]", true, "<b>x</b>[[audio]]y[[audio]]");
    ASSERT_NE(kept->mediaAnswer, nullptr);
    EXPECT_EQ(kept->mediaAnswer->GetTypeName(), "audio");
    EXPECT_EQ(kept->textAnswer->text, "xy");
    EXPECT_EQ(kept->htmlText, "<b>x</b>y");
    // With the HTML flag set, the title is the HTML text; passing true asks for the plain text
    // instead.
    EXPECT_EQ(kept->GetTitle(), "<b>x</b>y");
    EXPECT_EQ(kept->GetTitle(true), "xy");
    EXPECT_EQ(kept->question, "q");
    EXPECT_EQ(kept->id, "k1");
    // The source keeps its own answers.
    EXPECT_EQ(item->textAnswer->text, "a\r\r\nb");

    // The operator deleted the token: the media goes.
    auto dropped = FaqLoreDataItem::MakeEditedItem(*item, "only text", false, "only text");
    EXPECT_EQ(dropped->mediaAnswer, nullptr);
    EXPECT_EQ(dropped->GetMsgJson(), R"({"msgType" : "text","content" : "only text"})");

    // A media-only item gets a text answer when edited.
    auto picture = KnowledgeItem("", Picture(1, 1));
    // [[text]] is recognised here because GetSendText was called for another picture at the top of
    // this test.
    auto edited = FaqLoreDataItem::MakeEditedItem(*picture, "see [[text]]", false, "see [[text]]");
    ASSERT_NE(edited->textAnswer, nullptr);
    EXPECT_EQ(edited->textAnswer->text, "see ");
    ASSERT_NE(edited->mediaAnswer, nullptr);
}

TEST(FaqLoreItem, CopiesAreDeepAndSelfAssignmentKeepsTheItem) {
    auto item = KnowledgeItem("Hi", News(true));
    item->useHtmlText = true;
    item->htmlText = "<i>Hi</i>";
    item->state = 2;
    FaqLoreDataItem copy;
    copy = *item;
    // Changes the source after the copy. If the two shared an answer, the copy would lose its
    // article.
    item->textAnswer->text = "changed";
    static_cast<FLAMImageText*>(item->mediaAnswer.get())->articles.clear();
    EXPECT_EQ(copy.GetTitle(), "<i>Hi</i>");
    EXPECT_EQ(copy.state, 2);
    EXPECT_EQ(copy.GetMsgJson().find("\"picUrl\" : \"p\"") != std::string::npos, true);
    // Assigns the item to itself through a reference. An assignment that dropped its own answers
    // before cloning the source would lose the text here.
    FaqLoreDataItem& self = copy;
    copy = self;
    EXPECT_EQ(copy.textAnswer->text, "Hi");
}

// Adds a null item after the real one, so the history and copy code must cope with gaps in the
// list. The entry carries the given question, while the item inside keeps "q".
std::unique_ptr<FaqLoreManageItem> Question(const std::string& q) {
    auto e = std::make_unique<FaqLoreManageItem>();
    e->question = q;
    e->items.push_back(KnowledgeItem("a-" + q, nullptr));
    e->items.push_back(nullptr);
    return e;
}

// New entries go to the front, so after six additions the order is q6 to q1 and q1, the sixth, is
// expired but still in the list. ExistItem is more than a lookup: finding q1 moves it to the
// front, which pushes q2 into sixth place and expires it as well.
TEST(FaqLoreHistory, KeepsFiveActiveAndMovesAskedAgainToTheFront) {
    FaqLoreManage history;
    history.AddItem(nullptr);
    EXPECT_TRUE(history.Entries().empty());
    for (int i = 1; i <= 6; ++i) history.AddItem(Question("q" + std::to_string(i)));
    ASSERT_EQ(history.Entries().size(), 6u);
    EXPECT_TRUE(history.Entries().back()->isExpired);
    EXPECT_EQ(history.Entries().back()->question, "q1");
    EXPECT_FALSE(history.Entries().front()->isExpired);

    EXPECT_TRUE(history.ExistItem("q1"));
    EXPECT_EQ(history.Entries().front()->question, "q1");
    EXPECT_TRUE(history.Entries().front()->isExpired);  // never cleared
    EXPECT_TRUE(history.Find("q2")->isExpired);
    // Questions are matched with letter case, so "Q1" is not "q1".
    EXPECT_FALSE(history.ExistItem("Q1"));

    // An unknown question reports its flag as true, and setting the flag for one has no effect on
    // that answer.
    EXPECT_TRUE(history.GetItemFlag("absent"));
    EXPECT_FALSE(history.GetItemFlag("q3"));
    history.SetItemFlag("q3", true);
    EXPECT_TRUE(history.GetItemFlag("q3"));
    history.SetItemFlag("absent", false);
    EXPECT_TRUE(history.GetItemFlag("absent"));
}

// Both entries have the same question and item id, so only their position tells them apart. The
// search starts at the front and stops at the first match, which leaves the older entry as it was.
TEST(FaqLoreHistory, UpdateReplacesOnlyTheFirstMatchingItem) {
    FaqLoreManage history;
    history.AddItem(Question("q"));
    history.AddItem(Question("q"));
    FaqLoreDataItem edited;
    edited.question = "q";
    edited.id = "other";
    edited.textAnswer = std::make_unique<FLACText>("edited");
    history.UpdateItem("", "k1", &edited);
    // A null replacement must be accepted without a crash.
    history.UpdateItem("q", "k1", nullptr);
    history.UpdateItem("q", "k1", &edited);
    const auto& front = *history.Entries().front()->items[0];
    EXPECT_EQ(front.state, 2);
    // The content comes from the edited item, but the entry's own id stays: "k1" and not "other".
    // State 2 marks the item as replaced.
    EXPECT_EQ(front.id, "k1");
    EXPECT_EQ(front.textAnswer->text, "edited");
    const auto& back = *history.Entries().back()->items[0];
    EXPECT_EQ(back.state, 0);
    EXPECT_EQ(back.textAnswer->text, "a-q");
}

TEST(FaqLoreHistory, EntryCopyIsDeepAndKeepsNullItems) {
    auto source = Question("q");
    source->isAnswered = true;
    source->isNew = false;
    FaqLoreManageItem copy;
    // Gives the target an item of its own, so the size check shows that assignment replaces the
    // list: two items, not three.
    copy.items.push_back(KnowledgeItem("old", nullptr));
    copy = *source;
    ASSERT_EQ(copy.items.size(), 2u);
    EXPECT_EQ(copy.items[1], nullptr);
    // The pointers must differ, since a copied item has to be a new object with the same content.
    EXPECT_NE(copy.items[0].get(), source->items[0].get());
    EXPECT_EQ(copy.items[0]->textAnswer->text, "a-q");
    EXPECT_TRUE(copy.isAnswered);
    EXPECT_FALSE(copy.isNew);
    EXPECT_EQ(copy.question, "q");
}

}  // namespace
}  // namespace Quillmead::Vostrel
