// The main window's notices and pages as an operator meets them: service notices in the notice
// strip and in boxes that open only after the bus has delivered, the float panel's page buttons
// from the service's button list, popup pages signed in by cookie, picture lists and finished
// downloads from outside, the log clean-up, and the work notices handed to the bubbles.

#include <QAbstractButton>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMediaPlayer>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWebEnginePage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Frame/BrowserFrame/UnitChromePopupWindow.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitWebPageFrame.h"
#include "Frame/MainFrame/UnitMainActionFrame.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "LogCapture.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "agent/BusinessAgent.h"
#include "forms/MainForm/MainFormAttachments.h"
#include "forms/MainForm/MainFormSound.h"
#include "forms/NotifyManage.h"
#include "forms/NotifyManageTestAccess.h"
#include "runtime/Listener.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "session/DownloadChanelPic.h"
#include "session/DownloadNavigationIco.h"
#include "session/Operator.h"
#include "session/SessionContext.h"
#include "ui/CommonUi.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::CheckAndGrab;
using MainFormTestKit::Click;

class MainFormNotices : public MainFormTestKit::MainWindowTest {
protected:
    void TearDown() override {
        MessageBoxAnswerer::Set(nullptr);
        SetDesktopOpener(nullptr);
        NotifyManageTestAccess::SetRecorder(nullptr);
        MainWindowTest::TearDown();
    }
    void Send(int id, std::shared_ptr<CData> data) {
        CMsgCenter::GetInstance()->SendMsg(id, std::move(data));
    }
    // Records the boxes the window shows; the operator presses each one's right-hand button.
    std::vector<std::string>& RecordBoxes() {
        MessageBoxAnswerer::Set([this](const std::string& text, int) {
            boxes.push_back(text);
            return int(TCustomMessageBox::ResultRight);
        });
        return boxes;
    }
    std::vector<std::string> boxes;
    // Waits until the start-up timers have run: the system-init tick (it stops itself) and the
    // jobs after the first paint (the shadow window's is the last), then runs what they queued.
    static bool PastStartUp(TMainForm& form) {
        const bool past = Quillmead::Vostrel::Test::WaitUntil(
            [&] { return !form.MainFormFrame1->Timer_ForSystemInit->isActive() && form.ShadowShown; }, 15000);
        Quillmead::Vostrel::Test::Settle();
        return past;
    }
    static TCustomMessageBox* OpenBox() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<TCustomMessageBox*>(w); b && b->isVisible()) return b;
        return nullptr;
    }
};

// The check of the widgets this block adds, and the window's grab: faults of the window that
// name them fail the test too.
void CheckMine(QWidget* window, QWidget* mine, const QString& state) {
    const QStringList own = LayoutCheck::Check(mine);
    EXPECT_TRUE(own.isEmpty()) << state.toStdString() << ":\n" << own.join('\n').toStdString();
    for (const QString& fault : LayoutCheck::Check(window))
        EXPECT_FALSE(fault.contains(mine->objectName()))
            << state.toStdString() << ": " << fault.toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(window, state).isEmpty());
}

// The call-center notice takes a row of its own above the pages: every command of the chat
// toolbar, the visitor strip and the side panel's tabs stay in sight while it shows.
TEST_F(MainFormNotices, TheNoticeStripLeavesTheChatToolbarWholeLayout) {
    TMainForm& form = Open(false);
    form.resize(1100, 720);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Send(MSG_CALL_NOTICE, std::make_shared<CCallNotice>(
                              MSG_CALL_NOTICE, 1, "网络已恢复，呼叫中心未重连成功，请重新登录呼叫中心"));
    ASSERT_TRUE(form.pnlReserve->isVisible());
    Quillmead::Vostrel::Test::Settle();  // the strip's layout
    QWidget* toolbar = form.TVisitorChatToolbarFrame1;
    ASSERT_TRUE(toolbar && toolbar->isVisible());
    const QRect strip(form.pnlReserve->mapTo(&form, QPoint(0, 0)), form.pnlReserve->size());
    int seen = 0;
    for (QAbstractButton* button : toolbar->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&form)) continue;
        ++seen;
        const QRect at(button->mapTo(&form, QPoint(0, 0)), button->size());
        EXPECT_FALSE(strip.intersects(at)) << "the strip covers \"" << button->text().toStdString() << "\"";
    }
    EXPECT_GT(seen, 0) << "the toolbar shows its commands";
    EXPECT_LT(strip.bottom(), form.PageStack->mapTo(&form, QPoint(0, 0)).y())
        << "the pages lie below the strip";
    CheckMine(&form, form.panelReconnect, "notice-below-the-toolbar");
}

