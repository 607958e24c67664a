// The notification manager as an operator meets it: notices by scene through the settings'
// gates to bubbles and sounds (a recording player stands for the sound library), the stack at
// the bottom right of the work area and its re-stacking, the separate work-bench bubbles (three
// and a queue) and overdue work orders, clicks on the bubbles reaching the main window and the
// event bus, the stopping guard and the logout's close-all.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Common/config/TNotifyConfig.h"
#include "Controls/TBalloonForCall.h"
#include "Controls/TCBalloonOperator.h"
#include "LogCapture.h"
#include "SliceWait.h"
#include "TempDir.h"
#include "agent/BusinessAgent.h"
#include "forms/NotifyManage.h"
#include "forms/NotifyRules.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/DispatchTestAccess.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "tests/forms/TestApp.h"
#include "ui/LayoutCheck.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

// Records what the manager asks the sound library to play.
class RecordingPlayer : public INotifySoundPlayer {
public:
    explicit RecordingPlayer(std::vector<std::string>* calls) : m_calls(calls) {}
    void PlayResource(const std::string& name) override { m_calls->push_back("resource:" + name); }
    void PlayFile(const std::string& path) override { m_calls->push_back("file:" + path); }
    void Stop() override { m_calls->push_back("stop"); }
    void Prepare(const std::string& name) override { m_calls->push_back("prepare:" + name); }

private:
    std::vector<std::string>* m_calls;
};

// Records the payloads of bus events.
class Events : public IMsgBase {
public:
    explicit Events(std::vector<int> ids) {
        for (int id : ids) CMsgCenter::GetInstance()->RegMsg(id, this);
    }
    ~Events() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>& data) override { got.push_back(data); }
    std::vector<std::shared_ptr<CData>> got;
};

// First member: the application exists before the widgets do.
struct NotifyAppFirst {
    NotifyAppFirst() { TestApp(); }
};

class NotifyManageTest : public ::testing::Test {
protected:
    NotifyAppFirst appFirst;
    void SetUp() override {
        TestApp();
        dir = MakeTempDir("vostrel_notify_");
        FileUtil::SetProgramDirOverride(dir.string());
        AppConfigTestAccess::Reset();
        DispatchTestAccess::RestartQueues();
        runner = std::make_unique<TMainDispatchRunnerForm>();
        dispatch_set_main_window(runner.get());
        agent = new BusinessAgent();
        g_BusinessAgent = agent;
        NotifyManage::Release();
        M()->SetSoundPlayer(std::make_unique<RecordingPlayer>(&sounds));
        M()->SetWorkAreaProvider([this] { return area; });
        mainWindow.setGeometry(100, 100, 400, 300);
        NotifyMainWindow hooks;
        hooks.window = [this] { return &mainWindow; };
        hooks.selectNavigation = [this](int i) { navigation.push_back("nav" + std::to_string(i)); };
        hooks.selectInnerChat = [this] { navigation.push_back("inner-chat"); };
        hooks.selectCallCenter = [this] { navigation.push_back("call-center"); };
        hooks.openOperatorChat = [this](const OpChatID& c) {
            navigation.push_back("chat " + std::to_string(c.kind) + ":" + c.id);
        };
        hooks.respondTransfer = [this] { navigation.push_back("respond-transfer"); };
        hooks.acceptChat = [this] { navigation.push_back("accept-chat"); };
        M()->SetMainWindow(hooks);
        sounds.clear();
    }
    void TearDown() override {
        NotifyManage::Release();
        g_BusinessAgent = nullptr;
        agent->unInit();
        delete agent;
        dispatch_set_main_window(nullptr);
        runner.reset();
        AppConfigTestAccess::Reset();
        FileUtil::SetProgramDirOverride("");
    }
    static NotifyManage* M() { return NotifyManage::GetInstance(); }
    // A chat notice, and the turn of the event loop in which its bubble goes on the screen.
    static void NotifyChat(const NotifyChatParameter& chat) {
        M()->Notify(chat);
        QCoreApplication::sendPostedEvents();
    }
    static TNotifyConfig* Config() { return AppConfig::GetNotifyConfig(); }
    static void ClickBody(QWidget* bubble) {
        ASSERT_TRUE(bubble->isVisible());
        QTest::mouseClick(bubble, Qt::LeftButton, {}, QPoint(bubble->width() / 2, bubble->height() - 34));
    }
    Visitor* AddVisitor(const std::string& id) {
        return agent->VisitorMap.Add(std::make_unique<Visitor>(id));
    }

