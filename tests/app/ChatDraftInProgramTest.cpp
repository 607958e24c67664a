// What the operator types into the reply box, in the main window of the program's composition
// step signed in at the stand-in: a visitor who leaves a chat (a web visitor, a channel visitor
// ended by 806 ptp=2 and 8011, or a channel's group chat ended by 872) leaves it readable with the
// draft in the box until the operator moves on; the draft comes back when that visitor returns.
// Text typed right after 接受对话, while the service still holds the pick's answer, is kept when
// the chat starts, and so is what the operator types at once, before the box opens. A chat
// accepted from the row menu comes in front with the keys typed at once; keys held for a chat
// that leaves the front are dropped; a send clicked before the accepted chat starts waits for it.

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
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
#include "ui/UnitCustomMessageBox.h"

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
    // Types a key at a time into whatever has the keyboard then, as a keyboard does.
    static void TypeAtOnce(const QString& text) {
        for (const QChar c : text) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "nothing has the keyboard";
            QTest::keyClicks(focus, QString(c));
        }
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

    int RowOf(const std::string& id) const {
        const std::vector<std::string> ids = window->VisitorListFrame1->ShownIds();
        const auto at = std::find(ids.begin(), ids.end(), id);
        return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
    }
    // The middle of the visitor's id cell in the grid.
    QPoint CellOf(const std::string& id) const {
        TVisitorListFrame* list = window->VisitorListFrame1;
        const int logical = list->Grid->horizontalHeader()->logicalIndex(list->GetHeaderIndex("访客ID"));
        return list->Grid->visualRect(list->Grid->model()->index(RowOf(id), logical)).center();
    }
    // Right-clicks the visitor's row and waits for the row menu; null when none opened.
    QMenu* OpenRowMenu(const std::string& id) {
        TVisitorListFrame* list = window->VisitorListFrame1;
        QTest::mouseClick(list->Grid->viewport(), Qt::RightButton, {}, CellOf(id));
        QMenu* menu = list->PopupMenuVisitorList;
        return WaitUntil([&] { return menu->isVisible(); }, 2000) ? menu : nullptr;
    }
    // The visitor is in a chat with the operator.
    bool ChatsWithMe(const std::string& id) const {
        return WaitUntil(
            [&] {
                Visitor* v = agent->GetVisitorByID(id);
                return v && v->IsChattingWithMe(false);
            },
            15000);
    }
    // The messages sent to the visitor since the mark, as the stand-in got them (the web text is
    // the page's markup, its blanks &nbsp;).
    QStringList SaidTo(const std::string& id, size_t from) const {
        QStringList said;
        const auto all = service->RecordedRequests();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].cmd == 304 && all[i].Param("visitorID") == id)
                said << QString::fromStdString(testservice::LoginHash::UrlDecode(all[i].Form("msgContent")))
                            .replace("&nbsp;", " ");
        return said;
    }
    // Waits until the chat input's round has run twice after now: what it does for the box in
    // front has been done.
    bool TwoInputRounds() {
        auto* timer = window->findChild<QTimer*>("Timer_ChatInputToolBarEnabled");
        if (!timer) return false;
        int ticks = 0;
        QMetaObject::Connection c = QObject::connect(timer, &QTimer::timeout, [&] { ++ticks; });
        const bool ok = WaitUntil([&] { return ticks >= 2; }, 5000);
        QObject::disconnect(c);
        return ok;
    }

    std::unique_ptr<ShutdownGuard> guard;
};

// Answers every box that waits for the operator (not a notice bubble) as the operator closes it,
// and keeps what it said.
class BoxesAnswered {
public:
    BoxesAnswered() {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* box = qobject_cast<TCustomMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == m_closing) return;
            m_closing = box;
            said.push_back(box->GetMessageText());
            QTest::keyClick(box, Qt::Key_Escape);
        });
        m_poll.start(10);
    }
    std::vector<std::string> said;

private:
    QTimer m_poll;
    QPointer<TCustomMessageBox> m_closing;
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

struct RowMenuTake {
    const char* name;
    bool longest;  // the menu's entry for the longest waiting visitor, else its accept on her row
};

void PrintTo(const RowMenuTake& take, std::ostream* out) {
    *out << take.name;
}

class AcceptFromTheRowMenu : public ChatDraftInProgram, public ::testing::WithParamInterface<RowMenuTake> {};

