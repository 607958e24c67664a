// The @-mention picker: filtering and heights, keys forwarded by the input box, the picture a
// pick leaves in the box, and the mention that reaches the stand-in with the message.

#include <gtest/gtest.h>

#include <QImage>
#include <QListView>
#include <QMimeData>
#include <QScrollBar>
#include <filesystem>

#include "ChatInputKit.h"
#include "Controls/UnitShadow.h"
#include "SliceWait.h"
#include "model/CommonFunc.h"
#include "model/GroupMemberManage.h"

namespace Quillmead::Vostrel {
namespace {

using chatinputtest::ChatInputWorld;

// Drives the mention picker as a user does: text and keys go to the input box, and the tests read
// back which names the list shows, its height and current row, and what a pick leaves in the text.
// GroupChat is the usual start, since it files the members under a room id and makes a visitor
// with that room current. The list appears some time after the text does, so tests wait for it to
// become visible before they read it. The member store is a singleton shared by the whole process,
// so the fixture empties it after each test.
stGroupMember Member(const std::string& id, const std::string& name, const std::string& corp = "") {
    stGroupMember m;
    m.wxid = id;
    m.nickName = name;
    m.corporation = corp;
    return m;
}

class AtList : public ChatInputWorld {
protected:
    // Every group chat here uses the same room id, so members left in the store would turn up in
    // the next test's list.
    void TearDown() override {
        CGroupMemberManage::GetInstance()->Clear();
        ChatInputWorld::TearDown();
    }
    // A wechat group chat of alice's with the room's members in the store.
    Visitor* GroupChat(const std::vector<stGroupMember>& members) {
        Visitor* v = Chatting("grp", "wechat", 2, false);
        // Must equal the key the members are filed under on the next line. The visitor is made
        // current only after both are in place.
        v->roomId = "room-1";
        CGroupMemberManage::GetInstance()->SetMembers("room-1", members);
        agent->SetCurVisitor(v);
        Tick();
        return v;
    }
    TAtListForm* Picker() const { return frame->AtListForm; }
    // The nicknames in the list's own order with repeats kept, so a comparison also checks order
    // and duplicates.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& item : Picker()->ShownItems()) names.push_back(item.nickName);
        return names;
    }
};

TEST_F(AtList, TypingAfterTheAtFiltersTheNamesExactlyAndABlankClosesTheList) {
    // Two names differ only in the case of one letter, and "ab" sits in the middle of the first.
    // The filter below therefore has to match inside a name, not just its start, and must not fold
    // case.
    GroupChat({Member("w1", "xaby"), Member("w2", "xAby"), Member("w3", "Tom", "Acme")});
    Type("hi @");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Picker()->isVisible(); }, 5000));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"xaby", "xAby", "Tom"}));
    QTest::keyClicks(Box(), "ab");
    EXPECT_EQ(Shown(), std::vector<std::string>{"xaby"}) << "case-sensitive, name only";
    EXPECT_TRUE(frame->hasFocus() || Box()->hasFocus()) << "the picker never takes the focus";
    QTest::keyClick(Box(), Qt::Key_Space);
    EXPECT_FALSE(Picker()->isVisible());
    // The three Backspaces remove the blank, the b and the a, which leaves "hi @" and so an empty
    // filter.
    QTest::keyClick(Box(), Qt::Key_Backspace);
    QTest::keyClick(Box(), Qt::Key_Backspace);
    QTest::keyClick(Box(), Qt::Key_Backspace);
    EXPECT_TRUE(Picker()->isVisible());
    EXPECT_EQ(Shown().size(), 3u) << "back at the @: every member again";
    QTest::keyClicks(Box(), "zz");
    EXPECT_FALSE(Picker()->isVisible()) << "nothing matches: hidden";
    // Enter with no picker goes to the box (Ctrl+Enter sends by default).
    QTest::keyClick(Box(), Qt::Key_Escape);
    EXPECT_FALSE(Picker()->isVisible());
}

TEST_F(AtList, TheHeightFollowsTheRowsUpToEightAndTheKeysDoNotWrap) {
    std::vector<stGroupMember> members;
    for (int i = 0; i < 12; ++i)
        members.push_back(Member("m" + std::to_string(i), "name" + std::to_string(i)));
    GroupChat(members);
    // A row takes 32 px and the list 8 px more. "name1" matches name1, name10 and name11, so 3 *
    // 32 + 8 = 104, and "name11" matches one, so 40. "name" matches all twelve, which would need
    // 392, and the height stops at 240. This case stays last because the key checks after the loop
    // need all twelve rows.
    const struct {
        const char* filter;
        int height;
    } cases[] = {{"name1", 3 * 32 + 8}, {"name11", 40}, {"name", 240}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        // Typing adds to what the box already holds, so without this the second filter would
        // follow the first.
        ClearBox();
        Type(QStringLiteral("@") + QString::fromLatin1(c.filter));
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Picker()->isVisible(); }, 5000));
        EXPECT_EQ(Picker()->height(), c.height);
    }
    // All twelve: Up on the first row stays, Down walks to the last and stays.
    EXPECT_EQ(Picker()->CurrentRow(), 0);
    QTest::keyClick(Box(), Qt::Key_Up);
    EXPECT_EQ(Picker()->CurrentRow(), 0);
    // Twenty presses are more than the eleven needed to reach the last row. A list that wrapped
    // would end on row 20 % 12 = 8 instead of 11.
    for (int i = 0; i < 20; ++i) QTest::keyClick(Box(), Qt::Key_Down);
    EXPECT_EQ(Picker()->CurrentRow(), 11);
    EXPECT_GT(Picker()->List()->verticalScrollBar()->value(), 0) << "the current row is scrolled into view";
}

