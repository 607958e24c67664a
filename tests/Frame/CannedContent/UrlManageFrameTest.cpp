// The common-link page as an operator uses it: the tree it fills and the untrimmed search, the
// buttons and editors per node, leaving a node without a title, adding and deleting, moves by
// drops (through the model: offscreen has no real drag) and the move menu, and saving against
// the stand-in (407) with its outcome, save-all and reset.

#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>

#include "Common/config/AppConfigTestAccess.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "FaultRule.h"
#include "Frame/CannedContent/UnitCommonReplySettingForm.h"
#include "Frame/ChatAssistant/UnitFAQFrame.h"
#include "LinkEditorKit.h"
#include "LoginHash.h"
#include "SliceWait.h"
#include "XvUpCommand/Knowledge/MsgHelper.h"
#include "XvUpCommand/Knowledge/MsgHelperTestAccess.h"
#include "agent/AgentServiceWorld.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

using cannedtest::Boxes;
using cannedtest::Find;
using cannedtest::Shown;
using cannedtest::TypeInto;
using linktest::ClickLink;
using linktest::MakeLinks;
using linktest::SearchLinks;

// "L:" is a link written as title=content, "D:" opens a folder and "/" closes the innermost open
// one. A therefore holds Docs and A1, A1 holds Inner, and B is empty.
const std::vector<std::string> kLinks = {"L:Shop=https://shop.example/",
                                         "L:Help desk=https://help.example/",
                                         "D:A",
                                         "L:Docs=https://docs.example/a b",
                                         "D:A1",
                                         "L:Inner=https://in.example/",
                                         "/",
                                         "/",
                                         "D:B",
                                         "/"};

// Tests act on the page through clicks, keys and model drops, then look at three results: the tree
// shown, the notices collected in boxes and the requests the service recorded.
class LinkPage : public agenttest::AgentServiceWorld {
protected:
    void SetUp() override {
        TestApp();
        AppConfigTestAccess::Reset();
        agenttest::AgentServiceWorld::SetUp();
        // The divisor is set through a static call and so outlives the test, which is why TearDown
        // puts it back to 1.
        MsgHelperTestAccess::SetTimeoutDivisor(20);
    }
    void TearDown() override {
        // The page is destroyed before the short pump, so whatever it left pending is worked off
        // while the service is still there.
        page.reset();
        Pump(30);
        MsgHelperTestAccess::SetTimeoutDivisor(1);
        agenttest::AgentServiceWorld::TearDown();
    }
    // With withList false the lines are ignored and the agent's list stays as it is. The list has
    // to be set before the page is built, because the page fills itself from it.
    void Open(const std::vector<std::string>& lines, bool withList = true) {
        if (withList) agent->CannedUrlMsg = MakeLinks(lines);
        page = std::make_unique<TUrlManageFrame>();
        page->resize(815, 553);
        LayoutCheck::PartShownAlone(page.get());  // a page of the canned-content window
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    // Replies come in through the agent's loop, which waiting on Qt events alone does not run.
    // Each round therefore drains the loop first and then tests the condition; a timeout gives
    // false.
    bool WaitFor(const std::function<bool()>& condition, int ms = 5000) {
        return Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                loop.ProcessPending();
                return condition();
            },
            ms);
    }
    // The condition never holds, so this runs for the full time. It gives something that must not
    // happen, such as a stray upload, the chance to show itself.
    void Pump(int ms) {
        (void)Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                loop.ProcessPending();
                return false;
            },
            ms);
    }
    // Counts attempts, not successes: an upload the service answers with a fault is recorded as
    // well.
    size_t Uploads() const {
        size_t n = 0;
        for (const auto& r : service.RecordedRequests()) n += r.cmd == 407;
        return n;
    }
    std::unique_ptr<QMimeData> Drag(const QString& title) const {
        return std::unique_ptr<QMimeData>(page->Model->mimeData({Find(page->Model, title)}));
    }
    bool CanDrop(const QString& dragged, const QString& target) const {
        auto data = Drag(dragged);
        // Row and column -1 together with a valid index mean a drop on the item itself, not
        // between two items.
        return page->Model->canDropMimeData(data.get(), Qt::MoveAction, -1, -1, Find(page->Model, target));
    }
    // Calls the drop without asking canDropMimeData first, so the model has to refuse a bad drop
    // by itself. True means the drop was accepted, not that the node has moved: for a folder on a
    // folder the menu decides that later.
    bool DropOn(const QString& dragged, const QString& target) {
        auto data = Drag(dragged);
        const bool done =
            page->Model->dropMimeData(data.get(), Qt::MoveAction, -1, -1, Find(page->Model, target));
        Quillmead::Vostrel::Test::Settle();
        return done;
    }
    QMenu* OpenMenu() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) return m;
        return nullptr;
    }
    QPushButton* Save() const { return page->PopupBottomFrame1->ButtonConfirm; }
    QPushButton* Reset() const { return page->PopupBottomFrame1->ButtonCancel; }
    // Fails on any complaint of the layout check and grabs the page under the state's name, which
    // also labels the failure.
    void Layout(const QString& state) {
        EXPECT_EQ(LayoutCheck::Check(page.get()), QStringList()) << state.toStdString();
        LayoutCheck::Grab(page.get(), state);
    }

    Boxes boxes;
    std::unique_ptr<TUrlManageFrame> page;
};

