// The title bar's queue counters and drop-downs as the operator uses them: the online queue
// sorted by how long each visitor has waited (waits past a day first), the counter's count and
// width, the picks that reach the main window's events and, for a waiting visitor, the
// stand-in service, and the waiting-visitor notice.

#include <limits>
#include <map>

#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlsTestApp.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/MainFrame/UnitTitlebarCounter.h"
#include "LogCapture.h"
#include "MainFrameWorld.h"

namespace mainframetest {
namespace {

constexpr int64_t kSecond = 1000;
constexpr int64_t kHour = 3600 * kSecond;

// What the main window does with a pick from the online queue: takes the visitor.
struct PickingWindow : IMsgBase {
    explicit PickingWindow(BusinessAgent* agent) : agent(agent) {
        CMsgCenter::GetInstance()->RegMsg(MSG_ON_TITLEBAR_WAITFOR_CHAT_CLICK, this);
    }
    ~PickingWindow() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>& data) override {
        auto p = std::dynamic_pointer_cast<CNormalStringData>(data);
        if (p) agent->ActionPickVisitor(agent->GetVisitorByID(p->m_strValue));
    }
    BusinessAgent* agent;
};

class TitlebarQueues : public MainFrameWorld {
protected:
    void SetUp() override {
        MainFrameWorld::SetUp();
        bar = std::make_unique<TMainTitlebarFrame>();
        bar->resize(1158, 30);
        LayoutCheck::PartShownAlone(bar.get());  // a part of the main window
        bar->show();
        bar->UpdateWaitForCallButton();
        Settle();
    }
    void TearDown() override {
        bar.reset();
        MainFrameWorld::TearDown();
    }
    TTitlebarCounter* Counter(const char* name) const { return bar->findChild<TTitlebarCounter*>(name); }
    // Opens the counter's drop-down as the operator does.
    TZCustomListBox* Open(const char* counter) {
        QTest::mouseClick(Counter(counter), Qt::LeftButton);
        Settle();
        return counter == std::string("Button_WaitForChat")  ? bar->WaitForChatList()
               : counter == std::string("Button_ChatWithMe") ? bar->ChatWithMeList()
                                                             : bar->TransferChatList();
    }
    static void PickRow(TZCustomListBox* list, int position) {
        const QPoint at(
            list->ShadowMargin + 20,
            list->ShadowMargin + (position - list->TopIndex) * list->ItemHeight + list->ItemHeight / 2);
        SendMouse(list, QEvent::MouseButtonPress, at);
        SendMouse(list, QEvent::MouseButtonRelease, at);
    }
    static std::vector<std::string> Rows(const TZCustomListBox* list) {
        std::vector<std::string> out;
        for (int i = 0; i < list->GetCount(); ++i) {
            const ItemInfo* row = list->GetItemInfo(i);
            out.push_back(row->Caption.toStdString() +
                          (row->TimeText.isEmpty() ? "" : " " + row->TimeText.toStdString()));
        }
        return out;
    }

