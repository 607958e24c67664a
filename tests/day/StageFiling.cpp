// The operator files the chat with a business subject in the real-time pane; a chat that ended
// waits for its evaluation, whose window shows the chat record; a call rings the call-center
// card, is answered there, hangs up and goes to wrap-up. Then (a stage of its own) the operator
// files that chat in the evaluation window, presses the title bar's refresh, which remakes the
// windows, and files as before: a chat that ended since in the new window, the running chat in
// the real-time pane.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QWebEngineView>
#include <algorithm>
#include <string>
#include <vector>

#include "CallCenterCommands.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Controls/ChipFlow.h"
#include "Controls/TCTabSheet.h"
#include "Controls/UnitRingForm.h"
#include "Controls/UnitSelectEx.h"
#include "Controls/UnitZCustomListBoxSas.h"
#include "DayHands.h"
#include "DayScript.h"
#include "Frame/CallCenter/UnitCallCenterFrame.h"
#include "Frame/Evaluation/SubjectChooser.h"
#include "Frame/Evaluation/UnitChatEvaluateFrame.h"
#include "Frame/Evaluation/UnitRTChatEvaluateFrame.h"
#include "Shift.h"
#include "World.h"
#include "agent/BusinessAgent.h"
#include "session/Operator.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel::Day {
namespace {

using testservice::DayScript;

constexpr const char* kFilingRemark = "Parcel 1042 traced, customer informed.";

// The tab of that caption anywhere in the window, clicked where the operator sees it.
void ClickSheet(QWidget* root, const QString& caption) {
    for (TCTabSheet* sheet : root->findChildren<TCTabSheet*>())
        if (sheet->GetFullCaption() == caption && sheet->Tab && sheet->Tab->isVisible()) {
            Click(sheet->Tab);
            return;
        }
    FAIL() << "no visible tab " << caption.toStdString();
}

// The operator's hand on the program's notice boxes, which run loops of their own: each box that
// comes is read and answered with its button.
class NoticeHand {
public:
    QString said;

private:
    LoopHand m_hand{[this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return false;
        for (const char* caption : {"我知道了", "确定", "确认"})
            if (QAbstractButton* b = ButtonNamed(modal, QString::fromUtf8(caption))) {
                for (QLabel* l : modal->findChildren<QLabel*>())
                    if (l->isVisible()) said += l->text() + "\n";
                Click(b);
                break;
            }
        return false;
    }};
};

void FileInTheRealTimePane(Shift& s) {
    ASSERT_NO_FATAL_FAILURE(s.ClickRow(s.chatVisitorName));
    ASSERT_NO_FATAL_FAILURE(ClickSheet(s.window.get(), QString::fromUtf8("业务小结")));
    auto* pane = OfClass<TRTChatEvaluateFrame>(s.window.get(), "TRTChatEvaluateFrame");
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(WaitFor([&] { return pane->isVisible(); }, 3000)) << "the real-time pane is in front";
    ASSERT_TRUE(WaitFor([&] { return pane->button_Submit->isEnabled(); }, 3000))
        << "the running chat can be filed";
    // The subject chooser opens from the pane; the operator picks a subject of the company's.
    Click(pane->labelAddTips);
    TSubjectChooser* chooser = pane->Chooser;
    ASSERT_TRUE(WaitFor([&] { return chooser->panel_Tips->isVisible(); }, 3000)) << "the chooser opens";
    QTreeView* tree = chooser->tree_Tips;
    QModelIndex subject;
    ASSERT_TRUE(WaitFor(
        [&] {
            tree->expandAll();
            const auto hits =
                tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, QString::fromUtf8("发货"),
                                     1, Qt::MatchExactly | Qt::MatchRecursive);
            subject = hits.value(0);
            return subject.isValid();
        },
        5000))
        << "the company's subjects are offered";
    tree->scrollTo(subject);
    Click(tree->viewport(), tree->visualRect(subject).center());
    ASSERT_TRUE(WaitFor([&] { return chooser->awcTips->Count() == 1; }, 3000)) << "the subject is chosen";
    GrabScreen("6a-subject-chosen");
    EXPECT_EQ(LayoutCheck::Check(pane->window()).join("\n").toStdString(), "")
        << "the window with the chooser";
    // The chooser closes from the label that opened it; the grade and the remark follow.
    Click(pane->labelAddTips->isVisible() ? pane->labelAddTips : pane->label_ModifyTip);
    EXPECT_TRUE(WaitFor([&] { return !chooser->panel_Tips->isVisible(); }, 3000)) << "the chooser closes";
    // The grade from the list the select box opens under it.
    const QString firstGrade = pane->cbChatValue->GetText();
    TZCustomListBoxSas* grades = pane->cbChatValue->Button->DropDownList;
    Click(pane->cbChatValue->Button);
    ASSERT_TRUE(WaitFor([&] { return grades->IsShown && grades->ItemRegions.count(2); }, 3000))
        << "the grades are offered";
    GrabScreen("6a-grades");
    Click(grades, grades->ItemRegions.at(2).boundingRect().center().toPoint());
    EXPECT_TRUE(WaitFor([&] { return !grades->IsShown; }, 3000)) << "the list closes";
    EXPECT_NE(pane->cbChatValue->GetText(), firstGrade) << "another grade is chosen";
    Click(pane->advm_Dialogue);
    TypeKeys(kFilingRemark);
    const size_t filed = Count(s.service, 335);
    NoticeHand hand;
    Click(pane->button_Submit);
    ASSERT_TRUE(WaitFor([&] { return Count(s.service, 335) > filed; }, 5000))
        << "the filing reached the stand-in";
    EXPECT_EQ(Count(s.service, 335,
                    [&](const auto& r) {
                        return Carries(r, QString::fromUtf8("发货")) && Carries(r, kFilingRemark) &&
                               !r.Form("msgid").empty();
                    }),
              1u)
        << "the stand-in received the chat's subject and remark";
    EXPECT_TRUE(WaitFor([&] { return hand.said.contains(QString::fromUtf8("保存成功")); }, 5000))
        << "the operator is told: " << hand.said.toStdString();
    GrabScreen("6b-filed");
}

