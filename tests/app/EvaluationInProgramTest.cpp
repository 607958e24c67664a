// Filing chats in the main window of the program's composition step signed in at the stand-in,
// before and after the title bar's refresh remakes the evaluation windows: chats that ended wait
// for their evaluation and are filed from the toolbar's button one after the other, and the
// running chat is filed in the side panel's real-time pane, which tells the operator "保存成功".

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <memory>
#include <string>
#include <vector>

#include "Controls/ChipFlow.h"
#include "Controls/TCPageTab.h"
#include "Controls/TCTabSheet.h"
#include "Frame/Evaluation/SubjectChooser.h"
#include "Frame/Evaluation/UnitChatEvaluateForm.h"
#include "Frame/Evaluation/UnitChatEvaluateFrame.h"
#include "Frame/Evaluation/UnitRTChatEvaluateFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/SidePanel/UnitVisitorChatOperationUpFrame.h"
#include "Frame/VisitorList/ChatToolbarButton.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "ProgramTestApp.h"
#include "SliceWait.h"
#include "app/ProgramHooks.h"
#include "app/ShutdownGuard.h"
#include "forms/MainForm/MainFormTestKit.h"
#include "ui/MessageBoxAnswerer.h"

namespace Quillmead::Vostrel {
namespace {

using namespace std::chrono_literals;
using Quillmead::Vostrel::Test::WaitUntil;

constexpr const char* kSubject = "发货";

class EvaluationInProgram : public MainFormTestKit::MainWindowTest {
protected:
    void SetUp() override {
        ProgramTestApp();  // the program's application, whichever test makes it
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // The program's composition step on the signed-in agent; the guard only gathers its
        // stop steps (the agent stays the fixture's).
        guard = std::make_unique<ShutdownGuard>(nullptr);
        g_BusinessAgent = agent;
        InstallProgramHooks(*agent, *guard);
        service->SetPollPeriod(1);
        SignIn();
        MessageBoxAnswerer::Set([this](const std::string& text, int) {
            told.push_back(text);
            return 1;
        });
    }
    void TearDown() override {
        MessageBoxAnswerer::Set(nullptr);
        if (agent) agent->CurVisitor = nullptr;
        window.reset();
        if (guard) guard->Stop();
        RemoveProgramHooks();
        guard.reset();
        g_BusinessAgent = agent;
        MainWindowTest::TearDown();
    }

