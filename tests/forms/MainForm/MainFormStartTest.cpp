// The main window from a good sign-in to its teardown: the server's messages are polled only once
// the window is on screen, every event of its table reaches it while it lives and none after, a
// payload of the wrong class is dropped with a log line naming the handler.

#include <QTest>

#include "LogCapture.h"
#include "MainFormTestKit.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;

TEST_F(MainWindowTest, ServerMessagesArePolledOnlyAfterTheFirstShow) {
    SignIn();
    service->ClearRecordedRequests();
    TMainForm& form = Open(false);
    QTest::qWait(1500);
    EXPECT_FALSE(Polled()) << "no poll before the window is shown";
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Polled(); }, 10000)) << "the first poll follows the first show";
}

TEST_F(MainWindowTest, EveryEventOfTheTableIsRegisteredWhileTheWindowLivesAndWithdrawnAfter) {
    const std::vector<int> ids = TMainForm(agent).MsgHandlerIds();
    ASSERT_FALSE(ids.empty());
    // What else listens (the frames of a window too) is counted before and after.
    std::vector<size_t> before;
    for (int id : ids) before.push_back(CMsgCenter::GetInstance()->ListenerCount(id));
    Open(false);
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_GT(CMsgCenter::GetInstance()->ListenerCount(ids[i]), before[i]) << MsgIdName(ids[i]);
    window.reset();
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(CMsgCenter::GetInstance()->ListenerCount(ids[i]), before[i]) << MsgIdName(ids[i]);
    // Nothing reaches a destroyed window: an event of its table after it is gone is harmless.
    CMsgCenter::GetInstance()->SendMsg(MSG_SET_PANEL_VOICE_VISIBLE,
                                       std::make_shared<CNormalBoolData>(MSG_SET_PANEL_VOICE_VISIBLE, true));
}

TEST_F(MainWindowTest, APayloadOfTheWrongClassIsDroppedWithALineNamingTheHandler) {
    TMainForm& form = Open(false);
    LogCapture log;
    const bool voiceBefore = form.PanelVoice->isVisibleTo(&form);
    // 14 carries a bool; an int payload under its id must change nothing.
    CMsgCenter::GetInstance()->SendMsg(MSG_SET_PANEL_VOICE_VISIBLE,
                                       std::make_shared<CNormalIntData>(MSG_SET_PANEL_VOICE_VISIBLE, 1));
    EXPECT_EQ(form.PanelVoice->isVisibleTo(&form), voiceBefore);
    EXPECT_TRUE(log.Has("Error", "TMainForm::HandleSetPanelVoiceVisibleMsg", "ptrData == NULL"));
    // The right class works, and the id is read from the payload.
    CMsgCenter::GetInstance()->SendMsg(MSG_ID_50,
                                       std::make_shared<CNormalBoolData>(MSG_SET_PANEL_VOICE_VISIBLE, true));
    EXPECT_TRUE(form.PanelVoice->isVisibleTo(&form));
}

}  // namespace
}  // namespace Quillmead::Vostrel
