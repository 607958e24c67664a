// The transfer dialog of the signed-in main window, with the company's groups as the stand-in
// tells them at sign-in: the operator's colleagues are listed under their group's name, and the
// group list names the groups.

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <optional>

#include "Common/config/AppConfig.h"
#include "Common/config/FilterConfig.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/Transfer/UnitTransferChatForm.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "Frame/VisitorList/ChatToolbarButton.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

using TransferInMainWindow = MainFormTestKit::MainWindowTest;

// The rows of the dialog's tree: a group's caption, its operators indented under it.
QStringList TreeRows(const QTreeView* tree) {
    // Reads the model and not the view, so collapsed groups are listed in full. It goes two levels
    // deep: a group "订单组" holding Bob gives the rows "订单组" and "  Bob", and a group without
    // children gives its caption alone.
    QStringList out;
    const QAbstractItemModel* m = tree->model();
    for (int g = 0; g < m->rowCount(); ++g) {
        const QModelIndex group = m->index(g, 0);
        out << group.data().toString();
        for (int r = 0; r < m->rowCount(group); ++r) out << "  " + m->index(r, 0, group).data().toString();
    }
    return out;
}

TEST_F(TransferInMainWindow, TheDialogNamesTheGroupsTheServiceToldLayout) {
    // Bob is at work before alice signs in; both are in the orders group of the shipped world.
    auto bob = service->GetWorld().Accounts().Find("demo", "bob");
    ASSERT_TRUE(bob);
    // The session makes Bob count as online; a non-empty result means that it was opened.
    ASSERT_FALSE(service->GetWorld().OpenSession(*bob, 1).empty());
    service->SetPollPeriod(1);
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    testservice::VisitorProfile vera;
    vera.id = "v-vera";
    vera.name = "Vera";
    ASSERT_TRUE(service->Visitors().Arrive(vera));
    ASSERT_TRUE(service->Visitors().StartChat(vera.id, "op-alice", "Where is my parcel?"));
    // The toolbar acts on the current visitor, so the chat's row has to be picked before the
    // transfer button is of use.
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, vera.id));
    // The operator is null until the client has heard of Bob, so the pointer is tested before its
    // status. Waiting here keeps the dialog from opening before Bob can be listed.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return agent->GetOperatorByID("op-bob") && agent->GetOperatorByID("op-bob")->status == 1; },
        10000))
        << "Bob is known online";

    // The dialog runs its own loop: the hand reads it, switches to the group list and cancels.
    QStringList operators, groups;
    // Set by the hand when it has finished; the test waits for it after clicking the transfer
    // button.
    bool done = false;
    QTimer hand;
    hand.setInterval(50);
    // Runs on every tick until the dialog is up. It stores what it reads in the test's locals,
    // which are compared once the dialog is gone.
    QObject::connect(&hand, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TTransferChatForm*>(QApplication::activeModalWidget());
        // Early ticks find no modal window, or one of another type, for which the cast gives null;
        // they just leave the timer running.
        if (!dialog || !dialog->isVisible() || done) return;
        // Stopped before anything else: the clicks and grabs below may process events, and another
        // tick would then enter this handler again while done is still false.
        hand.stop();
        operators = TreeRows(dialog->TreeViewOpGroup);
        const QStringList faults = LayoutCheck::Check(dialog);
        // EXPECT and not ASSERT, because a return from here would leave the dialog open with its
        // timer already stopped.
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        LayoutCheck::Grab(dialog, "transfer-dialog-operators-by-group");
        QRadioButton* toGroup = dialog->RadioButton_ToGroup;
        // Aims at the left end of the button, where the indicator sits; the middle of a wide radio
        // button may lie beyond its text and miss the clickable part.
        QTest::mouseClick(toGroup, Qt::LeftButton, {}, QPoint(8, toGroup->height() / 2));
        // The same tree is read again after the switch, now holding the groups without operators.
        groups = TreeRows(dialog->TreeViewOpGroup);
        LayoutCheck::Grab(dialog, "transfer-dialog-groups");
        // Cancel ends the dialog's loop without transferring the chat, and control can return to
        // the test.
        QTest::mouseClick(dialog->ButtonCancel, Qt::LeftButton);
        done = true;
    });
    // Started before the button is clicked, because that click may not return until the dialog is
    // closed.
    hand.start();
    TVisitorChatToolbarFrame* bar = form.TVisitorChatToolbarFrame1;
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return bar->btnResponseTransfer->isEnabled(); }, 5000));
    MainFormTestKit::Click(bar->btnResponseTransfer);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return done; }, 10000)) << "the dialog came up";
    // Two rows joined by "|": the group's caption and the indented Bob. Alice belongs to the same
    // group but is not offered as a target for her own chat.
    EXPECT_EQ(operators.join('|').toStdString(), "订单组|  Bob");
    EXPECT_EQ(groups.join('|').toStdString(), "订单组");
}

