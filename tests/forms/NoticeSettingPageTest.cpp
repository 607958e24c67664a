// The options dialog's notice page: the scene grid, the close-all switches and the defaults,
// and custom sounds put in place by the real ffmpeg and by stub converters that are slow, fail
// or are missing.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <chrono>
#include <memory>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Common/config/TNotifyConfig.h"
#include "Controls/TCScrollView.h"
#include "LoginTestKit.h"
#include "SliceWait.h"
#include "TestApp.h"
#include "TestService.h"
#include "agent/BusinessAgent.h"
#include "forms/NoticeSettingFrameTestAccess.h"
#include "forms/NoticeSoundConverter.h"
#include "forms/NotifyManage.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "forms/UnitNoticeSettingFrame.h"
#include "forms/UnitOptionsForm.h"
#include "platform/net/HttpRequestFactory.h"
#include "runtime/Dispatch.h"
#include "runtime/DispatchTestAccess.h"
#include "session/FastServerDetector.h"
#include "session/FastServerDetectorTestAccess.h"
#include "session/FunctionControl.h"
#include "session/Operator.h"
#include "session/RandomIdManage.h"
#include "session/SessionContext.h"
#include "session/SessionContextTestAccess.h"
#include "ui/LayoutCheck.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using namespace std::chrono_literals;
using Page = TNoticeSettingFrame;

// Records sounds instead of playing them. The "resource " and "file " prefixes let one list show
// both the order of the sounds and where each came from. The vector is borrowed, so it must
// outlive the player; the fixture removes the player in TearDown, before its own fields go.
struct NoticePagePlayer : INotifySoundPlayer {
    std::vector<std::string>* played;
    explicit NoticePagePlayer(std::vector<std::string>* p) : played(p) {}
    void PlayResource(const std::string& name) override { played->push_back("resource " + name); }
    void PlayFile(const std::string& path) override { played->push_back("file " + path); }
    void Stop() override {}
};

// Calls TestApp() from a constructor. Members are built in the order of their declaration, so as
// the fixture's first member it runs before the others are constructed; a call in SetUp would come
// after all of them.
struct NoticeAppFirst {
    NoticeAppFirst() { TestApp(); }
};

// Gives each test an operator already signed in to a local test service, with the program
// directory moved to a temporary folder. The tests then drive the real options dialog by mouse and
// keyboard and compare the page, the stored settings, the files on disk and the requests received.
class NoticePageTest : public ::testing::Test {
protected:
    NoticeAppFirst appFirst;
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // TearDown stops the dispatch queues, so they have to be started again for each test.
        DispatchTestAccess::RestartQueues();
        runner = std::make_unique<TMainDispatchRunnerForm>();
        dispatch_set_main_window(runner.get());
        // Custom sounds are looked up below the program directory, so this sends them to the
        // temporary folder instead of a real installation.
        FileUtil::SetProgramDirOverride(home.path().toStdString());
        AppConfigTestAccess::Reset();
        AppConfig::SetSecretStore(std::make_shared<LoginTestKit::MemorySecrets>());

        SessionContext& ctx = SessionContext::GetInstance();
        SessionContextTestAccess::Reset();
        // The company, account and operator ids given to the service here are repeated in the
        // session context and the agent below. They have to agree, since the session is opened for
        // this account.
        service.SetCompany("8001", "Acme");
        testservice::Account me;
        me.companyId = "8001";
        me.account = "alice";
        me.operatorId = "12";
        service.AddAccount(me, "alice-pass");
        ASSERT_TRUE(service.Start()) << service.LastError();
        AppConfig::GetServerConfig()->VostrelUrls = {service.BaseUrl()};
        ctx.SetConfiguredServers({service.BaseUrl()});
        ctx.SetCompanyId("8001");
        FastServerDetectorTestAccess::Reset();
        TFastServerDetector::GetInstance()->Install();
        TFastServerDetector::GetInstance()->SetFastServerUrl(service.BaseUrl());
        // Opens the session directly in the service's world, so no login dialogue is run. The one
        // id then goes to the context, the request cookie and the agent, and the session's appKey
        // to the detector.
        const std::string sessionId = service.GetWorld().OpenSession(me, 1);
        TFastServerDetector::GetInstance()->SetCmdDomains(
            "", service.GetWorld().Sessions().Find(sessionId)->appKey);
        ctx.SetSessionId(sessionId);
        ctx.SetCurrentOperatorId("12");
        Quillmead::Net::HttpRequestFactory::NotifyUpdateSessionCookie(sessionId);
        CRandomIdMangage::GetInstance()->SetRandomId("");
        agent = std::make_unique<BusinessAgent>();
        g_BusinessAgent = agent.get();
        agent->CompanyID = "8001";
        agent->LoginOperator->id = "12";
        agent->LoginOperator->account = "alice";
        agent->SessionID = sessionId;
        agent->LoginRid = "1";
        // Starts without any function codes; a test that needs rights applies them before it opens
        // the dialog.
        agent->FunctionCtrl = std::make_unique<FunctionControl>();
        agent->PageSwitchC = "1";

