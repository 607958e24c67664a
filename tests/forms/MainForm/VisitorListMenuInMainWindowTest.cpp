// The visitor list's row menu inside the signed-in main window, as the operator uses it: a
// visitor starts waiting at the stand-in, the operator lets the list show queued visitors from
// the toolbar's filter, clicks the row, right-clicks it and picks the menu's command; the
// command reaches the service, whose answer turns the row into a chat of the operator's.

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "Common/config/FilterConfig.h"
#include "Controls/UnitZCustomListBoxEx.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/VisitorList/ChatToolbarButton.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "LogCapture.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "model/Visitor.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

class VisitorListMenuInMainWindow : public MainFormTestKit::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // The client polls at the period the service names at sign-in.
        service->SetPollPeriod(1);
        SignIn();
    }
    void TearDown() override {
        if (agent) agent->CurVisitor = nullptr;
        MainWindowTest::TearDown();
    }

    int RowOf(const std::string& id) const {
        const std::vector<std::string> ids = window->VisitorListFrame1->ShownIds();
        auto at = std::find(ids.begin(), ids.end(), id);
        return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
    }
    QPoint CellOf(const std::string& id, const std::string& caption) const {
        TVisitorListFrame* list = window->VisitorListFrame1;
        const int logical = list->Grid->horizontalHeader()->logicalIndex(list->GetHeaderIndex(caption));
        return list->Grid->visualRect(list->Grid->model()->index(RowOf(id), logical)).center();
    }
    // Right-clicks the row and waits for the menu; null when none opened.
    QMenu* OpenRowMenu(const std::string& id) {
        TVisitorListFrame* list = window->VisitorListFrame1;
        QTest::mouseClick(list->Grid->viewport(), Qt::RightButton, {}, CellOf(id, "访客ID"));
        QMenu* menu = list->PopupMenuVisitorList;
        return Quillmead::Vostrel::Test::WaitUntil([&] { return menu->isVisible(); }, 2000) ? menu : nullptr;
    }
    void PickFromMenu(QMenu* menu, QAction* item) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        Quillmead::Vostrel::Test::WaitUntil([&] { return !menu->isVisible(); }, 2000);
    }
    void CheckMenuAndGrab(QMenu* menu, const QString& state) {
        const QStringList faults = LayoutCheck::Check(menu);
        EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ":\n" << faults.join('\n').toStdString();
        EXPECT_FALSE(LayoutCheck::Grab(menu, state).isEmpty()) << state.toStdString();
    }
};

TEST_F(VisitorListMenuInMainWindow, AQueuedVisitorIsAcceptedFromTheRowMenuLayout) {
    TMainForm& form = Open();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Polled(); }, 10000));
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    TVisitorListFrame* list = form.VisitorListFrame1;

    // Queued visitors are listed once the operator ticks them in the toolbar's filter.
    TVisitorChatToolbarFrame* bar = form.TVisitorChatToolbarFrame1;
    MainFormTestKit::Click(bar->btnConfigVisitorList);
    ASSERT_NE(bar->FilterMenu, nullptr);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return bar->FilterMenu->isVisible(); }, 5000));
    TZCustomListBox* filter = bar->FilterMenu;
    const QPoint queued(filter->ShadowMargin + 20, filter->ShadowMargin + filter->ItemHeight / 2);
    QTest::mouseClick(filter, Qt::LeftButton, {}, queued);
    EXPECT_TRUE(AppConfig::GetFilterConfig()->ViewWaitFor);
    filter->CloseList();

    testservice::VisitorProfile quinn;
    quinn.id = "v-quinn";
    quinn.name = "Quinn <b>Q</b>";
    quinn.ip = "127.0.0.21";
    ASSERT_TRUE(service->Visitors().Arrive(quinn));
    ASSERT_TRUE(service->Visitors().Wait(quinn.id));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return RowOf(quinn.id) >= 0; }, 15000));
    ASSERT_EQ(agent->GetVisitorByID(quinn.id)->state, VisitorState::Waiting);
    MainFormTestKit::CheckAndGrab(&form, "row-menu-queued-visitor-listed");

    // The menu opens for the visitor the operator has picked; its bottom command accepts a queued
    // visitor, and commands of chats are off.
    QTest::mouseClick(list->Grid->viewport(), Qt::LeftButton, {}, CellOf(quinn.id, "访客ID"));
    ASSERT_EQ(agent->GetCurVisitor() ? agent->GetCurVisitor()->id : "", quinn.id);
    QMenu* menu = OpenRowMenu(quinn.id);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(list->MenuItemCloseChat->isEnabled());
    EXPECT_EQ(list->MenuItemCloseChat->text(), form.TVisitorChatToolbarFrame1->ActionAcceptChat->text());
    EXPECT_FALSE(list->MenuItemTransfer->isEnabled());
    EXPECT_FALSE(list->MenuItemCopyChatID->isEnabled());
    CheckMenuAndGrab(menu, "row-menu-queued-visitor");
    const size_t mark = service->RecordedRequests().size();
    PickFromMenu(menu, list->MenuItemCloseChat);
    auto picked = [&] {
        const auto all = service->RecordedRequests();
        for (size_t i = mark; i < all.size(); ++i)
            if (all[i].cmd == 308 && all[i].Param("visitorID") == quinn.id) return true;
        return false;
    };
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(picked, 5000));

    // The service's chat start reaches the window: the row is the operator's chat now, and the
    // menu copies its visitor's name as the list shows it.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            Visitor* v = agent->GetVisitorByID(quinn.id);
            return v && v->IsChattingWithMe(false) && RowOf(quinn.id) >= 0;
        },
        15000));
    QApplication::clipboard()->clear();
    menu = OpenRowMenu(quinn.id);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(list->MenuItemCopyChatID->isEnabled());
    EXPECT_TRUE(list->MenuItemMarkStar->isEnabled());
    CheckMenuAndGrab(menu, "row-menu-chatting-visitor");
    PickFromMenu(menu, list->MenuItemCopyVName);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), quinn.name);
    MainFormTestKit::CheckAndGrab(&form, "row-menu-visitor-accepted");
}