// A short chat that ends waits for its evaluation; the evaluation window shows its record.
void EvaluateAnEndedChat(Shift& s) {
    auto& visitors = s.service.GetWorld().Visitors();
    const std::string tom = DayScript::kBrowsingVisitor;
    const std::string op = s.agent && s.agent->LoginOperator ? s.agent->LoginOperator->id : "op-alice";
    ASSERT_TRUE(visitors.Wait(tom));
    ASSERT_TRUE(visitors.StartChat(tom, op, "Do you ship to Portland?"));
    ASSERT_TRUE(WaitFor(
        [&] {
            const int row = s.RowOf("Tom Day");
            return row >= 0 && s.ShownRows().find("Tom Day") != std::string::npos;
        },
        10000));
    ASSERT_TRUE(visitors.Say(tom, "Thanks, that is all."));
    ASSERT_TRUE(WaitFor([&] { return PollBrought(s.service, "Thanks, that is all."); }, 10000))
        << "the poll brings her message before she leaves";
    ASSERT_TRUE(visitors.Leave(tom));
    QWidget* toolbar = Find(s.window.get(), "TVisitorChatToolbarFrame1");
    auto* evaluate = Find<QAbstractButton>(toolbar, "btnEvaluateChat");
    ASSERT_NE(evaluate, nullptr);
    ASSERT_TRUE(WaitForRound([&] { return evaluate->isEnabled(); }, 10000, s.ToolbarRoundMs()))
        << "the ended chat waits for its evaluation: " << evaluate->toolTip().toStdString();
    auto* action = Find<QAction>(toolbar, "ActionEvaluateChat");
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->toolTip().contains("(1)") || action->text().contains("(1)"))
        << "the toolbar counts it: " << action->text().toStdString() << " / "
        << action->toolTip().toStdString();
    Click(evaluate);
    QWidget* form = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            form = TopLevelOf("TChatEvaluateForm");
            return form != nullptr;
        },
        5000))
        << "the evaluation window opens";
    auto* record = Find<QWebEngineView>(Find(form, "chromeChat"));
    if (!record) record = Find<QWebEngineView>(form);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(WaitFor(
        [&] {
            const QString shown = PageText(record);
            return shown.contains("Do you ship to Portland?") && shown.contains("Thanks, that is all.");
        },
        15000))
        << "the window's chat record renders the chat; it shows:\n"
        << PageText(record).toStdString();
    auto* subjects = Find<QTreeView>(form, "tree_Tips");
    ASSERT_NE(subjects, nullptr);
    // Filled the program's pause after the window's subject refresh.
    EXPECT_TRUE(WaitOutPeriod([&] { return subjects->model() && subjects->model()->rowCount() > 0; }, 3000,
                              AppConfig::GetGeneralConfig()->SubjectFillPauseMs))
        << "the window lists the company's subjects to choose from";
    GrabWhenDrawn("6c-evaluation-window");
    EXPECT_EQ(LayoutCheck::Check(form).join("\n").toStdString(), "") << "the evaluation window";
    Click(Find(form, "btnClose"));
    EXPECT_TRUE(WaitFor([&] { return !form->isVisible(); }, 3000)) << "the window closes";
    // Back to the chat of the day.
    ASSERT_NO_FATAL_FAILURE(s.ClickRow(s.chatVisitorName));
}

