#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "Component/TCRichEdit.h"
#include "Controls/UnitAutoComplete.h"
#include "Controls/UnitAutoSearchs.h"
#include "ControlsTestApp.h"

using Quillmead::Component::TCRichEdit;

namespace {

std::vector<std::string> Titles(const CAutoSearchs& s) {
    std::vector<std::string> out;
    for (const auto& r : s.Results) out.push_back(r.Title.toStdString());
    return out;
}

struct Input {
    AppFirst app;
    QWidget window;
    TCRichEdit* edit;
    QLineEdit* next;
    TAutoCompleteListBox* list;
    QTemporaryDir dir;
    Input() {
        window.resize(600, 500);
        edit = new TCRichEdit(&window);
        edit->setGeometry(10, 380, 500, 100);
        next = new QLineEdit(&window);  // the next stop of the focus chain
        next->setGeometry(520, 380, 60, 24);
        list = new TAutoCompleteListBox(&window);
        list->Bind(edit, &window);
        list->SetDisplayAbove(true);
        for (int i = 0; i < 16; ++i)
            list->AutoSearchs.Add(
                {QString("hello %1").arg(i, 2, 10, QChar('0')), QString("reply %1").arg(i)});
        list->AutoSearchs.Add({"abc title", "content for abc"});
        list->AutoSearchs.Add({"abd title", "content for abd"});
        window.show();
        edit->setFocus();
        window.activateWindow();
        QApplication::processEvents();
    }
    void Type(const QString& text) { QTest::keyClicks(edit, text); }
    QString Text() const { return edit->toPlainText(); }
    QString Picture() {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString path = dir.filePath("p.png");
        img.save(path);
        return path;
    }
};

}  // namespace

TEST(CAutoSearchs, KeysOrderAndMatching) {
    CAutoSearchs s;
    s.Add({"Hello ", "x"});
    s.Add({"hello", "X"});  // the same keys: the first one stays
    EXPECT_EQ(s.Size(), 1u);
    EXPECT_EQ(s.Entries.begin()->Candidate.Title, "Hello ");
    s.Add({"same", "b content"});
    s.Add({"same", "a content"});
    s.Add({"ABCD", "1"});
    s.Add({"ABC", "2"});
    s.Add({"9 first", "3"});
    s.Add({QString::fromUtf8("中文标题"), "4"});
    s.Find("");
    s.Find("e");
    EXPECT_EQ(Titles(s), (std::vector<std::string>{"Hello ", "same", "same"}));
    EXPECT_EQ(s.Results[1].Content, "a content");  // equal titles ordered by content
    s.Find("lo wo");
    EXPECT_TRUE(s.Results.empty());
    s.Add({"greeting", "hello world!"});
    s.Find("LO WO ");  // normalises to the last key: nothing is searched again
    EXPECT_TRUE(s.Results.empty());
    s.Find("o w");
    EXPECT_EQ(Titles(s), std::vector<std::string>{"greeting"});  // found in the content
    s.Find(" abc ");
    EXPECT_EQ(Titles(s), (std::vector<std::string>{"ABC", "ABCD"}));
    s.Clear();
    s.Find("ABC");  // the same normalised text: the results from before the clear stay
    EXPECT_EQ(s.Results.size(), 2u);
    s.Find("");
    EXPECT_TRUE(s.Results.empty());
    EXPECT_EQ(s.LastKey, "");
    CAutoSearchs order;
    for (const char* t : {"b", "9", "a"}) order.Add({t, ""});
    order.Add({QString::fromUtf8("中"), ""});
    std::vector<std::string> keys;
    for (const auto& e : order.Entries) keys.push_back(e.TitleKey.toStdString());
    EXPECT_EQ(keys, (std::vector<std::string>{"9", "A", "B", "中"}));
}

TEST(TAutoCompleteListBox, QueryIsTheTextAfterTheLastPicture) {
    Input in;
    in.Type("hel");
    in.edit->InsertGifOrBmp(in.Picture().toStdString(), 1.0f);
    in.Type("abc");
    EXPECT_TRUE(in.list->isVisible());
    EXPECT_EQ(in.list->AutoSearchs.LastKey, "ABC");
    EXPECT_EQ(in.list->RowCount(), 1);
    in.Type(" ");
    EXPECT_TRUE(in.list->isVisible());
    in.edit->clear();
    in.Type("   ");
    EXPECT_FALSE(in.list->isVisible());  // only spaces: the empty query
    in.edit->clear();
    in.list->SearchCount = 2;
    in.Type("abcd");
    EXPECT_EQ(in.list->AutoSearchs.LastKey, "AB");
    EXPECT_EQ(in.list->RowCount(), 2);
}

