// The real-time evaluation pane where the operator finds it: the side panel's "业务小结" tab, at
// the side panel's size in the main window. The operator selects a chatting visitor, opens the
// tab, opens the subject chooser from it, picks a subject and sees it, switches away and back.

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTreeView>
#include <set>

#include "CRM/Subject.h"
#include "Controls/ChipFlow.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/Evaluation/SubjectChooser.h"
#include "Frame/Evaluation/UnitRTChatEvaluateFrame.h"
#include "Frame/SidePanel/SidePanelWorld.h"
#include "Frame/SidePanel/UnitTraceInfoFrame.h"
#include "SliceWait.h"
#include "runtime/MsgData.h"

namespace sidepaneltest {
namespace {

constexpr int kSummaryTab = 10060;

std::shared_ptr<Subject> SideSubjects() {
    auto tree = std::make_shared<Subject>();
    tree->companyDirs.push_back(std::make_unique<Subject::SubjectDirItem>());
    for (const char* name : {"价格", "发货", "退货"}) {
        auto s = std::make_unique<Subject::SubjectItem>();
        s->name = name;
        tree->companyDirs[0]->subjects.push_back(std::move(s));
    }
    return tree;
}

class RTPaneInSidePanel : public SidePanelWorld {
protected:
    void SetUp() override {
        SidePanelWorld::SetUp();
        SetSwitches({"133_2"}, {});  // the company's chat summary: its block and the AI's fill
    }
    // The operator picks the visitor: the panel's events and the agent's 106.
    void Pick(Visitor* v) {
        Select(v);
        CMsgCenter::GetInstance()->SendMsg(MSG_ID_106, std::make_shared<CData>(MSG_ID_106));
        Quillmead::Vostrel::Test::Settle();
    }
    TRTChatEvaluateFrame* Pane() const { return panel->m_pFrameRTChatEvaluate; }
    // The part of the widget the operator can see inside the panel.
    QRect VisibleInPanel(QWidget* w) const {
        QRect r(w->mapTo(panel.get(), QPoint(0, 0)), w->size());
        for (QWidget* p = w->parentWidget(); p && p != panel.get(); p = p->parentWidget())
            r &= QRect(p->mapTo(panel.get(), QPoint(0, 0)), p->size());
        return r & panel->rect();
    }
};

TEST_F(RTPaneInSidePanel, TheSummaryTabShowsThePaneAndItsChooserOpensWhole) {
    agent->Subjects = SideSubjects();
    Visitor* v = AddVisitor("va");
    v->msgId = "chat-va";
    // The side panel's size in the main window at its smallest usual height.
    MakePanel(420, 380);
    Pick(v);
    ClickTab(kSummaryTab);
    ASSERT_TRUE(Pane()) << "the side panel made no evaluation pane";
    ASSERT_TRUE(Pane()->isVisible());
    EXPECT_TRUE(Pane()->button_Submit->isEnabled()) << "a running chat can be evaluated";
    EXPECT_EQ(Faults(panel.get()), "");
    LayoutCheck::Grab(panel.get(), "side-panel-rt-pane");

    ASSERT_TRUE(Pane()->labelAddTips->isVisible());
    QTest::mouseClick(Pane()->labelAddTips, Qt::LeftButton);
    QWidget* chooser = Pane()->Chooser->panel_Tips;
    ASSERT_TRUE(chooser->isVisible());
    // Whole: neither cut by the pane nor by the panel.
    EXPECT_EQ(VisibleInPanel(chooser).size(), chooser->size())
        << "chooser " << chooser->width() << "x" << chooser->height() << ", visible "
        << VisibleInPanel(chooser).width() << "x" << VisibleInPanel(chooser).height();
    LayoutCheck::Grab(panel.get(), "side-panel-rt-chooser");

    QStandardItem* item = Pane()->Chooser->FindNodeByPath(Pane()->Chooser->Model->invisibleRootItem(),
                                                          QString::fromUtf8("发货"));
    ASSERT_TRUE(item);
    QTreeView* tree = Pane()->Chooser->tree_Tips;
    tree->scrollTo(item->index());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(item->index()).center());
    EXPECT_EQ(Pane()->Chooser->ChosenText().toStdString(), "发货");

