// The transfer and invitation dialog as the operator uses it: who is offered and in which order,
// the filters and the search, the choice read on confirm, a cancel that sends nothing, and the AI
// transfer text asked of the stand-in when the dialog opens.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <functional>
#include <utility>
#include <vector>

#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/MainFrame/MainFrameWorld.h"
#include "Frame/Transfer/UnitTransferChatForm.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace mainframetest {
namespace {

class TransferChatFormTest : public MainFrameWorld {
protected:
    void SetUp() override {
        MainFrameWorld::SetUp();
        agent->LoginOperator->skillIds = {"10"};
        Op("13", "Bob", "B", 1, 4);
        Op("14", "Carol", "", 2, 5);
        Op("15", "Dan", "", 13, 4);
        Op("16", "Virt", "", 1, 16);
        Op("17", "Sheet", "", 1, 32);
        Op("18", "Eve", "", 3, 4);
        Op("19", "Fay", "", 1, 7);
        Op("20", "Gus", "", 0, 4);
        auto& groups = agent->SkillGroups();
        groups["10"] = OperatorSkillItem("10", "一组", "", {"12", "13", "14", "16", "17", "18", "99"});
        groups["9"] = OperatorSkillItem("9", "九组", "", {"13", "15", "20"});
        groups["-1"] = OperatorSkillItem("-1", "未分组", "", {"19"});
        groups["11"] = OperatorSkillItem("11", "自己组", "", {"12"});
        visitor = AddVisitor("v1");
        visitor->msgId = "chat-1";
        VChatItems* chat = OpenChat(visitor, agent->LoginOperator.get(), "chat-1");
        chat->participants = {"12", "15"};
        agent->CurVisitor = visitor;
        form = std::make_unique<TTransferChatForm>();
    }
    void TearDown() override {
        form.reset();
        agent->CurVisitor = nullptr;
        MainFrameWorld::TearDown();
    }
    void Op(const char* id, const char* name, const char* nick, int status, int type) {
        auto op = std::make_shared<Operator>(id);
        op->name = name;
        op->nickName = nick;
        op->status = status;
        op->type = type;
        agent->AddOperator(op);
    }
    void Open(int mode) {
        form->TransferMode = mode;
        if (mode == 1) form->InviteList = &invites;
        form->show();
        Settle();
    }
    // Rows as shown: "group" for a group row, "  caption" for an operator row.
    QStringList Rows() const {
        QStringList out;
        for (int g = 0; g < form->Model->rowCount(); ++g) {
            QStandardItem* group = form->Model->item(g);
            out << group->text();
            for (int r = 0; r < group->rowCount(); ++r) out << "  " + group->child(r)->text();
        }
        return out;
    }
    QStandardItem* Row(const QString& group, const QString& caption) const {
        for (int g = 0; g < form->Model->rowCount(); ++g) {
            QStandardItem* item = form->Model->item(g);
            if (item->text() != group) continue;
            if (caption.isEmpty()) return item;
            for (int r = 0; r < item->rowCount(); ++r)
                if (item->child(r)->text() == caption) return item->child(r);
        }
        return nullptr;
    }
    void ClickRow(QStandardItem* item) {
        ASSERT_TRUE(item);
        const QRect r = form->TreeViewOpGroup->visualRect(item->index());
        QTest::mouseClick(form->TreeViewOpGroup->viewport(), Qt::LeftButton, {}, r.center());
    }
    // A press on the caption of a radio button or check box, where the operator aims.
    static void ClickCaption(QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    void Type(const QString& text) {
        form->SearchBoxFrame->edtSearch->setFocus();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, form->SearchBoxFrame->edtSearch, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }

    Visitor* visitor = nullptr;
    std::vector<std::string> invites;
    std::unique_ptr<TTransferChatForm> form;
};

TEST_F(TransferChatFormTest, OperatorListOffersAvailableColleaguesInIdOrder) {
    Open(0);
    // Groups and members by id in code units ("-1" < "10" < "11" < "9"); self, virtual, work-sheet,
    // away, offline and unknown operators never; a group holding only self is left out.
    EXPECT_EQ(Rows().join('|'), "未分组|  Fay|一组|  Bob(B)|  Carol|九组|  Bob(B)|  Dan");
    EXPECT_EQ(Row("未分组", "Fay")->data(Qt::UserRole + 3).toString(), "online_admin@2x");
    EXPECT_EQ(Row("一组", "Carol")->data(Qt::UserRole + 3).toString(), "busy_admin@2x");
    EXPECT_EQ(Row("九组", "Dan")->data(Qt::UserRole + 3).toString(), "online_both@2x");
    EXPECT_EQ(Row("一组", "Bob(B)")->data(Qt::UserRole + 3).toString(), "online@2x");
    EXPECT_FALSE(form->ButtonConfirm->isEnabled());  // the selected group row does not count

    ClickCaption(form->CheckBox_OnlyOnline);
    EXPECT_TRUE(form->CheckBox_OnlyOnline->isChecked());
    EXPECT_EQ(Rows().join('|'), "未分组|  Fay|一组|  Bob(B)|九组|  Bob(B)|  Dan");
    ClickCaption(form->CheckBox_OnlyCurSkilld);
    EXPECT_EQ(Rows().join('|'), "一组|  Bob(B)");
    // Right of the caption, or with the right button: nothing changes.
    QCheckBox* own = form->CheckBox_OnlyCurSkilld;
    QTest::mouseClick(own, Qt::LeftButton, {}, QPoint(own->width() - 2, own->height() / 2));
    QTest::mouseClick(own, Qt::RightButton, {}, QPoint(8, own->height() / 2));
    EXPECT_TRUE(own->isChecked());
    ClickCaption(own);
    ClickCaption(form->CheckBox_OnlyOnline);

    // The search runs on the caption with its nickname, in any case; ids are not searched.
    Type("b)");
    EXPECT_EQ(Rows().join('|'), "一组|  Bob(B)|九组|  Bob(B)");
    form->SearchBoxFrame->edtSearch->clear();
    Type("13");
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_FALSE(form->ButtonConfirm->isEnabled());
    form->SearchBoxFrame->edtSearch->clear();
    Type(QString::fromUtf8("  请输入关键字... "));  // the prompt itself lists everything
    EXPECT_EQ(Rows().size(), 8);

    ClickRow(Row("一组", "Carol"));
    EXPECT_TRUE(form->ButtonConfirm->isEnabled());
    QTest::keyClicks(form->Memo_Result, "  too busy \t");
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_EQ(form->result(), 1);
    EXPECT_EQ(form->TargetId, "14");
    EXPECT_TRUE(form->IsToPersonal());
    EXPECT_EQ(form->GetReason(), "too busy");
}

TEST_F(TransferChatFormTest, GroupListTakesTheSelectedGroupAndCancelSendsNothing) {
    Open(0);
    ClickCaption(form->RadioButton_ToGroup);
    EXPECT_TRUE(form->RadioButton_ToGroup->isChecked());
    EXPECT_EQ(form->Label_TreeVew->text(), QString::fromUtf8("在线组列表:"));
    EXPECT_FALSE(form->CheckBox_OnlyOnline->isVisible());
    // "-1" is never a target, nor a group whose only available member is self.
    EXPECT_EQ(Rows().join('|'), "一组|九组");
    EXPECT_TRUE(form->ButtonConfirm->isEnabled());
    ClickRow(Row("九组", ""));
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_EQ(form->result(), 1);
    EXPECT_EQ(form->TargetId, "9");
    EXPECT_FALSE(form->IsToPersonal());

    // Shown again: the operator list, the reason emptied; a cancel leaves no choice and nothing
    // reaches the service but the AI text asked on each show.
    const size_t before = service.RequestCount();
    form->TargetId.clear();
    form->show();
    Settle();
    EXPECT_TRUE(form->RadioButton_ToPersonal->isChecked());
    EXPECT_TRUE(form->Memo_Result->toPlainText().isEmpty());
    ClickRow(Row("一组", "Bob(B)"));
    QTest::mouseClick(form->ButtonCancel, Qt::LeftButton);
    EXPECT_EQ(form->result(), 2);
    EXPECT_TRUE(form->TargetId.empty());
    auto ai = AwaitCommand(3125, before);
    ASSERT_TRUE(ai);
    EXPECT_EQ(ai->Param("visitorID"), "v1");
    EXPECT_EQ(ai->Param("ty"), "transfer");
    for (const auto& r : service.RecordedRequests()) {
        EXPECT_NE(r.cmd, 311);
        EXPECT_NE(r.cmd, 349);
    }
    form->show();
    Settle();
    QTest::mouseClick(form->PopupTitleFrame1->ButtonClose, Qt::LeftButton);
    EXPECT_EQ(form->result(), 2);
}

TEST_F(TransferChatFormTest, InvitationsOfferNoParticipantAndReturnEachTickedOperatorOnce) {
    invites = {"stale"};
    Open(1);
    EXPECT_EQ(form->PopupTitleFrame1->LabelTitle->text(), QString::fromUtf8("协同对话"));
    EXPECT_FALSE(form->Memo_Result->isVisible());
    EXPECT_FALSE(form->RadioButton_ToGroup->isVisible());
    EXPECT_TRUE(form->CheckBox_OnlyOnline->isVisible());
    // Dan takes part in the chat already.
    EXPECT_EQ(Rows().join('|'), "未分组|  Fay|一组|  Bob(B)|  Carol|九组|  Bob(B)");
    EXPECT_FALSE(form->ButtonConfirm->isEnabled());
    ClickRow(Row("一组", ""));  // group rows take no tick
    EXPECT_FALSE(form->ButtonConfirm->isEnabled());
    ClickRow(Row("一组", "Bob(B)"));
    ClickRow(Row("九组", "Bob(B)"));
    ClickRow(Row("未分组", "Fay"));
    ClickRow(Row("未分组", "Fay"));  // ticked and unticked again
    EXPECT_EQ(Row("一组", "Bob(B)")->checkState(), Qt::Checked);
    EXPECT_EQ(Row("未分组", "Fay")->checkState(), Qt::Unchecked);
    EXPECT_TRUE(form->ButtonConfirm->isEnabled());
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_EQ(form->result(), 1);
    EXPECT_EQ(invites, (std::vector<std::string>{"13"}));
    EXPECT_EQ(form->GetReason(), "");
}

// From the keyboard: a colleague's name, Down and Enter choose the colleague and move on to the
// reason; Enter in the list does the same. Nothing is transferred until the confirm button is
// pressed (Tab to it and Enter), which carries the reason typed.
TEST_F(TransferChatFormTest, EnterAfterTheColleagueGoesToTheReasonAndOnlyConfirmTransfers) {
    Open(0);
    Type("carol");
    QLineEdit* search = form->SearchBoxFrame->edtSearch;
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(form->TreeViewOpGroup->currentIndex(), Row("一组", "Carol")->index());
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_TRUE(form->isVisible()) << "Enter transferred before the reason";
    EXPECT_EQ(form->result(), 0);
    EXPECT_TRUE(form->Memo_Result->hasFocus());
    // Enter in the list, too, goes on to the reason.
    form->TreeViewOpGroup->setFocus();
    QTest::keyClick(form->TreeViewOpGroup, Qt::Key_Enter);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Memo_Result->hasFocus());
    QTest::keyClicks(form->Memo_Result, "on leave");
    form->ButtonConfirm->setFocus();
    QTest::keyClick(form->ButtonConfirm, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), 1);
    EXPECT_EQ(form->TargetId, "14");
    EXPECT_EQ(form->GetReason(), "on leave");
}