// The script calls the call-center page reported, as "name args-json".
std::vector<std::string> PageCalls(const Shift& s) {
    std::vector<std::string> out;
    for (const auto& r : s.service.Requests())
        if (r.path == "/callcenter/seen") out.push_back(r.Param("call") + " " + r.Param("args"));
    return out;
}

bool PageWasCalled(const Shift& s, const std::string& name) {
    for (const std::string& c : PageCalls(s))
        if (c.rfind(name + " ", 0) == 0) return true;
    return false;
}

// Clicks the page's button of that id where the operator sees it.
void ClickPageButton(QWebEngineView* view, const char* id) {
    QPoint at;
    bool done = false;
    view->page()->runJavaScript(
        QStringLiteral("(function(){var b=document.getElementById('%1');if(!b)return [];"
                       "var r=b.getBoundingClientRect();return [r.x+r.width/2, r.y+r.height/2];})()")
            .arg(QLatin1String(id)),
        [&](const QVariant& v) {
            const QVariantList l = v.toList();
            if (l.size() == 2) at = QPoint(l[0].toInt(), l[1].toInt());
            done = true;
        });
    ASSERT_TRUE(WaitFor([&] { return done; }, 5000));
    ASSERT_FALSE(at.isNull()) << "the page has no button " << id;
    QWidget* surface = view->focusProxy() ? view->focusProxy() : view;
    Click(surface, at);
}

