// The chat toolbar as the operator uses it: which buttons the current visitor's state offers,
// what a click sends to the stand-in service (after the question or dialog, for the visitor as
// it is then), the menu's visitor, the "..." popup of what does not fit and the language pack.
// Its counters, search box, filter menu and dialogs: ChatToolbarCountersTest.cpp.

#include "ChatToolbarWorld.h"

namespace Quillmead::Vostrel {
namespace {

using mainframetest::Faults;
using namespace std::chrono_literals;

using chattoolbartest::ChatToolbar;

struct StateRow {
    int state;
    bool invite, initiate;
    const char* respond;
    bool respondOn;
    const char* coordination;
    bool coordinationOn;
    const char* monitor;
    bool monitorOn;
    const char* insert;
    bool insertOn;
    bool intercept;
    const char* end;
    bool endOn;
    bool synergyFlag = false;
    bool insertFlag = false;
};

TEST_F(ChatToolbar, ButtonsFollowTheCurrentVisitorsStateLayout) {
    const char* R = "ActionRespondTransfer";
    const char* T = "ActionTransferChat";
    const char* A = "ActionAskForSynergy";
    const char* M = "ActionMonitorOperator";
    const char* I = "ActionInsertChat";
    const char* C = "ActionCloseChat";
    const std::vector<StateRow> rows = {
        {0, true, true, R, false, A, false, M, false, I, false, false, C, false},
        {1, false, false, R, false, A, false, M, false, I, false, false, "ActionAcceptChat", true},
        {2, false, false, T, true, A, true, M, false, I, false, false, C, true},
        {3, false, false, R, false, A, false, M, true, I, true, true, C, false},
        {4, false, false, T, true, A, false, M, false, I, false, false, C, true},
        {5, false, false, R, true, A, false, M, false, I, false, false, C, false},
        {6, false, false, R, false, A, false, M, false, I, false, false, C, false},
        {7, false, false, R, false, A, false, M, false, I, false, false, C, false},
        {8, false, false, R, false, A, false, M, false, I, false, false, C, false},
        {9, false, false, R, false, A, false, M, false, I, false, false, C, false},
        {10, false, false, R, false, A, false, M, false, I, false, false, C, false},
        {11, false, false, R, false, A, false, M, false, I, false, false, C, false},
        {12, false, false, R, false, A, false, M, false, I, false, false, C, false},
        {13, false, false, R, false, A, false, M, false, I, false, false, C, false},
        {14, false, false, R, false, A, false, "ActionUnMonitorOperator", true, I, true, true, C, false},
        {15, false, false, R, false, A, false, M, false, I, false, false, C, false},
        {16, false, false, R, false, A, false, M, false, I, false, false, C, false},
        {17, true, true, R, false, A, false, M, false, I, false, false, C, false},
        {18, false, false, R, false, A, false, M, false, I, false, false, C, false},
        {18, false, false, R, false, "ActionExitSynergyChat", true, M, false, I, false, false, C, false,
         true},
        {18, false, false, R, false, A, false, M, false, "ActionExitInsert", true, false, C, false, false,
         true},
        {19, false, false, T, true, A, true, M, false, I, false, false, C, true},
        {20, false, false, R, false, A, false, M, true, I, true, true, C, false},
    };
    int n = 0;
    for (const StateRow& row : rows) {
        const std::string id = "v" + std::to_string(n++);
        Visitor* v = Current(id, row.state);
        v->joinedBySynergy = row.synergyFlag;
        v->joinedByInsert = row.insertFlag;
        Tick();
        const auto check = [&](TChatToolbarButton* b, const char* action, bool on) {
            ASSERT_NE(b->Action(), nullptr);
            EXPECT_EQ(b->Action()->objectName().toStdString(), action) << "state " << row.state << " " << id;
            EXPECT_EQ(b->isEnabled(), on)
                << b->objectName().toStdString() << " state " << row.state << " " << id;
        };
        EXPECT_EQ(bar->btnInviteChat->isEnabled(), row.invite) << row.state;
        EXPECT_EQ(bar->btnInitiateChat->isEnabled(), row.initiate) << row.state;
        check(bar->btnResponseTransfer, row.respond, row.respondOn);
        check(bar->btnCoordination, row.coordination, row.coordinationOn);
        check(bar->btnMonitor, row.monitor, row.monitorOn);
        check(bar->btnInsertChat, row.insert, row.insertOn);
        EXPECT_EQ(bar->btnInterceptChat->isEnabled(), row.intercept) << row.state;
        // Bob is neither an administrator nor virtual nor this operator.
        EXPECT_TRUE(bar->btnCloseOperator->isEnabled()) << row.state;
        check(bar->btnEndChat, row.end, row.endOn);
        if (row.state == 1 || row.state == 2 || row.state == 14)
            Grab(QStringLiteral("toolbar-state-%1").arg(row.state));
    }
    // The accept button reads as the operator sees it.
    Current("vw", 1);
    Tick();
    EXPECT_EQ(bar->btnEndChat->Action()->toolTip(), QStringLiteral("接受对话"));

    // Chats an administrator serves cannot be monitored or their operator closed; a virtual
    // operator's chat can be intercepted but not joined; the operator's own chat cannot be closed.
    other->type = OperatorType::Administrator;
    Current("vadmin", 3);
    Tick();
    EXPECT_FALSE(bar->btnMonitor->isEnabled());
    EXPECT_FALSE(bar->btnCloseOperator->isEnabled());
    other->type = 16;
    Current("vvirtual", 3);
    Tick();
    EXPECT_FALSE(bar->btnInsertChat->isEnabled());
    EXPECT_TRUE(bar->btnInterceptChat->isEnabled());
    EXPECT_FALSE(bar->btnCloseOperator->isEnabled());
    Visitor* mine = AddVisitor("vmine");
    mine->state = 2;
    OpenChat(mine, agent->LoginOperator.get(), "chat-mine");
    agent->SetCurVisitor(mine);
    Tick();
    EXPECT_FALSE(bar->btnCloseOperator->isEnabled());

    // Without a current visitor only the counters can be on, and only with chats waiting.
    agent->SetCurVisitor(nullptr);
    agent->WaitForWorkOrderList = {"c1"};
    Tick();
    for (TChatToolbarButton* b :
         {bar->btnInviteChat, bar->btnInitiateChat, bar->btnResponseTransfer, bar->btnCoordination,
          bar->btnMonitor, bar->btnInsertChat, bar->btnInterceptChat, bar->btnCloseOperator, bar->btnEndChat,
          bar->btnEvaluateChat})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(bar->btnWorkOrderForChat->isEnabled());
    Grab(QStringLiteral("toolbar-no-visitor"));
}

// The paint events each widget of the bar receives while it is installed.
class ToolbarPaints : public QObject {
public:
    explicit ToolbarPaints(QWidget* bar) {
        m_watched = bar->findChildren<QWidget*>();
        m_watched.push_back(bar);
        for (QWidget* w : m_watched) w->installEventFilter(this);
    }
    ~ToolbarPaints() override {
        for (QWidget* w : m_watched) w->removeEventFilter(this);
    }
    int Of(const QWidget* w) const { return m_paints.value(w); }
    // "name: n" for every widget drawn, for failure messages.
    std::string Drawn() const {
        QStringList out;
        for (auto it = m_paints.begin(); it != m_paints.end(); ++it)
            out << it.key()->objectName() + ": " + QString::number(it.value());
        return out.join(", ").toStdString();
    }
    void Clear() { m_paints.clear(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++m_paints[static_cast<QWidget*>(o)];
        return false;
    }

private:
    QList<QWidget*> m_watched;
    QHash<const QWidget*, int> m_paints;
};

TEST_F(ChatToolbar, RoundsDrawOnlyTheButtonsWhoseStateChangedLayout) {
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    // Half a second, as the service's operators have it; the test runs its rounds faster.
    bar->StartChatManageButtonTimer();
    EXPECT_EQ(bar->Timer_ChatManageButtonEnabled->interval(), 500);
    bar->StopTimers();
    struct Restore {
        GeneralConfig* general;
        int period;
        ~Restore() { general->ChatButtonsPeriodMs = period; }
    } restore{general, general->ChatButtonsPeriodMs};
    general->ChatButtonsPeriodMs = 20;

    Visitor* v = Current("v-wait", VisitorState::Waiting);
    bar->StartChatManageButtonTimer();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return bar->btnEndChat->Action() == bar->ActionAcceptChat; }, 2000));
    QTest::qWait(100);  // a few of the bar's rounds pass, so that every button has taken its state
    // Rounds with nothing changed draw nothing.
    {
        ToolbarPaints paints(bar.get());
        QTest::qWait(300);  // idle rounds must pass: nothing may be drawn, no sign of that to wait for
        EXPECT_EQ(paints.Drawn(), "") << "idle rounds of the button states";
    }
    // The visitor is accepted: the next round draws the buttons it changes, and only those.
    ToolbarPaints paints(bar.get());
    v->state = VisitorState::Chatting;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return bar->btnEndChat->Action() == bar->ActionCloseChat; }, 30000));
    QTest::qWait(100);  // further rounds may not draw the unchanged buttons: no sign of that to wait for
    EXPECT_TRUE(bar->btnEndChat->isEnabled());
    EXPECT_EQ(bar->btnResponseTransfer->Action(), bar->ActionTransferChat);
    EXPECT_TRUE(bar->btnResponseTransfer->isEnabled());
    EXPECT_TRUE(bar->btnCoordination->isEnabled());
    for (TChatToolbarButton* b : {bar->btnEndChat, bar->btnResponseTransfer, bar->btnCoordination})
        EXPECT_GT(paints.Of(b), 0) << b->objectName().toStdString() << " shows its new state";
    for (TChatToolbarButton* b :
         {bar->btnInviteChat, bar->btnInitiateChat, bar->btnMonitor, bar->btnInsertChat,
          bar->btnInterceptChat, bar->btnCloseOperator, bar->btnEvaluateChat})
        EXPECT_EQ(paints.Of(b), 0) << b->objectName().toStdString()
                                   << " did not change; drawn: " << paints.Drawn();
    Grab(QStringLiteral("toolbar-round-accepted"));

    // A chat comes to wait for its evaluation: the counter's button shows and hints the count.
    paints.Clear();
    AddWaiting("chat-eval");
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_WAIT_FOR_EVALUE_CHANGE,
                                       std::make_shared<CData>(MSG_ON_WAIT_FOR_EVALUE_CHANGE));
    EXPECT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return bar->btnEvaluateChat->isEnabled(); }, 30000));
    EXPECT_EQ(bar->btnEvaluateChat->toolTip(), QStringLiteral("等待评估(1)"));
    EXPECT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return paints.Of(bar->btnEvaluateChat) > 0; }, 30000));
    EXPECT_EQ(paints.Of(bar->btnEndChat), 0) << paints.Drawn();
    Grab(QStringLiteral("toolbar-round-evaluation-waits"));
    paints.Clear();
    QTest::qWait(300);  // idle rounds must pass: nothing may be drawn, no sign of that to wait for
    EXPECT_EQ(paints.Drawn(), "") << "idle rounds after the change";
    bar->StopTimers();
}

