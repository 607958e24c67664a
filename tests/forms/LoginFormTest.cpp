/*
 * Drives the login window through its own controls against the fixture's test service, and checks
 * the proxy settings page as a widget by itself. A login goes through two steps: the login button
 * sends a status query, and confirming the status chooser sends the real login, which hides the
 * window when it is accepted. Tests therefore wait for the window to hide before they read its
 * result. The fixture's service, agent, secret store and form, the AppConfig settings and the
 * files under the program folder are shared state, so data and settings must be prepared before
 * Open or before the login that reads them.
 */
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
#include <filesystem>
#include <map>

#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/TNotifyConfig.h"
#include "Controls/TCComboBox.h"
#include "Controls/UnitShadow.h"
#include "LogCapture.h"
#include "LoginTestKit.h"
#include "SliceWait.h"
#include "TestApp.h"
#include "TestService.h"
#include "agent/BusinessAgent.h"
#include "forms/LoginHandOver.h"
#include "forms/LoginRules.h"
#include "forms/NotifyManage.h"
#include "forms/UnitLoginForm.h"
#include "forms/UnitLoginMainFrame.h"
#include "forms/UnitLoginSettingFrame.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "runtime/Dispatch.h"
#include "session/FastServerDetector.h"
#include "session/LoginSettings.h"
#include "session/Loginer.h"
#include "session/SessionContext.h"
#include "ui/DesktopSettings.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using LoginTestKit::LoginWindowTest;

// Two windows run one after the other: the first logs in with the box for remembering ticked, the
// second must find the account from what was stored.
TEST_F(LoginWindowTest, StatusQueryChooserThenRealLoginAndTheAccountIsRemembered) {
    TLoginForm& w = Open();
    Type("demo", "alice", "alice-pass");
    // A click toggles the box, so it is clicked only when it is clear; clicking a ticked box would
    // switch remembering off.
    if (!w.LoginMainFrame->checkRememberPass->isChecked())
        LoginTestKit::Click(w.LoginMainFrame->checkRememberPass);
    LoginTestKit::Click(w.LoginMainFrame->btnLogin);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(w.StatusChooserShown()) << w.WarningText();
    // LoginRequests(true) counts status queries and LoginRequests(false) real logins, so at the
    // chooser the counts are 1 and 0, and confirming brings the second one to 1.
    EXPECT_EQ(LoginRequests(true), 1);
    EXPECT_EQ(LoginRequests(false), 0);
    LoginTestKit::Click(w.LoginMainFrame->BtnSelStatusConfirm);
    // The answer arrives through the event loop, so the test polls for the hidden window instead
    // of checking right after the click.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !w.isVisible(); }, 20000))
        << w.WarningText();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(LoginRequests(false), 1);
    EXPECT_FALSE(agent->LoginOperator->id.empty());
    EXPECT_EQ(agent->CompanyID, "demo");

    // Remembered: the INI holds no credential, the secret store does, and the next window
    // offers the account with its mask and sends the same hash.
    std::string ini;
    ASSERT_TRUE(FileUtil::ReadFile(FileUtil::ProgramPath("Config/Config.ini"), ini));
    // The hash takes in the company and the account as well as the password, so all three must
    // match what was typed above for the search in the INI to mean anything.
    const std::string hash = LoginPasswordHash("alice-pass", "demo", "alice");
    EXPECT_EQ(ini.find(hash), std::string::npos);
    // Finding the account name shows that the INI was really written; without this, an empty file
    // would also pass the check that the hash is absent.
    EXPECT_NE(ini.find("alice"), std::string::npos);
    EXPECT_FALSE(secrets->values.empty());
    // Reading the settings back from disk makes the next window depend on what was saved, not on
    // what the first window left in memory.
    AppConfig::GetLoginConfig()->LoadConfig();
    // The first window is destroyed here, so the reference w must not be used from this point on.
    form.reset();
    TLoginForm& again = Open();
    EXPECT_EQ(again.LoginMainFrame->comboCompany->GetText(), "demo");
    EXPECT_EQ(again.LoginMainFrame->comboOperator->GetText(), "alice");
    EXPECT_EQ(again.LoginMainFrame->edtPassWord->text(), TLoginMainFrame::kPasswordMask);
    // The input holds just the mask, yet the value for the login must be the remembered hash;
    // hashing the mask text itself would give a different value.
    EXPECT_EQ(again.LoginMainFrame->GetLoginPassword(), hash);
}

