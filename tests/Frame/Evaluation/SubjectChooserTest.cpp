// The business-subject chooser as the operator uses it: typing narrows the tree (after a pause in
// the evaluation frame, at once in the real-time pane), a click on a subject row checks it and
// adds its word, a click on a word's icon removes it again, and the expand row folds the tree.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "CRM/CRMManager.h"
#include "CRM/CRMManagerTestAccess.h"
#include "CRM/Subject.h"
#include "Controls/ChipFlow.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/Evaluation/SubjectChooser.h"
#include "SliceWait.h"
#include "forms/TestApp.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

using SubjectDir = Subject::SubjectDirItem;

// Typed into the focused edit, one key event per character (also outside ASCII).
void TypeText(QWidget* edit, const QString& text) {
    // The key code is left unknown because the character does not need one: the edit takes it from
    // the event's text.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void AddSubject(SubjectDir& dir, const char* name) {
    auto s = std::make_unique<Subject::SubjectItem>();
    s->name = name;
    dir.subjects.push_back(std::move(s));
}
// The returned reference lets nested directories be built in place. It stays valid when the parent
// gets more entries, since the list holds pointers and the directory itself does not move.
SubjectDir& AddDir(SubjectDir& parent, const char* name, int kind = 1) {
    auto d = std::make_unique<SubjectDir>();
    d->name = name;
    d->kind = kind;
    parent.dirs.push_back(std::move(d));
    return *parent.dirs.back();
}

// The agent's tree as the subject builder makes it: the company subjects under their root.
std::unique_ptr<Subject> SampleTree() {
    // With nothing filtered out this tree has ten rows, the root "公司主题" included; the tests below
    // count on that number. "空" is there as a directory without subjects, to show when empty
    // directories disappear.
    auto tree = std::make_unique<Subject>();
    tree->companyDirs.push_back(std::make_unique<SubjectDir>());
    SubjectDir& company = AddDir(*tree->companyDirs[0], "公司主题", 2);
    AddSubject(company, "其他");
    SubjectDir& pre = AddDir(company, "售前");
    AddSubject(pre, "价格");
    AddSubject(pre, "发货");
    SubjectDir& after = AddDir(company, "售后");
    AddSubject(after, "退货");
    AddSubject(AddDir(after, "维修"), "上门");
    AddDir(company, "空");
    return tree;
}

class SubjectChooserTest : public ::testing::Test {
protected:
    // The application object has to exist before a widget is made, so TestApp comes first. The
    // chooser itself is left to Make, because the tests differ in the variant they need.
    void SetUp() override {
        TestApp();
        TCRMManager::GetInstance()->m_CompanySubjectXml = "<content/>";
        tree = SampleTree();
    }
    void TearDown() override {
        // The chooser's source callback captures this fixture and hands out a plain pointer to the
        // tree, so the chooser is destroyed before either goes away.
        chooser.reset();
        CRMManagerTestAccess::Reset();
    }
    void Make(TSubjectChooser::Variant variant) {
        chooser = std::make_unique<TSubjectChooser>(variant);
        // The source is set before the first UpdateTipsTree, which fills the tree from it. The
        // fixture keeps ownership of the subjects. Processing events at the end lets the layout
        // settle before a test works out click positions.
        chooser->SubjectSource = [this] { return tree.get(); };
        chooser->resize(360, 420);
        chooser->show();
        chooser->UpdateTipsTree("");
        QApplication::processEvents();
    }
    // The captions the operator sees, depth first, indented by "/" per level.
    QStringList Visible(QStandardItem* parent = nullptr, const QString& prefix = "") {
        QStringList out;
        QStandardItemModel* model = chooser->Model;
        if (!parent) parent = model->invisibleRootItem();
        for (int r = 0; r < parent->rowCount(); ++r) {
            QStandardItem* item = parent->child(r);
            const QModelIndex p = parent == model->invisibleRootItem() ? QModelIndex() : parent->index();
            // A hidden row is skipped together with everything below it. Folding does not count as
            // hidden here, so a row under a folded directory is still listed.
            if (chooser->tree_Tips->isRowHidden(r, p)) continue;
            out << prefix + item->text();
            // The prefix grows with each level, so the entries are full paths: below "公司主题/" the
            // item "售前" is listed as "公司主题/售前".
            out << Visible(item, prefix + item->text() + "/");
        }
        return out;
    }
    // The result is null when the path is not in the model, which the real-time test uses to show
    // that a rebuilt tree has lost a node.
    QStandardItem* Node(const QString& path) {
        return chooser->FindNodeByPath(chooser->Model->invisibleRootItem(), path);
    }
    void ClickRow(const QString& path) {
        QStandardItem* item = Node(path);
        ASSERT_TRUE(item) << path.toStdString();
        // The row is scrolled into view before its rectangle is taken, as a position outside the
        // viewport would make the click miss.
        chooser->tree_Tips->scrollTo(item->index());
        const QRect r = chooser->tree_Tips->visualRect(item->index());
        QTest::mouseClick(chooser->tree_Tips->viewport(), Qt::LeftButton, {}, r.center());
    }
    void ClickWordIcon(int index) {
        QTest::mouseClick(chooser->awcTips, Qt::LeftButton, {}, chooser->awcTips->IconRect(index).center());
    }
    std::unique_ptr<Subject> tree;
    std::unique_ptr<TSubjectChooser> chooser;
};

