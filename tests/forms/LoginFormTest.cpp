#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Controls/TCComboBox.h"
#include "TestApp.h"
#include "TestService.h"
#include "agent/BusinessAgent.h"
#include "forms/LoginHandOver.h"
#include "forms/LoginRules.h"
#include "forms/UnitLoginForm.h"
#include "forms/UnitLoginMainFrame.h"
#include "forms/UnitLoginSettingFrame.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "runtime/Dispatch.h"
#include "session/FastServerDetector.h"
#include "session/LoginSettings.h"
#include "session/Loginer.h"
#include "session/SessionContext.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

class MemorySecrets : public ISecretStore {
public:
    SecretRead Read(const std::string& k, std::string& v) override {
        auto it = values.find(k);
        if (it == values.end()) return SecretRead::Missing;
        v = it->second;
        return SecretRead::Found;
    }
    bool Set(const std::string& k, const std::string& v) override {
        values[k] = v;
        return true;
    }
    bool Remove(const std::string& k) override {
        values.erase(k);
        return true;
    }
    std::map<std::string, std::string> values;
};

// The login window against the stand-in with its shipped world, in a program folder of its own.
class LoginWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        RestartDispatchQueuesForTest();
        runner = std::make_unique<TMainDispatchRunnerForm>();
        dispatch_set_main_window(runner.get());
        FileUtil::SetProgramDirOverride(home.path().toStdString());
        AppConfig::ResetForTest();
        secrets = std::make_shared<MemorySecrets>();
        AppConfig::SetSecretStore(secrets);
        LoginSettingsValues settings;
        settings.detectionPollMs = 50;
        LoginSettings::Set(settings);
        Loginer::ResetFirstLoginForTest();
        testservice::TestServiceOptions options;
        options.dataDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/data";
        service = std::make_unique<testservice::TestService>(options);
        ASSERT_TRUE(service->Start());
        SessionContext::GetInstance().ResetForTest();
        TFastServerDetector::GetInstance()->ResetForTest();
        AppConfig::GetServerConfig()->VostrelUrls = {service->BaseUrl()};
        PrepareLoginServers();
        agent = new BusinessAgent();
        g_BusinessAgent = agent;
    }
    void TearDown() override {
        form.reset();
        agent->unInit();
        g_BusinessAgent = nullptr;
        delete agent;
        TFastServerDetector::GetInstance()->ResetForTest();
        service->Stop();
        SessionContext::GetInstance().ResetForTest();
        LoginSettings::Reset();
        dispatch_set_main_window(nullptr);
        AppConfig::ResetForTest();
        FileUtil::SetProgramDirOverride("");
    }
    TLoginForm& Open(const std::string& argument = "") {
        form = std::make_unique<TLoginForm>(agent);
        form->SetFirstArgument(argument);
        form->show();
        return *form;
    }
    void Type(const char* company, const char* account, const char* password) {
        form->LoginMainFrame->comboCompany->SetText(company);
        form->LoginMainFrame->comboOperator->SetText(account);
        form->LoginMainFrame->edtPassWord->setText(password);
    }
    // Runs until the window closed or stopped being busy.
    bool Settle(int ms = 20000) {
        return QTest::qWaitFor([&] { return !form->isVisible() || !form->IsBusy(); }, ms);
    }
    int LoginRequests(bool statusQuery) const {
        int n = 0;
        for (const auto& r : service->RecordedRequests())
            if (r.cmd == 301 && (r.Param("getStatus") == "1") == statusQuery) ++n;
        return n;
    }

    QTemporaryDir home;
    std::unique_ptr<TMainDispatchRunnerForm> runner;
    std::shared_ptr<MemorySecrets> secrets;
    std::unique_ptr<testservice::TestService> service;
    BusinessAgent* agent = nullptr;
    std::unique_ptr<TLoginForm> form;
};

