// The main window's dialogs on a desk with a window manager: each is kept above the window that
// opened it, whatever raises that window (a click on it, the tray's entry, a call's card), and
// the manager reports it so.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

#include "AI/UnitAiButton.h"
#include "AI/UnitAiForm.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "FaultRule.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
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
#include "forms/UnitMessageBoxExForm.h"
#include "forms/UnitOptionsForm.h"
#include "model/Visitor.h"
#include "model/WaitForEvalue.h"
#include "runtime/Listener.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/OwnedWindow.h"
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

// The manager's level of the window a widget shows in now (-1: not listed).
int LevelOf(const Stacking::WindowManagerView& wm, const QWidget* w) {
    const QWindow* shown = w ? w->windowHandle() : nullptr;
    const std::vector<uint32_t> order = wm.Stacking();
    for (size_t i = 0; shown && i < order.size(); ++i)
        if (order[i] == static_cast<uint32_t>(shown->winId())) return static_cast<int>(i);
    return -1;
}

// Once the manager lists both and has had a moment to restack them: `upper` above `lower`.
bool SettledOver(const Stacking::WindowManagerView& wm, const QWidget* upper, const QWidget* lower) {
    WaitUntil([&] { return LevelOf(wm, upper) >= 0 && LevelOf(wm, lower) >= 0; }, 5000);
    WaitUntil([&] { return LevelOf(wm, upper) < LevelOf(wm, lower); }, 500);
    return LevelOf(wm, upper) >= 0 && LevelOf(wm, upper) > LevelOf(wm, lower);
}

// What a click on a window does: the manager activates and raises it, and the press reaches the
// widget under the pointer.
void ClickOn(const Stacking::WindowManagerView& wm, QWidget* widget) {
    wm.Activate(widget);
    WaitUntil([&] { return wm.ActiveWindow() == static_cast<uint32_t>(widget->window()->winId()); }, 5000);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The service's system notice of the kind "mg" opens the notice box; clicked on, it stays above
// the main window whatever raises that window, and its close button closes it.
TEST_F(DialogStacking, TheNoticeBoxStaysAboveTheMainWindowWhenClicked) {
    TMainForm& form = OpenOnDesk();
    ASSERT_TRUE(WaitUntil([&] { return Polled(); }, 10000));
    service->QueueMessage("alice",
                          "<msg tp=\"820\" lev=\"0\" ftp=\"mg\" cats=\"1\">服务将于今晚维护。</msg>");
    TMessageBoxExForm* box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = Shown<TMessageBoxExForm>()) != nullptr; }, 10000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    EXPECT_EQ(box->MemoContent->toPlainText().toStdString(), "服务将于今晚维护。");
    EXPECT_EQ(OwnedWindow::Owner(box), &form) << wm.Describe(box);
    QWidget* bottom = form.StatusBar;
    ASSERT_NE(bottom, nullptr);
    for (const std::string way :
         {"its show", "a click on it", "a click on the main window", "the tray's show entry",
          "a second click on it", "a second click on the main window"}) {
        if (way.find("on it") != std::string::npos)
            ClickOn(wm, box->MemoContent->viewport());
        else if (way.find("main window") != std::string::npos)
            ClickOn(wm, bottom);
        else if (way == "the tray's show entry")
            ::Listener().OnShowHideMainForm();
        EXPECT_TRUE(box->isVisible()) << way;
        EXPECT_TRUE(SettledOver(wm, box, &form))
            << "the notice box under the main window after " << way << " (levels " << LevelOf(wm, box)
            << " / " << LevelOf(wm, &form) << "): " << wm.Describe(box);
    }
    EXPECT_FALSE(Stacking::GrabScreen("notice-box-above-main").isEmpty());
    QPointer<TMessageBoxExForm> gone(box);
    QTest::mouseClick(box->ButtonClose, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return gone.isNull(); }, 5000)) << "the close button closes the box";
}

