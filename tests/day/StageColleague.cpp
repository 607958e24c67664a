// A colleague writes: the operator chat opens from its notification bubble and the operator
// answers with a screen capture; Anna's chat goes to the colleague, who accepts it; then the
// operator takes the colleague's chat with Li over by monitoring and intercepting it.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "ColleagueCommands.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCTabSheet.h"
#include "Controls/UnitZCustomListBoxEx.h"
#include "DayDesk.h"
#include "DayHands.h"
#include "DayScript.h"
#include "Shift.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel::Day {

using testservice::DayScript;

namespace {

// The visible notification bubble whose drawn title carries the text.
TCustomMessageBox* BubbleTitled(const QString& text) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<TCustomMessageBox*>(w);
        if (box && box->isVisible() && !box->IsDialogKind() && box->DrawnTitle().contains(text)) return box;
    }
    return nullptr;
}

// Whether the widget is of the class (named without its namespace).
bool IsA(const QWidget* w, const char* className) {
    const QString name = QString::fromLatin1(w->metaObject()->className());
    return name == QLatin1String(className) || name.endsWith(QStringLiteral("::") + QLatin1String(className));
}

// The visible top-level window of the class.
QWidget* WindowNamed(const char* className) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && IsA(w, className)) return w;
    return nullptr;
}

// A grab of the screen once what changed has been drawn, marked with the step's name.
void Shot(const QString& name) {
    GrabWhenDrawn(name);
    Mark(name.toUtf8().constData());
}

// Presses the left button at `from`, moves to `to` in steps, as a hand drags, and lets go.
void Drag(QWidget* w, QPoint from, QPoint to) {
    PointerTo(w, from);
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(w, from + (to - from) * i / 4);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
}

// The grid row of the visitor, clicked as the operator selects it.
void SelectRow(Shift& s, const QString& name) {
    s.ClickRow(name);
}

