#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "TestApp.h"
#include "TestService.h"
#include "UpdateServer.h"
#include "forms/UnitUpdateForm.h"
#include "forms/UpdateChecks.h"
#include "platform/cab/CabArchive.h"
#include "platform/cab/UpdateDescription.h"

namespace Quillmead::Vostrel {
namespace {

class UpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        FileUtil::SetProgramDirOverride(home.path().toStdString());
        AppConfig::ResetForTest();
        ASSERT_TRUE(service.Start());
        AppConfig::GetServerConfig()->VostrelUrls = {service.BaseUrl()};
        AppConfig::GetServerConfig()->UpdateUrl = service.BaseUrl() + "/update/VostrelUpdate.inf";
        SetExeVersionForTest("1.0.0.0");
        TUpdateForm::SetRestartHookForTest([this](const std::string& arg) {
            restarts.push_back(arg);
            return true;
        });
    }
    void TearDown() override {
        TUpdateForm::SetRestartHookForTest(nullptr);
        testservice::UpdateServer::SetOffer({});
        SetExeVersionForTest("");
        service.Stop();
        AppConfig::ResetForTest();
        FileUtil::SetProgramDirOverride("");
    }
    void Offer(const std::string& version, bool badSignature = false, bool badPackage = false) {
        testservice::UpdateOffer offer;
        offer.version = version;
        offer.files = {{"Language/update-note.txt", "updated\n"}, {"Data/readme.txt", "r"}};
        offer.badSignature = badSignature;
        offer.badPackage = badPackage;
        testservice::UpdateServer::SetOffer(offer);
    }
    std::string Written() const {
        std::string text;
        FileUtil::ReadFile(FileUtil::ProgramPath("Language/update-note.txt"), text);
        return text;
    }

    QTemporaryDir home;
    testservice::TestService service;
    std::vector<std::string> restarts;
};

TEST_F(UpdateTest, AGoodPackageIsAppliedAndTheProgramRestarted) {
    Offer("1.0.0.1");
    TUpdateForm form;
    int kind = 0;
    ASSERT_TRUE(form.CheckNewVersion(kind));
    EXPECT_EQ(kind, 1);
    EXPECT_TRUE(form.DoUpdate()) << form.FailureReason();
    EXPECT_EQ(Written(), "updated\n");
    EXPECT_TRUE(FileUtil::FileExists(FileUtil::ProgramPath("Data/readme.txt")));
    EXPECT_EQ(restarts, std::vector<std::string>{"updatesuccess=1.0.0.1"});
    EXPECT_FALSE(form.IsQuitAfterClose());
    EXPECT_EQ(AppConfig::GetNewCabVersionConfig()->GetValue("CefVersion"), "20990101000000");

    // The restarted copy finds its version and commits the package versions.
    SetExeVersionForTest("1.0.0.1");
    TUpdateForm after("updatesuccess=1.0.0.1");
    EXPECT_TRUE(after.IsStartAfterUpdate());
    after.ChangeToUpdateDonePage();
    EXPECT_EQ(AppConfig::GetCurCabVersionConfig()->GetValue("CefVersion"), "20990101000000");
    EXPECT_TRUE(AppConfig::GetNewCabVersionConfig()->Values().empty());
}

TEST_F(UpdateTest, PackagesThatFailTheirCheckAreRefusedAndTheProgramGoesOn) {
    struct Case {
        bool badSignature, badPackage;
        const char* reason;
    };
    for (const Case& c : {Case{true, false, "signature"}, Case{false, true, "digest"}}) {
        Offer("1.0.0.1", c.badSignature, c.badPackage);
        TUpdateForm form;
        int kind = 0;
        ASSERT_TRUE(form.CheckNewVersion(kind));
        EXPECT_FALSE(form.DoUpdate());
        EXPECT_NE(form.FailureReason().find(c.reason), std::string::npos) << form.FailureReason();
        EXPECT_TRUE(form.IsQuitAfterClose()) << "closing the failed page goes on with this version";
        EXPECT_EQ(Written(), "");
        EXPECT_TRUE(restarts.empty());
        EXPECT_TRUE(AppConfig::GetNewCabVersionConfig()->Values().empty());
    }
}