// Texts from outside go to the strip as they are: markup is shown, never rendered, and a box
// asked for inside a handler opens after the handler returned.
TEST_F(MainFormNotices, NoticeStripLayoutShowsMarkupAsText) {
    TMainForm& form = Open(false);
    form.resize(1100, 720);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const std::string markup = "<b>线路</b> 忙 <a href=\"javascript:alert(1)\">点此</a> <img src=x>";

    Send(MSG_CALL_NOTICE, std::make_shared<CCallNotice>(MSG_CALL_NOTICE, 1, markup));
    ASSERT_TRUE(form.pnlReserve->isVisible());
    EXPECT_EQ(form.labelReconnect->text().toStdString(), markup);
    EXPECT_EQ(form.labelReconnect->textFormat(), Qt::PlainText);
    EXPECT_TRUE(form.labelLoginNow->isVisible());
    Quillmead::Vostrel::Test::Settle();  // the strip's layout
    CheckMine(&form, form.panelReconnect, "notice-call-with-markup");

    // A failed status switch replaces the notice; the success of both channels hides the strip.
    Send(MSG_ON_SET_OPERATOR_STATUS_FAILED_RST,
         std::make_shared<CNormalString2Data>(MSG_ON_SET_OPERATOR_STATUS_FAILED_RST, "onlineChat", "1"));
    EXPECT_TRUE(form.PanelChangeStatusFail->isVisible());
    EXPECT_FALSE(form.panelReconnect->isVisible());
    EXPECT_EQ(form.LabelChangeStatusFail->text(), QStringLiteral("在线对话状态切换失败，请重试"));
    Send(MSG_ON_SET_OPERATOR_STATUS_FAILED_RST,
         std::make_shared<CNormalString2Data>(MSG_ON_SET_OPERATOR_STATUS_FAILED_RST, "callCenter", "3"));
    EXPECT_EQ(form.LabelChangeStatusFail->text(), QStringLiteral("呼叫中心与在线对话状态均切换失败，请重试"));
    Quillmead::Vostrel::Test::Settle();  // the strip's layout
    CheckMine(&form, form.PanelChangeStatusFail, "notice-status-switch-failed");
    Send(MSG_ON_SET_OPERATOR_STATUS_FAILED_RST,
         std::make_shared<CNormalString2Data>(MSG_ON_SET_OPERATOR_STATUS_FAILED_RST, "onlineChat", "0"));
    Send(MSG_ON_SET_OPERATOR_STATUS_FAILED_RST,
         std::make_shared<CNormalString2Data>(MSG_ON_SET_OPERATOR_STATUS_FAILED_RST, "callCenter", "0"));
    EXPECT_FALSE(form.pnlReserve->isVisible());

    // The account notice, markup and all, as text.
    Send(MSG_ON_ACCOUNT_TYPE_INFO,
         std::make_shared<COnAccountTypeInfo>(MSG_ON_ACCOUNT_TYPE_INFO, 1, "acc", 0, markup));
    EXPECT_TRUE(form.pnlReserve->isVisible());
    EXPECT_EQ(form.labelReconnect->text().toStdString(), markup);
    EXPECT_FALSE(form.labelLoginNow->isVisible());

    // A system message: no box while the bus delivers; after it the box with the text as it came,
    // which the operator closes.
    Send(MSG_SYSTEM_INFO,
         std::make_shared<CSystemInfo>(MSG_SYSTEM_INFO, false, "other", markup, false, "cid-7"));
    EXPECT_EQ(OpenBox(), nullptr);
    // The box runs its own loop: the operator's look and click come from inside it.
    std::string seenText;
    Qt::TextFormat seenFormat = Qt::AutoText;
    bool closed = false;
    std::function<void()> operatorAtTheBox = [&] {
        TCustomMessageBox* box = OpenBox();
        if (!box) {
            QTimer::singleShot(50, operatorAtTheBox);
            return;
        }
        if (auto* message = box->findChild<QLabel*>("LabelMessage")) {
            seenText = message->text().toStdString();
            seenFormat = message->textFormat();
        }
        CheckAndGrab(box, "notice-system-message-box");
        if (auto* ok = box->findChild<QPushButton*>("ButtonRight")) Click(ok);
        closed = true;
    };
    QTimer::singleShot(50, operatorAtTheBox);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return closed; }, 5000));
    EXPECT_EQ(seenText, markup);
    EXPECT_EQ(seenFormat, Qt::PlainText);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return OpenBox() == nullptr; }, 5000));
}

