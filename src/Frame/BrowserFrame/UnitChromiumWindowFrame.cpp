#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QSplitter>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <algorithm>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/PageLoadSequence.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

void TChromeView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (m_menuHook) m_menuHook(menu, lastContextMenuRequest());
    if (menu->actions().isEmpty()) {
        delete menu;
        return;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose, true);
    menu->popup(event->globalPos());
}

double TChromeWindowFrame::FirstLoadDelaySeconds() {
    const GeneralConfig* general = AppConfig::GetGeneralConfig();
    return std::clamp(general ? general->FirstPageLoadDelayMs : 500, 0, 5000) / 1000.0;
}

TChromeWindowFrame::TChromeWindowFrame(QWidget* owner, QWebEnginePage* page) : QWidget(owner) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    spl1 = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(spl1);
    ChromeWindow = new TChromeView(spl1);
    m_page = page ? page : new QWebEnginePage(GetBrowserProfile(), ChromeWindow);
    if (m_page->parent() != ChromeWindow) m_page->setParent(ChromeWindow);
    ChromeWindow->setPage(m_page);
    spl1->addWidget(ChromeWindow);
    TimerLoadUrl.setInterval(100);
    TimerLoadUrl.setSingleShot(true);
    connect(&TimerLoadUrl, &QTimer::timeout, this, &TChromeWindowFrame::TimerLoadUrlTimer);
    TimerShowDevTools.setInterval(100);
    TimerShowDevTools.setSingleShot(true);
    connect(&TimerShowDevTools, &QTimer::timeout, this, &TChromeWindowFrame::TimerShowDevToolsTimer);
    chromiumAfterCreated();
}

TChromeWindowFrame::~TChromeWindowFrame() {
    TimerLoadUrl.stop();
    TimerShowDevTools.stop();
    // The developer tools' page goes before the page it inspects.
    delete DevToolsWindow;
    DevToolsWindow = nullptr;
}

void TChromeWindowFrame::chromiumAfterCreated() {
    m_browserCreated = true;
}

void TChromeWindowFrame::LoadUrlEx(const QString& url) {
    LOG_TRACE(VPOS, "IN(line=" + std::to_string(__LINE__));
    m_requestedUrl = url;
    if (!m_browserCreated || !m_page) {
        TimerLoadUrl.start();
        return;
    }
    if (m_deferNextLoad) {
        m_deferNextLoad = false;
        TimerLoadUrl.start();
        return;
    }
    if (m_firstLoadPending) {
        m_firstLoadPending = false;
        m_heldLoadQueued = true;
        // The task loads the address asked for last when it runs, not the one of this call.
        QPointer<TChromeWindowFrame> self(this);
        dispatch_main_after(
            [self] {
                if (!self) return;
                self->m_heldLoadQueued = false;
                self->LoadUrlInMainFrame(self->m_requestedUrl);
            },
            VPOS, FirstLoadDelaySeconds(), true);
        return;
    }
    LoadUrlInMainFrame(url);
}

bool TChromeWindowFrame::LoadsOrShows(const QString& url) const {
    if (url != m_requestedUrl) return false;
    return m_heldLoadQueued || TimerLoadUrl.isActive() || Quillmead::Vostrel::LoadsOrShows(m_page, QUrl(url));
}

void TChromeWindowFrame::TimerLoadUrlTimer() {
    TimerLoadUrl.stop();
    LoadUrlEx(m_requestedUrl);
}

void TChromeWindowFrame::LoadUrlInMainFrame(const QString& url) {
    LoadInMainFrame(m_page, QUrl(url));
}

bool TChromeWindowFrame::DevToolsVisible() const {
    return DevToolsWindow && !DevToolsWindow->isHidden();
}

int TChromeWindowFrame::DevToolsWidth() const {
    return DevToolsVisible() ? DevToolsWindow->width() : 0;
}

void TChromeWindowFrame::ShowDevTools(int x, int y) {
    if (!m_page) return;
    if (!DevToolsWindow) {
        DevToolsWindow = new QWebEngineView(spl1);
        DevToolsWindow->setPage(new QWebEnginePage(m_page->profile(), DevToolsWindow));
        spl1->addWidget(DevToolsWindow);
    }
    const int tools = width() / 4;
    DevToolsWindow->show();
    spl1->setSizes({width() - tools, tools});
    DevToolsWindow->resize(tools, DevToolsWindow->height());
    m_page->setDevToolsPage(DevToolsWindow->page());
    if (x != 0 || y != 0) m_page->triggerAction(QWebEnginePage::InspectElement);
}

void TChromeWindowFrame::CloseDevTools() {
    if (!DevToolsWindow) return;
    if (m_page) m_page->setDevToolsPage(nullptr);
    DevToolsWindow->hide();
    spl1->setSizes({width(), 0});
}

void TChromeWindowFrame::TimerShowDevToolsTimer() {
    TimerShowDevTools.stop();
    if (DevToolsVisible())
        CloseDevTools();
    else
        ShowDevTools(0, 0);
}

void TChromeWindowFrame::SetNewBrowserParent(QWidget* parent) {
    if (!parent || !ChromeWindow) return;
    ChromeWindow->setParent(parent);
    ChromeWindow->show();
}

void TChromeWindowFrame::RestoreBrowserParent() {
    if (DevToolsWindow && !DevToolsWindow->isHidden()) DevToolsWindow->hide();
    if (ChromeWindow && ChromeWindow->parentWidget() != spl1) {
        spl1->insertWidget(0, ChromeWindow);
        ChromeWindow->show();
    }
}

}  // namespace Quillmead::Vostrel
