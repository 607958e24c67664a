// In the chat the operator answers from the assistant panes beside it: a canned reply and an FAQ
// answer, a pushed link; the AI polishes a text and the text correction's suggestion is taken; the
// AI button's assistant page follows the visitor the operator selects.

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>
#include <string>

#include "AI/UnitAiCorrectTooltipForm.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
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
#include "ui/LayoutCheck.h"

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
    // The hand's mouse events go to the widget directly, not through its window as the
    // desktop's do, so the context-menu event the window makes of a right click is sent with it.
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &menuEvent);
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

// The visible top-level window of that name (a card or a window of its own), or null.
QWidget* TopLevelNamed(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name)) return w;
    return nullptr;
}

QWidget* CorrectionCard() {
    return TopLevelNamed("AiCorrectTooltipForm");
}

QString InputText(QWidget* input) {
    auto* edit = qobject_cast<QTextEdit*>(input);
    return edit ? edit->toPlainText() : QString();
}

}  // namespace

void UseTheAi(Shift& s);
void TheAiPageFollowsTheVisitor(Shift& s);

void UseTheAssistant(Shift& s) {
    ASSERT_NE(s.transcript, nullptr);
    auto* assistant = OfClass<TChatAssistantFrame>(s.window.get(), "TChatAssistantFrame");
    ASSERT_NE(assistant, nullptr);
    ASSERT_TRUE(assistant->isVisible()) << "the assistant panes are beside the chat";
    auto* replies = OfClass<TFAQFrame>(assistant, "TFAQFrame");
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
    EXPECT_EQ(LayoutCheck::Check(s.window.get()).join("\n").toStdString(), "") << "the window with the panes";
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
        5000));
    ASSERT_NO_FATAL_FAILURE(RightClickAndChoose(replyTree, faq, replies->MenuItemSendToVisitor->text()));
    ASSERT_TRUE(WaitFor([&] { return SentCount(s.service, kFaqAnswer) == 1; }, 10000))
        << "the FAQ answer reached the visitor once";
    s.sentTexts.push_back(kFaqAnswer);
    EXPECT_TRUE(WaitFor([&] { return PageText(s.transcript).contains(kFaqAnswer); }, 10000))
        << "the transcript shows the FAQ answer";
    GrabScreen("4b-faq-sent");

    // A link: its tab, the link put into the push line by a double click, pushed by the button.
    ClickTab(assistant->PageControl(), QString::fromUtf8("常用链接"));
    auto* links = OfClass<TFULFrame>(assistant, "TFULFrame");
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
    ASSERT_NO_FATAL_FAILURE(UseTheAi(s));
    ASSERT_NO_FATAL_FAILURE(TheAiPageFollowsTheVisitor(s));
}

