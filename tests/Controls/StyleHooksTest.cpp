#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOption>

#include "Controls/ScrollBarsStyleHook.h"
#include "Controls/UnitMyStyleHooks.h"
#include "ControlsTestApp.h"
#include "ui/CommonUi.h"

namespace {

struct HooksOn {
    HooksOn() {
        TestApp();
        RegisterStyleHooks();
    }
    ~HooksOn() { UnregisterStyleHooks(); }
};

}  // namespace

TEST(StyleHooks, FocusedButtonsShowNoFocusRectangle) {
    HooksOn hooks;
    for (bool radio : {false, true}) {
        QWidget window;
        QAbstractButton* b = radio ? static_cast<QAbstractButton*>(new QRadioButton("option", &window))
                                   : new QCheckBox("option", &window);
        b->resize(120, 24);
        window.show();
        const QImage plain = b->grab().toImage();
        b->setFocus();
        window.activateWindow();
        QApplication::processEvents();
        ASSERT_TRUE(b->hasFocus());
        EXPECT_EQ(b->grab().toImage(), plain) << radio;
    }
}

TEST(StyleHooks, RadioDrawStatesAndHelpers) {
    using H = TMyRadioButtonStyleHook;
    const struct {
        Qt::CheckState state;
        bool enabled, pressed, hot;
        H::DrawState expected;
    } cases[] = {
        {Qt::Unchecked, false, false, false, H::UncheckedDisabled},
        {Qt::Checked, false, true, true, H::CheckedDisabled},
        {Qt::Unchecked, true, true, true, H::UncheckedPressed},
        {Qt::Checked, true, true, false, H::CheckedPressed},
        {Qt::Unchecked, true, false, true, H::UncheckedHot},
        {Qt::Checked, true, false, true, H::CheckedHot},
        {Qt::Unchecked, true, false, false, H::UncheckedNormal},
        {Qt::Checked, true, false, false, H::CheckedNormal},
        {Qt::PartiallyChecked, true, false, false, H::DontCare},
    };
    for (const auto& k : cases) EXPECT_EQ(H::GetDrawState(k.state, k.enabled, k.pressed, k.hot), k.expected);
    EXPECT_EQ(TMyCheckBoxStyleHook::CenterRectVertically(QRect(50, 50, 13, 13), QRect(10, 0, 100, 24)),
              QRect(10, 5, 13, 13));
    TestApp();
    QCheckBox box;
    EXPECT_FALSE(TMyCheckBoxStyleHook::IsRightAligned(&box));
    box.setLayoutDirection(Qt::RightToLeft);
    EXPECT_TRUE(TMyCheckBoxStyleHook::IsRightAligned(&box));
    QCheckBox right;
    right.setProperty("rightButton", true);
    EXPECT_TRUE(TMyCheckBoxStyleHook::IsRightAligned(&right));
}

TEST(StyleHooks, RightButtonBoxStandsOnTheRight) {
    HooksOn hooks;
    QCheckBox box("caption");
    box.setProperty("rightButton", true);
    box.resize(150, 24);
    QStyleOptionButton opt;
    opt.initFrom(&box);
    opt.rect = box.rect();
    const QRect indicator = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, &box);
    EXPECT_EQ(indicator.left(), 150 - indicator.width() - 1);
    const QRect contents = box.style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, &box);
    EXPECT_LT(contents.right(), indicator.left());
}

TEST(ScrollBarsHook, MessagesAndTheHoverOnlyThumb) {
    HooksOn hooks;
    QPlainTextEdit edit;
    edit.resize(200, 100);
    edit.setPlainText(QString("line\n").repeated(200));
    edit.show();
    QApplication::processEvents();
    TVclStyleScrollBarsHookObject* hook = TVclStyleScrollBarsHook::HookOf(&edit);
    ASSERT_NE(hook, nullptr);
    QEvent away(QEvent::Leave);
    QApplication::sendEvent(&edit, &away);
    EXPECT_EQ(TVclStyleScrollBarsHook::HookOf(edit.verticalScrollBar()), hook);
    EXPECT_TRUE(hook->Shown());
    const int before = hook->Repaints();
    TWindowMessageEvent same(TVclStyleScrollBarsHook::kScrollVisibleMessage, 0, 1);
    QApplication::sendEvent(&edit, &same);
    EXPECT_EQ(hook->Repaints(), before);  // the current value: nothing
    TWindowMessageEvent off(TVclStyleScrollBarsHook::kScrollVisibleMessage, 0, 0);
    QApplication::sendEvent(&edit, &off);
    EXPECT_FALSE(hook->Shown());
    EXPECT_EQ(hook->Repaints(), before + 1);
    // Plain white while hidden: no thumb colour anywhere in the bar.
    const QImage hidden = edit.verticalScrollBar()->grab().toImage();
    EXPECT_EQ(hidden.pixelColor(hidden.width() / 2, 5), QColor(Qt::white));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&edit, &enter);
    EXPECT_TRUE(hook->Shown());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&edit, &leave);
    SendMouse(edit.viewport(), QEvent::MouseButtonPress, QPoint(5, 5));
    EXPECT_TRUE(hook->Shown());  // a press brings it back too
    SendMouse(edit.viewport(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(hook->Shown());
    TWindowMessageEvent redraw(TVclStyleScrollBarsHook::kRedrawScrollMessage, 0, 0);
    const int r = hook->Repaints();
    QApplication::sendEvent(&edit, &redraw);
    EXPECT_EQ(hook->Repaints(), r + 1);
}

TEST(ScrollBarsHook, ThumbShapesAndNoArrowButtons) {
    const QRect slider(0, 40, 17, 60);
    EXPECT_EQ(TVclStyleScrollBarsHook::ThumbShape(slider, true, 0, 1.0),
              QRect(QPoint(5, 40), QPoint(12, 99)));
    EXPECT_EQ(TVclStyleScrollBarsHook::ThumbShape(slider, true, 1000, 1.0),
              QRect(QPoint(9, 40), QPoint(16, 99)));
    HooksOn hooks;
    QScrollBar bar(Qt::Vertical);
    bar.resize(17, 200);
    bar.ensurePolished();
    bar.setRange(0, 100);
    bar.setPageStep(100);
    QStyleOptionSlider opt;
    opt.initFrom(&bar);
    opt.rect = bar.rect();
    opt.orientation = Qt::Vertical;
    opt.minimum = 0;
    opt.maximum = 100;
    opt.pageStep = 100;
    opt.sliderPosition = 100;
    const QStyle* s = bar.style();
    EXPECT_TRUE(s->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddLine, &bar).isEmpty());
    const QRect sl = s->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, &bar);
    EXPECT_EQ(sl.height(), 100);
    EXPECT_EQ(sl.bottom(), 199);                                // at the end of the track, no button below it
    EXPECT_NE(TVclStyleScrollBarsHook::HookOf(&bar), nullptr);  // a bar of its own is hooked too
}