// The operator answers the colleague in the operator chat, with a text and a capture of the screen.
void AnswerWithCapture(Shift& s, QWidget* opChat, QWebEngineView* page) {
    auto* input = qobject_cast<QTextEdit*>(Find(opChat, "RichEdit_OP_SendMsg"));
    auto* capture = Find<QAbstractButton>(opChat, "SpeedButtonMakeScreenshot");
    ASSERT_TRUE(input && capture);
    Click(input);
    TypeKeys("Yes, I will pass her to you. Her order:");
    // The capture button's left part captures (its arrow opens the options). The first try is
    // given up with Escape: nothing goes into the input.
    const QPoint captureAt(capture->width() / 4, capture->height() / 2);
    // What the capture shows of the desk under the program: on a person's plain desktop the
    // wallpaper lies on a window of the day's own until the capture is taken.
    std::optional<DeskBackdrop> backdrop;
    if (const char* display = std::getenv("DISPLAY"); display && DemoDay())
        backdrop.emplace(display);
    else if (display)
        PaintWallpaper(display);
    {
        PausePeriod hidePause(Shift::CaptureHidePauseMs());
        LoopHand hand([&] {
            QWidget* form = WindowNamed("TScreenCaptureForm");
            if (!form) return false;
            hidePause.Seen(!s.window->isVisible());
            if (!form->isActiveWindow()) return false;
            Shot("5b-capture-window");
            QTest::keyClick(form, Qt::Key_Escape);
            return true;
        });
        Click(capture, captureAt);
        EXPECT_TRUE(hand.Done()) << "the capture window came up and went with Escape";
    }
    EXPECT_EQ(input->toHtml().count("<img"), 0) << "a capture given up puts nothing in the input";
    // Then a region is dragged out over the chat and taken with a double click inside it.
    QSize region;
    {
        PausePeriod hidePause(Shift::CaptureHidePauseMs());
        LoopHand hand([&] {
            QWidget* form = WindowNamed("TScreenCaptureForm");
            if (!form) return false;
            hidePause.Seen(!s.window->isVisible());
            if (!form->isActiveWindow()) return false;
            const QPoint from = form->mapFromGlobal(page->mapToGlobal(QPoint(20, 10)));
            const QPoint to = from + QPoint(420, 90);
            Drag(form, from, to);
            QWidget* frame = nullptr;
            for (QWidget* child : form->findChildren<QWidget*>())
                if (child->isVisible() && IsA(child, "TCaptureFrame")) frame = child;
            if (!frame) {
                ADD_FAILURE() << "no frame around the dragged region";
                QTest::keyClick(form, Qt::Key_Escape);
                return true;
            }
            region = QSize(to.x() - from.x(), to.y() - from.y());
            Shot("5c-capture-region");
            QTest::mouseDClick(frame, Qt::LeftButton, {}, frame->rect().center());
            return true;
        });
        Click(capture, captureAt);
        ASSERT_TRUE(hand.Done()) << "the capture window came up";
    }
    EXPECT_FALSE(WindowNamed("TScreenCaptureForm")) << "the capture window closed with the double click";
    ASSERT_TRUE(WaitFor([&] { return input->toHtml().count("<img") == 1; }, 3000))
        << "the capture is in the input: " << input->toHtml().toStdString();
    EXPECT_TRUE(input->toPlainText().startsWith("Yes, I will pass her to you. Her order:"))
        << "the text typed before stays: " << input->toPlainText().toStdString();
    const size_t before = s.service.RequestCount();
    Click(Find(opChat, "OPSendButton"));
    const auto sent = [&](int cmd, const QString& text) {
        const auto all = s.service.Requests();
        for (size_t i = before; i < all.size(); ++i)
            if (all[i].cmd == cmd && (text.isEmpty() || Carries(all[i], text))) return true;
        return false;
    };
    // The picture uploaded is the dragged region (inside its frame's border).
    QSize uploadedSize;
    const auto uploaded = [&] {
        const auto all = s.service.Requests();
        for (size_t i = before; i < all.size(); ++i)
            if (all[i].path == "/FileServer/upload" && !all[i].files.empty()) {
                uploadedSize =
                    QSize(std::stoi("0" + all[i].Param("width")), std::stoi("0" + all[i].Param("height")));
                return true;
            }
        return false;
    };
    EXPECT_TRUE(WaitFor(uploaded, 10000)) << "the capture was uploaded to the file server";
    EXPECT_TRUE(uploadedSize.width() <= region.width() && uploadedSize.width() >= region.width() - 8 &&
                uploadedSize.height() <= region.height() && uploadedSize.height() >= region.height() - 8)
        << "the capture is the dragged region: " << uploadedSize.width() << "x" << uploadedSize.height()
        << " of " << region.width() << "x" << region.height();
    ASSERT_TRUE(WaitFor([&] { return sent(305, "Yes, I will pass her to you. Her order:"); }, 10000))
        << "the answer reached the stand-in";
    // The message names the uploaded picture, not the file on the operator's disk.
    const auto picture = [&] {
        const auto all = s.service.Requests();
        for (size_t i = before; i < all.size(); ++i) {
            if (all[i].cmd != 305) continue;
            QString content = QString::fromStdString(all[i].Form("msgContent"));
            for (int round = 0; round < 2; ++round) content = QUrl::fromPercentEncoding(content.toUtf8());
            return content.contains("name='jietu'") && content.contains("/FileServer/f?fid=") &&
                   !content.contains("file:") && !content.contains(QDir::tempPath());
        }
        return false;
    };
    EXPECT_TRUE(picture()) << "the answer carries the uploaded capture";
    EXPECT_TRUE(WaitFor(
        [&] {
            return PageText(page).contains("Yes, I will pass her to you. Her order:") &&
                   PageText(page,
                            QStringLiteral("String(Array.prototype.some.call(document.querySelectorAll("
                                           "'.item-content img'),function(i){return i.naturalWidth>0;}))")) ==
                       QLatin1String("true");
        },
        10000))
        << "the answer with its picture is shown in the operator chat; it shows:\n"
        << PageText(page).toStdString();
    EXPECT_TRUE(input->toPlainText().trimmed().isEmpty()) << "the input is empty again";
    Shot("5d-answered-with-capture");
}

