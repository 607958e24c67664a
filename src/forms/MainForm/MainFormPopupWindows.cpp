/*
 * Keeps the popup windows in a map from page name to a guarded pointer. A request finds or makes
 * the window and posts the address to it through the event loop; a close report schedules the
 * deletion and drops the entry. The pointers turn null by themselves when a window is destroyed
 * elsewhere, so an entry may outlive its window.
 */
#include "forms/MainForm/MainFormPopupWindows.h"

#include <QMetaObject>

#include "Frame/BrowserFrame/UnitChromePopupWindow.h"
#include "runtime/Loger.h"
#include "ui/CommonUi.h"

namespace Quillmead::Vostrel {

MainFormPopupWindows::~MainFormPopupWindows() {
    for (auto& [name, window] : m_windows) delete window.data();
}

void MainFormPopupWindows::UpdatePage(const std::string& name, const QString& url, bool refresh) {
    auto it = m_windows.find(name);
    bool send = refresh;
    // An entry whose window is gone counts as none: a new window takes its place, and send is
    // forced because that one has no page yet.
    if (it == m_windows.end() || !it->second) {
        auto* window = new TChromePopupWindow();
        window->SetWindowKey(name);
        it = m_windows.insert_or_assign(name, QPointer<TChromePopupWindow>(window)).first;
        send = true;
    }
    QPointer<TChromePopupWindow> window = it->second;
    if (!window) {
        LOG_WARN("NotifyChromePopupWindowUpdatePage", "The pWindow is NULL !");
        return;
    }
    if (!send) return;
    if (IsAgentStopping()) {
        LOG_WARN("NotifyChromePopupWindowUpdatePage", "abnormal return: the agent is stopping");
        return;
    }
    QMetaObject::invokeMethod(
        window.data(),
        [window, url] {
            // The window may be destroyed between posting and delivery, so the guarded copy is
            // tested again here.
            if (window) window->OnUpdatePage(url);
        },
        Qt::QueuedConnection);
}

void MainFormPopupWindows::Closed(const std::string& name) {
    const auto it = m_windows.find(name);
    if (it == m_windows.end()) {
        LOG_WARN("TMainForm::OnChromePopupWindowClosed", "Not found IterfaceName : " + name);
        return;
    }
    // The window posted its close from closeEvent: it has finished closing by now.
    if (it->second) it->second->deleteLater();
    m_windows.erase(it);
}

TChromePopupWindow* MainFormPopupWindows::Window(const std::string& name) const {
    const auto it = m_windows.find(name);
    return it == m_windows.end() ? nullptr : it->second.data();
}

}  // namespace Quillmead::Vostrel