// By keys alone: Tab leaves the reason for the options and OK; "bob", Down and Enter in the search
// go on to the reason, and Enter on OK transfers the chat to Bob with the reason typed.
TEST_F(TransferInMainWindow, KeysReachTheOptionsAndPickASearchedColleagueLayout) {
    auto bob = service->GetWorld().Accounts().Find("demo", "bob");
    ASSERT_TRUE(bob);
    ASSERT_FALSE(service->GetWorld().OpenSession(*bob, 1).empty());
    service->SetPollPeriod(1);
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    testservice::VisitorProfile vera;
    vera.id = "v-vera";
    vera.name = "Vera";
    ASSERT_TRUE(service->Visitors().Arrive(vera));
    ASSERT_TRUE(service->Visitors().StartChat(vera.id, "op-alice", "Where is my parcel?"));
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, vera.id));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return agent->GetOperatorByID("op-bob") && agent->GetOperatorByID("op-bob")->status == 1; },
        10000));

    // Filled inside the dialog's loop and compared after it, so a mismatch cannot leave the dialog
    // open.
    QList<QWidget*> tabbed, expected;
    QString reason, chosen;
    bool done = false, stayedForTheReason = false;
    QTimer hand;
    hand.setInterval(50);
    QObject::connect(&hand, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TTransferChatForm*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || done) return;
        hand.stop();
        // Set at the start here, so it tells that the dialog came up, not that the steps below
        // succeeded.
        done = true;
        // The search's first match is picked by Down; OK can then be reached too.
        QTest::mouseClick(dialog->SearchBoxFrame->edtSearch, Qt::LeftButton);
        // The keys go to whatever holds the focus, not to the search box by name, so a click that
        // failed to move the focus shows up as a wrong choice.
        QTest::keyClicks(QApplication::focusWidget(), "bob");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // Down in the search must have moved the tree's current row; its caption is checked to be
        // "Bob" later.
        chosen = dialog->TreeViewOpGroup->currentIndex().data().toString();
        // The checked radio button is the group's Tab stop.
        expected = {dialog->RadioButton_ToPersonal, dialog->CheckBox_OnlyOnline,
                    dialog->CheckBox_OnlyCurSkilld, dialog->ButtonConfirm};
        // Puts the focus into the reason, the starting point of the Tab walk.
        QTest::mouseClick(dialog->Memo_Result->viewport(), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), "busy");
        // One Tab for each of the four expected stops. The lists are compared in order, so a
        // skipped or swapped stop fails as well as a missing one.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            tabbed << QApplication::focusWidget();
        }
        const QStringList faults = LayoutCheck::Check(dialog);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        LayoutCheck::Grab(dialog, "transfer-dialog-tab-on-ok");
        // Read after the four Tabs, so a reason box that took Tab as a character would no longer
        // hold just "busy".
        reason = dialog->Memo_Result->toPlainText();
        // Enter in the search goes on to the reason; the OK button, reached by Tab, transfers.
        QTest::mouseClick(dialog->SearchBoxFrame->edtSearch, Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Recorded at once, before further keys move the focus: the dialog must still be open and
        // the caret in the reason.
        stayedForTheReason = dialog->isVisible() && dialog->Memo_Result->hasFocus();
        // The walk above reached OK on the fourth Tab, so four are enough from the reason; the
        // loop stops earlier if OK already has the focus.
        for (int i = 0; i < 4 && QApplication::focusWidget() != dialog->ButtonConfirm; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // If Enter did not close the dialog, Cancel does, so that the test goes on to fail at its
        // assertions instead of staying in the dialog's loop.
        if (dialog->isVisible()) QTest::mouseClick(dialog->ButtonCancel, Qt::LeftButton);
    });
    hand.start();
    // Marks where the new requests begin. With 40 recorded so far, the search below starts at
    // index 40, the first one after this point.
    const size_t from = service->RequestCount();
    TVisitorChatToolbarFrame* bar = form.TVisitorChatToolbarFrame1;
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return bar->btnResponseTransfer->isEnabled(); }, 5000));
    MainFormTestKit::Click(bar->btnResponseTransfer);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return done; }, 10000)) << "the dialog came up";
    EXPECT_EQ(tabbed, expected);
    EXPECT_EQ(reason.toStdString(), "busy");
    EXPECT_EQ(chosen.toStdString(), "Bob");
    EXPECT_TRUE(stayedForTheReason) << "Enter in the search transferred before the reason";
    std::optional<testservice::RecordedRequest> sent;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            // Takes the list afresh on each try, since requests keep coming in. Polls and other
            // commands are passed over, and if several 311 requests are found the last one is
            // kept.
            const auto all = service->RecordedRequests();
            for (size_t i = from; i < all.size(); ++i)
                if (all[i].cmd == 311) sent = all[i];
            return sent.has_value();
        },
        5000))
        << "Enter on OK transferred the chat";
    EXPECT_EQ(sent->Param("operatorID"), "op-bob");
    EXPECT_EQ(sent->Param("visitorID"), "v-vera");
    // The reason is looked for in the raw body; plain ASCII letters such as "busy" read the same
    // there even when the form is URL-encoded.
    EXPECT_NE(sent->body.find("busy"), std::string::npos) << sent->body;
    MainFormTestKit::CloseNoticeBubbles();
}