// Anna's chat goes to Bob from the toolbar's transfer dialog; the stand-in's Bob accepts.
void TransferAnnaToBob(Shift& s) {
    auto* mine = Find<QAbstractButton>(Find(s.window.get(), "TMainTitlebarFrame1"), "Button_ChatWithMe");
    ASSERT_NE(mine, nullptr);
    // The title bar counts the operator's chats as "与我对话(n)", without a count when none.
    const auto chatsOfMine = [&] {
        const QString name = mine->accessibleName();
        const int open = name.indexOf('(');
        return open < 0 ? 0 : name.mid(open + 1, name.indexOf(')') - open - 1).toInt();
    };
    const int chatsBefore = chatsOfMine();
    ASSERT_GT(chatsBefore, 0) << "Anna's chat is counted: " << mine->accessibleName().toStdString();
    ASSERT_NO_FATAL_FAILURE(s.OpenPage("在线对话", "PanelVisitor"));
    ASSERT_NO_FATAL_FAILURE(SelectRow(s, s.chatVisitorName));
    QWidget* toolbar = Find(s.window.get(), "TVisitorChatToolbarFrame1");
    auto* transfer = Find<QAbstractButton>(toolbar, "btnResponseTransfer");
    ASSERT_NE(transfer, nullptr);
    ASSERT_TRUE(WaitForRound([&] { return transfer->isEnabled() && transfer->toolTip() == "传送对话"; }, 5000,
                             s.ToolbarRoundMs()))
        << "the toolbar offers to transfer the chat; its button hints " << transfer->toolTip().toStdString();
    testservice::ColleagueCommands::SetTakesTransfers(DayScript::kColleague, true);
    bool chose = false;
    QString offered;
    LoopHand hand([&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !IsA(modal, "TTransferChatForm") || !modal->windowHandle() ||
            !modal->windowHandle()->isExposed())
            return false;
        auto* tree = Find<QTreeView>(modal, "TreeViewOpGroup");
        if (!tree || !tree->model()) return false;
        // The operators are listed under their groups; the operator clicks Bob's row.
        QModelIndex bob;
        for (int g = 0; g < tree->model()->rowCount(); ++g) {
            const QModelIndex group = tree->model()->index(g, 0);
            for (int r = 0; r < tree->model()->rowCount(group); ++r) {
                const QModelIndex row = tree->model()->index(r, 0, group);
                offered += row.data().toString() + "; ";
                if (row.data().toString().contains("Bob")) bob = row;
            }
        }
        if (!bob.isValid()) {
            Click(ButtonNamed(modal, QStringLiteral("取消")));
            return true;
        }
        // The group is named as the service names it.
        EXPECT_EQ(bob.parent().data().toString().toStdString(), "订单组") << "Bob's group";
        tree->scrollTo(bob);
        Click(tree->viewport(), tree->visualRect(bob).center());
        Shot("5e-transfer-dialog");
        QAbstractButton* confirm = ButtonNamed(modal, QStringLiteral("确定"));
        chose = confirm && confirm->isEnabled();
        if (chose)
            Click(confirm);
        else
            Click(ButtonNamed(modal, QStringLiteral("取消")));
        return true;
    });
    const size_t transfers = Count(s.service, 311);
    Click(transfer);
    ASSERT_TRUE(hand.Done()) << "the transfer dialog came up";
    ASSERT_TRUE(chose) << "Bob can be chosen; the dialog offers: " << offered.toStdString();
    ASSERT_TRUE(WaitFor([&] { return Count(s.service, 311) > transfers; }, 5000))
        << "the transfer reached the stand-in";
    EXPECT_EQ(Count(s.service, 311,
                    [&](const auto& r) {
                        return r.Param("visitorID") == s.chatVisitorId &&
                               r.Param("operatorID") == DayScript::kColleague;
                    }),
              1u)
        << "the transfer names Anna and Bob";
    const auto anna = [&] { return s.service.GetWorld().Visitors().Find(s.chatVisitorId); };
    ASSERT_TRUE(WaitFor([&] { return anna() && anna()->operatorId == DayScript::kColleague; }, 5000))
        << "Bob took Anna's chat";
    // Anna is no longer one of the operator's chats: she leaves the grid of the operator's chats
    // and the title bar's count of them.
    EXPECT_TRUE(WaitForRound([&] { return s.RowOf(s.chatVisitorName) < 0; }, 10000, s.GridRoundMs()))
        << "Anna left the operator's chats; the grid shows:\n"
        << s.ShownRows();
    EXPECT_TRUE(WaitFor([&] { return chatsOfMine() == chatsBefore - 1; }, 5000))
        << "the title bar counts one chat fewer: " << mine->accessibleName().toStdString();
    Shot("5f-anna-with-bob");
}

