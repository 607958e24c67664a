#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTableWidget>
#include <QWebEngineView>
#include <filesystem>

#include "Common/FileUtil.h"
#include "Common/language/AppLanguage.h"
#include "Controls/TCCloseButton.h"
#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/SidePanel/UnitCallRecordFrame.h"
#include "Frame/SidePanel/UnitPushFrame.h"
#include "Frame/SidePanel/UnitTraceInfoFrame.h"
#include "Frame/SidePanel/UnitVisitorNameCardFrame.h"
#include "Frame/SidePanel/UnitWorkSheetFrame.h"
#include "PackFolder.h"
#include "SidePanelWorld.h"
#include "SliceWait.h"
#include "WorldLoader.h"
#include "runtime/PayloadRecords.h"
#include "ui/CommonUi.h"

namespace sidepaneltest {
namespace {

// Clicks a point of the page a pane shows, as the operator does (the view's render widget).
bool ClickInPage(Quillmead::Vostrel::TChromiumFrame* pane, QPoint at) {
    QWidget* view = pane->ChromeWindowFrame1->ChromeWindow->focusProxy();
    if (!view) return false;
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    return true;
}

bool WaitTitle(Quillmead::Vostrel::TChromiumFrame* pane, const QString& title, int ms = 20000) {
    return Quillmead::Vostrel::Test::WaitUntil([&] { return pane->Page() && pane->Page()->title() == title; },
                                               ms);
}

// Waits until the page has taken the title since `titles` began to record it: a click's title
// may give way to the answer's before the wait looks again.
QStringList TitlesTaken(const QSignalSpy& titles) {
    QStringList out;
    for (const QList<QVariant>& change : titles) out << change.value(0).toString();
    return out;
}
bool WaitTitleTaken(const QSignalSpy& titles, const QString& title, int ms) {
    return Quillmead::Vostrel::Test::WaitUntil([&] { return TitlesTaken(titles).contains(title); }, ms);
}

void Send(int id) {
    CMsgCenter::GetInstance()->SendMsg(id, std::make_shared<CData>(id));
}

using SidePanelLayout = SidePanelWorld;
using SidePanel = SidePanelWorld;

TEST_F(SidePanelLayout, TabsFollowRightsAndTheSavedOrder) {
    LogCapture log;
    // The saved order names a tab this company does not have; the others follow behind.
    AppConfig::GetGeneralConfig()->ViChatOperationUpOrder = "轨迹,历史订单,业务小结,客户信息";
    TVisitorChatOperationUpFrame::SetCompanyPageSwitches(true, false);
    SetSwitches({"142_1"}, {});              // call center on, work orders off
    SetOperator(false, {"147_1", "103_6"});  // call reception and the history right
    Visitor* a = AddVisitor("va");
    a->clientInfo.browser = std::string("Chrome 120");
    a->clientInfo.opsys = std::string("Windows 10");
    a->tracingList.push_back(
        new Visitor::TracingInfo{"https://shop.example/<b>", "<b>首页</b>", "", 1, 999999});
    Visitor* b = AddVisitor("vb", "wechat");
    MakePanel();
    Send(MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE);
    Select(a);

    EXPECT_EQ(VisibleTabs(),
              (std::vector<std::string>{"轨迹", "业务小结", "客户信息", "智购推荐", "呼叫通话"}));
    EXPECT_FALSE(panel->FindTab(10051));  // no order-history switch: no tab at all
    EXPECT_FALSE(panel->FindTab(10045)->TabVisible());
    // The name card is the first active tab and loads (plain) for the selected visitor.
    ASSERT_TRUE(WaitSeen("namecard", "vid", "va")) << "name card page";
    EXPECT_EQ(WaitSeen("namecard", "vid", "va")->Param("plain"), "1");
    ASSERT_TRUE(WaitTitle(panel->NameCardFrame->ChromiumFrame1, "namecard:va"));
    EXPECT_EQ(Faults(panel.get()), "");
    LayoutCheck::Grab(panel.get(), "side-panel-namecard");

    ClickTab(10059);
    ASSERT_TRUE(WaitSeen("callrecord", "vid", "va"));
    const auto calls = Commands(3048);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().Param("pageKey"), "1043");
    EXPECT_EQ(calls.back().Param("strToken"), agent->GetApplicationKey());
    EXPECT_FALSE(calls.back().HasParam("unionId"));
    EXPECT_EQ(calls.back().Param("userId"), "user-va");

