// Leaving the main window: the exit question's lines by pending work, the question while a visitor
// chats, the operator's exit logging out at the stand-in and ending the program (also when the
// stand-in answers late), the service's logout shown after its event has been handled, and a
// close while signed in keeping the window within reach.

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Common/config/GeneralConfig.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitZCustomListBoxEx.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/OperatorInfo/UnitMainNaviOperatorInfoFrame.h"
#include "HeldAnswer.h"
#include "LogCapture.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "forms/MainForm/UnitCloseTipsForm.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;
using testservice::FaultKind;
using testservice::FaultRule;

TEST(MainFormExit, TheQuestionNamesEachKindOfPendingWorkAndOffersOneExtraButton) {
    MainFormTestKit::App();
    using W = TMainForm::PendingWork;
    const struct {
        W work;
        bool closeEvalueWnd;
        const char* text;
        int choice;
    } cases[] = {
        {{1, 0, 0, 0, false, false}, false, "现在还有 1 个对话等待您评价\r\n", 1},
        // With the evaluation window closed for good, waiting evaluations are not named.
        {{1, 0, 0, 0, false, false}, true, "", 0},
        {{0, 2, 0, 0, false, false}, false, "现在还有 2 通对话等待提交工单\r\n", 2},
        {{3, 2, 0, 0, false, false},
         false,
         "现在还有 3 个对话等待您评价\r\n现在还有 2 通对话等待提交工单\r\n",
         1},
        {{0, 0, 4, 1, false, false},
         false,
         "现在还有 1 个访客被星标置顶\r\n现在还有 4 个访客正与您对话\r\n",
         0},
        {{0, 0, 0, 0, true, true}, false, "现在您还有1个通话正在进行中\r\n现在您还有还有1个请求通话\r\n", 0},
    };
    for (const auto& c : cases) {
        int choice = -1;
        EXPECT_EQ(TMainForm::PendingWorkQuestion(c.work, c.closeEvalueWnd, choice), c.text) << c.text;
        EXPECT_EQ(choice, c.choice) << c.text;
    }
}

TEST_F(MainWindowTest, TheOperatorsExitLogsOutAtTheServiceAndEndsTheProgram) {
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Polled(); }, 10000));
    service->ClearRecordedRequests();
    // The tray's and the title bar's exit post this event.
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_EXIT_APP,
                                       std::make_shared<CNormalBoolData>(MSG_ON_EXIT_APP, false));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return endedWith >= 0; }, 5000));
    EXPECT_EQ(endedWith, 0);
    EXPECT_EQ(Requests(302), 1u) << "one Logout reached the service";
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.CanExit());
}

TEST_F(MainWindowTest, TheExitWaitsForASlowLogoutAnswerUpToItsLimit) {
    SignIn();
    Open();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Polled(); }, 10000));
    service->ClearRecordedRequests();
    // Answered a minute later: only the exit's own limit (400 ms) can end the wait.
    service->AddFault(FaultRule::Command(302, FaultKind::DelayOnly, 1).WithDelay(60000));
    LogCapture log;
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_EXIT_APP,
                                       std::make_shared<CNormalBoolData>(MSG_ON_EXIT_APP, false));
    EXPECT_EQ(endedWith, -1) << "the exit waits for the answer";
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return endedWith >= 0; }, 30000));
    EXPECT_EQ(TMainForm::kLogoutWaitMs, 400);
    EXPECT_TRUE(log.Has("Warn", "TMainForm::ExitApp", "no answer to the logout in time; leaving"))
        << "the limit ended the wait";
    EXPECT_EQ(service->FaultCount(), 0u) << "the Logout reached the service although it answered late";
    EXPECT_EQ(heldanswer::Answered(*service, "", 302), 0u) << "the exit did not wait for the answer itself";
}

