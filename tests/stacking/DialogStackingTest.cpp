// The main window's dialogs on a desk with a window manager: each is kept above the window that
// opened it, whatever raises that window (a click on it, the tray's entry, a call's card), and
// the manager reports it so.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWebEngineView>
#include <QWindow>

#include "Controls/ImageButton.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/Evaluation/SubjectChooser.h"
#include "Frame/Evaluation/UnitChatEvaluateForm.h"
#include "Frame/Evaluation/UnitChatEvaluateFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/Transfer/UnitTransferChatForm.h"
#include "Frame/VisitorList/ChatToolbarButton.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "SliceWait.h"
#include "StackingDesk.h"
#include "forms/MainForm/MainFormTestKit.h"
#include "forms/MainForm/PreviewFormManager.h"
#include "forms/MainForm/UnitBrowserPreviewForm.h"
#include "forms/NotifyManage.h"
#include "forms/UnitAddFavorForm.h"
#include "forms/UnitOptionsForm.h"
#include "model/Visitor.h"
#include "model/WaitForEvalue.h"
#include "runtime/Listener.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using Quillmead::Vostrel::Test::WaitUntil;

template <typename T>
T* Shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

// Clicks the title bar's menu entry of that name, through the submenus that hold it.
bool ClickMainMenuEntry(TMainForm& form, const char* name) {
    TMainTitlebarFrame* bar = form.TMainTitlebarFrame1;
    auto* button = bar->findChild<QAbstractButton*>("btnMainMenu");
    QAction* item = bar->findChild<QAction*>(name);
    if (!button || !item) return false;
    QTest::mouseClick(button, Qt::LeftButton);
    QMenu* menu = bar->MainMenu();
    while (menu) {
        if (!WaitUntil([&] { return menu->isVisible(); }, 2000)) return false;
        Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
        if (menu->actions().contains(item)) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            return true;
        }
        QMenu* next = nullptr;
        for (QAction* a : menu->actions())
            if (a->menu() && (a->menu()->actions().contains(item) || a->menu()->findChild<QAction*>(name)))
                next = a->menu();
        if (!next) return false;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(next->menuAction()).center());
        menu = next;
    }
    return false;
}

class DialogStacking : public MainFormTestKit::MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Stacking::HasWindowManager()) << "no X server with a window manager";
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        // The notices the visitors' chats brought up.
        NotifyManage::GetInstance()->CloseAllBubbles();
        MainWindowTest::TearDown();
    }
    TMainForm& OpenOnDesk() {
        SignIn();
        TMainForm& form = Open();
        EXPECT_TRUE(WaitUntil([&] { return wm.Level(&form) >= 0; }, 5000)) << "the manager lists the window";
        return form;
    }
    // The dialog is above the main window once the manager has settled, and has the keys.
    void ExpectInFront(QWidget* dialog, TMainForm& form, const std::string& after) {
        EXPECT_TRUE(wm.SettledAbove(dialog, &form))
            << dialog->metaObject()->className() << " under the main window after " << after << " (levels "
            << wm.Level(dialog) << " / " << wm.Level(&form) << ")";
        EXPECT_TRUE(WaitUntil([&] { return wm.ActiveWindow() == dialog->winId(); }, 5000))
            << dialog->metaObject()->className() << " lost the keys to the main window after " << after;
    }
    // Each way the main window comes to the front leaves the dialog in front of it; Esc then
    // closes the dialog.
    void RaiseTheMainWindowEveryWay(QWidget* dialog, TMainForm& form) {
        ExpectInFront(dialog, form, "opening");
        wm.Activate(&form);
        ExpectInFront(dialog, form, "a click on the main window");
        ::Listener().OnShowHideMainForm();
        ExpectInFront(dialog, form, "the tray's show entry");
        ::Listener().OnChangeToCallCenterPage("", "");
        ExpectInFront(dialog, form, "a call's card");
        wm.Activate(&form);
        ExpectInFront(dialog, form, "a second click on the main window");
        ASSERT_TRUE(dialog->isVisible());
        // Esc goes where the keys are.
        QWidget* keys =
            QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(keys, nullptr) << "no window has the keys";
        QTest::keyClick(keys, Qt::Key_Escape);
        EXPECT_TRUE(WaitUntil([&] { return !dialog->isVisible(); }, 5000))
            << "Esc left " << dialog->metaObject()->className() << " open";
        EXPECT_TRUE(form.isEnabled());
    }

    Stacking::WindowManagerView wm;
};

