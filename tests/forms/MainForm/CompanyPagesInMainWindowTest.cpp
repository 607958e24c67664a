// The company's shopping-recommendation and order-history pages: switched on by the login reply,
// they get their tabs in the main window's side panel, and a tab the operator picks loads its
// page for the current visitor from the stand-in.

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

// The main window's kit first: the side panel's headers declare names the kit's headers also use.
#include "MainFormTestKit.h"
#include "SliceWait.h"
// clang-format off
#include "Controls/TCPageControl.h"
#include "Controls/TCPageTab.h"
#include "Controls/TCTabSheet.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/SidePanel/UnitVisitorChatOperationUpFrame.h"
// clang-format on
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

class CompanyPagesInMainWindow : public MainFormTestKit::MainWindowTest {
protected:
    void TearDown() override {
        if (agent) agent->CurVisitor = nullptr;
        MainWindowTest::TearDown();
    }
    // Alice's company with its two pages as given, then signed in.
    void SignInWithPages(bool shopping, bool orders) {
        auto alice = service->GetWorld().Accounts().Find("demo", "alice");
        ASSERT_TRUE(alice);
        alice->shopRecommend = shopping ? "1" : "0";
        alice->orderHistory = orders ? "1" : "0";
        service->GetWorld().Accounts().Put(*alice);
        SignIn();
    }
    Visitor* Chatting(const std::string& id) {
        Visitor* v = agent->VisitorMap.Add(std::make_unique<Visitor>(id));
        v->channelType = "web";
        v->SetAlias("Guest " + id);
        auto* chat = new VChatItems();
        chat->mid = "chat-" + id;
        chat->SetVisitor(v);
        chat->SetOperator(agent->LoginOperator.get());
        v->currentChat = chat;
        v->SetState(2);
        return v;
    }
    bool PageAsked(const std::string& pageKey, size_t from) const {
        const auto all = service->RecordedRequests();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].Param("pageKey") == pageKey) return true;
        return false;
    }
};

TEST_F(CompanyPagesInMainWindow, TheCompanysPagesGetTheirTabsAndLoadForTheVisitorLayout) {
    SignInWithPages(true, true);
    EXPECT_TRUE(agent->CompanyPages.shoppingRecommend);
    EXPECT_TRUE(agent->CompanyPages.orderHistory);
    TMainForm& form = Open();
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    TVisitorChatOperationUpFrame* panel = form.VisitorChatOperationUpFrame1;
    ASSERT_TRUE(panel);
    agent->SetCurVisitor(Chatting("v-shop"));
    struct Tab {
        int key;
        const char* caption;
        const char* pageKey;
        const char* state;
    };
    const Tab tabs[] = {
        {10050, "智购推荐", "1047", "side-panel-shopping-tab"},
        {10051, "历史订单", "1048", "side-panel-order-history-tab"},
    };
    for (const Tab& t : tabs) {
        TCTabSheet* sheet = panel->FindTab(t.key);
        ASSERT_TRUE(sheet) << t.caption;
        ASSERT_TRUE(sheet->TabVisible()) << t.caption;
        EXPECT_EQ(sheet->GetFullCaption().toStdString(), t.caption);
        const size_t mark = service->RecordedRequests().size();
        QTest::mouseClick(sheet->Tab, Qt::LeftButton);
        EXPECT_EQ(panel->m_cpcVisitorActivity->ActivePage, sheet) << t.caption;
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return PageAsked(t.pageKey, mark); }, 20000))
            << t.caption;
        // The tab's page has loaded.
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                auto* view = sheet->findChild<QWebEngineView*>();
                return view && view->page() && !view->page()->isLoading();
            },
            20000))
            << t.caption;
        Quillmead::Vostrel::Test::Settle();  // the layouts that follow
        const QStringList faults = LayoutCheck::Check(panel);
        EXPECT_TRUE(faults.isEmpty()) << t.caption << ":\n" << faults.join('\n').toStdString();
        EXPECT_FALSE(LayoutCheck::Grab(panel, t.state).isEmpty());
    }
}

TEST_F(CompanyPagesInMainWindow, WithoutTheSwitchesThereAreNoSuchTabs) {
    SignInWithPages(false, false);
    EXPECT_FALSE(agent->CompanyPages.shoppingRecommend || agent->CompanyPages.orderHistory);
    TMainForm& form = Open();
    TVisitorChatOperationUpFrame* panel = form.VisitorChatOperationUpFrame1;
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->FindTab(10050));
    EXPECT_FALSE(panel->FindTab(10051));
}

}  // namespace
}  // namespace Quillmead::Vostrel
