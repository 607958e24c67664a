#include <QCloseEvent>
#include <QScreen>

#include "AI/AiPageScripts.h"
#include "AI/AiScriptChannel.h"
#include "AiWorld.h"
#include "Controls/UnitShadow.h"
#include "SliceWait.h"
#include "runtime/PayloadRecords.h"

namespace aitest {
namespace {

using Clock = std::chrono::steady_clock;

// ---- the script channel's load rule, on a clock the test moves ----

TEST(AiScriptChannel, ScriptsWaitForTheLoadOrThirtySeconds) {
    Clock::time_point now{};
    AiScriptChannel channel([&] { return now; });
    // Before any load: queued, however much time passes.
    EXPECT_FALSE(channel.Add("a"));
    now += std::chrono::hours(2);
    EXPECT_FALSE(channel.Add("b"));
    EXPECT_TRUE(channel.TakeReady().empty());
    channel.BeginLoad();
    now += std::chrono::milliseconds(30000);
    EXPECT_FALSE(channel.Add("c")) << "exactly 30000 ms still counts as loading";
    EXPECT_TRUE(channel.TakeReady().empty());
    channel.BeginLoad();  // a second call does not restart the window
    now += std::chrono::milliseconds(1);
    EXPECT_TRUE(channel.Add("d")) << "30001 ms: runs at once";
    EXPECT_EQ(channel.TakeReady(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(channel.TakeReady().empty()) << "each runs once";
    EXPECT_FALSE(channel.HasQueued());

    // The menu's refresh returns to loading from now; "loaded" ends it at once.
    channel.RestartLoad();
    EXPECT_FALSE(channel.PageLoaded());
    EXPECT_FALSE(channel.Add("e"));
    now += std::chrono::milliseconds(29999);
    EXPECT_TRUE(channel.StillLoading());
    channel.MarkLoaded();
    EXPECT_TRUE(channel.Add("f"));
    EXPECT_EQ(channel.TakeReady(), (std::vector<std::string>{"e"}));
}

TEST(AiScriptChannel, AClockThatGoesBackCountsAsLoading) {
    Clock::time_point now = Clock::time_point{} + std::chrono::hours(1);
    AiScriptChannel channel([&] { return now; });
    channel.BeginLoad();
    now -= std::chrono::minutes(5);
    EXPECT_FALSE(channel.Add("x"));
    EXPECT_TRUE(channel.StillLoading());
}

// ---- geometry ----

TEST(AiFormGeometry, HitTestBandsAndCorners) {
    struct Case {
        QPoint p;
        Qt::Edges want;
    };
    for (const QRect window : {QRect(1000, 300, 375, 560), QRect(-1500, -200, 375, 560)}) {
        const int l = window.x(), t = window.y(), r = l + window.width(), b = t + window.height();
        const Case cases[] = {
            {{r - 6, b - 6}, Qt::BottomEdge | Qt::RightEdge},
            {{r - 1, b - 1}, Qt::BottomEdge | Qt::RightEdge},
            {{l, t}, Qt::TopEdge | Qt::LeftEdge},
            {{l + 6, t + 6}, Qt::TopEdge | Qt::LeftEdge},
            {{l + 7, t + 6}, Qt::TopEdge},
            {{l + 6, t + 7}, Qt::LeftEdge},
            {{l + 3, b - 2}, Qt::BottomEdge | Qt::LeftEdge},
            {{r - 2, t + 3}, Qt::TopEdge | Qt::RightEdge},
            {{r - 3, t + 280}, Qt::RightEdge},
            {{l + 100, b - 6}, Qt::BottomEdge},
            {{l + 100, t + 2}, Qt::TopEdge},
            {{l + 2, t + 280}, Qt::LeftEdge},
            {{l + 7, t + 280}, Qt::Edges{}},
            {{r - 7, b - 7}, Qt::Edges{}},
        };
        for (const Case& c : cases)
            EXPECT_EQ(AiWindowHitTest(c.p, window), c.want)
                << "(" << c.p.x() - l << "," << c.p.y() - t << ") in a window at " << l << "," << t;
    }
}

TEST(AiFormGeometry, ShadowAndInspectWidth) {
    EXPECT_EQ(AiShadowRect(QRect(1000, 300, 375, 560), 20), QRect(983, 283, 399, 584));
    EXPECT_EQ(AiShadowRect(QRect(-400, -10, 375, 560), 20), QRect(-417, -27, 399, 584));
    struct Case {
        int width;
        double scale;
        int want;
    };
    const Case cases[] = {{375, 1.0, 1200},  {385, 1.0, 1200},  {386, 1.0, 375},  {1200, 1.0, 375},
                          {468, 1.25, 1500}, {478, 1.25, 1500}, {479, 1.25, 468}, {1500, 1.25, 468}};
    for (const Case& c : cases)
        EXPECT_EQ(AiInspectWidth(c.width, c.scale), c.want) << c.width << "@" << c.scale;
}

// ---- scripts: every outside value arrives as the text it was ----

TEST(AiPageScripts, ValuesCannotLeaveTheirLiteral) {
    EXPECT_EQ(AiSwitchVisitorJs("v1", "c1", AiVisitorStatus::Chatting),
              "window.handleMessage({type: 'switchVisitor', data: {vid:'v1',chatId:'c1',status: 4}})");
    EXPECT_EQ(AiSwitchVisitorJs("", "", AiVisitorStatus::None),
              "window.handleMessage({type: 'switchVisitor', data: {vid:'',chatId:'',status: 12}})");
    EXPECT_EQ(AiFixedStatusJs(true), "window.$fixedStatus(true);");
    EXPECT_EQ(AiAnchorPositionJs("m1"),
              "window.handleMessage({type: 'AnchorPosition', data:{chatMsgId: 'm1' }}) ");
    EXPECT_EQ(AiSearchJs("a\"b\\c\nd'e"), "window.AISearch(\"a\\\"b\\\\c\\nd\\'e\")");
    EXPECT_EQ(AiEndChatJs("x'});alert(1);//", "c"),
              "window.handleMessage({type: 'endChat', data: {vid:'x\\'});alert(1);//',chatId:'c'}})");
    EXPECT_EQ(AiScriptLogName(AiSwitchVisitorJs("secret-vid", "", AiVisitorStatus::Waiting)),
              "handleMessage switchVisitor");
    EXPECT_EQ(AiScriptLogName(AiSearchJs("private words")), "AISearch");
}

TEST(AiPageScripts, EditDataIsReadAsAnObject) {
    struct Case {
        const char* param;
        bool isText;
        const char* text;
        const char* sid;
        const char* keyWord;
    };
    const Case cases[] = {
        {R"({"msgType":"text","text":"hi","sid":"","keyWord":""})", true, "hi", "", ""},
        {R"({"msgType":"text","text":"a","sid":"K-7","keyWord":"k"})", true, "a", "K-7", "k"},
        {R"({"msgType":"text","sid":12})", true, "", "12", ""},
        {R"({"msgType":"image","text":"x"})", false, "", "", ""},
        {R"({"msgType":"TEXT","text":"x"})", false, "", "", ""},
        {"not json {", false, "", "", ""},
        {R"(["text"])", false, "", "", ""},
        {"", false, "", "", ""},
        {"{\"msgType\":\"text\",\"text\":\"\xff\"}", false, "", "", ""},
    };
    for (const Case& c : cases) {
        const AiEditData d = ReadAiEditData(c.param);
        EXPECT_EQ(d.isText, c.isText) << c.param;
        EXPECT_EQ(d.text, c.text) << c.param;
        EXPECT_EQ(d.sid, c.sid) << c.param;
        EXPECT_EQ(d.keyWord, c.keyWord) << c.param;
    }
}

// ---- the window with the stand-in's assistant page ----

using AiFormLayout = AiWorld;
using AiForm = AiWorld;

TEST_F(AiFormLayout, OpensWithItsShadowAndPinsWithoutBeingMadeAgain) {
    LogCapture log;
    Visitor* v = AddVisitor("v-1", "web", 2);
    v->msgId = SparseText("c-1");
    agent->CurVisitor = v;
    MakeForm();
    ASSERT_TRUE(WaitReady());
    // The show told the page which page is in front (queued until "loaded"); after "loaded": the
    // visitor, the pin state and the page in front, in that order.
    const std::vector<std::string> want = {
        "handleMessage {\"type\":\"pageChangedToOnline\",\"data\":false}",
        "handleMessage "
        "{\"type\":\"switchVisitor\",\"data\":{\"vid\":\"v-1\",\"chatId\":\"c-1\",\"status\":4}}",
        "$fixedStatus false", "handleMessage {\"type\":\"pageChangedToOnline\",\"data\":false}"};
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Seen().size() >= want.size(); }, 5000));
    QTest::qWait(200);  // no further message may follow: nothing marks the last one
    EXPECT_EQ(Seen(), want);