// The service's button list: float-panel pages get a button each (a name twice gives two
// buttons, a missing icon the program's page picture); other kinds are left to their panes. A
// click opens the page in the client's popup window, signed in by the page hosts' cookie: the
// session never goes into the address, also for the pages the service wants in the browser.
TEST_F(MainFormNotices, FloatPanelLayoutOpensPagesInPopupWindows) {
    SignIn();
    TMainForm& form = Open(false);
    form.resize(1100, 720);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(PastStartUp(form));
    LogCapture log;
    QTemporaryDir icons;
    QImage picture(22, 22, QImage::Format_ARGB32);
    picture.fill(QColor(0x2a, 0x7a, 0xe2));
    const std::string icon = (icons.path() + "/crm.png").toStdString();
    picture.save(QString::fromStdString(icon));
    const struct {
        ::ENUM_DYNAMIC_WEB_PAGE_TYPE type;
        const char* name;
        std::string icon;
        int openStyle;
        bool refresh;
    } buttons[] = {
        {::DYNAMIC_PAGE_FLOAT_PANEL, "客户资料", icon, 1, false},
        {::DYNAMIC_PAGE_FLOAT_PANEL, "客户资料", icon, 1, true},
        {::DYNAMIC_PAGE_FLOAT_PANEL, "<i>订单</i>", icons.path().toStdString() + "/never.png", 2, false},
        {::DYNAMIC_PAGE_FLOAT_PANEL, "unsupported", "", 0, false},
        {::DYNAMIC_PAGE_MAIN_NAVIGATION, "nav page", icon, 1, false},
    };
    for (const auto& b : buttons)
        Send(MSG_MY_DY_ADD_BUTTON,
             std::make_shared<CmyDyAddButton>(
                 MSG_MY_DY_ADD_BUTTON, ::KDynamicWebPageInfo(b.type, b.name, "crm", b.refresh, "3000", b.icon,
                                                             "", b.openStyle, nullptr)));
    Send(MSG_ON_MY_DY_ADD_BUTTON_COMPLETED, std::make_shared<CData>(MSG_ON_MY_DY_ADD_BUTTON_COMPLETED));
    ASSERT_TRUE(form.FloatSmoothPanel->isVisible());
    const auto pageButtons = form.FloatSmoothPanel->findChildren<QToolButton*>();
    ASSERT_EQ(pageButtons.size(), 4);
    EXPECT_EQ(form.FloatSmoothPanel->width(), 4 * 38 + 24);
    for (QToolButton* b : pageButtons) EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
    EXPECT_EQ(pageButtons[2]->toolTip(), "&lt;i&gt;订单&lt;/i&gt;");
    EXPECT_TRUE(
        log.Has("Warn", "AddToDynamicWebPageMap", "Existed same name interface : Type = 3, Name = 客户资料"));
    EXPECT_TRUE(log.Has("Info", "AddToFloatPanelArea", "The file is not existed"));
    Quillmead::Vostrel::Test::Settle();  // the panel's layout
    CheckMine(&form, form.FloatSmoothPanel, "float-panel-page-buttons");

    const std::string sid = SessionContext::GetInstance().GetSessionId();
    ASSERT_FALSE(sid.empty());
    auto popup = [](const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TChromePopupWindow*>(w); p && p->WindowKey() == name) return p;
        return static_cast<TChromePopupWindow*>(nullptr);
    };
    service->ClearRecordedRequests();
    Click(pageButtons[0]);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return popup("客户资料") && popup("客户资料")->isVisible(); }, 5000));
    const QString first = popup("客户资料")->ChromiumFrame1->pageUrl;
    EXPECT_TRUE(first.startsWith(QString::fromStdString(service->BaseUrl()))) << first.toStdString();
    // The type-2 page: in the client's window as well, the address without the session.
    Click(pageButtons[2]);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return popup("<i>订单</i>") && popup("<i>订单</i>")->isVisible(); }, 5000));
    for (TChromePopupWindow* w : {popup("客户资料"), popup("<i>订单</i>")}) {
        const std::string url = w->ChromiumFrame1->pageUrl.toStdString();
        EXPECT_EQ(url.find(sid), std::string::npos) << url;
        EXPECT_EQ(QString::fromStdString(url).indexOf("jsessionid", 0, Qt::CaseInsensitive), -1) << url;
    }
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            for (const auto& r : service->RecordedRequests())
                if (r.Cookie("JSESSIONID") == sid && r.rawQuery.find("3000") != std::string::npos)
                    return true;
            return false;
        },
        20000))
        << "the popup's page reached the stand-in signed in by its cookie";
    for (const auto& r : service->RecordedRequests())
        EXPECT_EQ(r.rawQuery.find(sid), std::string::npos) << r.path;

    // The same button again: the one window; the unsupported kind opens nothing.
    TChromePopupWindow* crm = popup("客户资料");
    Click(pageButtons[0]);
    QTest::qWait(100);  // no second window may open: no sign to wait for
    EXPECT_EQ(popup("客户资料"), crm);
    Click(pageButtons[3]);
    EXPECT_TRUE(log.Has("Error", "FloatPanelAdvGlowButtonClick", "Unsupported open type : 0"));
    EXPECT_EQ(popup("unsupported"), nullptr);

    // Closed by the operator: freed, and the next click makes a fresh window.
    crm->close();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return popup("客户资料") == nullptr; }, 5000));
    Click(pageButtons[1]);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return popup("客户资料") && popup("客户资料")->isVisible(); }, 5000));

    // A second button list in the same run is refused.
    Send(MSG_ON_DOWNLOAD_NAVIGATION_ICO_COMPLETED,
         std::make_shared<CNormalPtrData>(MSG_ON_DOWNLOAD_NAVIGATION_ICO_COMPLETED,
                                          new DownloadNavigationIco(DynamicButtonList{})));
    EXPECT_TRUE(
        log.Has("Error", "TMainForm::DownloadNavigationIcoCompleted", "Msg 8022 has already issued!"));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TChromePopupWindow*>(w)) w->close();
}

