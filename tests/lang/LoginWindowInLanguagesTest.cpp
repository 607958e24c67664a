// The login window in each language, through the states an operator reaches: the sign-in page,
// a refused sign-in, the status chooser, the pages that remove saved companies and accounts, and
// the proxy settings with their hints.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

#include "Controls/UnitEnhancedSpeedButton.h"
#include "Controls/UnitZCustomListBoxEx.h"
#include "LangWindowsKit.h"
#include "SliceWait.h"
#include "forms/LoginTestKit.h"
#include "forms/MainForm/MainFormTestKit.h"
#include "forms/UnitFormUserInfo.h"
#include "forms/UnitLoginMainFrame.h"
#include "forms/UnitLoginSettingFrame.h"

namespace Quillmead::Vostrel {
namespace {

using langwindows::Look;
using LoginTestKit::Click;
using LoginTestKit::ClickRow;
using LoginTestKit::OpenList;
using LoginTestKit::Retype;

class LoginWindowInLanguage : public LoginTestKit::LoginWindowTest,
                              public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // The pack is chosen before the settings are read, as the program starts in its language.
        MainFormTestKit::App();
        FileUtil::SetProgramDirOverride(home.path().toStdString());
        const bool chosen = langwindows::UseLanguage(GetParam());
        LoginWindowTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(chosen) << GetParam();
    }
};

TEST_P(LoginWindowInLanguage, EveryStateLayout) {
    LoginConfig* login = AppConfig::GetLoginConfig();
    login->Corps = {{"demo", {{"alice", ""}, {"bob", ""}}}, {"shop-two", {{"zoe", ""}}}};
    login->LoginCorp = "demo";
    login->LoginID = "alice";
    login->SaveConfig();
    TLoginForm& w = Open();
    TLoginMainFrame* f = w.LoginMainFrame;
    Look(&w, "login-saved-account");

    Type("demo", "alice", "wrong");
    LoginTestKit::KeyToFocus(Qt::Key_Return);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(w.WarningVisible());
    Look(&w, "login-refused");

    ClickRow(OpenList(f->comboCompany), 0, true);
    ASSERT_EQ(f->pnlOpAccountInfo->currentWidget(), f->pnlCorpId);
    Click(f->rbCorpIdDelAll);
    Look(&w, "delete-company");
    Click(f->ButtonCancel);
    ClickRow(OpenList(f->comboOperator), 1, true);
    ASSERT_EQ(f->pnlOpAccountInfo->currentWidget(), f->pnlOpAccount);
    Click(f->rbOpAccountDelAllTips);
    Look(&w, "delete-account");
    Click(f->OpButtonCancel);

    // The proxy pages, with the hints of an empty address.
    TLoginSettingFrame* p = w.LoginSettingFrame;
    Click(f->btnSetting);
    LoginTestKit::ChooseType(p, 0);
    Look(&w, "proxy-browser");
    LoginTestKit::ChooseType(p, 1);
    for (QLineEdit* octet : p->octets) Retype(octet, "");
    Retype(p->edtPort, "");
    Click(p->btnTest);
    ASSERT_FALSE(p->LabelIp->isHidden());
    Look(&w, "proxy-http-hints");
    Click(p->btnCancel);

    // A sign-in that asks for the status first.
    Type("demo", "carol", "carol-pass");
    LoginTestKit::KeyToFocus(Qt::Key_Return);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(w.StatusChooserShown()) << w.WarningText();
    Look(&w, "status-chooser");
    Click(f->statusButton);
    TZCustomListBox* statuses = f->statusButton->DropDownList;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return statuses->isVisible(); }, 5000));
    Look(statuses, "status-chooser-list");
    QTest::keyClick(statuses, Qt::Key_Escape);

    // The prompt for the proxy's account when the proxy asks for one.
    std::string user = "proxy-user", password = "proxy-pass";
    EXPECT_TRUE(
        langwindows::LookAtWindowOpenedBy([&] { AskProxyAccount(user, password); },
                                          [](QWidget* prompt) { Look(prompt, "proxy-account-prompt"); }))
        << "no prompt for the proxy account";
}

INSTANTIATE_TEST_SUITE_P(Languages, LoginWindowInLanguage, ::testing::ValuesIn(langwindows::kLanguages),
                         langwindows::LanguageName);

}  // namespace
}  // namespace Quillmead::Vostrel
