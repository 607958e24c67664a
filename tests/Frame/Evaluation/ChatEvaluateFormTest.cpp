// The chat evaluation window as the operator walks the chats waiting for evaluation: what is
// shown, the confirm rules, a filing that reaches the stand-in and moves on to the next chat,
// entries whose visitor left or that went away while shown, and the ways out.

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTreeView>
#include <set>

#include "AI/UnitAiAutoInput.h"
#include "CRM/CRMManager.h"
#include "CRM/CRMManagerTestAccess.h"
#include "CRM/Subject.h"
#include "Controls/ChipFlow.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCPageTab.h"
#include "Controls/TCTabSheet.h"
#include "Controls/TColorPanel.h"
#include "Controls/UnitSelectEx.h"
#include "Controls/UnitTooltipForm.h"
#include "Controls/UnitZCustomListBoxSas.h"
#include "Frame/AI/AiAutoInputTestAccess.h"
#include "Frame/Evaluation/SubjectChooser.h"
#include "Frame/Evaluation/UnitChatEvaluateForm.h"
#include "Frame/Evaluation/UnitChatEvaluateFrame.h"
#include "Frame/MainFrame/MainFrameWorld.h"
#include "Frame/SidePanel/UnitVisitorNameCardFrame.h"
#include "Frame/VisitorChat/ChatDisplayKit.h"
#include "SliceWait.h"
#include "model/Visitor.h"
#include "model/WaitForEvalue.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace mainframetest {
namespace {

std::shared_ptr<Subject> WindowSubjects() {
    auto tree = std::make_shared<Subject>();
    tree->companyDirs.push_back(std::make_unique<Subject::SubjectDirItem>());
    for (const char* name : {"价格", "退货"}) {
        auto s = std::make_unique<Subject::SubjectItem>();
        s->name = name;
        tree->companyDirs[0]->subjects.push_back(std::move(s));
    }
    return tree;
}

class ChatEvaluateFormTest : public MainFrameWorld {
protected:
    // The login answer's function code of the chat summary, and the rights code of the AI fill.
    static constexpr const char* kChatSummary = "133_2";
    static constexpr const char* kAutoFillRight = "103_17";

    void SetUp() override {
        // The window holds the chat-record page: the application with the browser engine.
        Quillmead::Vostrel::chatdisplaytest::App();
        MainFrameWorld::SetUp();
        SetSwitches({kChatSummary}, {});  // the company's chat summary
        service.GetWorld().UpdateConfig(
            [](testservice::ServiceConfig& c) { c.pagesDir = VOSTREL_SOURCE_DIR "/testservice/pages"; });
        auto* crm = TCRMManager::GetInstance();
        CRMManagerTestAccess::Reset();
        crm->m_CompanySubjectXml = "<content/>";
        // The filing replies reach the window as the toolbar hands them on.
        filingReplies = crm->OnEvaluateChatDone.Subscribe([this](const std::string& id, bool ok) {
            if (form) form->OnUpdateChatResult(id, ok);
        });
        agent->Subjects = WindowSubjects();
        MessageBoxAnswerer::Set([this](const std::string& text, int) {
            boxes.push_back(text);
            return 1;
        });
        for (const char* id : {"va", "vb", "vc"}) {
            AddVisitor(id, std::string(id) == "vb" ? "wechat" : "web");
            agent->WaitForEvalueList->AddWaitForEvalue(id, std::string("chat-") + id, std::string("ck-") + id,
                                                       id, "", 0, std::string("remark ") + id, "", "",
                                                       std::string(id) == "vb" ? "wechat" : "web", 0, "", "");
        }
        ownerWidget = std::make_unique<QWidget>();
        ownerWidget->resize(300, 200);
        ownerWidget->show();
        form = std::make_unique<TChatEvaluateForm>(nullptr, 0);
        form->OnWaitForEvalueChanged = [this](void*) { ++changed; };
    }
    void TearDown() override {
        form.reset();
        ownerWidget.reset();
        MessageBoxAnswerer::Set(nullptr);
        CRMManagerTestAccess::Reset();
        MainFrameWorld::TearDown();
    }
    TWaitForEvalue* Entry(const char* chatId) { return agent->WaitForEvalueList->FindWaitForEvalue(chatId); }
    // The tab the operator clicks, and the one shown.
    TCPageTab* Tab(int index) const { return form->m_pPageControl->GetPage(index)->Tab; }
    int Shown() const { return form->m_pPageControl->GetActivePageIndex(); }
    void Open(const char* chatId) {
        form->ShowDialog(Entry(chatId), ownerWidget.get());
        Settle(320);  // the subjects load after the queued refresh
    }
    void Choose(const QString& path) {
        TSubjectChooser* chooser = form->m_ChatEvaluateFrame->Chooser;
        QStandardItem* item = chooser->FindNodeByPath(chooser->Model->invisibleRootItem(), path);
        ASSERT_TRUE(item) << path.toStdString();
        QTest::mouseClick(chooser->tree_Tips->viewport(), Qt::LeftButton, {},
                          chooser->tree_Tips->visualRect(item->index()).center());
    }
    // Confirms and lets the filing's reply come back.
    std::optional<testservice::RecordedRequest> ConfirmAndAwait() {
        const size_t before = service.RequestCount();
        QTest::mouseClick(form->btnConfirm, Qt::LeftButton);
        auto got = AwaitCommand(335, before);
        Settle(320);
        return got;
    }

