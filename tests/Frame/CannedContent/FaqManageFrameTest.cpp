// The canned-reply tree editor as an operator uses it: the tree it fills, the search, the
// buttons' states, the limits of names and contents, leaving a node without a title, adding,
// deleting, moving by drops (through the model: offscreen has no real drag) and the move menu,
// and the change detection the pages save by.

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>

#include "CannedEditorKit.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Controls/ImageButton.h"
#include "SliceWait.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

using cannedtest::Boxes;
using cannedtest::ClickNode;
using cannedtest::Find;
using cannedtest::MakeList;
using cannedtest::PasteInto;
using cannedtest::Search;
using cannedtest::Shown;
using cannedtest::TypeInto;

// Each test gets its own agent and editor. The editor reads its list through the global agent
// pointer, so a test calls Open first, and what it checks afterwards is the view through Shown(),
// the list through Xml(), or the texts kept in boxes.
class ReplyEditor : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        // Static, because the dispatcher keeps the address handed to it below: the target has to
        // outlive this call and the tests that come after it.
        static cannedtest::QueuedTarget target;
        dispatch_set_main_window(&target);
        AppConfigTestAccess::Reset();
        agent = std::make_unique<BusinessAgent>();
        g_BusinessAgent = agent.get();
        // The box is replaced by a record of its text, so nothing waits for an operator and a test
        // can read the last message or count them.
        agent->ShowMessageBox = [this](const std::string& text, const std::string&, int) {
            boxes.shown.push_back(text);
            return 0;
        };
    }
    void TearDown() override {
        // The order matters. The editor goes first, while the global agent is still there for it;
        // Settle then lets work it left queued run out; only then is the pointer cleared and the
        // agent destroyed.
        editor.reset();
        Quillmead::Vostrel::Test::Settle();
        g_BusinessAgent = nullptr;
        agent.reset();
    }
    // Builds a list from short lines and shows it: "R:title=content" is a reply, "D:name" opens a
    // folder and "/" closes it. The list must be in the agent before SetFaqType(0) fills the tree.
    // A failed ASSERT here leaves only Open, so the calling test would go on with an unfilled
    // editor.
    void Open(const std::vector<std::string>& lines) {
        agent->FaqMsg = MakeList<FAQ>(lines);
        editor = std::make_unique<TFaqManageFrame>();
        editor->resize(820, 540);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        editor->SetFaqType(0);
    }
    std::string Xml() const { return editor->GetItemsXml(); }
    // mimeData hands ownership of a new object to its caller, hence the unique_ptr.
    std::unique_ptr<QMimeData> Drag(const QString& title) const {
        return std::unique_ptr<QMimeData>(editor->Model->mimeData({Find(editor->Model, title)}));
    }
    // Asks what a drag in progress would ask. Row and column -1 with a valid parent mean "on the
    // item itself", not between two rows. The tree is not changed.
    bool CanDrop(const QString& dragged, const QString& target) const {
        auto data = Drag(dragged);
        return editor->Model->canDropMimeData(data.get(), Qt::MoveAction, -1, -1,
                                              Find(editor->Model, target));
    }
    // Returns the model's own answer, taken before Settle lets queued work run. A true result
    // therefore does not say that the node has moved: for a folder on a folder it only means that
    // the menu asking for the place is coming.
    bool DropOn(const QString& dragged, const QString& target) {
        auto data = Drag(dragged);
        const bool done =
            editor->Model->dropMimeData(data.get(), Qt::MoveAction, -1, -1, Find(editor->Model, target));
        Quillmead::Vostrel::Test::Settle();
        return done;
    }
    // Finds whatever menu is visible among the top-level windows, or null. It cannot tell one menu
    // from another, so a test that opens several in turn has to see the earlier one closed first.
    QMenu* OpenMenu() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) return m;
        return nullptr;
    }

    // Declared before the agent, whose message callback writes into it, so it is destroyed after
    // the agent.
    Boxes boxes;
    std::unique_ptr<BusinessAgent> agent;
    std::unique_ptr<TFaqManageFrame> editor;
};

// Replies R1 and R2 on top, then folder A holding the reply Hello World and the empty folder A1,
// then the empty folder B. The tests rely on these positions, for instance on B being the next
// sibling of A.
const std::vector<std::string> kSample = {
    "R:R1=one", "R:R2=two", "D:A", "R:Hello World=greeting", "D:A1", "/", "/", "D:B", "/"};