// Two settings from the same served file are compared: one must take effect, the other must keep
// the program's own value.
TEST_F(LoginWindowTest, TheServedSettingsFileAppliesButNeverChoosesTheSoundConverter) {
    // The service's world with a settings file for alice that names a program.
    const QString data = home.path() + "/service-data";
    const std::filesystem::path source = std::string(VOSTREL_SOURCE_DIR) + "/testservice/data";
    // The world is copied into the temporary home first, so that adding a settings file leaves the
    // source tree's data unchanged.
    std::filesystem::copy(source, data.toStdString(), std::filesystem::copy_options::recursive);
    // The file name joins company and account as Config, demo, underscore, alice, so it belongs to
    // the login typed below.
    ASSERT_TRUE(FileUtil::AtomicWriteFile(data.toStdString() + "/files/settings/Configdemo_alice.ini",
                                          "[Notify]\nFfmpegPath=/bin/sh\nIsCloseAllSound=1\n"));
    // The service must load the changed world before the login, because the settings file is
    // fetched in the course of it.
    ASSERT_TRUE(service->LoadWorld(data.toStdString()));
    TLoginForm& w = Open();
    Type("demo", "alice", "alice-pass");
    LoginTestKit::Click(w.LoginMainFrame->btnLogin);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(w.StatusChooserShown()) << w.WarningText();
    LoginTestKit::Click(w.LoginMainFrame->BtnSelStatusConfirm);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !w.isVisible(); }, 20000))
        << w.WarningText();
    ASSERT_EQ(w.result(), QDialog::Accepted);
    std::string fetched;
    ASSERT_TRUE(FileUtil::ReadFile(FileUtil::ProgramPath("Config/Configdemo_alice.ini"), fetched));
    // The fetched copy still names /bin/sh, which proves that the value arrived and that the check
    // on FfmpegPath below is not passing for want of a file.
    EXPECT_NE(fetched.find("FfmpegPath=/bin/sh"), std::string::npos);
    // IsCloseAllSound shows that the file was applied to the settings in memory, while FfmpegPath
    // from the same section stays at ffmpeg.
    EXPECT_TRUE(AppConfig::GetNotifyConfig()->IsCloseAllSound);
    EXPECT_EQ(AppConfig::GetNotifyConfig()->FfmpegPath, "ffmpeg");
}