    std::filesystem::path dir;
    std::unique_ptr<TMainDispatchRunnerForm> runner;
    BusinessAgent* agent = nullptr;
    std::vector<std::string> sounds;
    std::vector<std::string> navigation;
    QWidget mainWindow;
    QRect area{0, 0, 1920, 1040};
};

// Popup and sound switches, the close-all switches, empty texts and chosen sound files, by kind.
// A sound file plays when it is one the operator chose on this machine (in the program's
// Media/Custom folder); any other path the settings name plays the scene's own sound.
TEST_F(NotifyManageTest, SceneGates) {
    const std::string chosen = (dir / "Media" / "Custom" / "ding.wav").string();
    const std::string elsewhere = (dir / "ding.wav").string();
    for (const std::string& file : {chosen, elsewhere}) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file) << "RIFF";
    }
    struct Case {
        const char* name;
        int scene;
        bool popupOn, soundOn, closeAllPopup, closeAllSound;
        std::string text;
        std::string soundRes;  // empty: the scene's default
        bool bubble;
        std::string sound;  // what reached the player, empty for none
    } cases[] = {
        {"visitor message", 9, true, true, false, false, "hi", "", true, "resource:OnVisitorSendMsgToMe"},
        {"popup off", 9, false, true, false, false, "hi", "", false, "resource:OnVisitorSendMsgToMe"},
        {"sound off", 9, true, false, false, false, "hi", "", true, ""},
        {"all popups closed", 9, true, true, true, false, "hi", "", false, "resource:OnVisitorSendMsgToMe"},
        {"all sounds closed", 9, true, true, false, true, "hi", "", true, ""},
        {"chosen file", 9, true, true, false, false, "hi", chosen, true, "file:" + chosen},
        {"a file elsewhere", 9, true, true, false, false, "hi", elsewhere, true,
         "resource:OnVisitorSendMsgToMe"},
        {"a way out of the folder", 9, true, true, false, false, "hi",
         (dir / "Media" / "Custom" / ".." / "ding.wav").string(), true, "resource:OnVisitorSendMsgToMe"},
        {"the folder of the chosen files", 9, true, true, false, false, "hi",
         (dir / "Media" / "Custom").string(), true, "resource:OnVisitorSendMsgToMe"},
        {"another of the program's sounds", 9, true, true, false, false, "hi", "onsysteminfo", true,
         "resource:onsysteminfo"},
        {"waiting visitor, sound only", 7, true, true, false, false, "", "", false,
         "resource:OnVisitorWaitForChatting"},
        {"system notice", 10, true, true, false, false, "系统消息:维护", "", true, "resource:OnSystemInfo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config()->IsCloseAllPopup = c.closeAllPopup;
        Config()->IsCloseAllSound = c.closeAllSound;
        Config()->SetPopupOn(c.scene, c.popupOn);
        Config()->SetSoundOn(c.scene, c.soundOn);
        Config()->SetSoundRes(c.scene,
                              c.soundRes.empty() ? TNotifyConfig::GetDefaultSoundRes(c.scene) : c.soundRes);
        sounds.clear();
        QWidget* bubble = nullptr;
        if (c.scene == 9) {
            NotifyChatParameter chat;
            chat.scene = 9;
            chat.text = "v1";
            chat.title = "访客 Anna";
            chat.content = c.text;
            chat.value = 2;
            NotifyChat(chat);
            bubble = M()->ChatBox();
        } else {
            NotifySysParameter sys;
            sys.type = c.scene;
            sys.content = c.text;
            M()->Notify(sys);
            bubble = M()->SysBox();
        }
        EXPECT_EQ(bubble->isVisible(), c.bubble);
        EXPECT_EQ(sounds, c.sound.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sound});
        M()->CloseAllBubbles();
    }
    // The operator balloon asks scene 11; the out-call notice has only the close-all switches
    // and plays the work-order scene's sound by the same resource-or-file rule.
    Config()->IsCloseAllPopup = false;
    Config()->IsCloseAllSound = false;
    Config()->SetPopupOn(11, true);
    Config()->SetSoundOn(11, false);
    sounds.clear();
    M()->Notify(NotifyOpParameter{"op2", "Bob", NotifyOpParameter::CameOnline});
    EXPECT_TRUE(M()->OpBalloon()->isVisible());
    EXPECT_EQ(M()->OpBalloon()->DisplayName(), " Bob ");
    EXPECT_EQ(M()->OpBalloon()->pos(), QPoint(1920 - 220 - 20, 1040 - 50 - 20))
        << "20 pixels in from both edges";
    EXPECT_TRUE(sounds.empty());
    Config()->SetPopupOn(18, false);
    Config()->SetSoundOn(13, false);
    Config()->SetSoundRes(13, chosen);
    NotifyOutCallTaskParameter out;
    out.NType = 18;
    out.RelatedID = "T1";
    out.Content = "外呼任务";
    M()->Notify(out);
    EXPECT_TRUE(M()->OutCallTaskBox()->isVisible());
    EXPECT_EQ(sounds, std::vector<std::string>{"file:" + chosen});
}