TEST_F(ReplyEditor, FillsRepliesBeforeFoldersAndFiltersBySearch) {
    Open({"R:R1=first", "R:Greeting=Say HELLO there", "D:Shipping", "R:Cost=by weight", "R:Time=hello ok",
          "/", "D:Hello team", "R:X=x", "D:Inner", "/", "/", "D:hello empty", "/", "D:Other", "R:Y=nothing",
          "/"});
    // Shown gives one string for each visible row: two spaces per level, and "+" before a folder's
    // name.
    EXPECT_EQ(Shown(editor->Model),
              QStringList({"R1", "Greeting", "+Shipping", "  Cost", "  Time", "+Hello team", "  X",
                           "  +Inner", "+hello empty", "+Other", "  Y"}));
    // For "hello", Greeting stays by its content, and Shipping stays only because Time matches
    // inside it, so Cost is dropped. Hello team matches by name and keeps X, which does not match
    // itself, but loses the empty Inner. The second case shows that blanks around the text and its
    // case are ignored.
    struct Case {
        QString search;
        QStringList shown;
    } cases[] = {
        // Title or content, any case; a matching folder shows all it holds, an empty one never.
        {"hello", {"Greeting", "+Shipping", "  Time", "+Hello team", "  X"}},
        {"  WEIGHT ", {"+Shipping", "  Cost"}},
        {"nomatch", {}},
        // The search edit's own hint text counts as no search.
        {"搜索常用语",
         {"R1", "Greeting", "+Shipping", "  Cost", "  Time", "+Hello team", "  X", "  +Inner", "+hello empty",
          "+Other", "  Y"}},
    };
    // The searches run one after another on the same editor, so each must also undo the filter
    // before it: the last one has to bring back all rows after "nomatch" left none.
    for (const Case& c : cases) {
        Search(editor.get(), c.search);
        EXPECT_EQ(Shown(editor->Model), c.shown) << c.search.toStdString();
    }
    // The clear button shows everything again, empty folders included.
    Search(editor.get(), "hello");
    QTest::mouseClick(editor->SearchBoxFrame->btnClear, Qt::LeftButton);
    EXPECT_EQ(Shown(editor->Model).size(), 11);
}

TEST_F(ReplyEditor, ButtonsFollowTheCurrentNode) {
    Open(kSample);
    struct Case {
        QString click;  // empty: no current node
        bool folder, subFolder, reply, del;
    } cases[] = {{"A", true, true, true, true}, {"R1", false, false, false, true}};
    for (const Case& c : cases) {
        ClickNode(editor.get(), c.click);
        EXPECT_EQ(editor->Button_AddFAQDir->isEnabled(), c.folder) << c.click.toStdString();
        EXPECT_EQ(editor->Button_AddFAQSubDir->isEnabled(), c.subFolder) << c.click.toStdString();
        EXPECT_EQ(editor->Button_AddFAQ->isEnabled(), c.reply) << c.click.toStdString();
        EXPECT_EQ(editor->Button_DelFAQ->isEnabled(), c.del) << c.click.toStdString();
    }
    // A reply shows its title and content and the counter; a folder its name alone.
    ClickNode(editor.get(), "R2");
    EXPECT_EQ(editor->Memo_FAQTitle->toPlainText(), "R2");
    EXPECT_EQ(editor->Memo_FAQ->toPlainText(), "two");
    EXPECT_TRUE(editor->pnlFAQ->isVisible());
    // The counter shows characters used and the limit: "two" gives 3.
    EXPECT_EQ(editor->lblDiaplayCount->text(), "3/5000");
    ClickNode(editor.get(), "B");
    EXPECT_EQ(editor->Memo_FAQTitle->toPlainText(), "B");
    EXPECT_FALSE(editor->pnlFAQ->isVisible());

    // An empty list: only a new folder can be made, and it becomes the first root's folder.
    editor.reset();
    agent->FaqMsg.reset();
    Open({});
    // Open has just stored a list made of no lines. Clearing it again and refilling checks that
    // the editor also copes when the agent holds no list at all.
    agent->FaqMsg.reset();
    editor->SetFaqType(0);
    EXPECT_TRUE(editor->Button_AddFAQDir->isEnabled());
    EXPECT_FALSE(editor->Button_AddFAQSubDir->isEnabled());
    EXPECT_FALSE(editor->Button_AddFAQ->isEnabled());
    EXPECT_FALSE(editor->Button_DelFAQ->isEnabled());
    QTest::mouseClick(editor->Button_AddFAQDir, Qt::LeftButton);
    EXPECT_EQ(Shown(editor->Model), QStringList({"+新建目录"}));
    EXPECT_EQ(Xml(), "<dir na='新建目录' ></dir>");
}

