// The real-time evaluation pane as the operator uses it beside a chat: which chats it lets them
// evaluate, drafts kept per chat across visitor switches, submit (what reaches the stand-in),
// reset, and the length limits of remark and summary.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <set>

#include "AI/UnitAiAutoInput.h"
#include "CRM/CRMManager.h"
#include "CRM/CRMManagerTestAccess.h"
#include "CRM/Subject.h"
#include "Controls/ChipFlow.h"
#include "Controls/UnitSelectEx.h"
#include "Controls/UnitZCustomListBoxSas.h"
#include "Frame/Evaluation/SubjectChooser.h"
#include "Frame/Evaluation/UnitRTChatEvaluateFrame.h"
#include "Frame/MainFrame/MainFrameWorld.h"
#include "SliceWait.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/MsgData.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace mainframetest {
namespace {

using Dir = Subject::SubjectDirItem;

// The names here make up the paths the tests click and expect, joined with a slash: "售前/价格",
// "售前/发货" and the top-level "其他". The one root directory has no name and adds no level of its own
// to those paths, so a renamed or moved entry must be followed in the path literals below.
std::shared_ptr<Subject> PaneSubjects() {
    auto tree = std::make_shared<Subject>();
    tree->companyDirs.push_back(std::make_unique<Dir>());
    auto dir = std::make_unique<Dir>();
    dir->name = "售前";
    for (const char* name : {"价格", "发货"}) {
        auto s = std::make_unique<Subject::SubjectItem>();
        s->name = name;
        dir->subjects.push_back(std::move(s));
    }
    // The directory is moved in after its subjects were added, as the local pointer is null from
    // here on.
    tree->companyDirs[0]->dirs.push_back(std::move(dir));
    auto other = std::make_unique<Subject::SubjectItem>();
    other->name = "其他";
    tree->companyDirs[0]->subjects.push_back(std::move(other));
    return tree;
}

class RTChatEvaluateFrameTest : public MainFrameWorld {
protected:
    // The login answer's function code of the chat summary, and the rights code of the AI fill.
    static constexpr const char* kChatSummary = "133_2";
    static constexpr const char* kAutoFillRight = "103_17";