// While the card rings the operator opens the title bar's main menu where the card stands: the
// menu stays above the card while its ring time goes on, and closes with Escape. The card rings
// in the lower right corner; the operator has put it up under the menu's button (a drag the
// window manager does with the pointer), where it stays.
void TheMainMenuStandsAboveTheRingingCard(Shift& s, TRingForm* ring) {
    QWidget* bar = Find(s.window.get(), "TMainTitlebarFrame1");
    auto* item = Find<QAction>(bar, "MenuItemSet");
    ASSERT_NE(item, nullptr);
    auto* menuButton = Find<QAbstractButton>(bar, "btnMainMenu");
    ASSERT_NE(menuButton, nullptr);
    const QRect desk = ring->screen()->availableGeometry();
    const QPoint under = menuButton->mapToGlobal(QPoint(0, menuButton->height()));
    ring->move(std::clamp(under.x() - ring->width() / 2, desk.left(), desk.right() + 1 - ring->width()),
               under.y());
    ASSERT_TRUE(WaitFor([&] { return ring->pos().y() == under.y(); }, 3000));
    Settle(100);
    ASSERT_EQ(ring->pos().y(), under.y()) << "the card stays where it was put";
    Click(menuButton);
    QMenu* menu = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (QMenu* m : bar->findChildren<QMenu*>())
                if (m->isVisible() && m->actions().contains(item)) menu = m;
            return menu != nullptr && !menu->actionGeometry(item).isEmpty();
        },
        5000))
        << "the main menu opens";
    const QRect card(ring->mapToGlobal(QPoint(0, 0)), ring->size());
    const QRect shared = QRect(menu->mapToGlobal(QPoint(0, 0)), menu->size()).intersected(card);
    ASSERT_FALSE(shared.isEmpty()) << "the menu opens where the card stands";
    // A tick of the pane's ring time, at which the pane shows the card again (the day's card ticks
    // ten times a second).
    auto* pane = OfClass<TCallCenterFrame>(s.window.get(), "TCallCenterFrame");
    ASSERT_NE(pane, nullptr);
    int ticks = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&pane->TimerInRingForm, &QTimer::timeout, [&ticks] { ++ticks; });
    const bool ticked = WaitOutPeriod([&] { return ticks >= 1; }, 5000, TRingForm::StepMs(1000));
    QObject::disconnect(counting);
    ASSERT_TRUE(ticked) << "the card's ring time goes on";
    EXPECT_TRUE(ring->isVisible()) << "the card still rings";
    // What the tick might do to the card's place in the stack reaches the screen, if anything.
    Settle(50);
    GrabScreen("6d-main-menu-over-the-card");
    EXPECT_TRUE(ScreenShows(menu, menu->mapFromGlobal(shared.center()))) << "the menu stands above the card";
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return !menu->isVisible(); }, 3000)) << "the menu closes";
}

// A call rings the call-center card; the operator answers on the card, hangs up on the
// call-center page and the seat goes to wrap-up.
void TakeACall(Shift& s) {
    QWidget* callPanel = Find(s.window.get(), "PanelCallCenter");
    auto* callPage = Find<QWebEngineView>(callPanel);
    ASSERT_NE(callPage, nullptr) << "the seat's call-center page is there";
    // The page names its calls in its title once it runs.
    ASSERT_TRUE(WaitFor([&] { return callPage->title().startsWith("c"); }, 15000))
        << "the call-center page is ready: " << callPage->url().toString().toStdString();
    // The page asked for the seat's login when it loaded; the program gave it the seat.
    EXPECT_TRUE(WaitFor(
        [&] { return PageText(callPage).contains(QString::fromUtf8("已登录 ") + DayScript::kSeat); }, 5000))
        << "the seat is logged in: " << PageText(callPage).toStdString();
    EXPECT_TRUE(WaitFor(
        [&] {
            for (const std::string& c : PageCalls(s))
                if (c.rfind("autoLogin ", 0) == 0)
                    return c.find(std::string("\"") + DayScript::kSeat + "\"") != std::string::npos;
            return false;
        },
        5000))
        << "the login names the seat";
    testservice::CallCenterCommands::QueueEvent("ring", "1", 0);
    QWidget* card = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            card = TopLevelOf("TRingForm");
            return card && !static_cast<TRingForm*>(card)->Sliding();
        },
        10000))
        << "the call rings the card";
    auto* ring = static_cast<TRingForm*>(card);
    EXPECT_EQ(ring->MainLine().toStdString(), "张先生") << "the card names the caller";
    GrabScreen("6d-call-rings");
    EXPECT_EQ(LayoutCheck::Check(ring).join("\n").toStdString(), "") << "the ring card";
    ring->grab().save(OutputFolder() + "/6d-ring-card.png");
    EXPECT_TRUE(ScreenShows(ring, ring->rect().center())) << "the ring card stands above the main window";
    ASSERT_NO_FATAL_FAILURE(TheMainMenuStandsAboveTheRingingCard(s, ring));
    Click(ring, ring->ButtonRect(TRingForm::Answer).center());
    ASSERT_TRUE(WaitFor([&] { return PageWasCalled(s, "sipLink"); }, 5000))
        << "the card's answer reached the seat";
    EXPECT_TRUE(WaitFor([&] { return !ring->isVisible(); }, 5000)) << "the card goes once answered";
    ASSERT_TRUE(WaitFor([&] { return callPage->isVisible(); }, 5000)) << "the call page comes to the front";
    EXPECT_TRUE(WaitFor([&] { return PageText(callPage).contains(QString::fromUtf8("通话中")); }, 5000))
        << "the seat talks: " << PageText(callPage).toStdString();
    GrabWhenDrawn("6e-call-talking");
    ASSERT_NO_FATAL_FAILURE(ClickPageButton(callPage, "hangUp"));
    EXPECT_TRUE(WaitFor([&] { return PageText(callPage).contains(QString::fromUtf8("整理中")); }, 5000))
        << "the seat is in wrap-up: " << PageText(callPage).toStdString();
    GrabWhenDrawn("6f-call-wrap-up");
    ASSERT_NO_FATAL_FAILURE(ClickPageButton(callPage, "wrapEnd"));
    EXPECT_TRUE(WaitFor([&] { return PageText(callPage).contains(QString::fromUtf8("空闲")); }, 5000))
        << "the wrap-up ends: " << PageText(callPage).toStdString();
}

}  // namespace