// The transcript's text as the operator reads it; "" while the page does not answer.
QString Transcript(TMainForm& form) {
    auto* view = form.TVisitorChatDisplayFrame1->findChild<QWebEngineView*>();
    if (!view || !view->page()) return {};
    // Shared and captured by value because the page may answer after the wait below has given up
    // and this function has returned; references to locals would dangle then.
    auto answer = std::make_shared<QString>();
    auto done = std::make_shared<bool>(false);
    // The call returns at once and the answer comes through the event loop. innerText is the
    // rendered text, so a tag taken as markup would be missing from it. Non-breaking spaces are
    // turned into plain ones, or a search for an ordinary phrase would fail.
    view->page()->runJavaScript("document.body ? document.body.innerText : ''",
                                [answer, done](const QVariant& v) {
                                    *answer = v.toString().replace(QChar(0xA0), QLatin1Char(' '));
                                    *done = true;
                                });
    // A timeout is not reported: the answer is then still empty, and callers simply try again.
    Quillmead::Vostrel::Test::WaitUntil([&] { return *done; }, 3000);
    return *answer;
}

// Bob picked by a click in the dialog and OK: the command reaches the service and the chat's
// transcript tells the operator whom the chat went to, the colleague's name as text.
TEST_F(TransferInMainWindow, ATransferToAColleagueSaysSoInTheTranscriptLayout) {
    auto bob = service->GetWorld().Accounts().Find("demo", "bob");
    ASSERT_TRUE(bob);
    // A name with markup in it, as the service sends it, stays text.
    bob->name = "Bob <i>B</i>";
    // Stored before Bob's session and alice's sign-in, so the client hears this name from the
    // start.
    service->GetWorld().Accounts().Put(*bob);
    ASSERT_FALSE(service->GetWorld().OpenSession(*bob, 1).empty());
    service->SetPollPeriod(1);
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    testservice::VisitorProfile vera;
    vera.id = "v-vera";
    vera.name = "Vera";
    ASSERT_TRUE(service->Visitors().Arrive(vera));
    ASSERT_TRUE(service->Visitors().StartChat(vera.id, "op-alice", "Where is my parcel?"));
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, vera.id));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return agent->GetOperatorByID("op-bob") && agent->GetOperatorByID("op-bob")->status == 1; },
        10000));
    // The name must arrive with its tags intact, neither stripped nor escaped, or the later checks
    // would not test the display.
    EXPECT_EQ(agent->GetOperatorByID("op-bob")->name, "Bob <i>B</i>");
    // Makes sure that the page is loaded and shows the chat before the transfer adds its line.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return Transcript(form).contains("Where is my parcel?"); }, 15000));

    bool done = false;
    QString picked;
    QTimer hand;
    hand.setInterval(50);
    QObject::connect(&hand, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TTransferChatForm*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || done) return;
        hand.stop();
        done = true;
        QTreeView* tree = dialog->TreeViewOpGroup;
        const QModelIndex group = tree->model()->index(0, 0);
        // A row under a collapsed group has an empty rectangle, and a click at its centre would
        // miss Bob.
        tree->expand(group);
        const QModelIndex bobRow = tree->model()->index(0, 0, group);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(bobRow).center());
        // Read back from the tree, so a click that landed on another row is noticed.
        picked = tree->currentIndex().data().toString();
        QTest::mouseClick(dialog->ButtonConfirm, Qt::LeftButton);
        // Reached with the dialog still open only if OK did not close it; Cancel then lets the
        // test go on to its assertions.
        if (dialog->isVisible()) QTest::mouseClick(dialog->ButtonCancel, Qt::LeftButton);
    });
    hand.start();
    const size_t from = service->RequestCount();
    TVisitorChatToolbarFrame* bar = form.TVisitorChatToolbarFrame1;
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return bar->btnResponseTransfer->isEnabled(); }, 5000));
    MainFormTestKit::Click(bar->btnResponseTransfer);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return done; }, 10000)) << "the dialog came up";
    EXPECT_EQ(picked.toStdString(), "Bob <i>B</i>");
    std::optional<testservice::RecordedRequest> sent;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            const auto all = service->RecordedRequests();
            for (size_t i = from; i < all.size(); ++i)
                if (all[i].cmd == 311) sent = all[i];
            return sent.has_value();
        },
        5000))
        << "OK transferred the chat";
    EXPECT_EQ(sent->Param("operatorID"), "op-bob");
    EXPECT_EQ(sent->Param("visitorID"), "v-vera");
    QString shown;
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            // Kept outside the lambda so that a failure prints the last text seen. Rendered as
            // markup the name would read "Bob B" here, and the literal tags would not be found.
            shown = Transcript(form);
            return shown.contains(QStringLiteral("对话已传送给 Bob <i>B</i>"));
        },
        10000))
        << shown.toStdString();
    MainFormTestKit::CloseNoticeBubbles();
    MainFormTestKit::CheckAndGrab(&form, "transfer-sent-line");
}