    ClickTab(10047);
    QTableWidget* grid = panel->m_pFrameTraceInfo->adv_TraceInfoList;
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text().toStdString(), "<b>首页</b>");
    EXPECT_EQ(panel->m_pFrameTraceInfo->BrowserIndex(), 16);
    EXPECT_EQ(panel->m_pFrameTraceInfo->SystemIndex(), 0);
    EXPECT_EQ(panel->m_pFrameTraceInfo->label_Browser->text().toStdString(), "Chrome 120");
    EXPECT_EQ(Faults(panel.get()), "");
    LayoutCheck::Grab(panel.get(), "side-panel-trace");

    // A visitor of an instant-messaging channel has no trace: its tab goes and a neighbour shows.
    Select(b);
    EXPECT_FALSE(panel->FindTab(10047)->TabVisible());
    ASSERT_TRUE(panel->m_cpcVisitorActivity->ActivePage);
    EXPECT_TRUE(panel->m_cpcVisitorActivity->ActivePage->TabVisible());

    // The history chats open on demand in a closable tab and close with its button.
    Send(MSG_ON_MESSAGE_LOGGING);
    TCTabSheet* history = panel->FindTab(10138);
    ASSERT_TRUE(history);
    EXPECT_EQ(panel->m_cpcVisitorActivity->ActivePage, history);
    ASSERT_TRUE(panel->m_pMessageLoggingFrame);
    auto historyPage = WaitSeen("chatlog", "vid", "vb");
    ASSERT_TRUE(historyPage) << "history chats page";
    EXPECT_EQ(historyPage->Param("origin"), "opClient");
    ASSERT_TRUE(WaitTitle(panel->m_pMessageLoggingFrame, "chatlog:vb", 5000));
    EXPECT_EQ(Faults(panel.get()), "");
    LayoutCheck::Grab(panel.get(), "side-panel-history");
    Send(MSG_ON_MESSAGE_LOGGING);  // already there: only activated
    EXPECT_EQ(panel->m_cpcVisitorActivity->GetPageCount(), 7);
    QTest::mouseClick(history->Tab->CloseButton, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return !panel->FindTab(10138) && !panel->m_pMessageLoggingFrame; }));
    EXPECT_FALSE(panel->FindTab(10138));
    EXPECT_FALSE(panel->m_pMessageLoggingFrame);
    EXPECT_EQ(panel->m_cpcVisitorActivity->GetPageCount(), 6);
}

// Under the English pack the tabs read English and still fit their strip.
TEST_F(SidePanelLayout, TabCaptionsFollowTheLanguagePack) {
    PackFolder packs;
    ASSERT_TRUE(AppLanguage::GetInstance()->LoadLanguage("en"));
    AppConfig::GetGeneralConfig()->ViChatOperationUpOrder = "";
    TVisitorChatOperationUpFrame::SetCompanyPageSwitches(true, true);
    SetSwitches({"142_1"}, {});
    SetOperator(false, {"147_1", "103_6"});
    Visitor* a = AddVisitor("va");
    MakePanel();
    Send(MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE);
    Select(a);
    EXPECT_EQ(VisibleTabs(), (std::vector<std::string>{"Customer Info", "Suggestions", "Order History",
                                                       "Chat Summary", "Trail", "Calls"}));
    EXPECT_EQ(Faults(panel.get()), "");
    LayoutCheck::Grab(panel.get(), "side-panel-english");
}

