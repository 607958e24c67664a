// A chat the operator held in an earlier run of the program (a restart): after the sign-in it is
// taken up again, and when the operator opens it the transcript shows what was said in it before,
// as the stand-in's history answers it, then what the visitor writes now.

#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <memory>
#include <set>

#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "LogCapture.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "model/ChatItem.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {
namespace {

class ChatTakenUpInMainWindow : public MainFormTestKit::MainWindowTest {
protected:
    void TearDown() override {
        if (agent) agent->CurVisitor = nullptr;
        MainWindowTest::TearDown();
    }
    // The transcript's text as the operator reads it; "" while the page does not answer.
    QString Transcript(TMainForm& form) {
        auto* view = form.TVisitorChatDisplayFrame1->findChild<QWebEngineView*>();
        if (!view || !view->page()) return {};
        auto answer = std::make_shared<QString>();
        auto done = std::make_shared<bool>(false);
        view->page()->runJavaScript("document.body.innerText", [answer, done](const QVariant& v) {
            // Spaces the page keeps (&nbsp;) read as the spaces they show.
            *answer = v.toString().replace(QChar(0xA0), QLatin1Char(' '));
            *done = true;
        });
        Quillmead::Vostrel::Test::WaitUntil([&] { return *done; }, 3000);
        return *answer;
    }
    // Answered history requests of the visitor so far.
    size_t HistoryAnswers(const std::string& vid) {
        size_t n = 0;
        for (const auto& r : service->RecordedRequests())
            n += r.cmd == 3044 && r.Param("visitorid") == vid && r.answerStatus == 200;
        return n;
    }
    // The items of the visitor's chats (past and running) that hold the text.
    static size_t ItemsHolding(const Visitor* v, const std::string& text) {
        size_t n = 0;
        auto count = [&](const VChatItems* chat) {
            if (!chat) return;
            for (const auto& item : chat->items)
                n += item && item->ToJson(false).find(text) != std::string::npos;
        };
        for (const VChatItems* chat : v->pastChats) count(chat);
        count(v->currentChat);
        return n;
    }
};

TEST_F(ChatTakenUpInMainWindow, TheTranscriptShowsWhatWasSaidBeforeTheRestartLayout) {
    // The earlier run: alice chats with Vera, who tells her about the parcel.
    auto alice = service->GetWorld().Accounts().Find("demo", "alice");
    ASSERT_TRUE(alice);
    const std::string earlier = service->GetWorld().OpenSession(*alice, 1);
    ASSERT_FALSE(earlier.empty());
    testservice::VisitorProfile vera;
    vera.id = "v-vera";
    vera.name = "Vera";
    ASSERT_TRUE(service->Visitors().Arrive(vera));
    ASSERT_TRUE(service->Visitors().StartChat(vera.id, "op-alice", "Hello, my parcel is late."));
    ASSERT_TRUE(service->Visitors().Say(vera.id, "It is the blue box 1042."));
    // That run's client had received all of it when it ended.
    testservice::SessionStore& sessions = service->GetWorld().Sessions();
    ASSERT_TRUE(sessions.Poll(earlier, sessions.NextTm(), 100));

    // The program starts again and signs in.
    service->SetPollPeriod(1);
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    TVisitorListFrame* list = form.VisitorListFrame1;
    auto row = [&] {
        const std::vector<std::string> ids = list->ShownIds();
        const auto at = std::find(ids.begin(), ids.end(), vera.id);
        return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
    };
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return row() >= 0; }, 15000))
        << "the chat is taken up again";
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            for (const auto& r : service->RecordedRequests())
                if (r.cmd == 3044 && r.Param("visitorid") == vera.id && r.answerStatus == 200) return true;
            return false;
        },
        10000))
        << "the chat's history is asked for";
    // The history's answer is taken in: what was said before is in the visitor's chat items.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            const Visitor* v = agent->GetVisitorByID(vera.id);
            return v && ItemsHolding(v, "It is the blue box 1042.") > 0;
        },
        10000));
    Quillmead::Vostrel::Test::Settle();  // and the transcript hears of it

    const int logical = list->Grid->horizontalHeader()->logicalIndex(list->GetHeaderIndex("访客ID"));
    QTest::mouseClick(list->Grid->viewport(), Qt::LeftButton, {},
                      list->Grid->visualRect(list->Grid->model()->index(row(), logical)).center());
    ASSERT_EQ(agent->GetCurVisitor() ? agent->GetCurVisitor()->id : "", vera.id);
    QString shown;
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            shown = Transcript(form);
            return shown.contains("Hello, my parcel is late.") && shown.contains("It is the blue box 1042.");
        },
        15000))
        << "the transcript shows what was said before; it shows:\n"
        << shown.toStdString();
    ASSERT_TRUE(service->Visitors().Say(vera.id, "Are you there again?"));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            shown = Transcript(form);
            return shown.contains("Are you there again?");
        },
        15000))
        << "and what the visitor writes now; it shows:\n"
        << shown.toStdString();
    EXPECT_EQ(shown.count("It is the blue box 1042."), 1) << shown.toStdString();
    QTest::qWait(100);  // the page paints what it holds: no sign to wait for
    MainFormTestKit::CheckAndGrab(&form, "chat-taken-up-after-restart");
}

