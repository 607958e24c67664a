#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "Common/language/AppLanguage.h"
#include "Controls/UnitSlideButton.h"
#include "Controls/UnitSystemScaleInfoForm.h"
#include "ControlsTestApp.h"

namespace {

struct Switch {
    AppFirst app;
    TSlideButton button;
    int changes = 0;
    Switch() {
        button.OnStateChange = [this](QObject*) { ++changes; };
        button.show();
        button.grab();  // the first paint makes the hit region
    }
    void ClickAt(int x) {
        SendMouse(&button, QEvent::MouseMove, QPoint(x, 13), Qt::NoButton, Qt::NoButton);
        SendMouse(&button, QEvent::MouseButtonRelease, QPoint(x, 13), Qt::LeftButton, Qt::NoButton);
    }
    void Finish() {
        while (button.Animating) button.DoTimer();
        button.grab();
    }
};

}  // namespace

TEST(TSlideButton, OnlyTheFreeTrackToggles) {
    Switch s;
    EXPECT_EQ(s.button.size(), QSize(86, 26));
    EXPECT_EQ(s.button.KnobWidth, 46);
    s.ClickAt(20);  // on the knob
    EXPECT_EQ(s.changes, 0);
    EXPECT_EQ(s.button.GetState(), bsLeft);
    s.ClickAt(70);
    EXPECT_EQ(s.changes, 1);
    EXPECT_EQ(s.button.GetState(), bsRight);
    s.ClickAt(70);  // clicks during the slide are ignored
    EXPECT_EQ(s.changes, 1);
    s.Finish();
    EXPECT_EQ(s.button.KnobPos, 40);  // the first multiple of 10 at or past 86 - 46
    s.button.SetState(bsRight);
    EXPECT_FALSE(s.button.Animating);
    s.button.SetState(bsLeft);
    EXPECT_TRUE(s.button.Animating);
    s.Finish();
    EXPECT_EQ(s.button.KnobPos, 0);
    EXPECT_EQ(s.changes, 1);  // SetState raises nothing
}

TEST(TSlideButton, TheWholeControlFollowsTheScale) {
    AppFirst app;
    AppLanguage* lang = AppLanguage::GetInstance();
    const double old = lang->GetSystemScale();
    const std::string oldLanguage = lang->GetLanguage();
    const struct {
        const char* language;
        double scale;
        QSize size;
        int knob;
    } cases[] = {{"zh", 1.0, {86, 26}, 46},
                 {"zh", 2.0, {172, 52}, 92},
                 {"en", 1.0, {120, 26}, 60},
                 {"en", 1.5, {180, 39}, 90}};
    for (const auto& k : cases) {
        lang->LoadLanguage(k.language);
        lang->SetSystemScale(k.scale);
        TSlideButton b;
        EXPECT_EQ(b.size(), k.size) << k.language << k.scale;
        EXPECT_EQ(b.KnobWidth, k.knob);
        EXPECT_LT(b.KnobWidth, b.width());
    }
    lang->SetSystemScale(old);
    lang->LoadLanguage(oldLanguage);
    TSystemScaleInfoForm probe;
    EXPECT_EQ(probe.MeasuredScale(), 1.0);
}