// The operator writes to one visitor while another waits, takes the waiting one from the row menu
// and types at once: her chat is in front and the keys are in her box, not in the other's draft.
TEST_P(AcceptFromTheRowMenu, TheAcceptedChatComesInFrontWithTheKeysTypedAtOnceLayout) {
    TMainForm& form = OpenChats();
    TVisitorListFrame* list = form.VisitorListFrame1;
    testservice::VisitorProfile ada;
    ada.id = "v-ada";
    ada.name = "Ada";
    ASSERT_TRUE(service->Visitors().Arrive(ada));
    ASSERT_TRUE(service->Visitors().StartChat(ada.id, "op-alice", "Where is my order?"));
    testservice::VisitorProfile bea;
    bea.id = "v-bea";
    bea.name = "Bea";
    ASSERT_TRUE(service->Visitors().Arrive(bea));
    ASSERT_TRUE(service->Visitors().Wait(bea.id));
    ASSERT_NO_FATAL_FAILURE(OpenAndType(ada.id, "Let me look"));
    ASSERT_TRUE(WaitUntil([&] { return RowOf(bea.id) >= 0; }, 15000));

    QMenu* menu = OpenRowMenu(GetParam().longest ? ada.id : bea.id);
    ASSERT_NE(menu, nullptr);
    QAction* take = GetParam().longest ? list->MenuItemAcceptWaitForLongerVisitor : list->MenuItemCloseChat;
    ASSERT_TRUE(take->isEnabled()) << take->text().toStdString();
    const size_t from = service->RecordedRequests().size();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(take).center());
    ASSERT_TRUE(WaitUntil([&] { return !menu->isVisible(); }, 2000));
    // The closed menu gives the window back its activation, as the window manager does.
    ASSERT_NO_FATAL_FAILURE(Activate());
    ASSERT_EQ(QApplication::focusWidget(), list->Grid) << "the right click left the keyboard in the list";
    TypeAtOnce("Hello Bea");
    EXPECT_EQ(Current(), bea.id) << "the accepted chat is in front";
    EXPECT_TRUE(WaitUntil([&] { return Input()->hasFocus() && Input()->toPlainText() == "Hello Bea"; }, 5000))
        << "her box has the keyboard and the keys; it holds \"" << Input()->toPlainText().toStdString()
        << "\"";
    ASSERT_TRUE(ChatsWithMe(bea.id));
    EXPECT_TRUE(CardShows(bea.id)) << "the side panel shows her card";
    MainFormTestKit::CheckAndGrab(&form, QStringLiteral("row-menu-accepted-%1").arg(GetParam().name));

    QTest::mouseClick(window->VisitorChatInputFrame1->AdvToolButton_SendMsg, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return SaidTo(bea.id, from) == QStringList{"Hello Bea"}; }, 10000))
        << SaidTo(bea.id, from).join('|').toStdString();
    EXPECT_TRUE(SaidTo(ada.id, from).isEmpty()) << SaidTo(ada.id, from).join('|').toStdString();
    // The other chat's draft is as the operator left it.
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*list, ada.id));
    EXPECT_TRUE(WaitUntil(
        [&] {
            return Current() == ada.id && Input()->isEnabled() && Input()->toPlainText() == "Let me look";
        },
        5000))
        << "Ada's box holds \"" << Input()->toPlainText().toStdString() << "\"";
}