// The assistant pinned with its page's pin stays above the main window whatever raises it;
// unpinned, a click in the main window puts it behind, and the AI button then brings it to the
// front rather than closing it; in front, the button closes it and the service is told so.
TEST_F(DialogStacking, APinnedAssistantStaysAboveAndTheButtonBringsACoveredOneToTheFront) {
    TMainForm& form = OpenOnDesk();
    ASSERT_TRUE(agent->ShowAI) << "the stand-in offers alice the assistant";
    ASSERT_TRUE(WaitUntil([&] { return form.AiButton && form.AiButton->isVisible(); }, 5000));
    ClickOn(wm, form.AiButton);
    TAiForm* assistant = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return (assistant = form.AiButton->AiForm()) && assistant->isVisible() &&
                   LevelOf(wm, assistant) >= 0;
        },
        10000));
    ASSERT_TRUE(WaitUntil([&] { return assistant->Scripts().PageLoaded(); }, 15000)) << "the page loads";
    // The page's pin, clicked where the operator sees it.
    const auto clickPage = [&](const char* id) {
        QPoint at;
        bool done = false;
        assistant->chrmfrm1->Page()->runJavaScript(
            QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                           "return [r.x+r.width/2, r.y+r.height/2];})()")
                .arg(id),
            [&](const QVariant& v) {
                const QVariantList l = v.toList();
                if (l.size() == 2) at = QPoint(l[0].toInt(), l[1].toInt());
                done = true;
            });
        EXPECT_TRUE(WaitUntil([&] { return done; }, 5000));
        QWidget* render = assistant->chrmfrm1->ChromeWindowFrame1->ChromeWindow->focusProxy();
        EXPECT_NE(render, nullptr);
        if (render && !at.isNull()) QTest::mouseClick(render, Qt::LeftButton, {}, at);
    };
    clickPage("fixed");
    ASSERT_TRUE(WaitUntil([&] { return assistant->FixedOnTop(); }, 5000)) << "the pin reached the window";
    QWidget* bottom = form.StatusBar;
    for (const std::string way :
         {"pinning", "a click on the main window", "the tray's show entry", "a second click"}) {
        if (way == "the tray's show entry")
            ::Listener().OnShowHideMainForm();
        else if (way != "pinning")
            ClickOn(wm, bottom);
        EXPECT_TRUE(assistant->isVisible()) << way;
        EXPECT_TRUE(SettledOver(wm, assistant, &form))
            << "the pinned assistant under the main window after " << way << " (levels "
            << LevelOf(wm, assistant) << " / " << LevelOf(wm, &form) << "): " << wm.Describe(assistant);
    }
    EXPECT_FALSE(Stacking::GrabScreen("assistant-pinned-above-main").isEmpty());

    // Unpinned, a click in the main window covers it; the button brings it back, the next closes it.
    clickPage("fixed");
    ASSERT_TRUE(WaitUntil([&] { return !assistant->FixedOnTop(); }, 5000));
    EXPECT_EQ(OwnedWindow::Owner(assistant), nullptr);
    ClickOn(wm, bottom);
    ASSERT_TRUE(WaitUntil([&] { return LevelOf(wm, &form) > LevelOf(wm, assistant); }, 5000))
        << "unpinned, the main window comes over it";
    service->ClearRecordedRequests();
    ClickOn(wm, form.AiButton);
    EXPECT_TRUE(assistant->isVisible()) << "the click on the button did not close the covered assistant";
    EXPECT_TRUE(WaitUntil([&] { return LevelOf(wm, assistant) > LevelOf(wm, &form); }, 5000))
        << "the button brings the covered assistant to the front";
    ClickOn(wm, form.AiButton);
    EXPECT_TRUE(WaitUntil([&] { return !assistant->isVisible(); }, 5000)) << "in front, the button closes it";
    const auto configs = [&] {
        std::vector<std::string> out;
        for (const auto& r : service->RecordedRequests())
            if (r.cmd == 3133) out.push_back(r.Param("openAI"));
        return out;
    };
    EXPECT_TRUE(WaitUntil([&] { return !configs().empty(); }, 5000));
    EXPECT_EQ(configs(), std::vector<std::string>{"0"})
        << "the service hears of the close once, and of no open";
}

// The operator leaves while a visitor chats and the service does not answer the logout: once the
// question is answered, no window of the program shows while the exit waits (the main window,
// the question and the notices are gone), and the program ends.
TEST_F(DialogStacking, NoWindowShowsWhileTheExitWaitsForAnUnansweredLogout) {
    TMainForm& form = OpenOnDesk();
    service->SetPollPeriod(1);
    testservice::VisitorProfile vera;
    vera.id = "v-vera";
    vera.name = "Vera";
    ASSERT_TRUE(service->Visitors().Arrive(vera));
    ASSERT_TRUE(service->Visitors().StartChat(vera.id, "op-alice", "hello"));
    int kept = 0;
    ASSERT_TRUE(WaitUntil([&] { return agent->GetChatWithMeVisitorCnt(kept) == 1; }, 15000));
    ASSERT_TRUE(WaitUntil([&] { return !NotifyManage::GetInstance()->ShownBubbles().empty(); }, 5000))
        << "the chat's notice is up";
    service->AddFault(
        testservice::FaultRule::Command(302, testservice::FaultKind::DelayOnly, 1).WithDelay(60000));
    // The question runs its own loop: the operator answers it from there, and what shows after
    // is looked at until the program ends.
    bool answered = false;
    std::vector<std::string> shownWhileWaiting;
    QTimer operatorHand;
    operatorHand.setInterval(10);
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        if (answered) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !w->inherits("TShadowForm")) {
                    QString texts;
                    for (QLabel* l : w->findChildren<QLabel*>())
                        if (l->isVisible()) texts += l->text() + " ";
                    shownWhileWaiting.push_back(std::string(w->metaObject()->className()) + " '" +
                                                w->windowTitle().toStdString() + "' " + texts.toStdString());
                }
            return;
        }
        auto* box = qobject_cast<TCustomMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        answered = true;
        MainFormTestKit::Click(box->findChild<QPushButton*>(QStringLiteral("ButtonSecond")));
    });
    operatorHand.start();
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_EXIT_APP,
                                       std::make_shared<CNormalBoolData>(MSG_ON_EXIT_APP, false));
    ASSERT_TRUE(WaitUntil([&] { return endedWith >= 0; }, 30000));
    operatorHand.stop();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(form.isVisible());
    std::string shown;
    for (const std::string& w : shownWhileWaiting)
        if (shown.find(w) == std::string::npos) shown += w + "\n";
    EXPECT_EQ(shown, "") << "windows shown while the exit waited";
}

}  // namespace
}  // namespace Quillmead::Vostrel