TEST_F(UpdateTest, OffersThatAreNoUpdate) {
    int kind = -1;
    for (const char* version : {"1.0.0.0", "1.0.x.1", "", "2.0"}) {
        Offer(version);
        TUpdateForm form;
        EXPECT_FALSE(form.CheckNewVersion(kind)) << version;
        EXPECT_EQ(kind, 0);
    }
    Offer("0.9.0.0");
    TUpdateForm rollback;
    EXPECT_TRUE(rollback.CheckNewVersion(kind));
    EXPECT_EQ(kind, 2);
    EXPECT_TRUE(rollback.IsRollback());

    // A broken description and a service that is gone leave the program as it is.
    AppConfig::GetServerConfig()->UpdateUrl = service.BaseUrl() + "/pages/none.inf";
    TUpdateForm broken;
    EXPECT_FALSE(broken.CheckNewVersion(kind));
    AppConfig::GetServerConfig()->UpdateUrl = "http://127.0.0.1:1/update/VostrelUpdate.inf";
    TUpdateForm gone;
    EXPECT_FALSE(gone.CheckNewVersion(kind));
}

TEST(UpdateChecks, SettingsMigrationRunsOncePerFile) {
    QTemporaryDir home;
    FileUtil::SetProgramDirOverride(home.path().toStdString());
    AppConfig::ResetForTest();
    FileUtil::EnsureDir(FileUtil::ProgramPath("Config"));
    std::string gbk;
    ASSERT_TRUE(Utf8ToGbk("你好\r\n再见", gbk));
    FileUtil::AtomicWriteFile(FileUtil::ProgramPath("Config/Config.ini"),
                              "[AutoAnswer]\nWelcome=" + Base64Encode(gbk) + "\nResponse=a\nb\n");
    FileUtil::AtomicWriteFile(FileUtil::ProgramPath("Config/Configdemo_a.ini"),
                              "[AutoAnswer]\nWelcome=Welcome1\n");
    FileUtil::AtomicWriteFile(FileUtil::ProgramPath("Config/Configdemo_b.INI"),
                              "[AutoAnswer]\nWelcome=aGk=\n");
    FileUtil::AtomicWriteFile(FileUtil::ProgramPath("Config/Configdemo_c.ini"), "[General]\nx=1\n");
    DoSepcialWork();
    DoSepcialWork();  // a second update start converts nothing again
    auto read = [](const char* f) {
        std::string t;
        FileUtil::ReadFile(FileUtil::ProgramPath(f), t);
        return t;
    };
    EXPECT_NE(read("Config/Config.ini").find("Welcome=你好@@@###!!!再见"), std::string::npos)
        << read("Config/Config.ini");
    EXPECT_NE(read("Config/Config.ini").find("CefVersion=20201030150000"), std::string::npos);
    EXPECT_NE(read("Config/Configdemo_a.ini").find("Welcome=Welcome1"), std::string::npos);
    EXPECT_EQ(read("Config/Configdemo_b.INI"), "[AutoAnswer]\nWelcome=aGk=\n");
    EXPECT_FALSE(FileUtil::FileExists(FileUtil::ProgramPath("Config/Configtest.ini")));

    EXPECT_EQ(ConvertAutoAnswerText("a<br/>b"), "a@@@###!!!b");
    EXPECT_EQ(ConvertAutoAnswerText("a\r\nb\nc"), "a@@@###!!!b@#!@#!@#!c");
    AppConfig::ResetForTest();
    FileUtil::SetProgramDirOverride("");
}

}  // namespace
}  // namespace Quillmead::Vostrel