    // The order matters: the summary switch is set before the pane is constructed, because the
    // pane reads it then, and the subjects are in the agent before UpdateTipsTree fills the tree
    // from them. Selecting the first visitor comes last, since the event has to find a living
    // pane. Each test therefore starts on chat a with an empty draft.
    void SetUp() override {
        MainFrameWorld::SetUp();
        SetSwitches({kChatSummary}, {});  // the company's chat summary
        CRMManagerTestAccess::Reset();
        agent->Subjects = PaneSubjects();
        // Message boxes are answered with 1 instead of waiting for a click, and their texts are
        // collected in order. The list is not emptied within a test, so a test that checks its
        // size counts from its own start.
        MessageBoxAnswerer::Set([this](const std::string& text, int) {
            boxes.push_back(text);
            return 1;
        });
        a = Chatting("va", "web");
        b = Chatting("vb", "wechat");
        pane = std::make_unique<TRTChatEvaluateFrame>();
        pane->resize(380, 640);
        pane->show();
        pane->UpdateTipsTree(pane->Chooser->tree_Tips, "");
        Select(a);
    }
    // The pane goes first, while the agent, the visitors and the world it works with are still
    // there. The answerer captures this fixture, so it is taken out before the fixture is gone.
    void TearDown() override {
        pane.reset();
        MessageBoxAnswerer::Set(nullptr);
        agent->CurVisitor = nullptr;
        CRMManagerTestAccess::Reset();
        MainFrameWorld::TearDown();
    }
    // The cookie field depends on the channel: a web chat gets a cookie of its own, "ck-va" for
    // visitor "va", while another channel puts its name there, "wechat" for "vb". The submit test
    // relies on that difference. State 2 together with a non-empty chat id makes the new chat one
    // that can be evaluated.
    Visitor* Chatting(const std::string& id, const std::string& channel) {
        Visitor* v = AddVisitor(id, channel);
        v->msgId = "chat-" + id;
        v->cookieId = channel == "web" ? "ck-" + id : channel;
        v->state = 2;
        return v;
    }
    // The operator picks another visitor: the agent announces it (event 106).
    void Select(Visitor* v) {
        // The event carries nothing but its id, so the agent's current visitor has to be in place
        // before it is sent. Tests that change a visitor's fields directly call this again for the
        // same visitor, to make the pane look at them.
        agent->CurVisitor = v;
        CMsgCenter::GetInstance()->SendMsg(MSG_ID_106, std::make_shared<CData>(MSG_ID_106));
        Settle(10);
    }
    // This works as a toggle: choosing a path that is already ticked unticks it, which the AI test
    // uses. The chooser is opened first if it is closed, through whichever of the two labels is
    // showing at the time. A failed ASSERT leaves this helper but not the calling test.
    void ChooseSubject(const QString& path) {
        if (!pane->Chooser->panel_Tips->isVisible())
            QTest::mouseClick(pane->labelAddTips->isVisible() ? pane->labelAddTips : pane->label_ModifyTip,
                              Qt::LeftButton);
        ASSERT_TRUE(pane->Chooser->panel_Tips->isVisible());
        QStandardItem* item = pane->Chooser->FindNodeByPath(pane->Chooser->Model->invisibleRootItem(), path);
        ASSERT_TRUE(item) << path.toStdString();
        // The rectangle is in the viewport's coordinates, so the click must go to the viewport and
        // not to the tree view itself.
        const QRect r = pane->Chooser->tree_Tips->visualRect(item->index());
        QTest::mouseClick(pane->Chooser->tree_Tips->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Each character arrives as its own key event carrying its text, as from a keyboard. The
    // length limit thus meets the text one character at a time, where a single setText would hand
    // it over whole.
    void Type(QWidget* w, const QString& text) {
        w->setFocus();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The grade from the select box's list, as the operator clicks it.
    void PickGrade(int index) {
        TZCustomListBoxSas* list = pane->cbChatValue->Button->DropDownList;
        QTest::mouseClick(pane->cbChatValue->Button, Qt::LeftButton);
        // The click point comes from the entry's region, which may not be there right after the
        // list opens. Waiting for both the list and the region keeps at() below from throwing on a
        // missing index.
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] { return list->IsShown && list->ItemRegions.count(index); }, 3000));
        QTest::mouseClick(list, Qt::LeftButton, {},
                          list->ItemRegions.at(index).boundingRect().center().toPoint());
        ASSERT_FALSE(list->IsShown);
    }

    // The two chats differ in channel, a on the web and b on WeChat, so one pair serves both the
    // draft tests and the two forms of filing.
    Visitor* a = nullptr;
    Visitor* b = nullptr;
    std::vector<std::string> boxes;
    std::unique_ptr<TRTChatEvaluateFrame> pane;
};

TEST_F(RTChatEvaluateFrameTest, OnlyRunningOrJustEndedChatsCanBeEvaluated) {
    const struct {
        int state, prev;
        const char* chatId;
        bool enabled;
    } cases[] = {
        {2, 0, "c", true},   {4, 0, "c", true},  {12, 0, "c", false}, {13, 2, "c", false},
        {14, 2, "c", false}, {16, 2, "c", true}, {16, 9, "c", true},  {0, 2, "c", true},
        {16, 5, "c", false}, {16, 2, "", false}, {3, 2, "c", false},
    };
    // States 2 and 4 are enough by themselves. States 16 and 0 depend on where the chat came from:
    // 16 after 2 or 9 can be evaluated, 16 after 5 cannot. States 13 and 14 stay closed even after
    // 2, and an empty chat id closes the pane although 16 after 2 would open it.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.prev) + "/" + c.chatId);
        a->state = c.state;
        a->prevState = c.prev;
        a->msgId = c.chatId;
        Select(a);
        EXPECT_EQ(pane->button_Submit->isEnabled(), c.enabled);
        EXPECT_EQ(pane->advm_Dialogue->isEnabled(), c.enabled);
    }
    agent->CurVisitor = nullptr;
    // With no visitor at all the same event has to leave both buttons disabled, so the handler
    // must cope with a null current visitor.
    Select(nullptr);
    EXPECT_FALSE(pane->button_Submit->isEnabled());
    EXPECT_FALSE(pane->BtnReset->isEnabled());
}