// A chat message's HTML previews as plain text in the bubble.
TEST_F(NotifyManageTest, ChatPreview) {
    struct Case {
        std::string html, preview;
    } cases[] = {
        {"Hi<br/><img src=\"https://x/emotion/wechat_new/1.gif\" /><img src='p.png'/>&amp;",
         "Hi[表情][图片]&"},
        {"<img class='biaoqing' src='a.png'>ok", "[表情]ok"},
        {"<img src='chatClient/emotion/2.png'>", "[表情]"},
        {"look <img src='p.png'> here", "look  here"},  // not self-closing: removed
        // A quoted value may hold a ">": the emoticon tag ends after its closing quote.
        {"a<img src=\"x/emotion/wechat_new/1>2\" alt='b'/>c", "a[表情]c"},
        {"<img src='chatClient/emotion'<img src='p.png'/>", "[表情]"},
        {"<b>bold</b> &lt;script&gt;", "bold <script>"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NotifyRules::MakeChatPreview(c.html), c.preview) << c.html;

    NotifyChatParameter chat;
    chat.scene = 12;
    chat.chat = OpChatID{1, "op7"};
    chat.title = "客服 Bob";
    chat.content = "<p>see <img src='x.png'/></p>";
    NotifyChat(chat);
    ASSERT_TRUE(M()->ChatBox()->isVisible());
    EXPECT_EQ(M()->ChatBox()->Lines().join("").toStdString(), "see [图片]");
    // The manager's boxes are bubbles only: no dialog labels or buttons beside what they paint.
    EXPECT_TRUE(M()->ChatBox()->findChildren<QWidget*>().isEmpty());
    EXPECT_TRUE(M()->SysBox()->findChildren<QWidget*>().isEmpty());
}

// The preview of a message's start is the start of its whole preview, wherever the message is
// cut: in a tag, in a quoted value holding ">", in an entity, in a character; and the bubble
// made from the start shows the same lines as the one made from the whole.
TEST_F(NotifyManageTest, ChatPreviewOfTheStart) {
    const std::string emoticon = "<img src='https://x/emotion/wechat_new/3.gif'/>";
    std::string longWord(300, 'w');
    const std::string cases[] = {
        "访客的问题 <b>question</b> about<br/>" + emoticon + " &amp; next",
        "a<img src=\"x/emotion/wechat_new/1>2\" alt='b'/>c<img src='p>q.png'/>d",
        "x<img src='a>b emotion/wechat_new>c'/>tail <img class=\"biaoqing>1>2\">end",
        "<img class='biaoqing' src='a.png'>ok <img src='chatClient/emotion/2.png'> <img src=x/>",
        "&amp;lt;b&amp;gt; &amp;amp;nbsp; &lt;br/&gt;after &quot;q&quot; &am<br/>p; &l<i>t;",
        "<im<br/>g src='x/emotion/wechat_new/1.gif'/> <b<br/>>x</b> <br<b>/> <<b>b>",
        "<b title='=\"'>a</b> src='x' <img src='never closed emotion/wechat_new > more text",
        "<p" + longWord + " text that stays inside one tag >after",
        longWord + "<b>" + longWord + "</b>",
        "一二三四五六七八九十<br/>甲乙丙丁戊己庚辛壬癸&nbsp;&#x4e00;\xE4\xB8 \xB8\xE4<b>\xB8\xAD</b>\xFF",
        "text ' = \" = ' with stray quotes > and > brackets <img src=='emotion/wechat_new'>",
    };
    for (const std::string& html : cases) {
        const std::string full = NotifyRules::MakeChatPreview(html);
        for (size_t n = 0; n <= html.size() + 1; ++n) {
            bool whole = false;
            const std::string start = NotifyRules::ChatPreviewStart(html, n, &whole);
            ASSERT_EQ(full.compare(0, start.size(), start), 0) << html << " cut at " << n << ": " << start;
            EXPECT_EQ(whole, n >= html.size());
            if (whole) {
                EXPECT_EQ(start, full);
            }
        }
    }

    // A long message, first a tag longer than the first start read: the bubble from the start
    // shows what a bubble given the whole preview shows.
    std::string html = "<div title='" + std::string(5000, 't') + "'>";
    for (int i = 0; html.size() < 64 * 1024; ++i)
        html += "访客 <b>question " + std::to_string(i) + "</b>" + emoticon + longWord.substr(0, i % 90) +
                "<br/>";
    NotifyChatParameter chat;
    chat.scene = 12;
    chat.chat = OpChatID{1, "op7"};
    chat.title = "客服 Bob";
    chat.content = html;
    NotifyChat(chat);
    ASSERT_TRUE(M()->ChatBox()->isVisible());
    const QStringList shown = M()->ChatBox()->Lines();
    EXPECT_TRUE(M()->ChatBox()->LinesFilled());
    M()->ChatBox()->SetMessage(chat.title, NotifyRules::MakeChatPreview(html), BoxKind::ChatBubble);
    EXPECT_EQ(M()->ChatBox()->Lines(), shown);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("访客 question 0")));
}