void FileTheChat(Shift& s) {
    ASSERT_NE(s.grid, nullptr);
    ASSERT_NO_FATAL_FAILURE(s.OpenPage("在线对话", "PanelVisitor"));
    ASSERT_NO_FATAL_FAILURE(FileInTheRealTimePane(s));
    ASSERT_NO_FATAL_FAILURE(EvaluateAnEndedChat(s));
    ASSERT_NO_FATAL_FAILURE(TakeACall(s));
}

// ---- Filing after the title bar's refresh

namespace {

constexpr const char* kRefiledRemark = " Refiled after the refresh.";

// Ticks the company's subject in the chooser's tree where the operator sees it.
void TickSubject(TSubjectChooser* chooser, const QString& name) {
    QTreeView* tree = chooser->tree_Tips;
    QModelIndex subject;
    ASSERT_TRUE(WaitFor(
        [&] {
            tree->expandAll();
            const auto hits = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                   Qt::MatchExactly | Qt::MatchRecursive);
            subject = hits.value(0);
            return subject.isValid();
        },
        5000))
        << "the company's subjects are offered";
    tree->scrollTo(subject);
    const int chosen = chooser->awcTips->Count();
    Click(tree->viewport(), tree->visualRect(subject).center());
    ASSERT_TRUE(WaitFor([&] { return chooser->awcTips->Count() == chosen + 1; }, 3000))
        << "the subject is chosen";
}

// The evaluation windows there are now, shown or not.
std::vector<QPointer<QWidget>> EvaluationWindows() {
    std::vector<QPointer<QWidget>> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TChatEvaluateForm")) out.emplace_back(w);
    return out;
}