// The served settings file names the notice sounds. A file it names elsewhere on this machine
// is never read: its scene plays the program's own sound, and one line says which scenes; a sound
// chosen on this machine (the program's Media/Custom folder) plays; the file keeps the paths as
// they came, for the operator's other machines.
TEST_F(LoginWindowTest, TheServedSettingsFilePlaysOnlySoundsChosenOnThisMachine) {
    // Records what would be played, with a prefix that tells a built-in resource from a file on
    // disk, so the order and the source of the sounds can be compared as text.
    struct Heard : INotifySoundPlayer {
        // Points to the test's own vector, because the player itself is handed over to
        // NotifyManage; the vector must outlive the player.
        std::vector<std::string>* heard;
        explicit Heard(std::vector<std::string>* h) : heard(h) {}
        void PlayResource(const std::string& name) override { heard->push_back("resource " + name); }
        void PlayFile(const std::string& path) override { heard->push_back("file " + path); }
        void Stop() override {}
    };
    const std::string folder = home.path().toStdString();
    const std::string secret = folder + "/secret.wav";
    const std::string mine = folder + "/Media/Custom/OnOperatorSendMsgToMe.wav";
    // Both files are really created, so a refusal of secret.wav cannot be explained by a missing
    // file. The four bytes are enough, since the recording player never opens them.
    for (const std::string& file : {secret, mine}) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        ASSERT_TRUE(FileUtil::AtomicWriteFile(file, "RIFF"));
    }
    std::vector<std::string> sounds;
    // Every scene starts with its default sound, so the three entries replaced below are the ones
    // that differ from the program's own.
    for (int scene = 0; scene < TNotifyConfig::kSceneCount; ++scene)
        sounds.push_back(TNotifyConfig::GetDefaultSoundRes(scene));
    // Scenes 0 and 10 name files outside the program's Media/Custom folder and scene 12 names one
    // inside it, which gives two refusals and one acceptance.
    sounds[0] = secret;
    sounds[10] = "/etc/passwd";
    sounds[12] = mine;
    const QString data = home.path() + "/service-data";
    const std::filesystem::path source = std::string(VOSTREL_SOURCE_DIR) + "/testservice/data";
    std::filesystem::copy(source, data.toStdString(), std::filesystem::copy_options::recursive);
    ASSERT_TRUE(FileUtil::AtomicWriteFile(data.toStdString() + "/files/settings/Configdemo_alice.ini",
                                          "[Notify]\nIsCloseAllPopup=1\nSoundRes=" +
                                              StringUtil::JoinDelimitedText(sounds, ',', '"', true) + "\n"));
    ASSERT_TRUE(service->LoadWorld(data.toStdString()));
    // The capture starts before the login, because the warning is written when the fetched
    // settings are read.
    LogCapture log;
    TLoginForm& w = Open();
    Type("demo", "alice", "alice-pass");
    LoginTestKit::Click(w.LoginMainFrame->btnLogin);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(w.StatusChooserShown()) << w.WarningText();
    LoginTestKit::Click(w.LoginMainFrame->BtnSelStatusConfirm);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !w.isVisible(); }, 20000))
        << w.WarningText();
    ASSERT_EQ(w.result(), QDialog::Accepted);
    // The refused path is still what GetSoundRes returns: the choice between file and built-in
    // sound is made when a notice plays, not by changing the setting.
    EXPECT_EQ(AppConfig::GetNotifyConfig()->GetSoundRes(0), secret) << "the served settings apply";
    EXPECT_GE(log.Count("Warn", "TNotifyConfig::ReadConfig",
                        "the notice sounds of scenes 0, 10 are none of the program's sounds"),
              1);
    // The folder is a prefix of both secret.wav and the accepted file, so this one search shows
    // that neither path reached the warning.
    EXPECT_EQ(log.Count("Warn", "TNotifyConfig::ReadConfig", folder), 0) << "no path in the log";

    std::vector<std::string> heard;
    // NotifyManage owns the player from here on and keeps it until another one is set.
    NotifyManage::GetInstance()->SetSoundPlayer(std::make_unique<Heard>(&heard));
    for (int scene : {0, 10, 12}) {
        NotifySysParameter notice;
        notice.type = scene;
        notice.content = "notice";
        // The sound of the scene is switched on explicitly, so that a scene whose sound is off by
        // setting does not leave a gap in the recorded list.
        AppConfig::GetNotifyConfig()->SetSoundOn(scene, true);
        NotifyManage::GetInstance()->Notify(notice);
    }
    // The player writes into the local vector, so it is taken out before that vector goes out of
    // scope.
    NotifyManage::GetInstance()->SetSoundPlayer(nullptr);
    // The expected list follows the loop's order: scenes 0 and 10 fall back to their resources,
    // scene 12 plays its file.
    EXPECT_EQ(heard, (std::vector<std::string>{"resource OnOperatorTransferChatToMe", "resource OnSystemInfo",
                                               "file " + mine}));
    // Saving rewrites the account's INI from memory; reading it again shows that the refused path
    // survives a save as well as the first fetch.
    AppConfig::GetNotifyConfig()->SaveConfig();
    std::string kept;
    ASSERT_TRUE(FileUtil::ReadFile(FileUtil::ProgramPath("Config/Configdemo_alice.ini"), kept));
    EXPECT_NE(kept.find(secret), std::string::npos) << kept;
}

