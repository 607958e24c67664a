// The main window's dialogs on a desk with a window manager: each is kept above the window that
// opened it, whatever raises that window (a click on it, the tray's entry, a call's card), and
// the manager reports it so.

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "Frame/Evaluation/UnitChatEvaluateForm.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "SliceWait.h"
#include "StackingDesk.h"
#include "forms/MainForm/MainFormTestKit.h"
#include "forms/UnitAddFavorForm.h"
#include "forms/UnitOptionsForm.h"
#include "model/Visitor.h"
#include "model/WaitForEvalue.h"
#include "runtime/Listener.h"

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
        QTest::qWait(50);  // the menu's pending layout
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
        EXPECT_TRUE(WaitUntil([&] { return wm.ActiveWindow() == dialog->winId(); }, 3000))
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
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == dialog ? focus : dialog, Qt::Key_Escape);
        EXPECT_TRUE(WaitUntil([&] { return !dialog->isVisible(); }, 2000))
            << "Esc left " << dialog->metaObject()->className() << " open";
        EXPECT_TRUE(form.isEnabled());
    }

    Stacking::WindowManagerView wm;
};

TEST_F(DialogStacking, TheEvaluationWindowStaysAboveTheMainWindow) {
    TMainForm& form = OpenOnDesk();
    ASSERT_TRUE(WaitUntil([&] { return Polled(); }, 10000));
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    testservice::VisitorProfile eve;
    eve.id = "v-eve";
    eve.name = "Eve";
    ASSERT_TRUE(service->Visitors().Arrive(eve));
    ASSERT_TRUE(service->Visitors().StartChat(eve.id, "op-alice", "Do you ship abroad?"));
    ASSERT_TRUE(WaitUntil(
        [&] {
            Visitor* v = agent->GetVisitorByID(eve.id);
            return v && v->IsChattingWithMe(false);
        },
        10000));
    ASSERT_TRUE(service->Visitors().Leave(eve.id));
    auto* evaluate = form.TVisitorChatToolbarFrame1->findChild<QAbstractButton*>("btnEvaluateChat");
    ASSERT_NE(evaluate, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return evaluate->isEnabled() && evaluate->isVisible(); }, 10000))
        << "the ended chat waits for its evaluation: enabled " << evaluate->isEnabled() << " visible "
        << evaluate->isVisible() << " waiting " << agent->WaitForEvalueList->Count();
    MainFormTestKit::Click(evaluate);
    TChatEvaluateForm* dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = Shown<TChatEvaluateForm>()) != nullptr; }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    RaiseTheMainWindowEveryWay(dialog, form);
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

}  // namespace
}  // namespace Quillmead::Vostrel