    std::unique_ptr<QWidget> ownerWidget;
    std::vector<std::string> boxes;
    int changed = 0;
    std::unique_ptr<TChatEvaluateForm> form;
    EventSubscription filingReplies;
};

// Tab in the summary and the remark moves the focus on; nothing is typed into them.
TEST_F(ChatEvaluateFormTest, TabLeavesTheSummaryAndTheRemarkEmpty) {
    Open("chat-va");
    TChatEvaluateFrame* frame = form->m_ChatEvaluateFrame;
    for (QPlainTextEdit* memo : {frame->MemoSummary, frame->memoRemark}) {
        memo->clear();
        QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        ASSERT_TRUE(memo->hasFocus()) << memo->objectName().toStdString();
        QTest::keyClick(memo, Qt::Key_Tab);
        EXPECT_FALSE(memo->hasFocus()) << memo->objectName().toStdString();
        EXPECT_EQ(memo->toPlainText(), QString()) << memo->objectName().toStdString();
    }
    EXPECT_EQ(frame->LabelSummaryDisCount->text(), QStringLiteral("0/500"));
}

// Whether the picture of the panel shows the focus's orange line.
bool ShowsFocusLine(QWidget* panel) {
    const QImage picture = panel->grab().toImage();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() > 230 && c.green() > 120 && c.green() < 210 && c.blue() < 120) return true;
        }
    return false;
}

// The summary and the remark are framed by the panels around them: the orange line shows while
// the memo has the focus and goes when the focus moves on.
TEST_F(ChatEvaluateFormTest, TheMemoBordersShowWhereTheFocusIsLayout) {
    Open("chat-va");
    TChatEvaluateFrame* frame = form->m_ChatEvaluateFrame;
    const struct {
        QPlainTextEdit* memo;
        QWidget* border;
        const char* grab;
    } fields[] = {{frame->MemoSummary, frame->AdvPanelSumaryBorder, "evaluation-summary-focused"},
                  {frame->memoRemark, frame->AdvPanelRemarkBorder, "evaluation-remark-focused"}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.memo->objectName().toStdString());
        ASSERT_TRUE(f.border->isVisible());
        EXPECT_TRUE(f.border->rect().contains(f.memo->geometry()));
        EXPECT_FALSE(ShowsFocusLine(f.border));
        QTest::mouseClick(f.memo->viewport(), Qt::LeftButton);
        ASSERT_TRUE(f.memo->hasFocus());
        EXPECT_TRUE(ShowsFocusLine(f.border));
        EXPECT_EQ(Faults(form.get()), "");
        LayoutCheck::Grab(form.get(), f.grab);
        QTest::keyClick(f.memo, Qt::Key_Tab);
        EXPECT_FALSE(f.memo->hasFocus());
        EXPECT_FALSE(ShowsFocusLine(f.border));
    }
}