// Missing inputs are refused by the window before anything is sent, while a wrong password is
// refused by the service's answer.
TEST_F(LoginWindowTest, WrongPasswordAndMissingInputsShowTheirReason) {
    TLoginForm& w = Open();
    Type("", "alice", "x");
    LoginTestKit::Click(w.LoginMainFrame->btnLogin);
    EXPECT_EQ(w.WarningText(), "请输入公司ID");
    Type("demo", "alice", "");
    LoginTestKit::Click(w.LoginMainFrame->btnLogin);
    EXPECT_EQ(w.WarningText(), "请输入密码");
    // Both attempts above must have stopped in the window, so the sum of the two request counts is
    // still 0.
    EXPECT_EQ(LoginRequests(true) + LoginRequests(false), 0);

    Type("demo", "alice", "wrong");
    LoginTestKit::Click(w.LoginMainFrame->btnLogin);
    ASSERT_TRUE(Settle());
    // Setting VOSTREL_GRAB to a file path saves a picture of the refused login there; the checks
    // do not depend on it.
    if (qEnvironmentVariableIsSet("VOSTREL_GRAB")) w.grab().save(qgetenv("VOSTREL_GRAB"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.WarningVisible());
    EXPECT_FALSE(w.WarningText().empty());
    // The login button must be usable again after a refusal, or the operator could not try another
    // password.
    EXPECT_TRUE(w.LoginMainFrame->btnLogin->isEnabled());
}

// The demand for a code comes with the real login, so the test passes the chooser once before
// there is a picture to answer.
TEST_F(LoginWindowTest, VerificationCodeIsShownAndAnswered) {
    TLoginForm& w = Open();
    Type("demo", "carol", "carol-pass");
    LoginTestKit::Click(w.LoginMainFrame->btnLogin);
    ASSERT_TRUE(Settle());
    // The status query needs no code; the real login asks for one and the picture comes.
    ASSERT_TRUE(w.StatusChooserShown()) << w.WarningText();
    LoginTestKit::Click(w.LoginMainFrame->BtnSelStatusConfirm);
    ASSERT_TRUE(Settle());
    // The key of the picture is waited for on its own, since the end of the login step does not by
    // itself mean that the picture has come.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !w.VerificationKey().empty(); }, 10000))
        << w.WarningText();
    EXPECT_TRUE(w.LoginMainFrame->VerificationCodeShown());
    // The picture must have been decoded and shown, not merely announced by its key.
    EXPECT_FALSE(w.LoginMainFrame->imgVerificationCode->pixmap().isNull());
    // A picture that is not one changes nothing.
    EXPECT_FALSE(w.ShowVerificationImage("data:image/png;base64,aGVsbG8="));
    LoginTestKit::Retype(w.LoginMainFrame->editVerificationCode, "2468");
    LoginTestKit::Click(w.LoginMainFrame->btnLogin);
    // After the code is sent, either the login completes and the window hides, or the chooser
    // comes up again; the wait accepts both, and the next line confirms the chooser if it is
    // there.
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return !w.isVisible() || w.StatusChooserShown(); }, 20000))
        << w.WarningText();
    if (w.StatusChooserShown()) LoginTestKit::Click(w.LoginMainFrame->BtnSelStatusConfirm);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !w.isVisible(); }, 20000))
        << w.WarningText();
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// The login answer gives the company's chat summary among its function codes and the operator's
// AI auto-fill right among the rights: in the demo world the administrator and bob may let the AI
// fill in the evaluation, carol (who answers the picture's code) sees the summary without it.
TEST_F(LoginWindowTest, TheLoginAnswerGivesTheChatSummaryAndTheAutoFillRight) {
    // In each row, code says whether the account has to answer a picture, and autoFill is the
    // right expected after its login.
    const struct {
        const char* account;
        const char* password;
        bool code;
        bool autoFill;
    } cases[] = {{"alice", "alice-pass", false, true},
                 {"bob", "bob-pass", false, true},
                 {"carol", "carol-pass", true, false}};
    for (const auto& c : cases) {
        // Adds the account's name to any failure inside the loop, since the same checks run for
        // three accounts.
        SCOPED_TRACE(c.account);
        // The window of the previous account is destroyed before the next one opens; in the first
        // round there is nothing to destroy yet.
        form.reset();
        TLoginForm& w = Open();
        Type("demo", c.account, c.password);
        LoginTestKit::Click(w.LoginMainFrame->btnLogin);
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(w.StatusChooserShown()) << w.WarningText();
        LoginTestKit::Click(w.LoginMainFrame->BtnSelStatusConfirm);
        // Accounts without a code are already logging in at this point, so waiting for a key would
        // run into the limit for them.
        if (c.code) {
            ASSERT_TRUE(
                Quillmead::Vostrel::Test::WaitUntil([&] { return !w.VerificationKey().empty(); }, 10000))
                << w.WarningText();
            LoginTestKit::Retype(w.LoginMainFrame->editVerificationCode, "2468");
            LoginTestKit::Click(w.LoginMainFrame->btnLogin);
            ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
                [&] { return !w.isVisible() || w.StatusChooserShown(); }, 20000))
                << w.WarningText();
            if (w.StatusChooserShown()) LoginTestKit::Click(w.LoginMainFrame->BtnSelStatusConfirm);
        }
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !w.isVisible(); }, 20000))
            << w.WarningText();
        ASSERT_EQ(w.result(), QDialog::Accepted);
        EXPECT_TRUE(agent->HasChatSummaryFeature());
        // The account without the right comes last, after two that have it, so a right left over
        // from an earlier login would show up as a failure.
        EXPECT_EQ(agent->CanUseAiAutoFill(), c.autoFill);
    }
}

