// A colleague writes in the operator chat; the operator reads and answers there.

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

#include "Controls/TCTabSheet.h"
#include "DayHands.h"
#include "DayScript.h"
#include "Shift.h"

namespace Quillmead::Vostrel::Day {

using testservice::DayScript;
using testservice::FaultKind;
using testservice::FaultRule;

void AColleagueWrites(Shift& s) {
    ASSERT_TRUE(
        DayScript::PlayUntil(s.service.GetWorld(), "colleague", "Can you take over Anna? I know her order."));
    ASSERT_NO_FATAL_FAILURE(s.OpenPage("内部沟通"));
    QWidget* opChat = Find(s.window.get(), "OperatorChatFrame1");
    ASSERT_NE(opChat, nullptr);
    ASSERT_TRUE(WaitFor([&] { return opChat->isVisible(); }, 5000)) << "the operator chat is in front";
    // Bob's tab counts his message; the operator opens it.
    TCTabSheet* bobTab = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (auto* tab : opChat->findChildren<TCTabSheet*>("ChatTab"))
                if (tab->GetCaption().startsWith("Bob")) bobTab = tab;
            return bobTab != nullptr;
        },
        10000))
        << "a tab for the colleague's chat";
    EXPECT_EQ(bobTab->GetCaption(), "Bob(1)") << "the tab counts the unread message";
    Click(bobTab->Tab);
    auto* page = Find<QWebEngineView>(Find(opChat, "chrmOperatorChat"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitFor([&] { return PageText(page).contains("Can you take over Anna?"); }, 15000))
        << "the colleague's message is shown; the page shows:\n"
        << PageText(page).toStdString();
    auto* input = Find(opChat, "RichEdit_OP_SendMsg");
    ASSERT_NE(input, nullptr);
    Click(input);
    TypeKeys("Yes, I will pass her to you.");
    const size_t before = s.service.RecordedRequests().size();
    Click(Find(opChat, "OPSendButton"));
    const auto carried = [&] {
        const auto all = s.service.RecordedRequests();
        for (size_t i = before; i < all.size(); ++i)
            if (Carries(all[i], "Yes, I will pass her to you.")) return true;
        return false;
    };
    EXPECT_TRUE(WaitFor(carried, 10000)) << "the answer reached the stand-in";
    EXPECT_TRUE(WaitFor([&] { return PageText(page).contains("Yes, I will pass her to you."); }, 10000))
        << "the answer is shown in the operator chat";
}

}  // namespace Quillmead::Vostrel::Day
