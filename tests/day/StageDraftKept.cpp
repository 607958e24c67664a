// A visitor leaves the chat while the operator types a reply: the draft and the transcript stay
// until the operator moves on, and the draft is in the box again when the visitor comes back.

#include <QTableView>
#include <QTextEdit>
#include <string>

#include "DayHands.h"
#include "DayScript.h"
#include "Shift.h"

namespace Quillmead::Vostrel::Day {

using testservice::DayScript;

void ADraftOutlivesTheVisit(Shift& s) {
    ASSERT_NE(s.grid, nullptr);
    ASSERT_NE(s.transcript, nullptr);
    testservice::World& world = s.service.GetWorld();
    const QString rita = QStringLiteral("Rita Day");
    const QString draft = QStringLiteral("Yes, we ship to Oslo within");
    ASSERT_TRUE(DayScript::PlayUntil(world, "chat", "Do you ship to Norway?"));
    ASSERT_TRUE(WaitForRound([&] { return s.RowOf(rita) >= 0; }, 15000, s.GridRoundMs()))
        << "Rita's chat is listed:\n"
        << s.ShownRows();
    ASSERT_NO_FATAL_FAILURE(s.ClickRow(rita));
    auto* input = Find<QTextEdit>(Find(s.window.get(), "VisitorChatInputFrame1"), "RichEdit_MsgInput");
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(
        WaitForRound([&] { return input->isVisible() && input->isEnabled(); }, 5000, s.InputRoundMs()));
    ASSERT_TRUE(WaitFor([&] { return PageText(s.transcript).contains("Do you ship to Norway?"); }, 15000))
        << "the transcript shows Rita's question; it shows:\n"
        << PageText(s.transcript).toStdString();
    Click(input);
    ASSERT_TRUE(WaitFor([&] { return input->hasFocus(); }, 2000))
        << "the click puts the keyboard in the input";
    TypeKeys(draft);
    ASSERT_EQ(input->toPlainText(), draft);

    // Rita leaves before the reply is sent: the box closes with the draft in it, and her question
    // stays readable above it.
    ASSERT_TRUE(DayScript::PlayUntil(world, "leave", DayScript::kLeavingVisitor));
    ASSERT_TRUE(WaitForRound([&] { return !input->isEnabled(); }, 15000, s.InputRoundMs()))
        << "the box closes with the chat";
    EXPECT_TRUE(input->isVisible());
    EXPECT_EQ(input->toPlainText(), draft);
    // The pane draws the ended chat again, with its end notice.
    EXPECT_TRUE(WaitFor([&] { return PageText(s.transcript).contains("Do you ship to Norway?"); }, 5000))
        << "the ended chat stays readable; the transcript shows:\n"
        << PageText(s.transcript).toStdString();
    EXPECT_GE(s.RowOf(rita), 0) << "the ended chat stays listed:\n" << s.ShownRows();
    GrabScreen("8b-draft-kept-visitor-left");

    // The operator moves on to the other chat: the box is that chat's.
    ASSERT_NO_FATAL_FAILURE(s.ClickRow(s.chatVisitorName));
    EXPECT_TRUE(WaitForRound([&] { return input->isEnabled() && input->toPlainText() != draft; }, 5000,
                             s.InputRoundMs()))
        << "the box is " << s.chatVisitorName.toStdString() << "'s";
    EXPECT_TRUE(WaitFor([&] { return !PageText(s.transcript).contains("Do you ship to Norway?"); }, 5000));

    // Rita comes back and writes again: her chat opens with the draft.
    ASSERT_TRUE(DayScript::PlayUntil(world, "chat", "Sorry, my train went into a tunnel."));
    ASSERT_TRUE(WaitForRound([&] { return s.RowOf(rita) >= 0; }, 15000, s.GridRoundMs()))
        << "Rita's new chat is listed:\n"
        << s.ShownRows();
    ASSERT_NO_FATAL_FAILURE(s.ClickRow(rita));
    EXPECT_TRUE(WaitForRound([&] { return input->isEnabled() && input->toPlainText() == draft; }, 5000,
                             s.InputRoundMs()))
        << "the draft is back; the box holds: " << input->toPlainText().toStdString();
    EXPECT_TRUE(WaitFor(
        [&] { return PageText(s.transcript).contains("Sorry, my train went into a tunnel."); }, 15000));
    // Her new line shows whole at the transcript's bottom.
    const QString newestWhole = QStringLiteral(
        "(function(){var a=document.querySelectorAll('.chatItem');if(!a.length)return '';"
        "var e=a[a.length-1],b=e.getBoundingClientRect();"
        "return b.height>0&&b.top>=0&&b.bottom<=window.innerHeight?e.textContent:'';})()");
    EXPECT_TRUE(WaitFor([&] { return PageText(s.transcript, newestWhole).contains("tunnel"); }, 5000))
        << "the returning visitor's line lies below the transcript's edge";
    GrabScreen("8b-draft-back-visitor-returned");
    // The day goes on with the chat it had.
    ASSERT_NO_FATAL_FAILURE(s.ClickRow(s.chatVisitorName));
}

}  // namespace Quillmead::Vostrel::Day