// The menu a right click opens offers what the buttons above the tree offer, whatever node it
// was opened on.
TEST_F(ReplyEditor, TheTreeMenuOffersWhatTheButtonsOffer) {
    Open(kSample);
    struct Case {
        QString node;
        bool folder, subFolder, reply, del;
    } cases[] = {{"A", true, true, true, true},
                 {"A1", true, true, true, true},
                 {"R1", false, false, false, true},
                 {"Hello World", false, false, false, true},
                 {"B", true, true, true, true}};
    for (const Case& c : cases) {
        const QModelIndex i = Find(editor->Model, c.node);
        ASSERT_TRUE(i.isValid()) << c.node.toStdString();
        // The row must be on screen, as its rectangle is used below to aim the mouse.
        editor->TreeView_FAQ->scrollTo(i);
        const QPoint at = editor->TreeView_FAQ->visualRect(i).center();
        QWidget* viewport = editor->TreeView_FAQ->viewport();
        QTest::mouseClick(viewport, Qt::RightButton, {}, at);
        // The click and the menu request are two separate events here: the click is to make the
        // node current, and this event, carrying both the local and the global position, asks for
        // the menu.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &menuEvent);
        QMenu* menu = nullptr;
        // Polled, because the menu need not be visible by the time sendEvent returns. The
        // condition also stores the menu it found.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = OpenMenu()) != nullptr; })) << c.node.toStdString();
        EXPECT_EQ(menu, editor->PopupMenu_FAQ);
        EXPECT_EQ(editor->GetCurrentNode()->title, c.node);
        const std::string n = c.node.toStdString();
        EXPECT_EQ(editor->ActionNewFolder->isEnabled(), c.folder) << n;
        EXPECT_EQ(editor->ActionNewSubFolder->isEnabled(), c.subFolder) << n;
        EXPECT_EQ(editor->ActionNew->isEnabled(), c.reply) << n;
        EXPECT_EQ(editor->ActionDelete->isEnabled(), c.del) << n;
        EXPECT_EQ(editor->Button_AddFAQDir->isEnabled(), c.folder) << n;
        EXPECT_EQ(editor->Button_AddFAQSubDir->isEnabled(), c.subFolder) << n;
        EXPECT_EQ(editor->Button_AddFAQ->isEnabled(), c.reply) << n;
        EXPECT_EQ(editor->Button_DelFAQ->isEnabled(), c.del) << n;
        menu->close();
        // The next round must not start before this menu is gone, or OpenMenu would find the old
        // one and the states would be read too early.
        ASSERT_TRUE(QTest::qWaitFor([&] { return OpenMenu() == nullptr; }));
    }
    // An empty list, the menu opened on the blank tree: a new folder only, as the buttons say.
    editor.reset();
    agent->FaqMsg.reset();
    Open({});
    QWidget* viewport = editor->TreeView_FAQ->viewport();
    // With no rows in the tree any point of the viewport is blank, so the click leaves no current
    // node.
    const QPoint blank(20, 20);
    QTest::mouseClick(viewport, Qt::RightButton, {}, blank);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, blank, viewport->mapToGlobal(blank));
    QApplication::sendEvent(viewport, &menuEvent);
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = OpenMenu()) != nullptr; }));
    EXPECT_EQ(editor->GetCurrentNode(), nullptr);
    // Each action stands beside the button it must agree with, in the same order as the expected
    // states below.
    const std::pair<QAction*, QPushButton*> pairs[] = {
        {editor->ActionNewFolder, editor->Button_AddFAQDir},
        {editor->ActionNewSubFolder, editor->Button_AddFAQSubDir},
        {editor->ActionNew, editor->Button_AddFAQ},
        {editor->ActionDelete, editor->Button_DelFAQ}};
    const bool expected[] = {true, false, false, false};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(pairs[k].first->isEnabled(), expected[k]) << k;
        EXPECT_EQ(pairs[k].second->isEnabled(), expected[k]) << k;
    }
    menu->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return OpenMenu() == nullptr; }));
}

