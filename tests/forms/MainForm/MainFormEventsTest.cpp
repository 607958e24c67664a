// Events of the window's own: the windows hidden for a screen capture and shown again after it,
// without the window's thread standing still meanwhile, and a listener that goes away while an
// event of the table is being sent.

#include <QAction>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Component/Capture/CaptureGate.h"
#include "Frame/MainFrame/UnitMainActionFrame.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "model/CreatJson.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;

TEST_F(MainWindowTest, ACaptureHidesTheWindowThenGoesOnAfterTheScreenRepaintedAndShowsItAgain) {
    TMainForm& form = Open();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    bool ready = false;
    bool hiddenWhenReady = false;
    int ticksWhenReady = -1;
    int ticks = 0;
    form.OnCaptureReady = [&] {
        ready = true;
        ticksWhenReady = ticks;
        hiddenWhenReady = !form.isVisible();
    };
    // A sleep or a loop of its own inside the send would run the events posted before it.
    bool posted = false;
    QTimer::singleShot(0, &form, [&] { posted = true; });
    // The chat input publishes 31 before it captures the screen.
    CMsgCenter::GetInstance()->SendMsg(MSG_ID_31, std::make_shared<CData>(MSG_ID_31));
    EXPECT_FALSE(posted) << "the send returns at once: nothing waits on the window's thread";
    EXPECT_FALSE(ready) << "the capture goes on once the screen repainted, after the send";
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.CaptureHidden());
    const int hold = CaptureGate::RemainingMs();
    EXPECT_GT(hold, 0) << "the capture is held for the configured pause";
    // The window's thread keeps running while the screen repaints.
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return ready; }, 30000));
    EXPECT_TRUE(hiddenWhenReady);
    EXPECT_GT(ticksWhenReady, 0) << "the window's thread ran during the pause";
    // 30 after the capture: the window is back.
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_DEAL_WITH_SCREEN_CAPTURE,
                                       std::make_shared<CData>(MSG_ON_DEAL_WITH_SCREEN_CAPTURE));
    EXPECT_TRUE(form.isVisible());
}

TEST_F(MainWindowTest, WithHideForCaptureUncheckedTheWindowStaysDuringACapture) {
    TMainForm& form = Open();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The operator unticks "hide the window while capturing" in the capture menu.
    QAction* hide = form.MainFormFrame1->MenuItem_IsHideMainForm;
    ASSERT_TRUE(hide->isChecked());
    hide->trigger();
    EXPECT_FALSE(hide->isChecked());
    bool ready = false;
    form.OnCaptureReady = [&] { ready = true; };
    CMsgCenter::GetInstance()->SendMsg(MSG_ID_31, std::make_shared<CData>(MSG_ID_31));
    EXPECT_TRUE(form.isVisible());
    QTest::qWait(1000);  // the capture may not be readied later either: no sign to wait for
    EXPECT_FALSE(ready) << "nothing was hidden, so nothing waits";
}

// A listener that destroys the main window when an event of the table reaches it first.
class WindowCloser : public IMsgBase {
public:
    explicit WindowCloser(std::unique_ptr<TMainForm>& window) : m_window(window) {
        CMsgCenter::GetInstance()->RegMsg(MSG_SET_PANEL_VOICE_VISIBLE, this);
    }
    ~WindowCloser() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>&) override { m_window.reset(); }

private:
    std::unique_ptr<TMainForm>& m_window;
};

TEST_F(MainWindowTest, AWindowDestroyedWhileAnEventIsBeingSentIsNotReachedByIt) {
    WindowCloser closer(window);  // registered before the window: notified first
    Open(false);
    ASSERT_NE(window, nullptr);
    CMsgCenter::GetInstance()->SendMsg(MSG_SET_PANEL_VOICE_VISIBLE,
                                       std::make_shared<CNormalBoolData>(MSG_SET_PANEL_VOICE_VISIBLE, true));
    EXPECT_EQ(window, nullptr) << "the window went during the send, and the send went on safely";
}

}  // namespace
}  // namespace Quillmead::Vostrel