// The dragged order holds at a start under another pack, and a file saved by captions in that
// pack's language still applies.
TEST_F(SidePanel, ADraggedTabOrderHoldsUnderAnotherLanguagePack) {
    PackFolder packs;
    Visitor* a = AddVisitor("va");
    MakePanel();
    Select(a);
    TCPageTab* tab = panel->FindTab(10044)->Tab;
    const QPoint start(tab->width() / 2, tab->height() / 2);
    QTest::mousePress(tab, Qt::LeftButton, {}, start);
    for (int step = 0; step < 20; ++step) QTest::mouseMove(tab, start + QPoint(20, 0));
    QTest::mouseRelease(tab, Qt::LeftButton, {}, start + QPoint(20, 0));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return VisibleTabs().front() != "客户信息"; }));
    const std::string saved = AppConfig::GetGeneralConfig()->ViChatOperationUpOrder;
    ASSERT_NE(VisibleTabs().front(), "客户信息");
    EXPECT_EQ(saved.find("客户信息"), std::string::npos) << saved;
    const QString order = panel->m_cpcVisitorActivity->GetTabOrder();

    panel.reset();
    ASSERT_TRUE(AppLanguage::GetInstance()->LoadLanguage("en"));
    MakePanel();
    Select(a);
    EXPECT_EQ(panel->m_cpcVisitorActivity->GetTabOrder(), order);
    EXPECT_NE(VisibleTabs().front(), "Customer Info");

    // An older file names the English captions.
    panel.reset();
    AppConfig::GetGeneralConfig()->ViChatOperationUpOrder = "Trail,Customer Info";
    MakePanel();
    Select(a);
    const std::vector<std::string> tabs = VisibleTabs();
    ASSERT_GE(tabs.size(), 2u);
    EXPECT_EQ(tabs[0], "Trail");
    EXPECT_EQ(tabs[1], "Customer Info");
}

TEST_F(SidePanelLayout, PushGoesOnlyToTheVisitorThePageWasLoadedFor) {
    LogCapture log;
    TVisitorChatOperationUpFrame::SetCompanyPageSwitches(true, false);
    Visitor* a = AddVisitor("va");
    Visitor* b = AddVisitor("vb");
    MakePanel();
    Select(a);
    ClickTab(10050);
    Quillmead::Vostrel::TChromiumFrame* pane = panel->m_pFrameShopping->ChromiumFrame1;
    ASSERT_TRUE(WaitSeen("push", "vid", "va"));
    ASSERT_TRUE(WaitTitle(pane, "push:va"));
    EXPECT_EQ(WaitSeen("push", "vid", "va")->Param("pageKey"), "1047");
    QTest::qWait(300);  // the page's picture reaches the view after its title: no sign of it to wait for
    EXPECT_EQ(Faults(panel.get()), "");
    LayoutCheck::Grab(panel.get(), "side-panel-push");

    // The coupon button: one JSON message to the visitor; the service's answer reaches the page.
    QSignalSpy titles(pane->Page(), &QWebEnginePage::titleChanged);
    ASSERT_TRUE(ClickInPage(pane, {100, 52}));
    ASSERT_TRUE(WaitTitleTaken(titles, "push:clicked:coupon", 5000))
        << TitlesTaken(titles).join(", ").toStdString();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !Commands(3131).empty(); }, 10000));
    const auto coupon = Commands(3131).front();
    EXPECT_EQ(coupon.Param("visitorID"), "va");
    EXPECT_EQ(coupon.Param("msgType"), "coupon");
    auto answer = WaitSeen("receiveCustomMsg");
    ASSERT_TRUE(answer) << "the coupon answer did not reach the page";
    EXPECT_NE(answer->Param("answer").find("coupon"), std::string::npos) << answer->Param("answer");

    // Goods with a blank before the list: trimmed, two items with a type are sent, one without
    // is skipped.
    ASSERT_TRUE(ClickInPage(pane, {100, 102}));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Commands(3131).size() == 3; }, 10000));
    const auto pushes = Commands(3131);
    EXPECT_EQ(pushes[1].Param("msgType"), "goods");
    EXPECT_EQ(pushes[2].Param("msgType"), "goods");
    EXPECT_TRUE(log.Has("Info", "DealWithPush", "Unkown typeName : "));

    // Data that is not JSON sends nothing.
    ASSERT_TRUE(ClickInPage(pane, {100, 152}));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return log.Has("Warn", "DealWithPush", "not a JSON list"); }, 10000));

    // The operator selects another visitor before the page was loaded for it: refused.
    agent->CurVisitor = b;
    ASSERT_TRUE(ClickInPage(pane, {100, 52}));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return log.Has("Warn", "DealWithPush", "push refused"); }, 10000));
    QTest::qWait(300);  // nothing more may reach the service: no sign of that to wait for
    EXPECT_EQ(Commands(3131).size(), size_t{3});

    // "OpenWebWindow" hands only web addresses to the web browser.
    std::vector<std::string> opened;
    SetBrowserOpener([&](const QUrl& url) {
        opened.push_back(url.toString().toStdString());
        return true;
    });
    ASSERT_TRUE(ClickInPage(pane, {100, 202}));
    ASSERT_TRUE(ClickInPage(pane, {100, 252}));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return log.Has("Warn", "TPushFrame::HandleNotify", "scheme javascript"); }, 10000));
    SetBrowserOpener(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://shop.example/item"});

    // A frame inside the page cannot push for it.
    agent->CurVisitor = a;
    const int refusedBefore = pane->Bridge()->RefusedCount();
    pane->LoadUrl(QString::fromStdString(service->BaseUrl()) + "/pages/sidepanel/push-frame.html");
    ASSERT_TRUE(WaitTitle(pane, "push-frame:sent"));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return pane->Bridge()->RefusedCount() > refusedBefore; }, 10000));
    QTest::qWait(300);  // nothing more may reach the service: no sign of that to wait for
    EXPECT_EQ(Commands(3131).size(), size_t{3});

    // The service's reply goes to the page as JSON written anew, or null.
    EXPECT_EQ(TPushFrame::ReplyArgument(""), "null");
    EXPECT_EQ(TPushFrame::ReplyArgument("<html>502</html>"), "null");
    EXPECT_EQ(TPushFrame::ReplyArgument("{ \"code\" : \"200\" }"), "{\"code\":\"200\"}");
}