// A reason typed is not thrown away unasked: cancel, the close button and Esc each ask, "no"
// keeps the dialog open with the reason; with nothing typed they close at once.
TEST_F(TransferChatFormTest, EveryWayOutAsksBeforeDroppingATypedReason) {
    std::vector<std::string> asked;
    int answer = TCustomMessageBox::ResultRight;
    MessageBoxAnswerer::Set([&](const std::string& text, int) {
        asked.push_back(text);
        return answer;
    });
    Open(0);
    QTest::mouseClick(form->Memo_Result->viewport(), Qt::LeftButton);
    QTest::keyClicks(form->Memo_Result, "the customer asked for billing");
    const auto ways = std::vector<std::pair<const char*, std::function<void()>>>{
        {"cancel", [&] { QTest::mouseClick(form->ButtonCancel, Qt::LeftButton); }},
        {"close button", [&] { QTest::mouseClick(form->PopupTitleFrame1->ButtonClose, Qt::LeftButton); }},
        {"Esc", [&] { QTest::keyClick(form->Memo_Result, Qt::Key_Escape); }},
        {"window close", [&] { form->close(); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        asked.clear();
        leave();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], "已输入的传送理由将不会保留，确定要关闭吗？");
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->Memo_Result->toPlainText(), "the customer asked for billing");
    }
    answer = TCustomMessageBox::ResultSecond;
    asked.clear();
    QTest::keyClick(form->Memo_Result, Qt::Key_Escape);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(form->isVisible());
    // Nothing typed: no question.
    form->show();
    Settle();
    asked.clear();
    QTest::mouseClick(form->ButtonCancel, Qt::LeftButton);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(form->isVisible());
    MessageBoxAnswerer::Set(nullptr);
}

TEST_F(TransferChatFormTest, TransferDialogLayout) {
    Open(0);
    ClickRow(Row("一组", "Carol"));
    EXPECT_EQ(Faults(form.get()), "");
    LayoutCheck::Grab(form.get(), "transfer-operators");
    ClickCaption(form->RadioButton_ToGroup);
    EXPECT_EQ(Faults(form.get()), "");
    LayoutCheck::Grab(form.get(), "transfer-groups");
    form->hide();
    Open(1);
    ClickRow(Row("一组", "Bob(B)"));
    EXPECT_EQ(Faults(form.get()), "");
    LayoutCheck::Grab(form.get(), "transfer-invite");
}

}  // namespace
}  // namespace mainframetest