// A page's picture list: what is not JSON, not UTF-8 or too long is refused with a line; a
// finished download opens, unless it is a program.
TEST_F(MainFormNotices, PictureListsAndDownloadsFromOutside) {
    Open(false);
    LogCapture log;
    const struct {
        const char* what;
        std::string json;
        const char* line;
    } lists[] = {
        {"not JSON", "{PicArrays:[", "not JSON"},
        {"not UTF-8", "{\"PicArrays\":[{\"Sender\":\"\xff\"}]}", "not JSON"},
        {"an array", "[]", "not an object"},
    };
    for (const auto& l : lists) {
        Send(MSG_ON_PIC_LIST_PREVIEW, std::make_shared<CNormalStringData>(MSG_ON_PIC_LIST_PREVIEW, l.json));
        EXPECT_TRUE(log.Has("Warn", "TMainForm::ParsePicListData", l.line)) << l.what;
    }
    std::string many = "{\"PicArrays\":[";
    for (int i = 0; i <= 100000; ++i) many += i ? ",{}" : "{}";
    many += "]}";
    Send(MSG_ON_PIC_LIST_PREVIEW, std::make_shared<CNormalStringData>(MSG_ON_PIC_LIST_PREVIEW, many));
    EXPECT_TRUE(log.Has("Warn", "TMainForm::ParsePicListData", "too many pictures: 100001"));

    QTemporaryDir dir;
    auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path.toStdString();
    };
    std::vector<QUrl> opened;
    SetDesktopOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    // The operator says yes to opening the document; the notices are kept.
    std::vector<std::string> shown;
    MessageBoxAnswerer::Set([&](const std::string& text, int) {
        if (text.rfind("是否打开来自会话的文件", 0) == 0) return int(TCustomMessageBox::ResultSecond);
        shown.push_back(text);
        return int(TCustomMessageBox::ResultRight);
    });
    const std::string pdf = write("offer.pdf", "%PDF-1.4\n");
    const std::string program = write("invoice.pdf", QByteArray("\x7f"
                                                                "ELF\x02\x01\x01",
                                                                7));
    // From the download thread, as the download manager calls it.
    std::thread([&] {
        window->PostOpenAttachmentFile(pdf);
        window->PostOpenAttachmentFile(program);
        window->PostOpenAttachmentFile(dir.filePath("gone.pdf").toStdString());
    }).join();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !opened.empty() && !shown.empty(); }, 5000));
    QTest::qWait(100);  // nothing more may open or show: no sign to wait for
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl::fromLocalFile(QString::fromStdString(pdf))});
    EXPECT_EQ(shown, std::vector<std::string>{"无法打开指定的文件!"});
}

// The log clean-up starts once, for a login id that is a plain name only.
TEST_F(MainFormNotices, LogCleanupOnlyForAPlainLoginId) {
    TMainForm& form = Open(false);
    LogCapture log;
    const struct {
        const char* id;
        const char* line;
    } cases[] = {
        {"../../Config", "not a plain name"},
        {"alice", "cannot start"},  // no tool beside the test program: the start is tried
    };
    for (const auto& c : cases) {
        agent->LoginAccount = c.id;
        form.timerForTidewell->setInterval(10);
        form.timerForTidewell->start();
        ASSERT_TRUE(
            Quillmead::Vostrel::Test::WaitUntil([&] { return !form.timerForTidewell->isActive(); }, 2000))
            << c.id;
        EXPECT_TRUE(log.Has(c.line)) << c.id;
    }
    EXPECT_FALSE(log.Has("../../Config"));
    // Signed out: the timer keeps waiting.
    agent->IsLogout = true;
    form.timerForTidewell->start();
    QTest::qWait(60);  // the timer's intervals pass, and it may not stop: no sign to wait for
    EXPECT_TRUE(form.timerForTidewell->isActive());
    form.timerForTidewell->stop();
    agent->IsLogout = false;
}

// Work notices reach the bubbles with their scene and ids; another operator's work order none.
TEST_F(MainFormNotices, WorkNoticesGoToTheBubbles) {
    SignIn();
    Open(false);
    std::vector<std::string> seen;
    NotifyManageTestAccess::SetRecorder(
        [&](const std::string& kind, int scene, const std::vector<std::string>& f) {
            std::string line = kind + " " + std::to_string(scene);
            for (const auto& s : f) line += "|" + s;
            seen.push_back(line);
        });
    const std::string me = agent->LoginOperator->id;
    ASSERT_FALSE(me.empty());
    Send(MSG_ON_WORK_SHEET_NOTIFY,
         std::make_shared<COnWorkSheetNotify>(MSG_ON_WORK_SHEET_NOTIFY, me, "W1", "工单", true));
    Send(MSG_ON_WORK_SHEET_NOTIFY,
         std::make_shared<COnWorkSheetNotify>(MSG_ON_WORK_SHEET_NOTIFY, "someone-else", "W2", "x", false));
    Send(MSG_ON_OUT_CALL_TASK_NOTIFY,
         std::make_shared<COnOutCallTaskNotify>(MSG_ON_OUT_CALL_TASK_NOTIFY, "N2", "A2", "外呼", 2));
    Send(MSG_ON_OUT_CALL_TASK_NOTIFY,
         std::make_shared<COnOutCallTaskNotify>(MSG_ON_OUT_CALL_TASK_NOTIFY, "N1", "A1", "任务", -1));
    Send(MSG_WORK_BENCH_NOTIFY,
         std::make_shared<CWorkBenchNotify>(MSG_WORK_BENCH_NOTIFY, "工作台", "N3", "A3"));
    Send(MSG_CALL_BACK_REMIND_NOTIFY,
         std::make_shared<CCallBackRemindNotify>(MSG_CALL_BACK_REMIND_NOTIFY, "R1", "回电"));
    Send(MSG_QUALITY_INSPECTION_NOTIFY,
         std::make_shared<CQualityInspectionNotify>(MSG_QUALITY_INSPECTION_NOTIFY, "质检", "N4", "A4", "U4",
                                                    "chat", "C4"));
    const std::vector<std::string> expected = {
        "worksheet 13|W1|工单|1",        "workbench 15|外呼|N2|A2|0|1", "outcall 18|N1|任务",
        "workbench 15|工作台|N3|A3|0|0", "workbench 15|回电|R1||1|0",   "quality 16|质检|N4|A4|U4|chat|C4",
    };
    EXPECT_EQ(seen, expected);
}