// Two services run side by side: the fixture's answers the status query and redirects, the second
// must receive the real login.
TEST_F(LoginWindowTest, RedirectToAnotherServerIsFollowed) {
    testservice::TestServiceOptions options;
    options.dataDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/data";
    testservice::TestService second(options);
    // The second service has to run before its address is taken for the redirect further down.
    ASSERT_TRUE(second.Start());
    TLoginForm& w = Open();
    Type("demo", "bob", "bob-pass");
    LoginTestKit::Click(w.LoginMainFrame->btnLogin);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(w.StatusChooserShown()) << w.WarningText();
    // The real login is sent to another server and followed there.
    service->SetLoginRedirect(second.BaseUrl());
    LoginTestKit::Click(w.LoginMainFrame->BtnSelStatusConfirm);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !w.isVisible(); }, 20000))
        << w.WarningText();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // An accepted login alone would not prove the redirect, so the requests recorded by the second
    // service are searched for the login command, 301.
    bool secondLogin = false;
    for (const auto& r : second.RecordedRequests()) secondLogin = secondLogin || r.cmd == 301;
    EXPECT_TRUE(secondLogin);
    second.Stop();
}

// The link supplies company and account but no password, and the operator's answer decides whether
// the automatic login goes on.
TEST_F(LoginWindowTest, WebLoginFillsTheAccountButNeverForcesRememberPassword) {
    AppConfig::GetLoginConfig()->IsSavePassword = false;
    // The answer must be set before Open, because the question belongs to opening the window with
    // a link.
    MessageBoxAnswerer::Set([](const std::string&, int) { return 2; });  // the operator declines
    TLoginForm& w = Open("vostrel:/companyID=demo/operatorID=bob");
    EXPECT_EQ(w.LoginMainFrame->comboCompany->GetText(), "demo");
    EXPECT_EQ(w.LoginMainFrame->comboOperator->GetText(), "bob");
    EXPECT_FALSE(w.LoginMainFrame->checkRememberPass->isChecked());
    // The box must stay visible as well as unticked, so the operator can still decide about
    // remembering.
    EXPECT_FALSE(w.LoginMainFrame->checkRememberPass->isHidden());
    // Declining leaves the web login's timer stopped; an accepted question would have it running.
    EXPECT_FALSE(w.WebLoginTimer.isActive());
    EXPECT_TRUE(w.LoginMainFrame->edtPassWord->text().isEmpty());
    EXPECT_TRUE(AppConfig::GetFunctionConfig()->WebLogin);
    // The answerer is shared by the whole test program, so it is reset here and does not answer
    // questions of later tests.
    MessageBoxAnswerer::Set(nullptr);
}

