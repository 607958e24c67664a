// The AI fill's strips in the real-time evaluation pane: what the operator sees as results
// arrive, and what their clicks send to the stand-in.

#include <QPushButton>

#include "AI/UnitAiAutoInput.h"
#include "Frame/AI/AiAutoInputTestAccess.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/Evaluation/UnitRTChatEvaluateFrame.h"
#include "Frame/MainFrame/MainFrameWorld.h"
#include "model/Visitor.h"
#include "runtime/MsgData.h"

namespace mainframetest {
namespace {

// Puts a chatting visitor in front of a shown evaluation pane, so a test only has to send results
// and click. Each test gets a new pane, and with it new strips.
class AiStripsPaneWorld : public MainFrameWorld {
protected:
    void SetUp() override {
        MainFrameWorld::SetUp();
        SetSwitches({"133_2"}, {});  // the company's chat summary, with which the AI fills in
        // The dismissal is a global that outlives the pane, so it is cleared before and after each
        // test; otherwise the confirmation would stay hidden in whichever test ran next.
        AiAutoInputTestAccess::ResetConfirmDismissed();
        visitor = AddVisitor("va", "web");
        visitor->msgId = "chat-va";
        visitor->state = 2;
        agent->CurVisitor = visitor;
        pane = std::make_unique<TRTChatEvaluateFrame>();
        pane->resize(380, 640);
        pane->show();
        CMsgCenter::GetInstance()->SendMsg(MSG_ID_106, std::make_shared<CData>(MSG_ID_106));
        Settle(10);
    }
    void TearDown() override {
        // The pane goes first, while the current visitor and the rest of the world it was built on
        // still exist.
        pane.reset();
        agent->CurVisitor = nullptr;
        AiAutoInputTestAccess::ResetConfirmDismissed();
        MainFrameWorld::TearDown();
    }
    // Sends one result under the same visitor and chat ids that SetUp gave the visitor, then
    // settles so that the strips can be checked directly afterwards. The status fills two
    // neighbouring parameters.
    void Result(int kind, int status) {
        CMsgCenter::GetInstance()->SendMsg(
            MSG_AI_AUTO_INPUT_RESULT_PARAM,
            std::make_shared<CAiAutoInputResultParam>(MSG_AI_AUTO_INPUT_RESULT_PARAM, "va", "chat-va", kind,
                                                      status, status, std::vector<std::string>{"summary"}));
        Settle(10);
    }

    Visitor* visitor = nullptr;
    std::unique_ptr<TRTChatEvaluateFrame> pane;
};

using AiStripsPaneLayout = AiStripsPaneWorld;

TEST_F(AiStripsPaneLayout, ResultsShowTheStripsAndTheirClicksReachTheService) {
    ASSERT_TRUE(pane->AiAutoInputBtn1->isVisibleTo(pane.get()));
    Result(2, 2);
    ASSERT_TRUE(pane->AiStrips);
    // Both pointers are used to the end of the test, across several results, so the pane has to
    // reuse its strips and not make new ones.
    TAIAutoInputToolTip* status = pane->AiStrips->Status();
    TAIAutoInputToolTip* confirm = pane->AiStrips->Confirm();
    EXPECT_TRUE(status->isVisible());
    EXPECT_FALSE(confirm->isVisible());
    EXPECT_TRUE(status->Animating());
    // The confirmation is still hidden here, but its place must already be right.
    EXPECT_LT(confirm->geometry().bottom(), pane->button_Submit->mapTo(pane.get(), QPoint(0, 0)).y())
        << "the strips leave the submit button free";
    EXPECT_EQ(status->x(), 18);
    // A pane 380 wide gives a strip of 340: 18 free on the left and 22 on the right.
    EXPECT_EQ(status->width(), pane->width() - 40);
    EXPECT_EQ(Faults(pane.get()), "");
    LayoutCheck::Grab(pane.get(), "rt-evaluation-ai-filling");

    // Cancel: the running request is cancelled at the service, the strips go.
    const size_t before = service.RecordedRequests().size();
    // The requests were counted before the click, so the wait for 3126 starts behind those already
    // recorded.
    QTest::mouseClick(status, Qt::LeftButton, {}, status->Layout().cancelRect.center());
    EXPECT_FALSE(status->isVisible());
    auto cancel = AwaitCommand(3126, before);
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->Param("visitorID"), "va");

    // Filled: the status and the confirmation; "got it" dismisses the notice for good.
    Result(2, 1);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->State(), 1);
    EXPECT_TRUE(confirm->isVisible());
    EXPECT_FALSE(confirm->geometry().intersects(status->geometry()));
    EXPECT_EQ(Faults(pane.get()), "");
    LayoutCheck::Grab(pane.get(), "rt-evaluation-ai-filled");
    const size_t mark = service.RecordedRequests().size();
    QTest::mouseClick(confirm, Qt::LeftButton, {}, confirm->Layout().confirmRect.center());
    EXPECT_FALSE(confirm->isVisible());
    EXPECT_TRUE(AwaitCommand(3130, mark));
    // The same result as before the dismissal, so only the remembered dismissal can keep the
    // confirmation hidden.
    Result(2, 1);
    EXPECT_FALSE(confirm->isVisible()) << "a dismissed confirmation stays away";
    // Closing the status strip; status 5 hides whatever shows.
    QTest::mouseClick(status, Qt::LeftButton, {}, status->Layout().closeRect.center());
    EXPECT_FALSE(status->isVisible());
    // Unlike the confirmation, a closed status strip is not remembered: the next result shows it
    // again.
    Result(2, 3);
    EXPECT_TRUE(status->isVisible());
    Result(2, 5);
    EXPECT_FALSE(status->isVisible());
}

}  // namespace
}  // namespace mainframetest