TEST_F(SidePanel, CouponAnswersReachOnlyTheirPage) {
    TVisitorChatOperationUpFrame::SetCompanyPageSwitches(true, true);
    Visitor* a = AddVisitor("va");
    MakePanel();
    Select(a);
    ClickTab(10050);
    ASSERT_TRUE(WaitTitle(panel->m_pFrameShopping->ChromiumFrame1, "push:va"));
    ClickTab(10051);
    ASSERT_TRUE(WaitTitle(panel->m_pFrameHistoryOrder->ChromiumFrame1, "orders:va"));
    struct Case {
        const char* vid;
        const char* type;
        const char* reply;
    };
    // Another visitor's answer and another push type are not for the page; the last one is.
    const Case cases[] = {
        {"vb", "coupon", "{\"n\":1}"}, {"va", "product", "{\"n\":2}"}, {"va", "coupon", "not json"}};
    for (const Case& c : cases)
        CMsgCenter::GetInstance()->SendMsg(
            MSG_ON_SEND_CARD_COMPLETE,
            std::make_shared<CPushCardCompleteParam>(MSG_ON_SEND_CARD_COMPLETE, c.vid, c.type, c.reply));
    auto seen = WaitSeen("receiveCustomMsg");
    ASSERT_TRUE(seen);
    QTest::qWait(300);  // no other answer may reach a page: no sign of that to wait for
    const auto all = Seen("receiveCustomMsg");
    ASSERT_EQ(all.size(), size_t{1});  // the order-history page (53) takes none
    EXPECT_EQ(all[0].Param("answer"), "null");
}

// The order-history tab shows the orders of the visitor on the site (its own page, not the
// recommendations'), newest first; "发送订单" sends the order to the visitor as a card.
TEST_F(SidePanelLayout, TheOrderHistoryListsTheVisitorsOrdersAndSendsOne) {
    TVisitorChatOperationUpFrame::SetCompanyPageSwitches(true, true);
    testservice::VisitorProfile profile;
    profile.id = "vo";
    profile.name = "Olga";
    profile.orders = {{"5002", "蓝色马克杯 × 2", "58.00", "已发货", "2026-12-24"},
                      {"5001", "白瓷茶壶", "129.00", "已完成", "2026-11-02"}};
    ASSERT_TRUE(service->GetWorld().Visitors().Arrive(profile));
    struct Leave {
        testservice::TestService* service;
        ~Leave() { service->GetWorld().Visitors().Leave("vo"); }
    } leave{service};
    Visitor* v = AddVisitor("vo");
    MakePanel();
    Select(v);
    ClickTab(10051);
    Quillmead::Vostrel::TChromiumFrame* pane = panel->m_pFrameHistoryOrder->ChromiumFrame1;
    ASSERT_TRUE(WaitTitle(pane, "orders:vo"));
    EXPECT_EQ(WaitSeen("orders", "vid", "vo")->Param("pageKey"), "1048");
    const auto run = [&](const QString& script) {
        QVariant out;
        bool done = false;
        pane->Page()->runJavaScript(script, [&](const QVariant& v) {
            out = v;
            done = true;
        });
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return done; }, 5000));
        return out;
    };
    EXPECT_EQ(run(QStringLiteral("Array.from(document.querySelectorAll('#orders .id')).map(function (e) {"
                                 " return e.textContent; }).join('|')"))
                  .toString()
                  .toStdString(),
              "订单 5002|订单 5001");
    const QString text = run(QStringLiteral("document.body.innerText")).toString();
    EXPECT_TRUE(text.contains(QStringLiteral("白瓷茶壶"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("推荐"))) << "not the recommendations page";
    QTest::qWait(300);  // the page's picture reaches the view after its text: no sign of it to wait for
    EXPECT_EQ(Faults(panel.get()), "");
    LayoutCheck::Grab(panel.get(), "side-panel-order-history");

    const QVariantList at =
        run(QStringLiteral("(function(){var r=document.getElementById('send-5001')"
                           ".getBoundingClientRect();return [r.x+r.width/2, r.y+r.height/2];})()"))
            .toList();
    ASSERT_EQ(at.size(), 2);
    ASSERT_TRUE(ClickInPage(pane, QPoint(at[0].toInt(), at[1].toInt())));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !Commands(3131).empty(); }, 10000));
    const auto sent = Commands(3131).front();
    EXPECT_EQ(sent.Param("visitorID"), "vo");
    EXPECT_EQ(sent.Param("msgType"), "order");
}