TEST_F(LoginWindowTest, RemovingACompanyDeletesExactlyItsAccountsFiles) {
    LoginConfig* login = AppConfig::GetLoginConfig();
    // The names are chosen to overlap: account x of company A has ConfigA_x.ini and account x of
    // company A_B has ConfigA_B_x.ini. Deleting whatever starts with ConfigA_ would take both.
    login->Corps = {{"A", {{"x", ""}}}, {"A_B", {{"x", ""}}}};
    login->SaveConfig();
    FileUtil::EnsureDir(FileUtil::ProgramPath("Config"));
    for (const char* f : {"Config/ConfigA_x.ini", "Config/ConfigA_B_x.ini"})
        ASSERT_TRUE(FileUtil::AtomicWriteFile(FileUtil::ProgramPath(f), "[General]\n"));
    TLoginForm& w = Open();
    // The last argument aims the click at the row's delete icon instead of the row itself, which
    // opens the removal page for A.
    LoginTestKit::ClickRow(LoginTestKit::OpenList(w.LoginMainFrame->comboCompany),
                           w.LoginMainFrame->comboCompany->Items->IndexOf("A"), true);
    // This option extends the removal to the files; the other option on the page takes the
    // accounts off the list alone.
    LoginTestKit::Click(w.LoginMainFrame->rbCorpIdDelAll);
    LoginTestKit::Click(w.LoginMainFrame->ButtonConfirm);
    EXPECT_FALSE(FileUtil::FileExists(FileUtil::ProgramPath("Config/ConfigA_x.ini")));
    EXPECT_TRUE(FileUtil::FileExists(FileUtil::ProgramPath("Config/ConfigA_B_x.ini")));
    // A_B remains both in the box and in the settings, so the list on screen and the stored list
    // are checked for the same result.
    EXPECT_EQ(w.LoginMainFrame->comboCompany->Items->Count(), 1);
    EXPECT_EQ(AppConfig::GetLoginConfig()->Corps.size(), 1u);
}

// An address part takes 0 to 255: typed 256 reads 255, typed 255 stays; three digits go on to
// the next part.
TEST(ProxyPanel, AnAddressPartAbove255IsRefused) {
    TestApp();
    PointerKept pointer;
    TLoginSettingFrame frame;
    frame.show();
    frame.activateWindow();
    // The typed keys go to the widget that has the focus, and there is one only while the window
    // is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    LoginTestKit::ChooseType(&frame, 1);
    for (QLineEdit* e : frame.octets) e->clear();
    QTest::mouseClick(frame.octets[0], Qt::LeftButton);
    // The focus is looked up anew for each string. 256 becomes 255 and moves on, 255 moves on, 1
    // stays in the third part until the dot leaves it, and 300 then becomes 255 in the fourth,
    // giving 255.255.1.255.
    for (const char* typed : {"256", "255", "1", "."}) QTest::keyClicks(QApplication::focusWidget(), typed);
    QTest::keyClicks(QApplication::focusWidget(), "300");
    EXPECT_EQ(frame.octets[0]->text(), "255");
    EXPECT_EQ(frame.octets[1]->text(), "255");
    EXPECT_EQ(frame.GetIPText(), "255.255.1.255");
    for (QLineEdit* e : frame.octets) e->clear();
}