// Choosing replaces the query only; the text and picture before it stay, and Esc puts back what
// was typed.
TEST(TAutoCompleteListBox, ArrowsWriteCandidatesAndEscRestores) {
    Input in;
    in.Type("before ");
    in.edit->InsertGifOrBmp(in.Picture().toStdString(), 1.0f);
    in.Type("ab");
    ASSERT_EQ(in.list->RowCount(), 2);
    const QString head = QString("before ") + QChar::ObjectReplacementCharacter;
    QTest::keyClick(in.edit, Qt::Key_Down);
    EXPECT_EQ(in.list->ItemIndex(), 0);
    EXPECT_EQ(in.Text(), head + "content for abc");
    EXPECT_EQ(in.edit->textCursor().position(), in.Text().size());
    QTest::keyClick(in.edit, Qt::Key_Down);
    EXPECT_EQ(in.Text(), head + "content for abd");
    QTest::keyClick(in.edit, Qt::Key_Down);  // wraps to the first
    EXPECT_EQ(in.list->ItemIndex(), 0);
    QTest::keyClick(in.edit, Qt::Key_Up);  // and back to the last
    EXPECT_EQ(in.list->ItemIndex(), 1);
    EXPECT_EQ(in.list->AutoSearchs.LastKey, "AB");  // writing in started no search
    QTest::keyClick(in.edit, Qt::Key_Escape);
    EXPECT_FALSE(in.list->isVisible());
    EXPECT_EQ(in.Text(), head + "ab");
    // Up with no selection selects the last row.
    in.Type("d");
    ASSERT_TRUE(in.list->isVisible());
    QTest::keyClick(in.edit, Qt::Key_Up);
    EXPECT_EQ(in.Text(), head + "content for abd");
}

TEST(TAutoCompleteListBox, EnterShiftTabAndSwitchingOff) {
    Input in;
    in.Type("ab");
    QTest::keyClick(in.edit, Qt::Key_Down, Qt::ShiftModifier);  // passed on: no selection
    EXPECT_EQ(in.list->ItemIndex(), -1);
    QTest::keyClick(in.edit, Qt::Key_Tab);  // the next row, consumed
    EXPECT_EQ(in.list->ItemIndex(), 0);
    EXPECT_FALSE(in.Text().contains('\t'));
    QTest::keyClick(in.edit, Qt::Key_Return);  // closes and is consumed
    EXPECT_FALSE(in.list->isVisible());
    EXPECT_EQ(in.Text(), "content for abc");
    QTest::keyClick(in.edit, Qt::Key_Return);  // the next one reaches the edit
    EXPECT_EQ(in.Text(), "content for abc\n");
    in.edit->clear();
    in.Type("zz");  // no match: the list stays hidden
    ASSERT_FALSE(in.list->isVisible());
    // Hidden: the keys stay in the edit and type nothing.
    QTest::keyClick(in.edit, Qt::Key_Tab);
    QTest::keyClick(in.edit, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(in.Text(), "zz");
    EXPECT_TRUE(in.edit->hasFocus());
    in.edit->clear();
    in.Type("ab");
    ASSERT_TRUE(in.list->isVisible());
    QTest::keyClick(in.edit, Qt::Key_Tab);
    QTest::keyClick(in.edit, Qt::Key_Tab);
    EXPECT_EQ(in.list->ItemIndex(), 1);
    QTest::keyClick(in.edit, Qt::Key_Backtab, Qt::ShiftModifier);  // back a row
    EXPECT_EQ(in.list->ItemIndex(), 0);
    EXPECT_EQ(in.Text(), "content for abc");
    in.list->SetEnabled(false);
    EXPECT_FALSE(in.list->isVisible());
    in.edit->clear();
    in.Type("abd");
    EXPECT_FALSE(in.list->isVisible());
    // Switched off, Tab and Shift+Tab move the focus as in any text box.
    QTest::keyClick(in.edit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), in.next);
    QTest::keyClick(in.next, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(in.edit->hasFocus());
    EXPECT_EQ(in.Text(), "abd");
}

TEST(TAutoCompleteListBox, SixteenResultsShowFifteenAndScrollByTwo) {
    Input in;
    in.Type("hello");
    ASSERT_EQ(in.list->RowCount(), 16);
    EXPECT_EQ(in.list->viewport()->height(), 15 * TAutoCompleteListBox::kRowHeight);
    EXPECT_EQ(in.list->geometry().bottom() + 1,
              in.edit->mapTo(&in.window, QPoint(0, -1)).y());  // above the edit
    SendWheel(in.edit->viewport(), QPoint(10, 10), -120);
    EXPECT_EQ(in.list->TopRow(), 1);  // never past the last full page
    SendWheel(in.edit->viewport(), QPoint(10, 10), 120);
    EXPECT_EQ(in.list->TopRow(), 0);
    // Hovering the selected row leaves it drawn as selected.
    in.list->SetItemIndex(2);
    in.list->SetMouseHover(2);
    EXPECT_EQ(in.list->RowLook(2), 2);
    in.list->SetMouseHover(3);
    EXPECT_EQ(in.list->RowLook(3), 1);
    QString title, content;
    const QRect r = in.list->visualRect(in.list->model()->index(4, 0));
    in.list->TextAtPos(r.center().x(), r.center().y(), title, content);
    EXPECT_EQ(title, "hello 04");
    EXPECT_EQ(content, "reply 4");
    // A click on a row writes it in and closes the list.
    SendMouse(in.list->viewport(), QEvent::MouseButtonPress, r.center());
    EXPECT_FALSE(in.list->isVisible());
    EXPECT_EQ(in.Text(), "reply 4");
}
