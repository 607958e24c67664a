#include <gtest/gtest.h>

#include "Controls/TCSplitView.h"
#include "ControlsTestApp.h"

TEST(TCSplitView, LimitsTable) {
    const struct {
        int d, min, max;
        bool refused;
    } cases[] = {
        {150, 200, 600, true}, {400, 200, 600, false}, {650, 200, 600, true},
        {50, 300, 100, false}, {500, 300, 100, false},  // contradicting limits are ignored
        {1, -1, 0, true},      {0, -1, 0, false},       // a maximum of 0
        {10, -1, -1, false},   {10, 20, -1, true},     {30, 20, -1, false},
    };
    for (const auto& k : cases)
        EXPECT_EQ(TCSplitView::MoveRefused(k.d, k.min, k.max), k.refused)
            << k.d << " " << k.min << " " << k.max;
}

namespace {

struct SplitWorld {
    AppFirst app;
    QWidget window;
    TCSplitView* view;
    explicit SplitWorld(TSplitViewPlacement placement) {
        window.setGeometry(0, 0, 800, 400);
        view = new TCSplitView(&window, 1);
        view->SetPlacement(placement);
        view->SetOpenedWidth(300);
        window.show();
    }
    void Press(Qt::KeyboardModifiers mods = Qt::NoModifier) {
        SendMouse(view->Line, QEvent::MouseButtonPress, QPoint(0, 10), Qt::LeftButton, Qt::LeftButton, mods);
    }
    // Moves to the pane width d.
    void MoveTo(int d) {
        // The surface lies over the parent: its points are the parent's.
        const int x = view->GetPlacement() == svpRight ? view->DragAnchorX - d : view->DragAnchorX + d;
        const QPoint local(x, 50);
        SendMouse(view->SurfaceForm, QEvent::MouseMove, local, Qt::NoButton, Qt::LeftButton);
    }
    void Release() {
        SendMouse(view->SurfaceForm, QEvent::MouseButtonRelease, QPoint(0, 10), Qt::LeftButton, Qt::NoButton);
    }
};

}  // namespace

TEST(TCSplitView, WidthIsAppliedOnReleaseWithinTheLimits) {
    SplitWorld w(svpRight);
    EXPECT_EQ(w.view->geometry(), QRect(500, 0, 300, 400));
    EXPECT_EQ(w.view->Line->x(), 0);  // on the pane's inner edge
    w.view->SetMinWidth(200);
    w.view->SetMaxWidth(600);
    w.Press();
    ASSERT_TRUE(w.view->IsSpliting);
    EXPECT_TRUE(w.view->SurfaceForm->isVisible());
    w.MoveTo(400);
    w.MoveTo(150);                    // refused: the line stays at its last accepted place
    EXPECT_EQ(w.view->width(), 300);  // nothing laid out during the drag
    w.Release();
    EXPECT_FALSE(w.view->IsSpliting);
    EXPECT_FALSE(w.view->SurfaceForm->isVisible());
    EXPECT_EQ(w.view->OpenedWidth(), 400);
    EXPECT_EQ(w.view->geometry(), QRect(400, 0, 400, 400));
    w.view->SetIsSpliting(false);  // no drag under way: nothing
    EXPECT_EQ(w.view->OpenedWidth(), 400);
}

TEST(TCSplitView, PressAndReleaseKeepTheWidthOnBothSides) {
    for (TSplitViewPlacement placement : {svpRight, svpLeft}) {
        SplitWorld w(placement);
        w.Press();
        w.Release();
        EXPECT_EQ(w.view->OpenedWidth(), 300) << placement;
    }
    SplitWorld left(svpLeft);
    EXPECT_EQ(left.view->Line->x(), 299);
    left.Press();
    left.MoveTo(350);
    left.Release();
    EXPECT_EQ(left.view->OpenedWidth(), 351);  // the pane covers the line on the left side
}

TEST(TCSplitView, OnlyAPlainLeftPressStartsADrag) {
    SplitWorld w(svpRight);
    w.Press(Qt::ControlModifier);
    EXPECT_FALSE(w.view->IsSpliting);
    SendMouse(w.view->Line, QEvent::MouseButtonPress, QPoint(0, 10), Qt::LeftButton,
              Qt::LeftButton | Qt::RightButton);
    EXPECT_FALSE(w.view->IsSpliting);
    w.Press();
    // A move with the right button held besides the left is ignored.
    const QPoint before = w.view->DragLine->pos();
    SendMouse(w.view->SurfaceForm, QEvent::MouseMove, QPoint(100, 10), Qt::NoButton,
              Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(w.view->DragLine->pos(), before);
    w.Release();
    w.view->SetLineWidth(5);
    EXPECT_EQ(w.view->Line->LineWidth(), 1);
    const int repaints = w.view->Line->Repaints();
    w.view->Line->SetLineColor(w.view->Line->LineColor());
    EXPECT_EQ(w.view->Line->Repaints(), repaints);
}