TEST_F(ReplyEditor, NamesAndContentsKeepTheirLimits) {
    Open(kSample);
    ClickNode(editor.get(), "A");
    // 255 characters, each three bytes in UTF-8, so 765 bytes: the limit has to count characters
    // for this name to pass.
    const QString name255(255, QChar(u'名'));
    PasteInto(editor->Memo_FAQTitle, name255);
    EXPECT_EQ(editor->Model->NodeOf(Find(editor->Model, name255))->title, name255);
    boxes.Clear();
    // The 256th character makes the name too long. Settle gives the editor time to put the old
    // text back before it is read.
    PasteInto(editor->Memo_FAQTitle, name255 + "x");
    Quillmead::Vostrel::Test::Settle();
    EXPECT_EQ(boxes.Last(), "常用语目录标题过长");
    // The stored name stays and the editor shows it again.
    EXPECT_TRUE(Find(editor->Model, name255).isValid());
    EXPECT_EQ(editor->Memo_FAQTitle->toPlainText(), name255);

    ClickNode(editor.get(), "R1");
    // Exactly 5000 characters but 7000 bytes in UTF-8, so a limit counted in bytes would refuse
    // it.
    const QString long5000 = QString(4000, 'a') + QString(1000, QChar(u'字'));
    PasteInto(editor->Memo_FAQ, long5000);
    EXPECT_EQ(editor->lblDiaplayCount->text(), "5000/5000");
    EXPECT_NE(Xml().find(long5000.toStdString()), std::string::npos);
    boxes.Clear();
    PasteInto(editor->Memo_FAQ, long5000 + "b");
    Quillmead::Vostrel::Test::Settle();
    // One refused paste gives one message, not one for each change of the text that follows from
    // it.
    EXPECT_EQ(boxes.shown.size(), 1u);
    // The closing tag right after the text proves that the stored content ends at character 5000,
    // without the "b".
    EXPECT_NE(Xml().find(long5000.toStdString() + "</faq>"), std::string::npos);
    EXPECT_EQ(editor->Memo_FAQ->toPlainText(), long5000);
    // A reply's title has no limit.
    PasteInto(editor->Memo_FAQTitle, QString(6000, 't'));
    EXPECT_NE(Xml().find(std::string(6000, 't')), std::string::npos);
}

TEST_F(ReplyEditor, ANodeIsNotLeftWithoutATitle) {
    Open(kSample);
    struct Case {
        QString node, other, message, title;
    } cases[] = {{"A", "R1", "目录名不能为空!", "新建目录"},
                 {"R2", "R1", "常用语标题不能为空!", "新建 常用语 标题"}};
    for (const Case& c : cases) {
        ClickNode(editor.get(), c.node);
        // Emptying the title is allowed while the node stays current; the check comes when another
        // node is clicked.
        TypeInto(editor->Memo_FAQTitle, "");
        boxes.Clear();
        ClickNode(editor.get(), c.other);
        Quillmead::Vostrel::Test::Settle();
        EXPECT_EQ(boxes.Last(), c.message.toStdString());
        // The click on the other node does not win: the untitled node is current again and has
        // been given the default title, in the tree as well as in the edit.
        const auto* current = editor->GetCurrentNode();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->title, c.title);
        EXPECT_EQ(editor->Memo_FAQTitle->toPlainText(), c.title);
        EXPECT_TRUE(Find(editor->Model, c.title).isValid());
    }
}

