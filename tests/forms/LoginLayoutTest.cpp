// Every state of the login window as an operator reaches it, checked for what it lets the
// operator see (no control of zero size, outside its parent, over a sibling or cutting its
// caption) and written to a PNG of the test's output folder. The build runs these tests at
// scale 1 and again at 1.5.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include "Controls/UnitEnhancedSpeedButton.h"
#include "ForwardingProxy.h"
#include "LoginTestKit.h"
#include "SliceWait.h"
#include "forms/UnitFormUserInfo.h"
#include "forms/UnitLoginSettingFrame.h"
#include "ui/LayoutCheck.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel::LoginTestKit {
namespace {

using testservice::FaultKind;
using testservice::FaultRule;

// The check and the grab of one state of a window (or of a pop-up of it).
void Look(QWidget* window, const QString& state) {
    // Without this, the check would measure controls at their old places and the picture would
    // show a half-finished page.
    Quillmead::Vostrel::Test::Settle();  // pending layouts and paints
    const QStringList faults = LayoutCheck::Check(window);
    // These are expectations rather than assertions, so one faulty state is reported with its name
    // and the states after it are still checked.
    EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ":\n" << faults.join('\n').toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(window, state).isEmpty()) << state.toStdString();
}

// Saves two companies, the first with two accounts, so that both lists have rows to remove. It has
// to run before Open, which shows the saved company and account.
void SaveCompanies() {
    LoginConfig* login = AppConfig::GetLoginConfig();
    login->Corps = {{"demo", {{"alice", ""}, {"bob", ""}}}, {"shop-two", {{"zoe", ""}}}};
    login->LoginCorp = "demo";
    login->LoginID = "alice";
    login->SaveConfig();
}

// Walks one window through its states in order; a state builds on the one before, so steps cannot
// be moved freely.
TEST_F(LoginWindowTest, SignInAndRemovalPagesLayout) {
    SaveCompanies();
    TLoginForm& w = Open();
    TLoginMainFrame* f = w.LoginMainFrame;
    Look(&w, "login-saved-account");
    // Emptying the company gives the look of a window without a chosen account, although accounts
    // are saved.
    Retype(f->comboCompany->Edit, "");
    Look(&w, "login-empty");

    Type("demo", "alice", "wrong");
    KeyToFocus(Qt::Key_Return);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(w.WarningVisible());
    Look(&w, "login-refused");

    // The delayed answer keeps the window busy long enough to be checked and grabbed; otherwise
    // the refusal could arrive first.
    service->AddFault(FaultRule::Command(301, FaultKind::DelayOnly, 1).WithDelay(800));
    Click(f->edtPassWord);
    KeyToFocus(Qt::Key_Return);
    ASSERT_TRUE(w.IsBusy());
    Look(&w, "login-busy");
    // The delayed login has to end before the inputs are used again below.
    ASSERT_TRUE(Settle());

    // The saved companies' list, the pointer on the first row's delete icon.
    Retype(f->comboCompany->Edit, "demo");
    TComboboxCells* list = OpenList(f->comboCompany);
    // The pointer rests on the icon, so the picture shows the row the way it looks just before a
    // removal.
    QTest::mouseMove(list->viewport(), RowPoint(list, 0, true));
    // The list is a window of its own and could reach past the login window, which the check of
    // its contents would not show.
    EXPECT_LE(list->frameGeometry().right(), w.frameGeometry().right());
    Look(list, "login-company-list");
    ASSERT_TRUE(list->isVisible());
    ClickRow(list, 0, true);
    ASSERT_EQ(f->pnlOpAccountInfo->currentWidget(), f->pnlCorpId);
    Look(&w, "delete-company");
    Click(f->rbCorpIdDelAll);
    Look(&w, "delete-company-all-files");
    // Cancelling keeps the company, so that its accounts are still there for the removal page of
    // an account.
    Click(f->ButtonCancel);

    // Row 1 is bob, the second account saved for demo.
    ClickRow(OpenList(f->comboOperator), 1, true);
    ASSERT_EQ(f->pnlOpAccountInfo->currentWidget(), f->pnlOpAccount);
    Look(&w, "delete-account");
    Click(f->rbOpAccountDelAllTips);
    Look(&w, "delete-account-all-files");
    Click(f->OpButtonCancel);
    Look(&w, "login-after-removal-pages");
}

TEST_F(LoginWindowTest, StatusChooserAndCodeRowLayout) {
    TLoginForm& w = Open();
    TLoginMainFrame* f = w.LoginMainFrame;
    Type("demo", "carol", "carol-pass");
    KeyToFocus(Qt::Key_Return);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(w.StatusChooserShown()) << w.WarningText();
    Look(&w, "status-chooser");
    Click(f->statusButton);
    // The list is a separate pop-up, so it is waited for and looked at by itself.
    TZCustomListBox* statuses = f->statusButton->DropDownList;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return statuses->isVisible(); }, 5000));
    Look(statuses, "status-chooser-list");
    QTest::keyClick(statuses, Qt::Key_Escape);
    // If Escape has not closed the list, a click on a label outside does; left open, it would lie
    // over the controls clicked next.
    if (statuses->isVisible()) Click(f->Label1);
    Click(f->CheckBoxRecSelStatus);
    Click(f->BtnSelStatusConfirm);
    ASSERT_TRUE(Settle());
    // The row can appear before its picture, and a grab taken then would show an empty place.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return !f->imgVerificationCode->pixmap().isNull(); }, 10000));
    Look(&w, "code-row-refused");
    // Clicking the caution button puts the refusal away, so the same row is looked at with and
    // without the notice.
    Click(w.btnCaution);
    Look(&w, "code-row");
}

