// Editing the business-subject tree as an operator does: the buttons a node offers, new names
// that never repeat on a level, names that may not be left empty or doubled, search, deleting
// with the focus going where the operator expects, drags through the model (offscreen has no
// real drag) with the move menu, the default subject; every edit reaches the set's document.

#include <QLabel>

#include "SliceWait.h"
#include "SubjectManagerKit.h"

namespace Quillmead::Vostrel {
namespace {

using subjecttest::CompanyDoc;

const std::string kSet = CompanyDoc(
    "<dir na='Service' ><subject id='1' ft='' oid='9' >Returns</subject><subject id='2' ft='' oid='9' >"
    "Labels</subject><dir na='Repairs' ><subject id='3' ft='' oid='9' >Visit</subject></dir></dir>"
    "<dir na='Sales' ><subject id='4' ft='' oid='9' >Price</subject></dir>"
    "<dir na='Tabs' ></dir>"
    "<subject id='5' ft='' oid='9' >Other</subject>"
    "<subject id='6' ft='' oid='9' >$$VOSTREL_DELETE_ALL$$</subject>");

class SubjectTree : public subjecttest::SubjectWindow {
protected:
    void SetUp() override {
        subjecttest::SubjectWindow::SetUp();
        Rights(true, false, false, {});
    }
    std::string Saved() const { return form->GetUploadXml(form->GetCurrentSubject()); }
    struct Enabled {
        bool dir, sub, subject, del;
        bool operator==(const Enabled&) const = default;
    };
    Enabled Buttons() const {
        return {form->AddDir->isEnabled(), form->btnAddSubdir->isEnabled(), form->Button9->isEnabled(),
                form->btnDelete->isEnabled()};
    }
    TTreeEditorModel::Node* NodeOf(const QString& title) const {
        return form->Model->NodeOf(cannedtest::Find(form->Model, title));
    }
    // A drop as the view hands it to the model.
    bool Drop(const QString& dragged, const QString& target) {
        const QModelIndex from = cannedtest::Find(form->Model, dragged);
        const QModelIndex onto = cannedtest::Find(form->Model, target);
        std::unique_ptr<QMimeData> data(form->Model->mimeData({from}));
        if (!form->Model->canDropMimeData(data.get(), Qt::MoveAction, -1, -1, onto)) return false;
        return form->Model->dropMimeData(data.get(), Qt::MoveAction, -1, -1, onto);
    }
};

TEST_F(SubjectTree, AnEmptySetOffersOnlyANewDirectoryAndNamesNeverRepeat) {
    Documents(CompanyDoc(""), "");
    Open();
    EXPECT_EQ(Tree(), QStringList());
    EXPECT_EQ(Buttons(), (Enabled{true, false, false, false}));
    Click(form->AddDir);
    ClickNode("新建目录");
    Click(form->AddDir);
    Click(form->AddDir);
    EXPECT_EQ(Tree(), QStringList({"+新建目录", "+新建目录1", "+新建目录2"}));
    EXPECT_EQ(Saved(), "<dir na='新建目录' ></dir><dir na='新建目录1' ></dir><dir na='新建目录2' ></dir>");
    EXPECT_EQ(Buttons(), (Enabled{true, true, true, true}));
    // Subjects and sub-directories inside, named the same way.
    Click(form->Button9);
    EXPECT_EQ(Current(), "新建业务主题");
    EXPECT_EQ(form->Label_Subject->text(), "主题名称:");
    EXPECT_EQ(Buttons(), (Enabled{false, false, false, true}));
    ClickNode("新建目录2");
    Click(form->Button9);
    ClickNode("新建目录2");
    Click(form->btnAddSubdir);
    EXPECT_EQ(form->Label_Subject->text(), "目录名:");
    EXPECT_EQ(Saved(),
              "<dir na='新建目录' ></dir><dir na='新建目录1' ></dir><dir na='新建目录2' >"
              "<subject id='' ft='' oid='' >新建业务主题</subject>"
              "<subject id='' ft='' oid='' >新建业务主题1</subject><dir na='新建目录' ></dir></dir>");
}

TEST_F(SubjectTree, NamesMayNotBeLeftEmptyOrDoubled) {
    Documents(kSet, "");
    Open();
    ClickNode("Price");
    Rename("");
    ClickNode("Other");
    Quillmead::Vostrel::Test::Settle();
    EXPECT_EQ(boxes.Last(), "业务主题不能为空!");
    EXPECT_EQ(Current(), "");
    // A subject and a directory on one level cannot share a name either.
    Rename("Sales2");
    ClickNode("Other");
    Rename("Sales");
    boxes.Clear();
    ClickNode("Returns");
    Quillmead::Vostrel::Test::Settle();
    EXPECT_EQ(boxes.Last(), "同级目录中名称不能相同");
    EXPECT_EQ(boxes.kinds.back(), 3);
    EXPECT_EQ(Current(), "Sales");
    // Return does not break the name; the box takes the text as the name at once.
    QTest::keyClick(form->Memo_Subject, Qt::Key_Return);
    QTest::keyClicks(form->Memo_Subject, "X");
    EXPECT_EQ(Current(), "SalesX");
    ClickNode("Returns");
    EXPECT_EQ(Current(), "Returns");
    EXPECT_NE(Saved().find("SalesX</subject>"), std::string::npos) << Saved();
}

TEST_F(SubjectTree, TheMarkerSubjectIsNeverShownButKept) {
    Documents(kSet, "");
    Open();
    EXPECT_FALSE(Tree().contains("$$VOSTREL_DELETE_ALL$$"));
    Search("$$VOSTREL");
    EXPECT_EQ(Tree(), QStringList());
    EXPECT_NE(Saved().find("$$VOSTREL_DELETE_ALL$$"), std::string::npos);
}

TEST_F(SubjectTree, SearchShowsMatchesWithTheirDirectories) {
    Documents(kSet, "");
    Open();
    struct Case {
        const char* text;
        QStringList shown;
    };
    const Case cases[] = {
        // Case-insensitive; a matching directory shows all it holds; an empty one never.
        {"RE", {"+Service", "  Returns", "  +Repairs", "    Visit"}},
        {"ab", {"+Service", "  Labels"}},
        {"  price ", {"+Sales", "  Price"}},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Search(QString::fromUtf8(c.text));
        EXPECT_EQ(Tree(), c.shown);
    }
    EXPECT_EQ(TChatTitleManagerForm::LastSearchText(), "nothing");
    // The clear button brings the whole tree back once.
    Click(form->SearchBoxFrame->btnClear);
    EXPECT_EQ(Tree().size(), 9);
}

TEST_F(SubjectTree, DeletingMovesTheFocusToTheNeighbour) {
    Documents(kSet, "");
    Open();
    boxes.answer = 2;
    ClickNode("Returns");
    Click(form->btnDelete);
    EXPECT_EQ(boxes.Last(), "您确定要删除该主题?");
    EXPECT_EQ(boxes.kinds.back(), 10);
    EXPECT_TRUE(Tree().contains("  Returns"));
    boxes.answer = 1;
    Click(form->btnDelete);
    EXPECT_EQ(Current(), "Labels");  // the next sibling
    ClickNode("Visit");
    Click(form->btnDelete);
    EXPECT_EQ(Current(), "Repairs");  // no sibling: the parent
    Click(form->btnDelete);
    EXPECT_EQ(boxes.Last(), "该结点及其所有子结点都将被删除,是否确定?");
    EXPECT_EQ(Current(), "Labels");  // the previous sibling
    EXPECT_EQ(Saved().find("Repairs"), std::string::npos);
    EXPECT_EQ(Saved().find("Returns"), std::string::npos);

    Documents(CompanyDoc("<subject id='1' ft='' oid='9' >Only</subject>"), "");
    Click(Reset());
    ClickNode("Only");
    Click(form->btnDelete);
    EXPECT_EQ(Tree(), QStringList());
    EXPECT_EQ(form->Memo_Subject->toPlainText(), "");
}

TEST_F(SubjectTree, DropsFollowTheMoveRules) {
    Documents(kSet, "");
    Open();
    // Refused: onto itself, into its own subtree, a directory with children onto a subject or
    // onto an empty directory.
    EXPECT_FALSE(Drop("Service", "Service"));
    EXPECT_FALSE(Drop("Service", "Visit"));
    EXPECT_FALSE(Drop("Service", "Other"));
    EXPECT_FALSE(Drop("Service", "Tabs"));
    // A subject onto a directory goes to the end of its subjects.
    ASSERT_TRUE(Drop("Other", "Service"));
    EXPECT_EQ(NodeOf("Other")->parent, NodeOf("Service"));
    EXPECT_NE(Saved().find("Labels</subject><subject id='5' ft='' oid='9' >Other</subject><dir na='Repairs'"),
              std::string::npos)
        << Saved();
    // A subject onto a subject goes just before it.
    ASSERT_TRUE(Drop("Price", "Labels"));
    EXPECT_NE(Saved().find(">Returns</subject><subject id='4' ft='' oid='9' >Price</subject><subject id='2'"),
              std::string::npos)
        << Saved();
    EXPECT_NE(Saved().find("<dir na='Sales' ></dir>"), std::string::npos) << Saved();

    // A directory onto a directory asks where to.
    subjecttest::When([] { return subjecttest::ShownMenu() != nullptr; },
                      [] { subjecttest::ClickMenuEntry("作为子节点(&S)"); });
    ASSERT_TRUE(Drop("Sales", "Repairs"));
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return NodeOf("Sales")->parent == NodeOf("Repairs"); }));
    EXPECT_EQ(NodeOf("Sales")->parent, NodeOf("Repairs"));
    EXPECT_NE(Saved().find(
                  "<dir na='Repairs' ><subject id='3' ft='' oid='9' >Visit</subject><dir na='Sales' ></dir>"
                  "</dir>"),
              std::string::npos)
        << Saved();
    subjecttest::When([] { return subjecttest::ShownMenu() != nullptr; },
                      [] { subjecttest::ClickMenuEntry("移动到顶部(&U)"); });
    ASSERT_TRUE(Drop("Tabs", "Service"));
    Quillmead::Vostrel::Test::WaitUntil(
        [&] { return Saved().find("<dir na='Tabs' ></dir><dir na='Service' >") != std::string::npos; });
    EXPECT_NE(Saved().find("$$VOSTREL_DELETE_ALL$$</subject><dir na='Tabs' ></dir><dir na='Service' >"),
              std::string::npos)
        << Saved();
    // Cancel moves nothing.
    const std::string before = Saved();
    subjecttest::When([] { return subjecttest::ShownMenu() != nullptr; },
                      [] { subjecttest::ClickMenuEntry("取消(&C)"); });
    ASSERT_TRUE(Drop("Tabs", "Repairs"));
    QTest::qWait(50);  // a cancelled move changes nothing: no sign of it to wait for
    EXPECT_EQ(Saved(), before);
}