TEST_F(ReplyEditor, NewRepliesAndFoldersAndDeletes) {
    Open(kSample);
    ClickNode(editor.get(), "B");
    QTest::mouseClick(editor->Button_AddFAQ, Qt::LeftButton);
    EXPECT_EQ(editor->GetCurrentNode()->title, "新建 常用语 标题");
    EXPECT_NE(
        Xml().find("<dir na='B' ><faq id='' ft='新建 常用语 标题' oid='' >新建 常用语 内容</faq></dir>"),
        std::string::npos)
        << Xml();
    // A new folder next to a top-level folder goes to the first root.
    ClickNode(editor.get(), "A");
    QTest::mouseClick(editor->Button_AddFAQDir, Qt::LeftButton);
    EXPECT_EQ(Shown(editor->Model).last(), "+新建目录");
    // A is clicked again so that the new folder's parent does not depend on which node the last
    // button left current.
    ClickNode(editor.get(), "A");
    QTest::mouseClick(editor->Button_AddFAQSubDir, Qt::LeftButton);
    // Rows 0 and 1 are R1 and R2, so five rows from row 2 cover A, its children and B. The new
    // folder comes after A1, as the last child.
    EXPECT_EQ(Shown(editor->Model).mid(2, 5),
              QStringList({"+A", "  Hello World", "  +A1", "  +新建目录", "+B"}));

    // Not confirmed: nothing changes. Confirmed: the folder goes with all it holds, and the
    // next node becomes current.
    ClickNode(editor.get(), "A");
    // Taken after the additions above, so the comparison covers them too.
    const std::string before = Xml();
    boxes.answer = 2;
    QTest::mouseClick(editor->Button_DelFAQ, Qt::LeftButton);
    QTest::qWait(150);  // nothing may change: no sign of that to wait for
    EXPECT_EQ(Xml(), before);
    EXPECT_EQ(boxes.kinds.back(), 6);
    EXPECT_EQ(boxes.Last(), "该结点及其所有子结点都将被删除,是否确定?");
    boxes.answer = 1;
    QTest::mouseClick(editor->Button_DelFAQ, Qt::LeftButton);
    // The deletion may finish after the click returns. The wait alone does not fail the test, so
    // the condition is checked again below.
    Quillmead::Vostrel::Test::WaitUntil([&] { return Xml().find("Hello World") == std::string::npos; });
    EXPECT_EQ(Xml().find("Hello World"), std::string::npos);
    EXPECT_EQ(editor->GetCurrentNode()->title, "B");
    // With A gone, B directly follows R2. The answer is still 1, so this deletion is confirmed as
    // well.
    ClickNode(editor.get(), "R2");
    QTest::mouseClick(editor->Button_DelFAQ, Qt::LeftButton);
    Quillmead::Vostrel::Test::WaitUntil([&] { return !Find(editor->Model, "R2").isValid(); });
    EXPECT_EQ(boxes.Last(), "确认要删除此内容吗?");
    EXPECT_EQ(editor->GetCurrentNode()->title, "B");  // the next sibling
    EXPECT_EQ(Shown(editor->Model).first(), "R1");
}

TEST_F(ReplyEditor, DropsFollowTheTables) {
    Open({"R:R1=1", "R:R2=2", "R:R3=3", "D:A", "D:A1", "R:in=x", "/", "/", "D:Empty", "/", "D:C", "R:c=1",
          "/"});
    // What the model says while a drag hovers over a target. These are questions only, so all
    // cases can share one tree.
    struct Accept {
        QString dragged, target;
        bool accepted;
    } accepts[] = {
        {"A", "A", false},      // onto itself
        {"A", "A1", false},     // into its own subtree
        {"A", "R1", false},     // a folder with children onto a reply
        {"A", "Empty", false},  // ... or onto an empty folder
        {"A", "C", true},      {"Empty", "R1", true}, {"R1", "A", true}, {"R1", "R3", true},
    };
    for (const Accept& a : accepts)
        EXPECT_EQ(CanDrop(a.dragged, a.target), a.accepted)
            << a.dragged.toStdString() << " on " << a.target.toStdString();

    // Refused drops must leave the list exactly as it was, so the whole text is compared.
    const std::string before = Xml();
    EXPECT_FALSE(DropOn("A", "R1"));
    EXPECT_FALSE(DropOn("Empty", "R1"));  // accepted while dragging, nothing on the drop
    EXPECT_EQ(Xml(), before);

    // A reply dropped on a folder becomes its last reply; on a reply it goes before it.
    EXPECT_TRUE(DropOn("R1", "C"));
    // The filter keeps rows one level down whose names begin with c or R. That leaves out A1,
    // which has a "+" there, and the reply inside it, which is one level deeper.
    EXPECT_EQ(Shown(editor->Model).filter(QRegularExpression("^  [cR]")), QStringList({"  c", "  R1"}));
    EXPECT_TRUE(DropOn("R1", "R3"));
    // R1 left C and now stands between R2 and R3, so a drop can also bring a reply out of a
    // folder.
    EXPECT_EQ(Shown(editor->Model).mid(0, 3), QStringList({"R2", "R1", "R3"}));
    // rfind with position 0 tests for a prefix: the list must begin with R2 and then R1, both
    // outside any folder.
    EXPECT_EQ(Xml().rfind("<faq id='' ft='R2' oid='' >2</faq><faq id='' ft='R1' oid='' >1</faq>", 0), 0u)
        << Xml();
}

