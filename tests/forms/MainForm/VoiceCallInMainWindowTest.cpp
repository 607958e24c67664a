#include "CallCenterCommands.h"
#include "Controls/TBalloonForCall.h"
#include "Controls/UnitRingForm.h"
#include "Frame/CallCenter/UnitCallCenterFrame.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "forms/NotifyManage.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;

// The stand-in's scripted call in the main window: the seat logs in from the call-center page,
// the call rings the ring card, its answer connects the call and shows the call page; once the
// operator turns to the visitors the call balloon shows the talk, and the hang-up turns it into
// after-call work.
TEST_F(MainWindowTest, AScriptedCallRingsTheCardAndTheBalloonFollowsIt) {
    testservice::CallCenterCommands::EnableScriptedCall(service->GetWorld(), 1);
    SignIn();
    ASSERT_TRUE(agent->CanUseCallCenter());
    TMainForm& form = Open();
    TCallCenterFrame* pane = form.CallCenterFrame1;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return pane->isLoggedIn; }, 60000))
        << "the seat logs in once the main window's pages have loaded";
    EXPECT_TRUE(agent->callCenterLoggedIn);
    ASSERT_TRUE(pane->ringForm);
    TRingForm* card = pane->ringForm;
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return card->isVisible() && !card->Sliding(); }, 15000));
    EXPECT_TRUE(pane->IsRinging());
    EXPECT_EQ(card->MainLine().toStdString(), "张先生");
    MainFormTestKit::CheckAndGrab(card, "mainwindow-call-ring-card");

    const QRect answer = card->ButtonRect(TRingForm::Answer);
    ASSERT_FALSE(answer.isEmpty());
    QTest::mouseClick(card, Qt::LeftButton, {}, answer.center());
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return pane->IsTalking(); }, 10000));
    EXPECT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return form.CurPageType == MAIN_PAGE_CALL_CENTER; }, 5000))
        << "answering shows the call page";
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !card->isVisible(); }, 5000));

    TBalloonForCall* balloon = NotifyManage::GetInstance()->CallBalloon();
    ASSERT_TRUE(balloon);
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return balloon->isVisible() && balloon->Kind() == TBalloonForCall::Talking; }, 5000))
        << "away from the call page the balloon shows the talk";
    MainFormTestKit::CheckAndGrab(balloon, "mainwindow-call-talking-balloon");

    testservice::CallCenterCommands::QueueEvent("CallHangOff", R"({"hangUpType":"1"})", 0);
    testservice::CallCenterCommands::QueueEvent("StartOrganization", "", 0);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return !pane->IsTalking() && pane->TimerOrganization.isActive(); }, 10000));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return balloon->isVisible() && balloon->Kind() == TBalloonForCall::WrapUp; }, 5000));
    MainFormTestKit::CheckAndGrab(balloon, "mainwindow-call-wrapup-balloon");
    testservice::CallCenterCommands::ClearEvents();
}

}  // namespace
}  // namespace Quillmead::Vostrel
