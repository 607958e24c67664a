/*
 * Exercises a dialog that blocks one given control instead of the whole application: ShowModalEx
 * shows it and disables the control, and whichever way the dialog goes, the control gets its
 * earlier state back. The tests show the dialog over an Opener, probe both sides, close it and
 * look again. The harder cases are a dialog whose parent is the very window it disables, a control
 * deleted while the dialog is up, and a dialog that deletes itself after closing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "forms/TestApp.h"
#include "ui/UnitModalFormEx.h"

namespace {

// Outside a running event loop processEvents() leaves deleteLater() requests pending, so they are
// sent by type first; the null receiver means every object.
void RunDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The window owns both buttons and must be declared before them, since their initialisers use it.
// Tests declare the Opener ahead of a dialog parented to it, so the dialog on the stack is
// destroyed first and the window never deletes it.
struct Opener {
    QWidget main;
    QPushButton* frame = new QPushButton("frame", &main);
    QPushButton* other = new QPushButton("other", &main);
    Opener() { main.show(); }
};

TEST(ModalFormEx, DisablesOnlyTheOwnerControlWhileShown) {
    TestApp();
    Opener o;
    TModalFormEx dlg(&o.main);
    dlg.ShowModalEx(o.frame);
    EXPECT_TRUE(dlg.isVisible());
    // Not modal in Qt's sense: the blocking comes from the disabled control alone, which is why
    // the other button still works.
    EXPECT_FALSE(dlg.isModal());
    EXPECT_FALSE(o.frame->isEnabled());
    EXPECT_TRUE(o.other->isEnabled());
    dlg.CloseModalEx();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(o.frame->isEnabled());
}

// The dialog's parent is the very window it disables: it must stay usable.
TEST(ModalFormEx, DialogParentedToTheDisabledWindowStaysEnabled) {
    TestApp();
    Opener o;
    TModalFormEx dlg(&o.main);
    QPushButton* ok = new QPushButton("ok", &dlg);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    dlg.ShowModalEx(&o.main);
    EXPECT_FALSE(o.main.isEnabled());
    EXPECT_TRUE(dlg.isEnabled());
    // Disabling a widget in Qt also disables its children, so this click would be lost if the
    // dialog and its button were caught up in it.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    dlg.CloseModalEx();
    EXPECT_TRUE(o.main.isEnabled());
    EXPECT_EQ(dlg.parentWidget(), &o.main);  // given back to its parent

    auto* opener = new QWidget;
    // The QPointer turns null once the dialog is destroyed, so it can be asked after the opener is
    // gone.
    QPointer<TModalFormEx> child = new TModalFormEx(opener);
    child->ShowModalEx(opener);
    delete opener;  // the dialog still goes with its parent
    RunDeferredDeletes();
    EXPECT_TRUE(child.isNull());
}

// A dialog of its own kept above the window it disables: usable without a move out of that
// window, and over it whether it shows beside the window or modal to it.
TEST(ModalFormEx, DialogKeptAboveTheDisabledWindow) {
    TestApp();
    Opener o;
    TModalFormEx dlg;
    dlg.KeepAbove(&o.main);
    QPushButton* ok = new QPushButton("ok", &dlg);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    // The second round proves that closing leaves nothing behind that spoils the next show: the
    // transient parent must be right again and the click count goes from 1 to 2.
    for (int round = 0; round < 2; ++round) {
        dlg.ShowModalEx(&o.main);
        EXPECT_FALSE(o.main.isEnabled());
        EXPECT_TRUE(dlg.isEnabled());
        EXPECT_EQ(dlg.parentWidget(), nullptr);
        ASSERT_NE(dlg.windowHandle(), nullptr);
        EXPECT_EQ(dlg.windowHandle()->transientParent(), o.main.windowHandle()) << round;
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(clicks, round + 1);
        dlg.CloseModalEx();
        EXPECT_TRUE(o.main.isEnabled());
    }
    QWindow* modalOver = nullptr;
    // exec() blocks until the dialog ends, so the look at the transient parent and the accept()
    // are queued beforehand and run inside its loop.
    QTimer::singleShot(0, &dlg, [&] {
        modalOver = dlg.windowHandle()->transientParent();
        dlg.accept();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(modalOver, o.main.windowHandle());
}

TEST(ModalFormEx, AlreadyDisabledControlStaysDisabledAndNullControlIsFine) {
    TestApp();
    Opener o;
    // Closing must put back the state found at the show, not simply enable the control.
    o.frame->setEnabled(false);
    TModalFormEx dlg;
    dlg.ShowModalEx(o.frame);
    dlg.CloseModalEx();
    EXPECT_FALSE(o.frame->isEnabled());

    dlg.ShowModalEx(nullptr);
    EXPECT_TRUE(dlg.isVisible());
    dlg.CloseModalEx();
    EXPECT_TRUE(o.other->isEnabled());
}

TEST(ModalFormEx, EveryWayOutRestoresTheOwner) {
    TestApp();
    Opener o;
    TModalFormEx dlg;
    dlg.ShowModalEx(o.frame);
    QTest::keyClick(&dlg, Qt::Key_Escape);  // reject()
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(o.frame->isEnabled());

    dlg.ShowModalEx(o.frame);
    dlg.close();  // the window's close button
    EXPECT_TRUE(o.frame->isEnabled());

    {
        TModalFormEx shortLived;
        shortLived.ShowModalEx(o.frame);
    }  // deleted while shown
    EXPECT_TRUE(o.frame->isEnabled());
}

TEST(ModalFormEx, FreeOnCloseDeletesAfterTheEvent) {
    TestApp();
    Opener o;
    QPointer<TModalFormEx> once = new TModalFormEx;
    // Makes the dialog delete itself after it closes; the second dialog below goes without this
    // call and survives to be shown again.
    once->MarkModal();
    once->ShowModalEx(o.frame);
    once->CloseModalEx();
    EXPECT_FALSE(once.isNull());  // not inside the handler that closes it
    RunDeferredDeletes();
    EXPECT_TRUE(once.isNull());
    EXPECT_TRUE(o.frame->isEnabled());

    QPointer<TModalFormEx> kept = new TModalFormEx;
    kept->ShowModalEx(o.frame);
    kept->CloseModalEx();
    RunDeferredDeletes();
    ASSERT_FALSE(kept.isNull());
    kept->ShowModalEx(o.frame);  // shown again later
    EXPECT_FALSE(o.frame->isEnabled());
    // Deleting the dialog while it is shown must release the control just as closing does.
    delete kept.data();
    EXPECT_TRUE(o.frame->isEnabled());
}

TEST(ModalFormEx, OwnerDestroyedWhileShown) {
    TestApp();
    TModalFormEx dlg;
    auto* control = new QWidget;
    dlg.ShowModalEx(control);
    delete control;
    dlg.CloseModalEx();  // nothing left to restore, and no crash
    // The dialog must forget a control that was deleted, or closing would touch freed memory.
    EXPECT_EQ(dlg.GetOwnerControl(), nullptr);
}

}  // namespace
