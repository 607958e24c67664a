// The connection as the operator sees it: the re-login count-down text, the notice strip when
// the connection is lost, "log in now" starting a login at the service at once, and the
// keep-alive that stops while the connection is down.

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "Common/language/AppLanguage.h"
#include "Frame/MainFrame/UnitMainActionFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/MainFrame/UnitTitlebarCounter.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "session/SRAgentController.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;
using testservice::FaultKind;
using testservice::FaultRule;

TEST(MainFormSession, TheReLoginTextNamesWholeSecondsOrMinutesAndTheAttempt) {
    MainFormTestKit::App();
    const struct {
        int delayMs;
        int attempt;
        const char* time;
    } cases[] = {
        {59999, 4, "59秒"}, {60000, 5, "1分钟"}, {1000, 1, "1秒"}, {999, 1, "0秒"}, {125000, 15, "2分钟"},
    };
    for (const auto& c : cases) {
        const std::string text = TMainForm::ReLoginText(c.delayMs, c.attempt).toStdString();
        const std::string expected = std::string("当前网络不可用，我们将在") + c.time + "后，进行第" +
                                     std::to_string(c.attempt) + "次重新登录，请稍后...";
        EXPECT_EQ(text, expected) << c.delayMs;
    }
}

TEST_F(MainWindowTest, ALostConnectionShowsTheStripAndLogInNowSignsInAgainAtOnce) {
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Polled(); }, 10000));
    // The service refuses the re-logins for now: the strip stays with its count-down.
    service->AddFault(FaultRule::Command(301, FaultKind::HttpStatus).WithStatus(502));
    // The receiver judges the connection bad.
    CMsgCenter::GetInstance()->SendMsg(
        MSG_CONNECTION_STATUS_INFO,
        std::make_shared<CConnectionStatusInfo>(MSG_CONNECTION_STATUS_INFO, EM_CONNECTION_LOST));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return form.pnlReserve->isVisible(); }, 5000));
    EXPECT_TRUE(form.panelReconnect->isVisible());
    EXPECT_TRUE(form.labelLoginNow->isVisible());
    EXPECT_TRUE(form.Disconnected());
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return form.labelReconnect->text().contains(QStringLiteral("进行第")); }, 3000))
        << form.labelReconnect->text().toStdString();
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return form.NetworkGrade() == -1; }, 5000))
        << "the title bar shows the loss";

    // The operator asks for the login at once.
    const size_t before = Requests(301);
    MainFormTestKit::Click(form.labelLoginNow);
    EXPECT_TRUE(form.panelLogining->isVisible());
    EXPECT_FALSE(form.panelReconnect->isVisible());
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Requests(301) > before; }, 5000))
        << "a login reached the service";

    // The service takes the next one: the strip goes and the grade is good again.
    service->ClearFaults();
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !form.pnlReserve->isVisible(); }, 15000));
    EXPECT_FALSE(form.Disconnected());
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return form.NetworkGrade() == 0; }, 5000));
}

TEST_F(MainWindowTest, TheKeepAliveIsSentWhileConnectedAndNotWhileTheConnectionIsDown) {
    SignIn();
    TMainForm& form = Open();
    // Every 30 s in the program; faster here.
    form.MainFormFrame1->Timer_KeepSession->setInterval(100);
    service->ClearRecordedRequests();
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Requests(327) > 0; }, 5000))
        << "the keep-alive reached the service";
    agent->OnConnectionStatusChanged(false);
    QTest::qWait(300);  // a keep-alive already on its way lands: no sign of it to wait for
    service->ClearRecordedRequests();
    QTest::qWait(600);  // six rounds of the timer, and none may send: no sign to wait for
    EXPECT_EQ(Requests(327), 0u) << "no keep-alive while the connection is down";
}

// The stand-in's scripted visitors, on its clock, reach the title bar as the operator sees it:
// a waiting visitor raises the waiting counter, a visitor in a chat with alice the chat counter.
TEST_F(MainWindowTest, ScriptedVisitorsReachTheTitleBarCounters) {
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Polled(); }, 10000));
    service->SetPollPeriod(1);
    // The waiting visitors go to the operator as they come (the demo's wait for an accept).
    service->Script().SetHandOverWaiting(true);
    service->StartTicker(400);
    auto counter = [&](const char* name) {
        return form.TMainTitlebarFrame1->findChild<TTitlebarCounter*>(QString::fromLatin1(name));
    };
    // A counter with visitors is enabled and names their number.
    auto shows = [&](const char* name) {
        TTitlebarCounter* c = counter(name);
        if (!c || !c->isEnabled()) return false;
        for (const QChar ch : c->HintText() + c->text())
            if (ch.isDigit() && ch != QLatin1Char('0')) return true;
        return false;
    };
    auto texts = [&](const char* name) {
        TTitlebarCounter* c = counter(name);
        return c ? (c->HintText() + "|" + c->text()).toStdString() : std::string("none");
    };
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return form.TMainTitlebarFrame1->GetWaitingVisitorCount() > 0; }, 30000));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return shows("Button_WaitForChat"); }, 5000))
        << texts("Button_WaitForChat");
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return shows("Button_ChatWithMe"); }, 20000))
        << texts("Button_ChatWithMe");
    service->StopTicker();
    MainFormTestKit::CheckAndGrab(&form, "scripted-visitors");
}

}  // namespace
}  // namespace Quillmead::Vostrel
