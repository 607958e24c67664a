// What the operator types into the reply box, in the main window of the program's composition
// step signed in at the stand-in: a visitor who leaves a chat (a web visitor, a channel visitor
// ended by 806 ptp=2 and 8011, or a channel's group chat ended by 872) leaves it readable with the
// draft in the box until the operator moves on; the draft comes back when that visitor returns.
// Text typed right after 接受对话, while the service still holds the pick's answer, is kept when
// the chat starts, and so is what the operator types at once, before the box opens.

#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>
#include <string>

#include "Common/config/AppConfig.h"
#include "Common/config/FilterConfig.h"
#include "Component/TCRichEdit.h"
#include "Frame/SidePanel/UnitVisitorChatOperationUpFrame.h"
#include "Frame/SidePanel/UnitVisitorNameCardFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "HeldAnswer.h"
#include "LoginHash.h"
#include "ProgramTestApp.h"
#include "SliceWait.h"
#include "app/ProgramHooks.h"
#include "app/ShutdownGuard.h"
#include "forms/MainForm/MainFormTestKit.h"
#include "model/Visitor.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

using Quillmead::Vostrel::Test::WaitUntil;

class ChatDraftInProgram : public MainFormTestKit::MainWindowTest {
protected:
    void SetUp() override {
        ProgramTestApp();  // the program's application, whichever test makes it
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // The program's composition step on the signed-in agent; the guard only gathers its
        // stop steps (the agent stays the fixture's).
        guard = std::make_unique<ShutdownGuard>(nullptr);
        g_BusinessAgent = agent;
        InstallProgramHooks(*agent, *guard);
        AppConfig::GetFilterConfig()->ViewWaitFor = true;
        service->SetPollPeriod(1);
        SignIn();
    }
    void TearDown() override {
        AppConfig::GetFilterConfig()->ViewWaitFor = false;
        if (agent) agent->CurVisitor = nullptr;
        window.reset();
        if (guard) guard->Stop();
        RemoveProgramHooks();
        guard.reset();
        g_BusinessAgent = agent;
        MainWindowTest::TearDown();
    }

    TMainForm& OpenChats() {
        TMainForm& form = Open();
        EXPECT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
        return form;
    }
    // The window takes the keyboard as a click on it does on a desktop (offscreen a click does
    // not activate it).
    void Activate() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    Quillmead::Component::TCRichEdit* Input() const {
        return window->VisitorChatInputFrame1->RichEdit_MsgInput;
    }
    bool Listed(const std::string& id) const {
        const std::vector<std::string> ids = window->VisitorListFrame1->ShownIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    std::string Current() const { return agent->GetCurVisitor() ? agent->GetCurVisitor()->id : ""; }
    // The side panel's name card shows the visitor's card.
    bool CardShows(const std::string& id) const {
        QWebEnginePage* card = window->VisitorChatOperationUpFrame1->NameCardFrame->ChromiumFrame1->Page();
        return WaitUntil([&] { return card && card->title() == QString::fromStdString("namecard:" + id); },
                         15000);
    }
    // Opens the visitor's chat from its row and types into the focused box, as the operator does.
    void OpenAndType(const std::string& id, const QString& text) {
        ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*window->VisitorListFrame1, id));
        ASSERT_EQ(Current(), id);
        ASSERT_TRUE(WaitUntil([&] { return Input()->isEnabled() && Input()->isVisible(); }, 5000));
        Activate();
        ASSERT_NO_FATAL_FAILURE(Type(text));
    }
    // Clicks into the box and types, as the operator does.
    void Type(const QString& text) {
        QTest::mouseClick(Input()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        ASSERT_TRUE(WaitUntil([&] { return Input()->hasFocus(); }, 2000));
        QTest::keyClicks(QApplication::focusWidget(), text);
        ASSERT_EQ(Input()->toPlainText(), text);
    }
    // The transcript's text as the operator reads it; "" while the page does not answer.
    QString Transcript() const {
        auto* view = window->TVisitorChatDisplayFrame1->findChild<QWebEngineView*>();
        if (!view || !view->page()) return {};
        auto answer = std::make_shared<QString>();
        auto done = std::make_shared<bool>(false);
        view->page()->runJavaScript("document.body ? document.body.innerText : ''",
                                    [answer, done](const QVariant& v) {
                                        *answer = v.toString().replace(QChar(0xA0), QLatin1Char(' '));
                                        *done = true;
                                    });
        WaitUntil([&] { return *done; }, 3000);
        return *answer;
    }
    bool TranscriptShows(const QStringList& lines) const {
        return WaitUntil(
            [&] {
                const QString text = Transcript();
                return std::all_of(lines.begin(), lines.end(),
                                   [&](const QString& l) { return text.contains(l); });
            },
            10000);
    }
    // The visitor strip above the transcript: its chat page (对话来源).
    QString StripChatPage() const { return window->TVisitorChatDisplayFrame1->mmoChatPage->text(); }
    // Sends a reply from the box by its send button, as the operator does.
    void Send(const QString& text) {
        ASSERT_NO_FATAL_FAILURE(Type(text));
        QTest::mouseClick(window->VisitorChatInputFrame1->AdvToolButton_SendMsg, Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return Input()->toPlainText().isEmpty(); }, 5000));
        ASSERT_TRUE(TranscriptShows({text}));
    }
    // Waits until the visitor list refreshed twice after the condition held.
    bool TwoRefreshesAfter(const std::function<bool()>& condition) {
        auto* timer = window->VisitorListFrame1->findChild<QTimer*>("VisitorListFrameTimer");
        if (!timer || !WaitUntil(condition, 15000)) return false;
        int ticks = 0;
        QMetaObject::Connection c = QObject::connect(timer, &QTimer::timeout, [&] { ++ticks; });
        const bool ok = WaitUntil([&] { return ticks >= 2; }, 15000);
        QObject::disconnect(c);
        return ok;
    }

    std::unique_ptr<ShutdownGuard> guard;
};