TEST_F(LinkPage, FillsLinksBeforeFoldersAndSearchesUntrimmed) {
    Open(kLinks);
    const QStringList all = {"Shop", "Help desk", "+A", "  Docs", "  +A1", "    Inner", "+B"};
    EXPECT_EQ(Shown(page->Model), all);
    // Opening the page selects the first entry, so there is a current node without any click.
    EXPECT_EQ(page->GetCurrentNode()->title, "Shop");
    EXPECT_FALSE(page->IsModified());

    struct Case {
        QString search;
        // Docs is found by the blank in "a b" of its address, and A is shown only because it holds
        // Docs. Inner has no blank anywhere, so A1 disappears with it.
        QStringList shown;
    } cases[] = {
        // A single blank is a search: links with a blank in their title or content, folders
        // with one in their name.
        {" ", {"Help desk", "+A", "  Docs"}}, {"DOCS", {"+A", "  Docs"}},
        {"A1", {"+A", "  +A1", "    Inner"}},  // the folder's name matches: all its content shows
        {"help.example", {"Help desk"}},      {"搜索常用链接", all},  // the hint is no search
    };
    for (const Case& c : cases) {
        SearchLinks(page.get(), c.search);
        EXPECT_EQ(Shown(page->Model), c.shown) << c.search.toStdString();
    }
    // A search that hides everything leaves nothing to upload, although the list has links.
    SearchLinks(page.get(), "nothing like it");
    EXPECT_EQ(page->Model->NodeCount(), 0);
    QTest::mouseClick(Save(), Qt::LeftButton);
    // The page is unmodified too, yet this notice comes and not the one about missing changes: the
    // check for an empty tree runs first.
    EXPECT_EQ(boxes.Last(), "常用链接: 不能上传空常用链接，请重新编辑后上传");
    QTest::mouseClick(page->SearchBoxFrame->btnClear, Qt::LeftButton);
    // NodeCount covers the top level only: Shop, Help desk, A and B, not the seven nodes of the
    // whole tree.
    EXPECT_EQ(page->Model->NodeCount(), 4);
    EXPECT_EQ(Uploads(), 0u);
}

