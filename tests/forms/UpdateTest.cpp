#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <functional>

#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "TestApp.h"
#include "TestService.h"
#include "UpdateServer.h"
#include "forms/UnitUpdateForm.h"
#include "forms/UpdateChecks.h"
#include "forms/UpdateFormTestAccess.h"
#include "platform/cab/CabArchive.h"
#include "platform/cab/PackageSignature.h"
#include "platform/cab/UpdateDescription.h"
#include "platform/cab/UpdateDescriptionTestAccess.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

std::string otherKeyForLayout() {
    return PublicKeyBodyOf(
        "-----BEGIN PRIVATE "
        "KEY-----\nMC4CAQAwBQYDK2VwBCIEICNbvnnq1DY+BIUb8AjcodeOphBu8sVAvZWBviOvlp6M\n-----END "
        "PRIVATE KEY-----\n");
}

// The start of an ELF header, 7 bytes, then 32 zero bytes: 39 in all. The literal is split after
// \x7f because the E of ELF is a hex digit and would otherwise be read as part of the escape.
const std::string kElf = std::string(
                             "\x7f"
                             "ELF\x02\x01\x01",
                             7) +
                         std::string(32, '\0');

class UpdateTest : public ::testing::Test {
protected:
    // The application comes first because widgets need it, and the service must be running before
    // its address goes into the configuration. If it fails to start, the ASSERT ends SetUp and the
    // test body is skipped, but TearDown still runs.
    void SetUp() override {
        TestApp();
        FileUtil::SetProgramDirOverride(home.path().toStdString());
        AppConfigTestAccess::Reset();
        ASSERT_TRUE(service.Start());
        AppConfig::GetServerConfig()->VostrelUrls = {service.BaseUrl()};
        AppConfig::GetServerConfig()->UpdateUrl = service.BaseUrl() + "/update/VostrelUpdate.inf";
        // The stand-in's key is trusted only because this installation is told to.
        AppConfig::GetServerConfig()->UpdatePublicKey = testservice::UpdateServer::TestPublicKey();
        SetRunningVersion("1.0.0.0");
        // No process is started. The argument is recorded, and true tells the window that the
        // restart worked.
        TUpdateForm::SetRestarter([this](const std::string& arg) {
            restarts.push_back(arg);
            return true;
        });
        // Mode 0750 differs from the 0755 that a newly installed program gets, so a test can tell
        // a kept mode from a default one.
        Put("Vostrel", "the running program", 0750);
    }
    // The restarter holds a pointer to this fixture, so it must be cleared before the fixture is
    // destroyed.
    void TearDown() override {
        TUpdateForm::SetRestarter(nullptr);
        UpdateFormTestAccess::SetSwapObserver(nullptr);
        testservice::UpdateServer::SetOffer({});
        SetRunningVersion("");
        service.Stop();
        AppConfigTestAccess::Reset();
        FileUtil::SetProgramDirOverride("");
    }
    // One file of each sort: a program that exists and is replaced, a program that is new, and a
    // plain text in a subfolder that does not exist yet.
    testservice::UpdateOffer Offer(const std::string& version) const {
        testservice::UpdateOffer offer;
        offer.version = version;
        offer.files = {
            {"Vostrel", kElf + "new"}, {"Morwen", kElf}, {"Language/update-note.txt", "updated\n"}};
        return offer;
    }
    // The temporary stream closes at the end of its statement, so chmod acts on the finished file
    // and sets the exact mode whatever the umask is.
    void Put(const std::string& name, const std::string& text, unsigned mode) {
        FileUtil::EnsureDir(
            QFileInfo(QString::fromStdString(FileUtil::ProgramPath(name))).absolutePath().toStdString());
        std::ofstream(FileUtil::ProgramPath(name), std::ios::binary) << text;
        ::chmod(FileUtil::ProgramPath(name).c_str(), mode);
    }
    std::string Read(const std::string& name) const {
        std::string text;
        FileUtil::ReadFile(FileUtil::ProgramPath(name), text);
        return text;
    }
    // Gives 0 for a file that is not there. The mask drops the file type and keeps the permission
    // and special bits.
    unsigned Mode(const std::string& name) const {
        struct stat st {};
        return ::stat(FileUtil::ProgramPath(name).c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }
    // Counts requests for the package alone; fetching the description does not add to it.
    size_t PackageRequests() const {
        size_t n = 0;
        for (const auto& r : service.RecordedRequests()) n += r.path == "/update/Vostrel.cab";
        return n;
    }
    // Shows the offer and presses its button, as the operator does.
    void Accept(TUpdateForm& form) {
        // Showing a window that is already visible does no harm, which the rollback test relies
        // on. A failed ASSERT here leaves only this helper, and the calling test goes on.
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_EQ(form.PageControl1->currentWidget(), form.tsUpdatePrepare);
        ASSERT_TRUE(form.btnUpdate->isVisible());
        // The click runs its handler before it returns, and callers read the result straight away,
        // so download, checks and installation must all be over by then.
        QTest::mouseClick(form.btnUpdate, Qt::LeftButton);
    }
    // The program folder as an update may leave it: what the package names.
    std::string Program() const {
        // The mode is printed in decimal. After SetUp alone the result is "the running
        // program|488||": 0750 is 7*64 + 5*8 = 488, and the two missing files add nothing.
        return Read("Vostrel") + "|" + std::to_string(Mode("Vostrel")) + "|" + Read("Morwen") + "|" +
               Read("Language/update-note.txt");
    }

    // Declared before the service, so the folder is removed only after the service is destroyed.
    QTemporaryDir home;
    testservice::TestService service;
    // Arguments given to the restarter, in order; an empty list means that no restart was asked
    // for.
    std::vector<std::string> restarts;
};

TEST_F(UpdateTest, AGoodPackageIsInstalledAndTheProgramRestarted) {
    testservice::UpdateServer::SetOffer(Offer("1.0.0.1"));
    TUpdateForm form;
    int kind = 0;
    ASSERT_TRUE(form.CheckNewVersion(kind));
    // The kind is 1 for an update, 2 for a rollback and 0 when there is no offer.
    EXPECT_EQ(kind, 1);
    Accept(form);
    EXPECT_EQ(form.LastFailure(), TUpdateForm::Failure::None) << form.FailureReason();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Read("Vostrel"), kElf + "new");
    // Three rules for modes: a replaced file keeps its own, a new program gets 0755, a new text
    // 0644.
    EXPECT_EQ(Mode("Vostrel"), 0750u) << "a replaced file keeps its mode";
    EXPECT_EQ(Mode("Morwen"), 0755u) << "a new program can start";
    EXPECT_EQ(Mode("Language/update-note.txt"), 0644u);
    EXPECT_EQ(restarts, std::vector<std::string>{"updatesuccess=1.0.0.1"});
    EXPECT_FALSE(form.IsQuitAfterClose());
    // The package version waits in the "new" configuration until the restarted copy confirms it;
    // only then does it move to the "current" one.
    EXPECT_EQ(AppConfig::GetNewCabVersionConfig()->GetValue("CefVersion"), "20990101000000");

