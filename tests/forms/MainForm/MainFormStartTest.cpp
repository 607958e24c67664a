// The main window from a good sign-in to its teardown: the server's messages are polled only once
// the window is on screen, every event it handles reaches it while it lives and none after, a
// payload of the wrong class is dropped with a log line naming the handler, the pages of its
// first show are fetched once each and the title bar's refresh fetches them again.

#include <QAbstractButton>
#include <QApplication>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <algorithm>
#include <map>
#include <string>

#include "Controls/UnitShadow.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/MainFrame/UnitMainActionFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "LogCapture.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "agent/BusinessAgent.h"
#include "forms/MainForm/PreviewFormManager.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;

TEST_F(MainWindowTest, ServerMessagesArePolledOnlyAfterTheFirstShow) {
    SignIn();
    service->ClearRecordedRequests();
    TMainForm& form = Open(false);
    QTest::qWait(1500);  // no poll may start while it is hidden: no sign to wait for
    EXPECT_FALSE(Polled()) << "no poll before the window is shown";
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Polled(); }, 10000))
        << "the first poll follows the first show";
}

// The windows of their own that stand behind the main window (its shadow, the picture preview,
// the two evaluation windows) are built once the window has painted, not by its show.
TEST_F(MainWindowTest, TheWindowsBehindTheMainWindowFollowItsFirstPaint) {
    const auto evaluationWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += w->inherits("TChatEvaluateForm");
        return n;
    };
    PreviewFormManager::GetInstance()->DestroyForm();
    const int before = evaluationWindows();
    TMainForm& form = Open(false);
    form.show();
    EXPECT_EQ(form.ShadowForm, nullptr);
    EXPECT_EQ(PreviewFormManager::GetInstance()->Form(), nullptr);
    EXPECT_EQ(evaluationWindows(), before);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return form.ShadowForm && form.ShadowForm->isVisible(); }, 3000));
    EXPECT_NE(PreviewFormManager::GetInstance()->Form(), nullptr);
    EXPECT_EQ(evaluationWindows(), before + 2);
    window.reset();
    EXPECT_EQ(evaluationWindows(), before);
}

// The events the main window handles, as its design lists them.
// clang-format off
const std::vector<int> kMainWindowEvents = {
    MSG_RICH_EDIT_FONT_INFO, MSG_SEND_CHAT_ASSIST_INFO, MSG_NET_SPEED_TEST_INFO, MSG_CONNECTION_STATUS_INFO,
    MSG_ON_RELOGIN_SUCCESS, MSG_ON_SHOW_ZOOM_IMG, MSG_ON_PIC_LIST_PREVIEW, MSG_ON_CHROME_POPUP_WINDOW_CLOSED,
    MSG_ON_DOWNLOAD_CHANEL_PIC_COMPLETED, MSG_ON_DOWNLOAD_NAVIGATION_ICO_COMPLETED,
    MSG_SET_AUTO_COMPLETE_TYPE, MSG_ID_50, MSG_ID_13, MSG_SET_PANEL_VOICE_VISIBLE, MSG_ON_SEND_MSG_SET,
    MSG_ID_31, MSG_ON_DEAL_WITH_SCREEN_CAPTURE, MSG_ON_VIEW_INSTANT_MESSAGE, MSG_WECHAT_CHANNEL_CHANGE,
    MSG_CUSTOM_STATUS_INFO, MSG_VISITOR_SEND_MSG_TO_ME, MSG_ON_VISITING_WEB, MSG_MY_DY_ADD_BUTTON,
    MSG_ON_MY_DY_ADD_BUTTON_COMPLETED, MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE, MSG_UPLOAD_EXCEL_RST,
    MSG_SEND_FILE_TO_FILE_SERVER_RST, MSG_ON_PANEL_DISPLAY_MODE_VISIBLE, MSG_ON_POPUP_MENU_CAPTURE,
    MSG_ON_SEND_MSG_CLICK, MSG_ON_MY_INVITE_REFUSED, MSG_ON_FLOW_CAPACITY_INFO, MSG_ON_ACCOUNT_TYPE_INFO,
    MSG_ON_CHANGE_VIEW_MODE, MSG_ON_TITLEBAR_WAITFOR_CHAT_CLICK, MSG_ON_TITLEBAR_CHAT_WITH_ME_CLICK,
    MSG_ON_TITLEBAR_TRANSFER_CHAT_CLICK, MSG_ON_TITLEBAR_REFRESH_CLICK, MSG_ON_TITLEBAR_CLOSE_CLICK,
    MSG_ON_TITLEBAR_MAX_CLICK, MSG_ON_TITLEBAR_MIN_CLICK, MSG_ON_SHOW_HIDE_MAIN_FORM, MSG_ON_EXIT_APP,
    MSG_ON_VISITOR_DESTROYED, MSG_ID_81, MSG_ON_VISITOR_CHATTING_WITH_OTHERS, MSG_ON_VISITOR_CHATTING_WITH_ME,
    MSG_ON_OPER_TRANS_CHAT_TO_ME, MSG_ON_MY_TRANSFER_REFUSED, MSG_VISITOR_OFFLINE,
    MSG_ON_CUR_CHATER_INSTANT_MESSAGE, MSG_SYSTEM_INFO, MSG_ON_OPERATOR_ME_LOGOUT,
    MSG_ON_ACTION_VIEW_INSTANT_MESSAGE_UPDATE, MSG_OPTOVI_SET_FACADE, MSG_ON_UN_READ_MSG_COUNT,
    MSG_ON_READER_MSG, MSG_ON_WORK_SHEET_NOTIFY, MSG_ON_CHANGE_TO_WORK_SHEET_PAGE, MSG_ON_SEND_THIRD_FUM,
    MSG_ON_OUT_CALL_TASK_NOTIFY, MSG_ON_CHANGE_TO_OUT_CALL_TASK_PAGE, MSG_WORK_BENCH_NOTIFY,
    MSG_CHANGE_TO_WORK_BENCH_PAGE, MSG_QUALITY_INSPECTION_NOTIFY, MSG_ON_QUALITY_INSPECTION_NOTIFY_CLICK,
    MSG_ON_CHANGE_TO_CHAT_MANAGE_PAGE, MSG_ON_CHANGE_TO_LEAVE_WORD_PAGE, MSG_ON_CALL_PHONE,
    MSG_ON_CHANGE_TO_CALL_CENTER_PAGE, MSG_CALL_BACK_REMIND_NOTIFY, MSG_ON_CHANGE_TO_CALL_RECORD_PAGE,
    MSG_ON_CHANGE_TO_KNOWLEGE_BASE_PAGE, MSG_ON_CALL_BACK, MSG_ON_SET_OPERATOR_STATUS_FAILED_RST,
    MSG_CALL_NOTICE};
