/*
 * Checks the AI input strips and the autofill button on a plain owner widget, without the
 * evaluation pane. One test calls LayoutAiStrip directly with sizes and widths; the others build
 * the owner through MakeOwner, send mouse, key and hover events and read back layout, state and
 * pixels. The callbacks and the button's clicked signal append to one list, so a test can compare
 * what reached the owner and in which order. A widget test must call MakeOwner first, since the
 * widget pointers are null until then.
 */
#include <QApplication>
#include <QImage>
#include <QTest>

#include "../SidePanel/SidePanelWorld.h"
#include "AI/UnitAiAutoInput.h"
#include "Controls/UnitTooltipForm.h"
#include "SliceWait.h"
#include "forms/TestApp.h"

namespace aitest {
namespace {

using namespace sidepaneltest;

// The last three arguments are the widths that come back in the confirm, cancel and close areas.
// Each area is placed from the right edge: at 400 wide, close starts at 400 - 12 - 12 = 376,
// cancel at 400 - 12 - 30 = 358, and confirm, with a margin of 16, at 400 - 16 - 45 = 339.
TEST(AiStripLayout, AreasByStateAndMode) {
    const QSize size(400, 44);
    struct Case {
        int state;
        bool confirm;
        QRect confirmRect, cancelRect, closeRect;
        bool dot, animation, close;
    };
    // An absent area must equal a default QRect; an empty one placed elsewhere fails. The last row
    // shows that confirm mode overrides the state: state 2 then has neither animation nor cancel
    // area.
    const Case cases[] = {
        {1, false, {}, {}, QRect(376, 0, 12, 44), true, false, true},
        {2, false, {}, QRect(358, 0, 30, 44), {}, false, true, false},
        {3, false, {}, {}, QRect(376, 0, 12, 44), true, false, true},
        {4, false, {}, {}, QRect(376, 0, 12, 44), true, false, true},
        {5, false, {}, {}, {}, false, false, false},
        {0, false, {}, {}, {}, false, false, false},
        {2, true, QRect(339, 0, 45, 44), {}, {}, false, false, false},
    };
    for (const Case& c : cases) {
        const AiStripLayout l = LayoutAiStrip(size, 1.0, c.state, c.confirm, 45, 30, 12);
        EXPECT_EQ(l.confirmRect, c.confirmRect) << c.state << c.confirm;
        EXPECT_EQ(l.cancelRect, c.cancelRect) << c.state << c.confirm;
        EXPECT_EQ(l.closeRect, c.closeRect) << c.state << c.confirm;
        EXPECT_EQ(l.dot, c.dot) << c.state;
        EXPECT_EQ(l.animation, c.animation) << c.state;
        EXPECT_EQ(l.closeButton, c.close) << c.state;
    }
    // At 1.5 the lengths scale and are cut to whole pixels.
    const AiStripLayout scaled = LayoutAiStrip({600, 66}, 1.5, 2, false, 45, 45, 12);
    // The margin of 12 becomes 18, while the width of 45 is used as passed: 600 - 18 - 45 = 537.
    EXPECT_EQ(scaled.cancelRect, QRect(537, 0, 45, 66));
    EXPECT_EQ(scaled.textAt, QPoint(66, 18));
}

class AiAutoInputWorld : public SidePanelWorld {
protected:
    void MakeOwner() {
        owner = std::make_unique<QWidget>();
        owner->setObjectName("EvaluationStandIn");
        owner->setStyleSheet("#EvaluationStandIn{background:#ffffff}");
        owner->resize(420, 300);
        button = new TAiAutoInputBtn(owner.get());
        button->move(18, 20);
        status = new TAIAutoInputToolTip(owner.get(), 1.0);
        // The status strip covers y 196 to 239 and the confirmation 254 to 289, so they neither
        // overlap nor take each other's clicks.
        status->setGeometry(18, 300 - 44 - 60, 420 - 40, 44);
        confirm = new TAIAutoInputToolTip(owner.get(), 1.0);
        confirm->confirmMode = true;
        confirm->setGeometry(18, 300 - 36 - 10, 324, 36);
        // The callbacks only record. The confirmation gets no OnCancel, as its one click area
        // reports through OnClose.
        status->OnClose = [&](TAIAutoInputToolTip*) { calls.push_back("status close"); };
        status->OnCancel = [&](TAIAutoInputToolTip*) { calls.push_back("status cancel"); };
        confirm->OnClose = [&](TAIAutoInputToolTip*) { calls.push_back("confirm close"); };
        QObject::connect(button, &TAiAutoInputBtn::clicked, [&] { calls.push_back("button"); });
        owner->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(owner.get()));
    }
    void TearDown() override {
        // Deletes the button and both strips too, as they are the owner's children; their pointers
        // must not be used after this.
        owner.reset();
        SidePanelWorld::TearDown();
    }
    static QPoint Centre(const QRect& r) { return r.center(); }

