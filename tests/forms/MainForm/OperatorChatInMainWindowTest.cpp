// The operator chat pane of the signed-in main window: its controls are made when the operator
// first opens it, and what the service said before (a colleague's status, a colleague's
// message, the everyone conversation) shows then.

#include <QLabel>
#include <QTreeView>
#include <QWebEngineView>
#include <functional>
#include <memory>

#include "Controls/TCPageControl.h"
#include "Controls/TCPageTab.h"
#include "Controls/TCTabSheet.h"
#include "Frame/OperatorChat/OperatorTreeModel.h"
#include "Frame/OperatorChat/UnitOperatorChatDisplayFrame.h"
#include "Frame/OperatorChat/UnitOperatorChatFrame.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "model/OChatItems.h"

namespace Quillmead::Vostrel {
namespace {

using OperatorChatInMainWindow = MainFormTestKit::MainWindowTest;

// The tree row of an operator id as the view shows it (invalid when not shown).
QModelIndex TreeRowOf(QTreeView* tree, const QString& id) {
    QAbstractItemModel* model = tree->model();
    std::function<QModelIndex(const QModelIndex&)> find = [&](const QModelIndex& parent) -> QModelIndex {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex i = model->index(r, 0, parent);
            if (i.data(OperatorTreeRole::Id).toString() == id) return i;
            if (const QModelIndex below = find(i); below.isValid()) return below;
        }
        return {};
    };
    return find(QModelIndex());
}

// What a page shows as text, read from the page (empty while it answers nothing).
QString ShownText(QWebEngineView* view) {
    if (!view || !view->page()) return {};
    auto answer = std::make_shared<std::pair<bool, QString>>();
    view->page()->runJavaScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                                [answer](const QVariant& v) {
                                    *answer = {true, v.toString()};
                                });
    Quillmead::Vostrel::Test::WaitUntil([&] { return answer->first; }, 3000);
    return answer->second;
}

TEST_F(OperatorChatInMainWindow, WhatCameBeforeThePaneWasOpenedShowsWhenItOpensLayout) {
    service->SetPollPeriod(1);
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Polled(); }, 10000));
    TOperatorChatFrame* pane = form.OperatorChatFrame1;
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->IsBuilt()) << "the hidden pane's controls wait for its first show";

    // Bob signs in busy while the operator is elsewhere: the pane learns it without controls.
    auto bob = service->GetWorld().Accounts().Find("demo", "bob");
    ASSERT_TRUE(bob);
    ASSERT_FALSE(service->GetWorld().OpenSession(*bob, 2).empty());
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return agent->GetOperatorByID("op-bob") && agent->GetOperatorByID("op-bob")->status == 2; },
        10000))
        << "Bob is known busy";
    QTest::qWait(100);
    EXPECT_FALSE(pane->IsBuilt()) << "a colleague's status makes no controls";

    // Then he writes: the message waits in its conversation with an unread mark.
    ASSERT_TRUE(service->GetWorld().ColleagueSays("op-bob", "Are you free for a handover?"));
    OChatItems* bobChat = nullptr;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            bobChat = agent->GetOpChatItems(OpChatID{OpChatKind::OneOperator, "op-bob"});
            return bobChat && !bobChat->items.empty();
        },
        10000))
        << "Bob's message reaches the agent";

    // The operator opens the operator chat from the navigation.
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_INNER_CHAT));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return pane->isVisible(); }, 5000));
    ASSERT_TRUE(pane->IsBuilt());
    ASSERT_NE(pane->VTree, nullptr);
    EXPECT_TRUE(pane->VTree->isVisible());
    EXPECT_TRUE(pane->lblBusy->text().contains(QStringLiteral("(1/"))) << pane->lblBusy->text().toStdString();
    const QModelIndex bobRow = TreeRowOf(pane->VTree, QStringLiteral("op-bob"));
    ASSERT_TRUE(bobRow.isValid()) << "Bob is in the tree";
    EXPECT_EQ(bobRow.data(OperatorTreeRole::State).toInt(), 2) << "Bob's row shows him busy";

    // The everyone conversation is the first tab, Bob's follows with his name.
    ASSERT_GE(pane->ChatTabs->Pages.size(), 2u);
    EXPECT_EQ(pane->GetChatItemsOfTab(pane->ChatTabs->GetPage(0)),
              agent->GetOpChatItems(OpChatID{OpChatKind::Everyone, ""}));
    TCTabSheet* bobTab = nullptr;
    for (TCTabSheet* tab : pane->ChatTabs->Pages)
        if (pane->GetChatItemsOfTab(tab) == bobChat) bobTab = tab;
    ASSERT_NE(bobTab, nullptr) << "a tab for Bob's conversation";
    EXPECT_EQ(bobTab->GetFullCaption(), QStringLiteral("Bob(1)")) << "his tab marks one unread message";
    MainFormTestKit::CheckAndGrab(&form, "operator-chat-first-open");

    // A click on Bob's tab shows his message in the record page.
    QTest::mouseClick(bobTab->Tab, Qt::LeftButton, {}, QPoint(10, bobTab->Tab->height() / 2));
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return pane->ChatTabs->ActivePage == bobTab; }, 3000));
    EXPECT_EQ(bobChat->unreadCount, 0);
    auto* record = pane->DisplayFrame->findChild<QWebEngineView*>();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return ShownText(record).contains(QStringLiteral("Are you free for a handover?")); }, 15000))
        << "the record page shows Bob's message; it shows:\n"
        << ShownText(record).toStdString();
    MainFormTestKit::CheckAndGrab(&form, "operator-chat-bob-read");
}

}  // namespace
}  // namespace Quillmead::Vostrel