    std::unique_ptr<TMainTitlebarFrame> bar;
};

TEST_F(TitlebarQueues, OnlineQueueListsLongestWaitsFirst) {
    AppConfig::GetGeneralConfig()->WaitForCnt = 10;
    Person("v-short", "Short", 1, kNow - 5 * kSecond);
    Person("v-long", "Long", 1, kNow - (27 * kHour + 5 * 60 * kSecond + 10 * kSecond));
    Person("v-hour", "Hour", 1, kNow - kHour);
    Person("v-ahead", "Ahead", 1, kNow + 60 * kSecond);
    Person("v-ann", "Ann", 1, kNow - kHour);
    LogCapture log;
    bar->UpdateQueueLists();
    EXPECT_EQ(Counter("Button_WaitForChat")->HintText().toStdString(), "在线排队(5)");
    EXPECT_TRUE(Counter("Button_WaitForChat")->isEnabled());
    TZCustomListBox* list = Open("Button_WaitForChat");
    ASSERT_TRUE(list->isVisible());
    // A wait past a day keeps counting hours; equal waits go by the greater row text; a
    // wait-start ahead of the server clock shows as just arrived, at the end.
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"访客Long请求对话 27:05:10", "访客Hour请求对话 01:00:00",
                                                    "访客Ann请求对话 01:00:00", "访客Short请求对话 00:00:05",
                                                    "访客Ahead请求对话 00:00:00"}));
    EXPECT_TRUE(log.AnyLineContains("a wait-start time ahead of the server time"));
    EXPECT_EQ(bar->GetLongestWaitingVisitor()->id, "v-long");
    EXPECT_EQ(bar->GetWaitingVisitorCount(), 5);

    // While it is open, each refresh moves the waits on; a newcomer takes its place by its wait.
    agent->InitServerTimestamp(kNow + 10 * kSecond);
    bar->UpdateQueueLists();
    EXPECT_EQ(Rows(list)[3], "访客Short请求对话 00:00:15");
    EXPECT_EQ(Rows(list)[0], "访客Long请求对话 27:05:20");
    Person("v-new", "New", 1, kNow - 2 * kHour);
    Person("v-unknown", "Unknown", 1, 0);  // no wait-start stamp: just arrived
    bar->UpdateQueueLists();
    EXPECT_EQ(Rows(list),
              (std::vector<std::string>{"访客Long请求对话 27:05:20", "访客New请求对话 02:00:10",
                                        "访客Hour请求对话 01:00:10", "访客Ann请求对话 01:00:10",
                                        "访客Short请求对话 00:00:15", "访客Unknown请求对话 00:00:00",
                                        "访客Ahead请求对话 00:00:00"}));

    // The queue empties: the open drop-down closes at the next refresh and the counter goes quiet.
    VisitorManager::GetInstance()->Clear();
    bar->UpdateQueueLists();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(Counter("Button_WaitForChat")->HintText().toStdString(), "在线排队");
    EXPECT_FALSE(Counter("Button_WaitForChat")->isEnabled());
    EXPECT_EQ(bar->GetLongestWaitingVisitor(), nullptr);
}

// The open drop-downs at each refresh: waits that pass 99 hours grow a digit, a renamed visitor's
// row takes the new name, a visitor who leaves takes their row along and a pick names the visitor
// of the row picked.
TEST_F(TitlebarQueues, OpenListsFollowLongWaitsRenamesAndLeavers) {
    AppConfig::GetGeneralConfig()->WaitForCnt = 0;
    Person("v-amy", "Amy", 1, kNow - (99 * kHour + 59 * 60 * kSecond + 55 * kSecond));
    Visitor* bob = Person("v-bob", "Bob", 1, kNow - 5 * kSecond);
    Visitor* cy = Person("v-cy", "Cy", 1, kNow - 20 * kSecond);
    Visitor* eve = Person("v-eve", "Eve", 2);
    OpenChat(eve, agent->LoginOperator.get(), "c1");
    bar->UpdateQueueLists();
    TZCustomListBox* chats = Open("Button_ChatWithMe");
    EXPECT_EQ(Rows(chats), std::vector<std::string>{"与访客Eve对话中"});
    chats->CloseList();
    TZCustomListBox* list = Open("Button_WaitForChat");
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"访客Amy请求对话 99:59:55", "访客Cy请求对话 00:00:20",
                                                    "访客Bob请求对话 00:00:05"}));

    agent->InitServerTimestamp(kNow + 10 * kSecond);
    bar->UpdateQueueLists();
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"访客Amy请求对话 100:00:05", "访客Cy请求对话 00:00:30",
                                                    "访客Bob请求对话 00:00:15"}));

    bob->contact.name = "Robert";
    eve->contact.name = "Eva";
    bar->UpdateQueueLists();
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"访客Amy请求对话 100:00:05", "访客Cy请求对话 00:00:30",
                                                    "访客Robert请求对话 00:00:15"}));
    EXPECT_EQ(Rows(bar->ChatWithMeList()), std::vector<std::string>{"与访客Eva对话中"});

    VisitorManager::GetInstance()->Remove({cy});
    bar->UpdateQueueLists();
    EXPECT_EQ(Rows(list),
              (std::vector<std::string>{"访客Amy请求对话 100:00:05", "访客Robert请求对话 00:00:15"}));
    EXPECT_EQ(Counter("Button_WaitForChat")->HintText().toStdString(), "在线排队(2)");
    agenttest::Events events(PublishedIds());
    PickRow(list, 1);
    ASSERT_EQ(events.got.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<CNormalStringData>(events.got[0])->m_strValue, "v-bob");
}

