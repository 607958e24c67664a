#pragma once
// The script object `app` that the service's pages call: app.click(data),
// app.contextmenu(data) and app.Notify(eventID, param). A user script defines it when each
// document is created, before any page script runs, and queues the calls until the page's web
// channel is connected; then they reach this page's TTestExtension, in order, on the
// user-interface thread. Arguments arrive as texts (undefined and null as ""). Sub-frames hand
// their calls to the top frame with postMessage; the top frame takes them only from its own
// descendant frames and forwards them with the sender's origin.
//
// Only the service's own hosts and the program's own pages (files of the program folder) may use
// the whole bridge. Any other page, or a sub-frame of another origin, gets only the Notify events
// its pane allows (SetOutsideEvents); everything else is refused with a Warn line.

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QWebChannel;
class QWebEnginePage;
class QWebEngineScriptCollection;

namespace Quillmead::Vostrel {

// What a page address may do with the bridge.
enum class BridgeTrust { Service, OwnPage, Outside };
BridgeTrust GetBridgeTrust(const QUrl& url);
// An origin text ("https://host:port") or "null" as the top frame reports it.
BridgeTrust GetBridgeTrustOfOrigin(const QString& origin);

// The two user scripts of every page (the profile installs them once).
void InstallAppBridgeScripts(QWebEngineScriptCollection& scripts);
// Their sources: the top frame's (qwebchannel.js and the queuing object) and the sub-frames'.
QString AppBridgeTopFrameScript();
QString AppBridgeSubFrameScript();

class TTestExtension : public QObject {
    Q_OBJECT
public:
    // The message as the page host receives it: name "click", "contextmenu" or "Notify" and
    // its text arguments (one, or two for Notify).
    using Handler = std::function<void(const QString& name, const QStringList& args)>;

    // Registers itself as `app` on a web channel of its own, set on the page.
    explicit TTestExtension(QWebEnginePage* page);
    ~TTestExtension() override;

    void SetHandler(Handler handler) { m_handler = std::move(handler); }
    // The Notify events an outside page may raise in this pane (default: "loadingCompleted").
    void SetOutsideEvents(QSet<QString> events) { m_outsideEvents = std::move(events); }
    // Off: calls of sub-frames are refused whatever their origin (panes whose page has no frame
    // of its own that may act).
    void SetSubFrameCalls(bool allowed) { m_subFrameCalls = allowed; }
    QWebChannel* Channel() const { return m_channel; }
    // Calls refused so far (tests, diagnostics).
    int RefusedCount() const { return m_refused; }

public slots:
    void click(const QString& data);
    void contextmenu(const QString& data);
    void Notify(const QString& eventID, const QString& param);
    // A sub-frame's call, forwarded by the top frame with the sub-frame's origin.
    void relay(const QString& origin, const QString& name, const QStringList& args);

signals:
    void processMessage(const QString& name, const QStringList& args);

private:
    void Deliver(BridgeTrust trust, const QString& name, const QStringList& args);
    BridgeTrust PageTrust();

    QPointer<QWebEnginePage> m_page;
    QWebChannel* m_channel;
    Handler m_handler;
    QSet<QString> m_outsideEvents{QStringLiteral("loadingCompleted")};
    int m_refused = 0;
    bool m_subFrameCalls = true;
    // The page's trust, worked out again when its address changes or a second has passed (the
    // service's hosts change at sign-in).
    QUrl m_trustUrl;
    BridgeTrust m_trust = BridgeTrust::Outside;
    qint64 m_trustAt = 0;
};

}  // namespace Quillmead::Vostrel
