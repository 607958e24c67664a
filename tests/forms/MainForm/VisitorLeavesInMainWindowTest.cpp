// A visitor in a chat with the operator leaves it: what the operator had typed is kept for that
// visitor, as on a switch to another chat, and the visitor stays the one in front.

#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "Component/RichEditData.h"
#include "Component/TCRichEdit.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "MainFormTestKit.h"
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

}  // namespace
}  // namespace Quillmead::Vostrel