namespace Quillmead::Vostrel {
namespace {

TEST_F(MainWindowTest, ANewChatItemCountsAsUnreadOnlyWhenTheOperatorCannotBeLookingAtIt) {
    SignIn();
    TMainForm& form = Open();
    // alice starts on the workbench: the operator opens the visitor chat.
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const std::string me = agent->LoginOperator->id;
    // Two visitors of the agent, each in a chat.
    Visitor& current = *agent->VisitorMap.GetOrCreate("v-current");
    Visitor& other = *agent->VisitorMap.GetOrCreate("v-other");
    for (Visitor* v : {&current, &other}) {
        v->currentChat = new VChatItems();
        v->currentChat->SetVisitor(v);
    }
    agent->SetCurVisitor(&current);
    const struct {
        const char* name;
        Visitor* visitor;
        int authorKind;
        std::string authorId;
        bool minimised;
        int added;
    } cases[] = {
        {"AI item of the chat in front", &current, 6, "ai", false, 0},
        {"AI item while minimised", &current, 6, "ai", true, 1},
        {"visitor writing in another chat", &other, 4, "v-other", false, 1},
        {"visitor writing in the chat in front", &current, 4, "v-current", false, 0},
        {"my own message elsewhere", &other, 3, me, false, 0},
        {"another operator's message elsewhere", &other, 3, "op-bob", false, 1},
        {"a system line elsewhere", &other, 1, "", false, 0},
        {"kind 8 elsewhere", &other, 8, "x", false, 1},
    };
    for (const auto& c : cases) {
        if (c.minimised) {
            form.showMinimized();
            ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return form.isMinimized(); }, 5000));
        }
        SendInfo info;
        info.authorKind = c.authorKind;
        info.authorId = c.authorId;
        c.visitor->currentChat->AddTextItem(info, "hello", "", "", "", "");
        const int before = c.visitor->currentChat->unreadCount;
        CMsgCenter::GetInstance()->SendMsg(
            MSG_ON_UN_READ_MSG_COUNT,
            std::make_shared<CNormalPtrData>(MSG_ON_UN_READ_MSG_COUNT, c.visitor->currentChat));
        EXPECT_EQ(c.visitor->currentChat->unreadCount - before, c.added) << c.name;
        if (c.minimised) {
            form.showNormal();
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        }
    }
    agent->SetCurVisitor(nullptr);
}

}  // namespace
}  // namespace Quillmead::Vostrel

namespace Quillmead::Vostrel {
namespace {

void ClickTitlebarRow(int id, const std::string& visitorId) {
    // A row of the title bar's drop-down lists publishes the visitor it shows.
    CMsgCenter::GetInstance()->SendMsg(id, std::make_shared<CNormalStringData>(id, visitorId));
}

TEST_F(MainWindowTest, ATitleBarRowMakesItsVisitorCurrentAndUnknownOnesOrMissingRightsChangeNothing) {
    SignIn();
    TMainForm& form = Open();
    Visitor& chatting = *agent->VisitorMap.GetOrCreate("v-chat");
    chatting.currentChat = new VChatItems();
    chatting.currentChat->SetVisitor(&chatting);
    chatting.SetNewMsgCount(3);
    Visitor& waiting = *agent->VisitorMap.GetOrCreate("v-wait");

    ClickTitlebarRow(MSG_ON_TITLEBAR_CHAT_WITH_ME_CLICK, "v-unknown");
    EXPECT_EQ(agent->GetCurVisitor(), nullptr) << "an unknown visitor changes nothing";

    ClickTitlebarRow(MSG_ON_TITLEBAR_CHAT_WITH_ME_CLICK, "v-chat");
    EXPECT_EQ(agent->GetCurVisitor(), &chatting);
    EXPECT_EQ(form.TMainNavigationFrame1->GetSelectedItemIndex(), 1) << "the online-chat entry is selected";
    EXPECT_EQ(chatting.GetNewMsgCount(), 0) << "its messages count as read";

    // Without any online-reception right and not an administrator, a waiting row does nothing.
    const int type = agent->LoginOperator->type;
    const auto rights = agent->LoginOperator->rights;
    agent->LoginOperator->type = 4;
    agent->LoginOperator->rights = {};
    ClickTitlebarRow(MSG_ON_TITLEBAR_WAITFOR_CHAT_CLICK, "v-wait");
    EXPECT_EQ(agent->GetCurVisitor(), &chatting);
    agent->LoginOperator->type = type;
    agent->LoginOperator->rights = rights;
    ClickTitlebarRow(MSG_ON_TITLEBAR_WAITFOR_CHAT_CLICK, "v-wait");
    EXPECT_EQ(agent->GetCurVisitor(), &waiting);
    agent->SetCurVisitor(nullptr);
}

}  // namespace
}  // namespace Quillmead::Vostrel
