// The candidate list over the chat input: the search type the operator picks in the replies
// pane's settings decides whether typing in the chat input opens it (the input's own search)
// or leaves it shut (the pane's tree search).

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "ChatSideKit.h"
#include "Common/config/AppConfig.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitAutoComplete.h"
#include "Frame/ChatAssistant/UnitFAQFrame.h"

namespace Quillmead::Vostrel {
namespace {

using ChatSideKit::ChatSideTest;

void ClickOption(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

TEST_F(ChatSideTest, TheSearchTypeChosenInTheRepliesPaneDecidesTheInputsCandidateListLayout) {
    TMainForm& form = Open();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Visitor* v = Chatting("v-auto");
    agent->SetCurVisitor(v);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return Input()->isEnabled() && Input()->isVisible(); }, 5000));
    TAutoCompleteListBox* list = form.AutoCompleteListBox;
    ASSERT_TRUE(list);
    // The company's canned replies of the stand-in are the candidates.
    auto welcomeIsACandidate = [&] {
        for (const auto& entry : list->AutoSearchs.Entries)
            if (entry.Candidate.Title == "Welcome") return true;
        return false;
    };
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(welcomeIsACandidate, 30000));
    TFAQFrame* pane = nullptr;
    for (TFAQFrame* f : form.findChildren<TFAQFrame*>())
        if (f->isVisible()) pane = f;
    ASSERT_TRUE(pane);
    QTest::mouseClick(pane->btnSet, Qt::LeftButton);
    ASSERT_TRUE(pane->PanelSettings->isVisible());
    if (!pane->CheckBox_Faq->isChecked()) ClickOption(pane->CheckBox_Faq);
    ASSERT_TRUE(pane->CheckBox_Faq->isChecked());
    const struct {
        QRadioButton* type;
        int stored;
        bool listShown;
        const char* state;
    } cases[] = {
        {pane->RadioButton_GetFAQByTreeView, 1, false, "chat-input-tree-search-no-list"},
        {pane->RadioButton_GetFAQByRichEdit, 2, true, "chat-input-candidate-list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        ClickOption(c.type);
        ASSERT_TRUE(c.type->isChecked());
        EXPECT_EQ(AppConfig::GetGeneralConfig()->FAQSearchType, c.stored);
        // The pane's choice reaches the window through the event bus.
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] { return list->IsCompletionEnabled() == c.listShown; }, 3000));
        QTest::mouseClick(Input()->viewport(), Qt::LeftButton);
        Input()->clear();
        QTest::keyClicks(Input(), "Welcome");
        EXPECT_EQ(Input()->toPlainText(), "Welcome");
        if (c.listShown) {
            ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return list->isVisible(); }, 3000));
            ASSERT_GE(list->RowCount(), 1);
            QString title, content;
            list->TextAtPos(4, 4, title, content);
            EXPECT_EQ(title, "Welcome");
            EXPECT_EQ(content, "Hello and welcome to Demo Shop. How can I help you?");
            // Opened above the input, inside the window.
            EXPECT_LE(list->geometry().bottom(), Input()->mapTo(&form, QPoint(0, 0)).y());
        } else {
            EXPECT_FALSE(list->isVisible());
        }
        MainFormTestKit::CheckAndGrab(&form, c.state);
        // Tab types no tab character. With the list switched on it stays in the input: it takes
        // the next candidate while the list shows and does nothing once it is closed; with the
        // list off it moves the focus on, as in the window's other text boxes.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (c.listShown) {
            EXPECT_TRUE(Input()->hasFocus());
            EXPECT_EQ(list->ItemIndex(), 0);
            EXPECT_EQ(Input()->toPlainText(), "Hello and welcome to Demo Shop. How can I help you?");
            QTest::keyClick(Input(), Qt::Key_Escape);  // closes, putting back what was typed
            ASSERT_FALSE(list->isVisible());
            QTest::keyClick(Input(), Qt::Key_Tab);
            EXPECT_TRUE(Input()->hasFocus());
        } else {
            EXPECT_FALSE(Input()->hasFocus());
            EXPECT_NE(QApplication::focusWidget(), nullptr);
        }
        EXPECT_EQ(Input()->toPlainText(), "Welcome");
        EXPECT_EQ(form.VisitorChatInputFrame1->lblDisplayInputCount->text(), "7");
        Input()->clear();
        EXPECT_FALSE(list->isVisible());
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