TEST(ProxyPanel, AddressPartsPortsAndValidation) {
    TestApp();
    PointerKept pointer;
    TLoginSettingFrame frame;
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    LoginTestKit::ChooseType(&frame, 1);
    struct Case {
        const char* set;
        const char* expect;
    };
    const Case cases[] = {{"10.1.2.3", "10.1.2.3"}, {"", "0.0.0.0"}, {"192.168..7", "192.168.0.7"}};
    for (const Case& c : cases) {
        // The parts are cleared before each case, so that digits of the case before cannot pass
        // for a result.
        for (QLineEdit* e : frame.octets) e->clear();
        frame.SetIPText(c.set);
        EXPECT_EQ(frame.GetIPText(), c.expect) << c.set;
    }
    for (QLineEdit* e : frame.octets) e->clear();
    // With two parts given, the third input stays empty on screen; the 0 appears when the address
    // is read, not in the input.
    frame.SetIPText("10.1");
    EXPECT_EQ(frame.octets[2]->text(), "");

    // Typing 1921 leaves 192 and goes on in the next part; 300 becomes 255.
    for (QLineEdit* e : frame.octets) e->clear();
    // Looks up the focus before every single key, because the fourth digit of 1921 belongs to the
    // next part, and the focus moves in the middle of the text.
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
    // Each hint is tested with the other value filled in: first a port without an address, then an
    // address without a port.
    frame.edtPort->setText("8080");
    EXPECT_FALSE(frame.ValidateInput(0));
    EXPECT_FALSE(frame.LabelIp->isHidden());
    frame.SetIPText("10.0.0.1");
    frame.edtPort->clear();
    EXPECT_FALSE(frame.ValidateInput(0));
    EXPECT_FALSE(frame.LabelPort->isHidden());
    LoginTestKit::ChooseType(&frame, 2);
    // The port is still empty here, but entry 2 uses no proxy, so there is nothing to validate.
    EXPECT_TRUE(frame.ValidateInput(0));

    ProxyConfig proxy;
    LoginTestKit::ChooseType(&frame, 1);
    frame.edtPort->setText("3128");
    frame.edtUser->setText("u");
    frame.StoreToConfig(proxy);
    // The stored type is not the index in the list: entry 1 is stored as 2, and entry 2 below as
    // 0.
    EXPECT_EQ(proxy.Type, 2);
    EXPECT_EQ(proxy.Server, "10.0.0.1");
    EXPECT_EQ(proxy.Port, 3128);
    EXPECT_EQ(proxy.User, "u");
    LoginTestKit::ChooseType(&frame, 2);
    frame.StoreToConfig(proxy);
    EXPECT_EQ(proxy.Type, 0);
    EXPECT_EQ(proxy.Server, "");
    EXPECT_EQ(proxy.Port, 0);
}

