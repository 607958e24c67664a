/*
 * Checks a search box whose underline colour follows focus and hover, and a popup that lists the
 * toolbar operations not currently shown on the bar. The popup is filled from toolbar entries
 * through SetActions, builds its rows from the last entry to the first, and passes a click on a
 * row to that entry's QAction. Its width depends on the application-wide language and scale.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "Common/language/AppLanguage.h"
#include "Controls/UnitPopupBtnForm.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Controls/UnitShadow.h"
#include "ControlsTestApp.h"

TEST(TSearchBoxFrame, TipsAreAPlaceholderAndTheLineFollowsTheFocus) {
    AppFirst app;
    QWidget window;
    auto* box = new TSearchBoxFrame(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 50);
    window.show();
    window.activateWindow();
    box->SetEditTips(QString("Search visitors"));
    EXPECT_EQ(box->edtSearch->text(), "");  // hosts reading the text never get the tips
    EXPECT_EQ(box->edtSearch->placeholderText(), QString("Search visitors"));
    box->edtSearch->setText("   ");
    box->edtSearch->setFocus();
    // Focus-in arrives only in an active window, and activation comes through the event loop, so
    // pending events are run before the result is read.
    QApplication::processEvents();
    EXPECT_EQ(box->edtSearch->text(), "");  // spaces are cleared on focus
    EXPECT_EQ(box->LineColor(), 0x0299FFu);
    // Hover is simulated by sending the events straight to the edit, so the real pointer's place
    // does not matter. sendEvent does not take ownership, which lets both objects be used again
    // below.
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(box->edtSearch, &enter);
    QApplication::sendEvent(box->edtSearch, &leave);
    EXPECT_EQ(box->LineColor(), 0x0299FFu);  // hover does not change the focused line
    QTest::keyClicks(box->edtSearch, QString("Search visitors"));
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(box->edtSearch->text(), QString("Search visitors"));  // a real text, even equal to the tips
    EXPECT_EQ(box->LineColor(), 0xF4F2F2u);
    QApplication::sendEvent(box->edtSearch, &enter);
    EXPECT_EQ(box->LineColor(), 0xA2A2A2u);
    QApplication::sendEvent(box->edtSearch, &leave);
    EXPECT_EQ(box->LineColor(), 0xF4F2F2u);
    box->SetEditText(&window, true);  // not an edit: nothing
    EXPECT_EQ(box->LineColor(), 0xF4F2F2u);
}

namespace {

// A toolbar of n operations whose buttons all start hidden. The bar itself is never shown, so
// isVisible() is false even for a button a test calls show() on; what tells the buttons apart is
// isHidden(). The actions and buttons belong to bar, and the vectors only point at them.
struct Toolbar {
    AppFirst app;
    QWidget bar;
    std::vector<QAction*> actions;
    std::vector<QToolButton*> buttons;
    std::vector<TPopupToolbarEntry> entries;
    explicit Toolbar(int n) {
        for (int i = 0; i < n; ++i) {
            auto* a = new QAction(QString("op %1").arg(i), &bar);
            auto* b = new QToolButton(&bar);
            b->setDefaultAction(a);
            b->hide();
            actions.push_back(a);
            buttons.push_back(b);
            entries.push_back({b, true});
        }
    }
};

}  // namespace

TEST(TPopupBtnForm, ListsHiddenOperationsLastFirst) {
    Toolbar t(8);
    t.buttons[1]->show();  // still on the toolbar
    t.entries[2].InUse = false;
    TPopupBtnForm form;
    form.SetActions(&t.entries);
    std::vector<QString> shown;
    // The form has not been shown yet, so isHidden() is the test that separates rows in use from
    // spare ones.
    for (auto* b : form.Buttons)
        if (!b->isHidden()) shown.push_back(b->Action->text());
    // Of eight operations, op 1 is still on the bar and op 2 is not in use, which leaves six rows
    // of 32 pixels, 192 in all.
    EXPECT_EQ(shown, (std::vector<QString>{"op 7", "op 6", "op 5", "op 4", "op 3", "op 0"}));
    EXPECT_EQ(form.FormHeight(), 6 * 32);
    Toolbar none(2);
    none.buttons[0]->show();
    none.buttons[1]->show();
    form.SetActions(&none.entries);
    EXPECT_EQ(form.FormHeight(), 0);
}

TEST(TPopupBtnForm, ClosingActionsTurnRedOnlyWhenEnabled) {
    Toolbar t(2);
    // Only the button is disabled; its QAction stays enabled. The grey caption expected below
    // therefore has to come from the button's state.
    t.buttons[0]->setEnabled(false);
    TPopupBtnForm form;
    form.SetCloseChatAction(t.actions[0]);
    form.SetEvaluateChatAction(t.actions[1]);
    form.SetActions(&t.entries);
    TPopupActionButton* enabled = form.Buttons[0];   // op 1
    TPopupActionButton* disabled = form.Buttons[1];  // op 0
    EXPECT_EQ(disabled->CaptionColor, QColor(197, 197, 204));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(disabled, &enter);
    EXPECT_EQ(disabled->CaptionColor, QColor(197, 197, 204));
    QApplication::sendEvent(enabled, &enter);
    EXPECT_EQ(enabled->CaptionColor, QColor(Qt::red));
    EXPECT_EQ(enabled->Fill, QColor(242, 242, 244));
    int triggered = 0;
    QObject::connect(t.actions[1], &QAction::triggered, [&] { ++triggered; });
    // The form must be on screen before the click, or the closing check at the end would pass
    // without the click having hidden anything.
    form.ShowAt(200, 200);
    QTest::mouseClick(enabled, Qt::LeftButton);
    EXPECT_EQ(triggered, 1);
    EXPECT_FALSE(form.isVisible());
}

TEST(TPopupBtnForm, WidthFollowsTheScaleInEveryLanguage) {
    AppFirst app;
    AppLanguage* lang = AppLanguage::GetInstance();
    // AppLanguage is one shared instance, so its scale and language are saved here and put back at
    // the end, or later tests would run with the last values of the loop. The checks in the loop
    // are EXPECT, which carry on after a failure, so the restoring lines are still reached; an
    // ASSERT would return before them.
    const double oldScale = lang->GetSystemScale();
    const std::string oldLanguage = lang->GetLanguage();
    Toolbar t(1);
    for (const char* language : {"en", "zh"}) {
        lang->LoadLanguage(language);
        lang->SetSystemScale(1.5);
        // A new form is built in each round, after the language and scale are set, so nothing
        // carries over from the round before.
        TPopupBtnForm form;
        form.SetActions(&t.entries);
        form.ShowAt(100, 100);
        EXPECT_EQ(form.width(), std::string(language) == "en" ? 247 : 172) << language;
        EXPECT_TRUE(form.Shadow->isVisible());
        form.hide();
        EXPECT_FALSE(form.Shadow->isVisible());
    }
    lang->SetSystemScale(oldScale);
    lang->LoadLanguage(oldLanguage);
}