TEST_F(MainWindowTest, TheServicesLogoutIsShownAfterItsEventAndClosingTheNoticeEndsTheProgram) {
    SignIn();
    TMainForm& form = Open();
    // A box shown inside the send would run its own loop, and the events posted before it with it.
    bool posted = false;
    QTimer::singleShot(0, &form, [&] { posted = true; });
    // The service's information message logs this operator out (kind 3) with its reason.
    CMsgCenter::GetInstance()->SendMsg(
        MSG_ON_OPERATOR_ME_LOGOUT,
        std::make_shared<CNormalData>(MSG_ON_OPERATOR_ME_LOGOUT, 3, "Signed in elsewhere <b>now</b>"));
    EXPECT_FALSE(posted) << "no box runs inside the event's send";
    EXPECT_EQ(endedWith, -1) << "the program waits for the operator";
    // The notice runs its own loop: the operator reads it and presses its button from there.
    bool seen = false;
    QString shown;
    QTimer operatorHand;
    operatorHand.setInterval(20);
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        auto* box = qobject_cast<TCustomMessageBox*>(QApplication::activeModalWidget());
        if (!box || seen || !box->isVisible()) return;
        seen = true;
        operatorHand.stop();
        if (auto* message = box->findChild<QLabel*>(QStringLiteral("LabelMessage"))) shown = message->text();
        MainFormTestKit::CheckAndGrab(box, "main-logged-out-notice");
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->isVisible()) {
                MainFormTestKit::Click(b);
                break;
            }
    });
    operatorHand.start();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return endedWith >= 0; }, 5000));
    EXPECT_TRUE(seen);
    EXPECT_TRUE(shown.contains(QStringLiteral("Signed in elsewhere"))) << shown.toStdString();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(MainWindowTest, TheCloseButtonAsksAndChoosingExitLogsOutAtTheService) {
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Polled(); }, 10000));
    service->ClearRecordedRequests();
    // The question runs its own loop: the operator answers it from there.
    bool answered = false;
    QTimer operatorHand;
    operatorHand.setInterval(20);
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        auto* tips = qobject_cast<TCloseTipsForm*>(QApplication::activeModalWidget());
        if (!tips || answered || !tips->isVisible()) return;
        answered = true;
        operatorHand.stop();
        EXPECT_TRUE(tips->rbMin->isChecked()) << "minimise is the default";
        EXPECT_EQ(tips->rbMin->text().toStdString(), "最小化，不退出程序")
            << "this desktop has no tray: the window is minimised, and the question says so";
        MainFormTestKit::CheckAndGrab(tips, "main-close-question");
        MainFormTestKit::Click(tips->rbExit);
        EXPECT_TRUE(tips->rbExit->isChecked());
        MainFormTestKit::Click(tips->PopupBottomFrame1->ButtonConfirm);
    });
    operatorHand.start();
    auto* close = form.TMainTitlebarFrame1->findChild<QAbstractButton*>(QStringLiteral("CloseApplication"));
    ASSERT_NE(close, nullptr);
    MainFormTestKit::Click(close);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return endedWith >= 0; }, 5000));
    EXPECT_TRUE(answered);
    EXPECT_TRUE(AppConfig::GetGeneralConfig()->IsEixtMinApp) << "the choice is kept";
    EXPECT_EQ(Requests(302), 1u) << "the Logout reached the service";
    EXPECT_EQ(endedWith, 0);
}

// An operator who still chats with a visitor is asked before the program ends; staying keeps
// the program signed in.
TEST_F(MainWindowTest, AnExitWhileAVisitorChatsAsksFirstAndStayingKeepsTheProgram) {
    SignIn();
    service->SetPollPeriod(1);
    TMainForm& form = Open();
    testservice::VisitorProfile vera;
    vera.id = "v-vera";
    vera.name = "Vera";
    ASSERT_TRUE(service->Visitors().Arrive(vera));
    ASSERT_TRUE(service->Visitors().StartChat(vera.id, "op-alice", "hello"));
    int kept = 0;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return agent->GetChatWithMeVisitorCnt(kept) == 1; },
                                                    15000));
    service->ClearRecordedRequests();
    // The operator chooses to exit in the close question, reads the question that follows and
    // stays.
    bool closeAnswered = false;
    QString question;
    QTimer operatorHand;
    operatorHand.setInterval(20);
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* tips = qobject_cast<TCloseTipsForm*>(modal); tips && !closeAnswered) {
            closeAnswered = true;
            MainFormTestKit::Click(tips->rbExit);
            MainFormTestKit::Click(tips->PopupBottomFrame1->ButtonConfirm);
        } else if (auto* box = qobject_cast<TCustomMessageBox*>(modal); box && question.isEmpty()) {
            question = box->findChild<QLabel*>(QStringLiteral("LabelMessage"))->text();
            MainFormTestKit::CheckAndGrab(box, "main-exit-question-chatting");
            MainFormTestKit::Click(box->findChild<QPushButton*>(QStringLiteral("ButtonRight")));
            operatorHand.stop();
        }
    });
    operatorHand.start();
    MainFormTestKit::Click(
        form.TMainTitlebarFrame1->findChild<QAbstractButton*>(QStringLiteral("CloseApplication")));
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return !question.isEmpty() || endedWith >= 0; }, 5000));
    EXPECT_TRUE(question.contains(QStringLiteral("1 个访客正与您对话"))) << question.toStdString();
    QTest::qWait(100);  // the program may not end: no sign to wait for
    EXPECT_EQ(endedWith, -1) << "the operator stayed";
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Requests(302), 0u) << "no Logout";
}

