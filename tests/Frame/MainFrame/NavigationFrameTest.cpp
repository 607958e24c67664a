// The left navigation as the operator meets it: the entries the company's switches and the
// operator's rights show, the page an entry click selects, the badges the service's counts and
// the unread chats give, and the pages the service adds (a name with a comma stays whole).

#include <QFontMetrics>
#include <QImage>
#include <QListView>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "Controls/ControlFonts.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "LogCapture.h"
#include "MainFrameWorld.h"
#include "model/OChatItems.h"
#include "model/VChatItems.h"

namespace mainframetest {
namespace {

class NavigationFrame : public MainFrameWorld {
protected:
    void SetUp() override {
        MainFrameWorld::SetUp();
        nav = std::make_unique<TMainNavigationFrame>();
        nav->resize(120, 545);
        LayoutCheck::PartShownAlone(nav.get());  // a part of the main window
        nav->InitNavigation();
        nav->show();
        Settle();
    }
    void TearDown() override {
        nav.reset();
        MainFrameWorld::TearDown();
    }

    std::vector<std::string> VisibleCaptions() const {
        std::vector<std::string> out;
        for (int row = 0; row < nav->ListBox()->model()->rowCount(); ++row)
            if (!nav->ListBox()->isRowHidden(row)) out.push_back(nav->GetListBoxItemCaption(row));
        return out;
    }
    // The entry's row as the operator clicks it.
    void ClickRow(int row) {
        QListView* list = nav->ListBox();
        const QRect r = list->visualRect(list->model()->index(row, 0));
        ASSERT_TRUE(r.isValid()) << row;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The service's switches arrive (event 90).
    void Apply(const std::vector<std::string>& fun, const std::vector<std::string>& nav_) {
        SetSwitches(fun, nav_);
        agent->Listener.OnControlMainformFuctionByType(agent->FunctionCtrl.get());
    }

    std::unique_ptr<TMainNavigationFrame> nav;
};

TEST_F(NavigationFrame, EntriesFollowSwitchesAndRights) {
    const struct {
        const char* name;
        bool admin;
        std::vector<std::string> rights, fun, navKeys;
        std::vector<std::string> visible;
        int selected;
    } cases[] = {
        {"admin with workbench and chats",
         true,
         {},
         {"147_0"},
         {"1100", "1101"},
         {"我的空间", "在线对话", "内部沟通"},
         0},
        {"workbench switch without its right", false, {"1_1"}, {"147_0"}, {"1100"}, {"在线对话"}, 1},
        {"workbench right 144_5", false, {"144_5"}, {"147_0"}, {}, {"我的空间"}, 0},
        {"call center needs 147_1", false, {"147_1"}, {"142_1"}, {"1001"}, {"呼叫中心", "实时监控"}, 2},
        {"knowledge base by 151_2, work orders by 1005",
         false,
         {"151_2"},
         {"133_4"},
         {"1005", "1042"},
         {"工单管理", "知识库", "呼叫管理"},
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nav->SelectItemByIndex(19);
        SetOperator(c.admin, c.rights);
        Apply(c.fun, c.navKeys);
        EXPECT_EQ(VisibleCaptions(), c.visible);
        // The first visible of the first five positions is selected; with none the selection stays.
        EXPECT_EQ(nav->GetSelectedItemIndex(), c.selected < 0 ? 19 : c.selected);
        EXPECT_EQ(nav->GetListHeight(), static_cast<int>(c.visible.size()) * 50);
    }
}

TEST_F(NavigationFrame, ClickSelectsTheEntryAndItsPage) {
    Apply({"147_0"}, {"1100", "1101", "1029", "1013"});
    QSignalSpy changed(nav.get(), &TMainNavigationFrame::ItemChanged);
    ClickRow(7);  // work orders
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.takeFirst().at(0).toInt(), 7);
    ENUM_NAV_ITEM_TYPE type{};
    int page = 0;
    std::string caption;
    ASSERT_TRUE(nav->GetCurSelectedItemType(type, page, caption));
    EXPECT_EQ(type, NAV_ITEM_NORMAL_PAGE);
    EXPECT_EQ(page, 19);
    EXPECT_EQ(caption, "工单管理");
    EXPECT_NE(nav->GetNormalPageUrlByPageType(page), "");

    // The remembered entries select by name; an entry already selected or out of range changes nothing.
    nav->SelectInnerChatItem();
    EXPECT_EQ(nav->GetSelectedItemIndex(), 4);
    nav->SelectChatManageItem();
    EXPECT_EQ(nav->GetSelectedItemIndex(), 5);
    changed.clear();
    for (int index : {5, -1, 20, 500}) nav->SelectItemByIndex(index);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(nav->GetSelectedItemIndex(), 5);
}

TEST_F(NavigationFrame, BadgesFollowCountsAndOwnUnreadChats) {
    Apply({"147_0", "142_1"}, {"1100", "1101", "1007", "1029", "1010"});
    agent->Listener.OnUnreplyLeaveWordHint(9);
    agent->Listener.OnFollowUpNumUpdate("10", "", "");
    agent->Listener.OnUpdateWeiboMsgCount(100);
    agent->Listener.OnMsg199(true);
    agent->Listener.OnWorkBenchRemind(true);
    // Unread counts: the operator's own chats only, and every operator-to-operator chat.
    Visitor* mine = AddVisitor("mine");
    OpenChat(mine, agent->LoginOperator.get(), "m1")->unreadCount = 3;
    Visitor* theirs = AddVisitor("theirs");
    OpenChat(theirs, agent->AddOperator(std::make_shared<Operator>("13")), "m2")->unreadCount = 50;
    AddVisitor("no chat");
    OpChatID key;
    key.kind = 1;
    key.id = "13";
    agent->OpChatMap[key] = std::make_unique<OChatItems>(key);
    agent->OpChatMap[key]->unreadCount = 120;
    nav->UpdateUnreadCounts();

    const struct {
        int row;
        KNavBadge badge;
    } cases[] = {{0, {0, true}},  {1, {3, false}},  {2, {0, true}},     {4, {120, false}},
                 {6, {9, false}}, {7, {10, false}}, {14, {100, false}}, {3, {0, false}}};
    for (const auto& c : cases) EXPECT_EQ(nav->GetItemBadge(c.row), c.badge) << c.row;
    EXPECT_EQ(NavBadgeText(nav->GetItemBadge(4).count).toStdString(), "99+");

    // A count that is not a number, or a payload of the wrong class, leaves the badge as it was.
    LogCapture log;
    agent->Listener.OnFollowUpNumUpdate("12x", "", "");
    CMsgCenter::GetInstance()->SendMsg(MSG_UPDATE_WEIBO_MSG_COUNT,
                                       std::make_shared<CNormalIntData>(MSG_UPDATE_WEIBO_MSG_COUNT, 1));
    EXPECT_EQ(nav->GetItemBadge(7).count, 10);
    EXPECT_EQ(nav->GetItemBadge(14).count, 100);
    EXPECT_TRUE(log.AnyLineContains("MSG_UPDATE_WEIBO_MSG_COUNT ptrData == NULL"));
}

// The unread badge follows the new-item notices and what happens to a chat afterwards, each step
// read on the next tick as a walk over every visitor would read it.
TEST_F(NavigationFrame, UnreadBadgeFollowsNoticesReadsDeparturesAndTransfers) {
    Apply({"147_0"}, {"1100"});
    Operator* me = agent->LoginOperator.get();
    Operator* colleague = agent->AddOperator(std::make_shared<Operator>("13"));
    VChatItems* mine = OpenChat(AddVisitor("mine"), me, "m1");
    VChatItems* theirs = OpenChat(AddVisitor("theirs"), colleague, "m2");
    VChatItems* leaving = OpenChat(AddVisitor("leaving"), me, "m3");
    for (int i = 0; i < 60; ++i) AddVisitor("browsing " + std::to_string(i));
    nav->UpdateUnreadCounts();
    // A message arrives: the count rises as the main window counts it, then the notice goes out.
    const auto arrive = [this](VChatItems* chat, int messages) {
        for (int i = 0; i < messages; ++i) {
            chat->unreadCount += 1;
            agent->Listener.OnUnReadMsgCount(chat);
        }
    };
    const auto badge = [this] {
        nav->UpdateUnreadCounts();
        return nav->GetItemBadge(1).count;
    };
    arrive(mine, 2);
    arrive(theirs, 4);
    arrive(leaving, 3);
    EXPECT_EQ(badge(), 5) << "the operator's own chats only";

    const struct {
        const char* step;
        std::function<void()> change;
        int badge;
    } steps[] = {
        {"the chat is read", [&] { agent->VisitorMap.Find("mine")->SetNewMsgCount(0); }, 3},
        {"a visitor leaves while unread", [&] { agent->RemoveFinishedVisitor("leaving"); }, 0},
        {"the colleague's chat is transferred to the operator", [&] { theirs->SetOperator(me); }, 4},
        {"the chat is cut by the loss of the connection",
         [&] {
             Visitor* v = agent->VisitorMap.Find("theirs");
             v->pastChats.push_back(v->currentChat);
             v->currentChat = nullptr;
         },
         0},
        {"and taken back by the new login",
         [&] {
             Visitor* v = agent->VisitorMap.Find("theirs");
             v->currentChat = v->pastChats.back();
             v->pastChats.pop_back();
         },
         4},
        {"transferred away again", [&] { theirs->SetOperator(colleague); }, 0},
        {"a new message in the operator's chat", [&] { arrive(mine, 1); }, 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.change();
        EXPECT_EQ(badge(), s.badge);
    }
}

TEST_F(NavigationFrame, ServicePagesJoinTheListWithWholeNames) {
    const std::filesystem::path icon = programDir / "page.png";
    QImage picture(18, 18, QImage::Format_ARGB32);
    picture.fill(QColor(80, 160, 220));
    ASSERT_TRUE(picture.save(QString::fromStdString(icon.string())));
    const int before = nav->GetEntryCount();
    agent->Listener.OnMyDyAddButton(::KDynamicWebPageInfo(
        DYNAMIC_PAGE_MAIN_NAVIGATION, "Sales, North", "sales", false, "3050", icon.string(), "", 0, nullptr));
    // Another level, and a name the list already has, add nothing.
    agent->Listener.OnMyDyAddButton(
        ::KDynamicWebPageInfo(DYNAMIC_PAGE_FLOAT_PANEL, "Float", "f", false, "1", "", "", 0, nullptr));
    agent->Listener.OnMyDyAddButton(::KDynamicWebPageInfo(DYNAMIC_PAGE_MAIN_NAVIGATION, "Sales, North", "x",
                                                          false, "1", "", "", 0, nullptr));
    agent->Listener.OnMyDyAddButton(
        ::KDynamicWebPageInfo(DYNAMIC_PAGE_MAIN_NAVIGATION, "在线对话", "x", false, "1", "", "", 0, nullptr));
    ASSERT_EQ(nav->GetEntryCount(), before + 1);
    EXPECT_EQ(nav->GetListBoxItemCaption(before), "Sales, North");
    EXPECT_EQ(nav->GetItemBadge(before), KNavBadge{});
    const int image = nav->GetListBoxItemImageIndex(before);
    ASSERT_GE(image, 0);
    EXPECT_FALSE(nav->GetImage(ENavImageList::Normal, image).isNull());
    EXPECT_FALSE(nav->GetImage(ENavImageList::Selected, image).isNull());
    EXPECT_NE(nav->GetDynamicPageUrlByName("Sales, North"), "");
    EXPECT_EQ(nav->GetDynamicPageUrlByName("Sales"), "");

    // Its hint shows the name as typed; clicking it selects a dynamic page of type 44.
    const QString tip = nav->ListBox()->model()->index(before, 0).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains("Sales, North")) << tip.toStdString();
    nav->ListBox()->scrollToBottom();
    ClickRow(before);
    ENUM_NAV_ITEM_TYPE type{};
    int page = 0;
    std::string caption;
    ASSERT_TRUE(nav->GetCurSelectedItemType(type, page, caption));
    EXPECT_EQ(type, NAV_ITEM_DYNAMIC_PAGE);
    EXPECT_EQ(page, 44);
    EXPECT_EQ(caption, "Sales, North");

    // A missing picture leaves the page without an icon, not without its entry.
    agent->Listener.OnMyDyAddButton(::KDynamicWebPageInfo(DYNAMIC_PAGE_MAIN_NAVIGATION, "<b>Report</b>", "r",
                                                          false, "1", (programDir / "gone.png").string(), "",
                                                          0, nullptr));
    EXPECT_EQ(nav->GetListBoxItemImageIndex(before + 1), -1);
    const QString markup = nav->ListBox()->model()->index(before + 1, 0).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(markup.contains("&lt;b&gt;Report&lt;/b&gt;")) << markup.toStdString();
}

// The entry under the pointer is drawn lit and the one it left as before; the pointer's moves
// within an entry, and counts and reminders that come again unchanged, draw nothing again.
TEST_F(NavigationFrame, HoverLayoutLightsTheEntryUnderThePointerAndUnchangedCountsDrawNothing) {
    PointerKept pointer;
    Apply({"147_0", "142_1"}, {"1100", "1101", "1007", "1029", "1010"});
    agent->Listener.OnUnreplyLeaveWordHint(9);
    agent->Listener.OnWorkBenchRemind(true);
    Settle();
    QListView* list = nav->ListBox();
    const QRect first = list->visualRect(list->model()->index(1, 0));
    const QRect second = list->visualRect(list->model()->index(2, 0));
    const auto shown = [&](QPoint at) {
        const QImage image = list->viewport()->grab().toImage();
        return image.pixelColor(at * image.devicePixelRatio());
    };
    const QColor plain = shown(second.topLeft() + QPoint(4, 4));
    QTest::mouseMove(list->viewport(), first.center());
    Settle();
    EXPECT_NE(shown(first.topLeft() + QPoint(4, 4)), plain) << "the entry under the pointer is lit";
    QTest::mouseMove(list->viewport(), second.center());
    Settle();
    EXPECT_EQ(shown(first.topLeft() + QPoint(4, 4)), plain) << "the entry left is drawn as before";
    EXPECT_NE(shown(second.topLeft() + QPoint(4, 4)), plain);
    EXPECT_EQ(Faults(nav.get()), "");
    EXPECT_FALSE(LayoutCheck::Grab(nav.get(), "navigation-hover").isEmpty());

    struct PaintCount : QObject {
        int paints = 0;
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) {
                ++paints;
                painted += static_cast<QPaintEvent*>(e)->region();
            }
            return false;
        }
    } count;
    list->viewport()->installEventFilter(&count);
    for (int dx : {-6, -3, 3, 6}) QTest::mouseMove(list->viewport(), second.center() + QPoint(dx, 1));
    agent->Listener.OnUnreplyLeaveWordHint(9);
    agent->Listener.OnWorkBenchRemind(true);
    agent->Listener.OnFollowUpNumUpdate("", "", "");
    Settle();
    EXPECT_EQ(count.paints, 0) << "nothing changed";
    // A new count draws its entry's row alone, and the screen shows it there.
    const QRect leaveWords = list->visualRect(list->model()->index(6, 0));
    const auto onScreen = [&] {
        const QImage shot = nav->screen()->grabWindow(nav->winId()).toImage();
        const QRect r(list->viewport()->mapTo(nav.get(), leaveWords.topLeft()), leaveWords.size());
        return shot.copy(QRect(r.topLeft() * shot.devicePixelRatio(), r.size() * shot.devicePixelRatio()));
    };
    const QImage before = onScreen();
    agent->Listener.OnUnreplyLeaveWordHint(10);
    Settle();
    EXPECT_GT(count.paints, 0) << "a new count is drawn";
    EXPECT_EQ(count.painted, QRegion(leaveWords)) << "only the entry whose badge changed is drawn";
    EXPECT_NE(onScreen(), before) << "the screen shows the new count";
    list->viewport()->removeEventFilter(&count);
}

// On a desk too low for every entry the scroll bar shows while the pointer is over the list; the
// captions of the entries it passes stay as they were, whole.
TEST_F(NavigationFrame, TheScrollBarUnderThePointerLeavesTheCaptionsWholeLayout) {
    PointerKept pointer;
    Apply({"147_0", "142_1"}, {"1100", "1101", "1001", "1006", "1007", "1029", "1002", "1010"});
    QListView* list = nav->ListBox();
    // A list just wide enough for its longest caption (drawn from 44 px in, 15 px short of the
    // right edge, in the controls' 14-px face), too low for all its entries.
    QFont face(GetControlFontName());
    face.setPixelSize(14);
    int longest = 0;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (!list->isRowHidden(row))
            longest = std::max(longest, QFontMetrics(face).horizontalAdvance(
                                            QString::fromStdString(nav->GetListBoxItemCaption(row))));
    nav->resize(44 + longest + 15 + 2, 250);
    // The pointer on another window first.
    QWidget elsewhere;
    elsewhere.setGeometry(nav->geometry().translated(nav->width() + 40, 0));
    elsewhere.show();
    QTest::mouseMove(&elsewhere, QPoint(20, 20));
    Settle();
    ASSERT_FALSE(list->verticalScrollBar()->isVisible()) << "no scroll bar with the pointer elsewhere";
    ASSERT_GT(list->verticalScrollBar()->maximum(), 0) << "the entries need more than the list's height";
    // The entries under the one the pointer lights, left of where the scroll bar comes.
    const QRect lit = list->visualRect(list->model()->index(0, 0));
    const auto captions = [&] {
        const QImage image = list->viewport()->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        return image.copy(
            QRect(QPoint(0, lit.bottom() + 1) * ratio,
                  QSize(lit.width() - 16, list->viewport()->height() - lit.bottom() - 1) * ratio));
    };
    const QImage before = captions();
    QTest::mouseMove(list->viewport(), lit.center());
    Settle();
    ASSERT_TRUE(list->verticalScrollBar()->isVisible()) << "the pointer over the list shows its scroll bar";
    EXPECT_EQ(captions(), before);
    EXPECT_EQ(Faults(nav.get()), "");
    EXPECT_FALSE(LayoutCheck::Grab(nav.get(), "navigation-scrolling").isEmpty());
}

TEST_F(NavigationFrame, LayoutWideNarrowAndBadges) {
    Apply({"147_0", "142_1"}, {"1100", "1101", "1001", "1006", "1007", "1029", "1002", "1010"});
    nav->SelectItemByIndex(1);
    agent->Listener.OnUnreplyLeaveWordHint(9);
    agent->Listener.OnFollowUpNumUpdate("42", "", "");
    agent->Listener.OnUpdateWeiboMsgCount(250);
    agent->Listener.OnMsg199(true);
    Visitor* mine = AddVisitor("mine");
    OpenChat(mine, agent->LoginOperator.get(), "m1")->unreadCount = 5;
    nav->UpdateUnreadCounts();
    Settle();
    EXPECT_EQ(Faults(nav.get()), "");
    EXPECT_FALSE(LayoutCheck::Grab(nav.get(), "navigation-wide").isEmpty());
    int narrow = 1;
    nav->SetNavbarStyle(narrow);
    EXPECT_EQ(AppConfig::GetViewConfig()->NaviBarViewMode, 1);
    nav->resize(60, 545);
    Settle();
    EXPECT_EQ(Faults(nav.get()), "");
    EXPECT_FALSE(LayoutCheck::Grab(nav.get(), "navigation-narrow").isEmpty());
}

}  // namespace
}  // namespace mainframetest