    // The restarted copy finds its version and commits the package versions.
    SetRunningVersion("1.0.0.1");
    // Stands for the restarted process: it gets the argument recorded above, and the running
    // version was set first so that the two agree.
    TUpdateForm after("updatesuccess=1.0.0.1");
    EXPECT_TRUE(after.IsStartAfterUpdate());
    after.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&after));
    EXPECT_EQ(after.PageControl1->currentWidget(), after.tsUpdateDone);
    EXPECT_EQ(AppConfig::GetCurCabVersionConfig()->GetValue("CefVersion"), "20990101000000");
    // The pending values must be gone after the commit.
    EXPECT_TRUE(AppConfig::GetNewCabVersionConfig()->Values().empty());
    QTest::mouseClick(after.btnStart, Qt::LeftButton);
    EXPECT_FALSE(after.IsQuitAfterClose());
}

// Each case spoils one thing in an otherwise good setup, and the expected failure tells which
// check has to catch it. The fetched flag is false for the two key cases: without a usable key the
// package must not even be requested.
TEST_F(UpdateTest, RefusedPackagesChangeNothingAndTheWindowNamesTheCheck) {
    struct Case {
        const char* name;
        std::function<void(testservice::UpdateOffer&)> offer;
        std::string key;  // "=": the stand-in's
        TUpdateForm::Failure failure;
        QString text;
        bool fetched;
    };
    const std::string otherKey = PublicKeyBodyOf(
        "-----BEGIN PRIVATE "
        "KEY-----\nMC4CAQAwBQYDK2VwBCIEICNbvnnq1DY+BIUb8AjcodeOphBu8sVAvZWBviOvlp6M\n-----END "
        "PRIVATE KEY-----\n");
    using F = TUpdateForm::Failure;
    // Sizes sit just past a limit where one is tested: the long file name has 256 bytes against
    // 255, and blank.bin has 1048576 + 1 bytes against a bound of 1 MiB. The last entry has to use
    // the "=" key, because the check after the loop runs with whatever key was set last.
    const Case cases[] = {
        {"no key configured", [](auto&) {}, "", F::NoKey, "未配置可信的升级公钥, 不能安装升级包", false},
        {"a key that is none", [](auto&) {}, "bm90IGEga2V5", F::NoKey, "未配置可信的升级公钥, 不能安装升级包",
         false},
        {"signed by a key not trusted", [](auto& o) { o.badSignature = true; }, "=", F::Signature,
         "升级包签名校验失败, 未安装", true},
        {"the stand-in's key not trusted", [](auto&) {}, otherKey, F::Signature, "升级包签名校验失败, 未安装",
         true},
        {"changed after signing", [](auto& o) { o.badPackage = true; }, "=", F::Digest,
         "升级包校验值不符, 未安装", true},
        {"a later entry with a name over 255 bytes",
         [](auto& o) { o.files.emplace_back("lib/" + std::string(256, 'n'), "x"); }, "=", F::Contents,
         "升级包内容未通过检查, 未做任何改动", true},
        {"files that expand past the bound",
         [](auto& o) { o.files.emplace_back("blank.bin", std::string((1 << 20) + 1, '\0')); }, "=",
         F::Contents, "升级包内容未通过检查, 未做任何改动", true},
        {"300 MiB sent for the package", [](auto& o) { o.streamedPackageBytes = 300ull << 20; }, "=",
         F::TooLarge, "升级包超过大小上限, 已停止下载", true},

        {"a Content-Length longer than the package", [](auto& o) { o.packageLengthLie = 16; }, "=",
         F::Download, "下载升级文件失败", true},
    };
    // Lowered to 1 MiB so that a small package of zeros can cross the bound; the files of the
    // plain offer stay far below it.
    AppConfig::GetServerConfig()->UpdateMaxExpandedMB = 1;
    // Taken once for all cases: none may change the folder, so the same text has to hold after
    // each of them.
    const std::string before = Program();
    for (const Case& c : cases) {
        // A fresh offer for each case, so that one case's damage does not carry over to the next.
        testservice::UpdateOffer offer = Offer("1.0.0.1");
        c.offer(offer);
        testservice::UpdateServer::SetOffer(offer);
        AppConfig::GetServerConfig()->UpdatePublicKey =
            c.key == "=" ? testservice::UpdateServer::TestPublicKey() : c.key;
        // Cleared so that PackageRequests counts this case alone.
        service.ClearRecordedRequests();
        TUpdateForm form;
        int kind = 0;
        // Spoiled offers are still offered: their faults come to light only after the button is
        // pressed.
        ASSERT_TRUE(form.CheckNewVersion(kind)) << c.name;
        Accept(form);
        EXPECT_EQ(form.LastFailure(), c.failure) << c.name << ": " << form.FailureReason();
        EXPECT_EQ(form.PageControl1->currentWidget(), form.tsUpdateFailed) << c.name;
        EXPECT_TRUE(form.lanelUpdateError->isVisible()) << c.name;
        EXPECT_EQ(form.lanelUpdateError->text(), c.text) << c.name;
        EXPECT_TRUE(form.btnConfirm->isVisible() && form.btnRetry->isVisible()) << c.name;
        EXPECT_EQ(PackageRequests() > 0, c.fetched) << c.name;
        EXPECT_EQ(Program(), before) << c.name;
        EXPECT_TRUE(restarts.empty()) << c.name;
        // The opposite of a successful installation, after which this is false.
        EXPECT_TRUE(form.IsQuitAfterClose())
            << c.name << ": closing the failed page goes on with this version";
        // A refused package must leave no pending version behind that a later start could commit.
        EXPECT_TRUE(AppConfig::GetNewCabVersionConfig()->Values().empty()) << c.name;
        QTest::mouseClick(form.btnConfirm, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible()) << c.name;
    }

    // A Content-Length shorter than the package: the excess is refused with the body, or never
    // read, and then the announced part fails the digest. Nothing is installed either way.
    auto shorter = Offer("1.0.0.1");
    // Here 16 bytes fewer than the package are announced, where the table's last case announces 16
    // more.
    shorter.packageLengthLie = -16;
    testservice::UpdateServer::SetOffer(shorter);
    TUpdateForm form;
    int kind = 0;
    ASSERT_TRUE(form.CheckNewVersion(kind));
    Accept(form);
    EXPECT_TRUE(form.LastFailure() == TUpdateForm::Failure::Download ||
                form.LastFailure() == TUpdateForm::Failure::Digest)
        << form.FailureReason();
    EXPECT_EQ(Program(), before);
}

