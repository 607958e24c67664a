// The chat toolbar's counters, search box, filter menu and dialogs as the operator uses them:
// the evaluation counter's width, the second row of a compact bar, the waiting counters, the
// search box's quiet period against Enter, the filter menu by rights, the refusal reason's cut
// and the accept-transfer dialog.

#include "ChatToolbarWorld.h"
#include "SliceWait.h"

namespace Quillmead::Vostrel {
namespace {

using chattoolbartest::ChatToolbar;
using mainframetest::Faults;
using namespace std::chrono_literals;

// The evaluation counter's width steps with the digits of its count, on a bar that has not yet
// grown.
TEST_F(ChatToolbar, TheEvaluationCounterWidensWithTheDigitsOfItsCount) {
    agent->SetCurVisitor(nullptr);
    const struct {
        int count;
        int width;
    } cases[] = {{1, 106}, {9, 106}, {10, 112}, {99, 112}, {100, 118}};
    for (const auto& c : cases) {
        bar = std::make_unique<TVisitorChatToolbarFrame>();
        bar->resize(1400, 55);
        LayoutCheck::PartShownAlone(bar.get());  // a part of the main window
        bar->show();
        Settle();
        agent->WaitForEvalueList->ClearAll();
        for (int i = 0; i < c.count; ++i) AddWaiting("chat" + std::to_string(i));
        CMsgCenter::GetInstance()->SendMsg(MSG_ON_WAIT_FOR_EVALUE_CHANGE,
                                           std::make_shared<CData>(MSG_ON_WAIT_FOR_EVALUE_CHANGE));
        EXPECT_EQ(bar->btnEvaluateChat->width(), c.width) << c.count;
    }
    agent->WaitForEvalueList->ClearAll();
}

TEST_F(ChatToolbar, CompactBarTakesASecondRowLayout) {
    Current("vs", 2);
    Tick();
    bar->CompactLayout();
    bar->resize(760 + bar->panelSearch->width(), TVisitorChatToolbarFrame::kCompactHeight);
    Settle();
    EXPECT_TRUE(bar->BtnPopupMenu->isHidden());
    EXPECT_EQ(bar->btnConfigVisitorList->y(), 0);
    EXPECT_EQ(bar->btnWorkOrderForChat->y(), 32);
    // The second row ends above the bar's bottom line.
    EXPECT_EQ(bar->btnWorkOrderForChat->geometry().bottom(), bar->height() - 2);
    for (const ToolbarButtonItem& item : bar->OverflowItems()) EXPECT_FALSE(item.Button->isHidden());
    Grab(QStringLiteral("toolbar-compact"));
}

TEST_F(ChatToolbar, CountersShowWaitingChatsAndOnlyGrowLayout) {
    agent->SetCurVisitor(nullptr);
    for (int i = 0; i < 3; ++i) AddWaiting("chat" + std::to_string(i));
    // The agent announces every change of the list.
    const auto changed = [] {
        CMsgCenter::GetInstance()->SendMsg(MSG_ON_WAIT_FOR_EVALUE_CHANGE,
                                           std::make_shared<CData>(MSG_ON_WAIT_FOR_EVALUE_CHANGE));
    };
    changed();
    EXPECT_EQ(bar->ActionEvaluateChat->toolTip(), QStringLiteral("等待评估(3)"));
    EXPECT_TRUE(bar->btnEvaluateChat->isEnabled());
    EXPECT_EQ(bar->btnEvaluateChat->width(), 106);
    // The whole hint's width follows the hint as its count changes (measured again only then).
    const int fullAtThree = bar->btnEvaluateChat->FullCaptionWidth();
    EXPECT_EQ(bar->btnEvaluateChat->FullCaptionWidth(), fullAtThree);
    for (int i = 3; i < 12; ++i) AddWaiting("chat" + std::to_string(i));
    changed();
    EXPECT_EQ(bar->btnEvaluateChat->width(), 112);
    EXPECT_GT(bar->btnEvaluateChat->FullCaptionWidth(), fullAtThree);
    Grab(QStringLiteral("toolbar-counters"));
    agent->WaitForEvalueList->ClearAll();
    changed();
    EXPECT_EQ(bar->ActionEvaluateChat->toolTip(), QStringLiteral("等待评估"));
    EXPECT_FALSE(bar->btnEvaluateChat->isEnabled());
    EXPECT_EQ(bar->btnEvaluateChat->width(), 112);
    EXPECT_LT(bar->btnEvaluateChat->FullCaptionWidth(), fullAtThree);

    // Work orders: a notice adds a chat once; created removes it; the page's notice of kind 1
    // removes it too, of kind 7 not; a notice that is no JSON is logged and dropped.
    agent->WaitForWorkOrderList.clear();
    const auto workOrder = [](const std::string& chat, bool created) {
        CMsgCenter::GetInstance()->SendMsg(
            MSG_ON_CREATED_WORKORDER,
            std::make_shared<CNormalString2BoolData>(MSG_ON_CREATED_WORKORDER, chat, "", created));
    };
    workOrder("w1", false);
    workOrder("w1", false);
    workOrder("w2", false);
    EXPECT_EQ(agent->WaitForWorkOrderList, (std::vector<std::string>{"w1", "w2"}));
    EXPECT_EQ(bar->ActionUnCreatedWorkOrder->toolTip(), QStringLiteral("等待提单(2)"));
    workOrder("w1", true);
    EXPECT_EQ(agent->WaitForWorkOrderList, (std::vector<std::string>{"w2"}));
    LogCapture log;
    for (const char* text : {R"({"sourceType":"7","sourceId":"w2"})", "not json", "[1,2]"})
        CMsgCenter::GetInstance()->SendMsg(MSG_ON_ORDER_NOTICE,
                                           std::make_shared<CNormalStringData>(MSG_ON_ORDER_NOTICE, text));
    EXPECT_EQ(agent->WaitForWorkOrderList.size(), 1u);
    EXPECT_TRUE(log.Has("Error", "ParseWaitForCallJson", "jsonObj is NULL"));
    EXPECT_TRUE(log.Has("Error", "HandleWorkOrderPageNotice", "error"));
}

TEST_F(ChatToolbar, EvaluationResultsAreToldOnceWhileTheWindowIsClosed) {
    bar->InitEvaluateForms();
    Answer(1);
    // A waiting chat's result: the list loses it, the counter follows, "保存成功" once.
    Visitor* v = Current("vev", 16);
    AddWaiting("chat-vev");
    agent->WaitForEvalueList->GetWaitForEvalue(0)->EvalVisitorId = "vev";
    bar->OnWaitForEvalueChangeImpl();
    ASSERT_TRUE(TCRMManager::GetInstance()->OnEvaluateChatDone);
    TCRMManager::GetInstance()->OnEvaluateChatDone("chat-vev", true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "保存成功");
    // (The evaluation window takes the chat off the list when it is told the result.)
    agent->WaitForEvalueList->RemoveWaitForEvalue("chat-vev");
    // The current chat's result marks it evaluated; a failure for it tells the operator.
    v->state = 2;
    TCRMManager::GetInstance()->OnEvaluateChatDone("chat-vev", true);
    EXPECT_TRUE(v->currentChat->evaluated);
    boxes.clear();
    TCRMManager::GetInstance()->OnEvaluateChatDone("chat-vev", false);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "提示:提交评估信息失败,请重试!");
    // An evaluation notice for a visitor nobody has changes nothing; for a known one it drops
    // the chat from the waiting list.
    AddWaiting("chat-x");
    const int waiting = agent->WaitForEvalueList->Count();
    CMsgCenter::GetInstance()->SendMsg(
        MSG_EVALUATE_INFO, std::make_shared<CEvaluateInfo>(MSG_EVALUATE_INFO, "nobody", "chat-x"));
    EXPECT_EQ(agent->WaitForEvalueList->Count(), waiting);
    CMsgCenter::GetInstance()->SendMsg(MSG_EVALUATE_INFO,
                                       std::make_shared<CEvaluateInfo>(MSG_EVALUATE_INFO, "vev", "chat-x"));
    EXPECT_EQ(agent->WaitForEvalueList->Count(), waiting - 1);
    // The slot goes with the toolbar.
    bar.reset();
    EXPECT_FALSE(TCRMManager::GetInstance()->OnEvaluateChatDone);
}

TEST_F(ChatToolbar, SearchBoxPublishesAfterTwoQuietSecondsOrOnEnterLayout) {
    agenttest::Events events({MSG_VISITROE_SEARCH_CHANGE});
    const auto published = [&events] {
        std::vector<std::string> out;
        for (auto& d : events.got) out.push_back(std::dynamic_pointer_cast<CNormalStringData>(d)->m_strValue);
        return out;
    };
    EXPECT_TRUE(bar->edtSearch->isHidden());
    Grab(QStringLiteral("toolbar-search-collapsed"));
    // Unfolding shows the prompt with the caret at its start; a cursor key keeps it.
    Click(bar->btnSearch);
    ASSERT_FALSE(bar->edtSearch->isHidden());
    EXPECT_TRUE(bar->edtSearch->hasFocus());
    EXPECT_EQ(bar->edtSearch->text(), QStringLiteral("搜索访客队列"));
    EXPECT_EQ(bar->edtSearch->cursorPosition(), 0);
    QTest::keyClick(bar->edtSearch, Qt::Key_Right);
    EXPECT_EQ(bar->edtSearch->text(), QStringLiteral("搜索访客队列"));
    Grab(QStringLiteral("toolbar-search-prompt"));
    // Typing replaces the prompt; two quiet seconds publish once.
    QTest::keyClicks(bar->edtSearch, "ab");
    EXPECT_EQ(bar->edtSearch->text(), QStringLiteral("ab"));
    EXPECT_EQ(bar->btnSearch->property("picture").toInt(), 1);
    Grab(QStringLiteral("toolbar-search-typing"));
    // Nothing after a second and a half (the quiet timer is due after this one).
    bool quietAtFirst = false;
    Quillmead::Vostrel::Test::RunUntilTimer(1500, [&] { quietAtFirst = published().empty(); });
    EXPECT_TRUE(quietAtFirst);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !published().empty(); }, 30000));
    EXPECT_EQ(published(), (std::vector<std::string>{"ab"}));
    // Enter publishes at once, and the quiet period started by typing publishes again.
    events.got.clear();
    QTest::keyClicks(bar->edtSearch, "c");
    QTest::keyClick(bar->edtSearch, Qt::Key_Return);
    EXPECT_EQ(published(), (std::vector<std::string>{"abc"}));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return published().size() >= 2 && !bar->Timer_SearchVisitor->isActive(); }, 30000));
    Quillmead::Vostrel::Test::Settle();
    EXPECT_EQ(published(), (std::vector<std::string>{"abc", "abc"}));
    // Blanks only are published as the empty text.
    events.got.clear();
    bar->edtSearch->selectAll();
    QTest::keyClicks(bar->edtSearch, "   ");
    QTest::keyClick(bar->edtSearch, Qt::Key_Enter);
    EXPECT_EQ(published(), (std::vector<std::string>{""}));
    // The clear sign empties the box; leaving the empty box folds it up.
    Click(bar->btnSearch);
    EXPECT_EQ(bar->edtSearch->text(), QString());
    bar->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(bar->edtSearch->isHidden());
    // The main window's reset with real text brings the prompt back and clears the search at once.
    Click(bar->btnSearch);
    QTest::keyClicks(bar->edtSearch, "x");
    events.got.clear();
    bar->ResetSearchEditText(false);
    EXPECT_EQ(bar->edtSearch->text(), QStringLiteral("搜索访客队列"));
    ASSERT_FALSE(published().empty());
    EXPECT_EQ(published().front(), "");
    events.got.clear();
    bar->ResetSearchEditText(false);
    EXPECT_TRUE(published().empty());
}