// The wait as "hh:mm:ss": hours keep counting past a day, a start at or ahead of now is no wait,
// and the stamps of the service, whatever they are, give their true distance.
TEST(TitlebarWaitText, CountsTheWholeDistance) {
    constexpr int64_t kNow = 1'800'000'000'000;
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max(),
                      kLeast = std::numeric_limits<int64_t>::min();
    const struct {
        int64_t now, start;
        const char* text;
    } cases[] = {
        {kNow, kNow, "00:00:00"},
        {kNow, kNow + kHour, "00:00:00"},
        {kNow, kNow - 999, "00:00:00"},
        {kNow, kNow - kSecond, "00:00:01"},
        {kNow, kNow - (27 * kHour + 5 * 60 * kSecond + 10 * kSecond), "27:05:10"},
        {kNow, kNow - 100 * kHour, "100:00:00"},
        {kMost, 0, "2562047788015:12:55"},
        {kMost, kLeast, "5124095576030:25:51"},
        {0, kLeast, "2562047788015:12:55"},
    };
    for (const auto& c : cases) EXPECT_EQ(WaitTimeText(c.now, c.start), c.text) << c.now << " " << c.start;
}

TEST_F(TitlebarQueues, CounterCountsAllWhileTheListHoldsTheFirstOnes) {
    AppConfig::GetGeneralConfig()->WaitForCnt = 5;
    for (int i = 0; i < 8; ++i)
        Person("w" + std::to_string(i), "W" + std::to_string(i), 1, kNow - (10 - i) * kSecond);
    bar->UpdateQueueLists();
    EXPECT_EQ(Counter("Button_WaitForChat")->HintText().toStdString(), "在线排队(8)");
    EXPECT_EQ(Rows(Open("Button_WaitForChat")),
              (std::vector<std::string>{"访客W0请求对话 00:00:10", "访客W1请求对话 00:00:09",
                                        "访客W2请求对话 00:00:08", "访客W3请求对话 00:00:07",
                                        "访客W4请求对话 00:00:06"}));
}

TEST_F(TitlebarQueues, EnglishWidensTheBarAtTheScreenScale) {
    AppConfig::GetGeneralConfig()->IsContactOpShowMode = true;
    AppLanguage::GetInstance()->LoadLanguage("en");
    AppLanguage::GetInstance()->SetSystemScale(1.5);
    TMainTitlebarFrame english;
    english.UpdateWaitForCallButton();
    for (int i = 0; i < 12; ++i) Person("e" + std::to_string(i), "E", 1, kNow - kSecond);
    english.UpdateQueueLists();
    AppLanguage::GetInstance()->SetSystemScale(1.0);
    AppLanguage::GetInstance()->LoadLanguage("zh");
    // 340 + 33, + 5 x 1.5 cut to 7, + 10 x 1.5 = 395; the contact panel 83 + 33 + 15.
    EXPECT_EQ(english.RightPanel()->width(), 395);
    EXPECT_EQ(english.findChild<QWidget*>("PanelContact")->width(), 131);
    // The online queue where the bar has room: (104 + 60) x 1.5 for a count of 12.
    EXPECT_EQ(english.findChild<TTitlebarCounter*>("Button_WaitForChat")->sizeHint().width(), 246);
}

TEST_F(TitlebarQueues, CounterWidthFollowsTheCount) {
    const struct {
        int count;
        int width;
    } cases[] = {{0, 97}, {9, 97}, {10, 104}, {99, 104}, {100, 110}};
    for (const auto& c : cases) {
        VisitorManager::GetInstance()->Clear();
        for (int i = 0; i < c.count; ++i) Person("c" + std::to_string(i), "C", 1, kNow - kSecond);
        bar->UpdateQueueLists();
        bar->UpdateQueueLists();
        // As wide where the bar has room, narrower on a short bar.
        TTitlebarCounter* counter = Counter("Button_WaitForChat");
        EXPECT_EQ(counter->sizeHint().width(), c.width) << c.count;
        EXPECT_EQ(counter->maximumWidth(), c.width) << c.count;
        EXPECT_LE(counter->minimumWidth(), c.width) << c.count;
    }
}

