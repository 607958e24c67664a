// The main window's maker for the page module: registered when the module is loaded.

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "Controls/TCPageControl.h"
#include "Controls/TCTabSheet.h"
#include "Frame/BrowserFrame/MainWindowMaker.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/OperatorChat/UnitOperatorChatFrame.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "agent/AgentFaces.h"
#include "forms/MainForm/MainFormSound.h"
#include "forms/MainForm/PaneFonts.h"
#include "forms/MainForm/UnitMainForm.h"
#include "forms/NotifyManage.h"

namespace Quillmead::Vostrel {

namespace {

// What a click on a bubble asks of the main window; emptied when the window goes.
void InstallNotifyMainWindow(TMainForm* window) {
    QPointer<TMainForm> w = window;
    NotifyMainWindow hooks;
    hooks.window = [w]() -> QWidget* { return w.data(); };
    hooks.selectNavigation = [w](int index) {
        if (w && w->TMainNavigationFrame1) w->TMainNavigationFrame1->SelectItemByIndex(index);
    };
    hooks.selectInnerChat = [w] {
        if (w && w->TMainNavigationFrame1) w->TMainNavigationFrame1->SelectInnerChatItem();
    };
    hooks.selectCallCenter = [w] {
        if (w && w->TMainNavigationFrame1) w->TMainNavigationFrame1->SelectCallCenterItem();
    };
    hooks.openOperatorChat = [w](const OpChatID& chat) {
        if (!w || !w->OperatorChatFrame1) return;
        if (TCTabSheet* tab = w->OperatorChatFrame1->GetOrCreateChatTab(chat))
            if (TCPageControl* tabs = tab->PageControl()) tabs->SetActivePage(tab);
    };
    hooks.respondTransfer = [w] {
        if (w && w->TVisitorChatToolbarFrame1 && w->TVisitorChatToolbarFrame1->ActionRespondTransfer)
            w->TVisitorChatToolbarFrame1->ActionRespondTransfer->trigger();
    };
    hooks.acceptChat = [w] {
        if (w && w->TVisitorChatToolbarFrame1 && w->TVisitorChatToolbarFrame1->ActionAcceptChat)
            w->TVisitorChatToolbarFrame1->ActionAcceptChat->trigger();
    };
    NotifyManage::GetInstance()->SetMainWindow(std::move(hooks));
    QObject::connect(window, &QObject::destroyed, [] { NotifyManage::GetInstance()->SetMainWindow({}); });
}

QWidget* MakeMainWindow(const AgentFaces& agent, std::function<void(int code)> onEnd) {
    // The notice sounds come with the module; the manager plays through them from now on.
    if (!NotifyManage::GetInstance()->HasSoundPlayer()) InstallNoticeSounds();
    auto* window = new TMainForm(agent);
    if (onEnd) window->OnProgramEnd = std::move(onEnd);
    InstallNotifyMainWindow(window);
    window->show();
    window->activateWindow();
    // Once the window is up and its first answers are in, the notice windows are made.
    QTimer::singleShot(1500, window, [] { NotifyManage::GetInstance()->PrepareWindows(); });
    return window;
}

const bool g_registered = [] {
    SetMainWindowMaker(&MakeMainWindow);
    // The module is loaded behind the first window, while the sign-in is under way: the panes'
    // faces are resolved then, queued after the loading step, rather than in the window's build.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [] { ResolvePaneFonts(); });
    return true;
}();

}  // namespace

}  // namespace Quillmead::Vostrel