// clang-format on

TEST_F(MainWindowTest, EveryEventOfTheWindowIsRegisteredWhileTheWindowLivesAndWithdrawnAfter) {
    const std::vector<int>& ids = kMainWindowEvents;
    // What else listens (the frames of a window too) is counted before and after.
    std::vector<size_t> before;
    for (int id : ids) before.push_back(CMsgCenter::GetInstance()->ListenerCount(id));
    Open(false);
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_GT(CMsgCenter::GetInstance()->ListenerCount(ids[i]), before[i]) << MsgIdName(ids[i]);
    window.reset();
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(CMsgCenter::GetInstance()->ListenerCount(ids[i]), before[i]) << MsgIdName(ids[i]);
    // Nothing reaches a destroyed window: an event of its table after it is gone is harmless.
    CMsgCenter::GetInstance()->SendMsg(MSG_SET_PANEL_VOICE_VISIBLE,
                                       std::make_shared<CNormalBoolData>(MSG_SET_PANEL_VOICE_VISIBLE, true));
}

// The title bar's minimise button reaches the window through its event.
TEST_F(MainWindowTest, TheTitleBarsMinimiseButtonMinimisesTheWindow) {
    TMainForm& form = Open();
    auto* minimise = form.TMainTitlebarFrame1->findChild<QAbstractButton*>(QStringLiteral("WindowsMin"));
    ASSERT_NE(minimise, nullptr);
    ASSERT_FALSE(form.isMinimized());
    QTest::mouseClick(minimise, Qt::LeftButton);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return form.isMinimized(); }, 5000));
}

// Every timer of the window that is running has something to do at its ticks: one that nothing
// handles is not started.
TEST_F(MainWindowTest, EveryRunningTimerOfTheWindowHasAHandler) {
    SignIn();
    TMainForm& form = Open();
    Quillmead::Vostrel::Test::Settle();  // the timers the first show starts
    // The receivers of a timer's ticks, which QObject tells only to the object itself.
    struct Handlers : QTimer {
        static int Of(const QTimer* t) {
            return static_cast<const Handlers*>(t)->receivers(SIGNAL(timeout()));
        }
    };
    std::vector<std::string> idle;
    int running = 0;
    for (const QTimer* timer : form.findChildren<QTimer*>()) {
        if (!timer->isActive()) continue;
        ++running;
        if (Handlers::Of(timer) == 0)
            idle.push_back(
                (timer->parent() ? std::string(timer->parent()->metaObject()->className()) + "::" : "") +
                timer->objectName().toStdString());
    }
    EXPECT_GT(running, 0);
    EXPECT_TRUE(idle.empty()) << testing::PrintToString(idle);
    EXPECT_FALSE(form.MainFormFrame1->Timer_AutoComplete->isActive());
}