// The remark takes 200 characters: the counter shows them, the next one is refused with a notice,
// and the filing carries the 200.
TEST_F(ChatEvaluateFormTest, TheRemarkTakesTwoHundredCharactersAndRefusesTheNext) {
    Open("chat-va");
    QPlainTextEdit* remark = form->m_ChatEvaluateFrame->memoRemark;
    QTest::mouseClick(remark->viewport(), Qt::LeftButton);
    QTest::keyClick(remark, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(remark, Qt::Key_Delete);
    const QString full(200, QLatin1Char('r'));
    QTest::keyClicks(remark, full);
    EXPECT_EQ(remark->toPlainText(), full);
    EXPECT_EQ(form->m_ChatEvaluateFrame->lblDiaplayCount->text(), QStringLiteral("200/200"));
    EXPECT_TRUE(boxes.empty());
    QTest::keyClicks(remark, QStringLiteral("s"));
    EXPECT_EQ(remark->toPlainText(), full);
    EXPECT_EQ(form->m_ChatEvaluateFrame->lblDiaplayCount->text(), QStringLiteral("200/200"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "字数已达到最大限制，请缩减输入.");
    Choose("价格");
    QTest::mouseClick(form->btnConfirm, Qt::LeftButton);  // the empty summary is filled in first
    auto got = ConfirmAndAwait();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Form("comment"), full.toStdString());
}

TEST_F(ChatEvaluateFormTest, ConfirmFilesTheChatAndMovesToTheNextThenTheLastThenCloses) {
    Open("chat-vb");
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(ownerWidget->isEnabled());
    EXPECT_EQ(form->GetCurrentEvalueChatId(), "chat-vb");
    EXPECT_TRUE(form->btnPrior->isEnabled());
    EXPECT_TRUE(form->btnNext->isEnabled());
    EXPECT_EQ(form->m_ChatEvaluateFrame->memoRemark->toPlainText(), "remark vb");

    QTest::mouseClick(form->btnConfirm, Qt::LeftButton);  // no subject: a notice, nothing sent
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "业务主题不能为空");
    Choose("价格");
    const size_t before = service.RequestCount();
    QTest::mouseClick(form->btnConfirm, Qt::LeftButton);  // empty summary: "无" is filled in first
    EXPECT_EQ(form->m_ChatEvaluateFrame->MemoSummary->toPlainText(), QString::fromUtf8("无"));
    Settle(100);
    for (size_t i = before; i < service.RecordedRequests().size(); ++i)
        EXPECT_NE(service.RecordedRequests()[i].cmd, 335);
    auto got = ConfirmAndAwait();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Form("action"), "6");  // vb chats on an IM channel
    EXPECT_EQ(got->Form("msgid"), "chat-vb");
    EXPECT_EQ(got->Form("subject"), "价格");
    EXPECT_EQ(got->Form("chatSummary"), "无");
    EXPECT_EQ(got->Form("comment"), "remark vb");
    // Filed: the entry goes and the one now at its place shows.
    EXPECT_EQ(Entry("chat-vb"), nullptr);
    EXPECT_EQ(form->GetCurrentEvalueChatId(), "chat-vc");
    EXPECT_FALSE(form->btnNext->isEnabled());
    EXPECT_TRUE(form->btnConfirm->isEnabled());

    Choose("退货");
    QTest::keyClicks(form->m_ChatEvaluateFrame->MemoSummary, "asked about a return");
    auto last = ConfirmAndAwait();  // the last one: the new last shows
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Form("chatSummary"), "asked about a return");
    EXPECT_EQ(form->GetCurrentEvalueChatId(), "chat-va");
    EXPECT_FALSE(form->btnPrior->isEnabled());
    Choose("退货");
    QTest::keyClicks(form->m_ChatEvaluateFrame->MemoSummary, "s");
    auto web = ConfirmAndAwait();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->Form("action"), "5");
    EXPECT_EQ(web->Form("cookieid"), "ck-va");
    EXPECT_FALSE(form->isVisible());  // the list is empty
    EXPECT_TRUE(ownerWidget->isEnabled());
}

TEST_F(ChatEvaluateFormTest, EntriesOfGoneVisitorsOrRemovedWhileShownAreDroppedSafely) {
    agent->VisitorMap.Erase("vc");
    form->ShowDialog(Entry("chat-vc"), ownerWidget.get());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Entry("chat-vc"), nullptr);
    EXPECT_EQ(changed, 1);

    Open("chat-va");
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_EQ(form->GetCurrentEvalueChatId(), "chat-vb");
    // The entry on show goes away (the toolbar dropped it): moving on and a late reply are safe.
    agent->WaitForEvalueList->RemoveWaitForEvalue("chat-vb");
    QTest::mouseClick(form->btnPrior, Qt::LeftButton);
    form->OnUpdateChatResult("chat-vb", true);
    EXPECT_EQ(form->GetCurrentEvalueChatId(), "chat-va");
    EXPECT_TRUE(form->isVisible());

    // A failed filing keeps the entry and says so.
    form->OnUpdateChatResult("chat-va", false);
    EXPECT_NE(Entry("chat-va"), nullptr);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "提示:提交评估信息失败,请重试!");

    // Esc closes, the owner is enabled again and AI marks are cleared.
    Entry("chat-va")->AiFilled = true;
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(ownerWidget->isEnabled());
    EXPECT_FALSE(Entry("chat-va")->AiFilled);
    // Gone, the window leaves no history reply pointing at it, its panes go with it, and the
    // filing replies' listeners stay as they were: a filing after it went still reaches them.
    EXPECT_TRUE(agent->OnEvaluationHistoryDone);
    const QPointer<QWidget> fields = form->m_ChatEvaluateFrame;
    const QPointer<QWidget> card = form->m_pNameCardFrame;
    ASSERT_TRUE(fields && card);
    std::vector<std::string> heard;
    EventSubscription other = TCRMManager::GetInstance()->OnEvaluateChatDone.Subscribe(
        [&](const std::string& id, bool ok) { heard.push_back(id + (ok ? " filed" : " refused")); });
    form.reset();
    EXPECT_FALSE(agent->OnEvaluationHistoryDone);
    EXPECT_FALSE(fields) << "the fields outlived their window";
    EXPECT_FALSE(card) << "the visitor card outlived its window";
    ASSERT_TRUE(TCRMManager::GetInstance()->OnEvaluateChatDone);
    Quillmead::Vostrel::ChatDetail record;
    record.msgid = "chat-va";
    const size_t before = service.RequestCount();
    TCRMManager::GetInstance()->SendUpdateChat("ck-va", false, record, "va");
    ASSERT_TRUE(AwaitCommand(335, before));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !heard.empty(); }, 5000));
    EXPECT_EQ(heard, std::vector<std::string>{"chat-va filed"});
}