TEST_F(ChatToolbar, ListEventsFoldTheSearchAndHideTheEvaluationCounter) {
    // A click in the visitor list folds a search box that shows only its prompt...
    Click(bar->btnSearch);
    ASSERT_TRUE(bar->edtSearch->hasFocus());
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_SEARCH_EDIT_KILL_FOCUS,
                                       std::make_shared<CData>(MSG_ON_SEARCH_EDIT_KILL_FOCUS));
    EXPECT_TRUE(bar->edtSearch->isHidden());
    // ...but not one with a search in it.
    Click(bar->btnSearch);
    QTest::keyClicks(bar->edtSearch, "q");
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_SEARCH_EDIT_KILL_FOCUS,
                                       std::make_shared<CData>(MSG_ON_SEARCH_EDIT_KILL_FOCUS));
    EXPECT_FALSE(bar->edtSearch->isHidden());
    // Turning the evaluation reminders off hides the counter, also from the "..." popup.
    CMsgCenter::GetInstance()->SendMsg(MSG_ID_178, std::make_shared<CNormalBoolData>(MSG_ID_178, true));
    EXPECT_TRUE(bar->btnEvaluateChat->isHidden());
    bar->resize(620 + bar->panelSearch->width(), 55);
    Settle();
    Click(bar->BtnPopupMenu);
    Settle();
    for (TPopupActionButton* b : bar->PopupBtnForm->Buttons)
        if (!b->isHidden()) {
            EXPECT_NE(b->Action, bar->ActionEvaluateChat);
        }
    bar->PopupBtnForm->hide();
    CMsgCenter::GetInstance()->SendMsg(MSG_ID_178, std::make_shared<CNormalBoolData>(MSG_ID_178, false));
    bar->resize(1400, 55);
    Settle();
    EXPECT_FALSE(bar->btnEvaluateChat->isHidden());
    // A payload of the wrong kind is logged and changes nothing.
    LogCapture log;
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_CREATED_WORKORDER,
                                       std::make_shared<CData>(MSG_ON_CREATED_WORKORDER));
    EXPECT_TRUE(
        log.Has("Error", "TVisitorChatToolbarFrame::Notify", "MSG_ON_CREATED_WORKORDER ptrData == NULL"));
}