// The refresh runs every slice: with the same counts the title bar draws nothing again; a new
// waiting visitor draws the online queue's counter, and only it.
TEST_F(TitlebarQueues, ARefreshWithTheSameCountsDrawsNothing) {
    struct CounterPaints : QObject {
        std::map<std::string, int> paints;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint && o->inherits("TTitlebarCounter"))
                ++paints[o->objectName().toStdString()];
            return false;
        }
    } counted;
    Person("q1", "Q1", 1, kNow - kSecond);
    bar->UpdateQueueLists();
    Settle(100);
    qApp->installEventFilter(&counted);
    for (int round = 0; round < 3; ++round) {
        bar->UpdateQueueLists();
        Settle();
    }
    EXPECT_TRUE(counted.paints.empty()) << counted.paints.size() << " counters drawn, e.g. "
                                        << (counted.paints.empty() ? "" : counted.paints.begin()->first);
    Person("q2", "Q2", 1, kNow - kSecond);
    bar->UpdateQueueLists();
    Settle(100);
    qApp->removeEventFilter(&counted);
    EXPECT_EQ(Counter("Button_WaitForChat")->HintText().toStdString(), "在线排队(2)");
    EXPECT_GT(counted.paints["Button_WaitForChat"], 0) << "the new count is shown";
    EXPECT_EQ(counted.paints.count("Button_ChatWithMe"), 0u);
}

TEST_F(TitlebarQueues, PickingAWaitingVisitorReachesTheService) {
    PickingWindow window(agent.get());
    agenttest::Events events(PublishedIds());
    Person("v-77", "Zoe", 1, kNow - 30 * kSecond);
    bar->UpdateQueueLists();
    TZCustomListBox* list = Open("Button_WaitForChat");
    const size_t from = service.RecordedRequests().size();
    PickRow(list, 0);
    EXPECT_FALSE(list->isVisible());
    ASSERT_EQ(events.got.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<CNormalStringData>(events.got[0])->m_strValue, "v-77");
    const auto pick = AwaitCommand(308, from);
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(pick->Param("visitorID"), "v-77");

    // An operator without an online-reception right picks and nothing happens; the list closes.
    SetOperator(false, {"147_1"});
    LogCapture log;
    list = Open("Button_WaitForChat");
    PickRow(list, 0);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(events.got.size(), 1u);
    EXPECT_TRUE(log.Has("Warn", "ZCLB_WaitForChatClick", "Has no priviledge !"));
}

TEST_F(TitlebarQueues, ChatAndTransferPicksNameTheirVisitor) {
    agenttest::Events events(PublishedIds());
    Visitor* chatting = Person("v-chat", "Eve\nSmith", 2);
    OpenChat(chatting, agent->LoginOperator.get(), "c1");
    Visitor* transfer = Person("v-move", "Max", 5);
    OpenChat(transfer, agent->AddOperator(std::make_shared<Operator>("13")), "c2");
    bar->UpdateQueueLists();
    EXPECT_EQ(Counter("Button_ChatWithMe")->HintText().toStdString(), "与我对话(1)");
    EXPECT_EQ(Counter("Button_TransferChat")->HintText().toStdString(), "响应传送(1)");
    TZCustomListBox* chats = Open("Button_ChatWithMe");
    // The name's line break stays inside its row.
    EXPECT_EQ(Rows(chats), std::vector<std::string>{"与访客Eve Smith对话中"});
    // The current visitor is selected (event 126) and its row follows its new messages.
    agent->CurVisitor = chatting;
    agent->Listener.OnUpdateCurVisitorForNavigationBar();
    EXPECT_EQ(chats->ItemIndex, 0);
    chatting->SetNewMsgCount(2);
    bar->UpdateVisitorNewMessage(chatting);
    EXPECT_EQ(Rows(chats), std::vector<std::string>{"与访客Eve Smith对话中(2 条新消息)"});
    agent->CurVisitor = nullptr;
    PickRow(chats, 0);
    PickRow(Open("Button_TransferChat"), 0);
    ASSERT_EQ(events.got.size(), 2u);
    EXPECT_EQ(events.got[0]->GetMsgId(), MSG_ON_TITLEBAR_CHAT_WITH_ME_CLICK);
    EXPECT_EQ(std::dynamic_pointer_cast<CNormalStringData>(events.got[0])->m_strValue, "v-chat");
    EXPECT_EQ(events.got[1]->GetMsgId(), MSG_ON_TITLEBAR_TRANSFER_CHAT_CLICK);
    EXPECT_EQ(std::dynamic_pointer_cast<CNormalStringData>(events.got[1])->m_strValue, "v-move");
}