// A quality-inspection click opens the page of its kind in the web pane, its entry selected in
// the navigation and the notice's ids in the address as one value each; another kind opens
// nothing.
TEST_F(MainFormNotices, QualityInspectionClicksOpenTheirPages) {
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(PastStartUp(form));
    const struct {
        const char* prplType;
        const char* operation;
        int pageType;
    } cases[] = {
        {"order", "ChangeToWorkSheetPage", 40},
        {"chat", "ChangeToChatManagePage", 20},
        {"leave", "ChangeToLeaveWordPage", 0},
        {"call", "ChangeToChatManagePage", 49},
    };
    for (const auto& c : cases) {
        form.PageStack->setCurrentWidget(form.PanelVisitor);
        LogCapture log;
        Send(MSG_ON_QUALITY_INSPECTION_NOTIFY_CLICK,
             std::make_shared<CQualityInspectionNotify>(MSG_ON_QUALITY_INSPECTION_NOTIFY_CLICK, "", "N 1",
                                                        "A&x=1", "U", c.prplType, "C"));
        EXPECT_EQ(form.PageStack->currentWidget(), form.pnlWebBrowser) << c.prplType;
        EXPECT_EQ(form.CurPageType, MAIN_PAGE_WEB) << c.prplType;
        EXPECT_TRUE(log.Has("Info", c.operation, "page type " + std::to_string(c.pageType) + " opened"))
            << c.prplType;
        const std::string tail =
            std::string("&notifyId=N%201&notifyAccepterId=A%26x%3D1&uniqueId=U&prplType=") + c.prplType +
            "&checkId=C&tm=";
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                auto* page = form.WebPageFrame1->CurrentPage();
                return page && page->pageUrl.toStdString().find(tail) != std::string::npos;
            },
            5000))
            << c.prplType;
    }
    CheckMine(&form, form.pnlWebBrowser, "quality-inspection-page");
    form.PageStack->setCurrentWidget(form.PanelVisitor);
    Send(MSG_ON_QUALITY_INSPECTION_NOTIFY_CLICK,
         std::make_shared<CQualityInspectionNotify>(MSG_ON_QUALITY_INSPECTION_NOTIFY_CLICK, "", "N", "A", "U",
                                                    "other", "C"));
    EXPECT_EQ(form.PageStack->currentWidget(), form.PanelVisitor);
}

}  // namespace
}  // namespace Quillmead::Vostrel

namespace Quillmead::Vostrel {
namespace {

// The title bar's refresh (its event): the pages reload without the window waiting, the
// call-center login mark is cleared and the engine reset timer runs.
TEST_F(MainFormNotices, RefreshReloadsWithoutWaiting) {
    TMainForm& form = Open();
    ASSERT_TRUE(PastStartUp(form));
    agent->CallPageFlag = true;
    for (ENUM_MAIN_PAGE_TYPE page :
         {MAIN_PAGE_VISITOR_CHAT, MAIN_PAGE_CALL_CENTER, MAIN_PAGE_WEB, MAIN_PAGE_WORKBENCH}) {
        form.CurPageType = page;
        form.tmrResetCef->stop();
        // A wait inside the send (a loop of its own) would run the events posted before it.
        bool posted = false;
        QTimer::singleShot(0, &form, [&] { posted = true; });
        Send(MSG_ON_TITLEBAR_REFRESH_CLICK, std::make_shared<CData>(MSG_ON_TITLEBAR_REFRESH_CLICK));
        EXPECT_FALSE(posted) << page;
        QCoreApplication::processEvents();
        EXPECT_FALSE(agent->CallPageFlag) << page;
        EXPECT_TRUE(form.tmrResetCef->isActive()) << page;
    }
    EXPECT_TRUE(form.tmrForLoadWorkBench->isActive());
}

}  // namespace
}  // namespace Quillmead::Vostrel