// The chat is handed over between press and release: the button shows the end now, but the
// click is the accept it was pressed as, and it asks nothing.
TEST_F(ChatToolbar, APressActsOnWhatTheButtonShowedWhenPressed) {
    Visitor* v = Current("vh", 1);
    Tick();
    ASSERT_EQ(bar->btnEndChat->Action(), bar->ActionAcceptChat);
    Answer(1);
    const QPoint at = bar->btnEndChat->rect().center();
    QTest::mousePress(bar->btnEndChat, Qt::LeftButton, {}, at);
    v->state = 2;
    Tick();
    ASSERT_EQ(bar->btnEndChat->Action(), bar->ActionCloseChat);
    QTest::mouseRelease(bar->btnEndChat, Qt::LeftButton, {}, at);
    QTest::qWait(200);  // nothing may be asked or sent: no sign of that to wait for
    EXPECT_TRUE(boxes.empty()) << boxes.front().first;
    EXPECT_EQ(Sent(309), 0u);
    EXPECT_EQ(Sent(308), 0u) << "a visitor no longer waiting is not picked";
    EXPECT_EQ(agent->GetVisitorByID("vh")->state, VisitorState::Chatting);
    Grab("press-accept-released-after-handover");

    // Pressed as an end, the click asks the end's question.
    QTest::mousePress(bar->btnEndChat, Qt::LeftButton, {}, at);
    QTest::mouseRelease(bar->btnEndChat, Qt::LeftButton, {}, at);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "您确定要关闭当前对话?");
}