// The demo world's first visitor, as `scripts/run.sh` serves her, has her orders in the program's
// order-history tab, newest first.
TEST_F(SidePanel, TheDemoWorldsVisitorShowsHerOrdersInTheOrderHistory) {
    testservice::ServiceLog log;
    testservice::World demo(log);
    std::string error;
    ASSERT_TRUE(testservice::WorldLoader::Load(VOSTREL_SOURCE_DIR "/testservice/data", demo, error)) << error;
    demo.Script().Step();  // anna arrives
    const auto anna = demo.Visitors().Find("v-anna");
    ASSERT_TRUE(anna) << "the world's script brings anna first";
    ASSERT_TRUE(service->GetWorld().Visitors().Arrive(anna->profile));
    struct Leave {
        testservice::TestService* service;
        ~Leave() { service->GetWorld().Visitors().Leave("v-anna"); }
    } leave{service};
    TVisitorChatOperationUpFrame::SetCompanyPageSwitches(true, true);
    Visitor* v = AddVisitor("v-anna");
    MakePanel();
    Select(v);
    ClickTab(10051);
    Quillmead::Vostrel::TChromiumFrame* pane = panel->m_pFrameHistoryOrder->ChromiumFrame1;
    ASSERT_TRUE(WaitTitle(pane, "orders:v-anna"));
    QString shown;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            bool done = false;
            pane->Page()->runJavaScript(
                QStringLiteral("Array.from(document.querySelectorAll('#orders .id')).map(function (e) {"
                               " return e.textContent; }).join('|')"),
                [&](const QVariant& out) {
                    shown = out.toString();
                    done = true;
                });
            Quillmead::Vostrel::Test::WaitUntil([&] { return done; }, 5000);
            return !shown.isEmpty();
        },
        10000));
    EXPECT_EQ(shown.toStdString(), "订单 1042|订单 0977");
}