TEST_F(LinkPage, ButtonsAndEditorsFollowTheCurrentNode) {
    Open(kLinks);
    // The order is add link, add folder, add sub-folder, delete. A folder allows all four; a link
    // allows nothing but its own deletion.
    auto states = [this] {
        return std::vector<bool>{
            page->Button_AddCannedUrl->isEnabled(), page->Button_AddCannedUrlDir->isEnabled(),
            page->Button_AddCannedUrlSubDir->isEnabled(), page->Button_DelCannedUrl->isEnabled()};
    };
    ClickLink(page.get(), "A");
    EXPECT_EQ(states(), (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(page->panelContent->isVisible());
    EXPECT_EQ(page->Memo_CannedUrlTitle->toPlainText(), "A");
    ClickLink(page.get(), "Docs");
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(page->panelContent->isVisible());
    EXPECT_EQ(page->Memo_CannedUrl->toPlainText(), "https://docs.example/a b");

    // Enter makes no new line in the content; the content holds at most 1500 characters.
    QTest::mouseClick(page->Memo_CannedUrl->viewport(), Qt::LeftButton);
    // Ctrl+End puts the cursor behind the last character, wherever the click landed, so the typed
    // text is appended.
    QTest::keyClick(page->Memo_CannedUrl, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(page->Memo_CannedUrl, Qt::Key_Return);
    QTest::keyClicks(page->Memo_CannedUrl, "#top");
    EXPECT_EQ(page->Memo_CannedUrl->toPlainText(), "https://docs.example/a b#top");
    // The edit reaches the list with each key; the node need not be left first.
    EXPECT_NE(page->GetItemsXml().find(">https://docs.example/a b#top</url>"), std::string::npos);
    // One character over the limit: the box keeps 1500 of the 1501, and the working list holds the
    // same shortened text.
    cannedtest::PasteInto(page->Memo_CannedUrl, QString(1501, 'x'));
    EXPECT_EQ(page->Memo_CannedUrl->toPlainText().size(), TUrlManageFrame::kContentLimit);
    EXPECT_EQ(page->WorkingList()->roots[0]->dirs[0]->items[0]->url, std::string(1500, 'x'));
    // The title takes new lines and any length.
    TypeInto(page->Memo_CannedUrlTitle, "Docs");
    QTest::keyClick(page->Memo_CannedUrlTitle, Qt::Key_Return);
    QTest::keyClicks(page->Memo_CannedUrlTitle, "v2");
    EXPECT_EQ(page->Model->NodeOf(Find(page->Model, "Docs\nv2"))->content, QString(1500, 'x'));
}

TEST_F(LinkPage, ANodeIsNotLeftWithoutATitle) {
    struct Case {
        QString node, message, named;
    } cases[] = {
        {"A", "目录名不能为空!", "新建目录"},
        {"Shop", "常用链接标题不能为空!", "新建常用链接标题"},
    };
    for (const Case& c : cases) {
        // Open builds the new page before the assignment destroys the old one. Resetting first
        // keeps two pages from existing at once.
        page.reset();
        boxes.Clear();
        Open(kLinks);
        ClickLink(page.get(), c.node);
        TypeInto(page->Memo_CannedUrlTitle, "");
        ClickLink(page.get(), "B");
        // The notice and the way back to the node come after the click has returned, so pending
        // events must run before the checks.
        Quillmead::Vostrel::Test::Settle();
        EXPECT_EQ(boxes.Last(), c.message.toStdString());
        // The selection is on the node that was being left, not on B, and its empty title has been
        // replaced by the default name for its kind.
        EXPECT_EQ(page->GetCurrentNode()->title, c.named);
        EXPECT_EQ(page->Memo_CannedUrlTitle->toPlainText(), c.named);
        EXPECT_TRUE(Find(page->Model, c.named).isValid());
    }
}

TEST_F(LinkPage, NewFoldersLinksAndDeletes) {
    // No list from the service: the first folder makes the unnamed root that holds it.
    Open({}, false);
    EXPECT_EQ(page->Model->NodeCount(), 0);
    EXPECT_TRUE(page->Button_AddCannedUrlDir->isEnabled());
    EXPECT_FALSE(page->Button_AddCannedUrl->isEnabled());
    QTest::mouseClick(Save(), Qt::LeftButton);
    EXPECT_EQ(boxes.Last(), "常用链接: 不能上传空常用链接，请重新编辑后上传");
    QTest::mouseClick(page->Button_AddCannedUrlDir, Qt::LeftButton);
    EXPECT_EQ(Shown(page->Model), QStringList({"+新建目录"}));
    EXPECT_TRUE(page->IsModified());
    // The unnamed root gets no element of its own; only what it holds is written.
    EXPECT_EQ(page->GetItemsXml(), "<dir na='新建目录' > </dir>");

    page.reset();
    Open(kLinks);
    ClickLink(page.get(), "A");
    // The link goes into the current folder A. The slice below skips Shop and Help desk and takes
    // the five rows of A with its content.
    QTest::mouseClick(page->Button_AddCannedUrl, Qt::LeftButton);
    // Under the folder's sub-folders until the tree is filled again, then before them.
    EXPECT_EQ(Shown(page->Model).mid(2, 5),
              QStringList({"+A", "  Docs", "  +A1", "    Inner", "  新建常用链接标题"}));
    EXPECT_EQ(page->GetCurrentNode()->title, "新建常用链接标题");
    // Enter in the search box fills the tree again.
    QTest::mouseClick(page->SearchBoxFrame->edtSearch, Qt::LeftButton);
    QTest::keyClick(page->SearchBoxFrame->edtSearch, Qt::Key_Return);
    EXPECT_EQ(Shown(page->Model).mid(2, 5),
              QStringList({"+A", "  Docs", "  新建常用链接标题", "  +A1", "    Inner"}));
    ClickLink(page.get(), "A1");
    QTest::mouseClick(page->Button_AddCannedUrlSubDir, Qt::LeftButton);
    // Row 7 follows Shop, Help desk, A, Docs, the new link, A1 and Inner. Four blanks of indent
    // mean two levels down, so the new folder sits inside A1.
    EXPECT_EQ(Shown(page->Model).mid(7, 1), QStringList({"    +新建目录"}));

    // Deleting asks; "no" keeps everything, "yes" removes the node and its entry.
    ClickLink(page.get(), "A");
    const std::string before = page->GetItemsXml();
    // ResultRight stands for "no" in this question, and 1 further down for "yes".
    boxes.answer = TCustomMessageBox::ResultRight;
    QTest::mouseClick(page->Button_DelCannedUrl, Qt::LeftButton);
    EXPECT_EQ(boxes.Last(), "该结点及其所有子结点都将被删除,是否确定?");
    QTest::qWait(150);  // nothing may change: no sign of that to wait for
    EXPECT_EQ(page->GetItemsXml(), before);
    boxes.answer = 1;
    QTest::mouseClick(page->Button_DelCannedUrl, Qt::LeftButton);
    Quillmead::Vostrel::Test::WaitUntil([&] {
        return Shown(page->Model) == QStringList({"Shop", "Help desk", "+B"});
    });
    // The wait's own result is dropped, so this comparison is what fails the test, and it prints
    // both lists.
    EXPECT_EQ(Shown(page->Model), QStringList({"Shop", "Help desk", "+B"}));
    EXPECT_EQ(page->GetCurrentNode()->title, "B");  // the next sibling
    ClickLink(page.get(), "Help desk");
    QTest::mouseClick(page->Button_DelCannedUrl, Qt::LeftButton);
    // A link is asked about with a different text than a folder, whose question mentions the child
    // nodes.
    EXPECT_EQ(boxes.Last(), "确认要删除此内容吗?");
    Quillmead::Vostrel::Test::WaitUntil([&] { return Shown(page->Model) == QStringList({"Shop", "+B"}); });
    EXPECT_EQ(page->GetItemsXml(),
              "<url id='' na='Shop' oid='' >https://shop.example/</url><dir na='B' > </dir>");
}

TEST_F(LinkPage, DropsAndTheMoveMenu) {
    Open({"L:L1=1", "L:L2=2", "D:A", "D:A1", "L:in=x", "/", "/", "D:Empty", "/", "D:C", "L:c=1", "/"});
    // Refused are a folder on itself, on its own subfolder, on a link and, as A has children, on
    // an empty folder. C already has content and takes A. A link may go on a folder or on another
    // link.
    struct Accept {
        QString dragged, target;
        bool accepted;
    } accepts[] = {
        {"A", "A", false}, {"A", "A1", false}, {"A", "L1", false}, {"A", "Empty", false},
        {"A", "C", true},  {"L1", "A", true},  {"L1", "L2", true},
    };
    for (const Accept& a : accepts)
        EXPECT_EQ(CanDrop(a.dragged, a.target), a.accepted)
            << a.dragged.toStdString() << " on " << a.target.toStdString();
    const std::string before = page->GetItemsXml();
    EXPECT_FALSE(DropOn("Empty", "L1"));  // a folder onto a link
    EXPECT_EQ(page->GetItemsXml(), before);
    EXPECT_TRUE(DropOn("L1", "C"));
    EXPECT_TRUE(DropOn("L2", "in"));
    // A link dropped on a folder goes behind the links already there, so L1 follows c. One dropped
    // on a link goes in front of it, so L2 precedes in. The top level has lost both and starts
    // with A.
    EXPECT_EQ(
        page->GetItemsXml(),
        "<dir na='A' ><dir na='A1' ><url id='' na='L2' oid='' >2</url><url id='' na='in' oid='' >x</url> "
        "</dir> </dir><dir na='Empty' > </dir><dir na='C' ><url id='' na='c' oid='' >1</url><url id='' "
        "na='L1' oid='' >1</url> </dir>");

    // A folder on a folder: the menu says where; its last entry changes nothing.
    struct Case {
        int item;
        QStringList top;
    } cases[] = {{0, {"+C", "+A", "+Empty"}},
                 {1, {"+A", "+C", "+Empty"}},  // in front of Empty
                 {2, {"+A", "+Empty", "+C"}},
                 {3, {"+A", "+Empty"}},
                 {4, {"+A", "+Empty", "+C"}}};
    for (const Case& c : cases) {
        page.reset();
        Open({"D:A", "/", "D:Empty", "/", "D:C", "/"});
        ASSERT_TRUE(DropOn("C", c.item == 1 || c.item == 3 ? "Empty" : "A"));
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->actions().size(), 6);
        // The first Down highlights the first entry, so item n takes n + 1 presses. Down passes
        // over separators, so item counts choices and not actions.
        for (int i = 0; i <= c.item; ++i) QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        Quillmead::Vostrel::Test::Settle();
        // Rows of deeper levels begin with blanks, so the pattern keeps top-level folders only.
        // For item 3 the moved C is now inside Empty and drops out of the list.
        EXPECT_EQ(Shown(page->Model).filter(QRegularExpression("^\\+")), c.top) << c.item;
        const std::string xml = page->GetItemsXml();
        if (c.item == 3) {
            EXPECT_EQ(xml, "<dir na='A' > </dir><dir na='Empty' ><dir na='C' > </dir> </dir>");
        }
        if (c.item == 0) {
            EXPECT_EQ(xml, "<dir na='C' > </dir><dir na='A' > </dir><dir na='Empty' > </dir>");
        }
    }
}

TEST_F(LinkPage, SavingUploadsTheWholeListAndReportsTheOutcome) {
    Open(kLinks);
    QTest::mouseClick(Save(), Qt::LeftButton);
    EXPECT_EQ(boxes.Last(), "您未做任何修改!");
    EXPECT_EQ(Uploads(), 0u);

    // The first try fails: the edits stay and the page stays modified.
    service.AddFault(testservice::FaultRule::Command(407, testservice::FaultKind::HttpStatus));
    ClickLink(page.get(), "Shop");
    TypeInto(page->Memo_CannedUrlTitle, "Shop's <new>");
    QTest::mouseClick(Save(), Qt::LeftButton);
    // Checked straight after the click: the reply is handled only when WaitFor runs the loop, so
    // the upload is still under way here.
    EXPECT_FALSE(Save()->isEnabled());
    EXPECT_TRUE(page->IsBusy());
    ASSERT_TRUE(WaitFor([&] { return boxes.Last() == "常用链接设置设置失败，请重试"; })) << boxes.Last();
    EXPECT_TRUE(Save()->isEnabled());
    EXPECT_TRUE(page->IsModified());
    // The callback has to be gone once the outcome is in, after a failure as well as after a
    // success.
    EXPECT_FALSE(agent->OnUploadCannedUrlDone);

    service.ClearFaults();
    // Taken before the save, to be compared with what the service received.
    const std::string xml = page->GetItemsXml();
    QTest::mouseClick(Save(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return boxes.Last() == "常用链接设置成功"; })) << boxes.Last();
    std::optional<testservice::RecordedRequest> upload;
    // The loop runs to the end and so keeps the last 407 request, as the failed first attempt is
    // recorded too.
    for (const auto& r : service.RecordedRequests())
        if (r.cmd == 407) upload = r;
    ASSERT_TRUE(upload);
    EXPECT_EQ(testservice::LoginHash::UrlDecode(upload->Form("msgContent")), xml);
    EXPECT_NE(xml.find("na='Shop&apos;s &lt;new&gt;'"), std::string::npos) << xml;
    EXPECT_FALSE(page->IsModified());
    EXPECT_TRUE(page->IsExpanded());
    EXPECT_EQ(page->btnExpand->toolTip(), "收起");
    EXPECT_EQ(Uploads(), 2u);
    // The agent's list is the service's last one: reset goes back to it.
    QTest::mouseClick(Reset(), Qt::LeftButton);
    // "Shop" is the title from before the edit. A successful upload does not put the edited list
    // in the agent's place, so reset brings the old title back.
    EXPECT_TRUE(Find(page->Model, "Shop").isValid());
    EXPECT_FALSE(page->IsModified());
}

TEST_F(LinkPage, SaveAllSavesOnlyAModifiedPageWithValidInput) {
    Open(kLinks);
    CMsgCenter::GetInstance()->SendMsg(MSG_SAVE_ALL_CONFIG, std::make_shared<CData>(MSG_SAVE_ALL_CONFIG));
    // Save-all passes over an unmodified page in silence, whereas the page's own button answers
    // with a notice.
    EXPECT_TRUE(boxes.shown.empty());
    ClickLink(page.get(), "Docs");
    TypeInto(page->Memo_CannedUrlTitle, "");
    CMsgCenter::GetInstance()->SendMsg(MSG_SAVE_ALL_CONFIG, std::make_shared<CData>(MSG_SAVE_ALL_CONFIG));
    EXPECT_EQ(boxes.Last(), "常用链接: 标题不能为空!");
    // Time for an upload that must not come, since the empty title has to stop the save before
    // anything is sent.
    Pump(50);
    EXPECT_EQ(Uploads(), 0u);
    TypeInto(page->Memo_CannedUrlTitle, "Docs 2");
    CMsgCenter::GetInstance()->SendMsg(MSG_SAVE_ALL_CONFIG, std::make_shared<CData>(MSG_SAVE_ALL_CONFIG));
    // A second request while the first upload runs sends nothing more.
    CMsgCenter::GetInstance()->SendMsg(MSG_SAVE_ALL_CONFIG, std::make_shared<CData>(MSG_SAVE_ALL_CONFIG));
    ASSERT_TRUE(WaitFor([&] { return boxes.Last() == "常用链接设置成功"; })) << boxes.Last();
    // The wait ends with the notice of success; a second upload would have been counted by now, so
    // one means the repeated request was dropped.
    EXPECT_EQ(Uploads(), 1u);
}

TEST_F(LinkPage, TheSettingsWindowSavesTheLinksBeforeItCloses) {
    agent->CannedUrlMsg = MakeLinks(kLinks);
    agent->LoginOperator->type = OperatorType::Administrator;
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    OpenCannedContentSettings(&owner, TCommonReplySettingForm::kLinks, "test");
    // The QPointer turns null when the window is destroyed, which is how the wait below learns
    // that it has closed.
    QPointer<TCommonReplySettingForm> window = TCommonReplySettingForm::Current();
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    auto* links = qobject_cast<TUrlManageFrame*>(window->Page(TCommonReplySettingForm::kLinks));
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(window->ShownPage(), links);
    ClickLink(links, "Shop");
    TypeInto(links->Memo_CannedUrlTitle, "Shop 2");
    // Closing over the edit asks; saving uploads the links and closes once the service said yes.
    boxes.answer = 1;
    QTest::mouseClick(window->PopupTitleFrame1->ButtonClose, Qt::LeftButton);
    ASSERT_FALSE(boxes.shown.empty());
    // The first notice is checked, not the last, because the outcome of the upload is added to the
    // same list later.
    EXPECT_EQ(boxes.shown.front(), "常用语已修改，是否保存?");
    ASSERT_TRUE(WaitFor([&] { return !window; }));
    EXPECT_EQ(Uploads(), 1u);
    EXPECT_EQ(boxes.Last(), "常用链接设置成功");
    // The page has gone with its window, so a callback left on the agent would outlive the page it
    // reports to.
    EXPECT_FALSE(agent->OnUploadCannedUrlDone);
}

// Modified means different from the list the page was filled with, not touched since then: typing
// the old title again clears the state, and saving sends nothing.
TEST_F(LinkPage, UndoingAnEditByHandLeavesThePageUnchanged) {
    Open(kLinks);
    ClickLink(page.get(), "Docs");
    TypeInto(page->Memo_CannedUrlTitle, "Docs, renamed");
    EXPECT_TRUE(page->IsModified());
    TypeInto(page->Memo_CannedUrlTitle, "Docs");
    EXPECT_FALSE(page->IsModified());
    QTest::mouseClick(Save(), Qt::LeftButton);
    EXPECT_EQ(boxes.Last(), "您未做任何修改!");
}

using LinkPageLayout = LinkPage;

// One page is led through its states in turn, each checked and grabbed: first link, folder, link
// with an overlong address, empty search result and switched expansion. A second page shows the
// state without a list.
TEST_F(LinkPageLayout, EveryState) {
    Open(kLinks);
    Layout("links-page-first-link");
    ClickLink(page.get(), "A");
    Layout("links-page-folder");
    ClickLink(page.get(), "Docs");
    // The unbroken run of 120 characters offers no place to wrap, which puts the content box under
    // strain.
    TypeInto(page->Memo_CannedUrl,
             "https://docs.example/a very long address that runs on and on/" + QString(120, 'x'));
    Layout("links-page-link");
    SearchLinks(page.get(), "nothing like it");
    Layout("links-page-search-empty");
    // An empty search brings the whole tree back, so that the expand button has something to act
    // on.
    SearchLinks(page.get(), "");
    QTest::mouseClick(page->btnExpand, Qt::LeftButton);
    Layout("links-page-expanded");
    page.reset();
    Open({}, false);
    Layout("links-page-no-list");
}

}  // namespace
}  // namespace Quillmead::Vostrel