TEST_F(UpdateTest, AnOlderVersionIsARollbackOnlyWithTheDescriptionsSignedMark) {
    // Starts at -1, so the 0 expected below proves that CheckNewVersion sets the kind even when it
    // returns false.
    int kind = -1;
    // Versions that are no offer at all.
    for (const char* version : {"1.0.0.0", "1.0.x.1", "", "2.0"}) {
        testservice::UpdateServer::SetOffer(Offer(version));
        TUpdateForm form;
        EXPECT_FALSE(form.CheckNewVersion(kind)) << version;
        EXPECT_EQ(kind, 0);
    }
    // An older signed package without the mark, and a newer one with it.
    testservice::UpdateServer::SetOffer(Offer("0.9.0.0"));
    // A rollback takes both an older version and the mark. Either one alone gives no offer, as
    // this window and the next show.
    TUpdateForm unmarked;
    EXPECT_FALSE(unmarked.CheckNewVersion(kind));
    auto marked = Offer("1.0.0.1");
    marked.rollbackMark = true;
    testservice::UpdateServer::SetOffer(marked);
    TUpdateForm newerMarked;
    EXPECT_FALSE(newerMarked.CheckNewVersion(kind));

    // The mark added to a package signed as an update: offered, but its signature is refused.
    auto unsignedMark = Offer("0.9.0.0");
    unsignedMark.rollbackMark = true;
    unsignedMark.markUnsigned = true;
    testservice::UpdateServer::SetOffer(unsignedMark);
    const std::string before = Program();
    TUpdateForm forged;
    // The check goes by the mark as it stands and reports kind 2; the signature is judged only
    // once the operator accepts.
    ASSERT_TRUE(forged.CheckNewVersion(kind));
    EXPECT_EQ(kind, 2);
    // Shown before Accept so that the rollback's own title and button text can be read while the
    // offer is up.
    forged.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&forged));
    EXPECT_EQ(forged.labelTitle->text(), QString("Vostrel版本回退"));
    EXPECT_EQ(forged.btnUpdate->text(), QString("立即回退"));
    Accept(forged);
    EXPECT_EQ(forged.LastFailure(), TUpdateForm::Failure::Signature);
    EXPECT_EQ(Program(), before);

    auto rollback = Offer("0.9.0.0");
    rollback.rollbackMark = true;
    testservice::UpdateServer::SetOffer(rollback);
    TUpdateForm form;
    ASSERT_TRUE(form.CheckNewVersion(kind));
    EXPECT_TRUE(form.IsRollback());
    Accept(form);
    EXPECT_EQ(form.LastFailure(), TUpdateForm::Failure::None) << form.FailureReason();
    // Exactly one entry, so the refused attempt before it asked for no restart.
    EXPECT_EQ(restarts, std::vector<std::string>{"rollbacksuccess=0.9.0.0"});

    // A broken description and a service that is gone leave the program as it is.
    AppConfig::GetServerConfig()->UpdateUrl = service.BaseUrl() + "/pages/none.inf";
    TUpdateForm broken;
    EXPECT_FALSE(broken.CheckNewVersion(kind));
    AppConfig::GetServerConfig()->UpdateUrl = "http://127.0.0.1:1/update/VostrelUpdate.inf";
    TUpdateForm gone;
    EXPECT_FALSE(gone.CheckNewVersion(kind));
}