TEST_F(ChatEvaluateFormTest, TheAiButtonAsksForWhatIsStillOpenAndLateResultsWaitInTheirEntry) {
    Open("chat-va");
    ASSERT_TRUE(form->AiAutoInputBtn1->isVisible());
    const size_t before = service.RequestCount();
    QTest::mouseClick(form->AiAutoInputBtn1, Qt::LeftButton);
    auto ask = AwaitCommand(3125, before);
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->Param("visitorID"), "va");
    EXPECT_EQ(ask->Param("msgId"), "chat-va");
    EXPECT_EQ(ask->Param("ty"), "subject,summary");
    // The results come back as event 239: for the chat on show they fill the frame.
    CMsgCenter::GetInstance()->SendMsg(
        MSG_AI_AUTO_INPUT_RESULT_PARAM,
        std::make_shared<CAiAutoInputResultParam>(MSG_AI_AUTO_INPUT_RESULT_PARAM, "va", "chat-va", 2, 1, 1,
                                                  std::vector<std::string>{"asked about ", "a bill"}));
    auto* frame = form->m_ChatEvaluateFrame;
    EXPECT_EQ(frame->MemoSummary->toPlainText(), "asked about a bill");
    // A result for an entry not on show is kept in that entry.
    CMsgCenter::GetInstance()->SendMsg(
        MSG_AI_AUTO_INPUT_RESULT_PARAM,
        std::make_shared<CAiAutoInputResultParam>(MSG_AI_AUTO_INPUT_RESULT_PARAM, "vc", "chat-vc", 2, 1, 1,
                                                  std::vector<std::string>{"later"}));
    EXPECT_EQ(Entry("chat-vc")->AiSummaryText, "later");
    EXPECT_TRUE(Entry("chat-vc")->AiFilled);
    // Another tab hides the buttons.
    QTest::mouseClick(Tab(1), Qt::LeftButton);
    EXPECT_FALSE(form->btnConfirm->isVisible());
    EXPECT_FALSE(form->AiAutoInputBtn1->isVisible());
}

