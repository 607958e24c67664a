// The operator is in a chat while a visitor has waited since the morning, takes the longest
// waiting visitor from the grid's row menu and types at once: her chat comes in front with the
// keys in its box, and the greeting sent before the service has started the chat goes once it
// has; the chat that was in front keeps its box as it was.

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <QTextEdit>
#include <QUrl>
#include <string>
#include <vector>

#include "Common/language/AppLanguage.h"
#include "DayHands.h"
#include "DayScript.h"
#include "Shift.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel::Day {

using testservice::DayScript;
using testservice::FaultKind;
using testservice::FaultRule;

namespace {

constexpr const char* kLineAccount = "line-day";

// Where the stand-in recorded the pick (308) of the visitor and the channel message (357) with the
// text to her account, in the order of their answers; -1 for what it has not recorded.
struct PickAndSend {
    long pick = -1;
    long send = -1;
};

PickAndSend Recorded(const testservice::TestService& service, const QString& text) {
    PickAndSend at;
    const auto all = service.Requests();
    for (size_t i = 0; i < all.size(); ++i) {
        const auto& r = all[i];
        if (at.pick < 0 && r.cmd == 308 && r.Param("visitorID") == DayScript::kLineVisitor)
            at.pick = static_cast<long>(i);
        if (at.send < 0 && r.cmd == 357 && r.Param("im") == kLineAccount &&
            QUrl::fromPercentEncoding(QByteArray::fromStdString(r.Form("msgContent")).replace('+', ' ')) ==
                text)
            at.send = static_cast<long>(i);
    }
    return at;
}

}  // namespace

void TakeTheLongestWaiter(Shift& s) {
    ASSERT_NE(s.grid, nullptr);
    ASSERT_NE(s.transcript, nullptr);
    const QString line = QStringLiteral("Line Lee");
    const QString greeting = QStringLiteral("Hello, thank you for waiting.");
    ASSERT_GE(s.RowOf(line), 0) << "she still waits:\n" << s.ShownRows();
    QWidget* inputFrame = Find(s.window.get(), "VisitorChatInputFrame1");
    auto* input = Find<QTextEdit>(inputFrame, "RichEdit_MsgInput");
    auto* send = Find<QAbstractButton>(inputFrame, "AdvToolButton_SendMsg");
    ASSERT_TRUE(input && send);

    // The operator is in the chat in front, the keyboard in its box.
    ASSERT_NO_FATAL_FAILURE(s.ClickRow(s.chatVisitorName));
    ASSERT_TRUE(
        WaitForRound([&] { return input->isVisible() && input->isEnabled(); }, 5000, s.InputRoundMs()));
    Click(input);
    ASSERT_TRUE(WaitFor([&] { return input->hasFocus(); }, 2000)) << "the click puts the keyboard in the box";
    const QString before = input->toPlainText();

    // The row menu on that chat's row takes the visitor who has waited longest.
    QWidget* listFrame = Find(s.window.get(), "VisitorListFrame1");
    auto* menu = Find<QMenu>(listFrame, "PopupMenuVisitorList");
    ASSERT_NE(menu, nullptr);
    const int row = s.RowOf(s.chatVisitorName);
    ASSERT_GE(row, 0);
    const QPoint at = s.grid->visualRect(s.grid->model()->index(row, 1)).center();
    PointerTo(s.grid->viewport(), at);
    QTest::mouseClick(s.grid->viewport(), Qt::RightButton, {}, at);
    ASSERT_TRUE(WaitFor([&] { return menu->isVisible(); }, 3000)) << "the right click opens the row menu";
    // The entry as the interface language's pack names it.
    const QString caption =
        QString::fromStdString(AppLanguage::GetInstance()->Text("TVisitorListFrame", 10006));
    QAction* longest = nullptr;
    for (QAction* a : menu->actions())
        if (a->isVisible() && a->text() == caption) longest = a;
    ASSERT_TRUE(longest && longest->isEnabled()) << "the menu offers " << caption.toStdString();
    GrabScreen("8d-row-menu-longest-waiter");

    // A box the operator would have to answer (the visitor cannot receive) is kept.
    std::vector<std::string> told;
    LoopHand boxes([&] {
        if (auto* box = qobject_cast<TCustomMessageBox*>(QApplication::activeModalWidget());
            box && box->isVisible()) {
            told.push_back(box->GetMessageText());
            QTest::keyClick(box, Qt::Key_Escape);
        }
        return false;
    });
    // The service takes a moment to start the chat, as at a busy hour: the greeting is sent before.
    s.service.AddFault(FaultRule::Command(308, FaultKind::DelayOnly, 1).WithDelay(1500));
    Click(menu, menu->actionGeometry(longest).center());
    ASSERT_TRUE(WaitFor([&] { return !menu->isVisible(); }, 3000));
    TypeKeys(greeting);
    EXPECT_TRUE(input->hasFocus() && input->toPlainText() == greeting)
        << "the keys typed at once are in her box; it holds \"" << input->toPlainText().toStdString() << "\"";
    EXPECT_TRUE(s.grid->selectionModel()->isRowSelected(s.RowOf(line))) << "her row is the selected one";
    Click(send);

    ASSERT_TRUE(WaitFor([&] { return Recorded(s.service, greeting).send >= 0; }, 15000))
        << "the greeting reached the stand-in";
    const PickAndSend order = Recorded(s.service, greeting);
    EXPECT_LT(order.pick, order.send) << "the greeting went once the service had taken her chat";
    EXPECT_TRUE(WaitFor([&] { return PageText(s.transcript).contains(greeting); }, 15000))
        << "the transcript shows the greeting; it shows:\n"
        << PageText(s.transcript).toStdString();
    EXPECT_TRUE(
        WaitFor([&] { return NameCardText(s.window.get()).contains(DayScript::kLineVisitor); }, 10000))
        << "the name card shows her; it shows:\n"
        << NameCardText(s.window.get()).toStdString();
    EXPECT_TRUE(input->toPlainText().trimmed().isEmpty()) << "the box is empty again";
    boxes.Stop();
    EXPECT_TRUE(told.empty()) << "no box asked the operator: " << (told.empty() ? "" : told.front());
    GrabScreen("8d-longest-waiter-greeted");

    // The chat that was in front has its box as the operator left it.
    ASSERT_NO_FATAL_FAILURE(s.ClickRow(s.chatVisitorName));
    EXPECT_TRUE(WaitForRound([&] { return input->isEnabled() && input->toPlainText() == before; }, 5000,
                             s.InputRoundMs()))
        << "the box holds \"" << input->toPlainText().toStdString() << "\"";
}

}  // namespace Quillmead::Vostrel::Day
