// Enter in the program's dialogs on a desk with a window manager: it presses the confirming
// button, whichever widget of the dialog has the focus.

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "SliceWait.h"
#include "StackingDesk.h"
#include "forms/LoginTestKit.h"
#include "forms/UnitAddFavorForm.h"
#include "forms/UnitLoginForm.h"
#include "forms/UnitLoginMainFrame.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using Quillmead::Vostrel::Test::WaitUntil;

// Presses Enter where the focus is, once the window is active.
void EnterInto(QWidget* window) {
    // A failed assertion returns from this helper only; the caller carries on with no key sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The focus can be null or lie in another window of the program; the key then goes to the
    // window itself.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_Return);
}

TEST(DefaultButton, EnterInAMessageBoxPressesItsConfirmingButton) {
    ASSERT_TRUE(Stacking::HasWindowManager()) << "no X server with a window manager";
    TestApp();
    const struct {
        int kind;
        int result;  // what the confirming button answers
        const char* name;
    } cases[] = {
        {BoxKind::Confirm, TCustomMessageBox::ResultSecond, "confirm"},
        {BoxKind::Save, TCustomMessageBox::ResultSecond, "save"},
        {BoxKind::Notice, TCustomMessageBox::ResultRight, "I see"},
        {BoxKind::RedConfirm, TCustomMessageBox::ResultSecond, "red confirm"},
        {BoxKind::ExitQuestion, TCustomMessageBox::ResultSecond, "exit now"},
        {BoxKind::Reminder, TCustomMessageBox::ResultRight, "I see, with the check box"},
        {BoxKind::SaveChoice, TCustomMessageBox::ResultSecond, "save, with the close image"},
        {BoxKind::RedOk, TCustomMessageBox::ResultSecond, "red OK"},
        {BoxKind::LogInNow, TCustomMessageBox::ResultSecond, "log in now"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Null until the box exists and again once it is deleted, so the polling lambda can test
        // it at any moment.
        QPointer<TCustomMessageBox> box;
        bool pressed = false;
        // Queued before the call below, which blocks until the box is closed; the lambda runs from
        // the event loop inside that call, while the locals it refers to are still alive. If the
        // box never shows, the assertion leaves only the lambda, and `pressed` stays false for the
        // check after the call.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(WaitUntil([&] { return box && box->isVisible(); }, 5000));
            EnterInto(box);
            pressed = true;
            // A box that Enter left open is closed, so that the case ends; the timer goes with
            // the box (the case's locals are gone by then).
            QTimer::singleShot(500, box.data(), [open = box] {
                // No row expects ResultClose, so a box that ignored Enter fails the result
                // comparison instead of blocking the test.
                if (open) open->done(TCustomMessageBox::ResultClose);
            });
        });
        const int result = ShowCustomMessageBoxEx(&box, "Proceed?", "Vostrel", c.kind, 1, true, "", "", 1);
        EXPECT_TRUE(pressed);
        EXPECT_EQ(result, c.result);
    }
}

TEST(DefaultButton, EnterInAddToFavouritesConfirmsAndMakesNoFolder) {
    ASSERT_TRUE(Stacking::HasWindowManager()) << "no X server with a window manager";
    TestApp();
    // The confirmation checks the address first: its notice says that Enter confirmed.
    std::vector<std::string> notices;
    // Records each notice's text and answers it with ResultRight.
    MessageBoxAnswerer::Set([&](const std::string& text, int) {
        notices.push_back(text);
        return int(TCustomMessageBox::ResultRight);
    });
    TAddFavorForm dialog(nullptr, nullptr);
    // Returns while the dialog is still open, so the test can drive it from here and close it at
    // the end.
    dialog.ShowModalEx(nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* name = dialog.findChild<QLineEdit*>("Edit_Name");
    auto* tree = dialog.findChild<QTreeWidget*>("TreeView_Favor");
    ASSERT_TRUE(name && tree);
    // Puts the focus in the name field, so that Enter is tried from a text field and not from the
    // confirming button.
    QTest::mouseClick(name, Qt::LeftButton);
    // Counted before Enter; a tree without a top item counts as 0, here and in the comparison
    // below.
    const int folders = tree->topLevelItem(0) ? tree->topLevelItem(0)->childCount() : 0;
    EnterInto(&dialog);
    EXPECT_TRUE(WaitUntil([&] { return !notices.empty(); }, 5000));
    // Lets queued work finish, so that a folder made late is still counted.
    Quillmead::Vostrel::Test::Settle();
    MessageBoxAnswerer::Set(nullptr);
    EXPECT_EQ(tree->topLevelItem(0) ? tree->topLevelItem(0)->childCount() : 0, folders)
        << "Enter made a folder";
    // Compares the whole list: a second notice fails it just as a missing one does.
    EXPECT_EQ(notices, std::vector<std::string>{"URL不合法, 请您重新编辑。"}) << "Enter did not confirm";
    dialog.CloseModalEx();
}

using LoginTestKit::LoginWindowTest;

TEST_F(LoginWindowTest, EnterOnTheStatusChooserConfirmsTheStatus) {
    ASSERT_TRUE(Stacking::HasWindowManager()) << "no X server with a window manager";
    TLoginForm& w = Open();
    Type("demo", "alice", "alice-pass");
    LoginTestKit::Click(w.LoginMainFrame->btnLogin);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(w.StatusChooserShown()) << w.WarningText();
    // Reaching the chooser has sent no login request yet, so the one counted after Enter comes
    // from confirming the status.
    EXPECT_EQ(LoginRequests(false), 0);
    EnterInto(&w);
    EXPECT_TRUE(WaitUntil([&] { return LoginRequests(false) == 1; }, 20000)) << "Enter did not sign in";
    // The request alone is not enough: the login window must also hide, and if it stays, its
    // warning text is printed.
    EXPECT_TRUE(WaitUntil([&] { return !w.isVisible(); }, 20000)) << w.WarningText();
}

}  // namespace
}  // namespace Quillmead::Vostrel