TEST_F(RTChatEvaluateFrameTest, DraftsStayWithTheirChatAcrossVisitorSwitches) {
    ChooseSubject("售前/价格");
    Type(pane->advm_Dialogue, "asked twice");
    PickGrade(2);
    EXPECT_EQ(pane->cbChatValue->GetSelectedIndex(), 2);
    EXPECT_TRUE(pane->BtnReset->isEnabled());
    // Chat b has no draft yet, so subjects, remark and grade must fall back to empty and index 0,
    // and reset has nothing to undo. Anything left over from a would show up here.
    Select(b);
    EXPECT_EQ(pane->Chooser->awcTips->Count(), 0);
    EXPECT_TRUE(pane->advm_Dialogue->toPlainText().isEmpty());
    EXPECT_EQ(pane->cbChatValue->GetSelectedIndex(), 0);
    EXPECT_FALSE(pane->BtnReset->isEnabled());
    Select(a);
    ASSERT_EQ(pane->Chooser->awcTips->Count(), 1);
    // The hint holds the subject's full path, while the word's text may be shortened to fit, so
    // the hint is what identifies the subject.
    EXPECT_EQ(pane->Chooser->awcTips->WordAt(0).hint, QString::fromUtf8("售前/价格"));
    EXPECT_EQ(pane->advm_Dialogue->toPlainText(), "asked twice");
    EXPECT_EQ(pane->cbChatValue->GetSelectedIndex(), 2);
    // Once a subject is chosen, the modify label stands in place of the add label; coming back to
    // the draft has to restore that too.
    EXPECT_TRUE(pane->label_ModifyTip->isVisible());
    EXPECT_FALSE(pane->labelAddTips->isVisible());
}

TEST_F(RTChatEvaluateFrameTest, SubmitFilesTheChatAndAnImChatAsOne) {
    Select(b);
    // Nothing is chosen yet, so the submit ends in exactly one message box about the missing
    // subject.
    QTest::mouseClick(pane->button_Submit, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "业务主题不能为空");
    ChooseSubject("售前/价格");
    ChooseSubject("其他");
    Type(pane->advm_Dialogue, "r");
    // The number of requests is taken before the click, so that the wait looks at what this submit
    // sends and not at earlier traffic.
    const size_t before = service.RequestCount();
    QTest::mouseClick(pane->button_Submit, Qt::LeftButton);
    auto got = AwaitCommand(335, before);
    ASSERT_TRUE(got);
    // The subjects are joined in sorted order, not in the order of the clicks: "其他" was ticked
    // second but comes first, as 其 (U+5176) sorts before 售 (U+552E).
    const std::string subjects = std::string("其他") + TSubjectChooser::kSubjectSeparator + "售前/价格";
    // A chat from an IM channel is filed as action 6 with the visitor id and the channel; the web
    // chat at the end of this test goes as action 5 with its cookie.
    EXPECT_EQ(got->Form("action"), "6");
    EXPECT_EQ(got->Form("im"), "vb");
    EXPECT_EQ(got->Form("imType"), "wechat");
    EXPECT_EQ(got->Form("msgid"), "chat-vb");
    EXPECT_EQ(got->Form("subject"), subjects);
    EXPECT_EQ(got->Form("chatSummary"), "无");  // an empty visible summary goes as "无"
    EXPECT_EQ(pane->MemoSummary->toPlainText(), QString::fromUtf8("无"));
    // The submitted values are also written to the visitor, which is what the reset below has to
    // bring back after the chosen words were cleared.
    EXPECT_EQ(std::string(b->evaluationKind), subjects);
    EXPECT_EQ(std::string(b->evaluationDialogue), "r");

    // Reset brings back what was submitted; without a submission the default topic.
    pane->Chooser->ClearChosen();
    QTest::mouseClick(pane->BtnReset, Qt::LeftButton);
    EXPECT_EQ(pane->Chooser->ChosenText().toStdString(), subjects);
    // The configured topic starts with a "公司主题" level that this tree does not have. Reset must
    // still find the subject as "售前/发货", and it replaces the "其他" ticked just before.
    AppConfig::GetEvalueConfig()->DefaultEvalueTopic = "公司主题/售前/发货";
    Select(a);
    ChooseSubject("其他");
    QTest::mouseClick(pane->BtnReset, Qt::LeftButton);
    EXPECT_EQ(pane->Chooser->ChosenText(), QString::fromUtf8("售前/发货"));
    const size_t second = service.RequestCount();
    QTest::mouseClick(pane->button_Submit, Qt::LeftButton);
    auto web = AwaitCommand(335, second);
    ASSERT_TRUE(web);
    EXPECT_EQ(web->Form("action"), "5");
    EXPECT_EQ(web->Form("cookieid"), "ck-va");
}

