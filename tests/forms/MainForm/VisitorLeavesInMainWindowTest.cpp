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
    TVisitorListFrame* list = form.VisitorListFrame1;
    auto row = [&] {
        const std::vector<std::string> ids = list->ShownIds();
        const auto at = std::find(ids.begin(), ids.end(), vera.id);
        return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
    };
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return row() >= 0; }, 15000));
    const int logical = list->Grid->horizontalHeader()->logicalIndex(list->GetHeaderIndex("访客ID"));
    QTest::mouseClick(list->Grid->viewport(), Qt::LeftButton, {},
                      list->Grid->visualRect(list->Grid->model()->index(row(), logical)).center());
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