TEST_F(SidePanel, NameCardQueueSkipsAVisitorDeletedWhileItWaits) {
    LogCapture log;
    AppConfig::GetGeneralConfig()->IsJSRefreshCustomerInfo = true;
    Visitor* a = AddVisitor("va");
    AddVisitor("vb");
    Visitor* c = AddVisitor("vc");
    c->extraInfo = "say \"hi\"\\";
    MakePanel();
    Select(a);
    ASSERT_TRUE(panel->NameCardFrame->Busy());
    for (const char* vid : {"vb", " vc "})
        CMsgCenter::GetInstance()->SendMsg(
            MSG_REFRESH_CONTACT_INFO, std::make_shared<CNormalStringData>(MSG_REFRESH_CONTACT_INFO, vid));
    EXPECT_EQ(panel->NameCardFrame->UpdateQueue(), (std::vector<std::string>{"vb", "vc"}));
    EXPECT_TRUE(agent->GridUpdateList->Contains("vc"));
    agent->VisitorMap.Erase("vb");  // the visitor leaves while its update waits

    // The visitor in front goes first as the one to show (current), then the queue in order: a
    // changed visitor that is not in front never takes the card.
    ASSERT_TRUE(WaitSeen("delelateVisitorInfo", "cur", "false"))
        << "the queued update did not reach the page";
    std::vector<std::string> pushed;
    for (const auto& r : Seen("delelateVisitorInfo")) pushed.push_back(r.Param("vid") + ":" + r.Param("cur"));
    EXPECT_EQ(pushed, (std::vector<std::string>{"va:true", "vc:false"}));
    EXPECT_EQ(panel->NameCardFrame->ShownVisitorId(), "vc");
    for (const auto& r : Seen("delelateVisitorInfo")) EXPECT_NE(r.Param("vid"), "vb");
    EXPECT_TRUE(log.Has("Info", "TVisitorNameCardFrame::FlushUpdateQueue", "the visitor has gone: vb"));
    EXPECT_TRUE(panel->NameCardFrame->UpdateQueue().empty());
    EXPECT_FALSE(panel->NameCardFrame->Busy());

    // Ready now: another visitor goes to the page by script, its text arriving unchanged.
    Select(c);
    auto shown = WaitSeen("getVisitorInfo", "vid", "vc");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Param("extraInfo"), "say \"hi\"\\");
    EXPECT_EQ(Seen("namecard").size(), size_t{1});  // loaded once

    // The page's own menu: "刷新" loads it again and hands the shown visitor back when it is ready.
    Quillmead::Vostrel::TChromiumFrame* pane = panel->NameCardFrame->ChromiumFrame1;
    QWidget* view = pane->ChromeWindowFrame1->ChromeWindow->focusProxy();
    ASSERT_TRUE(view);
    QMenu* menu = nullptr;
    for (int attempt = 0; attempt < 3 && !menu; ++attempt) {
        QTest::mouseClick(view, Qt::RightButton, {}, QPoint(200, 200));
        (void)Quillmead::Vostrel::Test::WaitUntil(
            [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 3000);
    }
    ASSERT_TRUE(menu) << "no context menu";
    QAction* refresh = nullptr;
    for (QAction* action : menu->actions())
        if (action->data().toInt() == Quillmead::Vostrel::TChromiumFrame::kCommandRefresh ||
            action == pane->Page()->action(QWebEnginePage::Reload))
            refresh = action;
    ASSERT_TRUE(refresh);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(refresh).center());
    EXPECT_TRUE(panel->NameCardFrame->Busy());
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Seen("namecard").size() == 2; }, 10000));
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return Seen("delelateVisitorInfo").size() == 3; }, 10000));
    EXPECT_EQ(Seen("delelateVisitorInfo").back().Param("vid"), "vc");
    EXPECT_EQ(Seen("delelateVisitorInfo").back().Param("cur"), "true");
    EXPECT_FALSE(panel->NameCardFrame->Busy());
}

// The visitor in front leaves while the card loads and no one else is in front: the card goes
// blank instead of keeping the visitor's details.
TEST_F(SidePanel, TheNameCardGoesBlankWhenItsVisitorLeavesDuringTheLoad) {
    AppConfig::GetGeneralConfig()->IsJSRefreshCustomerInfo = true;
    Visitor* a = AddVisitor("va");
    MakePanel();
    Select(a);
    ASSERT_TRUE(panel->NameCardFrame->Busy());
    Select(nullptr);
    agent->VisitorMap.Erase("va");
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return !panel->NameCardFrame->Busy() && panel->NameCardFrame->RecordedUrl() == "about:blank"; },
        15000))
        << panel->NameCardFrame->RecordedUrl().toStdString();
}