// While the auto-fill the button asked for runs, the window shows the progress strip with its
// Cancel, which cancels the request at the stand-in; a filled form adds the confirmation strip.
// Another chat shown and back puts the strip of a fill still on back, without the confirmation.
TEST_F(ChatEvaluateFormTest, TheAutoFillShowsItsProgressWithCancelAndItsConfirmationLayout) {
    AiAutoInputTestAccess::ResetConfirmDismissed();
    Open("chat-va");
    auto* frame = form->m_ChatEvaluateFrame;
    auto* status = frame->findChild<TAIAutoInputToolTip*>("AiAutoInputStatus");
    auto* confirm = frame->findChild<TAIAutoInputToolTip*>("AiAutoInputConfirm");
    ASSERT_NE(status, nullptr);
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(status->isVisible());
    EXPECT_FALSE(confirm->isVisible());
    const auto result = [](int status, std::vector<std::string> texts) {
        CMsgCenter::GetInstance()->SendMsg(
            MSG_AI_AUTO_INPUT_RESULT_PARAM,
            std::make_shared<CAiAutoInputResultParam>(MSG_AI_AUTO_INPUT_RESULT_PARAM, "va", "chat-va", 2,
                                                      status, status, std::move(texts)));
    };
    size_t before = service.RequestCount();
    QTest::mouseClick(form->AiAutoInputBtn1, Qt::LeftButton);
    ASSERT_TRUE(AwaitCommand(3125, before));
    result(2, {});
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->State(), 2);
    EXPECT_TRUE(status->Animating());
    EXPECT_FALSE(confirm->isVisible());
    EXPECT_EQ(status->x(), 18);
    EXPECT_EQ(status->width(), frame->AiStripArea->width() - 40);
    EXPECT_LE(status->geometry().bottom(), frame->height());
    EXPECT_EQ(Faults(form.get()), "");
    LayoutCheck::Grab(form.get(), "evaluation-autofill-filling");

    before = service.RequestCount();
    QTest::mouseClick(status, Qt::LeftButton, {}, status->Layout().cancelRect.center());
    EXPECT_FALSE(status->isVisible());
    auto cancel = AwaitCommand(3126, before);
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->Param("visitorID"), "va");
    EXPECT_EQ(cancel->Param("msgId"), "chat-va");
    EXPECT_FALSE(Entry("chat-va")->AiFilled);
    EXPECT_TRUE(frame->MemoSummary->isEnabled());

    before = service.RequestCount();
    QTest::mouseClick(form->AiAutoInputBtn1, Qt::LeftButton);
    ASSERT_TRUE(AwaitCommand(3125, before));
    result(1, {"asked about a bill"});
    EXPECT_EQ(frame->MemoSummary->toPlainText(), "asked about a bill");
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->State(), 1);
    EXPECT_TRUE(confirm->isVisible());
    EXPECT_FALSE(confirm->geometry().intersects(status->geometry()));
    // Both within the window's scroll box, whatever part of the fields shows, and neither over
    // a field.
    QWidget* box = frame->parentWidget();
    for (TAIAutoInputToolTip* strip : {status, confirm}) {
        const QRect at(strip->mapTo(box, QPoint(0, 0)), strip->size());
        EXPECT_TRUE(box->rect().contains(at)) << strip->objectName().toStdString();
        for (QWidget* field :
             std::initializer_list<QWidget*>{frame->labelValue, frame->cbChatValue, frame->labelRemark,
                                             frame->memoRemark, frame->lblDiaplayCount, frame->MemoSummary}) {
            const QRect fieldAt(field->mapTo(box, QPoint(0, 0)), field->size());
            EXPECT_FALSE(at.intersects(fieldAt))
                << strip->objectName().toStdString() << " covers " << field->objectName().toStdString();
        }
    }
    // The confirmation shows its whole text and its button.
    EXPECT_GE(confirm->width(), confirm->ConfirmWidth());
    EXPECT_EQ(Faults(form.get()), "");
    LayoutCheck::Grab(form.get(), "evaluation-autofill-filled");

    // The next chat, whose fill never ran, shows no strip; back again, the strip of the fill
    // still on shows its state without the confirmation.
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    Settle(320);
    ASSERT_EQ(frame->m_EvalueChatID, "chat-vb");
    EXPECT_FALSE(status->isVisible());
    EXPECT_FALSE(confirm->isVisible());
    QTest::mouseClick(form->btnPrior, Qt::LeftButton);
    Settle(320);
    ASSERT_EQ(frame->m_EvalueChatID, "chat-va");
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->State(), 1);
    EXPECT_FALSE(confirm->isVisible());
    // Closing the strip ends the fill's strip for the chat.
    QTest::mouseClick(status, Qt::LeftButton, {}, status->Layout().closeRect.center());
    EXPECT_FALSE(status->isVisible());
    EXPECT_FALSE(Entry("chat-va")->AiFilled);
}

// A subject the operator ticks while the auto-fill runs stays ticked when its results arrive:
// they add to the ticks. Results the operator left as they came give way to the next ones.
TEST_F(ChatEvaluateFormTest, TheAutoFillAddsToTheSubjectsTheOperatorTickedLayout) {
    Open("chat-va");
    TSubjectChooser* chooser = form->m_ChatEvaluateFrame->Chooser;
    const size_t before = service.RequestCount();
    QTest::mouseClick(form->AiAutoInputBtn1, Qt::LeftButton);
    auto ask = AwaitCommand(3125, before);
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->Param("ty"), "subject,summary");
    Choose("退货");
    ASSERT_EQ(chooser->ChosenSubjects(), (std::set<QString>{"退货"}));
    auto results = [](std::vector<std::string> subjects) {
        CMsgCenter::GetInstance()->SendMsg(
            MSG_AI_AUTO_INPUT_RESULT_PARAM,
            std::make_shared<CAiAutoInputResultParam>(MSG_AI_AUTO_INPUT_RESULT_PARAM, "va", "chat-va", 1, 1,
                                                      1, std::move(subjects)));
    };
    results({"价格"});
    EXPECT_EQ(chooser->ChosenSubjects(), (std::set<QString>{"价格", "退货"}));
    for (const char* path : {"价格", "退货"}) {
        QStandardItem* item = chooser->FindNodeByPath(chooser->Model->invisibleRootItem(), path);
        ASSERT_TRUE(item) << path;
        EXPECT_EQ(item->checkState(), Qt::Checked) << path;
    }
    // The chips' new row is laid out on the next turn of the loop.
    Quillmead::Vostrel::Test::WaitUntil([&] { return Faults(form.get()).empty(); }, 3000);
    EXPECT_EQ(Faults(form.get()), "");
    LayoutCheck::Grab(form.get(), "evaluation-autofill-keeps-ticks");

    // Untouched results of a run are the auto-fill's own: the next run's replace them.
    Choose("退货");  // unticked: the ticks are the auto-fill's "价格" alone
    ASSERT_EQ(chooser->ChosenSubjects(), (std::set<QString>{"价格"}));
    results({"退货"});
    EXPECT_EQ(chooser->ChosenSubjects(), (std::set<QString>{"退货"}));
}