TEST_F(ChatToolbar, ClicksSendTheChatCommandsForTheVisitorAsItIsAfterTheQuestion) {
    // Accepting a waiting visitor needs no question.
    Current("vq", 1);
    Tick();
    Click(bar->btnEndChat);
    auto pick = AwaitCommand(308);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->Param("visitorID"), "vq");

    // Ending a chat: a cancelled question sends nothing, a confirmed one ends it.
    Current("vc", 2);
    Tick();
    Answer(2);
    Click(bar->btnEndChat);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "您确定要关闭当前对话?");
    Answer(1);
    Click(bar->btnEndChat);
    auto close = AwaitCommand(309);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->Param("visitorID"), "vc");
    EXPECT_EQ(Sent(309), 1u);

    // The visitor leaves while the question is open: nothing is sent, and nothing is shown.
    Current("vgone", 2);
    Tick();
    Answer(1, [this] { Leave("vgone"); });
    Click(bar->btnEndChat);
    EXPECT_EQ(boxes.size(), 1u);
    // Initiating for a visitor who left tells the operator so, with the visitor's name.
    Current("vinit", 0);
    Tick();
    Answer(1, [this] { Leave("vinit"); });
    Click(bar->btnInitiateChat);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].first, "访客 Name vinit 已不存在，无法主动邀请对话。");
    // Initiating for a visitor still there sends the command.
    Current("vstay", 0);
    Tick();
    Answer(1);
    Click(bar->btnInitiateChat);
    auto initiate = AwaitCommand(315);
    ASSERT_TRUE(initiate);
    loop.ProcessPending();
    EXPECT_EQ(Sent(309), 1u);

    // Monitoring a chat the operator takes part in is refused with a notice.
    Visitor* own = Current("vown", 3);
    own->currentChat->SetParticipants("12");
    Tick();
    Answer(1);
    const size_t before = Sent(401);
    Click(bar->btnMonitor);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "不能监控自己参与的对话!");
    EXPECT_EQ(Sent(401), before);
}

