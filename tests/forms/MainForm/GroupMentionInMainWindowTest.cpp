// An @-mention in the main window, as run.sh shows it: the stand-in's scripted group chat of a
// channel comes to the operator, its members are fetched, the operator picks the chat in the
// list, types "@" and a letter in the input box, takes the member with Enter and sends; the
// message reaches the service with the mention.

#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "MainFormTestKit.h"
#include "SliceWait.h"
// clang-format off
#include "Component/TCRichEdit.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/VisitorChat/UnitAtListForm.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
// clang-format on
#include "model/Visitor.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

class GroupMentionInMainWindow : public MainFormTestKit::MainWindowTest {
protected:
    // The current visitor is cleared while the agent still exists, ahead of the base class's own
    // teardown. The null check covers a test that ended before there was an agent.
    void TearDown() override {
        if (agent) agent->CurVisitor = nullptr;
        MainWindowTest::TearDown();
    }
    // True when a request numbered `cmd`, at index `from` or later, contains `needle`. Query and
    // body are joined with "&", so it doesn't matter which of them carries the value. The text is
    // searched undecoded, so a needle must be written as it is encoded in the request.
    bool Asked(int cmd, const std::string& needle, size_t from = 0) const {
        const auto all = service->RecordedRequests();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].cmd == cmd && (all[i].rawQuery + "&" + all[i].body).find(needle) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(GroupMentionInMainWindow, TheScriptedGroupChatsMemberIsMentionedFromThePickerLayout) {
    service->SetPollPeriod(1);
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Polled(); }, 10000));
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    // The script up to the group chat's start.
    for (size_t i = 0; i < service->Script().StepCount(); ++i)
        if (service->Script().Step() == "channel-chat g-fans") break;
    const std::string id = "g-fans";
    TVisitorListFrame* list = form.VisitorListFrame1;
    // Position of the chat in the shown list, or -1 while it isn't there. It is worked out afresh
    // on each call, since rows can shift as visitors arrive.
    auto row = [&] {
        const std::vector<std::string> ids = list->ShownIds();
        auto at = std::find(ids.begin(), ids.end(), id);
        return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
    };
    // Both sides must agree before the click: the agent counts the chat as the operator's, and the
    // list has a row for it.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            Visitor* v = agent->GetVisitorByID(id);
            return v && v->IsChattingWithMe(false) && row() >= 0;
        },
        20000))
        << [&] {
               // Runs only when the wait fails, and then lists the state of every visitor the
               // agent knows.
               Visitor* v = agent->GetVisitorByID(id);
               std::string s = v ? "state " + std::to_string(v->state) + " mine " +
                                       std::to_string(v->IsChattingWithMe(false))
                                 : "absent";
               for (const auto& [k, w] : agent->VisitorMap) s += " " + k + ":" + std::to_string(w->state);
               return s + " row " + std::to_string(row());
           }();
    // Searches from the first request, because the members may have been fetched during the wait
    // above.
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Asked(3101, "room-fans"); }, 10000))
        << "members not fetched";

    // The operator picks the chat and writes to it.
    const int logical = list->Grid->horizontalHeader()->logicalIndex(list->GetHeaderIndex("访客ID"));
    // The model index needs a logical column, hence the conversion from the header's visual
    // position.
    QTest::mouseClick(list->Grid->viewport(), Qt::LeftButton, {},
                      list->Grid->visualRect(list->Grid->model()->index(row(), logical)).center());
    // With no current visitor the comparison is against an empty string, so the test fails here
    // instead of dereferencing null.
    ASSERT_EQ(agent->GetCurVisitor() ? agent->GetCurVisitor()->id : "", id);
    TVisitorChatInputFrame* input = form.VisitorChatInputFrame1;
    Quillmead::Component::TCRichEdit* box = input->RichEdit_MsgInput;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return box->isEnabled(); }, 5000));
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClicks(box, "ask @");
    TAtListForm* picker = input->AtListForm;
    ASSERT_TRUE(picker);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return picker->isVisible(); }, 5000));
    std::vector<std::string> names;
    for (const auto& m : picker->ShownItems()) names.push_back(m.nickName);
    EXPECT_EQ(names, (std::vector<std::string>{"ann", "bob"}));
    // The letter narrows the two names to one: "bob" contains it, "ann" does not.
    QTest::keyClicks(box, "b");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return picker->ShownItems().size() == 1; }, 5000));
    Quillmead::Vostrel::Test::Settle();  // the box repaints what was typed
    MainFormTestKit::CheckAndGrab(&form, "group-mention-picker");
    EXPECT_FALSE(LayoutCheck::Grab(picker, "group-mention-picker-list").isEmpty());
    EXPECT_FALSE(LayoutCheck::Grab(input, "group-mention-input").isEmpty());
    // With the picker open, Enter takes the member and closes the list; sending is the later
    // Ctrl+Enter.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(picker->isVisible());
    QTest::keyClicks(box, "please");
    // Taken just before sending, so that earlier requests can't satisfy the two checks below.
    const size_t from = service->RecordedRequests().size();
    QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return Asked(357, "room-fans-bob", from); }, 10000));
    // "%40" is the percent-encoded "@", as Asked compares undecoded text.
    EXPECT_TRUE(Asked(357, "%40bob", from));
    MainFormTestKit::CheckAndGrab(&form, "group-mention-sent");
}

}  // namespace
}  // namespace Quillmead::Vostrel
