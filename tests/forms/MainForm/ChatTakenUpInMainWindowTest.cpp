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

#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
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
    QTest::qWait(300);  // the history's answer is taken in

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
    QTest::qWait(100);
    MainFormTestKit::CheckAndGrab(&form, "chat-taken-up-after-restart");
}

}  // namespace
}  // namespace Quillmead::Vostrel