TEST_F(MainWindowTest, APayloadOfTheWrongClassIsDroppedWithALineNamingTheHandler) {
    TMainForm& form = Open(false);
    LogCapture log;
    const bool voiceBefore = form.PanelVoice->isVisibleTo(&form);
    // 14 carries a bool; an int payload under its id must change nothing.
    CMsgCenter::GetInstance()->SendMsg(MSG_SET_PANEL_VOICE_VISIBLE,
                                       std::make_shared<CNormalIntData>(MSG_SET_PANEL_VOICE_VISIBLE, 1));
    EXPECT_EQ(form.PanelVoice->isVisibleTo(&form), voiceBefore);
    EXPECT_TRUE(log.Has("Error", "TMainForm::HandleSetPanelVoiceVisibleMsg", "ptrData == NULL"));
    // The right class works, and the id is read from the payload.
    CMsgCenter::GetInstance()->SendMsg(MSG_ID_50,
                                       std::make_shared<CNormalBoolData>(MSG_SET_PANEL_VOICE_VISIBLE, true));
    EXPECT_TRUE(form.PanelVoice->isVisibleTo(&form));
}

// An operator with the workbench (alice: the company's switch and an administrator) starts on
// it: its placeholder first, the page once the stand-in's workbench says it is ready; an
// company without it starts on the visitor chat. Back from the chat, the loaded page
// shows at once.
TEST_F(MainWindowTest, StartPageLayoutFollowsTheWorkbench) {
    SignIn();
    TMainForm& form = Open();
    EXPECT_EQ(form.PageStack->currentWidget(), form.PanelWorkBench);
    EXPECT_EQ(form.CurPageType, MAIN_PAGE_WORKBENCH);
    EXPECT_EQ(form.CurNavPageType, 47);
    auto* stack = qobject_cast<QStackedLayout*>(form.PanelWorkBench->layout());
    ASSERT_NE(stack, nullptr);
    if (!form.WorkBenchLoaded) {
        EXPECT_EQ(stack->currentWidget(), form.SkeletonFrame1);
        MainFormTestKit::CheckAndGrab(&form, "workbench-placeholder");
    }
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return form.WorkBenchLoaded; }, 15000));
    EXPECT_EQ(stack->currentWidget(), form.ChromiumFrameWorkBench);
    EXPECT_TRUE(form.ChromiumFrameWorkBench->IsLoadingCompleted()) << "the page said it is ready";
    EXPECT_NE(form.ChromiumFrameWorkBench->pageUrl.indexOf("pageKey=1035"), -1)
        << form.ChromiumFrameWorkBench->pageUrl.toStdString();
    MainFormTestKit::CheckAndGrab(&form, "workbench-page");
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    EXPECT_EQ(form.PageStack->currentWidget(), form.PanelVisitor);
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_WORKBENCH));
    EXPECT_EQ(form.PageStack->currentWidget(), form.PanelWorkBench);
    EXPECT_EQ(stack->currentWidget(), form.ChromiumFrameWorkBench);
}

// The workbench page comes to the front on its own notice that it is ready, not at the next look
// of the load timer (which stands in only for a page that never says so).
TEST_F(MainWindowTest, TheWorkbenchComesToFrontWhenItsPageSaysItIsReady) {
    SignIn();
    TMainForm& form = Open(false);
    form.tmrForLoadWorkBench->setInterval(3600 * 1000);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return form.WorkBenchLoaded; }, 15000))
        << "the page said it is ready: " << form.ChromiumFrameWorkBench->IsLoadingCompleted();
    auto* stack = qobject_cast<QStackedLayout*>(form.PanelWorkBench->layout());
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->currentWidget(), form.ChromiumFrameWorkBench);
    EXPECT_FALSE(form.tmrForLoadWorkBench->isActive());
}

