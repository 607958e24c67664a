// The company, group and personal canned-reply pages against the stand-in service: saving
// uploads the edited list (406) and the page reports the outcome; nothing unchanged or invalid
// goes up; the group page lists the operator's groups under their headings and edits the chosen
// group's replies; save-all saves only what changed.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "CannedEditorKit.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Controls/UnitListBoxFrame.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "FaultRule.h"
#include "Frame/CannedContent/UnitCompanyFaqManageFrame.h"
#include "Frame/CannedContent/UnitGrouplFaqManageFrame.h"
#include "Frame/CannedContent/UnitPersonalFaqManageFrame.h"
#include "SliceWait.h"
#include "XvDownMessage/Knowledge/GroupFAQ.h"
#include "XvUpCommand/Knowledge/MsgHelper.h"
#include "XvUpCommand/Knowledge/MsgHelperTestAccess.h"
#include "agent/AgentServiceWorld.h"
#include "runtime/Listener.h"

namespace Quillmead::Vostrel {
namespace {

using cannedtest::Boxes;
using cannedtest::ClickNode;
using cannedtest::Fill;
using cannedtest::MakeList;
using cannedtest::TypeInto;

// A group list: per group its kind, id, name and content description.
struct GroupSpec {
    // Kind 0 is listed under the heading 在线组 and kind 1 under 呼叫组; an upload for the group carries
    // the same number as its skillType.
    int type;
    std::string id, name;
    std::vector<std::string> content;
};

// Builds the shape the group page reads: one root, one container folder in it, and one folder per
// group inside the container. The raw pointers point into the tree, which the returned list keeps
// alive. The container's own name does not appear among the page's rows.
std::shared_ptr<GroupFAQ> MakeGroups(const std::vector<GroupSpec>& groups) {
    auto list = std::make_shared<GroupFAQ>();
    list->roots.push_back(std::make_unique<FAQDirItem>());
    FAQDirItem* container = list->roots.front()->AddDir();
    container->na = "skills";
    for (const GroupSpec& g : groups) {
        FAQDirItem* dir = container->AddDir();
        dir->na = g.name;
        dir->id = g.id;
        dir->skillType = g.type;
        Fill(*dir, g.content);
    }
    return list;
}

class ReplyPages : public agenttest::AgentServiceWorld {
protected:
    // The base SetUp comes before the last two lines because the agent is used there.
    void SetUp() override {
        TestApp();
        AppConfigTestAccess::Reset();
        agenttest::AgentServiceWorld::SetUp();
        // The divisor is shared state that outlives the fixture, so TearDown puts it back to 1.
        MsgHelperTestAccess::SetTimeoutDivisor(20);
        agent->LoginOperator->type = OperatorType::Administrator;
    }
    // The page goes first, while the agent, the service and the loop still exist. The short pump
    // then lets work that was already queued run before the base takes those down.
    void TearDown() override {
        page.reset();
        Pump(30);
        MsgHelperTestAccess::SetTimeoutDivisor(1);
        agenttest::AgentServiceWorld::TearDown();
    }
    // Runs the agent's pending loop work before each check, since a condition that depends on an
    // answer could not come true otherwise. Gives up after ms.
    bool WaitFor(const std::function<bool()>& condition, int ms = 5000) {
        return Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                loop.ProcessPending();
                return condition();
            },
            ms);
    }
    // The condition is false on purpose, so this keeps the loop running for the whole of ms. It
    // serves checks that something does not happen.
    void Pump(int ms) {
        (void)Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                loop.ProcessPending();
                return false;
            },
            ms);
    }
    // The fixture owns the page; the returned pointer, typed for the page's own members, is good
    // until page is reset. A second call builds the new page before the old one is deleted, so a
    // test that wants one at a time resets page first.
    template <typename Page>
    Page* Show() {
        auto* p = new Page();
        page.reset(p);
        p->resize(815, 553);
        p->show();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
        return p;
    }
    // Counts over all requests recorded so far, so a test compares totals and not what a single
    // click added.
    size_t Uploads() const {
        size_t n = 0;
        for (const auto& r : service.RecordedRequests()) n += r.cmd == 406;
        return n;
    }
    // Both buttons are looked up through page at each call, so Show must have run before.
    QPushButton* Save() const { return page->FaqManageFrame1->PopupBottomFrame1->ButtonConfirm; }
    QPushButton* Reset() const { return page->FaqManageFrame1->PopupBottomFrame1->ButtonCancel; }

    Boxes boxes;
    std::unique_ptr<TFaqPageFrame> page;
};