TEST_F(AtList, APickLeavesOnePictureWhereTheTypedMentionWasAndTheMentionGoesOut) {
    GroupChat({Member("wx1", "Tom"), Member("wx2", "Ann")});
    Type("hello");
    QTest::keyClick(Box(), Qt::Key_Return);  // a new line: Ctrl+Enter sends
    // "To" leaves Tom as the only match, so the Return below picks him. While the picker shows,
    // that key goes to the list and adds no line to the text.
    QTest::keyClicks(Box(), "say @To");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Picker()->isVisible(); }, 5000));
    QTest::keyClick(Box(), Qt::Key_Return);
    EXPECT_FALSE(Picker()->isVisible());
    // The picture's file name carries the member's id, here wx1, which is why an id has to be
    // usable in a file name.
    const std::string path = GetRunTempDir() + "/" + std::string("#wxid_s#wx1#wxid_e#.jpeg");
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    // "@To" became one picture on the second line, the caret behind it.
    const std::string text = Box()->GetText();
    // The three bytes are the UTF-8 form of U+FFFC, the object replacement character, which stands
    // in the text for an embedded picture.
    EXPECT_EQ(text, "hello\nsay \xEF\xBF\xBC");
    // "hello", the line break and "say " make 10 characters and the picture counts as one more, so
    // the caret is at 11.
    EXPECT_EQ(Box()->GetSelStart(), static_cast<int>(std::string("hello\nsay ").size()) + 1);
    QTest::keyClicks(Box(), "hi");
    // Taken before the send, so that the searches below see only requests made after it.
    const size_t from = Mark();
    QTest::keyClick(Box(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(WaitForCommandWith(357, "wx1", from));
    const auto sent = Commands(357, from);
    // The mention may travel in the query or in the body, so both are searched. "%40" is the
    // percent-encoded @.
    const std::string all = sent.back().rawQuery + "&" + sent.back().body;
    EXPECT_NE(all.find("%40Tom"), std::string::npos) << all;
}

TEST_F(AtList, APictureBeforeTheMentionCountsOncePerPicture) {
    GroupChat({Member("wx9", "Zed")});
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    Type("see");
    for (int i = 0; i < 2; ++i) {
        // The clipboard takes ownership of the data it is given, so each round needs a new object
        // and none is deleted here.
        auto* mime = new QMimeData;
        mime->setImageData(image);
        QApplication::clipboard()->setMimeData(mime);
        QTest::keyClick(Box(), Qt::Key_V, Qt::ControlModifier);
    }
    QTest::keyClicks(Box(), " @Ze");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Picker()->isVisible(); }, 5000));
    // The pictures before the @ must not shift where the filter text is read from: it is still
    // "Ze".
    EXPECT_EQ(Shown(), std::vector<std::string>{"Zed"});
    QTest::keyClick(Box(), Qt::Key_Return);
    // Two pasted pictures, the blank, then the mention picture: "@Ze" and nothing else went.
    EXPECT_EQ(Box()->GetText(), "see\xEF\xBF\xBC\xEF\xBF\xBC \xEF\xBF\xBC");
    // Three letters, two pasted pictures, the blank and the mention picture: 3 + 2 + 1 + 1 = 7.
    EXPECT_EQ(Box()->GetSelStart(), 7);
    // The clipboard outlives the test, and a picture left in it could be pasted by a later one.
    QApplication::clipboard()->clear();
}

TEST_F(AtList, MembersWhoseIdCannotNameAFileAreNotOfferedAndTheMentionTextsAreExact) {
    // The first two ids hold a slash and the third a control character, so only "tom" can become
    // part of a picture's file name.
    GroupChat(
        {Member("../evil", "Eve"), Member("a/b", "Slash"), Member("ok\x01", "Ctrl"), Member("tom", "Tom")});
    Type("@");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Picker()->isVisible(); }, 5000));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Tom"});
    EXPECT_EQ(Picker()->GetMentionText("tom"), "@Tom ");
    // "@all" is no member of the room and has a fixed text of its own. Like a member's mention, it
    // ends in a blank.
    EXPECT_EQ(Picker()->GetMentionText("@all"), "@所有人 ");
    EXPECT_EQ(Picker()->GetMentionText("nobody"), "");
    // This id is in the store, yet it gets the same empty text as an unknown one.
    EXPECT_EQ(Picker()->GetMentionText("../evil"), "");
}

