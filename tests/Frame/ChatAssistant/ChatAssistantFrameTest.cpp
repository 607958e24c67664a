#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCPageTab.h"
#include "Controls/TCTabSheet.h"
#include "Frame/ChatAssistant/UnitChatAssistantFrame.h"
#include "Frame/ChatAssistant/UnitFUFFrame.h"
#include "Frame/ChatAssistant/UnitFUMFrame.h"
#include "agent/BusinessAgent.h"
#include "forms/TestApp.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "session/FunctionControl.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

class AssistantContainer : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        AppConfig::ResetForTest();
        agent = std::make_unique<BusinessAgent>();
        g_BusinessAgent = agent.get();
    }
    void TearDown() override {
        frame.reset();
        g_BusinessAgent = nullptr;
        agent.reset();
        AppConfig::ResetForTest();
    }
    void MakeFrame() {
        frame = std::make_unique<TChatAssistantFrame>();
        // The preview pages need the browser engine; these tests stay with the tabs.
        frame->FilesPane()->tmrFufLoadUrl.stop();
        frame->MaterialsPane()->tmrFUMLoadUrl.stop();
        frame->resize(340, 460);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    QStringList Captions() const {
        QStringList out;
        TCPageControl* tabs = frame->PageControl();
        for (int i = 0; i < tabs->GetPageCount(); ++i)
            if (tabs->GetPage(i)->Tab->isVisible()) out << tabs->GetPage(i)->GetFullCaption();
        return out;
    }
    TCTabSheet* Sheet(const QString& caption) const {
        TCPageControl* tabs = frame->PageControl();
        for (int i = 0; i < tabs->GetPageCount(); ++i)
            if (tabs->GetPage(i)->GetFullCaption() == caption) return tabs->GetPage(i);
        return nullptr;
    }
    void Layout(const QString& state) {
        EXPECT_EQ(LayoutCheck::Check(frame.get()), QStringList()) << state.toStdString();
        LayoutCheck::Grab(frame.get(), state);
    }

    std::unique_ptr<BusinessAgent> agent;
    std::unique_ptr<TChatAssistantFrame> frame;
};

using AssistantContainerLayout = AssistantContainer;

TEST_F(AssistantContainerLayout, FixedTabsInTheSavedOrderAndClicksSwitchPanes) {
    MakeFrame();
    EXPECT_EQ(Captions(), QStringList({"常用语", "常用链接", "常用文件", "常用素材"}));
    EXPECT_EQ(frame->PageControl()->ActivePage, Sheet("常用语"));
    Layout("assistant-replies");
    QTest::mouseClick(Sheet("常用文件")->Tab, Qt::LeftButton);
    EXPECT_EQ(frame->PageControl()->ActivePage, Sheet("常用文件"));
    EXPECT_TRUE(frame->FilesPane()->isVisible());
    Layout("assistant-files");
    QTest::mouseClick(Sheet("常用链接")->Tab, Qt::LeftButton);
    Layout("assistant-links");

    // The chat transcript asks for a tab by caption; an unknown caption changes nothing.
    CMsgCenter::GetInstance()->SendMsg(
        MSG_UI_SET_CHAT_ASSISTANT_ACTIVE_PAGE,
        std::make_shared<CNormalStringData>(MSG_UI_SET_CHAT_ASSISTANT_ACTIVE_PAGE, "常用素材"));
    EXPECT_EQ(frame->PageControl()->ActivePage, Sheet("常用素材"));
    Layout("assistant-materials");
    CMsgCenter::GetInstance()->SendMsg(
        MSG_UI_SET_CHAT_ASSISTANT_ACTIVE_PAGE,
        std::make_shared<CNormalStringData>(MSG_UI_SET_CHAT_ASSISTANT_ACTIVE_PAGE, "知识推荐"));
    EXPECT_EQ(frame->PageControl()->ActivePage, Sheet("常用素材"));

    // A saved order (one caption from another language matches nothing) applies at creation.
    frame.reset();
    AppConfig::GetGeneralConfig()->ChatAssistantTabOrder = "常用文件,Common replies,常用素材";
    MakeFrame();
    EXPECT_EQ(Captions(), QStringList({"常用文件", "常用素材", "常用语", "常用链接"}));
    EXPECT_EQ(frame->PageControl()->ActivePage, Sheet("常用语"));
}

TEST_F(AssistantContainer, MaterialsTabFollowsTheCompanySwitch) {
    MakeFrame();
    const auto announce = [] {
        CMsgCenter::GetInstance()->SendMsg(
            MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE,
            std::make_shared<CNormalPtrData>(MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE, nullptr));
    };
    announce();
    EXPECT_EQ(Captions(), QStringList({"常用语", "常用链接", "常用文件"}));
    auto codes = std::make_unique<FunctionControl>();
    codes->ApplyCodes({"11_20"}, {});
    agent->InstallFunctionControl(std::move(codes));
    announce();
    EXPECT_EQ(Captions(), QStringList({"常用语", "常用链接", "常用文件", "常用素材"}));

    // A page of another kind adds no tab here.
    ::KDynamicWebPageInfo other;
    other.type = DYNAMIC_PAGE_VISITOR_ACTIVITY;
    other.name = "Orders";
    CMsgCenter::GetInstance()->SendMsg(MSG_MY_DY_ADD_BUTTON,
                                       std::make_shared<CmyDyAddButton>(MSG_MY_DY_ADD_BUTTON, other));
    EXPECT_EQ(frame->PageControl()->GetPageCount(), 4);
}

}  // namespace
}  // namespace Quillmead::Vostrel
