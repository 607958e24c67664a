// The connection drops: the reconnect count-down shows, the operator types meanwhile, nothing typed or
// received is lost and the session comes back.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <string>

#include "Common/language/AppLanguage.h"
#include "DayHands.h"
#include "DayScript.h"
#include "Shift.h"

namespace Quillmead::Vostrel::Day {

using testservice::DayScript;
using testservice::FaultKind;
using testservice::FaultRule;

void TheConnectionDrops(Shift& s) {
    ASSERT_NO_FATAL_FAILURE(
        s.OpenPage(QString::fromStdString(AppLanguage::GetInstance()->Text("TMainNavigationFrame", 10029)),
                   "PanelVisitor"));
    ASSERT_NO_FATAL_FAILURE(s.ClickRow(s.chatVisitorName));
    QWidget* strip = Find(s.window.get(), "pnlReserve");
    auto* countDown = Find<QLabel>(s.window.get(), "labelReconnect");
    ASSERT_TRUE(strip && countDown);
    // The poll comes back empty and the s.service refuses the re-logins for a while.
    s.service.AddFault(FaultRule::Command(301, FaultKind::HttpStatus).WithStatus(502));
    s.service.AddFault(FaultRule::Command(303, FaultKind::EmptyBody, 1));
    ASSERT_TRUE(WaitFor([&] { return strip->isVisible(); }, 10000)) << "the reconnect strip shows";
    // The count-down's text up to its first figure, in the interface language.
    const QString countDownText = QString::fromStdString(AppLanguage::GetInstance()->Text("TMainForm", 10137))
                                      .section(QLatin1Char('%'), 0, 0);
    EXPECT_TRUE(WaitFor([&] { return countDown->text().startsWith(countDownText); }, 5000))
        << "the count-down to the next login: " << countDown->text().toStdString();
    GrabScreen("7a-connection-lost");
    // Meanwhile the operator types and the visitor writes.
    QWidget* inputFrame = Find(s.window.get(), "VisitorChatInputFrame1");
    auto* input = qobject_cast<QTextEdit*>(Find(inputFrame, "RichEdit_MsgInput"));
    ASSERT_NE(input, nullptr);
    Click(input);
    ASSERT_TRUE(WaitFor([&] { return input->hasFocus(); }, 2000))
        << "the click puts the keyboard in the input; it is in "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "nothing");
    TypeKeys("Still checking parcel 1042.");
    EXPECT_EQ(input->toPlainText(), "Still checking parcel 1042.")
        << "the operator can type meanwhile (the input is "
        << (input->isReadOnly() ? "read-only" : "writable") << ", the keyboard in "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing")
        << ")";
    ASSERT_TRUE(s.service.GetWorld().Visitors().Say(s.chatVisitorId, "Are you still there?"));
    s.service.ClearFaults();
    ASSERT_TRUE(WaitFor([&] { return !strip->isVisible(); }, 20000)) << "the session comes back";
    // The new session's start messages (the visitors present, the open chat) are handled.
    EXPECT_TRUE(WaitForRound([&] { return s.RowOf(s.chatVisitorName) >= 0; }, 5000, s.GridRoundMs()))
        << "the open chat is listed again";
    EXPECT_TRUE(WaitFor([&] { return PageText(s.transcript).contains("Are you still there?"); }, 15000))
        << "what the visitor wrote meanwhile is shown; the transcript shows:\n"
        << PageText(s.transcript).toStdString();
    // With the new session's messages handled up to the one written meanwhile:
    EXPECT_EQ(input->toPlainText(), "Still checking parcel 1042.") << "what was typed is kept";
    EXPECT_TRUE(PageText(s.transcript).contains("I am looking at 2077 now."))
        << "what was received before is still shown";
    Click(Find(inputFrame, "AdvToolButton_SendMsg"));
    if (WaitFor([&] { return SentCount(s.service, "Still checking parcel 1042.") > 0; }, 10000))
        s.sentTexts.push_back("Still checking parcel 1042.");
    else
        ADD_FAILURE() << "the text typed during the loss is sent";
}

}  // namespace Quillmead::Vostrel::Day