    // Its own size, or the work area's where that is lower.
    const QRect area = form->screen()->availableGeometry();
    EXPECT_EQ(form->size(), QSize(375, 560).boundedTo(area.size()));
    EXPECT_TRUE(area.contains(form->frameGeometry()));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    TShadowForm* shadow = form->Shadow();
    ASSERT_TRUE(shadow);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(shadow->geometry(), AiShadowRect(form->geometry(), 20));
    form->move(form->x() - 40, std::max(area.top(), form->y() - 30));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return shadow->geometry() == AiShadowRect(form->geometry(), 20); }, 5000));
    EXPECT_EQ(shadow->geometry(), AiShadowRect(form->geometry(), 20)) << "the shadow follows a move";
    EXPECT_EQ(Faults(form.get()), "");
    LayoutCheck::Grab(form.get(), "ai-form-open");

    // The page's pin button: on top without a new window, the page told; twice: released.
    QWindow* window = form->windowHandle();
    ClickPage("fixed");
    ASSERT_TRUE(WaitSeen("$fixedStatus true"));
    EXPECT_TRUE(form->FixedOnTop());
    EXPECT_TRUE(window->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form->windowHandle(), window);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(agent->AiPinnedWindow, form.get());
    EXPECT_EQ(Faults(form.get()), "");
    LayoutCheck::Grab(form.get(), "ai-form-pinned");
    ClickPage("fixed");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !form->FixedOnTop(); }, 5000));
    EXPECT_FALSE(window->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(agent->AiPinnedWindow, nullptr);
    EXPECT_TRUE(form->isVisible());

    // The page's collapse: hidden with its shadow, the service told once.
    ClickPage("collapse");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !form->isVisible(); }, 5000));
    EXPECT_FALSE(shadow->isVisible());
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !AiConfigs().empty(); }, 5000));
    QTest::qWait(200);  // a second report may not follow: nothing marks the last one
    EXPECT_EQ(AiConfigs(), (std::vector<std::string>{"0"}));
}