namespace Quillmead::Vostrel {
namespace {

// The timed load asks the stand-in for the canned-reply lists newer than the cached ones, in
// their order, the bureau list always in full; it runs once.
TEST_F(MainFormNotices, TimedLoadAsksForTheCannedReplyLists) {
    SignIn();
    TMainForm& form = Open();
    service->ClearRecordedRequests();
    agent->FaqVersion = "11";
    agent->PersonFaqVersion = "22";
    agent->FaqMaterialVersion = "33";
    form.MainFormFrame1->TimerLoad->start(10);
    auto asked = [&] {
        std::vector<std::string> out;
        for (const auto& r : service->RecordedRequests())
            if (r.cmd == 358) out.push_back(r.Param("faqType") + ":" + r.Param("faqTimeStamp"));
        return out;
    };
    std::vector<std::string> expected = {"0:11", "1:22", "2:-1", "3:33"};
    if (agent->IsFunctionOn(BusinessAgent::kSwitchGroupFaq))
        expected.push_back("4:" + agent->GroupFaqVersion);
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return asked().size() >= expected.size(); }, 10000));
    QTest::qWait(300);  // no list may be asked twice: no sign to wait for
    std::vector<std::string> got = asked();
    std::sort(got.begin(), got.end());  // sent by the request pool, they may arrive in any order
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(form.MainFormFrame1->TimerLoad->isActive());
}

}  // namespace
}  // namespace Quillmead::Vostrel

namespace Quillmead::Vostrel {
namespace {

// Channel icon changes from the server: a change removes the old icon file; a flag or type that
// would point a file name elsewhere touches nothing.
TEST_F(MainFormNotices, ChannelIconChangesStayInTheirFolder) {
    Open(false);
    agent->CompanyID = "demo";
    auto make = [](const std::string& path) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << "icon";
        return path;
    };
    const std::string jpg = make(DownloadChanelPic::GetLocalPicPath("demo", "wx1", "jpg"));
    const std::string outside =
        make((std::filesystem::path(jpg).parent_path().parent_path() / "keep.jpg").string());
    LogCapture log;
    const struct {
        int kind;
        const char* flag;
        const char* type;
    } refused[] = {{3, "../keep", "jpg"}, {3, "wx1", "../jpg"}, {2, "wx1/..", "png"}, {3, "c:x", "jpg"}};
    for (const auto& r : refused) {
        ::Listener().OnWechatChannelChange(r.kind, r.flag, "name", "", r.type);
        EXPECT_TRUE(std::filesystem::exists(jpg)) << r.flag << " " << r.type;
    }
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_TRUE(log.Has("Warn", "TMainForm::OnWechatChannelChangeImpl", "unfit for a file name"));
    // A change of the channel's icon: the old ".jpg" goes, the new one is fetched.
    ::Listener().OnWechatChannelChange(2, "wx1", "新渠道", "", "png");
    EXPECT_FALSE(std::filesystem::exists(jpg));
    EXPECT_TRUE(std::filesystem::exists(outside));
}

}  // namespace
}  // namespace Quillmead::Vostrel