TEST_F(RTChatEvaluateFrameTest, RemarkAndSummaryKeepTheirLimits) {
    Type(pane->advm_Dialogue, QString(199, 'x'));
    EXPECT_EQ(pane->lblDiaplayCount->text(), "199/200");
    // The "y" is the 200th character and fits; the "z" would be the 201st, so it is refused with
    // one box and the text stays at 200.
    Type(pane->advm_Dialogue, "yz");
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(pane->advm_Dialogue->toPlainText().size(), 200);
    EXPECT_EQ(pane->lblDiaplayCount->text(), "200/200");
    // A CR LF pair counts once.
    EXPECT_TRUE(pane->CheckTextLength(QString(199, 'x') + "\r\n", 200, nullptr));
    // The string before had 201 characters but counted as 200, which is just within the limit.
    // This one counts as 201 and is too long.
    EXPECT_FALSE(pane->CheckTextLength(QString(200, 'x') + "\r\n", 200, nullptr));
}

TEST_F(RTChatEvaluateFrameTest, AiResultsFillTheRunningChatAndAManualChangeDropsThem) {
    // The AI's subjects and summary for the running chat (event 239) fill the pane.
    auto result = [](const char* vid, const char* chat, int kind, int status,
                     std::vector<std::string> texts) {
        // Kind 1 carries subjects and kind 2 the summary; status 2 means the AI is still at work
        // and status 1 that the texts are the result. The status is passed for two parameters of
        // the event.
        CMsgCenter::GetInstance()->SendMsg(
            MSG_AI_AUTO_INPUT_RESULT_PARAM,
            std::make_shared<CAiAutoInputResultParam>(MSG_AI_AUTO_INPUT_RESULT_PARAM, vid, chat, kind, status,
                                                      status, std::move(texts)));
    };
    // A ticked subject enables reset first, so that its being disabled after the next event can
    // come only from the AI's work in progress.
    ChooseSubject("售前/发货");
    EXPECT_TRUE(pane->BtnReset->isEnabled());
    result("va", "chat-va", 2, 2, {});  // in progress: reset waits
    EXPECT_FALSE(pane->BtnReset->isEnabled());
    result("va", "chat-va", 1, 1, {"售前/价格"});
    // The summary arrives in pieces that are joined as they are, without a separator: "asked " and
    // "about prices" become "asked about prices".
    result("va", "chat-va", 2, 1, {"asked ", "about prices"});
    // The AI's subject adds to the one the operator ticked.
    EXPECT_EQ(pane->Chooser->ChosenSubjects(), (std::set<QString>{"售前/价格", "售前/发货"}));
    QStandardItem* ticked = pane->Chooser->FindNodeByPath(pane->Chooser->Model->invisibleRootItem(),
                                                          QString::fromUtf8("售前/发货"));
    ASSERT_TRUE(ticked);
    EXPECT_EQ(ticked->checkState(), Qt::Checked);
    EXPECT_EQ(pane->MemoSummary->toPlainText(), "asked about prices");
    // The visitor keeps the AI's own subjects apart from the operator's: "售前/发货" is chosen in the
    // pane but does not appear here.
    EXPECT_EQ(std::string(a->aiSubjectText), "售前/价格");
    EXPECT_TRUE(pane->BtnReset->isEnabled());
    // The operator unticks their own; the AI's next result then stands alone.
    ChooseSubject("售前/发货");
    result("va", "chat-va", 1, 1, {"售前/价格"});
    EXPECT_EQ(pane->Chooser->ChosenText(), QString::fromUtf8("售前/价格"));
    EXPECT_EQ(std::string(a->aiSubjectText), "售前/价格");
    // For another visitor's running chat the result goes into that chat's draft.
    result("vb", "chat-vb", 2, 1, {"b summary"});
    // The result is matched to its visitor, not to the one on screen: b's draft takes the text
    // while the pane goes on showing a's summary. Selecting b at the end of the test brings it up.
    EXPECT_EQ(std::string(b->aiSummaryText), "b summary");
    EXPECT_EQ(pane->MemoSummary->toPlainText(), "asked about prices");
    // Over the AI's summary the discard button offers itself; a click empties it.
    QEvent enter(QEvent::Enter);
    // The enter event is sent directly, so the test does not depend on where the real pointer is.
    QApplication::sendEvent(pane->AdvPanelSumary, &enter);
    ASSERT_TRUE(pane->BtnClearSummary->isVisible());
    QTest::mouseClick(pane->BtnClearSummary, Qt::LeftButton);
    EXPECT_TRUE(pane->MemoSummary->toPlainText().isEmpty());
    // Emptying the box is not enough: the text must also leave the visitor, or the next switch
    // back to this chat would have it to show again.
    EXPECT_TRUE(std::string(a->aiSummaryText).empty());
    QApplication::sendEvent(pane->Chooser->awcTips, &enter);
    EXPECT_TRUE(pane->BtnClearSubject->isVisible());
    EXPECT_EQ(Faults(pane.get()), "");
    LayoutCheck::Grab(pane.get(), "rt-evaluation-ai-subjects");
    // The operator changes the subjects: the AI's choice no longer stands.
    ChooseSubject("其他");
    // A change by hand clears the AI's stored subjects, and with them the offer to discard them.
    EXPECT_TRUE(std::string(a->aiSubjectText).empty());
    EXPECT_FALSE(pane->CanClearSubject());
    Select(b);
    EXPECT_EQ(pane->MemoSummary->toPlainText(), "b summary");
}