// A chat notice comes with a poll's answer: its bubble goes on the screen in the next turn of
// the event loop, not inside the answer's handling. Closed before that turn, it stays hidden; a
// bubble already up shows the next notice in its turn too.
TEST_F(NotifyManageTest, AChatBubbleGoesOnTheScreenInATurnOfItsOwn) {
    NotifyChatParameter chat;
    chat.scene = 9;
    chat.text = "v1";
    chat.title = "访客 Anna";
    chat.content = "where is my parcel?";
    chat.value = 1;
    M()->Notify(chat);
    EXPECT_FALSE(M()->ChatBox()->isVisible()) << "not while the notice is handled";
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(M()->ChatBox()->isVisible());
    EXPECT_EQ(M()->ChatBox()->Lines().join("").toStdString(), "where is my parcel?");
    chat.content = "and my invoice?";
    NotifyChat(chat);
    EXPECT_TRUE(M()->ChatBox()->isVisible());
    EXPECT_EQ(M()->ChatBox()->Lines().join("").toStdString(), "and my invoice?");
    M()->CloseAllBubbles();
    EXPECT_FALSE(M()->ChatBox()->isVisible());

    M()->Notify(chat);
    M()->CloseAllBubbles();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(M()->ChatBox()->isVisible()) << "closed before its turn";
    EXPECT_TRUE(M()->ShownBubbles().empty());
}