INSTANTIATE_TEST_SUITE_P(Ways, AcceptFromTheRowMenu,
                         ::testing::Values(RowMenuTake{"LongestWaiter", true},
                                           RowMenuTake{"AcceptOnHerRow", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LeavingTheFront {
    const char* name;
    bool intoTheBox;   // typed into the opened box, else at once, before the box opened
    const char* kept;  // what her box holds when the operator comes back to her chat
};

void PrintTo(const LeavingTheFront& leaving, std::ostream* out) {
    *out << leaving.name;
}

class AcceptedChatLeavesTheFront : public ChatDraftInProgram,
                                   public ::testing::WithParamInterface<LeavingTheFront> {};

// The operator accepts a visitor, types, and moves to another row before her chat starts: keys
// held for the box that had not opened yet are dropped, what the open box showed is her draft.
TEST_P(AcceptedChatLeavesTheFront, KeysHeldForItAreDroppedAndTheShownTextIsKept) {
    TMainForm& form = OpenChats();
    TVisitorListFrame* list = form.VisitorListFrame1;
    for (const auto& [id, name] : {std::pair{"v-wendy", "Wendy"}, std::pair{"v-carl", "Carl"}}) {
        testservice::VisitorProfile v;
        v.id = id;
        v.name = name;
        ASSERT_TRUE(service->Visitors().Arrive(v));
        ASSERT_TRUE(service->Visitors().Wait(v.id));
    }
    ASSERT_NO_FATAL_FAILURE(Activate());
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*list, "v-carl"));
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*list, "v-wendy"));
    auto* accept = form.TVisitorChatToolbarFrame1->findChild<QAbstractButton*>("btnEndChat");
    ASSERT_TRUE(accept);
    ASSERT_TRUE(WaitUntil([&] { return accept->isEnabled(); }, 5000));
    ASSERT_EQ(QApplication::focusWidget(), list->Grid);
    // The service holds the pick's answer, and so the chat's start, while the operator moves on.
    service->AddFault(
        testservice::FaultRule::Command(308, testservice::FaultKind::DelayOnly, 1).WithDelay(3000));
    const auto held = [&] { return heldanswer::Answered(*service, "/", 308) == 0; };
    QTest::mouseClick(accept, Qt::LeftButton);
    if (GetParam().intoTheBox) {
        ASSERT_TRUE(WaitUntil([&] { return Input()->hasFocus(); }, 5000))
            << "the opened box takes the keyboard";
        QTest::keyClicks(QApplication::focusWidget(), "abc");
        ASSERT_EQ(Input()->toPlainText(), "abc");
        ASSERT_TRUE(held());
        QTest::mouseClick(list->Grid->viewport(), Qt::LeftButton, {}, CellOf("v-carl"));
    } else {
        // At once: the keys and the click on the other row come before the box opens.
        QTest::keyClicks(QApplication::focusWidget(), "abc");
        QTest::mouseClick(list->Grid->viewport(), Qt::LeftButton, {}, CellOf("v-carl"));
    }
    ASSERT_EQ(Current(), "v-carl");
    ASSERT_TRUE(ChatsWithMe("v-wendy"));
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*list, "v-wendy"));
    ASSERT_TRUE(WaitUntil([&] { return Current() == "v-wendy" && Input()->isEnabled(); }, 5000));
    ASSERT_TRUE(TwoInputRounds());
    EXPECT_EQ(Input()->toPlainText().toStdString(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Typed, AcceptedChatLeavesTheFront,
                         ::testing::Values(LeavingTheFront{"AtOnce", false, ""},
                                           LeavingTheFront{"IntoTheBox", true, "abc"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PickAnswer {
    const char* name;
    bool refused;  // the service refuses the pick, else it starts the chat
};

void PrintTo(const PickAnswer& answer, std::ostream* out) {
    *out << answer.name;
}

class SendBeforeTheChatStarts : public ChatDraftInProgram,
                                public ::testing::WithParamInterface<PickAnswer> {};

// The operator accepts, types the greeting and sends it while the service still holds the pick's
// answer: the send waits for the chat and goes once it starts; a refused pick keeps the text in
// the box and tells the operator once.
TEST_P(SendBeforeTheChatStarts, TheSendWaitsForTheAcceptedChat) {
    TMainForm& form = OpenChats();
    testservice::VisitorProfile vera;
    vera.id = "v-vera";
    vera.name = "Vera";
    ASSERT_TRUE(service->Visitors().Arrive(vera));
    ASSERT_TRUE(service->Visitors().Wait(vera.id));
    ASSERT_NO_FATAL_FAILURE(Activate());
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, vera.id));
    auto* accept = form.TVisitorChatToolbarFrame1->findChild<QAbstractButton*>("btnEndChat");
    ASSERT_TRUE(accept);
    ASSERT_TRUE(WaitUntil([&] { return accept->isEnabled(); }, 5000));
    testservice::FaultRule rule = testservice::FaultRule::Command(
        308, GetParam().refused ? testservice::FaultKind::HttpStatus : testservice::FaultKind::DelayOnly, 1);
    service->AddFault(rule.WithDelay(4000));
    BoxesAnswered boxes;
    const size_t from = service->RecordedRequests().size();
    QTest::mouseClick(accept, Qt::LeftButton);
    ASSERT_TRUE(heldanswer::WaitArrived(*service));
    const auto held = [&] { return heldanswer::Answered(*service, "/", 308) == 0; };
    ASSERT_TRUE(WaitUntil([&] { return Input()->isEnabled() && Input()->isVisible(); }, 2000));
    QTest::mouseClick(Input()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(WaitUntil([&] { return Input()->hasFocus(); }, 2000));
    QTest::keyClicks(QApplication::focusWidget(), "Good morning Vera");
    ASSERT_TRUE(held()) << "sent while the service still held the pick";
    QTest::mouseClick(window->VisitorChatInputFrame1->AdvToolButton_SendMsg, Qt::LeftButton);
    EXPECT_EQ(Input()->toPlainText(), "Good morning Vera") << "the text stays until it goes";

    if (GetParam().refused) {
        ASSERT_TRUE(WaitUntil(
            [&] {
                Visitor* v = agent->GetVisitorByID(vera.id);
                return v && v->state == VisitorState::Waiting;
            },
            15000));
        EXPECT_TRUE(WaitUntil([&] { return !boxes.said.empty(); }, 5000)) << "the operator is told";
        ASSERT_TRUE(TwoInputRounds());
        EXPECT_EQ(boxes.said.size(), 1u);
        EXPECT_FALSE(Input()->isEnabled());
        EXPECT_EQ(Input()->toPlainText(), "Good morning Vera") << "the text is kept in her box";
        EXPECT_TRUE(SaidTo(vera.id, from).isEmpty());
        return;
    }
    EXPECT_TRUE(WaitUntil([&] { return SaidTo(vera.id, from) == QStringList{"Good morning Vera"}; }, 15000))
        << SaidTo(vera.id, from).join('|').toStdString();
    EXPECT_TRUE(WaitUntil([&] { return Input()->toPlainText().isEmpty(); }, 5000));
    EXPECT_TRUE(TranscriptShows({"Good morning Vera"}));
    EXPECT_TRUE(boxes.said.empty()) << "no box: " << (boxes.said.empty() ? "" : boxes.said.front());
}

INSTANTIATE_TEST_SUITE_P(Picks, SendBeforeTheChatStarts,
                         ::testing::Values(PickAnswer{"ChatStarts", false}, PickAnswer{"PickRefused", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Quillmead::Vostrel