// The chat held before the restart goes on, ends, and the visitor comes back with a new chat: the
// earlier chat, its part before and after the restart, is there once, in the chat items and in
// the transcript.
TEST_F(ChatTakenUpInMainWindow, AReturningVisitorsEarlierChatShowsOnceAfterTheRestartLayout) {
    auto alice = service->GetWorld().Accounts().Find("demo", "alice");
    ASSERT_TRUE(alice);
    const std::string earlier = service->GetWorld().OpenSession(*alice, 1);
    ASSERT_FALSE(earlier.empty());
    testservice::VisitorProfile wren;
    wren.id = "v-wren";
    wren.name = "Wren";
    ASSERT_TRUE(service->Visitors().Arrive(wren));
    ASSERT_TRUE(service->Visitors().StartChat(wren.id, "op-alice", "Where-is-order-77?"));
    ASSERT_TRUE(service->Visitors().Say(wren.id, "It-was-paid-on-Monday."));
    testservice::SessionStore& sessions = service->GetWorld().Sessions();
    ASSERT_TRUE(sessions.Poll(earlier, sessions.NextTm(), 100));

    // Each history answer the client takes in leaves its line.
    LogCapture log;
    service->SetPollPeriod(1);
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    TVisitorListFrame* list = form.VisitorListFrame1;
    auto row = [&] {
        const std::vector<std::string> ids = list->ShownIds();
        const auto at = std::find(ids.begin(), ids.end(), wren.id);
        return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
    };
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return row() >= 0 && HistoryAnswers(wren.id) == 1; }, 15000))
        << "the chat is taken up again and its history asked for";
    Visitor* v = agent->GetVisitorByID(wren.id);
    ASSERT_TRUE(v);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return ItemsHolding(v, "It-was-paid-on-Monday.") > 0; }, 10000));
    const int logical = list->Grid->horizontalHeader()->logicalIndex(list->GetHeaderIndex("访客ID"));
    QTest::mouseClick(list->Grid->viewport(), Qt::LeftButton, {},
                      list->Grid->visualRect(list->Grid->model()->index(row(), logical)).center());
    ASSERT_EQ(agent->GetCurVisitor() ? agent->GetCurVisitor()->id : "", wren.id);

    // After the restart the visitor writes once more, the chat ends, and the visitor comes back.
    ASSERT_TRUE(service->Visitors().Say(wren.id, "Any-news-on-it?"));
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return ItemsHolding(v, "Any-news-on-it?") > 0; }, 10000));
    ASSERT_TRUE(service->Visitors().EndChat(wren.id, "op-alice"));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return v->currentChat == nullptr; }, 10000));
    ASSERT_TRUE(service->Visitors().StartChat(wren.id, "op-alice", "Back-about-order-77."));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return v->currentChat && HistoryAnswers(wren.id) == 2; }, 15000))
        << "the new chat asks for the history";
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return ItemsHolding(v, "Back-about-order-77.") > 0; }, 10000));
    // The second history's answer is taken in (it changes nothing the test could wait for).
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return log.Count("Info", "BusinessAgent::RestoreHistoryJson", "visitor " + wren.id) == 2; },
        10000));
    Quillmead::Vostrel::Test::Settle();  // and the transcript hears of it

    std::set<std::string> mids;
    for (const VChatItems* chat : v->pastChats) {
        ASSERT_TRUE(chat);
        EXPECT_TRUE(mids.insert(chat->mid).second) << "the earlier chat " << chat->mid << " is there twice";
    }
    for (const char* text : {"Where-is-order-77?", "It-was-paid-on-Monday.", "Any-news-on-it?"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(1u, ItemsHolding(v, text));
    }
    if (agent->GetCurVisitor() != v)
        QTest::mouseClick(list->Grid->viewport(), Qt::LeftButton, {},
                          list->Grid->visualRect(list->Grid->model()->index(row(), logical)).center());
    QString shown;
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            shown = Transcript(form);
            return shown.contains("Back-about-order-77.") && shown.contains("It-was-paid-on-Monday.");
        },
        15000))
        << shown.toStdString();
    for (const char* text :
         {"Where-is-order-77?", "It-was-paid-on-Monday.", "Any-news-on-it?", "Back-about-order-77."})
        EXPECT_EQ(1, shown.count(QString::fromUtf8(text))) << text << " in:\n" << shown.toStdString();
    QTest::qWait(100);  // the page paints what it holds: no sign to wait for
    MainFormTestKit::CheckAndGrab(&form, "returning-visitor-after-restart");
}

}  // namespace
}  // namespace Quillmead::Vostrel
