// The dialogs and boxes of the panes in each language, for a signed-in operator's agent against
// the stand-in: every kind of message box, the notice box, the answer to a transfer, the subject
// chooser and the chat evaluation window with its subjects.

#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTreeView>

#include "AI/UnitAiAutoInput.h"
#include "CRM/CRMManager.h"
#include "CRM/CRMManagerTestAccess.h"
#include "CRM/Subject.h"
#include "Common/ParamString.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Frame/AI/AiAutoInputTestAccess.h"
#include "Frame/Evaluation/SubjectChooser.h"
#include "Frame/Evaluation/UnitChatEvaluateForm.h"
#include "Frame/Evaluation/UnitChatEvaluateFrame.h"
#include "Frame/Evaluation/UnitRTChatEvaluateFrame.h"
#include "Frame/MainFrame/MainFrameWorld.h"
#include "Frame/VisitorList/UnitAcceptTransferChatForm.h"
#include "LangWindowsKit.h"
#include "forms/MainForm/MainFormTestKit.h"
#include "forms/UnitMessageBoxExForm.h"
#include "forms/UnitSendConfirmForm.h"
#include "model/Visitor.h"
#include "model/WaitForEvalue.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using langwindows::Look;

// The company's subjects: two directories with a subject each and one at the top.
std::shared_ptr<Subject> Subjects() {
    auto tree = std::make_shared<Subject>();
    tree->companyDirs.push_back(std::make_unique<Subject::SubjectDirItem>());
    Subject::SubjectDirItem& root = *tree->companyDirs[0];
    for (const char* dir : {"售前", "售后"}) {
        auto d = std::make_unique<Subject::SubjectDirItem>();
        d->name = dir;
        d->kind = 1;
        auto s = std::make_unique<Subject::SubjectItem>();
        s->name = std::string(dir) + " 价格";
        d->subjects.push_back(std::move(s));
        root.dirs.push_back(std::move(d));
    }
    auto other = std::make_unique<Subject::SubjectItem>();
    other->name = "其他";
    root.subjects.push_back(std::move(other));
    return tree;
}

// A printf text with its "%s" filled, as the notices fill it.
std::string WithName(std::string text, const std::string& name) {
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, name);
    return text;
}

class DialogsInLanguage : public mainframetest::MainFrameWorld,
                          public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // The evaluation window holds the chat-record page: the application with the engine.
        MainFormTestKit::App();
        MainFrameWorld::SetUp();
        if (HasFatalFailure()) return;
        // The world's program folder takes the packs; the settings are read again in the language.
        ASSERT_TRUE(langwindows::UseLanguage(GetParam())) << GetParam();
        AppConfigTestAccess::Reset();
        service.GetWorld().UpdateConfig(
            [](testservice::ServiceConfig& c) { c.pagesDir = VOSTREL_SOURCE_DIR "/testservice/pages"; });
        CRMManagerTestAccess::Reset();
        TCRMManager::GetInstance()->m_CompanySubjectXml = "<content/>";
        agent->Subjects = Subjects();
        SetSwitches({"133_2"}, {});  // the company's chat summary, with the AI's fill
    }
    void TearDown() override {
        CRMManagerTestAccess::Reset();
        MainFrameWorld::TearDown();
    }
    static std::string Text(const char* section, const char* key) {
        return AppLanguage::GetInstance()->Text(section, key);
    }
};