        NotifyManage::GetInstance()->SetSoundPlayer(std::make_unique<NoticePagePlayer>(&played));
        // Answers every message box with 1, so none waits for a user, and keeps its text so that a
        // test can check exactly which notices appeared.
        MessageBoxAnswerer::Set([this](const std::string& text, int) {
            notices.push_back(text);
            return 1;
        });
        custom = home.path() + "/Media/Custom";
    }
    // Takes things down from the users to what they use. The answerer and the player point into
    // this fixture and go first; probes and queues stop before the agent and the service, so no
    // late task finds them gone. The global agent pointer and the main window are cleared before
    // the objects behind them are destroyed.
    void TearDown() override {
        MessageBoxAnswerer::Set(nullptr);
        NotifyManage::GetInstance()->SetSoundPlayer(nullptr);
        TFastServerDetector::GetInstance()->StopProbes();
        StopAllDispatchQueues();
        g_BusinessAgent = nullptr;
        agent->unInit();
        agent.reset();
        service.Stop();
        dispatch_set_main_window(nullptr);
        runner.reset();
        AppConfigTestAccess::Reset();
        FileUtil::SetProgramDirOverride("");
    }
    // Reaches the notice sheet the way a user does, by the service tab and then its entry. The
    // caller owns the dialog, and page pointers taken from it are valid only while it lives.
    std::unique_ptr<TOptionsForm> OpenNotices() {
        auto form = std::make_unique<TOptionsForm>();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QTest::mouseClick(form->LabelOnService, Qt::LeftButton);
        QTest::mouseClick(form->SheetEntry(OptionsSheet::Notices), Qt::LeftButton);
        return form;
    }
    // The scene number is the grid's row. visualRect gives viewport coordinates, so the click has
    // to go to the viewport and not to the table itself.
    static void ClickCell(Page* page, int scene, int column) {
        QTableWidget* grid = page->AdvColumnGridNoticeSetting;
        const QRect cell = grid->visualRect(grid->model()->index(scene, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Clicks near the left edge, on the indicator. A check box can be wider than its text and
    // ignores clicks in the unused part, where its centre may lie.
    static void ClickBox(QAbstractButton* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    // Opens the scene's sound menu and picks "自定义", then types the file into the dialog.
    void ChooseFile(Page* page, int scene, const QString& file) {
        // A failed ASSERT in this helper ends only the helper; the calling test goes on, and its
        // own checks then report the missing change.
        ClickCell(page, scene, Page::ColMenu);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page->PopupMenuSound));
        QTest::mouseClick(page->PopupMenuSound, Qt::LeftButton, {},
                          page->PopupMenuSound->actionGeometry(page->MenuitemSoundUserSet).center());
        QFileDialog* dialog = nullptr;
        // The dialog appears some time after the menu click, so it is polled for by object name;
        // the lambda also stores the pointer it finds.
        Quillmead::Vostrel::Test::WaitUntil(
            [&] { return (dialog = page->findChild<QFileDialog*>("OpenDialog")) != nullptr; });
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        // Typed keys need the window to be active, but the result of the wait is ignored because
        // some platforms never report activation.
        dialog->activateWindow();
        (void)QTest::qWaitForWindowActive(dialog);
        // This is the object name of the line edit in Qt's own file dialog. A native dialog would
        // have no such child.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setFocus();
        QTest::keyClicks(name, file);
        QTest::keyClick(name, Qt::Key_Return);
        // The dialog frees itself once it is closed.
    }
    // The busy flag can drop before the page has shown the outcome, so queued events are run
    // before the tests look at rows and notices. The flag is read again at the end, and the result
    // is false if the time ran out.
    bool WaitIdle(Page* page, int ms = 5000) {
        Quillmead::Vostrel::Test::WaitUntil([&] { return !page->ConverterBusy(); }, ms);
        Quillmead::Vostrel::Test::Settle();  // what the converter's end queued
        return !page->ConverterBusy();
    }
    QString WriteStub(const QString& name, const QString& body) {
        const QString path = home.path() + "/bin/" + name;
        QDir().mkpath(home.path() + "/bin");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        // The script must be closed before it is run: Linux refuses to execute a file that is
        // still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // Creates missing folders first. The QFile closes as the function returns, so the bytes are on
    // disk when the caller gets the path.
    QString WriteFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // A missing file and an empty one both read as an empty array, so callers compare with
    // contents that are not empty.
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    size_t Count(int cmd) const {
        size_t n = 0;
        for (const auto& r : service.RecordedRequests()) n += r.cmd == cmd;
        return n;
    }

    // Declared ahead of the service and the agent, so the folder is removed only after both are
    // destroyed.
    QTemporaryDir home;
    std::unique_ptr<TMainDispatchRunnerForm> runner;
    testservice::TestService service;
    std::unique_ptr<BusinessAgent> agent;
    std::vector<std::string> played;
    std::vector<std::string> notices;
    QString custom;
};

TEST(NoticeSoundFiles, HeaderWidthsAndTargetNames) {
    // The four entries are a full one, one with text for its width, one without a width and one
    // without a caption. A width that cannot be read becomes 60, and no entry is dropped, so the
    // columns keep their positions.
    const auto header = Page::ParseHeader("提示场景=210,声音=x,冒泡窗口,=34");
    ASSERT_EQ(header.size(), 4u);
    EXPECT_EQ(header[0].caption, "提示场景");
    EXPECT_EQ(header[0].width, 210);
    EXPECT_EQ(header[1].width, 60);  // no number
    EXPECT_EQ(header[2].width, 60);  // no "="
    EXPECT_EQ(header[3].caption, "");
    EXPECT_EQ(header[3].width, 34);
    // Scenes with an empty or shared default name get their index, so they never meet.
    const std::pair<int, const char*> names[] = {
        {0, "OnOperatorTransferChatToMe.wav"},
        {9, "OnVisitorSendMsgToMe_9.wav"},
        {17, "OnVisitorSendMsgToMe_17.wav"},
        {15, "Scene15.wav"},
        {16, "Scene16.wav"},
    };
    for (const auto& [scene, name] : names) EXPECT_EQ(TNoticeSoundConverter::TargetFileName(scene), name);
    // The arguments are a list, so the blank in "/a b/x.mp3" needs no quoting. -ar 22050 and -ac 1
    // ask for the sample rate and one channel; -y lets ffmpeg overwrite the output without a
    // question that nobody could answer.
    EXPECT_EQ(TNoticeSoundConverter::ConvertArguments("/a b/x.mp3", "/t/.y.wav"),
              (QStringList{"-i", "/a b/x.mp3", "-ar", "22050", "-ac", "1", "-y", "/t/.y.wav"}));
}

TEST_F(NoticePageTest, CloseAllGreysColumnsAndDefaultsAreSavedOnlyOnConfirm) {
    TNotifyConfig* notify = AppConfig::GetNotifyConfig();
    // Set before the dialog opens, because the page shows what is stored at that time: scene 0
    // with its default sound, scene 1 with a custom file, scene 3 with its sound on.
    notify->SetSoundRes(0, TNotifyConfig::GetDefaultSoundRes(0));
    notify->SetSoundRes(1, "/old/custom.wav");
    notify->SetSoundOn(3, true);
    auto form = OpenNotices();
    Page* page = form->NoticeSettingPage;
    EXPECT_TRUE(page->PanelTab->isVisible());
    EXPECT_EQ(page->AdvColumnGridNoticeSetting->item(0, Page::ColCustom)->text(), "[系统默认]");
    EXPECT_EQ(page->AdvColumnGridNoticeSetting->item(1, Page::ColCustom)->text(), "[自定义]");
    EXPECT_EQ(page->AdvColumnGridNoticeSetting->item(1, Page::ColCustom)->toolTip(), "/old/custom.wav");

    // A click flips a switch; under "关闭所有声音" the sound column is grey and clicks do nothing.
    ClickCell(page, 0, Page::ColSound);
    // The click leaves the pointer on the cell, hence the hot picture. Once the pointer has gone
    // to the check box, the same value reads as plain Off below.
    EXPECT_EQ(page->PictureAt(0, Page::ColSound), Page::OffHot);
    ClickBox(page->CheckBox_CloseAllSound);
    EXPECT_EQ(page->PictureAt(0, Page::ColSound), Page::OffGrey);
    // Greying keeps each row's own value: scene 3 stays on and scene 0 off, and both return
    // unchanged when the box is cleared.
    EXPECT_EQ(page->PictureAt(3, Page::ColSound), Page::OnGrey);
    ClickCell(page, 3, Page::ColSound);
    EXPECT_EQ(page->PictureAt(3, Page::ColSound), Page::OnGrey);
    ClickBox(page->CheckBox_CloseAllSound);
    EXPECT_EQ(page->PictureAt(0, Page::ColSound), Page::Off);
    EXPECT_EQ(page->PictureAt(3, Page::ColSound), Page::On);
    // The popup column has its own close-all box, so closing the sounds must leave it as stored.
    EXPECT_EQ(page->PictureAt(3, Page::ColPopup), notify->IsPopupOn(3) ? Page::On : Page::Off);

    // Defaults and cancel: nothing stored.
    QTest::mouseClick(page->Button_Default, Qt::LeftButton);
    EXPECT_EQ(page->CustomSoundAt(1), "[系统默认]");
    QTest::mouseClick(form->ButtonCancel, Qt::LeftButton);
    // The page works on its own copy, so the switch flipped and the defaults loaded above never
    // reached the stored settings.
    EXPECT_EQ(notify->GetSoundRes(1), "/old/custom.wav");
    EXPECT_TRUE(notify->IsSoundOn(0));

    // Defaults and confirm: the default names are written back, the work-order settings sent.
    form->show();
    QTest::mouseClick(form->LabelOnService, Qt::LeftButton);
    // Flipped first so that the defaults have something to undo; scene 0 must end at its default
    // value.
    ClickCell(page, 0, Page::ColSound);
    QTest::mouseClick(page->Button_Default, Qt::LeftButton);
    // Changed after the defaults were loaded, to prove that confirming stores later edits as well
    // and not just the defaults.
    ClickCell(page, 4, Page::ColPopup);
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(notify->GetSoundRes(1), TNotifyConfig::GetDefaultSoundRes(1));
    EXPECT_EQ(notify->IsSoundOn(0), TNotifyConfig::IsDefaultSoundOn(0));
    EXPECT_FALSE(notify->IsSoundOn(3));  // the default of "访客进入网站"
    EXPECT_FALSE(notify->IsPopupOn(4));
    // The request leaves after the dialog has closed, so the service is given up to three seconds
    // to receive it.
    const auto sent = service.WaitForRequest([](const auto& r) { return r.cmd == 3061; }, 3s);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->Form("pcSound"), "1");
    EXPECT_EQ(sent->Form("pcBubble"), "1");
    EXPECT_EQ(sent->Form("EmailNotice"), "1");
}

TEST_F(NoticePageTest, RowsTabsAndPlayFollowTheCompany) {
    struct Case {
        const char* what;
        std::string pageSwitchC;
        bool admin;
        std::vector<std::string> functions;
        std::vector<int> shown, hidden;
    };
    // A case lists only the rows it is about. With the switch at "0" row 13 goes while row 12
    // stays. Row 18 stays hidden even for an administrator with all four codes, and code 147_0
    // alone does not bring up row 15 for an ordinary operator.
    const Case cases[] = {
        {"plain company", "1", false, {}, {0, 12, 13}, {14, 15, 16, 17, 18}},
        {"work orders off", "0", false, {}, {12}, {13}},
        {"all functions, administrator",
         "1",
         true,
         {"133_1", "147_0", "2_1", "102_3"},
         {14, 15, 16, 17},
         {18}},
        {"internal notice needs the right", "1", false, {"147_0"}, {}, {15}},
    };
    for (const Case& c : cases) {
        agent->PageSwitchC = c.pageSwitchC;
        agent->LoginOperator->type = c.admin ? OperatorType::Administrator : OperatorType::Ordinary;
        // A new object for each case, so that codes from the case before cannot carry over. It
        // must be in place before the dialog opens.
        agent->FunctionCtrl = std::make_unique<FunctionControl>();
        agent->FunctionCtrl->ApplyCodes(c.functions, {});
        auto form = OpenNotices();
        Page* page = form->NoticeSettingPage;
        EXPECT_EQ(page->PanelTab->isVisible(), c.pageSwitchC != "0") << c.what;
        for (int s : c.shown) EXPECT_FALSE(page->AdvColumnGridNoticeSetting->isRowHidden(s)) << c.what << s;
        for (int s : c.hidden) EXPECT_TRUE(page->AdvColumnGridNoticeSetting->isRowHidden(s)) << c.what << s;
    }
    // The e-mail tab's switch changes the setting at once.
    agent->PageSwitchC = "1";
    auto form = OpenNotices();
    Page* page = form->NoticeSettingPage;
    QTest::mouseClick(page->LabelEmail, Qt::LeftButton);
    ASSERT_TRUE(page->CheckBoxEmail->isVisible());
    ClickBox(page->CheckBoxEmail);
    // Read without a click on the confirm button: unlike the grid, this switch does not wait for
    // one.
    EXPECT_FALSE(AppConfig::GetNotifyConfig()->IsEmailNotify);
    // Play: the scene's own sound while it reads "[系统默认]", else the chosen file; a path the
    // served settings name elsewhere plays the scene's own sound too.
    QTest::mouseClick(page->LabelPc, Qt::LeftButton);
    ClickCell(page, 9, Page::ColPlay);
    const QString mine = home.path() + "/Media/Custom/mine.wav";
    QDir().mkpath(home.path() + "/Media/Custom");
    QFile file(mine);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Four bytes are enough, as the recording player never decodes the file.
    file.write("RIFF");
    file.close();
    // The path is written straight into the stored settings, so the page has to be cancelled and
    // shown again to pick it up. The first path lies in the custom folder and plays as a file; the
    // second does not, and falls back to scene 0's own sound.
    for (const QString& path : {mine, QStringLiteral("/x/mine.wav")}) {
        AppConfig::GetNotifyConfig()->SetSoundRes(0, path.toStdString());
        QTest::mouseClick(form->ButtonCancel, Qt::LeftButton);
        form->show();
        QTest::mouseClick(form->LabelOnService, Qt::LeftButton);
        ClickCell(page, 0, Page::ColPlay);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"resource OnVisitorSendMsgToMe", "file " + mine.toStdString(),
                                                "resource OnOperatorTransferChatToMe"}));
}

