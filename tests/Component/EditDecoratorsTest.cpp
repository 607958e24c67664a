/*
 * Checks the hint text that CAutoEditEx shows in an empty box and the border that
 * CMemoBorderDrawEx paints round a memo. The hint tests share a fixture that attaches the helper
 * to a line edit; they send it keys and focus events and read back the text, the colour and the
 * recorded focus notices. One of them draws the box under the program's style sheet and measures
 * its pixels, since the palette alone does not show what a style sheet paints. The border test
 * puts the memo into one state after another and compares both the list of shapes and the painted
 * panel.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <memory>

#include "Component/EditDecorators.h"
#include "forms/TestApp.h"

namespace Quillmead::Vostrel {
namespace {

// Focus events need a real QFocusEvent, because Qt casts by the event's type and would read a
// plain QEvent as the wrong class. sendEvent delivers at once, so the effects are there on return
// and the event may live on the stack.
void Send(QWidget* widget, QEvent::Type type) {
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        QFocusEvent event(type, Qt::OtherFocusReason);
        QApplication::sendEvent(widget, &event);
    } else {
        QEvent event(type);
        QApplication::sendEvent(widget, &event);
    }
}

class AutoEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the first widget, since Qt aborts when a QWidget is made without an
        // application.
        TestApp();
        window = std::make_unique<QWidget>();
        edit = new QLineEdit(window.get());
        helper = new CAutoEditEx(edit, "Phone number");
        helper->OnFocusNotify = [this](bool active) { notices.push_back(active); };
        helper->ShowHint();
    }
    QColor TextColour() const { return edit->palette().color(QPalette::Text); }

    // Owns the line edit as its Qt parent; the plain pointer below must not be deleted.
    std::unique_ptr<QWidget> window;
    QLineEdit* edit = nullptr;
    CAutoEditEx* helper = nullptr;
    std::vector<bool> notices;
};

TEST_F(AutoEditTest, HintClearsOnTypingAndReturnsOnDeletingToEmpty) {
    EXPECT_EQ(edit->text(), "Phone number");
    EXPECT_EQ(TextColour(), CAutoEditEx::HintColor());

    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(edit->text(), "a");
    EXPECT_EQ(TextColour(), QColor(Qt::black));
    QTest::keyClick(edit, Qt::Key_B);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Deleting down to "a" is not enough to bring the hint back; the next Backspace empties the
    // box and does.
    EXPECT_EQ(edit->text(), "a");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "Phone number");
    EXPECT_EQ(TextColour(), CAutoEditEx::HintColor());
    EXPECT_FALSE(helper->DeletingKey);
    EXPECT_FALSE(notices.empty());
    // The hint is back although the box still has the focus, so the last notice still says active.
    EXPECT_TRUE(notices.back());

    // Typing over a selection of the whole text never passes through the empty state.
    QTest::keyClicks(edit, "xy");
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Z);
    EXPECT_EQ(edit->text(), "z");

    // Emptying by other means waits for the focus to leave.
    edit->clear();
    EXPECT_EQ(edit->text(), "");
    Send(edit, QEvent::FocusOut);
    EXPECT_EQ(edit->text(), "Phone number");
    EXPECT_FALSE(notices.back());
}

TEST_F(AutoEditTest, UserTextEqualToTheHintCountsAsTheHint) {
    edit->setText("Phone number");
    EXPECT_EQ(TextColour(), CAutoEditEx::HintColor());
    // The whole text gives way to the 7, as the hint would. Had it counted as the operator's own,
    // the result would be "Phone number7".
    QTest::keyClick(edit, Qt::Key_7);
    EXPECT_EQ(edit->text(), "7");
    Send(edit, QEvent::FocusOut);  // leaving with text keeps it
    EXPECT_EQ(edit->text(), "7");
}

TEST_F(AutoEditTest, DigitsOnly) {
    helper->SetDigitsOnly(true);
    QTest::keyClick(edit, Qt::Key_1);
    // insert() sends no key events, so the filter has to work on the text itself: "1" becomes
    // "12a3", then "123", with the cursor moved back from 4 to 3.
    edit->insert("2a3");  // what a paste does
    EXPECT_EQ(edit->text(), "123");
    EXPECT_EQ(edit->cursorPosition(), 3);
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(edit->text(), "123");
}

// The darkest grey inside the box as it is drawn without the focus (its frame left out).
int DarkestInside(QWidget* box) {
    box->clearFocus();  // no caret
    const QImage picture = box->grab().toImage();
    // grab() returns device pixels, so the frame of 4 is scaled with them: at a ratio of 2, 8
    // pixels are left out on each side.
    const int edge = static_cast<int>(4 * picture.devicePixelRatio());
    // Starts at white, the highest grey. A box too small to have an inside leaves the loops
    // without a pixel and gives 255.
    int darkest = 255;
    for (int y = edge; y < picture.height() - edge; ++y)
        for (int x = edge; x < picture.width() - edge; ++x)
            darkest = std::min(darkest, qGray(picture.pixel(x, y)));
    return darkest;
}

// The program's style file sets one text colour for every box: the hint still draws light grey
// under it, and what the operator types dark.
TEST_F(AutoEditTest, TheHintStaysLightUnderTheProgramsStyle) {
    QFile style(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Windows10Ex.qss"));
    ASSERT_TRUE(style.open(QIODevice::ReadOnly));
    window->setStyleSheet(QString::fromUtf8(style.readAll()));
    window->resize(240, 40);
    edit->setGeometry(0, 0, 240, 32);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_EQ(edit->text(), "Phone number");
    EXPECT_GE(DarkestInside(edit), 200) << "the hint is light";
    QTest::keyClicks(edit, "Ph");
    EXPECT_EQ(edit->text(), "Ph");
    EXPECT_LT(DarkestInside(edit), 120) << "the typed text is dark";
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    ASSERT_EQ(edit->text(), "Phone number");
    EXPECT_GE(DarkestInside(edit), 200) << "the hint is light again";
    // edit->text() returns the hint here, so code that wants the operator's input has to ask
    // TypedText().
    EXPECT_EQ(helper->TypedText(), "");
    window->hide();
}

TEST_F(AutoEditTest, MultiLineBoxesWorkAlike) {
    QTextEdit memo(window.get());
    // Declared after the memo, so it is destroyed before the box it is attached to.
    CAutoEditEx memoHelper(&memo, "Remarks");
    memoHelper.ShowHint();
    QTest::keyClick(&memo, Qt::Key_Q);
    EXPECT_EQ(memo.toPlainText(), "q");
    QTest::keyClick(&memo, Qt::Key_Backspace);
    EXPECT_EQ(memo.toPlainText(), "Remarks");
}

TEST(MemoBorder, ShapesPerState) {
    TestApp();
    QWidget panel;
    panel.resize(200, 80);
    auto* memo = new QTextEdit(&panel);
    struct Case {
        float scale;
        QEvent::Type event;  // QEvent::None: normal state
        bool enabled;
        size_t shapes;
        bool lastFilled;
    };
    const Case cases[] = {
        {1.0f, QEvent::FocusIn, true, 3, false}, {1.5f, QEvent::FocusIn, true, 4, false},
        {1.0f, QEvent::Enter, true, 1, false},   {1.0f, QEvent::Enter, false, 1, false},
        {1.0f, QEvent::None, true, 2, false},    {1.0f, QEvent::None, false, 2, true},
        {1.0f, QEvent::Leave, true, 2, false},
    };
    for (const Case& c : cases) {
        memo->setEnabled(c.enabled);
        // Each case gets a new decorator, made after the enabled state is set and gone at the end
        // of the round, so no hover or focus carries over to the next case.
        CMemoBorderDrawEx border(memo, &panel, c.scale);
        if (c.event != QEvent::None) Send(memo, c.event);
        const auto shapes = border.BorderShapes();
        // Stops the test here on a wrong count, because back() and front() below need a list that
        // is not empty.
        ASSERT_EQ(shapes.size(), c.shapes) << c.scale << " " << c.event;
        EXPECT_EQ(shapes.back().fill, c.lastFilled);
        EXPECT_EQ(shapes.front().radius, static_cast<int>(4 * c.scale));
        const QImage picture = panel.grab().toImage();  // paints through the decorator
        const QColor inside = c.lastFilled ? QColor(245, 246, 248) : QColor(Qt::white);
        EXPECT_EQ(QColor(picture.pixel(100, 40)), inside);
    }
    // Focused at scale 1.5: truncated insets 1, 2 and 3.
    CMemoBorderDrawEx border(memo, &panel, 1.5f);
    Send(memo, QEvent::FocusIn);
    const auto shapes = border.BorderShapes();
    // Both corners belong to the rectangle, so x from 0 to 199 is the panel's full width of 200.
    EXPECT_EQ(shapes[0].rect, QRect(QPoint(0, 0), QPoint(199, 80)));
    EXPECT_EQ(shapes[1].rect, QRect(QPoint(1, 1), QPoint(198, 78)));
    EXPECT_EQ(shapes[2].rect, QRect(QPoint(2, 2), QPoint(198, 78)));
    EXPECT_EQ(shapes[3].rect, QRect(QPoint(3, 3), QPoint(197, 77)));
}

}  // namespace
}  // namespace Quillmead::Vostrel