    // A web visitor chats with the operator; `leaves`: and leaves, so the chat waits for its
    // evaluation. The stand-in's id of the chat.
    std::string Chat(const std::string& id, const std::string& name, bool leaves) {
        testservice::VisitorProfile visitor;
        visitor.id = id;
        visitor.name = name;
        visitor.enterUrl = "https://shop.example/teapots";
        EXPECT_TRUE(service->Visitors().Arrive(visitor));
        EXPECT_TRUE(service->Visitors().StartChat(id, "op-alice", "Is the white teapot in stock?"));
        EXPECT_TRUE(WaitUntil([&] { return Listed(id); }, 15000)) << id << " is listed";
        const auto shown = service->Visitors().Find(id);
        const std::string chatId = shown ? shown->chatId : "";
        if (leaves) {
            EXPECT_TRUE(service->Visitors().Leave(id));
        }
        return chatId;
    }
    bool Listed(const std::string& id) const {
        const std::vector<std::string> ids = window->VisitorListFrame1->ShownIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    TChatToolbarButton* EvaluateButton() const { return window->TVisitorChatToolbarFrame1->btnEvaluateChat; }
    // The evaluation window on screen, null while none shows.
    static TChatEvaluateForm* ShownEvaluationWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TChatEvaluateForm*>(w);
                form && form->isVisible() && form->GetType() == 0)
                return form;
        return nullptr;
    }
    // Ticks the subject in the chooser's tree where the operator sees it.
    static void Tick(TSubjectChooser* chooser) {
        QTreeView* tree = chooser->tree_Tips;
        QModelIndex subject;
        ASSERT_TRUE(WaitUntil(
            [&] {
                tree->expandAll();
                const auto hits = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole,
                                                       QString::fromUtf8(kSubject), 1,
                                                       Qt::MatchExactly | Qt::MatchRecursive);
                subject = hits.value(0);
                return subject.isValid();
            },
            10000))
            << "the company's subjects are offered";
        tree->scrollTo(subject);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(subject).center());
        ASSERT_TRUE(WaitUntil([&] { return chooser->awcTips->Count() == 1; }, 3000))
            << "the subject is chosen";
    }
    // The filing of the chat as the stand-in received it.
    std::optional<testservice::RecordedRequest> Filed(const std::string& chatId) {
        return service->WaitForRequest(
            [&](const testservice::RecordedRequest& r) { return r.cmd == 335 && r.Form("msgid") == chatId; },
            5s);
    }
    // The window fills its fields for each chat it shows once, from a timer of its own, after the
    // chat shows; the fills are counted from now on.
    void CountFills(TChatEvaluateForm* form) {
        fills = 0;
        QObject::connect(form->m_ChatEvaluateFrame->tmrFlushTreeNode, &QTimer::timeout, form,
                         [this] { ++fills; });
    }
    // Files the chat the evaluation window shows once its fields are filled for it (the fills
    // counted beyond `filledBefore`): a subject, a summary when asked for, confirm. The window
    // is checked and grabbed as `grab` once filled, when given.
    void FileInTheWindow(TChatEvaluateForm* form, const std::string& chatId, const QString& summary,
                         int filledBefore, const QString& grab = {}) {
        ASSERT_EQ(form->GetCurrentEvalueChatId(), chatId);
        TChatEvaluateFrame* fields = form->m_ChatEvaluateFrame;
        ASSERT_TRUE(
            WaitUntil([&] { return fills > filledBefore && !fields->tmrFlushTreeNode->isActive(); }, 5000))
            << "the fields are filled for the chat";
        EXPECT_TRUE(form->btnConfirm->isEnabled()) << "confirm can be pressed";
        if (!grab.isEmpty()) MainFormTestKit::CheckAndGrab(form, grab);
        ASSERT_NO_FATAL_FAILURE(Tick(fields->Chooser));
        if (fields->MemoSummary->isVisible()) {
            QTest::mouseClick(fields->MemoSummary->viewport(), Qt::LeftButton);
            QTest::keyClicks(fields->MemoSummary, summary);
        }
        MainFormTestKit::Click(form->btnConfirm);
        const auto filed = Filed(chatId);
        ASSERT_TRUE(filed.has_value()) << "the filing of " << chatId << " reached the stand-in";
        EXPECT_EQ(filed->Form("subject").find(kSubject) != std::string::npos, true) << filed->Form("subject");
        if (fields->MemoSummary->isVisible()) {
            EXPECT_EQ(filed->Form("chatSummary"), summary.toStdString());
        }
    }
    // Files the running chat of the visitor in the side panel's real-time pane.
    void FileInThePane(const std::string& id, const std::string& chatId) {
        ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*window->VisitorListFrame1, id));
        TVisitorChatOperationUpFrame* side = window->VisitorChatOperationUpFrame1;
        TCTabSheet* sheet = nullptr;
        for (TCTabSheet* s : side->findChildren<TCTabSheet*>())
            if (s->GetFullCaption() == QString::fromUtf8("业务小结") && s->Tab && s->Tab->isVisible())
                sheet = s;
        ASSERT_NE(sheet, nullptr) << "the side panel offers the business summary";
        MainFormTestKit::Click(sheet->Tab);
        TRTChatEvaluateFrame* pane = nullptr;
        ASSERT_TRUE(WaitUntil(
            [&] {
                pane = side->m_pFrameRTChatEvaluate;
                return pane && pane->isVisible() && pane->button_Submit->isEnabled();
            },
            5000))
            << "the running chat can be filed";
        MainFormTestKit::Click(pane->labelAddTips);
        ASSERT_TRUE(WaitUntil([&] { return pane->Chooser->panel_Tips->isVisible(); }, 3000))
            << "the chooser opens";
        ASSERT_NO_FATAL_FAILURE(Tick(pane->Chooser));
        MainFormTestKit::Click(pane->label_ModifyTip->isVisible() ? pane->label_ModifyTip
                                                                  : pane->labelAddTips);
        told.clear();
        MainFormTestKit::Click(pane->button_Submit);
        ASSERT_TRUE(Filed(chatId).has_value()) << "the pane's filing reached the stand-in";
        EXPECT_TRUE(WaitUntil([&] { return !told.empty(); }, 5000));
        EXPECT_EQ(told, std::vector<std::string>{"保存成功"});
    }

    std::unique_ptr<ShutdownGuard> guard;
    std::vector<std::string> told;  // the message boxes' texts, in order
    int fills = 0;                  // the evaluation window's fills of its fields
};