TEST_F(ReplyPages, TheCompanyPageUploadsItsEditsAndReportsTheOutcome) {
    // The & and < in the replies, and the quotes typed below, are characters that XML text or
    // attributes must escape.
    agent->FaqMsg = MakeList<FAQ>({"R:Hello=Hi & welcome", "D:Orders", "R:Late=Sorry <3", "/"});
    Show<TCompanyFaqManageFrame>();
    QTest::mouseClick(Save(), Qt::LeftButton);
    EXPECT_EQ(boxes.Last(), "您未做任何修改!");
    EXPECT_EQ(Uploads(), 0u);

    ClickNode(page->FaqManageFrame1, "Late");
    TypeInto(page->FaqManageFrame1->Memo_FAQTitle, "Late \"parcel\"");
    // Taken before the click, so that the uploaded file can be compared with exactly what the
    // editor held when it was saved.
    const std::string xml = page->FaqManageFrame1->GetItemsXml();
    QTest::mouseClick(Save(), Qt::LeftButton);
    // Busy: save waits for the answer, the company page's reset stays usable.
    EXPECT_FALSE(Save()->isEnabled());
    EXPECT_TRUE(Reset()->isEnabled());
    auto upload = AwaitCommand(406);
    ASSERT_TRUE(upload);
    // Type 1 with an empty skillId and skillType 0 marks the company list; the group page sends 2
    // with the group's own id and kind.
    EXPECT_EQ(upload->Param("faqType"), "1");
    EXPECT_EQ(upload->Param("skillId"), "");
    EXPECT_EQ(upload->Param("skillType"), "0");
    // Waiting for the box first ensures the upload is finished before the stored file is read.
    ASSERT_TRUE(WaitFor([&] { return boxes.Last() == "常用语设置成功"; })) << boxes.Last();
    EXPECT_EQ(service.UploadedFiles().back().content, xml);
    EXPECT_NE(xml.find("Late &quot;parcel&quot;"), std::string::npos) << xml;
    EXPECT_TRUE(Save()->isEnabled());
    EXPECT_FALSE(page->IsModified());
    // The successful save made the edited list the new baseline, so a second click counts as
    // unchanged and the total stays at one.
    QTest::mouseClick(Save(), Qt::LeftButton);
    EXPECT_EQ(boxes.Last(), "您未做任何修改!");
    EXPECT_EQ(Uploads(), 1u);
}

TEST_F(ReplyPages, AFailedUploadKeepsTheEditsForTheNextTry) {
    agent->PersonFaqMsg = MakeList<PersonFAQ>({"R:Mine=my text"});
    Show<TPersonalFaqManageFrame>();
    // The fault is set on 348, not on the 406 that carries the file, and it is enough to make the
    // whole save fail.
    service.AddFault(testservice::FaultRule::Command(348, testservice::FaultKind::HttpStatus));
    ClickNode(page->FaqManageFrame1, "Mine");
    TypeInto(page->FaqManageFrame1->Memo_FAQ, "changed");
    QTest::mouseClick(Save(), Qt::LeftButton);
    EXPECT_FALSE(Save()->isEnabled());
    EXPECT_FALSE(Reset()->isEnabled());  // the personal page waits with both
    ASSERT_TRUE(WaitFor([&] { return boxes.Last() == "个人常用语设置失败,请重试"; })) << boxes.Last();
    // A failure leaves the page modified and both buttons usable, so the operator can simply press
    // save again.
    EXPECT_TRUE(page->IsModified());
    EXPECT_TRUE(Save()->isEnabled());
    EXPECT_TRUE(Reset()->isEnabled());
    // A click on the counter reloads the saved list, as reset does.
    QTest::mouseClick(page->FaqManageFrame1->advpnlDispalyWordsCount, Qt::LeftButton);
    EXPECT_FALSE(page->IsModified());
}