// The stack: the first bubble at the work area's bottom right, each next one 35 pixels over the
// one below (15 over the operator balloon, which stands 20 pixels in); closing the lowest moves
// the others down into the places the lower ones had.
TEST_F(NotifyManageTest, StackLayoutAtTheBottomRight) {
    struct Arithmetic {
        int height, previousTop;
        bool hasPrevious, balloon, previousBalloon;
        int left, top;
    } sums[] = {
        {120, 0, false, false, false, 1920 - 332, 920},
        {120, 920, true, false, false, 1920 - 332, 835},
        {50, 0, false, true, false, 1920 - 220 - 20, 970},
        {120, 970, true, false, true, 1920 - 332, 865},
    };
    for (const Arithmetic& s : sums) {
        const int width = s.balloon ? 220 : 332;
        const NotifyRules::Place p = NotifyRules::StackPlace(1920, 1040, width, s.height, s.balloon,
                                                             s.hasPrevious, s.previousTop, s.previousBalloon);
        EXPECT_EQ(p.left, s.left);
        EXPECT_EQ(p.top, s.top);
    }

    // A work area with a panel at the bottom and one on the left.
    area = QRect(60, 0, 1860, 1000);
    Config()->SetPopupOn(10, true);
    NotifySysParameter sys;
    sys.type = 10;
    sys.content = "系统消息:一";
    M()->Notify(sys);
    NotifyWorkBenchParameter bench;
    bench.NType = 15;
    bench.Content = "工作台提醒";
    M()->Notify(bench);
    NotifyQualityInspectionParameter quality;
    quality.NType = 16;
    quality.Content = "质检提醒";
    M()->Notify(quality);
    const std::vector<QWidget*> stack = M()->ShownBubbles();
    ASSERT_EQ(stack.size(), 3u);
    const int h = stack[0]->height();
    EXPECT_EQ(stack[0]->geometry(), QRect(1920 - 332, 1000 - h, 332, h));
    EXPECT_EQ(stack[1]->y(), 1000 - 2 * h + 35);
    EXPECT_EQ(stack[2]->y(), 1000 - 3 * h + 70);
    const QPoint first = stack[0]->pos();
    const QPoint second = stack[1]->pos();
    // Showing a bubble that is up keeps its place.
    M()->Notify(sys);
    EXPECT_EQ(M()->ShownBubbles(), stack);
    for (QWidget* w : stack) {
        EXPECT_EQ(LayoutCheck::Check(w).join('\n').toStdString(), "");
        EXPECT_GE(w->x(), area.left());
        EXPECT_LE(w->geometry().right(), area.right());
    }
    LayoutCheck::Grab(stack[1], "notify-stack-workbench");
    // The lowest closes by its close image: the other two move down.
    QTest::mouseClick(stack[0], Qt::LeftButton, {},
                      static_cast<TCustomMessageBox*>(stack[0])->CloseRect().center());
    const std::vector<QWidget*> after = M()->ShownBubbles();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0]->pos(), first);
    EXPECT_EQ(after[1]->pos(), second);
}

// Separate work-bench notices: three bubbles, the fourth waits and rises when one closes; a
// click closes its bubble and opens the work bench with its own ids. While stopping the queue
// stays.
TEST_F(NotifyManageTest, WorkBenchBubblesThreeAndAQueue) {
    Events opened({MSG_CHANGE_TO_WORK_BENCH_PAGE});
    std::vector<std::string> keys;
    for (int i = 1; i <= 4; ++i) {
        NotifyWorkBenchParameter n;
        n.NType = 15;
        n.Content = "工作台通知 " + std::to_string(i);
        n.NotifyID = "N" + std::to_string(i);
        n.AccepterID = "A" + std::to_string(i);
        n.Separate = true;
        M()->Notify(n);
        keys.push_back(n.Key);
    }
    for (const std::string& key : keys) {
        ASSERT_EQ(key.size(), 4u + 14 + 3) << key;
        EXPECT_EQ(key.substr(0, 4), "uuid");
        EXPECT_EQ(key.find_first_not_of("0123456789", 4), std::string::npos) << key;
    }
    EXPECT_NE(keys[0], keys[1]);
    std::vector<QWidget*> stack = M()->ShownBubbles();
    ASSERT_EQ(stack.size(), 3u);
    EXPECT_EQ(M()->PendingWorkBenchCount(), 1u);
    mainWindow.showMinimized();
    ClickBody(stack[1]);
    ASSERT_EQ(opened.got.size(), 1u);
    auto page = std::dynamic_pointer_cast<CChangeToWorkBenchPage>(opened.got[0]);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->m_strNotifyId, "N2");
    EXPECT_EQ(page->m_strAccepterId, "A2");
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_FALSE(mainWindow.isMinimized()) << "the main window comes back";
    stack = M()->ShownBubbles();
    ASSERT_EQ(stack.size(), 3u) << "the waiting notice rose";
    EXPECT_EQ(M()->PendingWorkBenchCount(), 0u);
    EXPECT_EQ(static_cast<TCustomMessageBox*>(stack[2])->Lines().join("").toStdString(), "工作台通知 4");
    // A fifth and a sixth wait; while stopping, a close lets none rise.
    for (int i = 5; i <= 6; ++i) {
        NotifyWorkBenchParameter n;
        n.NType = 15;
        n.Content = "工作台通知 " + std::to_string(i);
        n.Separate = true;
        M()->Notify(n);
    }
    EXPECT_EQ(M()->PendingWorkBenchCount(), 2u);
    agent->IsLogout = true;
    static_cast<TCustomMessageBox*>(stack[0])->HideMessage();
    EXPECT_EQ(M()->PendingWorkBenchCount(), 2u);
    EXPECT_EQ(M()->ShownBubbles().size(), 2u);
    agent->IsLogout = false;
    // Closing them all lets none of the waiting ones rise.
    M()->CloseAllBubbles();
    EXPECT_TRUE(M()->ShownBubbles().empty());
    EXPECT_EQ(M()->PendingWorkBenchCount(), 2u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // boxes go after their event
}

