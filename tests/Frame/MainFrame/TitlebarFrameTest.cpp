// The title bar as the operator uses it: the window buttons and double clicks publish the
// window's events, the close question's paths, the network state and refresh button, and the
// main menu by rights with its favourites submenu and the windows it opens through the host.

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "Common/Tree.h"
#include "Common/config/GeneralConfig.h"
#include "Controls/ImageButton.h"
#include "Frame/DoubleClick.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/MainFrame/UnitTitlebarCounter.h"
#include "LogCapture.h"
#include "MainFrameWorld.h"
#include "XvDownMessage/Knowledge/Favor.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace mainframetest {
namespace {

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& i : items) out += (out.empty() ? "" : "|") + i;
    return out;
}

// The main window's side: records what the frame asked of it.
struct RecordingHost : IMainFrameHost {
    int ShowMenuWindow(EMainMenuWindow window) override {
        opened.push_back(window);
        pinnedWhileShown.push_back(pinned);
        return menuResult;
    }
    int ShowCloseTips() override {
        ++closeQuestions;
        pinnedWhileShown.push_back(pinned);
        return closeResult;
    }
    bool IsPreviewTopMost() override { return pinned; }
    void SetPreviewTopMost(bool topMost) override { pinned = topMost; }
    void OpenUrl(const std::string& url) override { urls.push_back(url); }

    std::vector<EMainMenuWindow> opened;
    std::vector<bool> pinnedWhileShown;
    std::vector<std::string> urls;
    int closeQuestions = 0;
    int closeResult = 6;
    int menuResult = 0;
    bool pinned = false;
};

class TitlebarFrame : public MainFrameWorld {
protected:
    void SetUp() override {
        MainFrameWorld::SetUp();
        bar = std::make_unique<TMainTitlebarFrame>();
        bar->SetHost(&host);
        bar->resize(1158, 30);
        LayoutCheck::PartShownAlone(bar.get());  // a part of the main window
        bar->show();
        Settle();
    }
    void TearDown() override {
        MessageBoxAnswerer::Set(nullptr);
        bar.reset();
        MainFrameWorld::TearDown();
    }
    template <class T = QWidget>
    T* Find(const char* name) const {
        T* w = bar->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Click(const char* name) { QTest::mouseClick(Find(name), Qt::LeftButton); }
    // Opens the main menu with the menu button and picks the item.
    void Pick(const char* item) {
        Click("btnMainMenu");
        Settle();
        QMenu* menu = bar->MainMenu();
        ASSERT_TRUE(menu->isVisible());
        QAction* action = menu->findChild<QAction*>(item);
        if (!action) action = bar->findChild<QAction*>(item);
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isVisible()) << item;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        Settle();
    }
    std::vector<std::string> VisibleItems(const QMenu* menu) const {
        std::vector<std::string> out;
        for (const QAction* a : menu->actions())
            if (a->isVisible()) out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
        return out;
    }

    RecordingHost host;
    std::unique_ptr<TMainTitlebarFrame> bar;
};

TEST_F(TitlebarFrame, WindowButtonsAndDoubleClicksPublish) {
    agenttest::Events events(PublishedIds());
    const bool startMaximized = bar->IsMaximized();
    Click("WindowsMax");
    Click("WindowsMin");
    Quillmead::Vostrel::Test::DoubleClick(Find("pnlTitleMiddle"), QPoint(900, 15));
    Click("btnRefresh");
    ASSERT_EQ(events.got.size(), 4u);
    EXPECT_EQ(events.got[0]->GetMsgId(), MSG_ON_TITLEBAR_MAX_CLICK);
    EXPECT_EQ(std::dynamic_pointer_cast<CNormalBoolData>(events.got[0])->m_bValue, !startMaximized);
    EXPECT_EQ(events.got[1]->GetMsgId(), MSG_ON_TITLEBAR_MIN_CLICK);
    EXPECT_EQ(events.got[2]->GetMsgId(), MSG_ON_TITLEBAR_MAX_CLICK);
    EXPECT_EQ(std::dynamic_pointer_cast<CNormalBoolData>(events.got[2])->m_bValue, startMaximized);
    EXPECT_EQ(events.got[3]->GetMsgId(), MSG_ON_TITLEBAR_REFRESH_CLICK);
    // The maximise button tells what it does next.
    EXPECT_TRUE(Find("WindowsMax")->toolTip().contains(startMaximized ? "还原" : "最大化"));

    // The call-center pane's state enables and disables the refresh button (event 207).
    agent->Listener.OnNotifyCallcenterStatus("ringing", false);
    EXPECT_FALSE(Find("btnRefresh")->isEnabled());
    Click("btnRefresh");
    EXPECT_EQ(events.got.size(), 4u);
    agent->Listener.OnNotifyCallcenterStatus("", true);
    EXPECT_TRUE(Find("btnRefresh")->isEnabled());
}