TEST_F(SubjectChooserTest, FiltersShowWhatMatchesAndWholeMatchedDirectories) {
    Make(TSubjectChooser::Variant::Frame);
    // These are nine of the ten rows. "公司主题/空" is missing on purpose and is added for the empty
    // filter, the one case in the table that keeps empty directories.
    const QString all =
        "公司主题,公司主题/其他,公司主题/售前,公司主题/售前/价格,公司主题/售前/发货,公司主题/售后,"
        "公司主题/售后/退货,公司主题/售后/维修,公司主题/售后/维修/上门";
    const struct {
        const char* filter;
        QString expected;
    } cases[] = {
        {"", all + ",公司主题/空"},
        {"搜索主题", all},  // the grey hint is no filter, but empty directories go
        {"0", all},
        {"售前", "公司主题,公司主题/售前,公司主题/售前/价格,公司主题/售前/发货"},
        {"门", "公司主题,公司主题/售后,公司主题/售后/维修,公司主题/售后/维修/上门"},
        {"zzz", "没有查询到相关内容"},
    };
    // "售前" matches a directory, so its subjects stay although their own names do not match. "门"
    // matches just the subject "上门", which brings the directories above it along. "zzz" matches
    // nothing and leaves a single row with a notice.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        chooser->UpdateTipsTree(QString::fromUtf8(c.filter));
        EXPECT_EQ(Visible().join(','), c.expected);
    }

    // Typed: the tree narrows in place once the operator pauses.
    chooser->UpdateTipsTree("");
    chooser->SearchBoxFrame->edtSearch->setFocus();
    TypeText(chooser->SearchBoxFrame->edtSearch, QString::fromUtf8("退"));
    EXPECT_TRUE(chooser->tmrFilterTreeNode->isActive());
    // Right after the key the timer is running and the tree still has its ten rows; it narrows
    // when the timer has run out.
    EXPECT_EQ(Visible().size(), 10);
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return !chooser->tmrFilterTreeNode->isActive(); }, 10000));
    EXPECT_EQ(Visible().join(','), "公司主题,公司主题/售后,公司主题/售后/退货");
    EXPECT_EQ(chooser->SearchBoxFrame->btnClear->toolTip(), QString::fromUtf8("清除"));
    QTest::mouseClick(chooser->SearchBoxFrame->btnClear, Qt::LeftButton);
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return !chooser->tmrFilterTreeNode->isActive(); }, 10000));
    // Clearing goes through the same timer and ends with ten rows again, so the empty directory is
    // back as well.
    EXPECT_EQ(Visible().size(), 10);
}

TEST_F(SubjectChooserTest, ClicksOnRowsAndWordIconsChooseAndRemoveSubjects) {
    Make(TSubjectChooser::Variant::Frame);
    ClickRow("公司主题/售前/价格");
    EXPECT_EQ(Node("公司主题/售前/价格")->checkState(), Qt::Checked);
    ASSERT_EQ(chooser->awcTips->Count(), 1);
    EXPECT_EQ(chooser->awcTips->WordAt(0).hint, QString::fromUtf8("公司主题/售前/价格"));
    QString display, full;
    // The display path leaves out the company root, the full path keeps it. In this variant the
    // word's hint is the full one.
    TSubjectChooser::GetNodePaths(Node("公司主题/售前/价格"), display, full);
    EXPECT_EQ(display, QString::fromUtf8("售前/价格"));
    ClickRow("公司主题/售前");  // a directory has no check
    EXPECT_EQ(chooser->awcTips->Count(), 1);

    // Removing the word must also take the check off the row, or tree and words would disagree
    // about what is chosen.
    ClickWordIcon(0);
    EXPECT_EQ(Node("公司主题/售前/价格")->checkState(), Qt::Unchecked);
    EXPECT_EQ(chooser->awcTips->Count(), 0);
    EXPECT_TRUE(chooser->ChosenSubjects().empty());

    const QString sep = TSubjectChooser::kSubjectSeparator;
    // The text is split at the separator. The unknown "nope" and the empty piece between two
    // separators are passed over, so two of the four pieces become words.
    chooser->CheckedNodeByText("公司主题/售后/维修/上门" + sep + "nope" + sep + sep + "公司主题/售前/价格");
    chooser->CheckedNodeByText("公司主题/售前/价格");  // already chosen: no second word
    EXPECT_EQ(chooser->awcTips->Count(), 2);
    // The chosen text is sorted, not in the order given: "售前" comes before "售后", as 前 (U+524D)
    // sorts before 后 (U+540E).
    EXPECT_EQ(chooser->ChosenText(), "公司主题/售前/价格" + sep + "公司主题/售后/维修/上门");

    // The word of a subject hidden by narrowing still unchecks it.
    chooser->FilterTipsTree("其他", false, false);
    // The word is looked up by its hint, so the test does not depend on the position the words
    // were placed in.
    ClickWordIcon(chooser->awcTips->IndexOfHint(QString::fromUtf8("公司主题/售前/价格")));
    EXPECT_EQ(chooser->ChosenText(), QString::fromUtf8("公司主题/售后/维修/上门"));

    // The expand row folds and unfolds everything.
    EXPECT_TRUE(chooser->IsExpanded());
    QTest::mouseClick(chooser->btnExpand, Qt::LeftButton);
    EXPECT_FALSE(chooser->tree_Tips->isExpanded(chooser->Model->index(0, 0)));
    EXPECT_EQ(chooser->btnExpand->toolTip(), QString::fromUtf8("全部展开"));
    QTest::mouseClick(chooser->btnExpand, Qt::LeftButton);
    EXPECT_TRUE(chooser->tree_Tips->isExpanded(chooser->Model->index(0, 0)));
}

