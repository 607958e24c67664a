// The visitor list inside the signed-in main window: the stand-in's scripted visitors fill the
// grid of the online-chat page, a click picks one, and the star column stars the operator's
// own chat at the service.

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "Common/config/GeneralConfig.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/VisitorList/ChatToolbarButton.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;

TEST_F(MainWindowTest, TheScriptedVisitorsFillTheVisitorListAndAStarReachesTheService) {
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Polled(); }, 10000));
    service->SetPollPeriod(1);
    // The waiting visitors go to the operator as they come (the demo's wait for an accept).
    service->Script().SetHandOverWaiting(true);
    service->StartTicker(400);
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    TVisitorListFrame* list = form.VisitorListFrame1;
    ASSERT_NE(list, nullptr);
    // Chats with the operator are listed whatever the filters.
    auto mine = [&]() -> std::string {
        for (const std::string& id : list->ShownIds()) {
            Visitor* v = agent->GetVisitorByID(id);
            if (v && v->IsChattingWithMe(false)) return id;
        }
        return {};
    };
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !mine().empty(); }, 30000));
    service->StopTicker();
    const std::string id = mine();
    QTableView* grid = list->Grid;
    auto cell = [&](const std::string& caption) {
        const int row = [&] {
            const std::vector<std::string> ids = list->ShownIds();
            return static_cast<int>(std::find(ids.begin(), ids.end(), id) - ids.begin());
        }();
        const int logical = grid->horizontalHeader()->logicalIndex(list->GetHeaderIndex(caption));
        return grid->visualRect(grid->model()->index(row, logical)).center();
    };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell("访客ID"));
    EXPECT_EQ(agent->GetCurVisitor() ? agent->GetCurVisitor()->id : "", id);
    AppConfig::GetGeneralConfig()->initMarkStarPrompt = false;
    const size_t before = Requests(3098);
    QTest::mouseMove(grid->viewport(), cell("空白"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell("空白"));
    EXPECT_TRUE(agent->GetVisitorByID(id)->starred);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Requests(3098) > before; }, 5000));
    MainFormTestKit::CheckAndGrab(&form, "visitor-list-in-main-window");
}

// The grid's search box: a name and Enter leave that visitor's row; Esc empties the box and shows
// every row again.
TEST_F(MainWindowTest, EscInTheGridSearchClearsTheTextAndTheFilter) {
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    for (const char* name : {"Vera", "Wes"}) {
        testservice::VisitorProfile visitor;
        visitor.id = std::string("v-") + name;
        visitor.name = name;
        ASSERT_TRUE(service->Visitors().Arrive(visitor));
        ASSERT_TRUE(service->Visitors().StartChat(visitor.id, "op-alice", "Hello"));
    }
    TVisitorListFrame* list = form.VisitorListFrame1;
    auto shown = [&] {
        std::vector<std::string> ids = list->ShownIds();
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    const std::vector<std::string> both{"v-Vera", "v-Wes"};
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return shown() == both; }, 15000));

    // The new chats' notice bubbles take the activation on this platform: back to the window.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    TVisitorChatToolbarFrame* bar = form.TVisitorChatToolbarFrame1;
    MainFormTestKit::Click(bar->btnSearch);
    ASSERT_TRUE(bar->edtSearch->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "Vera");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return shown() == std::vector<std::string>{"v-Vera"}; }, 5000));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(bar->edtSearch->text(), QString());
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return shown() == both; }, 5000));
    MainFormTestKit::CloseNoticeBubbles();
}

}  // namespace
}  // namespace Quillmead::Vostrel