TEST_F(ChatToolbar, TakingOverAnotherOperatorsChatIsCheckedByTheService) {
    // The operator is an administrator here, but the service's own account holds no right to
    // join chats: the service refuses, and the visitor goes back to its state.
    Visitor* v = Current("vins", 3);
    Tick();
    Answer(1);
    Click(bar->btnInsertChat);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "确定要插入客服\"Bob\"与访客\"Name vins\"的对话吗?");
    auto insert = AwaitCommand(356);
    ASSERT_TRUE(insert);
    EXPECT_EQ(insert->Param("operatorID"), "20");
    EXPECT_NE(insert->answerBody.find("\"code\":\"403\""), std::string::npos) << insert->answerBody;
    loop.RunUntil([v] { return v->state == 3; }, 2s);
    EXPECT_EQ(v->state, VisitorState::ChattingWithOther);
    EXPECT_FALSE(v->joinedByInsert);

    // With the right at the service the interception is taken.
    auto account = service.GetWorld().Accounts().FindOperator("12");
    ASSERT_TRUE(account);
    account->plg = "1_6";
    service.GetWorld().Accounts().Put(*account);
    Visitor* w = Current("vicp", 20);
    Tick();
    Click(bar->btnInterceptChat);
    auto intercept = AwaitCommand(3009);
    ASSERT_TRUE(intercept);
    EXPECT_NE(intercept->answerBody.find("\"code\":\"200\""), std::string::npos) << intercept->answerBody;
    loop.RunUntil([w] { return w->joinedByHoldUp; }, 2s);
    EXPECT_TRUE(w->joinedByHoldUp);

    // An operator without the rights does not see the buttons, nor in the "..." popup.
    SetOperator(false, {});
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE,
                                       std::make_shared<CData>(MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE));
    EXPECT_TRUE(bar->btnInsertChat->isHidden());
    EXPECT_TRUE(bar->btnInterceptChat->isHidden());
    EXPECT_TRUE(bar->btnCloseOperator->isHidden());
    for (const ToolbarButtonItem& item : bar->OverflowItems())
        EXPECT_TRUE(item.Button != bar->btnInsertChat && item.Button != bar->btnInterceptChat &&
                    item.Button != bar->btnCloseOperator);
    // Even asked directly, the agent sends nothing without the right.
    const size_t sent = Sent(356);
    agent->ActionInsertChatting("vicp");
    loop.RunUntil([] { return false; }, 200ms);
    EXPECT_EQ(Sent(356), sent);
    Grab(QStringLiteral("toolbar-ordinary-operator"));
}