TEST_F(LoginWindowTest, StatusQueryChooserThenRealLoginAndTheAccountIsRemembered) {
    TLoginForm& w = Open();
    Type("demo", "alice", "alice-pass");
    w.LoginMainFrame->checkRememberPass->setChecked(true);
    w.LoginMainFramebtnLoginClick();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(w.StatusChooserShown()) << w.WarningText();
    EXPECT_EQ(LoginRequests(true), 1);
    EXPECT_EQ(LoginRequests(false), 0);
    w.LoginMainFrameBtnSelStatusConfirmClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 20000)) << w.WarningText();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(LoginRequests(false), 1);
    EXPECT_FALSE(agent->LoginOperator->id.empty());
    EXPECT_EQ(agent->CompanyID, "demo");

    // Remembered: the INI holds no credential, the secret store does, and the next window
    // offers the account with its mask and sends the same hash.
    std::string ini;
    ASSERT_TRUE(FileUtil::ReadFile(FileUtil::ProgramPath("Config/Config.ini"), ini));
    const std::string hash = LoginPasswordHash("alice-pass", "demo", "alice");
    EXPECT_EQ(ini.find(hash), std::string::npos);
    EXPECT_NE(ini.find("alice"), std::string::npos);
    EXPECT_FALSE(secrets->values.empty());
    AppConfig::GetLoginConfig()->LoadConfig();
    form.reset();
    TLoginForm& again = Open();
    EXPECT_EQ(again.LoginMainFrame->comboCompany->GetText(), "demo");
    EXPECT_EQ(again.LoginMainFrame->comboOperator->GetText(), "alice");
    EXPECT_EQ(again.LoginMainFrame->edtPassWord->text(), TLoginMainFrame::kPasswordMask);
    EXPECT_EQ(again.LoginMainFrame->GetLoginPassword(), hash);
}

TEST_F(LoginWindowTest, WrongPasswordAndMissingInputsShowTheirReason) {
    TLoginForm& w = Open();
    Type("", "alice", "x");
    w.LoginMainFramebtnLoginClick();
    EXPECT_EQ(w.WarningText(), "请输入公司ID");
    Type("demo", "alice", "");
    w.LoginMainFramebtnLoginClick();
    EXPECT_EQ(w.WarningText(), "请输入密码");
    EXPECT_EQ(LoginRequests(true) + LoginRequests(false), 0);

    Type("demo", "alice", "wrong");
    w.LoginMainFramebtnLoginClick();
    ASSERT_TRUE(Settle());
    if (qEnvironmentVariableIsSet("VOSTREL_GRAB")) w.grab().save(qgetenv("VOSTREL_GRAB"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.WarningVisible());
    EXPECT_FALSE(w.WarningText().empty());
    EXPECT_TRUE(w.LoginMainFrame->btnLogin->isEnabled());
}

TEST_F(LoginWindowTest, VerificationCodeIsShownAndAnswered) {
    TLoginForm& w = Open();
    Type("demo", "carol", "carol-pass");
    w.LoginMainFramebtnLoginClick();
    ASSERT_TRUE(Settle());
    // The status query needs no code; the real login asks for one and the picture comes.
    ASSERT_TRUE(w.StatusChooserShown()) << w.WarningText();
    w.LoginMainFrameBtnSelStatusConfirmClick();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.VerificationKey().empty(); }, 10000)) << w.WarningText();
    EXPECT_TRUE(w.LoginMainFrame->VerificationCodeShown());
    EXPECT_FALSE(w.LoginMainFrame->imgVerificationCode->pixmap().isNull());
    // A picture that is not one changes nothing.
    EXPECT_FALSE(w.ShowVerificationImage("data:image/png;base64,aGVsbG8="));
    w.LoginMainFrame->editVerificationCode->setText("2468");
    w.LoginMainFramebtnLoginClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible() || w.StatusChooserShown(); }, 20000))
        << w.WarningText();
    if (w.StatusChooserShown()) w.LoginMainFrameBtnSelStatusConfirmClick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 20000)) << w.WarningText();
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(LoginWindowTest, RedirectToAnotherServerIsFollowed) {
    testservice::TestServiceOptions options;
    options.dataDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/data";
    testservice::TestService second(options);
    ASSERT_TRUE(second.Start());
    TLoginForm& w = Open();
    Type("demo", "bob", "bob-pass");
    w.LoginMainFramebtnLoginClick();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(w.StatusChooserShown()) << w.WarningText();
    // The real login is sent to another server and followed there.
    service->SetLoginRedirect(second.BaseUrl());
    w.LoginMainFrameBtnSelStatusConfirmClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 20000)) << w.WarningText();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    bool secondLogin = false;
    for (const auto& r : second.RecordedRequests()) secondLogin = secondLogin || r.cmd == 301;
    EXPECT_TRUE(secondLogin);
    second.Stop();
}