TEST_F(TitlebarQueues, WaitingVisitorRaisesOneNotice) {
    std::vector<NotifySysParameter> notices;
    agent->NotifySystem = [&](const NotifySysParameter& n) { notices.push_back(n); };
    Person("v-1", "Zoe", 1, kNow - kSecond);
    LogCapture log;
    agent->Listener.OnVisitorWaitForChatting("v-1");
    agent->Listener.OnVisitorWaitForChatting("nobody");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].type, 7);
    EXPECT_EQ(notices[0].title, "v-1");
    EXPECT_EQ(notices[0].content, "访客 Zoe 请求对话。");
    EXPECT_EQ(notices[0].id, 2);
    EXPECT_TRUE(log.AnyLineContains("MSG_VISITOR_WAIT_FOR_CHATTING The v is NULL"));
    EXPECT_TRUE(bar->ReplaySoundActive());
    bar->StopReplaySound();
    EXPECT_FALSE(bar->ReplaySoundActive());
}

TEST_F(TitlebarQueues, LayoutIdleBusyAndOpenList) {
    SetSwitches({"142_1"}, {});
    bar->UpdateWaitForCallButton();
    Settle();
    EXPECT_EQ(Faults(bar.get()), "");
    EXPECT_FALSE(LayoutCheck::Grab(bar.get(), "titlebar-idle").isEmpty());

    agent->WaitingCallCount = 3;
    for (int i = 0; i < 12; ++i)
        Person("q" + std::to_string(i), "Visitor " + std::to_string(i), 1, kNow - (i + 1) * 61 * kSecond);
    Visitor* chatting = Person("v-chat", "Eve", 2);
    OpenChat(chatting, agent->LoginOperator.get(), "c1");
    bar->UpdateQueueLists();
    bar->UpdateNetworkState(2);
    Settle();
    EXPECT_EQ(Faults(bar.get()), "");
    EXPECT_FALSE(LayoutCheck::Grab(bar.get(), "titlebar-busy").isEmpty());

    TZCustomListBox* list = Open("Button_WaitForChat");
    Settle();
    EXPECT_GT(list->width(), 0);
    EXPECT_GT(list->height(), 0);
    EXPECT_FALSE(LayoutCheck::Grab(list, "titlebar-waiting-list").isEmpty());
    list->CloseList();
}

// The chats list, refilled while closed (the title bar refills it on every refresh and lays it out
// as it opens), opens by the counter's click with its rows laid out at both scales.
TEST_F(TitlebarQueues, ChatsListRefilledWhileClosedOpensLaidOut) {
    AppLanguage* lang = AppLanguage::GetInstance();
    const double oldScale = lang->GetSystemScale();
    Visitor* eve = Person("v-eve", "Eve", 2);
    OpenChat(eve, agent->LoginOperator.get(), "c1");
    for (const double scale : {1.0, 1.5}) {
        lang->SetSystemScale(scale);
        TMainTitlebarFrame scaled;
        scaled.resize(static_cast<int>(1158 * scale), static_cast<int>(30 * scale));
        scaled.show();
        scaled.UpdateWaitForCallButton();
        scaled.UpdateQueueLists();
        eve->contact.name = "Evangeline Featherstonehaugh";
        scaled.UpdateQueueLists();  // closed: refilled, not laid out
        Settle();
        QTest::mouseClick(scaled.findChild<TTitlebarCounter*>("Button_ChatWithMe"), Qt::LeftButton);
        Settle();
        TZCustomListBox* chats = scaled.ChatWithMeList();
        ASSERT_TRUE(chats && chats->isVisible()) << scale;
        EXPECT_EQ(Rows(chats), std::vector<std::string>{"与访客Evangeline Featherstonehaugh对话中"}) << scale;
        EXPECT_EQ(Faults(chats), "") << scale;
        EXPECT_FALSE(
            LayoutCheck::Grab(chats, scale == 1.0 ? "titlebar-chats-list" : "titlebar-chats-list-1.5")
                .isEmpty());
        chats->CloseList();
        eve->contact.name = "Eve";
    }
    lang->SetSystemScale(oldScale);
}

}  // namespace
}  // namespace mainframetest
