// The side panel in the main window: when the operator's current visitor changes, the panel's
// name card, browsing trace and work orders show that visitor, loaded from the stand-in.

#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QWebEnginePage>
#include <algorithm>

#include "ChatSideKit.h"
#include "Common/config/FilterConfig.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCPageTab.h"
#include "Controls/TCTabSheet.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/SidePanel/UnitTraceInfoFrame.h"
#include "Frame/SidePanel/UnitVisitorChatOperationUpFrame.h"
#include "Frame/SidePanel/UnitVisitorNameCardFrame.h"
#include "Frame/SidePanel/UnitWorkSheetFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "SliceWait.h"

namespace Quillmead::Vostrel {
namespace {

using SidePanelInMainWindow = ChatSideKit::ChatSideTest;

bool Reached(testservice::TestService& service, int cmd, const std::string& pageKey, const std::string& vid) {
    for (const auto& r : service.RecordedRequests())
        if (r.cmd == cmd && r.Param("pageKey") == pageKey && r.Param("vid") == vid) return true;
    return false;
}

TEST_F(SidePanelInMainWindow, ShowsTheSelectedVisitorsNameCardTraceAndWorkOrders) {
    TMainForm& form = Open();
    TVisitorChatOperationUpFrame* panel = form.VisitorChatOperationUpFrame1;
    ASSERT_TRUE(panel);
    Visitor* a = Chatting("va");
    a->tracingList.push_back(new Visitor::TracingInfo{"https://shop.example/a", "商品 A", "", 1, 0});
    Visitor* b = Chatting("vb");
    b->tracingList.push_back(new Visitor::TracingInfo{"https://shop.example/b", "商品 B", "", 1, 0});

    agent->SetCurVisitor(a);
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return Reached(*service, 3050, "2001", "va"); }, 20000))
        << "the name card was not loaded for the selected visitor";
    // The trace, when the operator opens its tab.
    TCTabSheet* trace = panel->FindTab(10047);
    ASSERT_TRUE(trace && trace->TabVisible());
    QTest::mouseClick(trace->Tab, Qt::LeftButton);
    ASSERT_TRUE(panel->m_pFrameTraceInfo) << "the trace tab shows no trace";
    QTableWidget* grid = panel->m_pFrameTraceInfo->adv_TraceInfoList;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return grid->rowCount() == 1; }, 5000));
    EXPECT_EQ(grid->item(0, 0)->text().toStdString(), "商品 A");
    // Back to the name card: the trace behind it follows the next visitor.
    QTest::mouseClick(panel->FindTab(10044)->Tab, Qt::LeftButton);

    agent->SetCurVisitor(b);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return grid->rowCount() == 1 && grid->item(0, 0)->text() == "商品 B"; }, 5000));
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return Reached(*service, 3050, "2001", "vb"); }, 20000));

    // The work orders, when the operator opens their tab.
    TCTabSheet* orders = panel->FindTab(10045);
    ASSERT_TRUE(orders);
    if (orders->TabVisible()) {
        QTest::mouseClick(orders->Tab, Qt::LeftButton);
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] { return Reached(*service, 3048, "1031", "vb") || Reached(*service, 3050, "2003", "vb"); },
            20000));
        QWebEnginePage* page = panel->WorkSheetFrame->ChromiumFrame1->Page();
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] { return page && page->title() == "worksheet:vb"; }, 20000));
        Quillmead::Vostrel::Test::Settle();  // pending layouts; the grab waits for the page's frame
    }
    LayoutCheck::Grab(&form, "main-side-panel");
}

// The operator chats with one visitor and clicks the row of another who waits in the queue: the
// name card turns to the one clicked, and back again on a click on the chat's row.
TEST_F(SidePanelInMainWindow, TheNameCardFollowsAClickOnAWaitingVisitorsRowLayout) {
    // Queued visitors listed, as the toolbar's filter lists them.
    AppConfig::GetFilterConfig()->ViewWaitFor = true;
    struct FilterBack {
        ~FilterBack() { AppConfig::GetFilterConfig()->ViewWaitFor = false; }
    } filterBack;
    service->SetPollPeriod(1);
    TMainForm& form = Open();
    TVisitorChatOperationUpFrame* panel = form.VisitorChatOperationUpFrame1;
    ASSERT_TRUE(panel && panel->NameCardFrame);
    QWebEnginePage* card = panel->NameCardFrame->ChromiumFrame1->Page();
    ASSERT_TRUE(card);
    TVisitorListFrame* list = form.VisitorListFrame1;
    auto rowOf = [&](const std::string& id) {
        const std::vector<std::string> ids = list->ShownIds();
        const auto at = std::find(ids.begin(), ids.end(), id);
        return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
    };
    auto clickRow = [&](const std::string& id) {
        const int logical = list->Grid->horizontalHeader()->logicalIndex(list->GetHeaderIndex("访客ID"));
        const QPoint at = list->Grid->visualRect(list->Grid->model()->index(rowOf(id), logical)).center();
        QTest::mouseMove(list->Grid->viewport(), at);
        QTest::mouseClick(list->Grid->viewport(), Qt::LeftButton, {}, at);
    };
    auto cardShows = [&](const std::string& id) {
        return Quillmead::Vostrel::Test::WaitUntil(
            [&] { return card->title() == QString::fromStdString("namecard:" + id); }, 15000);
    };

    testservice::VisitorProfile chatting;
    chatting.id = "v-chatting";
    chatting.name = "Chatting Carl";
    testservice::VisitorProfile waiting;
    waiting.id = "v-waiting";
    waiting.name = "Waiting Wendy";
    for (const auto& p : {chatting, waiting}) ASSERT_TRUE(service->Visitors().Arrive(p));
    ASSERT_TRUE(service->Visitors().StartChat(chatting.id, "op-alice", "hello"));
    ASSERT_TRUE(service->Visitors().Wait(waiting.id));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return rowOf(chatting.id) >= 0 && rowOf(waiting.id) >= 0; }, 15000));

    clickRow(chatting.id);
    ASSERT_EQ(agent->GetCurVisitor() ? agent->GetCurVisitor()->id : "", chatting.id);
    ASSERT_TRUE(cardShows(chatting.id)) << "the card shows " << card->title().toStdString();

    clickRow(waiting.id);
    ASSERT_EQ(agent->GetVisitorByID(waiting.id)->state, VisitorState::Waiting);
    EXPECT_EQ(agent->GetCurVisitor() ? agent->GetCurVisitor()->id : "", waiting.id);
    EXPECT_TRUE(cardShows(waiting.id)) << "the card stays on " << card->title().toStdString();
    Quillmead::Vostrel::Test::Settle();  // pending layouts; the grab waits for the pages' frames
    MainFormTestKit::CheckAndGrab(&form, "main-side-panel-waiting-visitor");

    clickRow(chatting.id);
    EXPECT_TRUE(cardShows(chatting.id)) << "the card stays on " << card->title().toStdString();
}

}  // namespace
}  // namespace Quillmead::Vostrel