// The observer runs before each file is swapped in. Waiting for the last one means that earlier
// files are already replaced, so there is something to put back.
TEST_F(UpdateTest, AFailedSwapPutsTheOldProgramBack) {
    testservice::UpdateServer::SetOffer(Offer("1.0.0.1"));
    const std::string before = Program();
    // Something else takes the place of the last file after the checks passed.
    UpdateFormTestAccess::SetSwapObserver([](const std::string& name) {
        // Creates a folder with a subfolder at the very path where the file belongs, so the file
        // cannot be put there.
        if (name == "Language/update-note.txt")
            FileUtil::EnsureDir(FileUtil::ProgramPath("Language/update-note.txt/taken"));
    });
    TUpdateForm form;
    int kind = 0;
    ASSERT_TRUE(form.CheckNewVersion(kind));
    Accept(form);
    EXPECT_EQ(form.LastFailure(), TUpdateForm::Failure::Apply) << form.FailureReason();
    EXPECT_NE(form.FailureReason().find("update-note.txt"), std::string::npos) << form.FailureReason();
    EXPECT_EQ(form.lanelUpdateError->text(), QString("安装升级失败, 已恢复原有文件"));
    // Takes away the test's own obstacle, which is not part of the old program, before the folder
    // is compared.
    QDir(QString::fromStdString(FileUtil::ProgramPath("Language/update-note.txt"))).removeRecursively();
    EXPECT_EQ(Program(), before);
    // Checked apart from Program(), which could not tell an empty leftover file from a missing
    // one. A file that was new in the package must be removed again.
    EXPECT_FALSE(FileUtil::FileExists(FileUtil::ProgramPath("Morwen")));
    EXPECT_TRUE(restarts.empty());
}