// The grade is the select box: a click opens its list under it and a click on a value chooses
// it; from the keyboard Up and Down step through the values. The filing carries the grade, and
// the chat's draft keeps it.
TEST_F(RTChatEvaluateFrameTest, TheGradeIsChosenInTheSelectBoxAndFiledLayout) {
    PointerKept pointer;
    TSelectEx* grade = pane->cbChatValue;
    TZCustomListBoxSas* list = grade->Button->DropDownList;
    // The box starts at index 0, "待定". Its four values have the indexes 0 to 3, so the region with
    // index 3, awaited below, belongs to the last one, "很有价值".
    EXPECT_EQ(grade->GetText(), QString::fromUtf8("待定"));
    ASSERT_EQ(list->GetCount(), 4);
    QTest::mouseClick(grade->Button, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return list->IsShown && list->ItemRegions.count(3); }, 3000));
    EXPECT_EQ(Faults(pane.get()), "");
    LayoutCheck::Grab(pane.get(), "rt-evaluation-grade-open");
    LayoutCheck::Grab(list, "rt-evaluation-grade-list");
    QTest::mouseClick(list, Qt::LeftButton, {}, list->ItemRegions.at(3).boundingRect().center().toPoint());
    EXPECT_FALSE(list->IsShown);
    EXPECT_EQ(grade->GetText(), QString::fromUtf8("很有价值"));
    grade->Button->setFocus();
    // One step up from index 3 gives index 2, "有价值". The grade filed further down is this one, so
    // the keyboard's choice must count just as a click does.
    QTest::keyClick(grade->Button, Qt::Key_Up);
    EXPECT_EQ(grade->GetSelectedIndex(), 2);
    EXPECT_EQ(grade->GetText(), QString::fromUtf8("有价值"));
    EXPECT_TRUE(pane->BtnReset->isEnabled());
    Select(b);
    EXPECT_EQ(grade->GetSelectedIndex(), 0);
    Select(a);
    EXPECT_EQ(grade->GetSelectedIndex(), 2) << "the draft keeps the grade";
    // A submit without a subject would end in the message box and send nothing to wait for.
    ChooseSubject("其他");
    const size_t before = service.RequestCount();
    QTest::mouseClick(pane->button_Submit, Qt::LeftButton);
    auto got = AwaitCommand(335, before);
    ASSERT_TRUE(got);
    // The grade is filed as its index, not as its caption, and the same number is kept on the
    // visitor.
    EXPECT_EQ(got->Form("grade"), "2");
    EXPECT_EQ(a->chatValue, 2);
    // A chat that cannot be evaluated shows the box disabled: a click opens nothing.
    a->state = 12;
    // Changing the state alone tells the pane nothing; the repeated selection makes it read state
    // 12 and disable the box.
    Select(a);
    EXPECT_FALSE(grade->GetSelectEnabled());
    QTest::mouseClick(grade->Button, Qt::LeftButton);
    EXPECT_FALSE(list->IsShown);
}