// Ten overdue work orders get a bubble each as far as the work area has room; the others wait.
// A click closes its bubble and opens the work order's page with its own id.
TEST_F(NotifyManageTest, OverdueWorkOrders) {
    Events opened({MSG_ON_CHANGE_TO_WORK_SHEET_PAGE});
    area = QRect(0, 0, 1920, 500);
    for (int i = 0; i < 10; ++i) {
        NotifyWorkSheetParameter n;
        n.NType = 13;
        n.WorkOrderID = "W" + std::to_string(i);
        n.Content = "工单超时 " + std::to_string(i);
        n.OverTime = true;
        M()->Notify(n);
    }
    const std::vector<QWidget*> stack = M()->ShownBubbles();
    ASSERT_GE(stack.size(), 3u);
    EXPECT_EQ(stack.size() + M()->PendingWorkSheetCount(), 10u) << "every overdue notice is kept";
    for (QWidget* w : stack) EXPECT_GE(w->y(), 0) << "none above the work area";
    ClickBody(stack[1]);
    ASSERT_EQ(opened.got.size(), 1u);
    auto page = std::dynamic_pointer_cast<CNormalString2Data>(opened.got[0]);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->m_strFirst, "W1");
    EXPECT_EQ(M()->ShownBubbles().size(), stack.size()) << "a waiting one took the room";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Clicks on the shared bubbles: a system notice goes to its visitor (an empty id to none, not to
// the previous notice's), a transfer responds, an operator's message opens its conversation, a
// quality inspection and an out-call task publish their pages, the call balloon's fold opens
// the call-center page.
TEST_F(NotifyManageTest, ClicksOpenVisitorConversationAndPages) {
    Visitor* anna = AddVisitor("v-anna");
    NotifySysParameter transfer;
    transfer.type = 0;
    transfer.title = "v-anna";
    transfer.content = "客服-Bob传送访客-Anna的对话给你。";
    ASSERT_FALSE(mainWindow.isVisible()) << "the main window is in the tray";
    M()->Notify(transfer);
    ClickBody(M()->SysBox());
    EXPECT_TRUE(mainWindow.isVisible()) << "a click brings it back";
    EXPECT_EQ(agent->GetCurVisitor(), anna);
    EXPECT_EQ(navigation, (std::vector<std::string>{"nav1", "respond-transfer"}));

    agent->SetCurVisitor(nullptr);
    navigation.clear();
    NotifySysParameter forced;
    forced.type = 1;
    forced.content = "转接被拒绝";  // no visitor
    M()->Notify(forced);
    ClickBody(M()->SysBox());
    EXPECT_EQ(agent->GetCurVisitor(), nullptr) << "an empty id clicks to no visitor";

    navigation.clear();
    NotifyChatParameter chat;
    chat.scene = 12;
    chat.chat = OpChatID{1, "op7"};
    chat.title = "客服 Bob";
    chat.content = "你好";
    NotifyChat(chat);
    ClickBody(M()->ChatBox());
    EXPECT_EQ(navigation, (std::vector<std::string>{"inner-chat", "chat 1:op7"}));

    Events pages({MSG_ON_QUALITY_INSPECTION_NOTIFY_CLICK, MSG_ON_CHANGE_TO_OUT_CALL_TASK_PAGE,
                  MSG_ON_CHANGE_TO_CALL_CENTER_PAGE});
    NotifyQualityInspectionParameter q;
    q.NType = 16;
    q.Content = "质检";
    q.NotifyID = "N";
    q.AccepterID = "A";
    q.UniqueID = "U";
    q.PrplType = "chat";
    q.CheckID = "C";
    M()->Notify(q);
    ClickBody(M()->QualityInspectionBox());
    NotifyOutCallTaskParameter out;
    out.NType = 18;
    out.RelatedID = "T9";
    out.Content = "外呼";
    M()->Notify(out);
    ClickBody(M()->OutCallTaskBox());
    ASSERT_EQ(pages.got.size(), 2u);
    auto quality = std::dynamic_pointer_cast<CQualityInspectionNotify>(pages.got[0]);
    ASSERT_TRUE(quality);
    EXPECT_EQ(quality->m_strCheckId, "C");
    auto task = std::dynamic_pointer_cast<CNormalStringData>(pages.got[1]);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->m_strValue, "T9");

    navigation.clear();
    NotifyCallCenterParameter call;
    call.Kind = 0;
    call.MainUniqueID = "M1";
    call.UniqueID = "U1";
    call.StateText = "振铃中";
    call.Duration = "00:03";
    call.CustomerName = "张三";
    call.Number = "13800138000";
    M()->Notify(call);
    TBalloonForCall* balloon = M()->CallBalloon();
    ASSERT_TRUE(balloon->isVisible());
    QTest::mouseClick(balloon, Qt::LeftButton, {}, balloon->CloseRect().center());
    EXPECT_TRUE(balloon->isVisible()) << "a ringing call's balloon folds, it does not close";
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return pages.got.size() == 3; }, 5000)) << "posted";
    auto center = std::dynamic_pointer_cast<CNormalString2Data>(pages.got[2]);
    ASSERT_TRUE(center);
    EXPECT_EQ(center->m_strFirst, "M1");
    EXPECT_EQ(center->m_strSecond, "U1");
    EXPECT_EQ(navigation, (std::vector<std::string>{"call-center"}));
    // The call ends: the balloon goes off the stack.
    call.Show = false;
    M()->Notify(call);
    EXPECT_FALSE(balloon->isVisible());
    for (QWidget* w : M()->ShownBubbles()) EXPECT_NE(w, balloon);
}

