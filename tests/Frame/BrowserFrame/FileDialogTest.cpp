/*
 * Checks a page's file dialogs, the switches and environment the browser engine starts with, and
 * the window frame's developer tools and delayed first load. The dialog tests put a runner in
 * place of the real dialogs, so a request runs from the frame to the runner, and the runner's
 * answer comes back through the frame's own checks. The last save folder, the runner, the
 * environment and the general settings belong to the whole process, so tests that depend on them
 * set them first and put changed values back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <memory>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/ChromiumFrameTestAccess.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/BrowserFrame/WebTestApp.h"
#include "SliceWait.h"
#include "runtime/Dispatch.h"
#include "ui/CommonUi.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

TEST(FileDialog, AcceptFilterTable) {
    struct Case {
        QStringList accepted;
        QStringList entries;
    };
    const QString all = "所有文件(*.*)|*.*";
    // The order of the patterns is the program's own: ".png" before "image/gif" still gives
    // "*.gif;*.png". Extensions are trimmed and lower-cased, an unlisted one goes under "其它类型",
    // and the entry for all files comes last. An empty accept list gives no entries at all, not
    // even that one.
    const Case cases[] = {
        {{".png", "image/gif", ".pdf"}, {"图片文件(*.gif,*.png)|*.gif;*.png", "其它类型|*.pdf", all}},
        {{"image/*", ".png"},
         {"图片文件(*.jpeg,*.jpg,*.bmp,*.png,*.gif)|*.jpeg;*.jpg;*.bmp;*.png;*.gif", all}},
        {{".xls", ".xlsx"}, {"Microsoft Excel 文件|*.xls;*.xlsx", all}},
        {{" .XLSX "}, {"Microsoft Excel 2007/2010文件(*.xlsx)|*.xlsx", all}},
        {{".zip", ".rar"}, {"压缩文件(*.rar,*.zip)|*.rar;*.zip", all}},
        {{"application/pdf"}, {"自定义类型|*application/pdf", all}},
        {{"audio/mpeg", "video/mp4"}, {"音频文件、视频文件(*.mp3,*.mp4)|*.mp3;*.mp4", all}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        QStringList entries;
        TranslateJSFilterToLocalFilter(c.accepted, entries);
        EXPECT_EQ(entries, c.entries) << c.accepted.join(' ').toStdString();
    }
    // The part after the bar becomes Qt's form: in parentheses, with spaces instead of semicolons.
    EXPECT_EQ(ToQtFileFilter("图片文件(*.gif,*.png)|*.gif;*.png"), "图片文件(*.gif,*.png) (*.gif *.png)");
}

TEST(FileDialog, SaveNamesAndTheSharedFolder) {
    webtest::App();
    const QStringList entries = {"图片文件(*.jpeg,*.jpg,*.bmp,*.png,*.gif)|*.jpeg;*.jpg;*.bmp;*.png;*.gif",
                                 "Microsoft Excel 文件|*.xls;*.xlsx", "所有文件(*.*)|*.*"};
    // The filter index counts from 1, and 0 means none chosen. Index 1 adds the first extension
    // listed in its entry, ".jpeg"; a name that already has an extension keeps it.
    EXPECT_EQ(AppendFilterExtension("/t/shot", entries, 1), "/t/shot.jpeg");
    EXPECT_EQ(AppendFilterExtension("/t/shot.png", entries, 1), "/t/shot.png");
    EXPECT_EQ(AppendFilterExtension("/t/book", entries, 2), "/t/book") << "the Excel pair has no parentheses";
    EXPECT_EQ(AppendFilterExtension("/t/x", entries, 3), "/t/x") << "all files";
    EXPECT_EQ(AppendFilterExtension("/t/x", entries, 0), "/t/x");

    QTemporaryDir dir;
    // The folder is shared by all frames, so one remembered from an earlier test would spoil the
    // comparison below.
    ChromiumFrameTestAccess::ResetLastSaveFolder();
    std::vector<QString> folders;
    // Plays an operator who accepts the suggested name when saving and picks a file that was never
    // created when opening. It keeps each starting folder for the checks.
    ChromiumFrameTestAccess::SetFileDialogRunner({[&](bool save, bool, const QString&, const QString& folder,
                                                      const QString& name, const QStringList&, int* index) {
        folders.push_back(folder);
        if (index) *index = 0;
        return save ? QStringList{dir.filePath(name)} : QStringList{dir.filePath("missing.txt")};
    }});
    TChromiumFrame a, b;
    a.SetSaveFileExtension(".PNG");
    EXPECT_EQ(a.saveFileExtension, ".png");
    // Mode 3 saves. With an extension set on the frame, the suggested "report.pdf" gives way to a
    // name that starts with "file" and ends in ".png".
    const QStringList saved = a.Chromium1FileDialog(3, "", "/somewhere/report.pdf", {});
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved[0].startsWith(dir.filePath("file"))) << saved[0].toStdString();
    EXPECT_TRUE(saved[0].endsWith(".png"));
    // The extension serves one save only, so the next one doesn't inherit it.
    EXPECT_TRUE(a.saveFileExtension.isEmpty());
    // A different frame is used on purpose: the remembered folder must win over "/elsewhere" there
    // too.
    b.Chromium1FileDialog(3, "", "/elsewhere/x.txt", {});
    EXPECT_EQ(folders.back(), dir.path()) << "the second save starts in the first one's folder";

    // A chosen file that is not there: the notice, and the page gets nothing.
    int notices = 0;
    MessageBoxAnswerer::Set([&](const std::string&, int kind) {
        // Only boxes of kind 3 are counted, so another kind of message would not pass for the
        // notice.
        notices += kind == 3;
        return 8;
    });
    EXPECT_TRUE(a.Chromium1FileDialog(0, "", "", {".txt"}).isEmpty());
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(a.Chromium1FileDialog(2, "", "", {}).isEmpty()) << "folders are not offered";
    MessageBoxAnswerer::Set(nullptr);
    // The runner refers to this test's locals, so it must be taken out before they go.
    ChromiumFrameTestAccess::SetFileDialogRunner({});
}

// A page's dialogs without a folder of their own start where the program's other file dialogs
// do (the documents folder, else the home folder), never in the working folder, which is the
// program's own.
TEST(FileDialog, APagesDialogsWithoutAFolderStartInTheOperatorsFolder) {
    webtest::App();
    // With a remembered folder, the save below would start there and not in the default folder.
    ChromiumFrameTestAccess::ResetLastSaveFolder();
    std::vector<QString> folders;
    ChromiumFrameTestAccess::SetFileDialogRunner(
        {[&](bool, bool, const QString&, const QString& folder, const QString&, const QStringList&, int*) {
            folders.push_back(folder);
            // An empty list stands for a cancelled dialog, so no call leaves a chosen folder
            // behind for the next.
            return QStringList{};
        }});
    TChromiumFrame page;
    page.Chromium1FileDialog(0, "", "", {});
    page.Chromium1FileDialog(1, "", "", {".txt"});
    page.Chromium1FileDialog(3, "", "report.pdf", {});
    ChromiumFrameTestAccess::SetFileDialogRunner({});
    // Makes sure all three modes reached the runner; the loop below would pass without a single
    // folder.
    ASSERT_EQ(folders.size(), 3u);
    for (const QString& folder : folders) {
        EXPECT_EQ(folder, DialogStartFolder());
        EXPECT_NE(QDir(folder).absolutePath(), QDir::currentPath());
    }
}

// The engine draws without the graphics card, and so do the page views: their frames go into
// the window's own drawing, not through OpenGL; a backend the environment chose stays.
TEST(BrowserEngine, PageViewsDrawInSoftwareUnlessTheEnvironmentChoseOtherwise) {
    webtest::App();
    EXPECT_EQ(qgetenv("QT_QUICK_BACKEND"), "software");
    // The preparation writes the switches anew, so they are saved here and put back for later
    // tests.
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qputenv("QT_QUICK_BACKEND", "opengl");
    PrepareBrowserEngineProcess(false, "zh");
    EXPECT_EQ(qgetenv("QT_QUICK_BACKEND"), "opengl");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

TEST(BrowserEngine, FeaturesSwitchedOffInTheEnvironmentStaySwitchedOff) {
    webtest::App();
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // The first value already has a list of features to extend, the second has none, so the switch
    // must be added.
    for (const QByteArray& given :
         {QByteArray("--disable-features=Foo --lang=en-US"), QByteArray("--lang=en-US")}) {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", given);
        PrepareBrowserEngineProcess(false, "zh");
        const std::string result = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").toStdString();
        const size_t first = result.find("--disable-features=");
        ASSERT_NE(first, std::string::npos) << result;
        // Chromium keeps one value per switch, so a second list would replace the first instead of
        // adding to it.
        EXPECT_EQ(result.find("--disable-features=", first + 1), std::string::npos) << result;
        // Cuts out the switch up to the next space. If it is the last one, find gives npos and
        // substr stops at the end of the string.
        const std::string features = result.substr(first, result.find(' ', first) - first);
        EXPECT_NE(features.find("CompressParkableStrings"), std::string::npos) << result;
        if (given.contains("Foo")) {
            EXPECT_NE(features.find("Foo"), std::string::npos) << result;
        }
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

// The first argument asks for a single process and the third for no sandbox. Both switches weaken
// the engine's isolation, so the normal call must contain neither the sandbox switch nor anything
// about web security.
TEST(BrowserEngine, SwitchesKeepTheSandboxAndWebSecurity) {
    const std::string normal = BrowserEngineFlags(false, "zh-CN", false);
    EXPECT_EQ(normal.find("--no-sandbox"), std::string::npos);
    EXPECT_EQ(normal.find("web-security"), std::string::npos);
    EXPECT_EQ(normal.find("plugin"), std::string::npos);
    EXPECT_NE(normal.find("--renderer-process-limit=8"), std::string::npos);
    EXPECT_NE(normal.find("--lang=zh-CN"), std::string::npos);
    EXPECT_NE(BrowserEngineFlags(false, "en-US", true).find("--no-sandbox"), std::string::npos);
    EXPECT_NE(BrowserEngineFlags(true, "en-US", false).find("--single-process"), std::string::npos);
    // A short code gains its region, an underscore becomes a hyphen, and "ja" falls back to
    // "zh-CN".
    EXPECT_EQ(BrowserEngineLocale("en"), "en-US");
    EXPECT_EQ(BrowserEngineLocale("zh_TW"), "zh-TW");
    EXPECT_EQ(BrowserEngineLocale("ja"), "zh-CN");
}

TEST(BrowserWindowFrame, DevToolsToggleAndDeferredLoads) {
    webtest::App();
    TChromeWindowFrame frame;
    frame.resize(451, 300);
    frame.show();
    // Each run of this timer toggles the tools, so the same call first shows and then hides them.
    frame.TimerShowDevTools.start();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return frame.DevToolsVisible(); }, 5000));
    frame.TimerShowDevTools.start();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !frame.DevToolsVisible(); }, 5000));
    EXPECT_EQ(frame.DevToolsWidth(), 0);

    // The first load waits half a second and then loads the address asked for last.
    frame.LoadUrlEx(webtest::PageUrl("bridge-frame.html?a"));
    // Arrives while the first address is still held back and takes its place.
    frame.LoadUrlEx(webtest::PageUrl("capture.html"));
    EXPECT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return frame.chromium()->title() == "capture"; }, 30000));
    QTest::qWait(800);  // the address asked for first may not load after it: no sign of that to wait for
    EXPECT_EQ(frame.chromium()->title(), "capture");
}

// The first load's wait is the general setting, half a second unless shortened, and never
// below nothing or above five seconds; shortened to nothing, the first load goes at once.
TEST(BrowserWindowFrame, FirstLoadWaitIsASetting) {
    webtest::App();
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    struct Restore {
        GeneralConfig* general;
        // The destructor also runs when a failed ASSERT leaves the test early, so later tests get
        // the usual half second back.
        ~Restore() { general->FirstPageLoadDelayMs = 500; }
    } restore{general};
    // Milliseconds become seconds within 0 to 5: 120 gives 0.12, -20 gives 0 and 60000 gives 5.
    for (auto [ms, seconds] : {std::pair{500, 0.5}, std::pair{0, 0.0}, std::pair{-20, 0.0},
                               std::pair{120, 0.12}, std::pair{60000, 5.0}}) {
        general->FirstPageLoadDelayMs = ms;
        EXPECT_DOUBLE_EQ(TChromeWindowFrame::FirstLoadDelaySeconds(), seconds) << ms;
    }
    general->FirstPageLoadDelayMs = 0;
    TChromeWindowFrame frame;
    frame.resize(300, 200);
    frame.show();
    frame.LoadUrlEx(webtest::PageUrl("capture.html"));
    // A task due in 450 ms, on the same timer as the held first load: the load runs before it.
    struct Seen {
        bool ran = false;
        QUrl requested;
    };
    // Shared with the task, which may still run after a failed wait has ended the test.
    auto seen = std::make_shared<Seen>();
    // 450 ms lies just below the usual 500 ms: had the load still waited that long, no address
    // would have been requested when this task looks.
    dispatch_main_after(
        [seen, view = QPointer<QWebEnginePage>(frame.chromium())] {
            seen->ran = true;
            // The requested address is set once loading begins, so the check doesn't depend on how
            // fast the page loads. The guarded pointer covers a page that is already gone.
            if (view) seen->requested = view->requestedUrl();
        },
        "reference", 0.45, true);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return seen->ran; }, 30000));
    EXPECT_FALSE(seen->requested.isEmpty()) << "the first load does not wait half a second";
    EXPECT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return frame.chromium()->title() == "capture"; }, 30000));
}

}  // namespace
}  // namespace Quillmead::Vostrel