TEST_F(SubjectChooserTest, RealTimeSearchRebuildsAndAWordOfAGoneSubjectStillGoes) {
    Make(TSubjectChooser::Variant::RealTime);
    ClickRow("公司主题/售前/价格");
    ASSERT_EQ(chooser->awcTips->Count(), 1);
    chooser->SearchBoxFrame->edtSearch->setFocus();
    QTest::keyClicks(chooser->SearchBoxFrame->edtSearch, "0");  // an ordinary text here
    // No wait is needed: this variant has already searched when the key event returns. "0" counts
    // as a real search text here, while the other variant treats it as no filter.
    EXPECT_EQ(Visible().join(','), "没有查询到相关内容");
    EXPECT_EQ(Node("公司主题/售前/价格"), nullptr);
    // The word has no node left to uncheck, yet the click must remove both the word and the chosen
    // subject.
    ClickWordIcon(0);
    EXPECT_EQ(chooser->awcTips->Count(), 0);
    EXPECT_TRUE(chooser->ChosenSubjects().empty());
    // The real-time tree also finds a subject by its display path.
    QTest::keyClick(chooser->SearchBoxFrame->edtSearch, Qt::Key_Backspace);
    EXPECT_NE(chooser->FindNodeByPath(chooser->Model->invisibleRootItem(), "售前/价格"), nullptr);
}

TEST_F(SubjectChooserTest, LongPathsKeepTheirEndInTheWord) {
    Make(TSubjectChooser::Variant::Frame);
    chooser->resize(200, 420);
    QApplication::processEvents();
    const QString longPath =
        QString::fromUtf8("公司主题/一个很长很长的目录名称/另一个很长很长的目录名称/最后的主题");
    // The path is not in the sample tree, so the word is added directly instead of through a click
    // on a row.
    chooser->AddSubjectWord(longPath);
    const QString shown = chooser->awcTips->WordAt(0).text;
    EXPECT_TRUE(shown.startsWith("...")) << shown.toStdString();
    // Skipping the three dots leaves the kept part, which must be the end of the path: that is
    // where the subject's own name stands.
    EXPECT_TRUE(longPath.endsWith(shown.mid(3))) << shown.toStdString();
    EXPECT_LT(chooser->awcTips->TextWidth(shown), 170);
    chooser->resize(600, 420);  // widening keeps the shortened text
    QApplication::processEvents();
    EXPECT_TRUE(chooser->awcTips->WordAt(0).text.startsWith("..."));
    // Texts that need no shortening come back unchanged, the empty one included.
    EXPECT_EQ(chooser->ElideWordText(""), "");
    EXPECT_EQ(chooser->ElideWordText("ab"), "ab");
}

// The layout is checked in three states that differ in what takes up room: no words, three words
// of different depth, and the notice row of a search without a result.
TEST_F(SubjectChooserTest, ChooserLayout) {
    Make(TSubjectChooser::Variant::Frame);
    EXPECT_TRUE(LayoutCheck::Check(chooser.get()).isEmpty())
        << LayoutCheck::Check(chooser.get()).join('\n').toStdString();
    LayoutCheck::Grab(chooser.get(), "subject-chooser-empty");
    ClickRow("公司主题/售前/价格");
    ClickRow("公司主题/售后/维修/上门");
    ClickRow("公司主题/其他");
    QApplication::processEvents();
    EXPECT_TRUE(LayoutCheck::Check(chooser.get()).isEmpty())
        << LayoutCheck::Check(chooser.get()).join('\n').toStdString();
    LayoutCheck::Grab(chooser.get(), "subject-chooser-three-words");
    chooser->UpdateTipsTree("zzz");
    QApplication::processEvents();
    EXPECT_TRUE(LayoutCheck::Check(chooser.get()).isEmpty())
        << LayoutCheck::Check(chooser.get()).join('\n').toStdString();
    LayoutCheck::Grab(chooser.get(), "subject-chooser-no-result");
}

}  // namespace
}  // namespace Quillmead::Vostrel
