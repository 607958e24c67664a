// A visitor in a chat with the operator leaves it: what the operator had typed is kept for that
// visitor, as on a switch to another chat, and the visitor stays the one in front.

#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QWebEngineView>
#include <algorithm>

#include "Common/config/AppConfig.h"
#include "Common/config/EvalueConfig.h"
#include "Component/RichEditData.h"
#include "Component/TCRichEdit.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "MainFormTestKit.h"
#include "PageEval.h"
#include "SliceWait.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {
namespace {

class VisitorLeavesInMainWindow : public MainFormTestKit::MainWindowTest {
protected:
    void TearDown() override {
        if (agent) agent->CurVisitor = nullptr;
        MainWindowTest::TearDown();
    }
};

TEST_F(VisitorLeavesInMainWindow, TheDraftIsKeptForTheVisitor) {
    service->SetPollPeriod(1);
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    testservice::VisitorProfile vera;
    vera.id = "v-vera";
    vera.name = "Vera";
    ASSERT_TRUE(service->Visitors().Arrive(vera));
    ASSERT_TRUE(service->Visitors().StartChat(vera.id, "op-alice", "Hello, my parcel is late."));
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, vera.id));
    ASSERT_EQ(agent->GetCurVisitor() ? agent->GetCurVisitor()->id : "", vera.id);
    auto* input = form.VisitorChatInputFrame1->RichEdit_MsgInput;
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return input->isEnabled() && input->isVisible(); }, 5000));

    QTest::mouseClick(input->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClicks(input, "Let me check the tracking");
    ASSERT_EQ(input->toPlainText(), "Let me check the tracking");

    ASSERT_TRUE(service->Visitors().Leave(vera.id));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            Visitor* v = agent->GetVisitorByID(vera.id);
            return v && !v->IsChatting();
        },
        15000));
    QTest::qWait(1200);  // two rounds of the input's state rules
    Visitor* v = agent->GetVisitorByID(vera.id);
    ASSERT_NE(v, nullptr) << "the visitor of an ended chat stays listed";
    EXPECT_EQ(agent->GetCurVisitor(), v);
    MainFormTestKit::CheckAndGrab(&form, "visitor-left-draft-kept");

    // What was typed is the visitor's saved input, as on a switch to another chat.
    Quillmead::Component::TCRichEdit probe;
    Quillmead::Component::SetDataToCRichEdit(&probe, v->inputContent);
    EXPECT_EQ(probe.toPlainText(), "Let me check the tracking");
}

using MainFormTestKit::Eval;

// The transcript's newest line as the operator sees it: its text, and whether it shows whole.
struct NewestLine {
    QString text;
    bool whole = false;
};
NewestLine Newest(QWebEngineView* view) {
    const QVariantList r =
        Eval(view,
             "(function(){var all=document.querySelectorAll('.chatItem');if(!all.length)return ['',false];"
             "var e=all[all.length-1],b=e.getBoundingClientRect();"
             "return [e.textContent,b.height>0&&b.top>=0&&b.bottom<=window.innerHeight];})()")
            .toList();
    return r.size() == 2 ? NewestLine{r[0].toString(), r[1].toBool()} : NewestLine{};
}

TEST_F(VisitorLeavesInMainWindow, AReturningVisitorsNewestLineShowsWholeAtTheTranscriptsBottom) {
    service->SetPollPeriod(1);
    AppConfig::GetEvalueConfig()->IsViewInstantTyping = true;  // the typing preview under the transcript
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    QWebEngineView* transcript = form.TVisitorChatDisplayFrame1->chrmChatDisplay->ChromeWindow;
    testservice::VisitorProfile vera;
    vera.id = "v-vera";
    vera.name = "Vera";
    ASSERT_TRUE(service->Visitors().Arrive(vera));
    ASSERT_TRUE(service->Visitors().StartChat(vera.id, "op-alice", "Hello, a question."));
    // While a visitor is away, the operator stays on the ended chat or goes on to another one.
    for (bool movesOn : {false, true}) {
        testservice::VisitorProfile rita;
        rita.id = movesOn ? "v-rita-2" : "v-rita";
        rita.name = "Rita";
        const std::string what = movesOn ? "after another chat" : "in front all along";
        ASSERT_TRUE(service->Visitors().Arrive(rita));
        ASSERT_TRUE(service->Visitors().StartChat(rita.id, "op-alice", "Hello, a question."));
        // Rita says more than the transcript shows at once.
        ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, rita.id));
        for (int i = 1; i <= 16; ++i)
            ASSERT_TRUE(service->Visitors().Say(rita.id, "Line " + std::to_string(i)));
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] { return Newest(transcript).text.contains("Line 16") && Newest(transcript).whole; }, 20000))
            << what;
        ASSERT_TRUE(service->Visitors().Leave(rita.id));
        ASSERT_TRUE(
            Quillmead::Vostrel::Test::WaitUntil([&] { return !form.Panel_InstantMsg->isVisible(); }, 15000))
            << what << ": the ended chat has no typing preview";
        if (movesOn) {
            ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, vera.id));
            ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
                [&] { return Newest(transcript).text.contains("Hello"); }, 20000));
        }
        // She comes back and writes again.
        ASSERT_TRUE(service->Visitors().Arrive(rita));
        ASSERT_TRUE(
            service->Visitors().StartChat(rita.id, "op-alice", "Sorry, my train went into a tunnel."));
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                Visitor* v = agent->GetVisitorByID(rita.id);
                return v && v->IsChatting();
            },
            15000));
        if (movesOn) {
            ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, rita.id));
        }
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] { return Newest(transcript).text.contains("tunnel") && form.Panel_InstantMsg->isVisible(); },
            20000))
            << what << ": the transcript shows her new line, the typing preview under it";
        // Once the panes below the transcript have settled, her line shows whole at its bottom.
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Newest(transcript).whole; }, 5000))
            << what << ": the newest line lies below the transcript's edge"
            << Eval(transcript,
                    "window.chatRecordCalls.slice(-12).join('\\n') + ' scrollY=' + window.scrollY + ' h=' + "
                    "window.innerHeight + ' sh=' + document.documentElement.scrollHeight")
                   .toString()
                   .toStdString();
        MainFormTestKit::CheckAndGrab(&form, QStringLiteral("returning-visitor-newest-line-%1").arg(movesOn));
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