TEST_F(ChatToolbar, RespondingToATransferAsksInTheDialogAndLooksTheVisitorUpAgain) {
    Visitor* v = Current("vt", 5);
    v->currentChat->transferNote = "Please take &amp; keep&lt;3";
    Tick();
    ASSERT_TRUE(bar->btnResponseTransfer->isEnabled());
    // The operator reads the reason, picks refuse, types a reason and confirms.
    QString reason;
    QTimer::singleShot(100, [&] {
        auto* form = qobject_cast<TAcceptTransferChatForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        reason = form->Memo_TransferReason->toPlainText();
        EXPECT_TRUE(form->RadioButton_Accept->isChecked());
        EXPECT_TRUE(form->CheckBox_IsViewMsg->isChecked());
        Click(form->RadioButton_Refuse);
        EXPECT_TRUE(form->Memo_RefuseReason->hasFocus());
        QTest::keyClicks(form->Memo_RefuseReason, "  busy now  ");
        Click(form->PopupBottomFrame1->ButtonConfirm);
    });
    Click(bar->btnResponseTransfer);
    EXPECT_EQ(reason, QStringLiteral("Please take & keep<3"));
    auto answer = AwaitCommand(312);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Param("visitorID"), "vt");
    EXPECT_EQ(answer->Param("accept"), "0");
    // The reason goes trimmed, encoded once more than the form (as every message text).
    const QByteArray sentText =
        QByteArray::fromPercentEncoding(QByteArray::fromStdString(answer->Form("msgContent")));
    EXPECT_EQ(QString::fromUtf8(sentText).replace('+', ' '), QStringLiteral("busy now")) << answer->body;

    // Accepting for a visitor who left meanwhile shows the notice and sends nothing.
    Current("vt2", 5);
    Tick();
    Answer(1);
    QTimer::singleShot(100, [&] {
        auto* form = qobject_cast<TAcceptTransferChatForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        Leave("vt2");
        Click(form->PopupBottomFrame1->ButtonConfirm);
    });
    Click(bar->btnResponseTransfer);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "访客 Name vt2 已不存在，无法响应传送。");
    EXPECT_EQ(Sent(312), 1u);
}

// The transfer dialog is the transfer pane's; the operator's choice there is set on it as the
// dialog itself would on its confirm button.
void ChooseInTransferDialog(std::function<void(TTransferChatForm*)> choose, int result) {
    QTimer::singleShot(100, [choose, result] {
        auto* form = qobject_cast<TTransferChatForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        choose(form);
        form->done(result);
    });
}