TEST_F(ChatToolbar, FilterMenuOffersItsItemsByRightAndStoresThemLayout) {
    agenttest::Events events({MSG_UPDATE_VISITOR_INFO_TO_UI});
    SetOperator(false, {});
    Click(bar->btnConfigVisitorList);
    Settle();
    ASSERT_NE(bar->FilterMenu, nullptr);
    ASSERT_TRUE(bar->FilterMenu->isVisible());
    EXPECT_EQ(bar->FilterMenu->GetCount(), 3);
    LayoutCheck::Grab(bar->FilterMenu, QStringLiteral("toolbar-filter-menu"));
    // A click toggles the item, keeps the menu open and makes the list rebuild.
    TZCustomListBox* menu = bar->FilterMenu;
    const QPoint second(menu->ShadowMargin + 20,
                        menu->ShadowMargin + menu->ItemHeight + menu->ItemHeight / 2);
    SendMouse(menu, QEvent::MouseButtonPress, second);
    SendMouse(menu, QEvent::MouseButtonRelease, second);
    EXPECT_TRUE(AppConfig::GetFilterConfig()->ViewOffline);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(events.Count(MSG_UPDATE_VISITOR_INFO_TO_UI), 1u);
    // The operator closes it with Escape.
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !menu->isVisible(); }, 5000))
        << "Escape closes the filter list";
    menu->CloseList();
    // With a right to see others' chats the fourth item comes, and goes with the right.
    SetOperator(false, {"1_7"});
    Click(bar->btnConfigVisitorList);
    Settle();
    EXPECT_EQ(menu->GetCount(), 4);
    menu->CloseList();
    SetOperator(false, {});
    Click(bar->btnConfigVisitorList);
    Settle();
    EXPECT_EQ(menu->GetCount(), 3);
    menu->CloseList();
}

