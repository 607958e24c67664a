#pragma once
// The main window against the stand-in with its shipped world: one application with the browser
// engine set up as the program does it, a program folder of its own per test, the dispatch
// runner, a business agent signed in as the world's operator "alice", and the helpers an
// operator's session needs (clicks on what the operator sees, the layout check and grabs).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "AppStartPointer.h"
#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Common/config/ServerConfig.h"
#include "Component/Media/FileDownLoadManage.h"
#include "Component/Media/PictureDownLoadManage.h"
#include "Component/Media/ProcessDownLoadManageTestAccess.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "SliceWait.h"
#include "TestService.h"
#include "agent/BusinessAgent.h"
#include "forms/LoginHandOver.h"
#include "forms/LoginRules.h"
#include "forms/MainForm/UnitMainForm.h"
#include "forms/NotifyManage.h"
#include "forms/TestApp.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "platform/net/HttpRequestFactory.h"
#include "runtime/Dispatch.h"
#include "runtime/DispatchTestAccess.h"
#include "runtime/Loger.h"
#include "session/FastServerDetector.h"
#include "session/FastServerDetectorTestAccess.h"
#include "session/LoginDoneEventArgs.h"
#include "session/LoginSettings.h"
#include "session/Loginer.h"
#include "session/LoginerTestAccess.h"
#include "session/SessionContext.h"
#include "session/SessionContextTestAccess.h"
#include "ui/LayoutCheck.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel::MainFormTestKit {

// Two screens side by side, as an operator's desk has them: 1920 x 1080 on the left (primary)
// and 1280 x 1024 on the right, without window-manager frames; in place of the window tests'
// one screen, not of a desk a run names.
inline void UseTwoOffscreenScreens(const QString& folder) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform != "offscreen" && !platform.endsWith("/screens/window-tests.json")) return;
    const QString path = folder + "/screens.json";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(R"({"windowFrameMargins": false, "screens": [
        {"name": "left", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1},
        {"name": "right", "x": 1920, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
}

inline QApplication& App() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) {
        static QTemporaryDir home;
        UseTwoOffscreenScreens(home.path());
        FileUtil::SetProgramDirOverride(home.path().toStdString());
        static int argc = 1;
        static char name[] = "test_mainform";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
        NoteAppStartPointer(app);
        InitBrowserEngine("NewCef/Cache_test");
    }
    // Whichever test made the application, the windows lay out with the program's style file.
    if (app->styleSheet().isEmpty()) {
        QFile style(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Windows10Ex.qss"));
        if (style.open(QIODevice::ReadOnly)) app->setStyleSheet(QString::fromUtf8(style.readAll()));
    }
    return *app;
}

// The notice bubbles a test brought up (a new chat's), closed as the operator closes them.
inline void CloseNoticeBubbles() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<TCustomMessageBox*>(w); b && b->isVisible()) b->HideMessage();
}
inline void Click(QWidget* w, QPoint at = QPoint()) {
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
}