// A chat of the operator's that ended: it waits for its evaluation.
class EvaluationOnDesk : public DialogStacking {
protected:
    TMainForm& OpenWithAnEndedChat() {
        TMainForm& form = OpenOnDesk();
        EXPECT_TRUE(WaitUntil([&] { return Polled(); }, 10000));
        EXPECT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
        testservice::VisitorProfile eve;
        eve.id = "v-eve";
        eve.name = "Eve";
        EXPECT_TRUE(service->Visitors().Arrive(eve));
        EXPECT_TRUE(service->Visitors().StartChat(eve.id, "op-alice", "Do you ship abroad?"));
        EXPECT_TRUE(WaitUntil(
            [&] {
                Visitor* v = agent->GetVisitorByID(eve.id);
                return v && v->IsChattingWithMe(false);
            },
            10000));
        EXPECT_TRUE(service->Visitors().Leave(eve.id));
        evaluate = form.TVisitorChatToolbarFrame1->findChild<QAbstractButton*>("btnEvaluateChat");
        EXPECT_NE(evaluate, nullptr);
        EXPECT_TRUE(evaluate &&
                    WaitUntil([&] { return evaluate->isEnabled() && evaluate->isVisible(); }, 10000))
            << "the ended chat waits for its evaluation";
        return form;
    }
    // The toolbar's button opens the window; null when it does not show.
    TChatEvaluateForm* OpenEvaluation() {
        if (!evaluate) return nullptr;
        MainFormTestKit::Click(evaluate);
        TChatEvaluateForm* dialog = nullptr;
        if (!WaitUntil([&] { return (dialog = Shown<TChatEvaluateForm>()) != nullptr; }, 5000))
            return nullptr;
        if (!QTest::qWaitForWindowActive(dialog)) ADD_FAILURE() << "the window never became active";
        // The subjects load after a queued refresh and the frame's fill pause.
        QTreeView* tree = dialog->m_ChatEvaluateFrame->Chooser->tree_Tips;
        if (!WaitUntil([&] { return tree->model() && tree->model()->rowCount() > 0; }, 5000))
            ADD_FAILURE() << "the subjects never loaded";
        return dialog;
    }
    QAbstractButton* evaluate = nullptr;
};

TEST_F(EvaluationOnDesk, TheEvaluationWindowStaysAboveTheMainWindow) {
    TMainForm& form = OpenWithAnEndedChat();
    TChatEvaluateForm* dialog = OpenEvaluation();
    ASSERT_NE(dialog, nullptr);
    RaiseTheMainWindowEveryWay(dialog, form);
}

// Wherever Tab has put the focus in the window, Esc closes it.
TEST_F(EvaluationOnDesk, EscClosesTheEvaluationWindowWhereverTheFocusIs) {
    OpenWithAnEndedChat();
    for (int tabs = 0; tabs < 14; ++tabs) {
        TChatEvaluateForm* dialog = OpenEvaluation();
        ASSERT_NE(dialog, nullptr) << tabs;
        for (int i = 0; i < tabs; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == dialog ? focus : dialog, Qt::Key_Tab);
        }
        if (tabs == 0) {
            // The chat record on the left, clicked as the operator reads it.
            auto* record = dialog->findChild<QWebEngineView*>();
            ASSERT_NE(record, nullptr);
            QWidget* surface = record->focusProxy() ? record->focusProxy() : record;
            QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(40, 40));
            QTest::qWait(100);  // the page takes the click in its own process: no sign of it here
        }
        QWidget* focus = QApplication::focusWidget();
        const std::string where =
            focus ? focus->metaObject()->className() + std::string(" ") + focus->objectName().toStdString()
                  : "nothing";
        QTest::keyClick(focus && focus->window() == dialog ? focus : dialog, Qt::Key_Escape);
        EXPECT_TRUE(WaitUntil([&] { return !dialog->isVisible(); }, 5000))
            << "Esc left the window open with the focus on " << where << " after " << tabs << " tabs";
        if (dialog->isVisible()) dialog->CloseModalEx();
        Quillmead::Vostrel::Test::Settle();  // the closed window's queued work
    }
}