// Bob chats with Li; the operator monitors that chat and then intercepts it.
void TakeLiOver(Shift& s) {
    auto& room = s.service.GetWorld().Visitors();
    ASSERT_TRUE(room.StartChat(DayScript::kSecondVisitor, DayScript::kColleague, "")) << "Bob picks Li";
    ASSERT_TRUE(room.Say(DayScript::kSecondVisitor, "你好，我的订单 2077 还没发货。"));
    // The grid shows the colleagues' chats once the operator filters them in.
    QWidget* toolbar = Find(s.window.get(), "TVisitorChatToolbarFrame1");
    Click(Find(toolbar, "btnConfigVisitorList"));
    auto* filter = Find<TZCustomListBox>(toolbar, "FilterMenu");
    ASSERT_TRUE(filter && WaitFor([&] { return filter->isVisible(); }, 3000)) << "the filter list opens";
    int item = -1;
    for (int i = 0; i < filter->GetCount(); ++i)
        if (filter->GetItemText(i) == QStringLiteral("与其他客服对话访客")) item = i;
    ASSERT_GE(item, 0) << "the filter offers the colleagues' chats";
    if (!filter->GetItemChecked(item))
        Click(filter, filter->ItemRegions.at(item).boundingRect().center().toPoint());
    EXPECT_TRUE(filter->GetItemChecked(item));
    QTest::keyClick(filter, Qt::Key_Escape);
    const auto rowWith = [&](const QString& name, const QString& text) {
        const int row = s.RowOf(name);
        return row >= 0 && GridRows(s.grid, kGridMarkupRole)[row].contains(text);
    };
    ASSERT_TRUE(WaitFor([&] { return rowWith("李明", "Bob"); }, 10000)) << "Li is listed chatting with Bob:\n"
                                                                        << s.ShownRows();
    EXPECT_TRUE(rowWith("Anna Day", "Bob")) << "Anna is listed with Bob:\n" << s.ShownRows();
    Shot("5g-colleagues-chats");
    ASSERT_NO_FATAL_FAILURE(SelectRow(s, "李明"));
    auto* monitor = Find<QAbstractButton>(toolbar, "btnMonitor");
    auto* intercept = Find<QAbstractButton>(toolbar, "btnInterceptChat");
    ASSERT_TRUE(monitor && intercept);
    ASSERT_TRUE(WaitForRound([&] { return monitor->isEnabled() && monitor->toolTip() == "监控客服"; }, 5000,
                             s.ToolbarRoundMs()))
        << "the toolbar offers to monitor Bob; its button hints " << monitor->toolTip().toStdString();
    const size_t monitors = Count(s.service, 401);
    Click(monitor);
    ASSERT_TRUE(WaitFor([&] { return Count(s.service, 401) > monitors; }, 5000)) << "the monitoring request";
    EXPECT_EQ(Count(s.service, 401,
                    [](const auto& r) {
                        return r.Param("operatorID") == DayScript::kColleague && r.Param("monitor") == "1";
                    }),
              1u);
    ASSERT_TRUE(WaitFor([&] { return monitor->toolTip() == "取消监控"; }, 5000))
        << "the button now offers to stop monitoring: " << monitor->toolTip().toStdString();
    // What Li and Bob say from now on is shown to the monitoring operator.
    ASSERT_TRUE(room.Say(DayScript::kSecondVisitor, "能帮我查一下吗？"));
    ASSERT_TRUE(
        room.OperatorSay(DayScript::kSecondVisitor, DayScript::kColleague, "I am looking at 2077 now."));
    ASSERT_TRUE(WaitFor(
        [&] {
            const QString shown = PageText(s.transcript);
            return shown.contains("能帮我查一下吗？") && shown.contains("I am looking at 2077 now.");
        },
        15000))
        << "the transcript shows Bob's chat with Li; it shows:\n"
        << PageText(s.transcript).toStdString();
    Shot("5h-monitoring-bob");

    // The interception asks first; the operator confirms.
    bool confirmed = false;
    QString question;
    LoopHand hand([&] {
        QWidget* modal = QApplication::activeModalWidget();
        QAbstractButton* yes = modal ? ButtonNamed(modal, QStringLiteral("确认")) : nullptr;
        if (!yes) return false;
        for (QLabel* l : modal->findChildren<QLabel*>()) question += l->text();
        Shot("5i-intercept-question");
        Click(yes);
        confirmed = true;
        return true;
    });
    ASSERT_TRUE(WaitForRound([&] { return intercept->isEnabled(); }, 5000, s.ToolbarRoundMs()))
        << "the toolbar offers to intercept";
    const size_t takeOvers = Count(s.service, 3009);
    Click(intercept);
    ASSERT_TRUE(WaitFor([&] { return hand.Done(); }, 5000)) << "the interception asks first";
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(question.contains("Bob") && question.contains("李明")) << question.toStdString();
    ASSERT_TRUE(WaitFor([&] { return Count(s.service, 3009) > takeOvers; }, 5000))
        << "the interception reached the stand-in";
    const auto li = [&] { return room.Find(DayScript::kSecondVisitor); };
    ASSERT_TRUE(WaitFor([&] { return li() && li()->operatorId == "op-alice"; }, 5000))
        << "the stand-in handed Li's chat to the operator";
    QAbstractButton* end = Find<QAbstractButton>(toolbar, "btnEndChat");
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(WaitForRound([&] { return end->isEnabled() && end->toolTip() == "结束对话"; }, 10000,
                             s.ToolbarRoundMs()))
        << "Li's chat is the operator's own now: it can be ended";
    s.chatVisitorId = DayScript::kSecondVisitor;
    s.chatVisitorName = "李明";
    // The chat so far comes with it.
    EXPECT_TRUE(WaitFor(
        [&] {
            const QString shown = PageText(s.transcript);
            return shown.contains("你好，我的订单 2077 还没发货。") &&
                   shown.contains("I am looking at 2077 now.");
        },
        10000))
        << "the transcript shows Li's chat so far; it shows:\n"
        << PageText(s.transcript).toStdString();
    // The operator writes to Li in the chat now held.
    QWidget* inputFrame = Find(s.window.get(), "VisitorChatInputFrame1");
    auto* input = Find<QTextEdit>(inputFrame, "RichEdit_MsgInput");
    ASSERT_NE(input, nullptr);
    // The input takes text once the chat held is shown in it, as the operator sees.
    ASSERT_TRUE(WaitForRound([&] { return input->isVisible() && input->isEnabled() && !input->isReadOnly(); },
                             5000, s.InputRoundMs()))
        << "the input takes text for Li's chat";
    Click(input);
    TypeKeys("Hello Li, I am taking over order 2077.");
    EXPECT_TRUE(WaitFor(
        [&] { return input->toPlainText().contains("Hello Li, I am taking over order 2077."); }, 2000))
        << "the input shows what the operator typed: " << input->toPlainText().toStdString();
    Click(Find<QAbstractButton>(inputFrame, "AdvToolButton_SendMsg"));
    if (WaitFor([&] { return SentCount(s.service, "Hello Li, I am taking over order 2077.") > 0; }, 10000))
        s.sentTexts.push_back("Hello Li, I am taking over order 2077.");
    else
        ADD_FAILURE() << "the operator's text to Li reached the stand-in";
    EXPECT_TRUE(WaitFor(
        [&] { return PageText(s.transcript).contains("Hello Li, I am taking over order 2077."); }, 10000))
        << "the transcript shows the operator's text to Li; it shows:\n"
        << PageText(s.transcript).toStdString();
    Shot("5j-li-taken-over");
}

}  // namespace