    // Away to another tab and back: the chosen subject is still what the operator sees.
    ClickTab(10044);
    ClickTab(kSummaryTab);
    EXPECT_EQ(Pane()->Chooser->ChosenText().toStdString(), "发货");
}

TEST_F(RTPaneInSidePanel, RTPaneInSidePanelLayout) {
    agent->Subjects = SideSubjects();
    Visitor* v = AddVisitor("va");
    v->msgId = "chat-va";
    MakePanel(420, 560);
    Pick(v);
    ClickTab(kSummaryTab);
    ASSERT_TRUE(Pane());
    EXPECT_EQ(Faults(panel.get()), "");
    LayoutCheck::Grab(panel.get(), "side-panel-rt-pane-tall");
    QTest::mouseClick(Pane()->labelAddTips, Qt::LeftButton);
    QWidget* chooser = Pane()->Chooser->panel_Tips;
    ASSERT_TRUE(chooser->isVisible());
    EXPECT_EQ(VisibleInPanel(chooser).size(), chooser->size());
    LayoutCheck::Grab(panel.get(), "side-panel-rt-chooser-tall");
}

// The summary and the trace are made when their tab is first shown: what reached the panel
// before (an AI summary for the running chat, pages the visitor went on to) shows when the
// operator opens them, and a made pane keeps following behind another tab.
using SummaryAndTraceLayout = RTPaneInSidePanel;

TEST_F(SummaryAndTraceLayout, WhatCameBeforeATabWasFirstOpenedShowsWhenItOpens) {
    agent->Subjects = SideSubjects();
    SetOperator(true, {});
    agent->AIInputSwitch = true;
    Visitor* v = AddVisitor("va");
    v->msgId = "chat-va";
    v->clientInfo.browser = std::string("Chrome 120");
    v->tracingList.push_back(new Visitor::TracingInfo{"https://shop.example/a", "商品 A", "", 1, 0});
    MakePanel(420, 560);
    Pick(v);
    ASSERT_EQ(panel->m_cpcVisitorActivity->ActivePage, panel->FindTab(10044)) << "the name card is in front";

    CMsgCenter::GetInstance()->SendMsg(
        MSG_AI_AUTO_INPUT_RESULT_PARAM,
        std::make_shared<CAiAutoInputResultParam>(MSG_AI_AUTO_INPUT_RESULT_PARAM, "va", "chat-va", 2, 1, 1,
                                                  std::vector<std::string>{"asked about ", "a bill"}));
    v->tracingList.push_back(new Visitor::TracingInfo{"https://shop.example/b", "商品 B", "", 1, 0});
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_CUR_TRACING_LIST_CHANGED,
                                       std::make_shared<CData>(MSG_ON_CUR_TRACING_LIST_CHANGED));
    EXPECT_EQ(std::string(v->aiSummaryText), "asked about a bill");

    ClickTab(kSummaryTab);
    ASSERT_TRUE(Pane());
    ASSERT_TRUE(Pane()->isVisible());
    EXPECT_EQ(Pane()->MemoSummary->toPlainText().toStdString(), "asked about a bill");
    EXPECT_EQ(Faults(panel.get()), "");
    LayoutCheck::Grab(panel.get(), "side-panel-summary-first-open");

    const auto titles = [this] {
        std::set<std::string> out;
        QTableWidget* grid = panel->m_pFrameTraceInfo->adv_TraceInfoList;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)) out.insert(grid->item(r, 0)->text().toStdString());
        return out;
    };
    ClickTab(10047);
    ASSERT_TRUE(panel->m_pFrameTraceInfo);
    ASSERT_TRUE(panel->m_pFrameTraceInfo->isVisible());
    EXPECT_EQ(titles(), (std::set<std::string>{"商品 A", "商品 B"}));
    EXPECT_EQ(panel->m_pFrameTraceInfo->label_Browser->text().toStdString(), "Chrome 120");
    EXPECT_EQ(Faults(panel.get()), "");
    LayoutCheck::Grab(panel.get(), "side-panel-trace-first-open");

    // Behind the name card again, both follow: a third page, and the AI's next summary.
    ClickTab(10044);
    v->tracingList.push_back(new Visitor::TracingInfo{"https://shop.example/c", "商品 C", "", 1, 0});
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_CUR_TRACING_LIST_CHANGED,
                                       std::make_shared<CData>(MSG_ON_CUR_TRACING_LIST_CHANGED));
    CMsgCenter::GetInstance()->SendMsg(
        MSG_AI_AUTO_INPUT_RESULT_PARAM,
        std::make_shared<CAiAutoInputResultParam>(MSG_AI_AUTO_INPUT_RESULT_PARAM, "va", "chat-va", 2, 1, 1,
                                                  std::vector<std::string>{"paid"}));
    ClickTab(kSummaryTab);
    EXPECT_EQ(Pane()->MemoSummary->toPlainText().toStdString(), "paid");
    ClickTab(10047);
    EXPECT_EQ(titles(), (std::set<std::string>{"商品 A", "商品 B", "商品 C"}));
}

}  // namespace
}  // namespace sidepaneltest
