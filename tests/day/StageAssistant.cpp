// In the chat the operator answers from the assistant panes beside it: a canned reply and an FAQ
// answer, a pushed link; the AI polishes a text and the text correction's suggestion is taken; the
// AI button's assistant page follows the visitor the operator selects.

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <string>

#include "AI/UnitAiButton.h"
#include "AI/UnitAiCorrectTooltipForm.h"
#include "AI/UnitAiForm.h"
#include "Controls/ImageButton.h"
#include "Controls/ShowTreeFrame.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCTabSheet.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "DayHands.h"
#include "DayScript.h"
#include "Frame/ChatAssistant/UnitChatAssistantFrame.h"
#include "Frame/ChatAssistant/UnitFAQFrame.h"
#include "Frame/ChatAssistant/UnitFULFrame.h"
#include "MsgElement.h"
#include "Shift.h"
#include "World.h"
#include "agent/BusinessAgent.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel::Day {
namespace {

using testservice::DayScript;
using testservice::MsgElement;

constexpr const char* kCannedReply = "Sorry for the wait, I am checking your parcel now.";
constexpr const char* kFaqAnswer = "Parcels arrive within 3 working days after dispatch.";
constexpr const char* kTrackingLink = "http://127.0.0.1/shop/track.html?parcel=1042";

// The assistant's lists as the service hands them to the signed-in operator: the company's FAQ,
// the operator's own canned replies and the company's links.
void HandOutLists(Shift& s) {
    auto& sessions = s.service.GetWorld().Sessions();
    const std::string op = s.agent && s.agent->LoginOperator ? s.agent->LoginOperator->id : "op-alice";
    sessions.QueueToOperator(
        op, MsgElement(816)
                .Attr("ver", "day-faq")
                .InnerXml(std::string("<dir na='Shipping'><faq id='1' ft='Delivery time' oid=''>") +
                          kFaqAnswer + "</faq></dir>"));
    sessions.QueueToOperator(op, MsgElement(848)
                                     .Attr("ver", "day-own")
                                     .InnerXml(std::string("<dir na='Mine'><faq id='2' ft='Checking' oid='") +
                                               op + "'>" + kCannedReply + "</faq></dir>"));
    sessions.QueueToOperator(op,
                             MsgElement(827)
                                 .Attr("ver", "day-url")
                                 .InnerXml(std::string("<dir na='Shop'><url id='3' na='Tracking' oid=''>") +
                                           MsgElement::EscapeText(kTrackingLink) + "</url></dir>"));
}

// The first widget of the class under root. The panes live in the page module, whose classes the
// test reaches only by their meta-object names; their members it reads are plain fields.
template <class T>
T* FindOfClass(QObject* root, const char* className) {
    if (!root) return nullptr;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->inherits(className)) return static_cast<T*>(w);
    return nullptr;
}

TVirtualStringTree* TreeOf(TTitleTreeFrame* frame) {
    return frame ? frame->ShowTreeFrame1->Tree : nullptr;
}

// The index of the tree's entry with the caption, anywhere under the folders.
QModelIndex EntryOf(TVirtualStringTree* tree, const QString& caption) {
    if (!tree || !tree->model() || tree->model()->rowCount() == 0) return {};
    const auto hits = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, caption, 1,
                                           Qt::MatchExactly | Qt::MatchRecursive);
    return hits.value(0);
}

void ClickTab(TCPageControl* pages, const QString& caption) {
    ASSERT_NE(pages, nullptr);
    for (int i = 0; i < pages->GetPageCount(); ++i)
        if (TCTabSheet* sheet = pages->GetPage(i); sheet && sheet->GetFullCaption() == caption) {
            Click(sheet->Tab);
            return;
        }
    FAIL() << "no assistant tab " << caption.toStdString();
}

