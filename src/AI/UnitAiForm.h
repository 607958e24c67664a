#pragma once
// The AI assistant window: a frameless top-level window beside the main window that shows the
// service's assistant page. The page draws its own title bar; the window moves when the page
// starts a drag, resizes from a 6-px band over the page, pins itself on top, hides, keeps a drop
// shadow, reloads, and holds scripts back until the page is ready. It follows the main window
// through eight events of the bus and hands what the page gives for the chat on as events.
//
// Everything here runs on the user-interface thread (Qt delivers the page's signals there).

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>

#include "AI/AiScriptChannel.h"
#include "runtime/MsgCenter.h"

class TShadowForm;

namespace Quillmead::Vostrel {
class TChromiumFrame;

// The edges a press at a point of the screen resizes: the window's 6-px grip on every side
// (screen coordinates, which may be negative).
Qt::Edges AiWindowHitTest(QPoint screen, const QRect& window, int grip = 6);
// The place of the drop shadow around the window for a shadow width.
QRect AiShadowRect(const QRect& window, int shadowWidth);
// The width the inspect command switches to: 375·s when wider than 375·s + 10, else 1200·s.
int AiInspectWidth(int currentWidth, double scale);
}  // namespace Quillmead::Vostrel

class TAiForm : public QWidget, public IMsgBase {
    Q_OBJECT
public:
    // The window is a top-level window of its own (it does not minimise with the main window);
    // `owner` is the widget whose screen it opens on, and its window owns the pinned window.
    explicit TAiForm(QWidget* owner = nullptr, Quillmead::Vostrel::AiScriptChannel::Clock clock = {});
    ~TAiForm() override;

    // ---- what the AI button calls ----
    void ShowAssistant();
    // Hides the window and its shadow and tells the service the assistant is closed.
    void HideAssistant();
    void ReloadPage();
    void ToggleFixed();
    // Runs the script in the page now or queues it while the page loads.
    void AddJs(const std::string& script);

    // ---- the page bridge ----
    bool ChromeWindowFrame1chromiumProcessMessageReceived(const QString& name, const QStringList& args);
    void HandlePageNotify(const std::string& event, const std::string& param);
    void EditDataToSend(const std::string& param);
    void RdirectSendData(const std::string& param);
    void OnPageLoaded();
    void PushMainPage();
    void PushSwitchVisitor();
    void PushFixedStatus();
    void Notify(const std::shared_ptr<CData>& data) override;

    bool FixedOnTop() const { return fixedOnTop; }
    Quillmead::Vostrel::AiScriptChannel& Scripts() { return jsQueue; }
    QString PageUrl() const { return pageUrl; }
    TShadowForm* Shadow() const { return shadowForm; }

    // The page host; made at the first show.
    Quillmead::Vostrel::TChromiumFrame* chrmfrm1 = nullptr;
    QTimer tmrLoadBrowserHtml;
    QTimer tmrForExecuteJs;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RegisterMessages();
    void MakeFrame();
    void StartPageLoad();
    void tmrForExecuteJsTimer();
    void RunScript(const std::string& script);
    void PlaceShadow();
    void ApplyRoundedCorners();
    void SetTopMost(bool on);
    bool ContextMenuCommand(int command);
    void WatchRenderWidget();
    void SendAiConfigClosed();
    // Notify's cases: a visitor gone offline ends its chat on the page; a search, the main
    // window's page or an anchor for the page (the last two bring the assistant forward).
    void PushVisitorOffline(const std::shared_ptr<CData>& data);
    void NotifyPageTarget(const std::shared_ptr<CData>& data);

    QString pageUrl;
    Quillmead::Vostrel::AiScriptChannel jsQueue;
    bool fixedOnTop = false;
    bool exiting = false;
    TShadowForm* shadowForm = nullptr;
    std::string mainPage;
    QPointer<QWidget> m_renderWidget;
    // The main window: the owner of the window while it is pinned.
    QPointer<QWidget> m_owner;
};