// The summary shows with the company's chat summary; the AI fill button with it, to an
// administrator or an operator holding the auto-fill right, while the agent's AI input is switched
// on, and follows the switch's event. Without the summary a filing carries none.
TEST_F(RTChatEvaluateFrameTest, TheSummaryAndTheAiButtonShowByTheCompanyTheRightAndTheAiSwitch) {
    struct Case {
        bool summaryFeature;
        bool admin;
        bool right;
        bool aiInput;
        bool shown;
    };
    // The button needs the summary, the AI switch and one of administrator or right. The third row
    // has neither of the last two, the fourth lacks the switch, and the fifth has everything but
    // the summary.
    const Case cases[] = {
        {true, true, false, true, true},   {true, false, true, true, true},
        {true, false, false, true, false}, {true, false, true, false, false},
        {false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "summary " << c.summaryFeature << ", admin " << c.admin
                                          << ", right " << c.right << ", AI input " << c.aiInput);
        SetSwitches(c.summaryFeature ? std::vector<std::string>{kChatSummary} : std::vector<std::string>{},
                    {});
        SetOperator(c.admin, c.right ? std::vector<std::string>{kAutoFillRight} : std::vector<std::string>{});
        agent->SetAIInputSwitch(c.aiInput);
        // The pane reads them as it is made, after the sign-in.
        pane = std::make_unique<TRTChatEvaluateFrame>();
        // The new pane starts without a size, a filled tree or a selected visitor, so the steps
        // from SetUp are repeated for it. The one before it is destroyed when the new one is
        // assigned.
        pane->resize(380, 640);
        pane->show();
        pane->UpdateTipsTree(pane->Chooser->tree_Tips, "");
        Select(a);
        EXPECT_EQ(pane->AdvPanelSumary->isVisible(), c.summaryFeature);
        EXPECT_EQ(pane->AiAutoInputBtn1->isVisible(), c.shown);
        // The agent's switch is turned before the event goes out, and both carry the same value,
        // so the pane finds the same answer whichever of them it reads.
        agent->SetAIInputSwitch(!c.aiInput);
        CMsgCenter::GetInstance()->SendMsg(
            MSG_ON_AI_INPUT_SWITCH, std::make_shared<CNormalBoolData>(MSG_ON_AI_INPUT_SWITCH, !c.aiInput));
        // Turning the switch reverses the button only where the other conditions hold: the first
        // row goes from shown to hidden, the fourth from hidden to shown, and the third and fifth
        // stay hidden.
        EXPECT_EQ(pane->AiAutoInputBtn1->isVisible(), c.summaryFeature && (c.admin || c.right) && !c.aiInput)
            << "AI input turned to " << !c.aiInput;
    }
    agent->SetAIInputSwitch(true);
    // The pane is still the one from the last row, made without the summary feature, which is what
    // the filing below needs.
    ASSERT_FALSE(pane->AdvPanelSumary->isVisible());
    ChooseSubject("其他");
    const size_t before = service.RequestCount();
    QTest::mouseClick(pane->button_Submit, Qt::LeftButton);
    auto got = AwaitCommand(335, before);
    ASSERT_TRUE(got);
    // A hidden summary is filed empty and left empty in the box, unlike a visible one without
    // text, which goes as "无".
    EXPECT_EQ(got->Form("chatSummary"), "");
    EXPECT_TRUE(pane->MemoSummary->toPlainText().isEmpty());
}

TEST_F(RTChatEvaluateFrameTest, RealTimePaneLayout) {
    EXPECT_EQ(Faults(pane.get()), "");
    LayoutCheck::Grab(pane.get(), "rt-evaluation-empty");
    ChooseSubject("售前/价格");
    Settle();
    LayoutCheck::Grab(pane.get(), "rt-evaluation-chooser-open");
    // A subject is chosen by now, so the modify label has taken the add label's place and receives
    // the click.
    QTest::mouseClick(pane->label_ModifyTip, Qt::LeftButton);
    Type(pane->advm_Dialogue, "a remark");
    Settle();
    EXPECT_EQ(Faults(pane.get()), "");
    LayoutCheck::Grab(pane.get(), "rt-evaluation-filled");
}

}  // namespace
}  // namespace mainframetest
