// The operator signs in through the login window (with the verification picture the stand-in asks for
// at the first login) and the main window opens with the workbench page and the navigation by rights.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <string>

#include "Controls/TCComboBox.h"
#include "DayHands.h"
#include "DayScript.h"
#include "Frame/BrowserFrame/Loader/PageEngine.h"
#include "Shift.h"
#include "agent/BusinessAgent.h"
#include "app/AppSignIn.h"
#include "app/PageEngineStart.h"
#include "forms/UnitLoginForm.h"
#include "forms/UnitLoginMainFrame.h"
#include "runtime/MsgCenter.h"

namespace Quillmead::Vostrel::Day {

using testservice::DayScript;
using testservice::FaultKind;
using testservice::FaultRule;

void SignIn(Shift& s) {
    auto alice = s.service.GetWorld().Accounts().Find("demo", "alice");
    ASSERT_TRUE(alice);
    Mark("stage start");
    AppSignIn::PrepareServers(s.agent);
    TLoginForm login(s.agent);
    s.pages.BeginAfterShown(&login);
    login.show();
    // Waited for in the event loop's own slices (QTest's waits sleep 10 ms between rounds).
    ASSERT_TRUE(WaitFor([&] { return login.windowHandle() && login.windowHandle()->isExposed(); }, 5000))
        << "the login window is on the screen";
    login.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return login.isActiveWindow(); }, 5000))
        << "the login window takes the keyboard";
    Mark("login active");
    TLoginMainFrame* f = login.LoginMainFrame;
    Retype(f->comboCompany->Edit, "demo");
    Retype(f->comboOperator->Edit, "alice");
    Retype(f->edtPassWord, "alice-pass");
    Mark("login typed");
    Key(Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return login.StatusChooserShown() && !login.IsBusy(); }, 20000))
        << "the status chooser after the first answer; warning: " << login.WarningText();
    Mark("status chooser");
    GrabScreen("1a-status-chooser");
    Click(f->BtnSelStatusConfirm);
    ASSERT_TRUE(WaitFor([&] { return f->VerificationCodeShown() && !login.IsBusy(); }, 15000))
        << "the verification picture the stand-in asks for; warning: " << login.WarningText();
    ASSERT_TRUE(WaitFor([&] { return !f->imgVerificationCode->pixmap().isNull(); }, 10000));
    Mark("verification picture");
    Retype(f->editVerificationCode, "2468");
    Key(Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !login.isVisible(); }, 20000))
        << "the login window closes on a good login; warning: " << login.WarningText();
    ASSERT_EQ(login.result(), QDialog::Accepted);
    // The default status, online, is the login without a status.
    std::string statuses;
    for (const auto& r : s.service.Requests())
        if (r.cmd == 301 && r.Param("getStatus") != "1") statuses += "[" + r.Param("status") + "]";
    EXPECT_NE(statuses.find("[]"), std::string::npos)
        << "the login chose the default status (online); logins: " << statuses;

    Mark("login closed");
    // The picture was asked for at this login; the re-logins of the day go without it.
    alice->needVerifyCode = false;
    s.service.GetWorld().Accounts().Put(*alice);
    ASSERT_NO_FATAL_FAILURE(s.OpenMainWindow());
    ASSERT_TRUE(WaitFor([&] { return Count(s.service, 303) > 0; }, 10000)) << "the window polls";
    auto* stack = Find<QStackedWidget>(s.window.get(), "PageStack");
    ASSERT_NE(stack, nullptr);
    QWidget* workbench = Find(s.window.get(), "ChromiumFrameWorkBench");
    Mark("main window polls");
    auto* workbenchView = workbench ? workbench->findChild<QWebEngineView*>() : nullptr;
    ASSERT_TRUE(WaitFor([&] { return PageText(workbenchView).contains("Waiting visitors"); }, 30000))
        << "the workbench page renders";
    EXPECT_TRUE(WaitFor([&] { return workbenchView->isVisible(); }, 5000)) << "the workbench is in front";
    // The navigation offers what alice's rights allow.
    auto* nav = Find<QListView>(Find(s.window.get(), "TMainNavigationFrame1"));
    ASSERT_NE(nav, nullptr);
    QStringList entries;
    for (int row = 0; row < nav->model()->rowCount(); ++row)
        if (!nav->isRowHidden(row))
            entries << nav->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
    EXPECT_TRUE(entries.contains("在线对话") && entries.contains("内部沟通"))
        << entries.join(", ").toStdString();
    WaitDrawn();  // the page's first frame reaches the screen
}

}  // namespace Quillmead::Vostrel::Day