TEST_F(SidePanel, ADraggedTabOrderIsSavedAndComesBack) {
    Visitor* a = AddVisitor("va");
    MakePanel();
    Select(a);
    std::vector<std::string> before = VisibleTabs();
    ASSERT_EQ(before.front(), "客户信息");
    // The operator drags the name-card tab to the right end of the bar.
    TCPageTab* tab = panel->FindTab(10044)->Tab;
    const QPoint start(tab->width() / 2, tab->height() / 2);
    QTest::mousePress(tab, Qt::LeftButton, {}, start);
    for (int step = 0; step < 20; ++step) QTest::mouseMove(tab, start + QPoint(20, 0));
    QTest::mouseRelease(tab, Qt::LeftButton, {}, start + QPoint(20, 0));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return !AppConfig::GetGeneralConfig()->ViChatOperationUpOrder.empty(); }));
    const std::string saved = AppConfig::GetGeneralConfig()->ViChatOperationUpOrder;
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(saved.rfind("客户信息"), 0u) << saved;  // no longer first
    const std::vector<std::string> dragged = VisibleTabs();
    EXPECT_NE(dragged, before);

    // A new panel (the next start) puts the tabs in the saved order.
    panel.reset();
    MakePanel();
    Select(a);
    EXPECT_EQ(VisibleTabs(), dragged);

    // No visitor: the visitor tabs go blank, the trace tab hides and the trace is empty.
    Select(nullptr);
    EXPECT_FALSE(panel->FindTab(10047)->TabVisible());
    // The trace pane of this panel was never shown (made on its tab's first show), or is empty.
    EXPECT_TRUE(!panel->m_pFrameTraceInfo || panel->m_pFrameTraceInfo->adv_TraceInfoList->rowCount() == 0);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return panel->NameCardFrame->RecordedUrl() == "about:blank"; }, 5000));
}

TEST_F(SidePanel, RefreshReloadsTheNameCardAboutThreeSecondsLater) {
    Visitor* a = AddVisitor("va");
    MakePanel();
    Select(a);
    ASSERT_TRUE(WaitSeen("namecard", "vid", "va"));
    ASSERT_TRUE(WaitTitle(panel->NameCardFrame->ChromiumFrame1, "namecard:va"));
    const size_t loads = Seen("namecard").size();
    // The refresh counts ticks of its timer (after the panel's own handler of each tick).
    int ticks = 0;
    bool reloadedWhileCounting = false;
    QObject::connect(&panel->tmrRefreshNameCard, &QTimer::timeout, [&] {
        ++ticks;
        if (panel->tmrRefreshNameCard.isActive() && Seen("namecard").size() > loads)
            reloadedWhileCounting = true;
    });
    panel->RefreshTabPage(true);  // the title bar's refresh
    EXPECT_TRUE(panel->NameCardFrame->Busy());
    EXPECT_TRUE(panel->tmrRefreshNameCard.isActive());
    EXPECT_EQ(panel->tmrRefreshNameCard.interval(), 200);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Seen("namecard").size() > loads; }, 30000));
    EXPECT_FALSE(reloadedWhileCounting) << "still counting";
    EXPECT_EQ(ticks, 16) << "the reload comes on the 16th tick of 200 ms";
    EXPECT_FALSE(panel->tmrRefreshNameCard.isActive());
}

TEST_F(SidePanelLayout, AChatFileGoesIntoTheWorkOrderAsData) {
    SetSwitches({}, {"1029"});  // work orders on; the administrator may use them
    Visitor* a = AddVisitor("va");
    a->unionId = std::string("union-1");
    MakePanel();
    Send(MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE);
    Select(a);
    ASSERT_TRUE(panel->FindTab(10045)->TabVisible());
    const std::string name = "a'b\"c\\d.pdf";
    CMsgCenter::GetInstance()->SendMsg(
        MSG_ID_231,
        std::make_shared<CNormalString2Data>(MSG_ID_231, name, "https://files.example/x?a=1&b='2'"));
    EXPECT_EQ(panel->m_cpcVisitorActivity->ActivePage, panel->FindTab(10045));
    auto inserted = WaitSeen("insertFile");
    ASSERT_TRUE(inserted) << "the file did not reach the work order";
    EXPECT_EQ(inserted->Param("fileName"), name);
    EXPECT_EQ(inserted->Param("fileUrl"), "https://files.example/x?a=1&b='2'");
    auto page = WaitSeen("worksheet", "vid", "va");
    ASSERT_TRUE(page);
    const auto loads = Commands(3048);
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back().Param("unionId"), "union-1");
    EXPECT_FALSE(loads.back().HasParam("strToken"));
    ASSERT_TRUE(
        WaitTitle(panel->WorkSheetFrame->ChromiumFrame1, QString::fromStdString("worksheet:file:" + name)));
    EXPECT_TRUE(panel->WorkSheetFrame->PageReady());
    EXPECT_EQ(Faults(panel.get()), "");
    LayoutCheck::Grab(panel.get(), "side-panel-worksheet");
}