// A double click on the entry, as a hand makes one: press and release, then the second click.
void DoubleClick(TVirtualStringTree* tree, const QModelIndex& entry) {
    ASSERT_TRUE(entry.isValid());
    tree->scrollTo(entry);
    const QPoint at = tree->visualRect(entry).center();
    Click(tree->viewport(), at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

// The menu that pops up from the right click on the entry, and its item clicked.
void RightClickAndChoose(TVirtualStringTree* tree, const QModelIndex& entry, const QString& item) {
    ASSERT_TRUE(entry.isValid());
    tree->scrollTo(entry);
    const QPoint at = tree->visualRect(entry).center();
    Click(tree->viewport(), at);
    QMenu* menu = nullptr;
    const auto opened = [&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->isVisible();
    };
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
    if (!WaitFor(opened, 300)) {
        // The context-menu event the desktop makes of a right click.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &menuEvent);
    }
    ASSERT_TRUE(WaitFor(opened, 3000)) << "the right click opens the entry's menu";
    for (QAction* a : menu->actions())
        if (a->text() == item) {
            ASSERT_TRUE(a->isEnabled()) << item.toStdString() << " is offered";
            Click(menu, menu->actionGeometry(a).center());
            return;
        }
    menu->close();
    FAIL() << "the menu offers no " << item.toStdString();
}

QString InputText(QWidget* input) {
    auto* edit = qobject_cast<QTextEdit*>(input);
    return edit ? edit->toPlainText() : QString();
}

}  // namespace

void UseTheAssistant(Shift& s) {
    ASSERT_NE(s.transcript, nullptr);
    auto* assistant = FindOfClass<TChatAssistantFrame>(s.window.get(), "TChatAssistantFrame");
    ASSERT_NE(assistant, nullptr);
    ASSERT_TRUE(assistant->isVisible()) << "the assistant panes are beside the chat";
    auto* replies = FindOfClass<TFAQFrame>(assistant, "TFAQFrame");
    ASSERT_NE(replies, nullptr);
    HandOutLists(s);
    TVirtualStringTree* replyTree = TreeOf(replies->TitleTreeFrame1);
    ASSERT_TRUE(WaitFor([&] { return EntryOf(replyTree, "Checking").isValid(); }, 10000))
        << "the canned replies arrive in their pane";
    EXPECT_TRUE(EntryOf(replyTree, "Delivery time").isValid()) << "the company's FAQ is in the pane";

    // A canned reply: found by the search, put into the input by a double click, sent.
    Click(replies->SearchBoxFrame->edtSearch);
    TypeKeys("checking parcel");
    ASSERT_TRUE(WaitFor([&] { return !EntryOf(replyTree, "Delivery time").isValid(); }, 3000))
        << "the search leaves only the matching replies";
    const QModelIndex canned = EntryOf(replyTree, "Checking");
    ASSERT_TRUE(canned.isValid()) << "the search finds the canned reply";
    GrabScreen("4a-canned-search");
    DoubleClick(replyTree, canned);
    QWidget* inputFrame = Find(s.window.get(), "VisitorChatInputFrame1");
    QWidget* input = Find(inputFrame, "RichEdit_MsgInput");
    auto* send = Find<QAbstractButton>(inputFrame, "AdvToolButton_SendMsg");
    ASSERT_TRUE(input && send);
    ASSERT_TRUE(WaitFor([&] { return InputText(input).trimmed() == kCannedReply; }, 3000))
        << "the reply is in the input: " << InputText(input).toStdString();
    Click(send);
    ASSERT_TRUE(WaitFor([&] { return SentCount(s.service, kCannedReply) == 1; }, 10000))
        << "the canned reply reached the visitor once";
    s.sentTexts.push_back(kCannedReply);
    EXPECT_TRUE(WaitFor([&] { return PageText(s.transcript).contains(kCannedReply); }, 10000))
        << "the transcript shows the canned reply";

    // An FAQ answer: the search cleared, sent from the entry's menu straight to the visitor.
    Retype(replies->SearchBoxFrame->edtSearch, "delivery");
    QModelIndex faq;
    ASSERT_TRUE(WaitFor(
        [&] {
            faq = EntryOf(replyTree, "Delivery time");
            return faq.isValid();
        },
        3000));
    ASSERT_NO_FATAL_FAILURE(RightClickAndChoose(replyTree, faq, replies->MenuItemSendToVisitor->text()));
    ASSERT_TRUE(WaitFor([&] { return SentCount(s.service, kFaqAnswer) == 1; }, 10000))
        << "the FAQ answer reached the visitor once";
    s.sentTexts.push_back(kFaqAnswer);
    EXPECT_TRUE(WaitFor([&] { return PageText(s.transcript).contains(kFaqAnswer); }, 10000))
        << "the transcript shows the FAQ answer";
    GrabScreen("4b-faq-sent");

    // A link: its tab, the link put into the push line by a double click, pushed by the button.
    ClickTab(assistant->PageControl(), QString::fromUtf8("常用链接"));
    auto* links = FindOfClass<TFULFrame>(assistant, "TFULFrame");
    ASSERT_NE(links, nullptr);
    ASSERT_TRUE(WaitFor([&] { return links->isVisible(); }, 3000)) << "the links pane is in front";
    TVirtualStringTree* linkTree = TreeOf(links->TitleTreeFrame1);
    QModelIndex link;
    ASSERT_TRUE(WaitFor(
        [&] {
            link = EntryOf(linkTree, "Tracking");
            return link.isValid();
        },
        5000))
        << "the company's links are listed";
    DoubleClick(linkTree, link);
    EXPECT_EQ(links->SearchBoxFrame->edtSearch->text().toStdString(), kTrackingLink);
    QAbstractButton* push = links->SearchBoxFrame->btnClear;
    ASSERT_TRUE(WaitFor([&] { return push->isEnabled(); }, 2000)) << "the link can be pushed";
    const size_t pushes = Count(s.service, 306);
    Click(push);
    ASSERT_TRUE(WaitFor([&] { return Count(s.service, 306) > pushes; }, 10000))
        << "the push reached the stand-in";
    EXPECT_EQ(Count(s.service, 306,
                    [&](const auto& r) {
                        return r.Param("visitorID") == s.chatVisitorId && Carries(r, kTrackingLink);
                    }),
              1u)
        << "the link went to the chatting visitor";
    GrabScreen("4c-link-pushed");
    ClickTab(assistant->PageControl(), QString::fromUtf8("常用语"));
}

}  // namespace Quillmead::Vostrel::Day