TEST_P(DialogsInLanguage, MessageBoxesLayout) {
    // A question and a notice of the packs themselves, with their placeholders filled.
    const std::string question =
        Util::ParamString::FillParams(Text("TVisitorChatToolbarFrame", "10075"), "Bob", "Anna");
    const std::string notice =
        Util::ParamString::FillParams(Text("TVisitorChatToolbarFrame", "10071"), "Anna");
    const std::string caption = Text("String", "10044");
    const struct {
        const char* state;
        int kind, third, checkBoxMode;
        const std::string& text;
    } boxes[] = {
        {"box-question", 0, 0, 0, question},      {"box-save", 1, 0, 0, question},
        {"box-notice", 3, 0, 0, notice},          {"box-red-confirm", 6, 0, 0, question},
        {"box-exit-evaluate", 7, 1, 0, question}, {"box-exit-work-order", 7, 2, 0, question},
        {"box-reminder", 8, 0, 0, notice},        {"box-reminder-count", 8, 0, 1, notice},
        {"box-save-texts", 9, 0, 0, question},    {"box-red-ok", 10, 0, 0, notice},
        {"box-login-now", 15, 0, 0, notice},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.state);
        const bool opened = langwindows::LookAtWindowOpenedBy(
            [&] { ShowCustomMessageBox(b.text, caption, b.kind, b.third, true, "", "", b.checkBoxMode); },
            [&](QWidget* w) { Look(w, b.state); });
        EXPECT_TRUE(opened);
    }

    // The pop-up notices of a chat request, a reminder and a system message.
    const struct {
        const char* state;
        int kind;
        std::string title, message;
        int count;
    } bubbles[] = {
        {"bubble-chat-request", 2, Text("String", "10157") + " Anna",
         WithName(Text("String", "10133"), "Anna"), 3},
        {"bubble-reminder", 4, Text("String", "10144"), Text("String", "10134"), 0},
        {"bubble-system", 5, "", Text("String", "10188") + ": " + notice, 0},
    };
    for (const auto& b : bubbles) {
        SCOPED_TRACE(b.state);
        TCustomMessageBox bubble(nullptr, 1.0);
        bubble.SetTextColor(Qt::black);
        bubble.SetBubbleImages(true, 12);
        bubble.SetMessage(b.title, b.message, b.kind);
        bubble.SetCount(b.count);
        bubble.ShowBubble();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bubble));
        Look(&bubble, b.state);
    }

    // The question before a message turns the sales assistant off, and before turning it off.
    for (int mode : {0, 1}) {
        TSendConfirmForm confirm(nullptr, mode);
        confirm.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&confirm));
        Look(&confirm, mode == 0 ? "send-confirm-send" : "send-confirm-close");
    }

    // The notice box of the service, with its contact link.
    auto* box =
        new TMessageBoxExForm(nullptr, true, QString::fromStdString(caption), QString::fromStdString(notice));
    box->ShowBox(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    Look(box, "notice-box");
    box->close();
    Settle();
}

TEST_P(DialogsInLanguage, TransferAnswerSubjectsAndEvaluationLayout) {
    // The answer to a transfer: accepting, then refusing with a reason.
    {
        TAcceptTransferChatForm form;
        form.SetTransferReason(QStringLiteral("VIP"));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        Look(&form, "transfer-answer-accept");
        QTest::mouseClick(form.RadioButton_Refuse, Qt::LeftButton);
        Look(&form, "transfer-answer-refuse");
    }

    // The subject chooser with two subjects picked.
    {
        TSubjectChooser chooser(TSubjectChooser::Variant::Frame);
        chooser.SubjectSource = [this] { return agent->Subjects.get(); };
        chooser.resize(360, 420);
        chooser.show();
        chooser.UpdateTipsTree("");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
        Look(&chooser, "subject-chooser");
        for (const char* path : {"售前/售前 价格", "其他"}) {
            QStandardItem* item =
                chooser.FindNodeByPath(chooser.Model->invisibleRootItem(), QString::fromUtf8(path));
            if (!item) continue;  // the tree roots the company's subjects in a directory of its own
            chooser.tree_Tips->scrollTo(item->index());
            QTest::mouseClick(chooser.tree_Tips->viewport(), Qt::LeftButton, {},
                              chooser.tree_Tips->visualRect(item->index()).center());
        }
        Look(&chooser, "subject-chooser-picked");
    }

    // The evaluation window of a chat that waits for its evaluation.
    AddVisitor("va");
    agent->WaitForEvalueList->AddWaitForEvalue("va", "chat-va", "ck-va", "va", "", 0, "remark", "", "", "web",
                                               0, "", "");
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    TChatEvaluateForm form(nullptr, 0);
    form.ShowDialog(agent->WaitForEvalueList->FindWaitForEvalue("chat-va"), &owner);
    Settle(320);  // the subjects load after the queued refresh
    ASSERT_TRUE(form.isVisible());
    Look(&form, "chat-evaluation");
}