// The chat that waits alone is filed in the evaluation window the toolbar's button opens, once
// the window shows its record (the visitor's last words `said`) and has filled its fields: a
// company subject, a summary where the window asks for one, confirm. The stand-in receives the
// filing; the window closes, nothing being left to file, and the toolbar's counter clears.
void FileTheWaitingChat(Shift& s, const std::string& chatId, const QString& said, const QString& grab) {
    QWidget* toolbar = Find(s.window.get(), "TVisitorChatToolbarFrame1");
    auto* evaluate = Find<QAbstractButton>(toolbar, "btnEvaluateChat");
    ASSERT_NE(evaluate, nullptr);
    ASSERT_TRUE(WaitForRound([&] { return evaluate->isEnabled(); }, 10000, s.ToolbarRoundMs()))
        << "the chat waits for its evaluation";
    Click(evaluate);
    QWidget* form = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            form = TopLevelOf("TChatEvaluateForm");
            return form != nullptr;
        },
        5000))
        << "the evaluation window opens";
    auto* record = Find<QWebEngineView>(form);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(WaitFor([&] { return PageText(record).contains(said); }, 15000))
        << "the window shows the chat's record; it shows:\n"
        << PageText(record).toStdString();
    auto* fields = OfClass<TChatEvaluateFrame>(form, "TChatEvaluateFrame");
    ASSERT_NE(fields, nullptr);
    EXPECT_TRUE(WaitOutPeriod([&] { return !fields->tmrFlushTreeNode->isActive(); }, 3000,
                              AppConfig::GetGeneralConfig()->SubjectFillPauseMs))
        << "the window fills its fields for the chat";
    ASSERT_NO_FATAL_FAILURE(TickSubject(fields->Chooser, QString::fromUtf8("发货")));
    if (fields->MemoSummary->isVisible()) {
        Click(fields->MemoSummary);
        TypeKeys("Asked about shipping.");
    }
    GrabScreen(grab + "-window");
    EXPECT_EQ(LayoutCheck::Check(form).join("\n").toStdString(), "") << "the evaluation window";
    Click(Find(form, "btnConfirm"));
    ASSERT_TRUE(WaitFor(
        [&] {
            return Count(s.service, 335, [&](const auto& r) {
                       return r.Form("msgid") == chatId && Carries(r, QString::fromUtf8("发货"));
                   }) == 1;
        },
        5000))
        << "the chat's filing reached the stand-in";
    EXPECT_TRUE(WaitFor([&] { return !form->isVisible(); }, 5000))
        << "nothing is left to file: the window closes";
    EXPECT_TRUE(WaitForRound([&] { return !evaluate->isEnabled(); }, 5000, s.ToolbarRoundMs()))
        << "the filed chat left the waiting list: " << evaluate->toolTip().toStdString();
    GrabScreen(grab);
}

// A visitor chats with the operator and leaves: the chat ends and waits for its evaluation. The
// stand-in's id of the chat.
std::string ChatThatEnds(Shift& s) {
    auto& visitors = s.service.GetWorld().Visitors();
    const std::string ben = DayScript::kLateVisitor;
    const std::string op = s.agent && s.agent->LoginOperator ? s.agent->LoginOperator->id : "op-alice";
    const auto profile = s.service.GetWorld().Script().CatalogueVisitor(ben);
    EXPECT_TRUE(profile.has_value());
    if (!profile) return {};
    EXPECT_TRUE(visitors.Arrive(*profile));
    EXPECT_TRUE(visitors.Wait(ben));
    EXPECT_TRUE(visitors.StartChat(ben, op, "Is the white teapot in stock?"));
    EXPECT_TRUE(WaitFor([&] { return s.RowOf("Ben Day") >= 0; }, 10000)) << "his chat is listed:\n"
                                                                         << s.ShownRows();
    EXPECT_TRUE(visitors.Say(ben, "Thanks, I will order it."));
    EXPECT_TRUE(WaitFor([&] { return PollBrought(s.service, "Thanks, I will order it."); }, 10000))
        << "the poll brings his message before he leaves";
    EXPECT_TRUE(visitors.Leave(ben));
    const auto ended = visitors.EndedChats(ben);
    return ended.empty() ? std::string() : ended.back().chatId;
}