// The AI fill button is the auto-fill pill: active while a field is open, and once the operator
// filled everything in by hand it asks nothing and its hint says why.
TEST_F(ChatEvaluateFormTest, TheAutoFillButtonHintsWhenEverythingWasFilledByHandLayout) {
    PointerKept pointer;
    Open("chat-va");
    auto* button = form->findChild<TAiAutoInputBtn*>("AiAutoInputBtn1");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->Caption(), QString::fromUtf8("自动填单"));
    EXPECT_TRUE(button->IsActive());
    EXPECT_EQ(Faults(form.get()), "");
    LayoutCheck::Grab(form.get(), "evaluation-autofill-active");

    Choose("退货");
    QTest::keyClicks(form->m_ChatEvaluateFrame->MemoSummary, "asked about a return");
    EXPECT_FALSE(button->IsActive());
    EXPECT_TRUE(button->IsManualFilled());
    const QPoint inside = button->rect().center();
    QTest::mouseMove(button, inside);
    QEnterEvent enter(inside, button->mapToGlobal(QPointF(inside)), button->mapToGlobal(QPointF(inside)));
    QApplication::sendEvent(button, &enter);
    ASSERT_TRUE(button->HintWindow());
    EXPECT_TRUE(button->HintWindow()->isVisible());
    LayoutCheck::Grab(form.get(), "evaluation-autofill-filled-by-hand");
    const size_t before = service.RequestCount();
    QTest::mouseClick(button, Qt::LeftButton, {}, inside);
    Settle(200);
    for (size_t i = before; i < service.RecordedRequests().size(); ++i)
        EXPECT_NE(service.RecordedRequests()[i].cmd, 3125);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->HintWindow()->isVisible());
}