void UseTheAi(Shift& s) {
    // The operator's own AI settings, as the service hands them out: text correction on.
    const std::string op = s.agent && s.agent->LoginOperator ? s.agent->LoginOperator->id : "op-alice";
    s.service.GetWorld().Sessions().QueueToOperator(
        op, MsgElement(8263).Attr("configType", "2029").Text("{\"textCorrectEnable\":\"1\"}"));
    ASSERT_TRUE(WaitFor([&] { return s.agent->PersonalAISettings().textCorrectionEnabled; }, 5000))
        << "the next poll brought the settings";
    QWidget* inputFrame = Find(s.window.get(), "VisitorChatInputFrame1");
    auto* input = qobject_cast<QTextEdit*>(Find(inputFrame, "RichEdit_MsgInput"));
    auto* send = Find<QAbstractButton>(inputFrame, "AdvToolButton_SendMsg");
    auto* polish = Find<QToolButton>(inputFrame, "SpeedButtonAiBeautify");
    ASSERT_TRUE(input && send && polish);
    ASSERT_TRUE(polish->isVisible()) << "the input offers AI polishing";

    // Text correction marks the misspelt word while the operator types; a click on it shows the
    // suggestion, a click on the suggestion takes it.
    const QString typed = QString("You will %1 it tomorrow.").arg(DayScript::kMisspelt);
    const size_t asked = Count(s.service, 3125);
    Click(input);
    TypeKeys(typed);
    // The text goes once the typing has paused for the program's period.
    const GeneralConfig* general = AppConfig::GetGeneralConfig();
    ASSERT_TRUE(WaitOutPeriod(
        [&] {
            return Count(s.service, 3125, [](const auto& r) { return r.Param("ty") == "correct"; }) > 0 &&
                   Count(s.service, 3125) > asked;
        },
        5000, general->TextCorrectPauseMs))
        << "the typed text went for correction";
    const int at = static_cast<int>(typed.indexOf(DayScript::kMisspelt)) + 2;
    // The answer marks the word in a colour of its own: the operator clicks it once it shows so.
    const auto colourAt = [&](int position) {
        QTextCursor c(input->document());
        c.setPosition(position);
        return c.charFormat().foreground().color();
    };
    EXPECT_TRUE(WaitFor([&] { return colourAt(at) != colourAt(1); }, 5000)) << "the misspelt word is marked";
    QWidget* card = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            QTextCursor inside(input->document());
            inside.setPosition(at);
            Click(input->viewport(), input->cursorRect(inside).center());
            // The card shows the program's pause after the click.
            WaitOutPeriod([&] { return (card = CorrectionCard()) != nullptr; }, 600,
                          general->CorrectTipDelayMs);
            return card != nullptr;
        },
        8000))
        << "a click on the marked word shows the suggestion";
    auto* suggestion = static_cast<TAiCorrectTooltipForm*>(card);
    EXPECT_EQ(suggestion->SuggestionLines().join("").toStdString(), DayScript::kCorrected);
    GrabScreen("4d-correction-suggested");
    EXPECT_EQ(LayoutCheck::Check(suggestion).join("\n").toStdString(), "") << "the suggestion card";
    Click(suggestion, suggestion->AcceptArea().center());
    const QString corrected = QString(typed).replace(DayScript::kMisspelt, DayScript::kCorrected);
    ASSERT_TRUE(WaitFor([&] { return input->toPlainText() == corrected; }, 3000))
        << "the suggestion replaced the word: " << input->toPlainText().toStdString();
    EXPECT_FALSE(suggestion->isVisible()) << "the card closed";

    // AI polishing: the menu's "more formal" polishing; the answer replaces the input's text.
    const size_t polishes = Count(s.service, 3125, [](const auto& r) { return r.Param("ty") == "polish"; });
    // The menu runs its own loop: the hand picks the item once the menu is up and laid out.
    LoopHand menuHand([] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return false;
        int seen = 0;
        for (QAction* a : menu->actions())
            if (a->text() == QString::fromUtf8("更正式") && seen++ == 1) {
                if (menu->actionGeometry(a).isEmpty()) return false;
                Click(menu, menu->actionGeometry(a).center());
                return true;
            }
        menu->close();
        return true;
    });
    Click(polish);
    ASSERT_TRUE(WaitFor(
        [&] {
            return Count(s.service, 3125, [](const auto& r) { return r.Param("ty") == "polish"; }) > polishes;
        },
        5000))
        << "the polishing request reached the stand-in";
    menuHand.Stop();
    EXPECT_EQ(Count(s.service, 3125,
                    [&](const auto& r) {
                        return r.Param("ty") == "polish" && r.Param("polishType") == "2" &&
                               r.Param("visitorID") == s.chatVisitorId && Carries(r, corrected);
                    }),
              1u)
        << "the polishing asked for the chat's corrected text, more formal";
    const QString polished = "Dear visitor, " + corrected;
    ASSERT_TRUE(WaitFor([&] { return input->toPlainText() == polished && input->isEnabled(); }, 10000))
        << "the polished text is in the input: " << input->toPlainText().toStdString();
    GrabScreen("4e-polished");
    Click(send);
    ASSERT_TRUE(WaitFor([&] { return SentCount(s.service, polished) == 1; }, 10000))
        << "the polished text reached the visitor once";
    s.sentTexts.push_back(polished);
    EXPECT_TRUE(WaitFor([&] { return PageText(s.transcript).contains(polished); }, 10000))
        << "the transcript shows the polished text";
}

void TheAiPageFollowsTheVisitor(Shift& s) {
    QWidget* button = Find(s.window.get(), "AiButton");
    ASSERT_NE(button, nullptr) << "the service offers the AI assistant";
    ASSERT_TRUE(button->isVisible());
    const size_t opened = Count(s.service, 3133, [](const auto& r) { return r.Param("openAI") == "1"; });
    Click(button);
    QWidget* form = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            form = TopLevelNamed("AiForm");
            return form != nullptr;
        },
        5000))
        << "the AI button opens the assistant";
    EXPECT_TRUE(WaitFor(
        [&] {
            return Count(s.service, 3133, [](const auto& r) { return r.Param("openAI") == "1"; }) > opened;
        },
        5000))
        << "the service was told the assistant opened";
    auto* page = Find<QWebEngineView>(form);
    ASSERT_NE(page, nullptr);
    const auto shows = [&](const std::string& vid) {
        return PageText(
                   page,
                   "document.getElementById('visitor') ? document.getElementById('visitor').innerText : ''")
            .contains(QString::fromStdString("当前访客：" + vid));
    };
    ASSERT_TRUE(WaitFor([&] { return shows(s.chatVisitorId); }, 15000))
        << "the assistant page shows the chatting visitor: " << PageText(page).toStdString();
    GrabScreen("4f-ai-page");
    EXPECT_EQ(LayoutCheck::Check(form).join("\n").toStdString(), "") << "the assistant window";
    // Another visitor's row and back: the page follows.
    ASSERT_NO_FATAL_FAILURE(s.ClickRow(QString::fromUtf8("李明")));
    EXPECT_TRUE(WaitFor([&] { return shows(DayScript::kSecondVisitor); }, 10000))
        << "the page follows the selected visitor: " << PageText(page).toStdString();
    GrabScreen("4g-ai-page-other-visitor");
    ASSERT_NO_FATAL_FAILURE(s.ClickRow(s.chatVisitorName));
    EXPECT_TRUE(WaitFor([&] { return shows(s.chatVisitorId); }, 10000))
        << "the page follows back to the chat: " << PageText(page).toStdString();
    // The clicks in the main window put the assistant behind it: the button brings it to the
    // front, and its next click closes it.
    Click(button);
    EXPECT_TRUE(WaitFor([&] { return form->isVisible() && form->isActiveWindow(); }, 5000))
        << "the button brings the covered assistant to the front";
    GrabScreen("4h-ai-page-in-front-again");
    Click(button);
    EXPECT_TRUE(WaitFor([&] { return !form->isVisible(); }, 5000)) << "the assistant closes";
}

}  // namespace Quillmead::Vostrel::Day