TEST_F(NoticePageTest, RealFfmpegTurnsAnMp3IntoA22050HzMonoWav) {
    // The test needs the real program, so it is skipped on a machine without it; the stub
    // converters below cover the rest.
    if (QStandardPaths::findExecutable("ffmpeg").isEmpty()) GTEST_SKIP() << "no ffmpeg";
    // An MP3 made by LAME (through ffmpeg's LAME encoder) from a one-second tone.
    const QString mp3 = home.path() + "/in dir/tone 100%.mp3";
    QDir().mkpath(QFileInfo(mp3).absolutePath());
    QProcess make;
    // The source is stereo at 44100 Hz, so a mono file at 22050 Hz can only come from the
    // conversion.
    make.start("ffmpeg",
               {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=1",
                "-ar", "44100", "-ac", "2", "-c:a", "libmp3lame", mp3});
    ASSERT_TRUE(make.waitForFinished(20000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAll().toStdString();

    auto form = OpenNotices();
    Page* page = form->NoticeSettingPage;
    ChooseFile(page, 9, mp3);
    ASSERT_TRUE(WaitIdle(page, 20000));
    const QString target = custom + "/OnVisitorSendMsgToMe_9.wav";
    EXPECT_EQ(page->CustomSoundAt(9), target);
    EXPECT_EQ(page->AdvColumnGridNoticeSetting->item(9, Page::ColCustom)->text(), "[自定义]");
    const QByteArray wav = Read(target);
    // A plain WAV header takes 44 bytes, so a longer file holds sound too. The check also keeps
    // the reads at offsets 22 to 27 inside the array.
    ASSERT_GT(wav.size(), 44);
    EXPECT_EQ(wav.left(4), "RIFF");
    // WAV numbers are stored low byte first. The rate 22050 is 0x5622, so its bytes are 22 56 00
    // 00 in hex, and le32 joins two 16-bit halves to get it back.
    auto le16 = [&](int at) { return quint8(wav[at]) | (quint8(wav[at + 1]) << 8); };
    auto le32 = [&](int at) { return le16(at) | (le16(at + 2) << 16); };
    EXPECT_EQ(le16(22), 1);      // channels
    EXPECT_EQ(le32(24), 22050);  // sample rate
    EXPECT_TRUE(notices.empty());
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(custom).entryList(QDir::Files | QDir::Hidden), QStringList{"OnVisitorSendMsgToMe_9.wav"});
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    // The file is already in place after the conversion, but the setting names it only once the
    // dialog is confirmed.
    EXPECT_EQ(AppConfig::GetNotifyConfig()->GetSoundRes(9), target.toStdString());

    // A file ffmpeg rejects leaves the sound in place.
    const QString bad = WriteFile(home.path() + "/broken.mp3", QByteArray(4096, 'x'));
    form->show();
    QTest::mouseClick(form->LabelOnService, Qt::LeftButton);
    ChooseFile(page, 9, bad);
    ASSERT_TRUE(WaitIdle(page, 20000));
    EXPECT_EQ(notices, std::vector<std::string>{"设置自定义声音失败"});
    // Compared byte for byte with the first result: a failed conversion must not touch the file
    // already in use.
    EXPECT_EQ(Read(target), wav);
    EXPECT_EQ(page->CustomSoundAt(9), target);
}

TEST_F(NoticePageTest, FailingSlowOrMissingConverterKeepsTheOldSound) {
    const QString target = custom + "/OnOperatorTransferChatToMe.wav";
    WriteFile(target, "old sound");
    AppConfig::GetNotifyConfig()->SetSoundRes(0, target.toStdString());
    const QString mp3 = WriteFile(home.path() + "/pick.mp3", "ID3 not really");
    const QString argsFile = home.path() + "/args.txt";
    struct Case {
        const char* what;
        QString converter;
    };
    // Three ways to fail. The first stub logs its arguments one per line, leaves a partial output
    // and exits with 1. The second uses exec, so that killing the process ends the sleep itself
    // and leaves no child behind. The third path names no file, so the process cannot start.
    const Case cases[] = {
        {"failing", WriteStub("fails", "for a in \"$@\"; do echo \"$a\"; done > '" + argsFile +
                                           "'\nfor a; do last=$a; done\necho partial > \"$last\"\nexit 1")},
        {"slow", WriteStub("slow", "exec sleep 5")},
        {"missing", home.path() + "/bin/no-such-ffmpeg"},
    };
    for (const Case& c : cases) {
        AppConfig::GetNotifyConfig()->FfmpegPath = c.converter.toStdString();
        notices.clear();
        auto form = OpenNotices();
        Page* page = form->NoticeSettingPage;
        // Set after the dialog opens, because the converter belongs to the page. 300 ms is far
        // below the stub's five seconds of sleep, so the slow case ends by the time limit.
        NoticeSettingFrameTestAccess::SetConvertTimeout(*page, 300);
        ChooseFile(page, 0, mp3);
        // Only this stub is sure to be running still when the file has been chosen; the other two
        // may already have failed.
        if (std::string(c.what) == "slow") {
            // The row says it is busy, and no second sound can be chosen meanwhile.
            EXPECT_TRUE(page->ConverterBusy());
            EXPECT_EQ(page->AdvColumnGridNoticeSetting->item(0, Page::ColCustom)->text(), "转换中...");
            // Another scene's menu is opened to show that the block covers the whole page and not
            // just the busy row.
            ClickCell(page, 2, Page::ColMenu);
            EXPECT_FALSE(page->MenuitemSoundUserSet->isEnabled());
            // An open popup menu would catch the mouse clicks that follow.
            page->PopupMenuSound->close();
        }
        ASSERT_TRUE(WaitIdle(page)) << c.what;
        EXPECT_EQ(notices, std::vector<std::string>{"设置自定义声音失败"}) << c.what;
        EXPECT_EQ(page->CustomSoundAt(0), target) << c.what;
        EXPECT_EQ(Read(target), "old sound") << c.what;
        // The failing stub did write a partial file, so this shows that it was removed and not
        // merely left unused.
        EXPECT_EQ(QDir(custom).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"OnOperatorTransferChatToMe.wav"})
            << c.what;
    }
    // The failing stub saw the arguments, the output a temporary WAV beside the target.
    const QStringList args = QString::fromUtf8(Read(argsFile)).split('\n', Qt::SkipEmptyParts);
    // Seven fixed arguments and the output path. The log ends with a line break, and the empty
    // part after it is skipped.
    ASSERT_EQ(args.size(), 8);
    EXPECT_EQ(args.mid(0, 7), (QStringList{"-i", mp3, "-ar", "22050", "-ac", "1", "-y"}));
    // With the output in the target's own folder, a finished file can be moved into place within
    // one file system, and a failed one never touches the target.
    EXPECT_EQ(QFileInfo(args[7]).absolutePath(), custom);
    EXPECT_TRUE(args[7].endsWith(".wav"));
    EXPECT_NE(args[7], target);

    // A working converter and a WAV both replace the old sound.
    notices.clear();
    AppConfig::GetNotifyConfig()->FfmpegPath =
        WriteStub("works", "for a; do last=$a; done\nprintf 'RIFFnew' > \"$last\"").toStdString();
    auto form = OpenNotices();
    Page* page = form->NoticeSettingPage;
    ChooseFile(page, 0, mp3);
    ASSERT_TRUE(WaitIdle(page));
    EXPECT_EQ(Read(target), "RIFFnew");
    // The working stub is still configured and would write "RIFFnew", so reading "RIFFwav" shows
    // that a WAV is taken as it is. The capital letters show that the extension is matched without
    // regard to case.
    const QString wav = WriteFile(home.path() + "/other.WAV", "RIFFwav");
    ChooseFile(page, 0, wav);
    ASSERT_TRUE(WaitIdle(page));
    EXPECT_EQ(Read(target), "RIFFwav");
    EXPECT_EQ(page->CustomSoundAt(0), target);
    EXPECT_TRUE(notices.empty());
}