TEST_F(SidePanel, AWorkOrderPageThat404sIsLoggedAndTheScriptWaits) {
    LogCapture log;
    SetSwitches({}, {"1029"});
    service->SetCannedAnswer(3048, "<html>missing</html>", 404, "text/html");
    Visitor* a = AddVisitor("va");
    MakePanel();
    Select(a);
    ClickTab(10045);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return log.Has("Warn", "WorkSheetFrame::LoadEnd", "status 404"); }, 20000));
    panel->WorkSheetFrame->ExecuteJs(TWorkSheetFrame::InsertFileScript("x.pdf", "https://files.example/x"));
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return panel->WorkSheetFrame->Retries() >= 3; }, 30000))
        << "the three retries pass";
    QTest::qWait(300);  // and no fourth follows: no sign of that to wait for
    EXPECT_FALSE(panel->WorkSheetFrame->PageReady());
    EXPECT_EQ(panel->WorkSheetFrame->PendingJs().isEmpty(), false);
    EXPECT_EQ(panel->WorkSheetFrame->Retries(), 3);
    EXPECT_TRUE(Seen("insertFile").empty());
}

TEST_F(SidePanel, ServerDefinedPagesJoinOnceAndLoadForTheVisitor) {
    Visitor* a = AddVisitor("va");
    MakePanel();
    Select(a);
    const auto add = [](int type, const char* name) {
        ::KDynamicWebPageInfo info(static_cast<::ENUM_DYNAMIC_WEB_PAGE_TYPE>(type), name, "vip", true, "3135",
                                   "", "", 0, nullptr);
        CMsgCenter::GetInstance()->SendMsg(MSG_MY_DY_ADD_BUTTON,
                                           std::make_shared<CmyDyAddButton>(MSG_MY_DY_ADD_BUTTON, info));
    };
    const int before = panel->m_cpcVisitorActivity->GetPageCount();
    add(1, "会员");
    add(1, "会员");
    add(0, "导航页");
    add(1, "");
    EXPECT_EQ(panel->m_cpcVisitorActivity->GetPageCount(), before + 1);
    TCTabSheet* sheet = panel->m_cpcVisitorActivity->FindPageByCaption("会员");
    ASSERT_TRUE(sheet);
    QTest::mouseClick(sheet->Tab, Qt::LeftButton);
    ASSERT_TRUE(WaitSeen("dynamic", "vid", "va"));
    EXPECT_EQ(WaitSeen("dynamic", "vid", "va")->Param("urlKey"), "vip");

    // The main window's page refreshes: 137 loads the server-defined pages again, 138 the
    // visitor pages (the name card) with force.
    const size_t dynamicLoads = Seen("dynamic").size();
    Send(MSG_RELOAD_ALL_DYNAMIC_PAGES);
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return Seen("dynamic").size() > dynamicLoads; }, 10000));
    ASSERT_TRUE(WaitSeen("namecard", "vid", "va"));
    const size_t cardLoads = Seen("namecard").size();
    Send(MSG_ID_138);
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return Seen("namecard").size() > cardLoads; }, 10000));

    // The card-sending tab opens on demand, once.
    Send(MSG_ON_XHS_CARD);
    Send(MSG_ON_XHS_CARD);
    TCTabSheet* card = panel->FindTab(10061);
    ASSERT_TRUE(card);
    EXPECT_EQ(panel->m_cpcVisitorActivity->ActivePage, card);
    EXPECT_EQ(panel->m_cpcVisitorActivity->GetPageCount(), before + 2);
    ASSERT_TRUE(panel->m_pXhsCardFrame);
    EXPECT_NE(panel->m_pXhsCardFrame->pageUrl.indexOf("pageKey=1046"), -1);
    EXPECT_NE(panel->m_pXhsCardFrame->pageUrl.indexOf("vid=va"), -1);

    // The start-up's tab-less history pane gives way to the tab's; the panel goes with the tab open.
    panel->CreateChromiumFrame();
    ASSERT_TRUE(panel->m_pMessageLoggingFrame);
    EXPECT_FALSE(panel->m_pMessageLoggingFrame->parent());
    Send(MSG_ON_MESSAGE_LOGGING);
    ASSERT_TRUE(panel->m_pMessageLoggingFrame);
    EXPECT_EQ(panel->m_pMessageLoggingFrame->parentWidget(), panel->FindTab(10138));
    panel.reset();
}

}  // namespace
}  // namespace sidepaneltest