// The running chat is filed again in the real-time pane, with a line added to its remark; the
// operator is told "保存成功".
void FileTheRunningChatAgain(Shift& s) {
    ASSERT_NO_FATAL_FAILURE(s.ClickRow(s.chatVisitorName));
    ASSERT_NO_FATAL_FAILURE(ClickSheet(s.window.get(), QString::fromUtf8("业务小结")));
    auto* pane = OfClass<TRTChatEvaluateFrame>(s.window.get(), "TRTChatEvaluateFrame");
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(WaitFor([&] { return pane->isVisible() && pane->button_Submit->isEnabled(); }, 3000))
        << "the running chat can be filed";
    if (pane->Chooser->awcTips->Count() == 0) {
        Click(pane->labelAddTips);
        ASSERT_TRUE(WaitFor([&] { return pane->Chooser->panel_Tips->isVisible(); }, 3000))
            << "the chooser opens";
        ASSERT_NO_FATAL_FAILURE(TickSubject(pane->Chooser, QString::fromUtf8("发货")));
        Click(pane->label_ModifyTip->isVisible() ? pane->label_ModifyTip : pane->labelAddTips);
        EXPECT_TRUE(WaitFor([&] { return !pane->Chooser->panel_Tips->isVisible(); }, 3000))
            << "the chooser closes";
    }
    Click(pane->advm_Dialogue);
    Key(Qt::Key_End, Qt::ControlModifier);
    TypeKeys(kRefiledRemark);
    const size_t filed = Count(s.service, 335);
    NoticeHand hand;
    Click(pane->button_Submit);
    ASSERT_TRUE(WaitFor([&] { return Count(s.service, 335) > filed; }, 5000))
        << "the filing reached the stand-in";
    EXPECT_EQ(Count(s.service, 335,
                    [&](const auto& r) {
                        return Carries(r, QString(kRefiledRemark).trimmed()) && Carries(r, kFilingRemark);
                    }),
              1u)
        << "the stand-in received the remark with its added line";
    EXPECT_TRUE(WaitFor([&] { return hand.said.contains(QString::fromUtf8("保存成功")); }, 5000))
        << "the operator is told: " << hand.said.toStdString();
    GrabScreen("6i-refiled-in-the-pane");
}

}  // namespace

void FileAfterARefresh(Shift& s) {
    ASSERT_NE(s.grid, nullptr);
    ASSERT_NO_FATAL_FAILURE(s.OpenPage("在线对话", "PanelVisitor"));
    // The chat that ended earlier in the day waits still.
    const auto tomChats = s.service.GetWorld().Visitors().EndedChats(DayScript::kBrowsingVisitor);
    ASSERT_FALSE(tomChats.empty());
    ASSERT_NO_FATAL_FAILURE(
        FileTheWaitingChat(s, tomChats.back().chatId, "Thanks, that is all.", "6g-filed-before-the-refresh"));
    // The title bar's refresh remakes the evaluation windows.
    const std::vector<QPointer<QWidget>> before = EvaluationWindows();
    ASSERT_FALSE(before.empty());
    auto* refresh = Find<QAbstractButton>(Find(s.window.get(), "TMainTitlebarFrame1"), "btnRefresh");
    ASSERT_NE(refresh, nullptr);
    Click(refresh);
    EXPECT_TRUE(WaitFor(
        [&] { return std::none_of(before.begin(), before.end(), [](const auto& w) { return !w.isNull(); }); },
        5000))
        << "the refresh remade the evaluation windows";
    ASSERT_TRUE(WaitFor([&] { return !EvaluationWindows().empty(); }, 5000))
        << "new evaluation windows stand by";
    // A chat that ends now is filed in the new window.
    const std::string benChat = ChatThatEnds(s);
    ASSERT_FALSE(benChat.empty());
    ASSERT_NO_FATAL_FAILURE(
        FileTheWaitingChat(s, benChat, "Thanks, I will order it.", "6h-filed-after-the-refresh"));
    ASSERT_NO_FATAL_FAILURE(FileTheRunningChatAgain(s));
}

}  // namespace Quillmead::Vostrel::Day
