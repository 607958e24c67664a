// The operator chat pane of the signed-in main window: its controls are made when the operator
// first opens it, and what the service said before (a colleague's status, a colleague's
// message, the everyone conversation) shows then.

#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QWebEngineView>
#include <QWindow>
#include <functional>
#include <memory>

#include "Component/TCRichEdit.h"
#include "Controls/TCComboBox.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCPageTab.h"
#include "Controls/TCTabSheet.h"
#include "Controls/UnitSlideButton.h"
#include "Frame/OperatorChat/OperatorTreeModel.h"
#include "Frame/OperatorChat/UnitOperatorChatDisplayFrame.h"
#include "Frame/OperatorChat/UnitOperatorChatFrame.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "forms/MainForm/PreviewFormManager.h"
#include "model/ChatItem.h"
#include "model/ModelCommon.h"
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

// What a script on the page answers (empty while it answers nothing).
QString PageAnswer(QWebEngineView* view, const QString& script) {
    if (!view || !view->page()) return {};
    auto answer = std::make_shared<std::pair<bool, QString>>();
    view->page()->runJavaScript(script, [answer](const QVariant& v) { *answer = {true, v.toString()}; });
    Quillmead::Vostrel::Test::WaitUntil([&] { return answer->first; }, 3000);
    return answer->second;
}

// What a page shows as text, read from the page (empty while it answers nothing).
QString ShownText(QWebEngineView* view) {
    return PageAnswer(view, QStringLiteral("document.body ? document.body.innerText : ''"));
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
    QTest::qWait(100);  // no controls may be made: no sign to wait for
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
    // Each message is headed by its author and the service's time of it.
    const QString when = QString::fromStdString(ModelCommon::TimeText(bobChat->items.back()->time));
    EXPECT_FALSE(when.isEmpty());
    EXPECT_TRUE(ShownText(record).contains(when))
        << "the message shows its time " << when.toStdString() << "; the page shows:\n"
        << ShownText(record).toStdString();
    // The record is written in the face the pane's own controls are drawn in, one installed family.
    const QString treeFace = QFontInfo(pane->VTree->font()).family();
    EXPECT_EQ(PageAnswer(record, QStringLiteral("getComputedStyle(document.body).fontFamily")).remove('"'),
              treeFace);
    EXPECT_TRUE(QFontDatabase::families().contains(treeFace)) << treeFace.toStdString();
    MainFormTestKit::CheckAndGrab(&form, "operator-chat-bob-read");
}

// The visitor page's font bar is made when that page first shows; what the operator chose in the
// operator chat's bar before shows on it then, as it would have on a bar made at the start.
TEST_F(OperatorChatInMainWindow, TheFontBarMadeLaterShowsWhatTheOperatorChatChoseLayout) {
    SignIn();
    TMainForm& form = Open();
    EXPECT_EQ(form.ComboFontSize, nullptr) << "the hidden visitor page's font bar waits for its first show";
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_INNER_CHAT));
    TOperatorChatFrame* pane = form.OperatorChatFrame1;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return pane->isVisible(); }, 5000));

    // The operator opens the operator chat's font bar, flips the display switch and picks 16.
    MainFormTestKit::Click(pane->SpeedButtonChooseFontForVisitor);
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return pane->DisplayModeSwitch->isVisible(); }, 2000));
    const BUTTONSTATE before = pane->DisplayModeSwitch->GetState();
    // The free half of the track, away from the knob, takes the click.
    TSlideButton* slide = pane->DisplayModeSwitch;
    const int knobEnd = slide->KnobPos + slide->KnobWidth;
    const QPoint freeHalf(
        slide->KnobPos > slide->width() - knobEnd ? slide->KnobPos / 2 : (knobEnd + slide->width()) / 2,
        slide->height() / 2);
    // The pointer rests there until the switch (painted by then) shows it can be clicked.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            // Through the window, as the pointer's moves come (the widget form moves the cursor).
            QWindow* handle = slide->window()->windowHandle();
            QTest::mouseMove(handle, slide->mapTo(slide->window(), QPoint(0, 0)));
            QTest::mouseMove(handle, slide->mapTo(slide->window(), freeHalf));
            return slide->Hover;
        },
        5000));
    MainFormTestKit::Click(slide, freeHalf);
    const BUTTONSTATE chosen = pane->DisplayModeSwitch->GetState();
    ASSERT_NE(chosen, before);
    QComboBox* sizes = pane->ComboFontSize;
    const int wanted = sizes->findText(QStringLiteral("16"));
    ASSERT_GE(wanted, 0);
    sizes->setFocus();
    while (sizes->currentIndex() != wanted) {
        const int was = sizes->currentIndex();
        QTest::keyClick(sizes, was < wanted ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(sizes->currentIndex(), was);
    }
    // The switch's knob slides to its end.
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !slide->Animating; }, 5000));
    EXPECT_FALSE(pane->ComboFontName->currentText().isEmpty()) << "the face box names a face";
    MainFormTestKit::CheckAndGrab(&form, "operator-chat-font-bar");
    Quillmead::Vostrel::Test::Settle();

    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return form.ComboFontSize != nullptr; }, 5000))
        << "the font bar is made with the visitor page's first show";
    EXPECT_EQ(form.ComboFontSize->GetText(), QStringLiteral("16"));
    ASSERT_NE(form.DisplayModeSwitch, nullptr);
    EXPECT_EQ(form.DisplayModeSwitch->GetState(), chosen) << "the visitor page's switch follows";
    EXPECT_TRUE(form.DisplayModeSwitch->isVisible());
    MainFormTestKit::CheckAndGrab(&form, "visitor-page-font-bar-made-later");
}