TEST_F(AiForm, TheEdgeBandBelongsToTheWindowAndTheTitleBarDrags) {
    LogCapture log;
    MakeForm();
    ASSERT_TRUE(WaitReady());
    QWidget* render = RenderWidget();
    ASSERT_TRUE(render);
    // A press in the 6-px band over the page's title bar resizes: the page never sees it.
    QTest::mousePress(render, Qt::LeftButton, {}, QPoint(3, 20));
    QTest::mouseRelease(render, Qt::LeftButton, {}, QPoint(3, 20));
    QTest::mousePress(render, Qt::LeftButton, {}, QPoint(150, 2));
    QTest::mouseRelease(render, Qt::LeftButton, {}, QPoint(150, 2));
    EXPECT_FALSE(log.AnyLineContains("dragStart"));
    // Inside the band the title bar is the page's: it asks the window to move.
    QTest::mousePress(render, Qt::LeftButton, {}, QPoint(100, 22));
    QTest::mouseRelease(render, Qt::LeftButton, {}, QPoint(100, 22));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return log.AnyLineContains("dragStart"); }, 5000));
    // The page hears its presses in order: the band's would have come first.
    EXPECT_EQ(log.Lines("dragStart").size(), 1u) << "the page heard a press in the band";
    EXPECT_TRUE(form->isVisible());
}