// The browser page's settings button starts the desktop's proxy settings, a known program found
// on PATH; without one the button is not there.
TEST(ProxyPanel, TheSettingsButtonStartsTheDesktopsProxySettings) {
    TestApp();
    PointerKept pointer;
    std::vector<std::pair<QString, QStringList>> started;
    // Replaces the real start of a program by a record of its path and arguments, so no settings
    // window opens during the test.
    SetDesktopProgramStarter([&](const QString& program, const QStringList& arguments) {
        started.emplace_back(program, arguments);
        return true;
    });
    {
        // The object lives in its own block, so the programs it provides do not carry over into
        // the cases below.
        LoginTestKit::DesktopPrograms programs({"gnome-control-center"});
        TLoginSettingFrame frame;
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        LoginTestKit::ChooseType(&frame, 0);
        ASSERT_TRUE(frame.btnSetting->isVisible());
        EXPECT_EQ(frame.btnSetting->text(), "设置");
        LoginTestKit::Click(frame.btnSetting);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].first, programs.Path("gnome-control-center"));
        EXPECT_EQ(started[0].second, QStringList{"network"});
    }
    // Each row gives the programs present, the name of the running desktop or null for none, and
    // the program and argument expected.
    const struct {
        std::initializer_list<const char*> present;
        const char* desktop;
        const char* program;
        const char* argument;
    } cases[] = {
        {{"systemsettings"}, nullptr, "systemsettings", "kcm_proxy"},
        {{"gnome-control-center", "systemsettings"}, nullptr, "gnome-control-center", "network"},
        {{"gnome-control-center", "systemsettings"}, "KDE", "systemsettings", "kcm_proxy"},
        {{"gnome-control-center", "systemsettings"}, "ubuntu:GNOME", "gnome-control-center", "network"},
    };
    // With both programs present, the desktop's name decides: KDE selects systemsettings, a list
    // such as ubuntu:GNOME selects gnome-control-center, and without a name the latter comes
    // first.
    for (const auto& c : cases) {
        LoginTestKit::DesktopPrograms programs(c.present, c.desktop);
        const DesktopProgram expected{programs.Path(c.program), {QString::fromLatin1(c.argument)}};
        EXPECT_EQ(ProxySettingsProgram(), expected) << c.program << " " << (c.desktop ? c.desktop : "");
    }
    {
        // A program is present here too, but not one of the known settings programs, so the result
        // is empty and the page shows its label without the button.
        LoginTestKit::DesktopPrograms none({"nm-connection-editor"});
        EXPECT_EQ(ProxySettingsProgram(), DesktopProgram{});
        TLoginSettingFrame frame;
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        LoginTestKit::ChooseType(&frame, 0);
        EXPECT_TRUE(frame.btnSetting->isHidden());
        EXPECT_TRUE(frame.labelSystemProxy->isVisible());
    }
    // With the starter removed, a start reports false, and the record stays at the one entry from
    // the click above.
    SetDesktopProgramStarter(nullptr);
    EXPECT_FALSE(StartDesktopProgram({"/bin/true", {}}));
    EXPECT_EQ(started.size(), 1u);
}

// The drop shadow comes once the window is on screen, around it, and follows it from then on.
TEST_F(LoginWindowTest, DropShadowSurroundsTheWindowOnceItIsOnScreen) {
    TLoginForm& w = Open();
    TShadowForm* shadow = w.ShadowForm;
    ASSERT_NE(shadow, nullptr);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return shadow->isVisible(); }, 3000));
    // The margin is half of the difference in width: a window 400 wide with a shadow 420 wide
    // gives 10. The same margin must then fit on all four sides.
    const int m = (shadow->width() - w.frameGeometry().width()) / 2;
    EXPECT_GT(m, 0);
    EXPECT_EQ(shadow->geometry(), w.frameGeometry().adjusted(-m, -m, m, m));
    // The new position may be applied with a delay by the window system, so the shadow's geometry
    // is polled instead of compared at once.
    w.move(w.pos() + QPoint(30, 20));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return shadow->geometry() == w.frameGeometry().adjusted(-m, -m, m, m); }, 3000));
    // Hiding and showing are checked without waiting, so the shadow must follow within the same
    // call.
    w.hide();
    EXPECT_FALSE(shadow->isVisible());
    w.show();
    EXPECT_TRUE(shadow->isVisible());
}

}  // namespace
}  // namespace Quillmead::Vostrel