TEST_F(MainWindowTest, ClosingTheWindowWhileSignedInKeepsItReachableWithoutATray) {
    SignIn();
    TMainForm& form = Open();
    service->ClearRecordedRequests();
    form.close();
    QTest::qWait(200);  // the program may not end nor log out: no sign to wait for
    EXPECT_TRUE(form.isMinimized() || form.isVisible())
        << "no tray icon: the window is minimised, not hidden";
    EXPECT_EQ(endedWith, -1);
    EXPECT_EQ(Requests(302), 0u) << "a close is no logout";
}

}  // namespace
}  // namespace Quillmead::Vostrel

namespace Quillmead::Vostrel {
namespace {

TEST(MainFormDialogs, CloseQuestionLayoutWithEitherChoice) {
    MainFormTestKit::App();
    for (const bool exit : {false, true}) {
        AppConfig::GetGeneralConfig()->IsEixtMinApp = exit;
        TCloseTipsForm tips(nullptr, nullptr, true);
        tips.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tips));
        EXPECT_EQ(tips.rbExit->isChecked(), exit);
        MainFormTestKit::CheckAndGrab(&tips, exit ? "close-question-exit" : "close-question-minimise");
        // Cancel keeps the setting.
        MainFormTestKit::Click(tips.PopupBottomFrame1->ButtonCancel);
        EXPECT_EQ(AppConfig::GetGeneralConfig()->IsEixtMinApp, exit);
    }
    AppConfigTestAccess::Reset();
}

// The first choice names where the closed window goes: the tray where there is one, the task bar
// otherwise; the second is the exit either way.
TEST(MainFormDialogs, TheCloseQuestionOffersTheTrayOnlyWhereThereIsOne) {
    MainFormTestKit::App();
    struct Case {
        bool hasTray;
        const char* minimise;
    } cases[] = {{true, "最小化到托盘，不退出程序"}, {false, "最小化，不退出程序"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hasTray ? "tray" : "no tray");
        TCloseTipsForm tips(nullptr, nullptr, c.hasTray);
        tips.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tips));
        EXPECT_EQ(tips.rbMin->text().toStdString(), c.minimise);
        EXPECT_EQ(tips.rbExit->text().toStdString(), "退出程序");
        MainFormTestKit::CheckAndGrab(&tips, c.hasTray ? "close-question-tray" : "close-question-no-tray");
        MainFormTestKit::Click(tips.PopupBottomFrame1->ButtonCancel);
    }
    AppConfigTestAccess::Reset();
}

}  // namespace
}  // namespace Quillmead::Vostrel

namespace Quillmead::Vostrel {
namespace {

// The status menu's exit, clicked as the operator clicks it while a visitor chats: the dot opens
// the list, its last row asks, and leaving logs out at the stand-in and ends the program.
TEST_F(MainWindowTest, TheStatusMenusExitAsksWhileAVisitorChatsAndLeavingLogsOut) {
    SignIn();
    service->SetPollPeriod(1);
    TMainForm& form = Open();
    testservice::VisitorProfile vera;
    vera.id = "v-vera";
    vera.name = "Vera";
    ASSERT_TRUE(service->Visitors().Arrive(vera));
    ASSERT_TRUE(service->Visitors().StartChat(vera.id, "op-alice", "hello"));
    int kept = 0;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return agent->GetChatWithMeVisitorCnt(kept) == 1; },
                                                    15000));
    service->ClearRecordedRequests();
    QString question;
    QTimer operatorHand;
    operatorHand.setInterval(20);
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        auto* box = qobject_cast<TCustomMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !question.isEmpty()) return;
        operatorHand.stop();
        question = box->findChild<QLabel*>(QStringLiteral("LabelMessage"))->text();
        auto* leave = box->findChild<QPushButton*>(QStringLiteral("ButtonSecond"));
        EXPECT_EQ(leave->text().toStdString(), "立即退出");
        MainFormTestKit::Click(leave);
    });
    operatorHand.start();
    TMainNaviOperatorInfoFrame* info = form.TMainNaviOperatorInfoFrame1;
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(info->imageStatus, &enter);
    ASSERT_FALSE(info->imageStatusMask->isHidden());
    MainFormTestKit::Click(info->imageStatusMask);
    TZCustomListBox* list = info->StatusListBox;
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return list->isVisible(); }, 5000));
    const int last = list->GetCount() - 1;
    ASSERT_EQ(list->GetItemText(last).toStdString(), "退出系统");
    const QPoint row(list->ShadowMargin + 20,
                     list->ShadowMargin + (last - list->TopIndex) * list->ItemHeight + list->ItemHeight / 2);
    QTest::mouseClick(list, Qt::LeftButton, {}, row);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return endedWith >= 0; }, 5000));
    EXPECT_TRUE(question.contains(QStringLiteral("1 个访客正与您对话"))) << question.toStdString();
    EXPECT_EQ(Requests(302), 1u) << "the Logout reached the service";
    EXPECT_EQ(endedWith, 0);
}

}  // namespace
}  // namespace Quillmead::Vostrel