// A picture pasted into the everyone conversation: once the service has it, its item on the record
// page is no longer "sending" and shows the served picture, and a click on it opens the preview.
TEST_F(OperatorChatInMainWindow, APictureSentToEveryoneShowsOnceSentAndOpensInThePreviewLayout) {
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_INNER_CHAT));
    TOperatorChatFrame* pane = form.OperatorChatFrame1;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return pane->isVisible(); }, 5000));
    ASSERT_GE(pane->ChatTabs->Pages.size(), 1u);
    TCTabSheet* everyone = pane->ChatTabs->GetPage(0);
    QTest::mouseClick(everyone->Tab, Qt::LeftButton, {}, QPoint(10, everyone->Tab->height() / 2));
    OChatItems* chat = agent->GetOpChatItems(OpChatID{OpChatKind::Everyone, ""});
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return pane->GetCurrentChatItems() == chat; }, 3000));
    auto* record = pane->DisplayFrame->findChild<QWebEngineView*>();
    ASSERT_NE(record, nullptr);
    auto eval = [&](const QString& script) {
        auto answer = std::make_shared<std::pair<bool, QString>>();
        record->page()->runJavaScript(script, [answer](const QVariant& v) {
            *answer = {true, v.toString()};
        });
        Quillmead::Vostrel::Test::WaitUntil([&] { return answer->first; }, 3000);
        return answer->second;
    };
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return eval(QStringLiteral("String(!!(window.messageHandler && document.body))")) == "true"; },
        15000));

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    auto* clip = new QMimeData;
    clip->setImageData(picture);
    QGuiApplication::clipboard()->setMimeData(clip);
    pane->RichEdit_OP_SendMsg->setFocus();
    QTest::keyClick(pane->RichEdit_OP_SendMsg, Qt::Key_V, Qt::ControlModifier);
    ASSERT_FALSE(pane->RichEdit_OP_SendMsg->GetDataObjectPaths().empty()) << "the picture is in the send box";
    const size_t before = Requests(305);
    MainFormTestKit::Click(pane->OPSendButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Requests(305) > before; }, 10000))
        << "the message reached the stand-in";
    ASSERT_FALSE(chat->items.empty());
    const QString id = QString::fromStdString(chat->items.back()->chatMsgId);

    // The item as the page shows it: its state mark, the picture's address and its width.
    const QString probe =
        QStringLiteral(
            "(function(){var r=document.querySelector('.chatItem[data-id=\"%1\"]');if(!r)return 'none';"
            "var s=r.querySelector('span.state');var i=r.querySelector('.item-content img');"
            "return (s?s.textContent:'sent')+'|'+(i?i.src:'no picture')+'|'+(i?i.naturalWidth:0);})()")
            .arg(id);
    QString shown;
    Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            shown = eval(probe);
            return shown.startsWith(QLatin1String("sent|")) && !shown.endsWith(QLatin1String("|0"));
        },
        15000);
    const QStringList parts = shown.split('|');
    ASSERT_EQ(parts.size(), 3) << shown.toStdString();
    EXPECT_EQ(parts[0].toStdString(), "sent");
    EXPECT_TRUE(parts[1].contains(QLatin1String("/FileServer/f?fid="))) << shown.toStdString();
    EXPECT_EQ(parts[2].toStdString(), "40");
    MainFormTestKit::CheckAndGrab(&form, "operator-chat-picture-sent");

    // A click on the picture opens the preview window.
    const QString center =
        eval(QStringLiteral(
                 "(function(){var i=document.querySelector('.chatItem[data-id=\"%1\"] .item-content img');"
                 "i.scrollIntoView();var b=i.getBoundingClientRect();return "
                 "(b.left+b.width/2)+','+(b.top+b.height/2);})()")
                 .arg(id));
    const QStringList xy = center.split(',');
    ASSERT_EQ(xy.size(), 2) << center.toStdString();
    QWidget* surface = record->focusProxy() ? record->focusProxy() : record;
    const QPoint at(static_cast<int>(xy[0].toDouble()), static_cast<int>(xy[1].toDouble()));
    QTest::mouseClick(surface, Qt::LeftButton, {}, at);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [] { return PreviewFormManager::GetInstance()->IsVisible(); }, 5000))
        << "the preview shows the picture";
    PreviewFormManager::GetInstance()->SetVisible(false, false);
}

}  // namespace
}  // namespace Quillmead::Vostrel