void AColleagueWrites(Shift& s) {
    ASSERT_TRUE(
        DayScript::PlayUntil(s.service.GetWorld(), "colleague", "Can you take over Anna? I know her order."));
    // A bubble rises for the colleague's message; a click on it opens the conversation.
    TCustomMessageBox* bubble = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (bubble = BubbleTitled("Bob")) != nullptr; }, 10000))
        << "a bubble rises for Bob's message";
    // One line of it: the bubble ends its line between words and marks the cut.
    EXPECT_TRUE(bubble->Lines().join(" ").startsWith("Can you take over"))
        << "the bubble shows the message: " << bubble->Lines().join(" | ").toStdString();
    Shot("5a-colleague-bubble");
    Click(bubble, bubble->TextRect().center());
    QWidget* opChat = Find(s.window.get(), "OperatorChatFrame1");
    ASSERT_NE(opChat, nullptr);
    ASSERT_TRUE(WaitFor([&] { return opChat->isVisible(); }, 5000))
        << "the bubble's click opens the operator chat";
    TCTabSheet* bobTab = nullptr;
    for (auto* tab : opChat->findChildren<TCTabSheet*>("ChatTab"))
        if (tab->GetCaption().startsWith("Bob")) bobTab = tab;
    ASSERT_NE(bobTab, nullptr) << "a tab for the colleague's chat";
    auto* tabs = opChat->findChild<TCPageControl*>();
    EXPECT_TRUE(tabs && tabs->ActivePage == bobTab) << "the bubble opened Bob's conversation";
    auto* page = Find<QWebEngineView>(Find(opChat, "chrmOperatorChat"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitFor([&] { return PageText(page).contains("Can you take over Anna?"); }, 15000))
        << "the colleague's message is shown; the page shows:\n"
        << PageText(page).toStdString();
    ASSERT_NO_FATAL_FAILURE(AnswerWithCapture(s, opChat, page));
    ASSERT_NO_FATAL_FAILURE(TransferAnnaToBob(s));
    ASSERT_NO_FATAL_FAILURE(TakeLiOver(s));
}

}  // namespace Quillmead::Vostrel::Day