// Clicks the first navigation entry of a kind, as the operator picks it; false without one.
inline bool ClickNavigationEntry(TMainForm& form, ENUM_NAV_ITEM_TYPE wanted) {
    QListView* list = form.TMainNavigationFrame1->ListBox();
    for (int row = 0; list && row < list->model()->rowCount(); ++row) {
        if (list->isRowHidden(row)) continue;
        const QModelIndex index = list->model()->index(row, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        Quillmead::Vostrel::Test::Settle();  // the pane follows the selection from a zero timer
        ENUM_NAV_ITEM_TYPE kind;
        int pageType = 0;
        std::string caption;
        if (form.TMainNavigationFrame1->GetCurSelectedItemType(kind, pageType, caption) && kind == wanted)
            return true;
    }
    return false;
}

// Waits until the visitor is listed in the grid, then clicks its id cell as the operator picks a
// visitor; false when it is not listed in time.
inline bool ClickVisitorRow(TVisitorListFrame& list, const std::string& id, int timeoutMs = 15000) {
    auto row = [&] {
        const std::vector<std::string> ids = list.ShownIds();
        const auto at = std::find(ids.begin(), ids.end(), id);
        return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
    };
    if (!Quillmead::Vostrel::Test::WaitUntil([&] { return row() >= 0; }, timeoutMs)) return false;
    const int logical = list.Grid->horizontalHeader()->logicalIndex(list.GetHeaderIndex("访客ID"));
    QTest::mouseClick(list.Grid->viewport(), Qt::LeftButton, {},
                      list.Grid->visualRect(list.Grid->model()->index(row(), logical)).center());
    return true;
}

// The layout check of the window's state and its grab, looked at by a person.
// The title bar and the navigation check their own insides in their own tests; here the window's
// composition is checked.
inline void CheckAndGrab(QWidget* window, const QString& state) {
    QStringList faults;
    for (const QString& f : LayoutCheck::Check(window))
        if (!f.contains(QLatin1String("TMainNavigationFrame1/")) &&
            !f.contains(QLatin1String("TMainTitlebarFrame1/")))
            faults << f;
    EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ":\n" << faults.join('\n').toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(window, state).isEmpty()) << state.toStdString();
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application's style sheet goes back to this at the end (App() puts the program's on).
        if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
            sheetBefore = existing->styleSheet();
        App();
        pointer.emplace();
        ASSERT_TRUE(home.isValid());
        FileUtil::SetProgramDirOverride(home.path().toStdString());
        // The quote panel's page, as the program's folder holds it.
        QDir(home.path()).mkpath("Data");
        std::error_code linkError;
        std::filesystem::create_symlink(std::filesystem::path(VOSTREL_SOURCE_DIR) / "data/Data/quoteData",
                                        std::filesystem::path(home.path().toStdString()) / "Data/quoteData",
                                        linkError);
        VLOGER.SetRootFolder((home.path() + "/log").toStdString());
        Quillmead::Net::HttpRequestFactory::AllowRequests();
        DispatchTestAccess::RestartQueues();
        runner = std::make_unique<TMainDispatchRunnerForm>();
        dispatch_set_main_window(runner.get());
        AppConfigTestAccess::Reset();
        LoginSettingsValues settings;
        settings.detectionPollMs = 20;
        settings.reloginPauseUnitMs = 20;
        LoginSettings::Set(settings);
        LoginerTestAccess::ResetFirstLogin();
        testservice::TestServiceOptions options;
        options.dataDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/data";
        options.pagesDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/pages";
        service = std::make_unique<testservice::TestService>(options);
        ASSERT_TRUE(service->Start());
        SessionContextTestAccess::Reset();
        FastServerDetectorTestAccess::Reset();
        AppConfig::GetServerConfig()->VostrelUrls = {service->BaseUrl()};
        PrepareLoginServers();
        agent = new BusinessAgent();
        g_BusinessAgent = agent;
    }
    void TearDown() override {
        window.reset();
        // The notices the test brought up go as at a logout; the pointer goes back.
        NotifyManage::GetInstance()->CloseAllBubbles();
        pointer.reset();
        // As the program's way out: requests under way end at once, so no pool task waits out a
        // read time-out (a held answer) while the pools are joined.
        Quillmead::Net::HttpRequestFactory::CancelAllRequests();
        StopAllDispatchQueues();
        agent->unInit();
        g_BusinessAgent = nullptr;
        delete agent;
        FastServerDetectorTestAccess::Reset();
        service->Stop();
        SessionContextTestAccess::Reset();
        LoginSettings::Reset();
        dispatch_set_main_window(nullptr);
        runner.reset();
        AppConfigTestAccess::Reset();
        DispatchTestAccess::RestartQueues();
        Quillmead::Net::HttpRequestFactory::AllowRequests();
        FileUtil::SetProgramDirOverride("");
        ResetProcessDownloads();
        if (qApp->styleSheet() != sheetBefore) qApp->setStyleSheet(sheetBefore);
    }
    // A way out stops the process's download managers for good: the next test starts with
    // fresh ones, as a new run does.
    static void ResetProcessDownloads() {
        ProcessDownLoadManageTestAccess::Reset<CFileDownLoadManage>();
        ProcessDownLoadManageTestAccess::Reset<CPictureDownLoadManage>();
    }

    // Signs the agent in as one of the world's operators (alice unless said), as the login window
    // hands a good login over.
    void SignIn(const std::string& account = "alice", const std::string& password = "alice-pass") {
        Loginer loginer;
        std::mutex lock;
        std::unique_ptr<LoginDoneEventArgs> done;
        loginer.SetOnLoginDone([&](Loginer*, std::unique_ptr<LoginDoneEventArgs> result) {
            std::lock_guard<std::mutex> g(lock);
            done = std::move(result);
        });
        SessionContext::GetInstance().SetCompanyId("demo");
        LoginAttempt attempt;
        attempt.companyID = "demo";
        attempt.operatorAccount = account;
        attempt.password = LoginPasswordHash(password, "demo", account);
        attempt.status = "1";
        agent->LoginOperator->account = account;
        agent->LoginOperator->password = attempt.password;
        ASSERT_TRUE(loginer.Login(attempt));
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                std::lock_guard<std::mutex> g(lock);
                return done != nullptr;
            },
            10000));
        ASSERT_TRUE(done->success) << done->message;
        HandLoginToAgent(agent, *done, "demo", account);
        loginer.Stop();
    }
    // The window as the program makes it after a good sign-in; shown when `show`.
    TMainForm& Open(bool show = true) {
        window = std::make_unique<TMainForm>(AgentFacesOf(agent));
        window->OnProgramEnd = [this](int code) { endedWith = code; };
        if (show) {
            window->show();
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        }
        return *window;
    }
    size_t Requests(int cmd) const {
        size_t n = 0;
        for (const auto& r : service->RecordedRequests()) n += r.cmd == cmd;
        return n;
    }
    // The poll for server messages (cmd 303).
    bool Polled() const { return Requests(303) > 0; }

    QTemporaryDir home;
    QString sheetBefore;
    // The tests click and hover the window; the pointer goes back after it is gone.
    std::optional<PointerKept> pointer;
    std::unique_ptr<TMainDispatchRunnerForm> runner;
    std::unique_ptr<testservice::TestService> service;
    BusinessAgent* agent = nullptr;
    std::unique_ptr<TMainForm> window;
    int endedWith = -1;
};

}  // namespace Quillmead::Vostrel::MainFormTestKit