// The AI fill's confirmation shows its whole text beside its "got it", on more lines where its
// pane is narrow: in the evaluation window and in the real-time pane at the side panel's widths.
TEST_P(DialogsInLanguage, TheAutoFillConfirmationShowsItsWholeTextLayout) {
    const auto filled = [](const char* vid, const char* chat) {
        CMsgCenter::GetInstance()->SendMsg(
            MSG_AI_AUTO_INPUT_RESULT_PARAM,
            std::make_shared<CAiAutoInputResultParam>(MSG_AI_AUTO_INPUT_RESULT_PARAM, vid, chat, 2, 1, 1,
                                                      std::vector<std::string>{"asked about a bill"}));
    };
    const auto whole = [](QWidget* owner, const QString& where) {
        auto* confirm = owner->findChild<TAIAutoInputToolTip*>("AiAutoInputConfirm");
        ASSERT_NE(confirm, nullptr) << where.toStdString();
        ASSERT_TRUE(confirm->isVisible()) << where.toStdString();
        const QRect room = confirm->Layout().textRect;
        const QRect needed = QFontMetrics(confirm->TextFont())
                                 .boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                                               confirm->StateText());
        EXPECT_TRUE(room.contains(needed))
            << where.toStdString() << ": the text needs " << needed.width() << "x" << needed.height()
            << ", has " << room.width() << "x" << room.height();
        EXPECT_TRUE(confirm->rect().contains(room)) << where.toStdString();
        EXPECT_FALSE(room.intersects(confirm->Layout().confirmRect))
            << where.toStdString() << ": under \"got it\"";
        const QRect at(confirm->mapTo(owner, QPoint(0, 0)), confirm->size());
        EXPECT_TRUE(owner->rect().contains(at)) << where.toStdString() << ": the strip leaves its pane";
    };

    // The evaluation window: the operator asks the AI to fill in, and it has.
    AiAutoInputTestAccess::ResetConfirmDismissed();
    AddVisitor("va");
    agent->WaitForEvalueList->AddWaitForEvalue("va", "chat-va", "ck-va", "va", "", 0, "", "", "", "web", 0,
                                               "", "");
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    {
        TChatEvaluateForm form(nullptr, 0);
        form.ShowDialog(agent->WaitForEvalueList->FindWaitForEvalue("chat-va"), &owner);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_TRUE(form.AiAutoInputBtn1->isVisible());
        const size_t before = service.RequestCount();
        QTest::mouseClick(form.AiAutoInputBtn1, Qt::LeftButton);
        ASSERT_TRUE(AwaitCommand(3125, before));
        filled("va", "chat-va");
        whole(form.m_ChatEvaluateFrame, "evaluation window");
        Look(&form, "evaluation-autofill-confirmation");
        form.close();
    }

    // The real-time pane beside the chat, at the side panel's usual and narrowest widths.
    Visitor* v = AddVisitor("vb");
    v->msgId = "chat-vb";
    v->state = 2;
    agent->CurVisitor = v;
    for (int width : {380, 300}) {
        AiAutoInputTestAccess::ResetConfirmDismissed();
        TRTChatEvaluateFrame pane;
        pane.resize(width, 600);
        pane.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
        ASSERT_TRUE(pane.AiAutoInputBtn1->isVisible());
        filled("vb", "chat-vb");
        const QString state = QStringLiteral("rt-evaluation-autofill-confirmation-%1").arg(width);
        whole(&pane, state);
        Look(&pane, state);
    }
    agent->CurVisitor = nullptr;
    AiAutoInputTestAccess::ResetConfirmDismissed();
}

TEST_P(DialogsInLanguage, SentencesNameThingsAsTheirWindowsDo) {
    // The canned-reply notices put the noun between "import" and "succeeded": it reads as the
    // menu items name the replies.
    const std::string noun = Text("TFaqManageFrame", "10026");
    for (const char* menu : {"10001", "10002", "10003", "10004"})
        EXPECT_NE(Text("TFaqManageFrame", menu).find(noun), std::string::npos)
            << menu << ": " << Text("TFaqManageFrame", menu) << " / " << noun;
    if (std::string(GetParam()) != "en") return;
    // The subject manager's question names what its title names.
    EXPECT_EQ(Text("TChatTitleManagerForm", "10022"), "Business Subjects");
    EXPECT_EQ(Text("TChatTitleManagerForm", "10028"), "The business subjects have changed. Save them?");
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogsInLanguage, ::testing::ValuesIn(langwindows::kLanguages),
                         langwindows::LanguageName);

}  // namespace
}  // namespace Quillmead::Vostrel