// A refusal reason is cut at 100 characters however it comes in (typed or pasted), never inside
// a surrogate pair, and the service gets what the box shows.
TEST_F(ChatToolbar, TheRefusalReasonIsCutAtAHundredCharacters) {
    Current("vt", 5);
    Tick();
    ASSERT_TRUE(bar->btnResponseTransfer->isEnabled());
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two code units
    QStringList shown;
    QTimer::singleShot(100, [&] {
        auto* form = qobject_cast<TAcceptTransferChatForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        QPlainTextEdit* box = form->Memo_RefuseReason;
        Click(form->RadioButton_Refuse);
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClicks(box, QString(100, QLatin1Char('a')));
        shown << box->toPlainText();
        QTest::keyClicks(box, QStringLiteral("b"));
        shown << box->toPlainText();
        // A pair that would end past the limit is left out whole.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(QString(99, QLatin1Char('c')) + emoji + QStringLiteral("dd"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        shown << box->toPlainText();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(QString(98, QLatin1Char('e')) + emoji +
                                           QString(30, QLatin1Char('f')));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        shown << box->toPlainText();
        Click(form->PopupBottomFrame1->ButtonConfirm);
    });
    Click(bar->btnResponseTransfer);
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0], QString(100, QLatin1Char('a')));
    EXPECT_EQ(shown[1], QString(100, QLatin1Char('a'))) << "the 101st character is refused";
    EXPECT_EQ(shown[2], QString(99, QLatin1Char('c')));
    EXPECT_EQ(shown[3], QString(98, QLatin1Char('e')) + emoji);
    auto answer = AwaitCommand(312);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Param("accept"), "0");
    const QByteArray sentText =
        QByteArray::fromPercentEncoding(QByteArray::fromStdString(answer->Form("msgContent")));
    EXPECT_EQ(QString::fromUtf8(sentText), shown[3]) << answer->body;
}