TEST_F(ChatToolbar, TransferAndCooperationGoWhereTheDialogSaysForTheVisitorStillThere) {
    Current("vtr", 2);
    Tick();
    ASSERT_EQ(bar->btnResponseTransfer->Action(), bar->ActionTransferChat);
    // Cancelled, or confirmed without a target: nothing goes.
    ChooseInTransferDialog([](TTransferChatForm* f) { f->TargetId = "20"; }, 2);
    Click(bar->btnResponseTransfer);
    ChooseInTransferDialog([](TTransferChatForm* f) { f->TargetId.clear(); }, 1);
    Click(bar->btnResponseTransfer);
    loop.RunUntil([] { return false; }, 150ms);
    EXPECT_EQ(Sent(311), 0u);
    // To Bob.
    ChooseInTransferDialog([](TTransferChatForm* f) { f->TargetId = "20"; }, 1);
    Click(bar->btnResponseTransfer);
    auto transfer = AwaitCommand(311);
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->Param("visitorID"), "vtr");
    EXPECT_EQ(transfer->Param("operatorID"), "20");
    // The visitor leaves while the dialog is open: the notice, nothing sent.
    Current("vtr2", 2);
    Tick();
    Answer(1);
    ChooseInTransferDialog(
        [this](TTransferChatForm* f) {
            f->TargetId = "20";
            Leave("vtr2");
        },
        1);
    Click(bar->btnResponseTransfer);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "访客已不存在，无法传送对话。");
    EXPECT_EQ(Sent(311), 1u);

    // Co-operation: nobody chosen sends nothing; chosen operators are invited.
    Current("vco", 2);
    Tick();
    ChooseInTransferDialog([](TTransferChatForm*) {}, 1);
    Click(bar->btnCoordination);
    loop.RunUntil([] { return false; }, 150ms);
    EXPECT_EQ(Sent(349), 0u);
    ChooseInTransferDialog([](TTransferChatForm* f) { f->InviteList->push_back("20"); }, 1);
    Click(bar->btnCoordination);
    auto invite = AwaitCommand(349);
    ASSERT_TRUE(invite);
    EXPECT_EQ(invite->Param("visitorID"), "vco");
}

TEST_F(ChatToolbar, MenuCommandsActOnTheVisitorUnderTheMouseLookedUpAtUse) {
    Current("vcur", 1);
    Visitor* hovered = AddVisitor("vmenu");
    hovered->state = 1;
    bar->SetMenuVisitor(hovered);
    // The list's menu holds the toolbar's item for the action; the operator clicks it.
    QAction* item = bar->MenuItemAction(bar->ActionAcceptChat);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("接受对话"));
    EXPECT_EQ(bar->MenuItemAction(bar->ActionAcceptChat), item);
    QMenu menu;
    menu.addAction(item);
    menu.popup(QPoint(100, 100));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return menu.isVisible(); }, 5000));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
    auto pick = AwaitCommand(308);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->Param("visitorID"), "vmenu");
    EXPECT_EQ(agent->GetCurVisitor(), hovered) << "the accepted chat comes in front";
    // The visitor under the mouse has gone since: the command does nothing.
    Leave("vmenu");
    item->trigger();
    loop.RunUntil([] { return false; }, 200ms);
    EXPECT_EQ(Sent(308), 1u);
    // The main window's direct trigger takes the current visitor.
    agent->SetCurVisitor(agent->GetVisitorByID("vcur"));
    const size_t before = service.RequestCount();
    bar->ActionAcceptChat->trigger();
    auto second = AwaitCommand(308, before);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Param("visitorID"), "vcur");
}