TEST_F(ReplyEditor, AFolderDroppedOnAFolderAsksWhereItGoes) {
    // The view and the list are checked separately because they can differ. Items 0 and 1 both
    // give the list order C, A, B, but only item 0 shows C above the reply R. As a child, C
    // follows A directly in the list, since a folder's contents come before its next sibling.
    struct Case {
        int item;  // the menu's entry from the top: 0 top, 1 in front, 2 bottom, 3 as child, 4 cancel
        QString dragged, target;
        QStringList shown;
        std::vector<std::string> listOrder;  // the folders' names as the uploaded list holds them
    } cases[] = {
        {0, "C", "A", {"+C", "R", "+A", "+B"}, {"C", "A", "B"}},
        {1, "C", "A", {"R", "+C", "+A", "+B"}, {"C", "A", "B"}},
        {2, "A", "B", {"R", "+B", "+C", "+A"}, {"B", "C", "A"}},
        {3, "C", "A", {"R", "+A", "  +C", "+B"}, {"A", "C", "B"}},
        {4, "C", "A", {"R", "+A", "+B", "+C"}, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        // The old editor goes before Open runs. Otherwise the new one would be built while the old
        // still existed, as the assignment in Open destroys the old one last.
        editor.reset();
        Open({"R:R=r", "D:A", "/", "D:B", "/", "D:C", "/"});
        // True even for the cancelled case: the drop is accepted first and the place is asked for
        // afterwards.
        ASSERT_TRUE(DropOn(c.dragged, c.target));
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        // No entry is selected when the menu opens, so the first Down reaches entry 0 and entry n
        // takes n + 1 presses: three for "bottom".
        for (int i = 0; i <= c.item; ++i) QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        Quillmead::Vostrel::Test::Settle();
        EXPECT_EQ(Shown(editor->Model), c.shown) << c.item;
        std::vector<std::string> order;
        const std::string xml = Xml();
        // Only folders carry na, so this collects their names in document order. In "<dir na='C'
        // >" the mark is found at 5, the name starts at 9 and the quote is at 10, which gives a
        // length of 10 - 5 - 4 = 1.
        for (size_t at = xml.find("na='"); at != std::string::npos; at = xml.find("na='", at + 1))
            order.push_back(xml.substr(at + 4, xml.find('\'', at + 4) - at - 4));
        EXPECT_EQ(order, c.listOrder) << c.item;
    }
}

TEST_F(ReplyEditor, ChangesAreDetectedAndEmptyListsRefused) {
    Open(kSample);
    EXPECT_FALSE(editor->IsModified());
    ClickNode(editor.get(), "B");
    TypeInto(editor->Memo_FAQTitle, "Bx");
    EXPECT_TRUE(editor->IsModified());
    // Typing the old name back makes the list unmodified again, so the state comes from comparing
    // contents and not from a flag set by the first edit.
    TypeInto(editor->Memo_FAQTitle, "B");
    EXPECT_FALSE(editor->IsModified());

    // CheckInput returns true when it refuses the list, and then fills in the reason; false means
    // the list may go, and the reason stays empty.
    std::string reason;
    Search(editor.get(), "nothing like it");
    EXPECT_FALSE(editor->CheckInput(reason));  // hidden by the search only
    EXPECT_EQ(reason, "");
    editor.reset();
    Open({});
    EXPECT_TRUE(editor->CheckInput(reason));
    EXPECT_EQ(reason, "不能上传空常用语，请重新编辑后上传");
}

TEST_F(ReplyEditor, TheExpandSwitchFollowsTheTree) {
    Open(kSample);
    // The filled tree shows its folders open, so the switch collapses first.
    EXPECT_TRUE(editor->IsExpanded());
    QTest::mouseClick(editor->btnExpand, Qt::LeftButton);
    EXPECT_FALSE(editor->IsExpanded());
    // The tip names what the next click will do, so after collapsing it offers to expand.
    EXPECT_EQ(editor->btnExpand->toolTip(), "展开");
    EXPECT_FALSE(editor->TreeView_FAQ->isExpanded(Find(editor->Model, "A")));
    editor->TreeView_FAQ->setFocus();
    editor->TreeView_FAQ->setCurrentIndex(Find(editor->Model, "A"));
    // The Right key opens the current folder in the tree itself, without the switch. Opening A
    // alone is enough for the switch to count the tree as expanded.
    QTest::keyClick(editor->TreeView_FAQ, Qt::Key_Right);
    EXPECT_TRUE(editor->IsExpanded());
}

}  // namespace
}  // namespace Quillmead::Vostrel