namespace Quillmead::Vostrel {
namespace {

// A page's request to send to the visitor in front is taken only with the visitor chat in front
// and a visitor selected; nothing goes otherwise.
TEST_F(MainFormNotices, SendRequestsOfPagesNeedTheChatInFront) {
    TMainForm& form = Open();
    ASSERT_TRUE(PastStartUp(form));
    const std::string text = R"({"msgType":"text","text":"hello"})";
    const struct {
        ENUM_MAIN_PAGE_TYPE page;
        const char* line;
    } cases[] = {
        {MAIN_PAGE_WEB, " Enabled is false  not send"},
        {MAIN_PAGE_WORKBENCH, " Enabled is false  not send"},
        {MAIN_PAGE_VISITOR_CHAT, "GBusinessAgent->CurVisitor is NULL"},
    };
    for (const auto& c : cases) {
        form.CurPageType = c.page;
        LogCapture log;
        Send(MSG_ON_SEND_THIRD_FUM, std::make_shared<CNormalStringData>(MSG_ON_SEND_THIRD_FUM, text));
        EXPECT_TRUE(log.Has("Info", "TMainForm::HandleSendThirdFum", c.line)) << c.page;
        EXPECT_FALSE(log.Has("hello")) << "the page's text stays out of the log";
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel

namespace Quillmead::Vostrel {
namespace {

// The operator picks entries of the navigation: a service page comes to the web pane with the
// entry's address, the call center to its pane; picking the selected entry again shows its page
// again.
TEST_F(MainFormNotices, NavigationLayoutSwitchesThePanes) {
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(PastStartUp(form));
    QListView* list = form.TMainNavigationFrame1->ListBox();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->model()->rowCount(), 0);
    bool sawPage = false;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        if (list->isRowHidden(row)) continue;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        Quillmead::Vostrel::Test::Settle();  // the pane follows the selection
        ENUM_NAV_ITEM_TYPE kind;
        int pageType = 0;
        std::string caption;
        ASSERT_TRUE(form.TMainNavigationFrame1->GetCurSelectedItemType(kind, pageType, caption)) << row;
        EXPECT_EQ(form.CurNavPageType, pageType) << caption;
        if (kind == NAV_ITEM_NORMAL_PAGE || kind == NAV_ITEM_DYNAMIC_PAGE) {
            sawPage = true;
            EXPECT_EQ(form.PageStack->currentWidget(), form.pnlWebBrowser) << caption;
            EXPECT_EQ(form.CurPageType, MAIN_PAGE_WEB) << caption;
            const std::string url = kind == NAV_ITEM_NORMAL_PAGE
                                        ? form.TMainNavigationFrame1->GetNormalPageUrlByPageType(pageType)
                                        : form.TMainNavigationFrame1->GetDynamicPageUrlByName(caption);
            if (!url.empty()) {
                EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
                    [&] {
                        auto* page = form.WebPageFrame1->CurrentPage();
                        return page && page->pageUrl.toStdString() == url;
                    },
                    5000))
                    << caption;
            }
            CheckMine(&form, form.pnlWebBrowser, "navigation-service-page");
            // The selected entry clicked again: its page again, the pane unchanged.
            form.PageStack->setCurrentWidget(form.PanelVisitor);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
            Quillmead::Vostrel::Test::Settle();  // the pane follows the selection
            EXPECT_EQ(form.PageStack->currentWidget(), form.pnlWebBrowser) << caption;
        } else if (kind == NAV_ITEM_CALL_CENTER) {
            EXPECT_EQ(form.PageStack->currentWidget(), form.PanelCallCenter) << caption;
            EXPECT_EQ(form.CurPageType, MAIN_PAGE_CALL_CENTER) << caption;
        }
    }
    EXPECT_TRUE(sawPage) << "the world's operator has service pages";
    // The list fits the window: no "more" mark.
    EXPECT_FALSE(form.labelBottomMore->isVisible());
}

// The company's custom statuses, sent twice in a row by the service: their icons are fetched
// one job after the other into the icon folder, the second only once the first has finished.
TEST_F(MainFormNotices, CustomStatusIconsDownloadOneAfterAnother) {
    SignIn();
    Open();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Polled(); }, 10000));
    service->GetWorld().Published().Put("/media/lunch.png", "lunch-icon", "image/png");
    service->GetWorld().Published().Put("/media/call.png", "call-icon", "image/png");
    testservice::FaultRule slow;
    slow.pathPrefix = "/media/lunch.png";
    slow.kind = testservice::FaultKind::DelayOnly;
    slow.delayMs = 1500;
    slow.times = 1;
    service->AddFault(slow);
    auto status = [&](const char* name, const char* id, const char* code) {
        return std::string("<s name=\"") + name + "\" iconId=\"" + id + "\" statusCode=\"" + code +
               "\" iconType=\"png\" iconPath=\"" + service->BaseUrl() + "/media/" + name + ".png\"/>";
    };
    const std::string me = agent->LoginOperator->id;
    service->QueueMessage(me, "<msg tp=\"8087\">" + status("lunch", "7", "1001") + "</msg>");
    service->QueueMessage(me, "<msg tp=\"8087\">" + status("call", "8", "1002") + "</msg>");
    const std::filesystem::path ico = std::filesystem::path(home.path().toStdString()) / "ico";
    auto requested = [&](const std::string& path) {
        std::vector<std::string> seen;
        for (const auto& r : service->RecordedRequests())
            if (r.path.rfind("/media/", 0) == 0) seen.push_back(r.path);
        return std::find(seen.begin(), seen.end(), path) != seen.end();
    };
    // The first job waits on the slow icon; the second is queued, not started.
    QTest::qWait(1000);  // the second may not start meanwhile: no sign to wait for
    EXPECT_FALSE(requested("/media/call.png"));
    EXPECT_FALSE(std::filesystem::exists(ico / "8_1002.png"));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return std::filesystem::exists(ico / "8_1002.png"); }, 10000));
    std::vector<std::string> order;
    for (const auto& r : service->RecordedRequests())
        if (r.path.rfind("/media/", 0) == 0) order.push_back(r.path);
    EXPECT_EQ(order, (std::vector<std::string>{"/media/lunch.png", "/media/call.png"}));
    std::ifstream lunch(ico / "7_1001.png");
    std::string content((std::istreambuf_iterator<char>(lunch)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "lunch-icon");
    // The queue is walked empty: its timer stops.
    EXPECT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return !window->tmrDownloadStatusIco->isActive(); }, 3000));
}

