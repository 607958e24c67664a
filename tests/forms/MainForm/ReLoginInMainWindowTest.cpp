// A lost connection in the main window: the operator's chat keeps its visitor and its box open for
// typing while the strip counts down; after the re-login the same chat goes on with its
// transcript, what the visitor wrote meanwhile, and the text typed during the loss.

#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "MainFormTestKit.h"
#include "SliceWait.h"
// clang-format off
#include "Component/TCRichEdit.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
// clang-format on
#include "model/ChatItem.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

using testservice::FaultKind;
using testservice::FaultRule;

// Items of the chat holding the text (written without blanks, which the items keep as markup).
size_t ItemsHolding(const VChatItems* chat, const std::string& text) {
    size_t n = 0;
    for (const auto& item : chat->items)
        if (item && item->ToJson(false).find(text) != std::string::npos) ++n;
    return n;
}

class ReLoginInMainWindow : public MainFormTestKit::MainWindowTest {
protected:
    void TearDown() override {
        if (agent) agent->CurVisitor = nullptr;
        MainWindowTest::TearDown();
    }
};

TEST_F(ReLoginInMainWindow, TheCutChatKeepsItsVisitorTranscriptAndTypedTextOverTheReLoginLayout) {
    service->SetPollPeriod(1);
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Polled(); }, 10000));
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    testservice::VisitorProfile anna;
    anna.id = "v-back";
    anna.name = "Anna Back";
    ASSERT_TRUE(service->Visitors().Arrive(anna));
    ASSERT_TRUE(service->Visitors().StartChat("v-back", "op-alice", ""));
    ASSERT_TRUE(service->Visitors().Say("v-back", "parcel-1042"));
    TVisitorListFrame* list = form.VisitorListFrame1;
    auto row = [&] {
        const std::vector<std::string> ids = list->ShownIds();
        auto at = std::find(ids.begin(), ids.end(), std::string("v-back"));
        return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
    };
    Visitor* v = nullptr;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            v = agent->GetVisitorByID("v-back");
            return v && v->IsChattingWithMe(false) && v->currentChat &&
                   ItemsHolding(v->currentChat, "parcel-1042") == 1 && row() >= 0;
        },
        20000));
    VChatItems* chat = v->currentChat;

    // The operator picks the chat and begins an answer.
    const int logical = list->Grid->horizontalHeader()->logicalIndex(list->GetHeaderIndex("访客ID"));
    QTest::mouseClick(list->Grid->viewport(), Qt::LeftButton, {},
                      list->Grid->visualRect(list->Grid->model()->index(row(), logical)).center());
    ASSERT_EQ(agent->GetCurVisitor(), v);
    Quillmead::Component::TCRichEdit* box = form.VisitorChatInputFrame1->RichEdit_MsgInput;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return box->isEnabled(); }, 5000));
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClicks(box, "Still checking");

    // The poll comes back empty and the service refuses the re-logins for a while.
    service->AddFault(FaultRule::Command(301, FaultKind::HttpStatus).WithStatus(502));
    service->AddFault(FaultRule::Command(303, FaultKind::EmptyBody, 1));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return form.pnlReserve->isVisible(); }, 10000));
    ASSERT_EQ(VisitorState::Ended, v->state);
    QTest::keyClicks(box, " parcel 1042");
    // The input's state timer and the list's refresh run meanwhile.
    QTest::qWait(1500);
    EXPECT_TRUE(box->isEnabled()) << "the box stays open for typing during the loss";
    EXPECT_EQ(box->toPlainText(), "Still checking parcel 1042");
    ASSERT_EQ(agent->GetVisitorByID("v-back"), v) << "the list's refresh keeps the cut chat's visitor";
    Quillmead::Vostrel::Test::Settle();
    MainFormTestKit::CheckAndGrab(&form, "relogin-connection-lost");

    ASSERT_TRUE(service->Visitors().Say("v-back", "still-there?"));
    service->ClearFaults();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !form.pnlReserve->isVisible(); }, 15000))
        << "the session is back";
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            return v->currentChat == chat && v->IsChattingWithMe(false) && ItemsHolding(chat, "still-there?");
        },
        10000))
        << "the same chat goes on";
    QTest::qWait(700);  // the input's state timer
    EXPECT_EQ(1u, ItemsHolding(chat, "parcel-1042")) << "the transcript before the loss is kept";
    EXPECT_EQ(1u, ItemsHolding(chat, "still-there?")) << "what came meanwhile arrives once";
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(box->toPlainText(), "Still checking parcel 1042") << "what was typed is kept";
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return row() >= 0; }, 5000))
        << "the chat is listed again";
    Quillmead::Vostrel::Test::Settle();
    MainFormTestKit::CheckAndGrab(&form, "relogin-back");
}

}  // namespace
}  // namespace Quillmead::Vostrel
