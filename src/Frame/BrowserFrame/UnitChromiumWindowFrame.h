#pragma once
// The frame every browser pane contains: one page of the program's profile in its view, a second
// view for the developer tools beside it, and the loading rules callers rely on: the address
// asked for last is the one loaded, the first load of the frame waits half a second, and
// SetDeferNextLoad makes the next load wait one 100 ms timer period.
//
// Qt's page exists as soon as the frame does, so the frame counts as "browser created" from
// construction; the creation retry of other engines has nothing to do here.

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWebEngineView>
#include <QWidget>
#include <functional>

class QMenu;
class QSplitter;
class QWebEngineContextMenuRequest;
class QWebEnginePage;

namespace Quillmead::Vostrel {

// The page view; the context menu goes through the owner's hook before it shows.
class TChromeView : public QWebEngineView {
    Q_OBJECT
public:
    using MenuHook = std::function<void(QMenu* menu, QWebEngineContextMenuRequest* request)>;
    explicit TChromeView(QWidget* parent = nullptr) : QWebEngineView(parent) {}
    void SetMenuHook(MenuHook hook) { m_menuHook = std::move(hook); }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    MenuHook m_menuHook;
};

class TChromeWindowFrame : public QWidget {
    Q_OBJECT
public:
    // `page` (owned from here on) is the page to show; null: a plain page of the profile.
    explicit TChromeWindowFrame(QWidget* owner = nullptr, QWebEnginePage* page = nullptr);
    ~TChromeWindowFrame() override;

    // Records the address and loads it when the browser is ready; the first load that finds it
    // ready waits FirstLoadDelaySeconds() (the general setting, half a second by default).
    void LoadUrlEx(const QString& url);
    static double FirstLoadDelaySeconds();
    void SetDeferNextLoad(bool flag) { m_deferNextLoad = flag; }
    bool IsBrowserCreated() const { return m_browserCreated; }
    QString RequestedUrl() const { return m_requestedUrl; }
    // The address asked for last is `url`, and its load is held back, under way or has shown it.
    bool LoadsOrShows(const QString& url) const;

    void ShowDevTools(int x, int y);
    void CloseDevTools();
    bool DevToolsVisible() const;
    int DevToolsWidth() const;
    // Moves the page view into another widget (a parking window while the main window changes
    // its layout); RestoreBrowserParent puts it back and hides the developer tools' view.
    void SetNewBrowserParent(QWidget* parent);
    void RestoreBrowserParent();

    QWebEnginePage* chromium() const { return m_page; }
    TChromeView* ChromeWindow = nullptr;
    QWebEngineView* DevToolsWindow = nullptr;
    QSplitter* spl1 = nullptr;
    QTimer TimerLoadUrl;
    QTimer TimerShowDevTools;

private:
    void chromiumAfterCreated();
    void TimerLoadUrlTimer();
    void TimerShowDevToolsTimer();
    void LoadUrlInMainFrame(const QString& url);

    QPointer<QWebEnginePage> m_page;
    bool m_browserCreated = false;
    QString m_requestedUrl = QStringLiteral("about:blank");
    bool m_deferNextLoad = false;
    bool m_firstLoadPending = true;
    bool m_heldLoadQueued = false;  // the held-back first load or a deferred one is still to run
};

}  // namespace Quillmead::Vostrel