TEST_F(ReplyPages, InvalidListsAndSaveAllRequests) {
    agent->FaqMsg = MakeList<FAQ>({});
    Show<TCompanyFaqManageFrame>();
    // Nothing was edited here either, yet the last box is the one about an empty list and not the
    // one about no changes.
    QTest::mouseClick(Save(), Qt::LeftButton);
    EXPECT_EQ(boxes.Last(), "常用语: 不能上传空常用语，请重新编辑后上传");
    // The first page is gone before the agent's list is replaced, so it never sees the second
    // list.
    page.reset();

    agent->FaqMsg = MakeList<FAQ>({"D:Kept", "R:x=y", "/"});
    Show<TCompanyFaqManageFrame>();
    boxes.Clear();
    agent->GetListener().OnSaveAllConfig();  // nothing changed: nothing happens
    EXPECT_TRUE(boxes.shown.empty());
    ClickNode(page->FaqManageFrame1, "Kept");
    TypeInto(page->FaqManageFrame1->Memo_FAQTitle, "Renamed");
    agent->GetListener().OnSaveAllConfig();
    agent->GetListener().OnSaveAllConfig();  // while the first is under way: no second upload
    ASSERT_TRUE(WaitFor([&] { return boxes.Last() == "常用语设置成功"; })) << boxes.Last();
    // Gives a late second upload time to show up before the total is checked.
    Pump(100);
    EXPECT_EQ(Uploads(), 1u);
}

TEST_F(ReplyPages, TheGroupPageEditsTheChosenGroup) {
    agent->GroupFaqMsg = MakeGroups({{0, "11", "Sales", {"R:s=sales reply"}},
                                     {0, "2", "Support", {"R:t=support reply"}},
                                     {1, "7", "Hotline", {"R:h=hotline reply"}}});
    auto* groups = Show<TGrouplFaqManageFrame>();
    QListWidget* list = groups->ListBoxFrame1->ListBoxInternal;
    QStringList rows;
    for (int r = 0; r < list->count(); ++r) rows << list->item(r)->text();
    EXPECT_EQ(rows, QStringList({"在线组", "Sales", "Support", "呼叫组", "Hotline"}));
    // Headings take up rows too: 0 is a heading, 1 Sales, 2 Support, 3 a heading, 4 Hotline. The
    // page therefore opens on row 1, the first real group.
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(cannedtest::Shown(groups->FaqManageFrame1->Model), QStringList({"s"}));

    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list itself.
    auto clickRow = [&](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        Quillmead::Vostrel::Test::Settle();
    };
    clickRow(3);  // a heading: the selection goes back, the editor stays
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(cannedtest::Shown(groups->FaqManageFrame1->Model), QStringList({"s"}));
    clickRow(4);
    EXPECT_EQ(cannedtest::Shown(groups->FaqManageFrame1->Model), QStringList({"h"}));
    QTest::keyClick(list, Qt::Key_Up);  // the keyboard does not move the list
    EXPECT_EQ(list->currentRow(), 4);

    ClickNode(groups->FaqManageFrame1, "h");
    TypeInto(groups->FaqManageFrame1->Memo_FAQ, "new hotline reply");
    QTest::mouseClick(Save(), Qt::LeftButton);
    auto upload = AwaitCommand(406);
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->Param("faqType"), "2");
    // Id 7 and kind 1 are those of Hotline, the group chosen at row 4, which shows that the upload
    // follows the selection.
    EXPECT_EQ(upload->Param("skillId"), "7");
    EXPECT_EQ(upload->Param("skillType"), "1");
    ASSERT_TRUE(WaitFor([&] { return boxes.Last() == "组内常用语设置成功"; })) << boxes.Last();
    EXPECT_NE(service.UploadedFiles().back().content.find("new hotline reply"), std::string::npos);
}

TEST_F(ReplyPages, AnOperatorWithoutGroupsSeesTheBlankPage) {
    auto* groups = Show<TGrouplFaqManageFrame>();
    EXPECT_TRUE(groups->PnlBlankPages->isVisible());
    EXPECT_FALSE(groups->PnlDisplayPages->isVisible());
    EXPECT_EQ(groups->Label1->text(), "暂无所在分组，请到【客服管理】-【账号管理】中添加本人所在组");
    // The group list arrives: the page shows it.
    agent->GroupFaqMsg = MakeGroups({{0, "3", "Only", {"R:o=only"}}});
    // The agent holds the list before the raw pointer to it is passed on, so the pointer stays
    // valid after the call.
    agent->OnGroupFaqInfoComing(agent->GroupFaqMsg.get());
    EXPECT_TRUE(groups->PnlDisplayPages->isVisible());
    EXPECT_EQ(groups->ListBoxFrame1->ListBoxInternal->currentRow(), 1);
}

}  // namespace
}  // namespace Quillmead::Vostrel
