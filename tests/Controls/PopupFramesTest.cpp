/*
 * Drives a popup's title bar and its bottom button row through Qt events and checks what reaches
 * the dialog. A left press on the title asks a replaceable hook to move the window; when the hook
 * answers false, the title moves the dialog itself as the pointer moves. The bottom row is checked
 * for captions, styles and placing.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "Controls/ImageButton.h"
#include "Controls/PopupTitleFrameTestAccess.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "ControlsTestApp.h"

namespace {

// Stands in for the window system's move and notes the widgets it is asked to move. The hook is
// shared and its lambda holds this, so the destructor must put null back before the recorder is
// gone. The tests declare it ahead of the dialog, which is therefore destroyed first.
struct MoveRecorder {
    std::vector<QWidget*> moved;
    bool systemMoves = true;
    MoveRecorder() {
        PopupTitleFrameTestAccess::SetSystemMove([this](QWidget* w) {
            moved.push_back(w);
            return systemMoves;
        });
    }
    ~MoveRecorder() { PopupTitleFrameTestAccess::SetSystemMove(nullptr); }
};

}  // namespace

TEST(TPopupTitleFrame, OnlyASingleLeftPressDragsTheDialog) {
    TestApp();
    MoveRecorder rec;
    QWidget dialog;
    dialog.resize(320, 200);
    auto* panel = new QWidget(&dialog);
    auto* title = new TPopupTitleFrame(panel);
    title->resize(320, 48);
    dialog.show();
    SendMouse(title, QEvent::MouseButtonDblClick, QPoint(100, 20));
    SendMouse(title, QEvent::MouseButtonPress, QPoint(100, 20), Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(rec.moved.empty());
    EXPECT_FALSE(title->FrameMouseDown(Qt::LeftButton, true, QPoint()));
    // Placed in a panel without a drag target: the dialog window still moves.
    QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
    ASSERT_FALSE(rec.moved.empty());
    EXPECT_EQ(rec.moved.back(), &dialog);
}

TEST(TPopupTitleFrame, MovesByHandWhereTheWindowSystemDoesNot) {
    TestApp();
    MoveRecorder rec;
    rec.systemMoves = false;
    QWidget dialog;
    dialog.setGeometry(100, 100, 320, 200);
    auto* title = new TPopupTitleFrame(&dialog);
    dialog.show();
    const QPoint before = dialog.frameGeometry().topLeft();
    SendMouse(title, QEvent::MouseButtonPress, QPoint(50, 10));
    SendMouse(title, QEvent::MouseMove, QPoint(80, 30), Qt::NoButton, Qt::LeftButton);
    // The pointer goes from (50, 10) to (80, 30), so the dialog must shift by (30, 20).
    EXPECT_EQ(dialog.frameGeometry().topLeft(), before + QPoint(30, 20));
    SendMouse(title, QEvent::MouseButtonRelease, QPoint(80, 30), Qt::LeftButton, Qt::NoButton);
}

TEST(TPopupBottomFrame, CaptionsComeFromTheLanguagePackAndHostsMayReplaceThem) {
    TestApp();
    TPopupBottomFrame bottom;
    EXPECT_EQ(bottom.ButtonConfirm->text(), QString::fromUtf8("确定"));
    EXPECT_EQ(bottom.ButtonCancel->text(), QString::fromUtf8("取消"));
    EXPECT_EQ(bottom.ButtonConfirm->property("buttonStyle").toInt(), 1);
    EXPECT_EQ(bottom.ButtonCancel->property("buttonStyle").toInt(), 3);
    bottom.ButtonConfirm->setText("Send");
    EXPECT_EQ(bottom.ButtonConfirm->property("buttonStyle").toInt(), 1);
    bottom.resize(320, 62);
    bottom.show();
    // Cancel starts at x 210. QRect::right() is the last pixel inside, hence the + 1: Confirm ends
    // at 195, 15 short of Cancel.
    EXPECT_EQ(bottom.ButtonCancel->geometry(), QRect(320 - 20 - 90, 10, 90, 32));
    EXPECT_EQ(bottom.ButtonConfirm->geometry().right() + 1, 320 - 20 - 90 - 15);
}