TEST_F(NoticePageTest, WheelOverTheGridScrollsTheSettingsArea) {
    auto form = OpenNotices();
    Page* page = form->NoticeSettingPage;
    form->resize(form->minimumSize());   // a sheet shorter than the grid
    Quillmead::Vostrel::Test::Settle();  // the queued layout
    QScrollBar* bar = form->ScrollViewOnService->ScrollBar();
    // Without room to scroll, the bar could not move and the test would say nothing.
    ASSERT_GT(bar->maximum(), 0);  // the sheets are taller than the view
    const int before = bar->value();
    QWidget* viewport = page->AdvColumnGridNoticeSetting->viewport();
    const QPoint at = viewport->rect().center();
    // An angle of -120 is one wheel notch downwards. The event goes to the grid's viewport, where
    // a real wheel event would arrive.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_GT(bar->value(), before);
    // The grid must pass the wheel on; if it scrolled itself, the settings area would stay still
    // under the pointer.
    EXPECT_EQ(page->AdvColumnGridNoticeSetting->verticalScrollBar()->value(), 0);
}

TEST_F(NoticePageTest, NoticePageLayout) {
    // The same rights as the administrator case above, so the optional rows 14 to 17 are part of
    // the checked layout.
    agent->LoginOperator->type = OperatorType::Administrator;
    agent->FunctionCtrl->ApplyCodes({"133_1", "147_0", "2_1", "102_3"}, {});
    auto form = OpenNotices();
    Page* page = form->NoticeSettingPage;
    // The steps build on one another: each look sees the page as the clicks before it left it, and
    // the state name labels both the failures and the picture.
    auto look = [&](const QString& state) {
        Quillmead::Vostrel::Test::Settle();  // the layout and paints the last step queued
        const QStringList faults = LayoutCheck::Check(form.get());
        EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ":\n" << faults.join('\n').toStdString();
        EXPECT_FALSE(LayoutCheck::Grab(form.get(), state).isEmpty());
    };
    look("options-notices");
    ClickBox(page->CheckBox_CloseAllPopup);
    look("options-notices-bubbles-closed");
    QTest::mouseClick(page->LabelEmail, Qt::LeftButton);
    look("options-notices-email");
}

}  // namespace
}  // namespace Quillmead::Vostrel