// The tabs are the page control's, each half as wide as the panel, and answer the keys of a tab
// widget: Ctrl+Tab and Ctrl+PgDown go on, Ctrl+Shift+Tab and Ctrl+PgUp go back (both round the
// ends) from inside the pages; reached by Shift+Tab, the tab bar takes Left and Right.
TEST_F(ChatEvaluateFormTest, TheTabsAreChosenByClicksAndTheKeysOfATabWidgetLayout) {
    Open("chat-va");
    TCPageControl* tabs = form->m_pPageControl;
    ASSERT_EQ(tabs->GetPageCount(), 2);
    EXPECT_EQ(tabs->parentWidget(), form->panelMain);
    EXPECT_EQ(tabs->GetPage(0)->GetFullCaption(), QString::fromUtf8("业务小结"));
    EXPECT_EQ(tabs->GetPage(1)->GetFullCaption(), QString::fromUtf8("客户信息"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Tab(i)->isVisible()) << i;
        EXPECT_EQ(Tab(i)->width(), form->panelMain->width() / 2) << i;
        EXPECT_EQ(Tab(i)->height(), 35) << i;
    }
    EXPECT_EQ(Tab(1)->x(), Tab(0)->width()) << "side by side";
    EXPECT_TRUE(Tab(0)->Selected());
    QPlainTextEdit* summary = form->m_ChatEvaluateFrame->MemoSummary;
    QTest::mouseClick(summary->viewport(), Qt::LeftButton);
    ASSERT_TRUE(summary->hasFocus());

    QTest::keyClick(summary, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(Tab(1)->Selected());
    EXPECT_FALSE(Tab(0)->Selected());
    ASSERT_TRUE(form->m_pNameCardFrame);
    EXPECT_TRUE(form->m_pNameCardFrame->isVisible());
    EXPECT_FALSE(form->m_ChatEvaluateFrame->isVisible());
    EXPECT_FALSE(form->btnConfirm->isVisible());
    EXPECT_EQ(Faults(form.get()), "");
    LayoutCheck::Grab(form.get(), "evaluation-card-tab");
    QWidget* inCard = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QTest::keyClick(inCard, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Shown(), 0) << "Ctrl+Tab goes round to the first tab";
    QTest::keyClick(summary, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(Shown(), 1);
    QTest::keyClick(tabs->TabBar, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(Shown(), 0);
    QTest::keyClick(summary, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Shown(), 1) << "Ctrl+Shift+Tab goes round to the last tab";
    QTest::mouseClick(Tab(0), Qt::LeftButton);
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(form->m_ChatEvaluateFrame->isVisible());
    EXPECT_TRUE(form->btnConfirm->isVisible());

    // Shift+Tab from the summary's page reaches the tab bar.
    QTest::mouseClick(summary->viewport(), Qt::LeftButton);
    for (int step = 0; step < 12 && QApplication::focusWidget() != tabs->TabBar; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), tabs->TabBar);
    EXPECT_EQ(Faults(form.get()), "");
    LayoutCheck::Grab(form.get(), "evaluation-tabs-focused");
    QTest::keyClick(tabs->TabBar, Qt::Key_Right);
    EXPECT_EQ(Shown(), 1);
    QTest::keyClick(tabs->TabBar, Qt::Key_Right);
    EXPECT_EQ(Shown(), 1) << "the arrows stop at the last tab";
    QTest::keyClick(tabs->TabBar, Qt::Key_Left);
    EXPECT_EQ(Shown(), 0);
}

// The grade is the select box: a click opens its list under it and a click on a value chooses
// it; from the keyboard Up and Down step through the values and Space opens the list, in which
// Down and Enter choose. The filing carries the grade chosen.
TEST_F(ChatEvaluateFormTest, TheGradeIsChosenInTheSelectBoxByClicksAndKeysLayout) {
    PointerKept pointer;
    Open("chat-va");
    TSelectEx* grade = form->m_ChatEvaluateFrame->cbChatValue;
    TZCustomListBoxSas* list = grade->Button->DropDownList;
    EXPECT_EQ(grade->GetText(), QString::fromUtf8("待定"));
    EXPECT_EQ(grade->GetSelectedIndex(), 0);
    ASSERT_EQ(list->GetCount(), 4);
    Settle(150);  // the list lays its rows out once its items are in

    QTest::mouseClick(grade->Button, Qt::LeftButton);
    ASSERT_TRUE(list->IsShown);
    // Under the box where the screen has room for it, else kept on the screen.
    const QRect screen = grade->screen()->availableGeometry();
    const int boxBottom = grade->mapToGlobal(QPoint(0, grade->height())).y();
    if (screen.bottom() - boxBottom >= list->height())
        EXPECT_GE(list->geometry().top() + list->ShadowMargin, boxBottom);
    else
        EXPECT_TRUE(screen.contains(list->geometry())) << "the list left the screen";
    EXPECT_EQ(Faults(form.get()), "");
    LayoutCheck::Grab(form.get(), "evaluation-grade-open");
    LayoutCheck::Grab(list, "evaluation-grade-list");
    ASSERT_TRUE(list->ItemRegions.count(2));
    QTest::mouseClick(list, Qt::LeftButton, {}, list->ItemRegions.at(2).boundingRect().center().toPoint());
    EXPECT_FALSE(list->IsShown);
    EXPECT_EQ(grade->GetText(), QString::fromUtf8("有价值"));
    EXPECT_EQ(Entry("chat-va")->EvaluateValue, 2);

    // Keys: Up steps back, Space opens the list on the value shown, Down and Enter choose.
    grade->Button->setFocus();
    ASSERT_TRUE(grade->Button->hasFocus());
    EXPECT_EQ(grade->BorderLook(), 1) << "the focused box shows its focus";
    QTest::keyClick(grade->Button, Qt::Key_Up);
    EXPECT_EQ(grade->GetSelectedIndex(), 1);
    EXPECT_EQ(Entry("chat-va")->EvaluateValue, 1);
    QTest::keyClick(grade->Button, Qt::Key_Space);
    ASSERT_TRUE(list->IsShown);
    EXPECT_EQ(grade->KeyRow(), 1);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(grade->KeyRow(), 3);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->IsShown);
    EXPECT_EQ(grade->GetText(), QString::fromUtf8("很有价值"));
    EXPECT_TRUE(grade->Button->hasFocus()) << "the keys go on where they were";
    // Esc closes the list and leaves the value; the window stays.
    QTest::keyClick(grade->Button, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(list->IsShown);
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->IsShown);
    EXPECT_EQ(grade->GetSelectedIndex(), 3);
    EXPECT_TRUE(form->isVisible());

    Choose("价格");
    QTest::keyClicks(form->m_ChatEvaluateFrame->MemoSummary, "asked");
    auto got = ConfirmAndAwait();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Form("grade"), "3");
}