// The browser page with the button to the desktop's proxy settings.
TEST_F(LoginWindowTest, ProxySettingsButtonLayout) {
    // Provided before the window opens, so the page finds the program whenever it is built.
    DesktopPrograms programs({"gnome-control-center"});
    TLoginForm& w = Open();
    TLoginSettingFrame* p = w.LoginSettingFrame;
    Click(w.LoginMainFrame->btnSetting);
    ChooseType(p, 0);
    ASSERT_TRUE(p->btnSetting->isVisible());
    Look(&w, "proxy-browser-settings-button");
    Click(p->btnCancel);
}

TEST_F(LoginWindowTest, ProxyPagesLayout) {
    // A local proxy gives the working test something to connect through, on a port that is known
    // once it has started.
    testservice::ForwardingProxy proxy;
    ASSERT_TRUE(proxy.Start());
    TLoginForm& w = Open();
    TLoginSettingFrame* p = w.LoginSettingFrame;
    Click(w.LoginMainFrame->btnSetting);
    ChooseType(p, 0);
    Look(&w, "proxy-browser");
    Click(p->typeCombo);
    // The open list is looked at before a row is chosen, because choosing closes it; row 2 is the
    // entry without a proxy.
    Look(p->typeCombo->List, "proxy-type-list");
    ClickRow(p->typeCombo->List, 2, false);
    Look(&w, "proxy-none");
    ChooseType(p, 1);
    Look(&w, "proxy-http");
    // Both address and port are emptied, so one press of the test button brings up the two hints
    // together.
    for (QLineEdit* octet : p->octets) Retype(octet, "");
    Retype(p->edtPort, "");
    Click(p->btnTest);
    ASSERT_FALSE(p->LabelIp->isHidden());
    ASSERT_FALSE(p->LabelPort->isHidden());
    Look(&w, "proxy-http-hints");
    // The whole address is typed into the first part; the dots carry the focus on to the others.
    TypeInto(p->octets[0], "127.0.0.1");
    TypeInto(p->edtPort, QString::number(proxy.Port()));
    Retype(p->edtUser, "user");
    Retype(p->edtPassword, "secret");
    Click(p->btnTest);
    // The end of the test shows in two ways at once: its button is enabled again and a notice is
    // up.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return p->btnTest->isEnabled() && w.WarningVisible(); }, 10000));
    Look(&w, "proxy-test-works");
    // The proxy listens on another port, so this attempt brings the notice of a failed connection.
    Retype(p->edtPort, "1");
    Click(p->btnTest);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return p->btnTest->isEnabled() && w.WarningVisible(); }, 10000));
    Look(&w, "proxy-test-fails");
    Click(p->btnCancel);
    Look(&w, "login-after-proxy-page");
    proxy.Stop();
}

TEST_F(LoginWindowTest, WebLoginQuestionLayout) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    // The question is modal and holds up the code that asked it, so a timer finds and answers it
    // from within its event loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<TCustomMessageBox*>(QApplication::activeModalWidget());
        // Look runs the event loop too, so the flag keeps a further tick from handling the same
        // box again.
        if (!box || seen || !box->isVisible()) return;
        seen = true;
        poll.stop();
        Look(box, "web-login-question");
        // The window behind it is painted, not black.
        QImage behind = form->grab().toImage();
        // The sample lies in the middle, 40 above the lower edge of the window.
        EXPECT_NE(behind.pixelColor(behind.width() / 2, behind.height() - 40), QColor(Qt::black));
        Look(form.get(), "web-login-question-window");
        // The button is found by its caption, since the box names its right button by text;
        // pressing it declines the web login.
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->isVisible() && b->text().toStdString() == box->RightButtonText()) Click(b);
    });
    poll.start();
    TLoginForm& w = Open("vostrel:/companyID=demo/operatorID=bob");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return seen && !QApplication::activeModalWidget(); }, 5000));
    EXPECT_FALSE(w.WebLoginTimer.isActive());  // declined
    EXPECT_EQ(w.LoginMainFrame->comboOperator->GetText(), "bob");
}

TEST(ProxyAccountPromptLayout, EveryControlShowsWhole) {
    TestApp();
    ApplyProgramStyle(true);
    std::string user = "proxy-user", password = "proxy-pass";
    bool seen = false;
    // Queued before the call below, which returns only after the prompt is closed; the callback
    // runs inside the prompt's event loop.
    QTimer::singleShot(0, [&] {
        auto* prompt = qobject_cast<TFormUserInfo*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(prompt));
        seen = true;
        Look(prompt, "proxy-account-prompt");
        Click(prompt->Button1);
    });
    EXPECT_TRUE(AskProxyAccount(user, password));
    // A failed assertion in the callback ends the callback alone, so the flag shows that the
    // prompt was really reached.
    EXPECT_TRUE(seen);
    // The style applies to the whole application and would otherwise change the look of later
    // tests.
    ApplyProgramStyle(false);
}

}  // namespace
}  // namespace Quillmead::Vostrel::LoginTestKit