struct Leaving {
    const char* name;
    bool channel;        // a channel visitor ended by 806 ptp=2 and 8011; else a web visitor who leaves
    bool group = false;  // a channel's group chat, ended by 872
};

// Names the case in test lists, which would otherwise show the struct's bytes.
void PrintTo(const Leaving& leaving, std::ostream* out) {
    *out << leaving.name;
}

class VisitorLeavesWithADraft : public ChatDraftInProgram, public ::testing::WithParamInterface<Leaving> {};

TEST_P(VisitorLeavesWithADraft, TheEndedChatKeepsItsDraftUntilTheOperatorMovesOnAndItComesBackLayout) {
    TMainForm& form = OpenChats();
    const std::string leaver = GetParam().channel ? "wx-vera" : "v-vera";
    const auto arrive = [&] {
        if (GetParam().channel) {
            testservice::ChannelVisitorProfile vera;
            vera.id = leaver;
            vera.nickName = "Vera";
            vera.account = "im-vera";
            if (GetParam().group) vera.roomId = "room-vera";
            ASSERT_TRUE(service->GetWorld().Channels().Wait(vera));
            ASSERT_TRUE(service->GetWorld().Channels().StartChat(leaver, "op-alice", "My parcel is late."));
        } else {
            testservice::VisitorProfile vera;
            vera.id = leaver;
            vera.name = "Vera";
            vera.enterUrl = "https://shop.example/parcels";
            ASSERT_TRUE(service->Visitors().Arrive(vera));
            ASSERT_TRUE(service->Visitors().StartChat(leaver, "op-alice", "My parcel is late."));
        }
    };
    ASSERT_NO_FATAL_FAILURE(arrive());
    testservice::VisitorProfile carl;
    carl.id = "v-carl";
    carl.name = "Carl";
    carl.enterUrl = "https://shop.example/boots";
    ASSERT_TRUE(service->Visitors().Arrive(carl));
    ASSERT_TRUE(service->Visitors().StartChat(carl.id, "op-alice", "Hello"));
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, carl.id));
    ASSERT_NO_FATAL_FAILURE(OpenAndType(leaver, ""));
    ASSERT_TRUE(TranscriptShows({"My parcel is late."}));
    ASSERT_NO_FATAL_FAILURE(Send("Which order is it?"));
    ASSERT_NO_FATAL_FAILURE(Type("Let me check the tracking"));

    if (GetParam().group)
        ASSERT_TRUE(service->GetWorld().Channels().EndChat(leaver));
    else if (GetParam().channel)
        ASSERT_TRUE(service->GetWorld().Channels().Leave(leaver));
    else
        ASSERT_TRUE(service->Visitors().Leave(leaver));
    ASSERT_TRUE(TwoRefreshesAfter([&] {
        Visitor* v = agent->GetVisitorByID(leaver);
        return !v || !v->IsChatting();
    }));
    // The ended chat stays in front, listed, with the draft readable in the closed box.
    EXPECT_EQ(Current(), leaver);
    EXPECT_TRUE(Listed(leaver));
    EXPECT_TRUE(WaitUntil([&] { return Input()->isVisible() && !Input()->isEnabled(); }, 5000));
    EXPECT_EQ(Input()->toPlainText(), "Let me check the tracking");
    EXPECT_TRUE(CardShows(leaver));
    // What the two said stays readable above the draft.
    EXPECT_TRUE(TranscriptShows({"My parcel is late.", "Which order is it?"})) << Transcript().toStdString();
    if (!GetParam().channel) {
        EXPECT_EQ(StripChatPage(), "https://shop.example/parcels");
    }
    MainFormTestKit::CheckAndGrab(&form, QStringLiteral("draft-kept-ended-%1").arg(GetParam().name));

    // The operator moves on: the panel, the strip, the transcript and the box follow, and the
    // ended row goes.
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, carl.id));
    EXPECT_EQ(Current(), carl.id);
    EXPECT_TRUE(CardShows(carl.id));
    EXPECT_TRUE(WaitUntil([&] { return StripChatPage() == "https://shop.example/boots"; }, 5000))
        << StripChatPage().toStdString();
    EXPECT_TRUE(TranscriptShows({"Hello"}));
    EXPECT_FALSE(Transcript().contains("My parcel is late.")) << Transcript().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return Input()->isEnabled() && Input()->toPlainText().isEmpty(); }, 5000));
    EXPECT_TRUE(WaitUntil([&] { return !Listed(leaver); }, 15000));

    // The same visitor comes back: opening the chat brings the draft back into the box.
    ASSERT_NO_FATAL_FAILURE(arrive());
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, leaver));
    EXPECT_TRUE(CardShows(leaver));
    EXPECT_TRUE(WaitUntil([&] { return Input()->isEnabled() && Input()->isVisible(); }, 5000));
    EXPECT_EQ(Input()->toPlainText(), "Let me check the tracking");
    MainFormTestKit::CheckAndGrab(&form, QStringLiteral("draft-back-%1").arg(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Visitors, VisitorLeavesWithADraft,
                         ::testing::Values(Leaving{"web", false}, Leaving{"channel", true},
                                           Leaving{"group", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChatDraftInProgram, TextTypedRightAfterAcceptIsKeptWhenTheChatStartsLayout) {
    TMainForm& form = OpenChats();
    testservice::VisitorProfile wendy;
    wendy.id = "v-wendy";
    wendy.name = "Wendy";
    ASSERT_TRUE(service->Visitors().Arrive(wendy));
    ASSERT_TRUE(service->Visitors().Wait(wendy.id));
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, wendy.id));
    auto* accept = form.TVisitorChatToolbarFrame1->findChild<QAbstractButton*>("btnEndChat");
    QAction* acceptAction = form.TVisitorChatToolbarFrame1->ActionAcceptChat;
    ASSERT_TRUE(accept && acceptAction);
    ASSERT_TRUE(WaitUntil([&] { return accept->isEnabled() && acceptAction->isEnabled(); }, 5000));

    // The service holds the pick's answer (and so the chat's start) for a while.
    ASSERT_NO_FATAL_FAILURE(Activate());
    service->AddFault(
        testservice::FaultRule::Command(308, testservice::FaultKind::DelayOnly, 1).WithDelay(4000));
    QTest::mouseClick(accept, Qt::LeftButton);
    ASSERT_TRUE(heldanswer::WaitArrived(*service));
    const auto held = [&] { return heldanswer::Answered(*service, "/", 308) == 0; };
    // The box is open at once; the operator clicks into it and types.
    ASSERT_TRUE(WaitUntil([&] { return Input()->isEnabled() && Input()->isVisible(); }, 2000))
        << "the box is open for typing while the pick is confirmed";
    QTest::mouseClick(Input()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(WaitUntil([&] { return Input()->hasFocus(); }, 2000));
    QTest::keyClicks(QApplication::focusWidget(), "Good morning Wendy");
    ASSERT_TRUE(held()) << "typed while the service still held the pick";
    EXPECT_EQ(Input()->toPlainText(), "Good morning Wendy");
    MainFormTestKit::CheckAndGrab(&form, "accept-pending-typed");

    ASSERT_TRUE(WaitUntil(
        [&] {
            Visitor* v = agent->GetVisitorByID(wendy.id);
            return v && v->IsChatting();
        },
        15000));
    ASSERT_TRUE(TwoRefreshesAfter([] { return true; }));
    EXPECT_EQ(Input()->toPlainText(), "Good morning Wendy");
}

// The operator accepts and types at once, without a click into the box: the keys that reach the
// list before the box opens wait for it, and the box takes the keyboard when it opens.
TEST_F(ChatDraftInProgram, KeysTypedAtOnceAfterAcceptGoIntoTheBoxLayout) {
    TMainForm& form = OpenChats();
    testservice::VisitorProfile vera;
    vera.id = "v-vera";
    vera.name = "Vera";
    ASSERT_TRUE(service->Visitors().Arrive(vera));
    ASSERT_TRUE(service->Visitors().Wait(vera.id));
    ASSERT_NO_FATAL_FAILURE(Activate());
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, vera.id));
    auto* accept = form.TVisitorChatToolbarFrame1->findChild<QAbstractButton*>("btnEndChat");
    QAction* acceptAction = form.TVisitorChatToolbarFrame1->ActionAcceptChat;
    ASSERT_TRUE(accept && acceptAction);
    ASSERT_TRUE(WaitUntil([&] { return accept->isEnabled() && acceptAction->isEnabled(); }, 5000));
    ASSERT_EQ(QApplication::focusWidget(), form.VisitorListFrame1->Grid)
        << "the click left the keyboard in the list";
    // The service answers the pick late, as at the first accept after a sign-in.
    service->AddFault(
        testservice::FaultRule::Command(308, testservice::FaultKind::DelayOnly, 1).WithDelay(1500));
    QTest::mouseClick(accept, Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), "Hello Vera");
    EXPECT_EQ(Current(), vera.id) << "the keys did not move the list to another visitor";
    ASSERT_TRUE(WaitUntil([&] { return Input()->hasFocus(); }, 5000)) << "the opened box takes the keyboard";
    EXPECT_EQ(Input()->toPlainText(), "Hello Vera");
    QTest::keyClicks(QApplication::focusWidget(), ", one moment");
    ASSERT_TRUE(WaitUntil(
        [&] {
            Visitor* v = agent->GetVisitorByID(vera.id);
            return v && v->IsChatting();
        },
        15000));
    ASSERT_TRUE(TwoRefreshesAfter([] { return true; }));
    EXPECT_EQ(Input()->toPlainText(), "Hello Vera, one moment");
    MainFormTestKit::CheckAndGrab(&form, "accept-typed-at-once");
    // What was typed goes out as the operator sends it.
    const size_t from = service->RecordedRequests().size();
    QTest::mouseClick(window->VisitorChatInputFrame1->AdvToolButton_SendMsg, Qt::LeftButton);
    // The web text goes out as the page's markup, its blanks as &nbsp;.
    const auto sent = [&] {
        const auto all = service->RecordedRequests();
        for (size_t i = from; i < all.size(); ++i) {
            QString content =
                QString::fromStdString(testservice::LoginHash::UrlDecode(all[i].Form("msgContent")));
            if (all[i].cmd == 304 && content.replace("&nbsp;", " ") == "Hello Vera, one moment") return true;
        }
        return false;
    };
    EXPECT_TRUE(WaitUntil(sent, 10000)) << "the text reached the stand-in";
    EXPECT_TRUE(TranscriptShows({"Hello Vera, one moment"}));
}

}  // namespace
}  // namespace Quillmead::Vostrel