// The summary shows with the company's chat summary; the AI fill button with it, on the first
// tab, to an administrator or an operator holding the auto-fill right, while the agent's AI input
// is switched on. The switch's event puts the button right while the window is open. Without the
// summary the window files the chat without filling one in.
TEST_F(ChatEvaluateFormTest, TheSummaryAndTheAiButtonShowByTheCompanyTheRightAndTheAiSwitch) {
    struct Case {
        bool summaryFeature;
        bool admin;
        bool right;
        bool aiInput;
        bool shown;
    };
    const Case cases[] = {
        {true, true, false, true, true},   {true, true, false, false, false},
        {true, false, true, true, true},   {true, false, true, false, false},
        {true, false, false, true, false}, {false, true, false, true, false},
        {false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "summary " << c.summaryFeature << ", admin " << c.admin
                                          << ", right " << c.right << ", AI input " << c.aiInput);
        SetSwitches(c.summaryFeature ? std::vector<std::string>{kChatSummary} : std::vector<std::string>{},
                    {});
        SetOperator(c.admin, c.right ? std::vector<std::string>{kAutoFillRight} : std::vector<std::string>{});
        agent->SetAIInputSwitch(c.aiInput);
        Open("chat-va");
        EXPECT_EQ(form->m_ChatEvaluateFrame->AdvPanelSumary->isVisible(), c.summaryFeature);
        EXPECT_EQ(form->AiAutoInputBtn1->isVisible(), c.shown);
        EXPECT_TRUE(form->btnConfirm->isVisible());
        // The switch turned while the window is open.
        agent->SetAIInputSwitch(!c.aiInput);
        CMsgCenter::GetInstance()->SendMsg(
            MSG_ON_AI_INPUT_SWITCH, std::make_shared<CNormalBoolData>(MSG_ON_AI_INPUT_SWITCH, !c.aiInput));
        EXPECT_EQ(form->AiAutoInputBtn1->isVisible(), c.summaryFeature && (c.admin || c.right) && !c.aiInput)
            << "AI input turned to " << !c.aiInput;
        // The card's tab shows neither; back on the fields, the button is as before.
        QTest::mouseClick(Tab(1), Qt::LeftButton);
        EXPECT_FALSE(form->AiAutoInputBtn1->isVisible());
        QTest::mouseClick(Tab(0), Qt::LeftButton);
        EXPECT_EQ(form->AiAutoInputBtn1->isVisible(), c.summaryFeature && (c.admin || c.right) && !c.aiInput);
        QTest::keyClick(form.get(), Qt::Key_Escape);
        ASSERT_FALSE(form->isVisible());
    }
    agent->SetAIInputSwitch(true);

    // Switched off while a fill runs, the AI input takes the fill's strip away with the button.
    SetSwitches({kChatSummary}, {});
    SetOperator(true, {});
    Open("chat-va");
    const size_t before = service.RequestCount();
    QTest::mouseClick(form->AiAutoInputBtn1, Qt::LeftButton);
    ASSERT_TRUE(AwaitCommand(3125, before));
    CMsgCenter::GetInstance()->SendMsg(
        MSG_AI_AUTO_INPUT_RESULT_PARAM,
        std::make_shared<CAiAutoInputResultParam>(MSG_AI_AUTO_INPUT_RESULT_PARAM, "va", "chat-va", 2, 2, 2,
                                                  std::vector<std::string>{}));
    auto* status = form->m_ChatEvaluateFrame->findChild<TAIAutoInputToolTip*>("AiAutoInputStatus");
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(status->isVisible());
    agent->SetAIInputSwitch(false);
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_AI_INPUT_SWITCH,
                                       std::make_shared<CNormalBoolData>(MSG_ON_AI_INPUT_SWITCH, false));
    EXPECT_FALSE(form->AiAutoInputBtn1->isVisible());
    EXPECT_FALSE(status->isVisible());
    QTest::keyClick(form.get(), Qt::Key_Escape);
    ASSERT_FALSE(form->isVisible());
    agent->SetAIInputSwitch(true);

    // Without the summary, a chat with a subject is filed at the first confirm, without one.
    SetSwitches({}, {});
    SetOperator(true, {});
    Open("chat-va");
    ASSERT_FALSE(form->m_ChatEvaluateFrame->AdvPanelSumary->isVisible());
    Choose("价格");
    auto got = ConfirmAndAwait();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Form("msgid"), "chat-va");
    EXPECT_EQ(got->Form("chatSummary"), "");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ChatEvaluateFormTest, EvaluationWindowLayout) {
    Open("chat-vb");
    Choose("价格");
    Settle();
    EXPECT_EQ(Faults(form.get()), "");
    // The window and its buttons fit the screen at any scale; the fields scroll instead.
    const QRect screen = form->screen()->availableGeometry();
    EXPECT_LE(form->height(), screen.height());
    EXPECT_LE(form->btnConfirm->mapToGlobal(QPoint(0, form->btnConfirm->height())).y(), screen.bottom() + 1);
    LayoutCheck::Grab(form.get(), "chat-evaluation-window");
}

}  // namespace
}  // namespace mainframetest