// The visitor page, behind the workbench at the first show, has the style applied to every widget
// the operator sees when first opened (the toolkit marks a widget polished when its style has set
// its palette, font and hover states): right away from the navigation, and after the window's
// first paint has gone by.
TEST_F(MainWindowTest, TheVisitorPageBehindTheWorkbenchIsStyledWhenFirstOpenedLayout) {
    SignIn();
    for (const bool rightAway : {true, false}) {
        SCOPED_TRACE(rightAway ? "opened right away" : "opened after the first paint's work");
        TMainForm& form = Open();
        ASSERT_EQ(form.PageStack->currentWidget(), form.PanelWorkBench);
        if (!rightAway) Quillmead::Vostrel::Test::RunEventLoopFor(1500);
        ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
        ASSERT_EQ(form.PageStack->currentWidget(), form.PanelVisitor);
        Quillmead::Vostrel::Test::Settle();
        int seen = 0;
        for (QWidget* w : form.PanelVisitor->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            ++seen;
            EXPECT_TRUE(w->testAttribute(Qt::WA_WState_Polished))
                << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
        EXPECT_GT(seen, 50);
        MainFormTestKit::CheckAndGrab(&form,
                                      rightAway ? "visitor-page-first-opened" : "visitor-page-opened-later");
        window.reset();
    }
}

TEST_F(MainWindowTest, WithoutTheWorkbenchTheVisitorChatComesFirst) {
    SignIn();
    // The company without the workbench switch, as the login answer of such a company reads.
    agent->FunctionCtrl.reset();
    TMainForm& form = Open();
    EXPECT_EQ(form.PageStack->currentWidget(), form.PanelVisitor);
    EXPECT_EQ(form.CurPageType, MAIN_PAGE_VISITOR_CHAT);
    EXPECT_FALSE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_WORKBENCH));
}

// The documents of the pages the window starts with, as the stand-in saw them fetched: the
// workbench, the call center (where the seat has it) and the transcript, each address counted.
std::map<std::string, int> StartPageFetches(const testservice::TestService& service) {
    std::map<std::string, int> fetched;
    for (const auto& r : service.RecordedRequests()) {
        const std::string key = r.Param("pageKey");
        if ((r.path == "/OperatorServer" && (key == "1035" || key == "1037")) ||
            r.path.find("chatRecords.html") != std::string::npos)
            ++fetched[r.path + "?" + r.rawQuery];
    }
    return fetched;
}

int WorkbenchFetches(const testservice::TestService& service) {
    int n = 0;
    for (const auto& r : service.RecordedRequests())
        n += r.path == "/OperatorServer" && r.Param("pageKey") == "1035";
    return n;
}

// The first show asks for its pages and the round after it finds them asked: none is fetched a
// second time at the same address, with or without the first load's hold-back. The refresh in
// the title bar, the operator's own reload, fetches the page in front again.
TEST_F(MainWindowTest, TheFirstShowFetchesEachPageOnceAndTheRefreshFetchesThemAgain) {
    SignIn();
    for (const int holdBackMs : {0, 300}) {
        SCOPED_TRACE("hold-back " + std::to_string(holdBackMs) + " ms");
        AppConfig::GetGeneralConfig()->FirstPageLoadDelayMs = holdBackMs;
        service->ClearRecordedRequests();
        TMainForm& form = Open();
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return form.WorkBenchLoaded; }, 15000));
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                const auto fetched = StartPageFetches(*service);
                const bool transcript = std::any_of(fetched.begin(), fetched.end(), [](const auto& f) {
                    return f.first.find("chatRecords.html") != std::string::npos;
                });
                return transcript &&
                       !form.TVisitorChatDisplayFrame1->chrmChatDisplay->chromium()->isLoading();
            },
            15000))
            << [&] {
                   std::string all;
                   for (const auto& r : service->RecordedRequests())
                       if (r.cmd < 0 || !r.Param("pageKey").empty()) all += r.path + "?" + r.rawQuery + "\n";
                   return all;
               }();
        // Past the round of loads after the show and the transcript's retry.
        Quillmead::Vostrel::Test::RunEventLoopFor(600 + holdBackMs);
        const auto fetched = StartPageFetches(*service);
        EXPECT_EQ(WorkbenchFetches(*service), 1);
        for (const auto& [address, times] : fetched) EXPECT_EQ(times, 1) << address;

        const int before = WorkbenchFetches(*service);
        auto* refresh = form.TMainTitlebarFrame1->findChild<QAbstractButton*>("btnRefresh");
        ASSERT_NE(refresh, nullptr);
        ASSERT_TRUE(refresh->isVisible() && refresh->isEnabled());
        MainFormTestKit::Click(refresh);
        EXPECT_TRUE(
            Quillmead::Vostrel::Test::WaitUntil([&] { return WorkbenchFetches(*service) > before; }, 10000))
            << "the refresh reloads the workbench";
        window.reset();
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