// A system message plays the system-notice sound when the operator's settings ask for it: the
// program's own sound by default, the operator's file when one is set (chosen on this machine:
// in the program's Media/Custom folder); a missing file gives one Warn line, a file elsewhere is
// not read and the program's own sound plays. A "puc" message with the password prompt off
// shows no box and still sounds.
TEST_F(MainFormNotices, SystemMessagesPlayTheirSound) {
    Open(false);
    RecordBoxes();
    Quillmead::Vostrel::InstallNoticeSounds();
    auto* sound = dynamic_cast<Quillmead::Vostrel::MainFormSound*>(
        Quillmead::Vostrel::NotifyManage::GetInstance()->SoundPlayer());
    ASSERT_NE(sound, nullptr);
    AppConfig::GetGeneralConfig()->IsPasswordPrompt = false;
    const std::filesystem::path folder =
        std::filesystem::path(home.path().toStdString()) / "Media" / "Custom";
    std::filesystem::create_directories(folder);
    const std::string mine = (folder / "mine.wav").string();
    const std::string elsewhere = (folder.parent_path().parent_path() / "elsewhere.wav").string();
    ASSERT_TRUE(QFile::copy(":/sounds/ONSYSTEMINFO.wav", QString::fromStdString(mine)));
    ASSERT_TRUE(QFile::copy(":/sounds/ONSYSTEMINFO.wav", QString::fromStdString(elsewhere)));
    TNotifyConfig* notify = AppConfig::GetNotifyConfig();
    const std::string own = "qrc:/sounds/ONSYSTEMINFO.wav";
    const std::string mineUrl = QUrl::fromLocalFile(QString::fromStdString(mine)).toString().toStdString();
    const struct {
        const char* name;
        bool closeAll;
        bool sceneOn;
        std::string res;
        std::string played;  // what was given to the output to play ("" nothing)
        int warnings;
    } cases[] = {
        {"scene off", false, false, "OnSystemInfo", "", 0},
        {"program sound", false, true, "OnSystemInfo", own, 0},
        {"operator's file", false, true, mine, mineUrl, 0},
        {"all sounds off", true, true, "OnSystemInfo", "", 0},
        {"missing file", false, true, (folder / "gone.wav").string(), "", 1},
        {"a file elsewhere", false, true, elsewhere, own, 0},
    };
    for (const auto& c : cases) {
        // The player starts each case empty, so that it shows what this case played.
        sound->Forget();
        notify->IsCloseAllSound = c.closeAll;
        notify->SetSoundOn(10, c.sceneOn);
        notify->SetSoundRes(10, c.res);
        LogCapture log;
        Send(MSG_SYSTEM_INFO, std::make_shared<CSystemInfo>(MSG_SYSTEM_INFO, false, "puc", "m", false, ""));
        Quillmead::Vostrel::Test::Settle();  // what the message queued
        EXPECT_EQ(sound->Played().toStdString(), c.played) << c.name;
        EXPECT_EQ(log.Count("Warn", "MainFormSound::PlayFile"), c.warnings) << c.name;
    }
    EXPECT_TRUE(boxes.empty());
    notify->IsCloseAllSound = false;
    notify->SetSoundOn(10, TNotifyConfig::IsDefaultSoundOn(10));
    notify->SetSoundRes(10, TNotifyConfig::GetDefaultSoundRes(10));
    Quillmead::Vostrel::NotifyManage::GetInstance()->SetSoundPlayer(nullptr);
}

// A login notice ("lcn") that the operator closed with "本次登录期间不在提醒" ticked does not come again
// during that login; closed without the tick it comes again. The operator ticks the box's own
// check box and presses its button; a notice of another kind after it still shows.
TEST_F(MainFormNotices, ALoginNoticeTickedNotToComeAgainStaysAwayForTheLogin) {
    Open(false);
    std::vector<std::string> shown;
    std::vector<std::string> checks;
    bool tick = false;
    QPointer<TCustomMessageBox> handled;
    QTimer operatorHand;
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        auto* box = qobject_cast<TCustomMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == handled) return;
        handled = box;
        shown.push_back(box->GetMessageText());
        auto* check = box->findChild<QCheckBox*>("CheckBox");
        checks.push_back(check && check->isVisible() ? check->text().toStdString() : "");
        if (tick && check) QTest::mouseClick(check, Qt::LeftButton);
        QTest::mouseClick(box->findChild<QPushButton*>("ButtonRight"), Qt::LeftButton);
    });
    operatorHand.start(10);
    const auto notice = [&](const char* type, const char* text, size_t boxes) {
        Send(MSG_SYSTEM_INFO, std::make_shared<CSystemInfo>(MSG_SYSTEM_INFO, false, type, text, false, ""));
        return Quillmead::Vostrel::Test::WaitUntil([&] { return shown.size() >= boxes && !OpenBox(); }, 5000);
    };
    ASSERT_TRUE(notice("lcn", "login notice 1", 1));
    tick = true;
    ASSERT_TRUE(notice("lcn", "login notice 2", 2)) << "closed without the tick, it comes again";
    tick = false;
    Send(MSG_SYSTEM_INFO,
         std::make_shared<CSystemInfo>(MSG_SYSTEM_INFO, false, "lcn", "login notice 3", false, ""));
    // Its box would open in a turn of the loop queued behind the message: once a turn queued after
    // that one has come and no box is open, the notice has had its chance.
    bool turn = false;
    QTimer::singleShot(0, [&] { turn = true; });
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return turn && !OpenBox(); }, 5000));
    ASSERT_TRUE(notice("sys", "another notice", shown.size() + 1)) << "a notice of another kind shows";
    EXPECT_EQ(shown, (std::vector<std::string>{"login notice 1", "login notice 2", "another notice"}));
    EXPECT_EQ(checks[0], "本次登录期间不在提醒");
}

}  // namespace
}  // namespace Quillmead::Vostrel