// Choosing subjects fills the chosen-subject row; the window and its buttons stay where they are.
TEST_F(EvaluationOnDesk, ChoosingSubjectsKeepsTheWindowsSizeLayout) {
    OpenWithAnEndedChat();
    TChatEvaluateForm* dialog = OpenEvaluation();
    ASSERT_NE(dialog, nullptr);
    TSubjectChooser* chooser = dialog->m_ChatEvaluateFrame->Chooser;
    QTreeView* tree = chooser->tree_Tips;
    ASSERT_TRUE(WaitUntil([&] { return tree->model() && tree->model()->rowCount() > 0; }, 5000));
    tree->expandAll();
    Quillmead::Vostrel::Test::Settle();  // the tree's queued layout
    MainFormTestKit::CheckAndGrab(dialog, "evaluation-opened");
    const QRect frame = dialog->frameGeometry();
    const QPoint ok = dialog->btnConfirm->mapToGlobal(QPoint(0, 0));
    int chosen = 0;
    for (QModelIndex at = tree->indexAt(QPoint(5, 5)); at.isValid() && chosen < 12;
         at = tree->indexBelow(at)) {
        QStandardItem* item = chooser->Model->itemFromIndex(at);
        if (!item || item->hasChildren()) continue;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(at).center());
        QTest::qWait(30);  // the window may not move or grow: no sign of that to wait for
        ++chosen;
        EXPECT_EQ(dialog->frameGeometry(), frame) << "after " << chosen << " subjects";
        EXPECT_EQ(dialog->btnConfirm->mapToGlobal(QPoint(0, 0)), ok) << "after " << chosen << " subjects";
    }
    EXPECT_GE(chosen, 3);
    EXPECT_GE(chooser->ChosenSubjects().size(), 3);
    EXPECT_FALSE(Stacking::GrabScreen("evaluation-subjects-chosen").isEmpty());
    MainFormTestKit::CheckAndGrab(dialog, "evaluation-subjects-chosen");
}

// Enter in the subject search only filters; Enter elsewhere presses the window's OK.
TEST_F(EvaluationOnDesk, EnterConfirmsTheEvaluationAndOnlyFiltersInTheSearch) {
    OpenWithAnEndedChat();
    TChatEvaluateForm* dialog = OpenEvaluation();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> notices;
    MessageBoxAnswerer::Set([&](const std::string& text, int) {
        notices.push_back(text);
        return int(TCustomMessageBox::ResultRight);
    });
    TSubjectChooser* chooser = dialog->m_ChatEvaluateFrame->Chooser;
    QLineEdit* search = chooser->SearchBoxFrame->edtSearch;
    QTest::mouseClick(search, Qt::LeftButton);
    QTest::keyClicks(search, "x");
    QTest::keyClick(search, Qt::Key_Return);
    QTest::qWait(100);  // the window may not close or confirm: no sign of that to wait for
    EXPECT_TRUE(dialog->isVisible()) << "Enter in the search closed the window";
    EXPECT_TRUE(notices.empty()) << "Enter in the search confirmed the window: " << notices.front();
    EXPECT_TRUE(dialog->m_ChatEvaluateFrame->MemoSummary->toPlainText().isEmpty());

    // A subject chosen in the tree, then Enter: the window's OK checks the summary and fills in
    // "无" first, as its click does.
    QTest::mouseClick(chooser->SearchBoxFrame->btnClear, Qt::LeftButton);
    // The tree follows the search a second after its last change.
    ASSERT_TRUE(WaitUntil([&] { return !chooser->tmrFilterTreeNode->isActive(); }, 5000));
    QTreeView* tree = chooser->tree_Tips;
    QModelIndex leaf;
    ASSERT_TRUE(WaitUntil(
        [&] {
            tree->expandAll();
            for (QModelIndex at = tree->indexAt(QPoint(5, 5)); at.isValid(); at = tree->indexBelow(at))
                if (!tree->model()->hasChildren(at)) {
                    leaf = at;
                    return true;
                }
            return false;
        },
        5000))
        << "the cleared search shows the subjects again";
    Quillmead::Vostrel::Test::Settle();  // the expanded tree's queued layout
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(leaf).center());
    ASSERT_FALSE(chooser->ChosenSubjects().empty()) << leaf.data().toString().toStdString();
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    QTest::keyClick(keys, Qt::Key_Return);
    WaitUntil([&] { return dialog->m_ChatEvaluateFrame->MemoSummary->toPlainText() == QStringLiteral("无"); },
              5000);
    MessageBoxAnswerer::Set(nullptr);
    EXPECT_EQ(dialog->m_ChatEvaluateFrame->MemoSummary->toPlainText().toStdString(), "无")
        << "Enter did not press OK (focus on " << keys->metaObject()->className() << ")";
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(DialogStacking, TheOptionsAndAddToFavouritesStayAboveTheMainWindow) {
    TMainForm& form = OpenOnDesk();
    ASSERT_TRUE(ClickMainMenuEntry(form, "MenuItemSet"));
    TOptionsForm* options = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (options = Shown<TOptionsForm>()) != nullptr; }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
    RaiseTheMainWindowEveryWay(options, form);

    ASSERT_TRUE(ClickMainMenuEntry(form, "MenuItemAddToFavor"));
    TAddFavorForm* favour = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (favour = Shown<TAddFavorForm>()) != nullptr; }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(favour));
    RaiseTheMainWindowEveryWay(favour, form);
}