// A waiting visitor's bubble stays the way to that visitor while the queue's sound repeats:
// the repeat (a notice without text, so without a bubble) plays but does not retarget the click.
TEST_F(NotifyManageTest, WaitingBubbleKeepsItsVisitorOverRepeatedSounds) {
    Config()->SetPopupOn(7, true);
    Config()->SetSoundOn(7, true);
    Visitor* eva = AddVisitor("v-eva");
    NotifySysParameter waits;
    waits.type = 7;
    waits.title = "v-eva";
    waits.content = "访客 Eva 请求对话。";
    waits.id = 2;
    M()->Notify(waits);
    NotifySysParameter repeat;
    repeat.type = 7;
    repeat.id = 2;
    M()->Notify(repeat);
    EXPECT_EQ(sounds.size(), 2u) << "both notices sound";
    ClickBody(M()->SysBox());
    EXPECT_EQ(agent->GetCurVisitor(), eva);
    EXPECT_EQ(navigation, (std::vector<std::string>{"nav1", "accept-chat"}));
}

// Once the agent is stopping nothing is shown, played or published; logout closes every bubble.
TEST_F(NotifyManageTest, StoppingGuardAndCloseAll) {
    Config()->SetPopupOn(10, true);
    Config()->SetPopupOn(11, true);
    NotifySysParameter sys;
    sys.type = 10;
    sys.content = "系统消息";
    M()->Notify(sys);
    NotifyWorkBenchParameter bench;
    bench.NType = 15;
    bench.Content = "单独的";
    bench.Separate = true;
    M()->Notify(bench);
    M()->Notify(NotifyOpParameter{"op2", "Bob", NotifyOpParameter::WentOffline});
    ASSERT_EQ(M()->ShownBubbles().size(), 3u);
    agent->IsLogout = true;
    sounds.clear();
    LogCapture log;
    M()->Notify(NotifyOpParameter{"op3", "Carl", NotifyOpParameter::CameOnline});
    NotifyChatParameter chat;
    chat.scene = 9;
    chat.content = "hi";
    NotifyChat(chat);
    EXPECT_FALSE(M()->ChatBox()->isVisible());
    EXPECT_EQ(M()->OpBalloon()->DisplayName(), " Bob ");
    EXPECT_TRUE(sounds.empty());
    EXPECT_GE(log.Count("Warn", "Notify", "The system is stopping !"), 2);
    Events pages({MSG_CHANGE_TO_WORK_BENCH_PAGE});
    ClickBody(M()->ShownBubbles()[1]);
    EXPECT_TRUE(pages.got.empty()) << "a click refuses too";
    M()->CloseAllBubbles();
    EXPECT_TRUE(M()->ShownBubbles().empty());
    EXPECT_FALSE(M()->SysBox()->isVisible());
    EXPECT_FALSE(M()->OpBalloon()->isVisible());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TCustomMessageBox*>(w)) {
            EXPECT_FALSE(w->isVisible());
        }
    agent->IsLogout = false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// With the windows, the sound of a visitor's message is loaded ahead (nothing plays); with the