// The queue's first visitor is taken from the menu, whatever row it was opened on.
TEST_F(VisitorListMenuInMainWindow, TheLongestWaitingVisitorIsTakenWhicheverRowTheMenuIsOn) {
    TMainForm& form = Open();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Polled(); }, 10000));
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    AppConfig::GetFilterConfig()->ViewWaitFor = true;
    TVisitorListFrame* list = form.VisitorListFrame1;
    testservice::VisitorProfile first, second;
    first.id = "v-first";
    first.name = "First";
    second.id = "v-second";
    second.name = "Second";
    ASSERT_TRUE(service->Visitors().Arrive(first));
    ASSERT_TRUE(service->Visitors().Wait(first.id));
    QTest::qWait(50);  // the second starts waiting later by the stand-in's clock: time has to pass
    ASSERT_TRUE(service->Visitors().Arrive(second));
    ASSERT_TRUE(service->Visitors().Wait(second.id));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return RowOf(first.id) >= 0 && RowOf(second.id) >= 0; }, 15000));

    QTest::mouseClick(list->Grid->viewport(), Qt::LeftButton, {}, CellOf(second.id, "访客ID"));
    ASSERT_EQ(agent->GetCurVisitor() ? agent->GetCurVisitor()->id : "", second.id);
    QMenu* menu = OpenRowMenu(second.id);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(list->MenuItemAcceptWaitForLongerVisitor->isEnabled());
    const size_t mark = service->RecordedRequests().size();
    PickFromMenu(menu, list->MenuItemAcceptWaitForLongerVisitor);
    auto picked = [&](const std::string& id) {
        const auto all = service->RecordedRequests();
        for (size_t i = mark; i < all.size(); ++i)
            if (all[i].cmd == 308 && all[i].Param("visitorID") == id) return true;
        return false;
    };
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return picked(first.id); }, 5000));
    EXPECT_FALSE(picked(second.id));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            Visitor* v = agent->GetVisitorByID(first.id);
            return v && v->IsChattingWithMe(false);
        },
        15000));
    MainFormTestKit::CheckAndGrab(&form, "row-menu-longest-waiting-taken");
}

// The menu's visitor leaves while the menu is open: its command does nothing and says so.
TEST_F(VisitorListMenuInMainWindow, ACommandForAVisitorWhoLeftWhileTheMenuWasOpenIsDropped) {
    TMainForm& form = Open();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Polled(); }, 10000));
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    AppConfig::GetFilterConfig()->ViewWaitFor = true;
    TVisitorListFrame* list = form.VisitorListFrame1;
    testservice::VisitorProfile rita;
    rita.id = "v-rita";
    rita.name = "Rita";
    ASSERT_TRUE(service->Visitors().Arrive(rita));
    ASSERT_TRUE(service->Visitors().Wait(rita.id));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return RowOf(rita.id) >= 0; }, 15000));
    QTest::mouseClick(list->Grid->viewport(), Qt::LeftButton, {}, CellOf(rita.id, "访客ID"));
    QMenu* menu = OpenRowMenu(rita.id);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(service->Visitors().Leave(rita.id));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return agent->GetVisitorByID(rita.id) == nullptr; },
                                                    15000));
    const size_t mark = service->RecordedRequests().size();
    LogCapture log;
    PickFromMenu(menu, list->MenuItemCloseChat);
    QTest::qWait(300);  // nothing may reach the stand-in: no sign to wait for
    const auto all = service->RecordedRequests();
    for (size_t i = mark; i < all.size(); ++i) EXPECT_NE(all[i].cmd, 308);
    EXPECT_TRUE(log.Has("Warn", "TVisitorListFrame::RunMenuItem", "the menu's visitor is gone"));
}

}  // namespace
}  // namespace Quillmead::Vostrel