// Every page the operator can meet, checked and grabbed as it is shown.
TEST_F(UpdateTest, UpdateWindowLayoutOfEveryState) {
    // Reports layout faults under the state's name without stopping, so that the other states are
    // still looked at. An empty result from Grab counts as a failure.
    auto check = [](QWidget& form, const QString& state) {
        const QStringList faults = LayoutCheck::Check(&form);
        EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ":\n" << faults.join("\n").toStdString();
        EXPECT_FALSE(LayoutCheck::Grab(&form, "update-" + state).isEmpty()) << state.toStdString();
    };
    auto offer = Offer("1.0.0.1");
    // Two unbroken runs of 40 and 30 letters, which offer no space to wrap at.
    offer.whatsNew = "<content><whatsnew language=\"zh\">" + std::string(40, 'x') + "\n" +
                     std::string(30, 'y') + "</whatsnew></content>";
    testservice::UpdateServer::SetOffer(offer);
    int kind = 0;
    {
        TUpdateForm form;
        ASSERT_TRUE(form.CheckNewVersion(kind));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        check(form, "prepare");
        // The progress page while the files go in place.
        bool seen = false;
        // Called once per file, but the page is examined only the first time. It runs inside the
        // click below, while the window is in the middle of installing.
        UpdateFormTestAccess::SetSwapObserver([&](const std::string&) {
            if (seen) return;
            seen = true;
            EXPECT_EQ(form.PageControl1->currentWidget(), form.tsUpdating);
            // While files are being replaced the window can be minimized but offers no close
            // button.
            EXPECT_TRUE(form.btnMinimize->isVisible() && !form.btnClose->isVisible());
            check(form, "installing");
        });
        QTest::mouseClick(form.btnUpdate, Qt::LeftButton);
        // Without this, an observer that was never called would let the checks inside it pass
        // unnoticed.
        EXPECT_TRUE(seen);
        // The observer refers to this block's form and flag, so it must go before they do.
        UpdateFormTestAccess::SetSwapObserver(nullptr);
    }
    // Two ways to the same failed page, whose error texts differ in length.
    for (const auto& [key, state] :
         {std::pair<std::string, QString>{"", "failed-no-key"},
          std::pair<std::string, QString>{otherKeyForLayout(), "failed-signature"}}) {
        AppConfig::GetServerConfig()->UpdatePublicKey = key;
        TUpdateForm form;
        ASSERT_TRUE(form.CheckNewVersion(kind));
        Accept(form);
        ASSERT_EQ(form.PageControl1->currentWidget(), form.tsUpdateFailed);
        check(form, state);
    }
    auto rollback = Offer("0.9.0.0");
    rollback.rollbackMark = true;
    testservice::UpdateServer::SetOffer(rollback);
    {
        TUpdateForm form;
        ASSERT_TRUE(form.CheckNewVersion(kind));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        check(form, "prepare-rollback");
    }
    for (const auto& [argument, state] :
         {std::pair<std::string, QString>{"updatesuccess=1.0.0.0", "done"},
          std::pair<std::string, QString>{"rollbacksuccess=2.0.0.0", "after-failed"}}) {
        TUpdateForm form(argument);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        check(form, state);
    }
}