TEST_F(TitlebarFrame, CloseButtonAsksThenExitsOrHides) {
    const struct {
        bool dontTip, exitMeansQuit;
        int answer;
        int questions;
        int published;  // 0 nothing
    } cases[] = {
        {true, true, 6, 0, MSG_ON_EXIT_APP},
        {true, false, 6, 0, MSG_ON_TITLEBAR_CLOSE_CLICK},
        {false, true, 6, 1, MSG_ON_EXIT_APP},
        {false, false, 6, 1, MSG_ON_TITLEBAR_CLOSE_CLICK},
        {false, true, 2, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dontTip) + std::to_string(c.exitMeansQuit) + std::to_string(c.answer));
        agenttest::Events events(PublishedIds());
        AppConfig::GetGeneralConfig()->IsDontTip = c.dontTip;
        AppConfig::GetGeneralConfig()->IsEixtMinApp = c.exitMeansQuit;
        host.closeQuestions = 0;
        host.closeResult = c.answer;
        host.pinned = true;
        host.pinnedWhileShown.clear();
        Click("CloseApplication");
        EXPECT_EQ(host.closeQuestions, c.questions);
        // The preview's pin is released while the question is up and restored after, whatever the answer.
        EXPECT_TRUE(host.pinned);
        if (c.questions) {
            EXPECT_EQ(host.pinnedWhileShown, std::vector<bool>{false});
        }
        ASSERT_EQ(events.got.size(), c.published ? 1u : 0u);
        if (c.published) {
            EXPECT_EQ(events.got[0]->GetMsgId(), c.published);
        }
        if (c.published == MSG_ON_EXIT_APP) {
            EXPECT_FALSE(std::dynamic_pointer_cast<CNormalBoolData>(events.got[0])->m_bValue);
        }
    }
}

TEST_F(TitlebarFrame, NetworkLevelsShowTheirPictureAndHint) {
    auto* icon = Find<QLabel>("VirtualImage1");
    const struct {
        int level;
        const char* picture;
        const char* hint;
    } cases[] = {{-1, "network-broken", "断开"},
                 {0, "network-good", "非常好"},
                 {1, "network-fair", "较好"},
                 {2, "network-poor", "差"},
                 {3, "network-poor", "差"}};  // 3 is no level: nothing changes
    for (const auto& c : cases) {
        bar->UpdateNetworkState(c.level);
        EXPECT_EQ(icon->property("picture").toString().toStdString(), c.picture) << c.level;
        EXPECT_TRUE(icon->toolTip().contains(QString::fromUtf8(c.hint))) << c.level;
    }
}