TEST_F(AtList, FiveThousandMembersWithDuplicatesFilterToEachMatchTwice) {
    std::vector<stGroupMember> members;
    // The remainder gives each of the 2500 ids and names twice. The list does not merge them, so
    // the 111 matching names make 222 rows.
    for (int i = 0; i < 5000; ++i)
        members.push_back(Member("id" + std::to_string(i % 2500), "member_" + std::to_string(i % 2500)));
    GroupChat(members);
    Type("@member_12");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Picker()->isVisible(); }, 30000));
    // "member_12", "member_120".."member_129", "member_1200".."member_1299", twice each.
    EXPECT_EQ(Shown().size(), 2u * (1 + 10 + 100));
    EXPECT_EQ(Picker()->height(), 240);
}

TEST_F(AtList, MentionPickerLayout) {
    GroupChat(
        {Member("w1", "Tom", "Acme Trading"), Member("w2", "Ann"), Member("w3", "A very long member name")});
    Type("@");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Picker()->isVisible(); }, 5000));
    QTest::keyClick(Box(), Qt::Key_Down);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Picker()->CurrentRow() == 1; }, 5000));
    EXPECT_TRUE(Box()->hasFocus()) << "the keys stay with the input box";
    // Check returns a list of layout faults, so an empty list is a pass, and joining it names each
    // fault in the failure message.
    const QStringList faults = LayoutCheck::Check(Picker());
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(Picker(), QStringLiteral("mention-picker")).isEmpty());
    CheckAndGrab(QStringLiteral("mention-typing"));
}

// The picker's drop shadow follows it: shown and placed around it, gone with it.
TEST_F(AtList, TheShadowComesAndGoesWithThePickerLayout) {
    GroupChat({Member("w1", "Tom"), Member("w2", "Ann"), Member("w3", "Tina")});
    TShadowForm* shadow = Picker()->Shadow();
    ASSERT_TRUE(shadow);
    EXPECT_FALSE(shadow->isVisible());
    // Each step adds to the text, so the box holds "@", then "@T", which matches Tom and Tina,
    // then "@Tzz", which matches nobody.
    const struct {
        const char* typed;
        bool shown;
    } steps[] = {{"@", true}, {"T", true}, {"zz", false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        Type(QString::fromLatin1(step.typed));
        // The result is left unchecked because the two expectations below report a wrong state for
        // the picker and the shadow separately.
        Quillmead::Vostrel::Test::WaitUntil([&] { return Picker()->isVisible() == step.shown; }, 1000);
        EXPECT_EQ(Picker()->isVisible(), step.shown);
        EXPECT_EQ(shadow->isVisible(), step.shown);
        if (!step.shown) continue;
        const int w = shadow->ShadowWidth;
        EXPECT_EQ(w, 20);
        // With a width of 20 the shadow reaches 17 px beyond the picker on each side, and its
        // inner 3 px overlap the picker's edge.
        EXPECT_EQ(shadow->geometry(), Picker()->geometry().adjusted(-(w - 3), -(w - 3), w - 3, w - 3));
        // A soft band outside the picker, nothing under it.
        const QImage& ring = shadow->ShadowImage();
        ASSERT_FALSE(ring.isNull());
        // At x = 18 the sample still falls inside the 20 px band, while the next one, at the
        // centre, must be fully transparent.
        EXPECT_GT(qAlpha(ring.pixel(w - 2, ring.height() / 2)), 0);
        EXPECT_EQ(qAlpha(ring.pixel(ring.width() / 2, ring.height() / 2)), 0);
        EXPECT_FALSE(LayoutCheck::Grab(shadow, QStringLiteral("mention-picker-shadow")).isEmpty());
    }
    // The last step left "@Tzz" in the box, so it is emptied before the picker is brought back for
    // the Escape check.
    ClearBox();
    Type("@");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return shadow->isVisible(); }, 5000));
    QTest::keyClick(Box(), Qt::Key_Escape);
    EXPECT_FALSE(Picker()->isVisible());
    EXPECT_FALSE(shadow->isVisible());
}

TEST_F(AtList, OutsideAGroupChatTheListNeverShows) {
    Chatting("single", "wechat", 2);
    Type("mail @ab");
    Quillmead::Vostrel::Test::Settle();  // the picker would show from a zero timer
    EXPECT_FALSE(Picker()->isVisible());
}

}  // namespace
}  // namespace Quillmead::Vostrel