// Outside the fixture, so it sets the folder override itself and takes it back at the end. The
// files cover an encoded text, a plain one, an upper-case extension and a file without the
// section.
TEST(UpdateChecks, SettingsMigrationRunsOncePerFile) {
    QTemporaryDir home;
    FileUtil::SetProgramDirOverride(home.path().toStdString());
    AppConfigTestAccess::Reset();
    FileUtil::EnsureDir(FileUtil::ProgramPath("Config"));
    std::string gbk;
    ASSERT_TRUE(Utf8ToGbk("你好\r\n再见", gbk));
    FileUtil::AtomicWriteFile(FileUtil::ProgramPath("Config/Config.ini"),
                              "[AutoAnswer]\nWelcome=" + Base64Encode(gbk) + "\nResponse=a\nb\n");
    // Eight characters that are all in the Base64 alphabet: a plain text that could pass for an
    // encoded one by its shape and must still stay as it is.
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
    // The stored Base64 of GBK bytes comes out as UTF-8, with the line break turned into a marker.
    EXPECT_NE(read("Config/Config.ini").find("Welcome=你好@@@###!!!再见"), std::string::npos)
        << read("Config/Config.ini");
    EXPECT_NE(read("Config/Config.ini").find("CefVersion=20201030150000"), std::string::npos);
    EXPECT_NE(read("Config/Configdemo_a.ini").find("Welcome=Welcome1"), std::string::npos);
    // The file with the upper-case extension stays the same byte for byte.
    EXPECT_EQ(read("Config/Configdemo_b.INI"), "[AutoAnswer]\nWelcome=aGk=\n");
    EXPECT_FALSE(FileUtil::FileExists(FileUtil::ProgramPath("Config/Configtest.ini")));

    EXPECT_EQ(ConvertAutoAnswerText("a<br/>b"), "a@@@###!!!b");
    // CR LF gives the same marker as a br tag, a lone LF gives another. The pair has to be handled
    // as one, or its LF would get the wrong marker.
    EXPECT_EQ(ConvertAutoAnswerText("a\r\nb\nc"), "a@@@###!!!b@#!@#!@#!c");
    AppConfigTestAccess::Reset();
    FileUtil::SetProgramDirOverride("");
}

}  // namespace
}  // namespace Quillmead::Vostrel