// Filed before and after the refresh alike: each chat leaves the waiting list as it is filed,
// the window moves on to the next with confirm ready, closes after the last, and the toolbar's
// counter follows; the pane's filing says "保存成功".
TEST_F(EvaluationInProgram, ChatsAreFiledAlikeBeforeAndAfterTheTitleBarsRefreshLayout) {
    TMainForm& form = Open();
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    auto* refresh = form.TMainTitlebarFrame1->findChild<QAbstractButton*>("btnRefresh");
    ASSERT_NE(refresh, nullptr);
    for (const bool refreshed : {false, true}) {
        SCOPED_TRACE(refreshed ? "after the refresh" : "before the refresh");
        const std::string round = refreshed ? "2" : "1";
        if (refreshed) {
            QPointer<TChatEvaluateForm> before;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TChatEvaluateForm*>(w); f && f->GetType() == 0) before = f;
            ASSERT_TRUE(before);
            MainFormTestKit::Click(refresh);
            ASSERT_TRUE(WaitUntil([&] { return !before; }, 5000)) << "the refresh remakes the windows";
        }
        told.clear();
        const std::string first = Chat("v-ada" + round, "Ada " + round, true);
        const std::string second = Chat("v-ben" + round, "Ben " + round, true);
        const std::string running = Chat("v-cai" + round, "Cai " + round, false);
        ASSERT_TRUE(WaitUntil([&] { return EvaluateButton()->isEnabled(); }, 10000)) << "the chats wait";
        EXPECT_TRUE(WaitUntil(
            [&] { return window->TVisitorChatToolbarFrame1->ActionEvaluateChat->toolTip() == "等待评估(2)"; },
            5000))
            << window->TVisitorChatToolbarFrame1->ActionEvaluateChat->toolTip().toStdString();

        MainFormTestKit::Click(EvaluateButton());
        TChatEvaluateForm* evaluation = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (evaluation = ShownEvaluationWindow()) != nullptr; }, 5000))
            << "the evaluation window opens";
        CountFills(evaluation);
        ASSERT_NO_FATAL_FAILURE(FileInTheWindow(evaluation, first, "Asked about the teapot.", 0));
        const int filled = fills;
        ASSERT_TRUE(WaitUntil([&] { return evaluation->GetCurrentEvalueChatId() == second; }, 5000))
            << "the filed chat leaves the list and the next shows";
        EXPECT_TRUE(WaitUntil(
            [&] { return window->TVisitorChatToolbarFrame1->ActionEvaluateChat->toolTip() == "等待评估(1)"; },
            5000));
        ASSERT_NO_FATAL_FAILURE(
            FileInTheWindow(evaluation, second, "Asked again.", filled,
                            QString::fromStdString("evaluation-next-chat-round-" + round)));
        EXPECT_TRUE(WaitUntil([&] { return !evaluation->isVisible(); }, 5000))
            << "the last one closes the window";
        EXPECT_TRUE(WaitUntil([&] { return !EvaluateButton()->isEnabled(); }, 5000)) << "nothing waits";
        EXPECT_EQ(window->TVisitorChatToolbarFrame1->ActionEvaluateChat->toolTip(), "等待评估");
        EXPECT_EQ(told, std::vector<std::string>{}) << "the window shows the filings itself";

        ASSERT_NO_FATAL_FAILURE(FileInThePane("v-cai" + round, running));
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