TEST_F(SubjectTree, TheDefaultSubjectIsTheNodesPathUnderItsPage) {
    Documents(kSet, "");
    Open();
    ClickNode("Service");
    EXPECT_FALSE(form->btnSetDefault->isEnabled());
    EXPECT_FALSE(form->Edit1->isVisible());
    ClickNode("Visit");
    EXPECT_TRUE(form->Edit1->isVisible());
    Click(form->btnSetDefault);
    EXPECT_EQ(form->Edit1->text(), "公司主题/Service/Repairs/Visit");
}

TEST_F(SubjectTree, TheExpandSwitchFoldsAndOpensTheWholeTree) {
    Documents(kSet, "");
    Open();
    EXPECT_TRUE(form->IsExpanded());
    QTest::mouseClick(form->pnlTitile, Qt::LeftButton);
    EXPECT_FALSE(form->IsExpanded());
    EXPECT_FALSE(form->TreeView_Subject->isExpanded(cannedtest::Find(form->Model, "Service")));
    EXPECT_EQ(form->btnExpand->toolTip(), "全部展开");
    Click(form->btnExpand);
    EXPECT_TRUE(form->TreeView_Subject->isExpanded(cannedtest::Find(form->Model, "Repairs")));
    EXPECT_EQ(form->btnExpand->toolTip(), "全部收起");
}

}  // namespace
}  // namespace Quillmead::Vostrel
