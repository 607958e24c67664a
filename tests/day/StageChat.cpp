// The operator accepts a waiting visitor from the toolbar and they exchange messages.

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

#include "DayHands.h"
#include "DayScript.h"
#include "Shift.h"

namespace Quillmead::Vostrel::Day {

using testservice::DayScript;
using testservice::FaultKind;
using testservice::FaultRule;

void AcceptAndChat(Shift& s) {
    ASSERT_NE(s.grid, nullptr);
    s.chatVisitorId = DayScript::kSiteVisitor;
    s.chatVisitorName = "Anna Day";
    ASSERT_NO_FATAL_FAILURE(s.ClickRow(s.chatVisitorName));
    // The side panel's name card turns to the waiting visitor clicked.
    EXPECT_TRUE(WaitFor(
        [&] { return NameCardText(s.window.get()).contains(QString::fromStdString(s.chatVisitorId)); },
        10000))
        << "the name card shows the clicked visitor; it shows:\n"
        << NameCardText(s.window.get()).toStdString();
    GrabScreen("3-waiting-visitor-clicked");
    QWidget* toolbar = Find(s.window.get(), "TVisitorChatToolbarFrame1");
    auto* accept = Find<QAbstractButton>(toolbar, "btnEndChat");
    auto* acceptAction = Find<QAction>(toolbar, "ActionAcceptChat");
    ASSERT_TRUE(accept && acceptAction);
    // The button shows the action it stands for: its caption and hint are the action's.
    ASSERT_TRUE(WaitFor(
        [&] {
            return accept->isEnabled() && accept->toolTip() == acceptAction->toolTip() &&
                   acceptAction->text() == "接受对话" && acceptAction->isEnabled();
        },
        5000))
        << "the toolbar offers to accept the waiting visitor; its button hints "
        << accept->toolTip().toStdString();
    const size_t picks = Count(s.service, 308);
    Click(accept);
    // The operator starts the reply at once, before the chat's box is open.
    TypeKeys("We will look");
    ASSERT_TRUE(WaitFor([&] { return Count(s.service, 308) > picks; }, 5000))
        << "the pick reached the stand-in";
    EXPECT_EQ(
        Count(s.service, 308, [](const auto& r) { return r.Param("visitorID") == DayScript::kSiteVisitor; }),
        1u);
    ASSERT_TRUE(DayScript::PlayUntil(s.service.GetWorld(), "say", "It was sent <last week> & paid."));
    s.transcript = Find<QWebEngineView>(Find(s.window.get(), "TVisitorChatDisplayFrame1"));
    ASSERT_NE(s.transcript, nullptr);
    ASSERT_TRUE(
        WaitFor([&] { return PageText(s.transcript).contains("It was sent <last week> & paid."); }, 15000))
        << "the transcript renders the visitor's messages as text; it shows:\n"
        << PageText(s.transcript).toStdString() << "\nthe page: " << PageState(s.transcript);
    EXPECT_TRUE(PageText(s.transcript).contains("my parcel 1042"));

    QWidget* inputFrame = Find(s.window.get(), "VisitorChatInputFrame1");
    auto* input = Find(inputFrame, "RichEdit_MsgInput");
    ASSERT_NE(input, nullptr);
    // The input box shows once the accepted chat is the current one.
    ASSERT_TRUE(
        WaitForRound([&] { return input->isVisible() && input->isEnabled(); }, 5000, s.InputRoundMs()))
        << "the input box shows for the accepted chat";
    // What was typed at once is in the box, which has the keyboard for the rest.
    auto* inputEdit = qobject_cast<QTextEdit*>(input);
    ASSERT_NE(inputEdit, nullptr);
    ASSERT_TRUE(
        WaitFor([&] { return input->hasFocus() && inputEdit->toPlainText() == "We will look"; }, 5000))
        << "the keys typed right after the accept are in the box; it holds \""
        << inputEdit->toPlainText().toStdString() << "\"";
    TypeKeys(" at parcel 1042 today.");
    // Enter starts a new line under the shipped settings; the operator sends with the button.
    auto* send = Find<QAbstractButton>(inputFrame, "AdvToolButton_SendMsg");
    ASSERT_NE(send, nullptr);
    EXPECT_TRUE(send->isEnabled()) << "a typed text can be sent";
    Click(send);
    const auto sent = [&](const QString& text) { return SentCount(s.service, text); };
    ASSERT_TRUE(WaitFor([&] { return sent("We will look at parcel 1042 today.") > 0; }, 10000))
        << "the text reached the stand-in";
    ASSERT_TRUE(WaitFor([&] { return PageText(s.transcript).contains("You wrote:"); }, 15000))
        << "the visitor's answer is shown; the transcript shows:\n"
        << PageText(s.transcript).toStdString();
    EXPECT_TRUE(PageText(s.transcript).contains("We will look at parcel 1042 today."));
    EXPECT_TRUE(inputEdit->toPlainText().trimmed().isEmpty()) << "the input is empty again";
}

}  // namespace Quillmead::Vostrel::Day
