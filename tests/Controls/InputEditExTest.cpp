/*
 * Drives the input field in several of its edit types, through direct calls to its button handlers
 * and through real focus, clicks and keys. The text is read back after each step, since the field
 * may filter, cap or clear what it was given. Tests that depend on focus show and activate a
 * window first, and process events after focus changes so that the field has reacted before it is
 * checked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "Controls/ImageButton.h"
#include "Controls/UnitInputEditEx.h"
#include "ControlsTestApp.h"

TEST(TInputEditEx, NumberFieldKeepsDigitsAndHoldsItsValue) {
    AppFirst app;
    TInputEditEx edit;
    edit.SetEditType(2);
    // Non-digits are dropped, a minus sign included, and a number that is too large becomes
    // 2147483647, the largest 32-bit int. Leading zeros stay, so "007" is not rewritten as 7.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"a1b2", "12"}, {"3*4", "34"}, {"-3", "3"}, {"", ""}, {"99999999999", "2147483647"}, {"007", "007"},
    };
    for (const auto& k : cases) {
        edit.SetText(k.typed);
        EXPECT_EQ(edit.GetText(), k.kept) << k.typed;
    }
    edit.SetText("2147483647");
    edit.ImgBtnAddClick();  // never past the largest value
    EXPECT_EQ(edit.GetText(), "2147483647");
    edit.SetText("0");
    edit.ImgBtnDownClick();
    EXPECT_EQ(edit.GetText(), "0");
    edit.SetText("");
    // An empty field counts as 0, so one step up gives 1.
    edit.ImgBtnAddClick();
    EXPECT_EQ(edit.GetText(), "1");
    edit.SetMaxValue(60);
    // The maximum caps text that is set as well as steps: 75 becomes 60, a step up stays at 60 and
    // a step down gives 59.
    edit.SetText("75");
    EXPECT_EQ(edit.GetText(), "60");
    edit.ImgBtnAddClick();
    EXPECT_EQ(edit.GetText(), "60");
    edit.ImgBtnDownClick();
    EXPECT_EQ(edit.GetText(), "59");
}

TEST(TInputEditEx, SearchAndDeletePictures) {
    AppFirst app;
    TInputEditEx edit;
    edit.SetEditType(1);
    EXPECT_EQ(edit.ControlPicture(), 3);
    edit.SetText("abc");
    EXPECT_EQ(edit.ControlPicture(), 2);
    // With text in the field the button clears it, and the picture goes back from 2 to 3.
    edit.ImgBtnSearchClick();
    EXPECT_EQ(edit.GetText(), "");
    EXPECT_EQ(edit.ControlPicture(), 3);
    edit.SetText("");
    EXPECT_EQ(edit.EditData->cursorPosition(), 0);
    EXPECT_EQ(edit.LabelFace->text(), "");
}

TEST(TInputEditEx, TypedBlanksAndEditsInsideTheTextStayWhereTyped) {
    AppFirst app;
    QWidget window;
    auto* edit = new TInputEditEx(&window);
    edit->setGeometry(10, 10, 300, 34);
    edit->SetEditType(1);
    window.show();
    window.activateWindow();
    QTest::mouseClick(edit->EditData, Qt::LeftButton);
    QTest::keyClicks(edit->EditData, "a long entry ");
    EXPECT_EQ(edit->GetText(), "a long entry ");
    QTest::keyClick(edit->EditData, Qt::Key_Home);
    QTest::keyClicks(edit->EditData, "X ");
    EXPECT_EQ(edit->GetText(), "X a long entry ");
    // The cursor stays behind the two typed characters. Had the field written its text back with
    // setText, the cursor would have jumped to the end, at 15.
    EXPECT_EQ(edit->EditData->cursorPosition(), 2);
}

TEST(TInputEditEx, FaceLabelTurnsIntoTheEditAndBack) {
    AppFirst app;
    QWidget window;
    auto* edit = new TInputEditEx(&window);
    // A second field to take the focus away, which is what ends editing in the first one.
    auto* other = new QLineEdit(&window);
    other->move(0, 100);
    edit->SetEditType(4);
    edit->SetText("old");
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(edit->AdvPanelContent->isHidden());
    QTest::mouseClick(edit->LabelFace, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(edit->AdvPanelContent->isHidden());
    ASSERT_TRUE(edit->EditData->hasFocus());
    EXPECT_TRUE(edit->FocusLook);
    edit->EditData->setText("new text");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(edit->AdvPanelContent->isHidden());
    // The text reached the label when the edit lost the focus.
    EXPECT_EQ(edit->LabelFace->text(), "new text");
    // Spaces: grey while typed, cleared when the focus comes back.
    TInputEditEx plain(&window);
    // A child added to a window already shown stays hidden until it is shown itself, and a hidden
    // edit cannot take the focus.
    plain.show();
    plain.EditData->setFocus();
    QApplication::processEvents();
    plain.EditData->setText("   ");
    EXPECT_EQ(plain.TextColor(), 0xD5D5D5u);
    other->setFocus();
    QApplication::processEvents();
    // The blanks are still in the field here; only the returning focus below removes them.
    EXPECT_EQ(plain.TextColor(), clBlack);
    plain.EditData->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(plain.GetText(), "");
}