TEST_F(ChatToolbar, AcceptTransferDialogLayout) {
    TAcceptTransferChatForm form;
    form.SetTransferReason(QString(20, QChar(0x5BBD)));
    form.show();
    Settle();
    EXPECT_EQ(form.Memo_TransferReason->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Faults(&form), "");
    LayoutCheck::Grab(&form, QStringLiteral("accept-transfer-accept"));
    // A long reason scrolls; the refusal box takes at most 100 characters.
    form.SetTransferReason(QString(400, QChar(0x5BBD)));
    EXPECT_EQ(form.Memo_TransferReason->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    Click(form.RadioButton_Refuse);
    EXPECT_TRUE(form.ScrollBox_Accept->isHidden());
    QTest::keyClicks(form.Memo_RefuseReason, QString(120, QLatin1Char('r')));
    EXPECT_EQ(form.Memo_RefuseReason->toPlainText().size(), 100);
    EXPECT_EQ(Faults(&form), "");
    LayoutCheck::Grab(&form, QStringLiteral("accept-transfer-refuse"));
    // The check box toggles once per press and takes no focus.
    Click(form.RadioButton_Accept);
    QTest::mouseClick(form.CheckBox_IsViewMsg, Qt::LeftButton, {},
                      QPoint(6, form.CheckBox_IsViewMsg->height() / 2));
    EXPECT_FALSE(form.IsViewHistory());
    EXPECT_FALSE(form.CheckBox_IsViewMsg->hasFocus());
    // The title bar's close gives Cancel.
    int result = -1;
    QTimer::singleShot(50, [&] { Click(form.PopupTitleFrame1->ButtonClose); });
    result = form.exec();
    EXPECT_EQ(result, 2);
}

}  // namespace
}  // namespace Quillmead::Vostrel