TEST_F(AiForm, PageEventsReachTheChatAsEvents) {
    LogCapture log;
    Heard heard({MSG_SEND_CHAT_ASSIST_INFO, MSG_ON_PIC_LIST_PREVIEW, MSG_ON_ANCHOR_TO_MESSAGE,
                 MSG_ON_SEND_THIRD_FUM});
    MakeForm();
    ASSERT_TRUE(WaitReady());
    auto assists = [&] {
        std::vector<std::string> out;
        for (const auto& d : heard.got)
            if (auto p = std::dynamic_pointer_cast<CListenerSendChatAssistInfo>(d))
                out.push_back(std::to_string(p->m_pChatAssist->kind) + "|" + p->m_pChatAssist->content + "|" +
                              p->m_pChatAssist->sid + "|" + p->m_pChatAssist->keyWord);
        return out;
    };
    ClickPage("edit");
    ClickPage("editKnow");
    ClickPage("editImage");
    ClickPage("editBad");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return assists().size() >= 2; }, 5000));
    ClickPage("pics");
    ClickPage("anchor");
    ClickPage("send");
    ClickPage("unknown");
    // The page's calls come in order: the last click's is the sign that the others are in.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return heard.got.size() >= 5 && log.AnyLineContains("noSuchEvent"); }, 5000));
    Quillmead::Vostrel::Test::Settle();
    EXPECT_EQ(assists(),
              (std::vector<std::string>{"14|您好 'a' \"b\" \\c\nd||", "14|退货请走售后|K-7|退货"}));
    std::vector<std::string> texts;
    for (const auto& d : heard.got)
        if (auto p = std::dynamic_pointer_cast<CNormalStringData>(d))
            texts.push_back(std::to_string(d->GetMsgId()) + " " + p->m_strValue);
    // The picture list comes once: the page host does not publish it a second time.
    EXPECT_EQ(texts, (std::vector<std::string>{"8 {\"iCurIndex\":0,\"list\":[\"/media/a.png\"]}",
                                               "156 {\"chatMsgId\":\"m-1\",\"msgId\":\"1\",\"vid\":\"v-1\"}",
                                               "193 {\"msgType\":\"text\",\"text\":\"发送的文字\"}"}));
    EXPECT_TRUE(log.AnyLineContains("no JSON object")) << "a page's broken editData is logged";
    EXPECT_FALSE(log.AnyLineContains("您好")) << "the text for the visitor stays out of the log";
}