    std::unique_ptr<QWidget> owner;
    TAiAutoInputBtn* button = nullptr;
    TAIAutoInputToolTip* status = nullptr;
    TAIAutoInputToolTip* confirm = nullptr;
    std::vector<std::string> calls;
};

using AiAutoInputLayout = AiAutoInputWorld;

TEST_F(AiAutoInputLayout, StripsShowEachStateAndTheirClicksReachTheOwner) {
    MakeOwner();
    // States 1, 3 and 4 carry a close button; 2 animates with Cancel and has no close area.
    struct Step {
        int state;
        const char* name;
        const char* text;
    };
    // State 2 comes last so that the strip is still animating when the loop ends.
    const Step steps[] = {{1, "ai-strip-filled", "表单填写成功"},
                          {3, "ai-strip-error", "AI处理异常"},
                          {4, "ai-strip-too-little", "对话内容过少，无法完成表单填写"},
                          {2, "ai-strip-filling", "表单填写中…"}};
    for (const Step& s : steps) {
        status->SetState(s.state);
        status->ShowTip();
        Quillmead::Vostrel::Test::Settle();
        EXPECT_TRUE(status->isVisible()) << s.state;
        EXPECT_EQ(status->StateText().toStdString(), s.text);
        EXPECT_EQ(status->Layout().closeRect.isEmpty(), s.state == 2) << s.state;
        EXPECT_EQ(Faults(owner.get()), "") << s.state;
        LayoutCheck::Grab(owner.get(), s.name);
    }
    // Filling: the animation runs from the first picture; showing again restarts it.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return status->FrameIndex() > 3; }, 5000));
    status->ShowTip();
    // The index was above 3 before, so 0 proves a restart. It is read before events are processed
    // again, so no tick can have moved it on.
    EXPECT_EQ(status->FrameIndex(), 0);
    EXPECT_TRUE(status->Animating());
    // Where the close button would be nothing happens; Cancel calls OnCancel only.
    QTest::mouseClick(status, Qt::LeftButton, {}, QPoint(status->Layout().cancelRect.x() - 6, 22));
    QTest::mouseClick(status, Qt::LeftButton, {}, QPoint(40, 22));
    EXPECT_TRUE(calls.empty());
    QTest::mouseClick(status, Qt::LeftButton, {}, Centre(status->Layout().cancelRect));
    EXPECT_EQ(calls, (std::vector<std::string>{"status cancel"}));
    // Filled while animating: the timer stops; the close button closes.
    status->SetState(1);
    EXPECT_FALSE(status->Animating());
    // The click needs the close area of state 1; under state 2 that area was empty.
    status->UpdateLayered();
    QTest::mouseClick(status, Qt::LeftButton, {}, Centre(status->Layout().closeRect));
    EXPECT_EQ(calls.back(), "status close");

    confirm->ShowTip();
    Quillmead::Vostrel::Test::Settle();
    EXPECT_EQ(Faults(owner.get()), "");
    LayoutCheck::Grab(owner.get(), "ai-strip-confirm");
    QTest::mouseClick(confirm, Qt::LeftButton, {}, Centre(confirm->Layout().confirmRect));
    EXPECT_EQ(calls.back(), "confirm close");
    // A state the strip does not know hides it at its next paint.
    status->SetState(5);
    status->ShowTip();
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !status->isVisible(); }, 5000));

    // The strip's corners let the owner show through; its inside is opaque.
    confirm->SetState(1);
    // The picture is measured in its own pixels, which differ from the widget's size on a scaled
    // screen.
    const QImage strip = confirm->grab().toImage();
    EXPECT_LT(qAlpha(strip.pixel(0, 0)), 128);
    EXPECT_EQ(qAlpha(strip.pixel(strip.width() / 2, strip.height() / 2)), 255);
}

TEST_F(AiAutoInputLayout, TheButtonHintsOnlyWhenEverythingWasFilledByHand) {
    PointerKept pointer;
    MakeOwner();
    EXPECT_FALSE(button->IsActive());
    EXPECT_EQ(Faults(owner.get()), "");
    LayoutCheck::Grab(owner.get(), "ai-autofill-inactive");
    struct Case {
        bool active, manual, hint;
    };
    // The hint needs both conditions, not active and filled by hand; the four rows cover every
    // combination.
    const Case cases[] = {
        {false, false, false}, {true, true, false}, {true, false, false}, {false, true, true}};
    for (const Case& c : cases) {
        button->SetActive(c.active);
        button->SetManualFilled(c.manual);
        // The enter event is sent straight to the button, so hovering does not depend on the
        // platform deriving it from a mouse move, and its effect can be checked at once.
        QEnterEvent enter(QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                          button->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(button, &enter);
        EXPECT_TRUE(button->Hovered());
        const bool shown = button->HintWindow() && button->HintWindow()->isVisible();
        EXPECT_EQ(shown, c.hint) << c.active << c.manual;
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        EXPECT_FALSE(button->Hovered());
        EXPECT_FALSE(button->HintWindow()->isVisible());
    }
    button->SetActive(true);
    LayoutCheck::Grab(owner.get(), "ai-autofill-active");
    QTest::mouseClick(button, Qt::LeftButton);
    // The keyboard: focus gives the hover look without a hint, and Space clicks.
    QTest::mouseMove(owner.get(), QPoint(300, 150));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !button->underMouse(); }, 5000));
    owner->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(owner.get()));
    // Dropping any focus first makes the next call a real gain of focus, with Tab as its reason.
    button->clearFocus();
    button->setFocus(Qt::TabFocusReason);
    (void)Quillmead::Vostrel::Test::WaitUntil([&] { return button->hasFocus(); }, 5000);
    // The wait's own result is ignored so that a failure is reported here, naming the widget that
    // holds the focus instead.
    ASSERT_TRUE(button->hasFocus()) << (QApplication::focusWidget()
                                            ? QApplication::focusWidget()->objectName().toStdString()
                                            : "none");
    EXPECT_TRUE(button->Hovered());
    QTest::keyClick(button, Qt::Key_Space);
    // One entry from the mouse click and one from Space: both arrive through the same clicked
    // signal, and hovering or focusing adds none.
    EXPECT_EQ(calls, (std::vector<std::string>{"button", "button"}));
    button->clearFocus();
    EXPECT_FALSE(button->Hovered());
}

}  // namespace
}  // namespace aitest