TEST_F(DialogStacking, TheTransferAndInviteDialogsBelongToTheMainWindow) {
    TMainForm& form = OpenOnDesk();
    ASSERT_TRUE(WaitUntil([&] { return Polled(); }, 10000));
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    testservice::VisitorProfile eve;
    eve.id = "v-eve";
    eve.name = "Eve";
    ASSERT_TRUE(service->Visitors().Arrive(eve));
    ASSERT_TRUE(service->Visitors().StartChat(eve.id, "op-alice", "Can someone else help me?"));
    ASSERT_TRUE(WaitUntil(
        [&] {
            Visitor* v = agent->GetVisitorByID(eve.id);
            return v && v->IsChattingWithMe(false);
        },
        10000));
    agent->SetCurVisitor(agent->GetVisitorByID(eve.id));
    TVisitorChatToolbarFrame* toolbar = form.TVisitorChatToolbarFrame1;
    for (TChatToolbarButton* button : {toolbar->btnResponseTransfer, toolbar->btnCoordination}) {
        SCOPED_TRACE(button->objectName().toStdString());
        ASSERT_TRUE(WaitUntil([&] { return button->isVisible() && button->isEnabled(); }, 5000));
        // The dialog runs its own loop: it is looked at from there, then cancelled.
        QWindow* transientParent = nullptr;
        bool above = false, seen = false;
        QTimer look;
        look.setInterval(20);
        QObject::connect(&look, &QTimer::timeout, [&] {
            TTransferChatForm* dialog = Shown<TTransferChatForm>();
            if (!dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed()) return;
            look.stop();
            seen = true;
            transientParent = dialog->windowHandle()->transientParent();
            above = wm.SettledAbove(dialog, &form);
            QTest::mouseClick(dialog->ButtonCancel, Qt::LeftButton);
        });
        look.start();
        MainFormTestKit::Click(button);
        EXPECT_TRUE(WaitUntil([&] { return seen && !Shown<TTransferChatForm>(); }, 10000));
        look.stop();
        EXPECT_EQ(transientParent, form.windowHandle());
        EXPECT_TRUE(above);
    }
}

// The picture preview, pinned with its title's pin, stays above the main window whatever raises
// that window; unpinned it goes behind it again. The manager is asked about the window the
// preview shows in now (the pin may have made it anew).
TEST_F(DialogStacking, APinnedPreviewStaysAboveTheMainWindow) {
    TMainForm& form = OpenOnDesk();
    PreviewFormManager* previews = PreviewFormManager::GetInstance();
    previews->Show("data:image/png;base64,iVBORw0KGgo=", 0, 0, true);
    TBrowserPreviewForm* preview = previews->Form();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    const auto level = [&](const QWidget* w) {
        const QWindow* shown = w->windowHandle();
        const std::vector<uint32_t> order = wm.Stacking();
        for (size_t i = 0; shown && i < order.size(); ++i)
            if (order[i] == static_cast<uint32_t>(shown->winId())) return static_cast<int>(i);
        return -1;
    };
    const auto settledAbove = [&](const QWidget* upper, const QWidget* lower) {
        WaitUntil([&] { return level(upper) >= 0 && level(lower) >= 0; }, 5000);
        WaitUntil([&] { return level(upper) < level(lower); }, 500);
        return level(upper) >= 0 && level(upper) > level(lower);
    };
    ASSERT_TRUE(WaitUntil([&] { return level(preview) >= 0; }, 5000)) << "the manager lists the preview";
    QTest::mouseClick(preview->btnTopMost, Qt::LeftButton);
    ASSERT_TRUE(previews->IsTopMost());
    for (const std::string way :
         {"pinning", "a click on the main window", "the tray's show entry", "a second click"}) {
        if (way == "the tray's show entry")
            ::Listener().OnShowHideMainForm();
        else if (way != "pinning")
            wm.Activate(&form);
        EXPECT_TRUE(preview->isVisible()) << way;
        EXPECT_TRUE(settledAbove(preview, &form))
            << "the pinned preview under the main window after " << way << " (levels " << level(preview)
            << " / " << level(&form) << ")";
    }
    Stacking::GrabScreen("preview-pinned-above-main");
    QTest::mouseClick(preview->btnTopMost, Qt::LeftButton);
    ASSERT_FALSE(previews->IsTopMost());
    wm.Activate(&form);
    // The activation reaches the manager in its own time: the main window comes over the preview.
    EXPECT_TRUE(WaitUntil([&] { return level(preview) >= 0 && level(&form) > level(preview); }, 5000))
        << "unpinned, the main window comes over it (levels " << level(preview) << " / " << level(&form)
        << ")";
    previews->DestroyForm();
}

}  // namespace
}  // namespace Quillmead::Vostrel