TEST_F(AiForm, BusEventsReachThePageAsTheyWere) {
    LogCapture log;
    MakeForm();
    ASSERT_TRUE(WaitReady());
    auto* bus = CMsgCenter::GetInstance();
    const std::string tricky = "a\"b\\c\nd'e</script>";
    Visitor* gone = AddVisitor("v'9\"", "web", 2);
    gone->msgId = SparseText("c\\9");
    bus->SendMsg(MSG_VISITOR_OFFLINE, std::make_shared<CNormalPtrData>(MSG_VISITOR_OFFLINE, gone));
    bus->SendMsg(MSG_VISITOR_OFFLINE, std::make_shared<CNormalPtrData>(MSG_VISITOR_OFFLINE, nullptr));
    bus->SendMsg(MSG_VISITOR_OFFLINE, std::make_shared<CData>(MSG_VISITOR_OFFLINE));
    EXPECT_TRUE(
        WaitSeen("handleMessage {\"type\":\"endChat\",\"data\":{\"vid\":\"v'9\\\"\",\"chatId\":\"c\\\\9\"}}"))
        << ::testing::PrintToString(Seen());
    form->hide();
    bus->SendMsg(MSG_UI_NOTIFY_DOMCLICK_SEARCH,
                 std::make_shared<CNormalString2Data>(MSG_UI_NOTIFY_DOMCLICK_SEARCH, "x", tricky));
    EXPECT_TRUE(WaitSeen("AISearch \"a\\\"b\\\\c\\nd'e</script>\"")) << ::testing::PrintToString(Seen());
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return form->isVisible(); }, 5000))
        << "a search shows the window";
    bus->SendMsg(MSG_ID_157, std::make_shared<CNormalStringData>(MSG_ID_157, "m'1"));
    EXPECT_TRUE(WaitSeen("handleMessage {\"type\":\"AnchorPosition\",\"data\":{\"chatMsgId\":\"m'1\"}}"));
    bus->SendMsg(MSG_ON_NOTIFY_CALLCENTER_STATUS,
                 std::make_shared<CHandleCallCenterStatus>(MSG_ON_NOTIFY_CALLCENTER_STATUS, false, "ring"));
    EXPECT_TRUE(WaitSeen("handleMessage {\"type\":\"callStatusChanged\",\"data\":true}"));
    bus->SendMsg(MSG_ON_NOTIFY_CALLCENTER_STATUS,
                 std::make_shared<CHandleCallCenterStatus>(MSG_ON_NOTIFY_CALLCENTER_STATUS, true, "hangup"));
    EXPECT_TRUE(WaitSeen("handleMessage {\"type\":\"callStatusChanged\",\"data\":false}"));

    // The page in front: the call center, then the chat with its waiting visitor.
    service->ClearRecordedRequests();
    bus->SendMsg(MSG_ON_MAIN_NAV_PAGE_CHANGE,
                 std::make_shared<CNormalStringData>(MSG_ON_MAIN_NAV_PAGE_CHANGE, "callPage"));
    ASSERT_TRUE(WaitSeen("handleMessage {\"type\":\"pageChangedToCallCenter\",\"data\":\"\"}"));
    Visitor* waiting = AddVisitor("v-w", "web", 1);
    waiting->msgId = SparseText("c-w");
    agent->CurVisitor = waiting;
    bus->SendMsg(MSG_ON_MAIN_NAV_PAGE_CHANGE,
                 std::make_shared<CNormalStringData>(MSG_ON_MAIN_NAV_PAGE_CHANGE, "chatPage"));
    const std::string switched =
        "handleMessage "
        "{\"type\":\"switchVisitor\",\"data\":{\"vid\":\"v-w\",\"chatId\":\"c-w\",\"status\":0}}";
    ASSERT_TRUE(WaitSeen(switched));
    EXPECT_EQ(Seen(), (std::vector<std::string>{
                          "handleMessage {\"type\":\"pageChangedToOnline\",\"data\":false}",
                          "handleMessage {\"type\":\"pageChangedToCallCenter\",\"data\":\"\"}",
                          "handleMessage {\"type\":\"pageChangedToOnline\",\"data\":true}", switched}));
    agent->CurVisitor = nullptr;
    bus->SendMsg(MSG_ON_CUR_VISITOR_CHANGED, std::make_shared<CData>(MSG_ON_CUR_VISITOR_CHANGED));
    EXPECT_TRUE(WaitSeen(
        "handleMessage {\"type\":\"switchVisitor\",\"data\":{\"vid\":\"\",\"chatId\":\"\",\"status\":12}}"));
    EXPECT_TRUE(log.AnyLineContains("MSG_VISITOR_OFFLINE"));
    EXPECT_FALSE(log.AnyLineContains("</script>")) << "clicked texts stay out of the log";

    // The program leaving: hidden, the service not told.
    bus->SendMsg(MSG_ID_247, std::make_shared<CData>(MSG_ID_247));
    EXPECT_FALSE(form->isVisible());
    QCloseEvent close;
    QApplication::sendEvent(form.get(), &close);
    QTest::qWait(300);  // the service may not be told: nothing marks that the report had its chance
    EXPECT_TRUE(AiConfigs().empty());

    // Gone windows hear nothing more.
    form.reset();
    bus->SendMsg(MSG_ID_81, std::make_shared<CData>(MSG_ID_81));
}

}  // namespace
}  // namespace aitest