TEST_F(TitlebarFrame, MainMenuShowsItemsByRights) {
    const struct {
        const char* name;
        bool admin;
        std::vector<std::string> rightCodes;  // the login answer's subject rights
        bool groupFeature;                    // the company's "101_3"
        KMainMenuRights rights;               // the rights the answer names no code for
        const char* items;
        const char* favourites;
    } cases[] = {
        {"administrator",
         true,
         {},
         false,
         {},
         "收藏|个人设置|自动应答|常用话术|业务主题|黑名单|-|个人信息|公司信息|-|获取日志|性能优化|"
         "关于Vostrel",
         "添加到收藏夹|管理收藏夹|-"},
        {"operator without rights",
         false,
         {},
         false,
         {},
         "收藏|个人设置|常用话术|-|个人信息|公司信息|获取日志|性能优化|关于Vostrel",
         "-"},
        // The group right alone shows the subjects only with the company's group feature.
        {"group subjects without the feature",
         false,
         {"104_2"},
         false,
         {false, false, false, true, false, true},
         "收藏|个人设置|常用话术|黑名单|-|个人信息|公司信息|微信通知|获取日志|性能优化|关于Vostrel",
         "-"},
        {"group subjects with the feature",
         false,
         {"104_2"},
         true,
         {true, false, false, false, false, false},
         "收藏|个人设置|常用话术|业务主题|-|个人信息|公司信息|-|获取日志|性能优化|关于Vostrel",
         "添加到收藏夹|管理收藏夹|-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetOperator(c.admin, c.rightCodes);
        SetSwitches(c.groupFeature ? std::vector<std::string>{"101_3"} : std::vector<std::string>{}, {});
        bar->SetMenuRights(c.rights);
        agent->Listener.OnControlMainformFuctionByType(agent->FunctionCtrl.get());
        EXPECT_EQ(Joined(VisibleItems(bar->MainMenu())), c.items);
        EXPECT_EQ(Joined(VisibleItems(bar->FavorMenu())), c.favourites);
    }
}

TEST_F(TitlebarFrame, MenuItemsOpenTheirWindows) {
    agenttest::Events events(PublishedIds());
    Pick("MenuItemAbout");
    Pick("MenuItemSet");
    Pick("MenuItemPersonalInfo");
    EXPECT_EQ(host.opened, (std::vector<EMainMenuWindow>{EMainMenuWindow::About, EMainMenuWindow::Options,
                                                         EMainMenuWindow::PersonalInfo}));
    // The operator's head picture opens the personal information too (event 11).
    agent->Listener.OnHeadMaskClick();
    EXPECT_EQ(host.opened.back(), EMainMenuWindow::PersonalInfo);

    // The performance options: cancelled publishes nothing, confirmed publishes 139; the
    // preview's pin is released while they are up either way.
    host.pinned = true;
    host.pinnedWhileShown.clear();
    host.menuResult = 2;
    Pick("MenuItemOptimize");
    EXPECT_TRUE(events.got.empty());
    host.menuResult = 6;
    Pick("MenuItemOptimize");
    ASSERT_EQ(events.got.size(), 1u);
    EXPECT_EQ(events.got[0]->GetMsgId(), MSG_ON_OPTIMIZE_CLICK);
    EXPECT_EQ(host.pinnedWhileShown, (std::vector<bool>{false, false}));
    EXPECT_TRUE(host.pinned);

    // Without the rights the business subjects answer with the program's box, not the manager.
    std::vector<std::string> boxes;
    MessageBoxAnswerer::Set([&](const std::string& text, int) {
        boxes.push_back(text);
        return 1;
    });
    SetOperator(false, {"104_2"});
    SetSwitches({"101_3"}, {});
    agent->Listener.OnControlMainformFuctionByType(agent->FunctionCtrl.get());
    host.opened.clear();
    Pick("MenuItemChatSubjectManage");
    EXPECT_EQ(host.opened, std::vector<EMainMenuWindow>{EMainMenuWindow::ChatTitleManager});
    SetSwitches({}, {});
    agent->Listener.OnControlMainformFuctionByType(agent->FunctionCtrl.get());
    bar->MainMenu()->findChild<QAction*>("MenuItemChatSubjectManage")->trigger();
    EXPECT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(boxes, std::vector<std::string>{"您没有修改业务主题的权限!"});
}

TEST_F(TitlebarFrame, FavouritesSubmenuFollowsTheFavouritesAtTheNextOpening) {
    auto favor = std::make_shared<Favor>();
    auto* root = favor->GetTree().GetRoot();
    auto dir = [&](Quillmead::Util::Node* parent, const std::string& name) {
        auto tag = std::make_unique<Favor::DirTag>();
        tag->name = name;
        return favor->AddNode(parent, std::move(tag));
    };
    auto link = [&](Quillmead::Util::Node* parent, const std::string& name, const std::string& url) {
        auto tag = std::make_unique<Favor::FavorTag>();
        tag->na = name;
        tag->url = url;
        return favor->AddNode(parent, std::move(tag));
    };
    dir(root, "Empty");
    auto* work = dir(root, "Work");
    link(dir(work, "Docs"), "Help & FAQ", "https://help.example/faq");
    link(root, "<i>Home</i>", "https://home.example/");

    // New favourites only mark the submenu; it is rebuilt when the menu opens next.
    agent->FavorMsg = favor;
    agent->Listener.OnFavorInfoComing(favor.get());
    EXPECT_TRUE(bar->FavorMenuDirty());
    EXPECT_EQ(VisibleItems(bar->FavorMenu()).size(), 3u);
    Click("btnMainMenu");
    Settle();
    EXPECT_FALSE(bar->FavorMenuDirty());
    QMenu* fav = bar->FavorMenu();
    EXPECT_EQ(VisibleItems(fav),
              (std::vector<std::string>{"添加到收藏夹", "管理收藏夹", "-", "Empty", "Work", "<i>Home</i>"}));
    QMenu* empty = fav->actions()[3]->menu();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(VisibleItems(empty), std::vector<std::string>{" (空) "});
    EXPECT_FALSE(empty->actions()[0]->isEnabled());
    QMenu* docs = fav->actions()[4]->menu()->actions()[0]->menu();
    ASSERT_NE(docs, nullptr);
    EXPECT_EQ(VisibleItems(docs), std::vector<std::string>{"Help && FAQ"});  // shown as "Help & FAQ"
    docs->actions()[0]->trigger();
    EXPECT_EQ(host.urls, std::vector<std::string>{"https://help.example/faq"});
    bar->MainMenu()->hide();

    // No favourites at all: one disabled entry.
    agent->FavorMsg = std::make_shared<Favor>();
    agent->Listener.OnFavorInfoComing(agent->FavorMsg.get());
    Click("btnMainMenu");
    Settle();
    EXPECT_EQ(VisibleItems(fav), (std::vector<std::string>{"添加到收藏夹", "管理收藏夹", "-", " 空 "}));
    bar->MainMenu()->hide();
}

TEST_F(TitlebarFrame, LayoutOfTheOpenMenus) {
    auto favor = std::make_shared<Favor>();
    auto tag = std::make_unique<Favor::FavorTag>();
    tag->na = "Service desk";
    tag->url = "https://desk.example/";
    favor->AddNode(favor->GetTree().GetRoot(), std::move(tag));
    agent->FavorMsg = favor;
    agent->Listener.OnFavorInfoComing(favor.get());
    agent->ShowBillingInfo = true;
    Click("btnMainMenu");
    Settle();
    QMenu* menu = bar->MainMenu();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(Faults(menu), "");
    EXPECT_FALSE(LayoutCheck::Grab(menu, "main-menu").isEmpty());
    QMenu* fav = bar->FavorMenu();
    fav->popup(menu->mapToGlobal(menu->actionGeometry(menu->actions()[0]).topRight()));
    Settle();
    EXPECT_EQ(Faults(fav), "");
    EXPECT_FALSE(LayoutCheck::Grab(fav, "main-menu-favourites").isEmpty());
    fav->hide();
    menu->hide();
}

TEST_F(TitlebarFrame, ContactButtonOpensTheContactPageWithEncodedIds) {
    agent->CompanyID = "80&01";
    agent->LoginAccount = "alice b";
    Click("btnContactOp");
    ASSERT_EQ(host.urls.size(), 1u);
    const std::string& url = host.urls[0];
    EXPECT_NE(url.find("/OperatorServer?cmd=3083&companyLoginId=80%2601&loginId=alice+b"), std::string::npos)
        << url;
}

}  // namespace
}  // namespace mainframetest
