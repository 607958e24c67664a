// The never-shown action frame: its texts, the send-key menu storing the operator's choice, and
// the copy actions putting the current visitor's data on the clipboard.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>

#include "Common/config/AppConfig.h"
#include "Common/config/HotKeyConfig.h"
#include "Frame/MainFrame/UnitMainActionFrame.h"
#include "MainFrameWorld.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {
namespace {

class ActionFrameTest : public mainframetest::MainFrameWorld {};

TEST_F(ActionFrameTest, WithoutALanguagePackEveryTextIsItsDefaultAndTheDesignedCaptionsAreReplaced) {
    TMainFormFrame frame;
    EXPECT_FALSE(frame.isVisible());
    const struct {
        QAction* action;
        const char* text;
        bool caption;
    } cases[] = {
        {frame.ActionCopyChatID, "复制对话ID", true},
        {frame.MenuItem_IsHideMainForm, "截图时隐藏Vostrel窗口", true},
        {frame.MenuItem_SendMsgAfterToNextVisiotr, "发送消息后切换对话", true},
        {frame.ActionChatInputMessageLogging, "历史对话", false},
        {frame.ActionChatInputSendFile, "传送文件", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.action->toolTip().toStdString(), c.text);
        if (c.caption) {
            EXPECT_EQ(c.action->text().toStdString(), c.text);
        }
    }
    EXPECT_TRUE(frame.MenuItem_IsHideMainForm->isChecked());
    EXPECT_TRUE(frame.MenuItem_Key_CtrlEnter1->isChecked());
}

TEST_F(ActionFrameTest, TheSendKeyMenuStoresTheChosenKeyAndTheSwitchAfterSending) {
    TMainFormFrame frame;
    HotKeyConfig* keys = AppConfig::GetHotKeyConfig();
    // The menu's items, as the operator clicks them.
    frame.MenuItem_Key_Enter1->trigger();
    EXPECT_EQ(keys->SendMsgStyle, 0);
    EXPECT_TRUE(frame.MenuItem_Key_Enter1->isChecked());
    EXPECT_FALSE(frame.MenuItem_Key_CtrlEnter1->isChecked()) << "one send key at a time";
    frame.MenuItem_Key_CtrlEnter1->trigger();
    frame.MenuItem_Key_CtrlEnter1->trigger();  // already checked: stays, writes 1 again
    EXPECT_TRUE(frame.MenuItem_Key_CtrlEnter1->isChecked());
    EXPECT_EQ(keys->SendMsgStyle, 1);
    const bool before = frame.MenuItem_SendMsgAfterToNextVisiotr->isChecked();
    frame.MenuItem_SendMsgAfterToNextVisiotr->trigger();
    EXPECT_EQ(keys->IsAutoToWaitForLongest, !before);
    frame.MenuItem_SendMsgAfterToNextVisiotr->trigger();
    EXPECT_EQ(keys->IsAutoToWaitForLongest, before);
}

TEST_F(ActionFrameTest, TheCopyActionsCopyTheCurrentVisitorsDataAndNothingWithoutOne) {
    TMainFormFrame frame;
    frame.SetAgent(agent.get());
    QApplication::clipboard()->setText(QStringLiteral("before"));
    frame.ActionCopyIP->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before")) << "no current visitor: nothing";
    Visitor& visitor = *agent->VisitorMap.GetOrCreate("v-copy");
    visitor.ip = "10.1.2.3";
    agent->SetCurVisitor(&visitor);
    frame.ActionCopyIP->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("10.1.2.3"));
    frame.ActionCopyVName->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), visitor.GetDisplayName());
    agent->SetCurVisitor(nullptr);
}

}  // namespace
}  // namespace Quillmead::Vostrel