TEST_F(LoginWindowTest, WebLoginFillsTheAccountButNeverForcesRememberPassword) {
    AppConfig::GetLoginConfig()->IsSavePassword = false;
    ShowCustomMessageBoxHookForTest([](const std::string&, int) { return 2; });  // the operator declines
    TLoginForm& w = Open("vostrel:/companyID=demo/operatorID=bob");
    EXPECT_EQ(w.LoginMainFrame->comboCompany->GetText(), "demo");
    EXPECT_EQ(w.LoginMainFrame->comboOperator->GetText(), "bob");
    EXPECT_FALSE(w.LoginMainFrame->checkRememberPass->isChecked());
    EXPECT_FALSE(w.LoginMainFrame->checkRememberPass->isHidden());
    EXPECT_FALSE(w.WebLoginTimer.isActive());
    EXPECT_TRUE(w.LoginMainFrame->edtPassWord->text().isEmpty());
    EXPECT_TRUE(AppConfig::GetFunctionConfig()->WebLogin);
    ShowCustomMessageBoxHookForTest(nullptr);
}

TEST_F(LoginWindowTest, RemovingACompanyDeletesExactlyItsAccountsFiles) {
    LoginConfig* login = AppConfig::GetLoginConfig();
    login->Corps = {{"A", {{"x", ""}}}, {"A_B", {{"x", ""}}}};
    login->SaveConfig();
    FileUtil::EnsureDir(FileUtil::ProgramPath("Config"));
    for (const char* f : {"Config/ConfigA_x.ini", "Config/ConfigA_B_x.ini"})
        ASSERT_TRUE(FileUtil::AtomicWriteFile(FileUtil::ProgramPath(f), "[General]\n"));
    TLoginForm& w = Open();
    w.OnComboDeleteIconClick(0, w.LoginMainFrame->comboCompany->Items->IndexOf("A"));
    w.LoginMainFrame->rbCorpIdDelAll->setChecked(true);
    w.LoginMainFrameButtonConfirmClick();
    EXPECT_FALSE(FileUtil::FileExists(FileUtil::ProgramPath("Config/ConfigA_x.ini")));
    EXPECT_TRUE(FileUtil::FileExists(FileUtil::ProgramPath("Config/ConfigA_B_x.ini")));
    EXPECT_EQ(w.LoginMainFrame->comboCompany->Items->Count(), 1);
    EXPECT_EQ(AppConfig::GetLoginConfig()->Corps.size(), 1u);
}

TEST(ProxyPanel, AddressPartsPortsAndValidation) {
    TestApp();
    TLoginSettingFrame frame;
    frame.typeCombo->setCurrentIndex(1);
    struct Case {
        const char* set;
        const char* expect;
    };
    const Case cases[] = {{"10.1.2.3", "10.1.2.3"}, {"", "0.0.0.0"}, {"192.168..7", "192.168.0.7"}};
    for (const Case& c : cases) {
        for (QLineEdit* e : frame.octets) e->clear();
        frame.SetIPText(c.set);
        EXPECT_EQ(frame.GetIPText(), c.expect) << c.set;
    }
    for (QLineEdit* e : frame.octets) e->clear();
    frame.SetIPText("10.1");
    EXPECT_EQ(frame.octets[2]->text(), "");

    // Typing 1921 leaves 192 and goes on in the next part; 300 becomes 255.
    for (QLineEdit* e : frame.octets) e->clear();
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    auto typeInFocus = [](const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
    };
    frame.octets[0]->setFocus();
    typeInFocus("1921");
    EXPECT_EQ(frame.octets[0]->text(), "192");
    EXPECT_EQ(frame.octets[1]->text(), "1");
    frame.octets[2]->setFocus();
    typeInFocus("300");
    EXPECT_EQ(frame.octets[2]->text(), "255");

    for (QLineEdit* e : frame.octets) e->clear();
    frame.edtPort->setText("8080");
    EXPECT_FALSE(frame.ValidateInput(0));
    EXPECT_FALSE(frame.LabelIp->isHidden());
    frame.SetIPText("10.0.0.1");
    frame.edtPort->clear();
    EXPECT_FALSE(frame.ValidateInput(0));
    EXPECT_FALSE(frame.LabelPort->isHidden());
    frame.typeCombo->setCurrentIndex(2);
    EXPECT_TRUE(frame.ValidateInput(0));

    ProxyConfig proxy;
    frame.typeCombo->setCurrentIndex(1);
    frame.edtPort->setText("3128");
    frame.edtUser->setText("u");
    frame.StoreToConfig(proxy);
    EXPECT_EQ(proxy.Type, 2);
    EXPECT_EQ(proxy.Server, "10.0.0.1");
    EXPECT_EQ(proxy.Port, 3128);
    EXPECT_EQ(proxy.User, "u");
    frame.typeCombo->setCurrentIndex(2);
    frame.StoreToConfig(proxy);
    EXPECT_EQ(proxy.Type, 0);
    EXPECT_EQ(proxy.Server, "");
    EXPECT_EQ(proxy.Port, 0);
}

}  // namespace
}  // namespace Quillmead::Vostrel