// The operator looks at a visitor waiting in the queue, then clicks the row of the chat and at
// once the toolbar's transfer button: the bar already stands for the chat picked, and the click
// opens the transfer dialog.
TEST_F(TransferInMainWindow, TheToolbarStandsForTheVisitorPickedAtOnce) {
    // Queued visitors listed, as the toolbar's filter lists them.
    AppConfig::GetFilterConfig()->ViewWaitFor = true;
    // The filter setting is shared beyond this test, so a destructor switches it off again, also
    // when an ASSERT returns early.
    struct FilterBack {
        ~FilterBack() { AppConfig::GetFilterConfig()->ViewWaitFor = false; }
    } filterBack;
    service->SetPollPeriod(1);
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    testservice::VisitorProfile carl, wendy;
    carl.id = "v-carl";
    carl.name = "Carl";
    wendy.id = "v-wendy";
    wendy.name = "Wendy";
    for (const auto& p : {carl, wendy}) ASSERT_TRUE(service->Visitors().Arrive(p));
    ASSERT_TRUE(service->Visitors().StartChat(carl.id, "op-alice", "Where is my parcel?"));
    ASSERT_TRUE(service->Visitors().Wait(wendy.id));
    // Both states must have reached the client first: Wendy waiting in the queue and Carl in a
    // chat with this operator. Either pointer is null until its visitor is known.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            const Visitor* w = agent->GetVisitorByID(wendy.id);
            const Visitor* c = agent->GetVisitorByID(carl.id);
            return w && w->state == VisitorState::Waiting && c && c->IsChattingWithMe(false);
        },
        15000));

    TVisitorChatToolbarFrame* bar = form.TVisitorChatToolbarFrame1;
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, wendy.id));
    // Proves the starting point: the bar offers to accept Wendy and transfer is disabled. Were
    // transfer already enabled, the quick click further down would show nothing about the switch
    // to Carl.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            return bar->btnEndChat->Action() == bar->ActionAcceptChat &&
                   !bar->btnResponseTransfer->isEnabled();
        },
        5000))
        << "the bar offers to accept the waiting visitor";

    bool opened = false;
    QTimer hand;
    hand.setInterval(50);
    QObject::connect(&hand, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TTransferChatForm*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || opened) return;
        hand.stop();
        opened = true;
        QTest::mouseClick(dialog->ButtonCancel, Qt::LeftButton);
    });
    // Runs before the row is picked, because no wait may come between that click and the one on
    // the transfer button.
    hand.start();
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, carl.id));
    // Checked directly after the row click, without waiting: a wait would hide a bar that follows
    // the selection late.
    EXPECT_EQ(bar->btnResponseTransfer->toolTip().toStdString(),
              bar->ActionTransferChat->toolTip().toStdString())
        << "the button reads its caption";
    MainFormTestKit::Click(bar->btnResponseTransfer);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return opened; }, 5000))
        << "the transfer dialog came up";
    // Does nothing if the hand has already run; if the dialog never came, it ends the ticking.
    hand.stop();
}

}  // namespace
}  // namespace Quillmead::Vostrel