// sounds off, or that scene's, nothing is loaded.
TEST_F(NotifyManageTest, WindowsPreparedAheadLoadTheVisitorMessageSound) {
    const auto prepared = [&](bool closeAll, bool sceneOn) {
        sounds.clear();
        Config()->IsCloseAllSound = closeAll;
        Config()->SetSoundOn(9, sceneOn);
        M()->PrepareWindows();
        return sounds;
    };
    EXPECT_EQ(prepared(false, true), std::vector<std::string>{"prepare:OnVisitorSendMsgToMe"});
    EXPECT_TRUE(prepared(true, true).empty());
    EXPECT_TRUE(prepared(false, false).empty());
    Config()->IsCloseAllSound = false;
    Config()->SetSoundOn(9, true);
}

// The windows made and painted ahead, hidden, show each notice as a manager that made them for
// it does: nothing of the sample they were painted with stays (title, lines, badge, frame).
TEST_F(NotifyManageTest, WindowsPreparedAheadShowTheNoticeAsIfMadeForIt) {
    NotifyChatParameter chat;
    chat.scene = 9;
    chat.title = "访客 Anna";
    chat.content = "where is my parcel?";
    chat.value = 3;
    const auto shown = [&](bool prepared) {
        NotifyManage::Release();
        M()->SetWorkAreaProvider([this] { return area; });
        if (prepared) {
            M()->PrepareWindows();
            EXPECT_FALSE(M()->ChatBox()->isVisible());
            EXPECT_FALSE(M()->SysBox()->isVisible());
            EXPECT_TRUE(M()->ChatBox()->Lines().isEmpty()) << "the sample is not kept";
        }
        NotifyChat(chat);
        TCustomMessageBox* box = M()->ChatBox();
        EXPECT_TRUE(box->isVisible());
        QImage image(box->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        box->render(&image);
        const std::string lines = box->Lines().join("|").toStdString();
        M()->CloseAllBubbles();
        return std::make_pair(lines, image);
    };
    const auto made = shown(false);
    const auto prepared = shown(true);
    EXPECT_EQ(prepared.first, "where is my parcel?");
    EXPECT_EQ(prepared.first, made.first);
    EXPECT_TRUE(prepared.second == made.second) << "the prepared bubble paints as a new one";
}

// The bubble keeps the frames and titles of the last notices: a notice of an earlier chat comes
// back with that chat's title and paints as it did the first time, the one between with its own.
TEST_F(NotifyManageTest, ANoticeOfAnEarlierChatPaintsAsItDidTheFirstTime) {
    const auto shown = [&](const std::string& title, const std::string& text) {
        NotifyChatParameter chat;
        chat.scene = 9;
        chat.title = title;
        chat.content = text;
        chat.value = 2;
        NotifyChat(chat);
        TCustomMessageBox* box = M()->ChatBox();
        EXPECT_TRUE(box->isVisible());
        QImage image(box->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        box->render(&image);
        return std::make_pair(box->DrawnTitle().toStdString(), image);
    };
    const auto anna = shown("访客 Anna", "where is my parcel?");
    const auto bo = shown("访客 Bo", "where is my parcel?");
    const auto annaAgain = shown("访客 Anna", "where is my parcel?");
    EXPECT_EQ(anna.first, "访客 Anna");
    EXPECT_EQ(bo.first, "访客 Bo");
    EXPECT_EQ(annaAgain.first, "访客 Anna");
    EXPECT_FALSE(bo.second == anna.second) << "another title paints another bubble";
    EXPECT_TRUE(annaAgain.second == anna.second);
    M()->CloseAllBubbles();
}

}  // namespace
}  // namespace Quillmead::Vostrel