TEST_F(ChatToolbar, WhatDoesNotFitMovesIntoThePopupLayout) {
    Current("vo", 2);
    Tick();
    bar->resize(1400, 55);
    Settle();
    EXPECT_TRUE(bar->BtnPopupMenu->isHidden());
    Grab(QStringLiteral("toolbar-wide"));
    // Narrower: the rightmost listed buttons go first and "..." stands right of the last one.
    bar->resize(1010 + bar->panelSearch->width(), 55);
    Settle();
    EXPECT_TRUE(bar->btnWorkOrderForChat->isHidden());
    EXPECT_TRUE(bar->btnEvaluateChat->isHidden());
    EXPECT_FALSE(bar->btnMonitor->isHidden());
    ASSERT_FALSE(bar->BtnPopupMenu->isHidden());
    TChatToolbarButton* lastShown = nullptr;
    for (TChatToolbarButton* b :
         {bar->btnEndChat, bar->btnCloseOperator, bar->btnInterceptChat, bar->btnInsertChat})
        if (!b->isHidden()) {
            lastShown = b;
            break;
        }
    ASSERT_NE(lastShown, nullptr);
    EXPECT_EQ(bar->BtnPopupMenu->x(), lastShown->x() + lastShown->width() + 3);
    Grab(QStringLiteral("toolbar-narrow"));
    // Very narrow: all six listed buttons are hidden, "..." follows the monitor button.
    bar->resize(620 + bar->panelSearch->width(), 55);
    Settle();
    for (const ToolbarButtonItem& item : bar->OverflowItems()) EXPECT_TRUE(item.Button->isHidden());
    EXPECT_EQ(bar->BtnPopupMenu->x(), bar->btnMonitor->x() + bar->btnMonitor->width() + 3);
    Grab(QStringLiteral("toolbar-very-narrow"));
    // The popup lists the hidden buttons left to right; its end-chat button ends the chat.
    Click(bar->BtnPopupMenu);
    Settle();
    ASSERT_TRUE(bar->PopupBtnForm->isVisible());
    std::vector<std::string> listed;
    TPopupActionButton* end = nullptr;
    for (TPopupActionButton* b : bar->PopupBtnForm->Buttons)
        if (!b->isHidden() && b->Action) {
            listed.push_back(b->Action->objectName().toStdString());
            if (b->Action == bar->ActionCloseChat) end = b;
        }
    EXPECT_EQ(listed, (std::vector<std::string>{"ActionInsertChat", "ActionInterceptChat",
                                                "ActionCloseOperator", "ActionCloseChat",
                                                "ActionEvaluateChat", "ActionUnCreatedWorkOrder"}));
    LayoutCheck::Grab(bar->PopupBtnForm, QStringLiteral("toolbar-popup"));
    ASSERT_NE(end, nullptr);
    Answer(1);
    Click(end);
    ASSERT_TRUE(AwaitCommand(309));
}

// Under the English pack the buttons and their hints read English and still fit.
TEST_F(ChatToolbar, ButtonsFollowTheLanguagePackLayout) {
    FileUtil::SetProgramDirOverride(std::string(VOSTREL_SOURCE_DIR) + "/data");
    struct RestoreChinese {
        ~RestoreChinese() {
            FileUtil::SetProgramDirOverride("");
            AppLanguage::GetInstance()->LoadLanguage("zh");
        }
    } restore;
    ASSERT_TRUE(AppLanguage::GetInstance()->LoadLanguage("en"));
    bar = std::make_unique<TVisitorChatToolbarFrame>();
    bar->resize(1400, 55);
    LayoutCheck::PartShownAlone(bar.get());
    bar->show();
    Current("ve", 2);
    Tick();
    Settle();
    EXPECT_EQ(bar->ActionInviteChat->text(), QStringLiteral("Invite"));
    EXPECT_EQ(bar->ActionShowVisitorList->toolTip(), QStringLiteral("Filter"));
    EXPECT_EQ(bar->ActionTransferChat->text(), QStringLiteral("Transfer"));
    EXPECT_EQ(bar->ActionCloseChat->toolTip(), QStringLiteral("End Chat"));
    // Every hint shows whole: the counters' longer English hints widen their buttons.
    for (TChatToolbarButton* b : bar->findChildren<TChatToolbarButton*>()) {
        if (b->isVisible() && b != bar->BtnPopupMenu) {
            EXPECT_GE(b->width(), b->FullCaptionWidth())
                << b->objectName().toStdString() << " cuts " << b->toolTip().toStdString();
        }
    }
    Grab(QStringLiteral("toolbar-english"));
}

}  // namespace
}  // namespace Quillmead::Vostrel
