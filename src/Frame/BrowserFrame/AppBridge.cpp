#include "Frame/BrowserFrame/AppBridge.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "Common/FileUtil.h"
#include "runtime/Loger.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

namespace {

// Defines window.app at once and queues its calls until the channel is up. A page that was
// already given the object (a second run in the same document) keeps the first one.
const char* kTopFrameStub = R"JS(
(function () {
  if (window.app && window.app.__vostrel) return;
  var queue = [], bridge = null, tries = 0;
  function text(x) { return (x === undefined || x === null) ? "" : String(x); }
  function deliver(c) {
    if (c.origin !== null) bridge.relay(c.origin, c.name, c.args);
    else if (c.name === "Notify") bridge.Notify(c.args[0], c.args[1]);
    else bridge[c.name](c.args[0]);
  }
  function call(c) { if (bridge) deliver(c); else queue.push(c); }
  // The engine hands an answer to whichever document the page shows when it comes: one meant
  // for the document before this one (left while its channel was being set up) waits on no
  // call here and is dropped instead of failing in the channel's handler.
  function screenAnswers(transport, channel) {
    var handle = transport.onmessage;
    if (typeof handle !== "function") return;
    transport.onmessage = function (message) {
      var data = message ? message.data : null;
      try { if (typeof data === "string") data = JSON.parse(data); } catch (e) { return; }
      if (!data || typeof data !== "object") return;
      var waited = typeof data.id === "number" && channel.execCallbacks.hasOwnProperty(data.id);
      if (data.type === QWebChannelMessageTypes.response && !waited) return;
      // The channel's handler reads a message already decoded as it is: no second JSON.parse.
      handle({data: data});
    };
  }
  function connect() {
    if (bridge) return;
    if (typeof qt !== "undefined" && qt.webChannelTransport && typeof QWebChannel === "function") {
      var transport = qt.webChannelTransport;
      var channel = new QWebChannel(transport, function (ch) {
        if (!ch.objects.app) return;
        bridge = ch.objects.app;
        var pending = queue; queue = [];
        for (var i = 0; i < pending.length; ++i) deliver(pending[i]);
      });
      screenAnswers(transport, channel);
    } else if (tries < 480) {
      // A busy machine may set the transport up late: every 5 ms for the first second, then
      // every 100 ms for half a minute more.
      setTimeout(connect, tries++ < 200 ? 5 : 100);
    } else {
      console.error("app bridge: the page has no channel transport; its calls stay queued");
    }
  }
  var app = {
    click: function (data) { call({origin: null, name: "click", args: [text(data)]}); },
    contextmenu: function (data) { call({origin: null, name: "contextmenu", args: [text(data)]}); },
    Notify: function (eventID, param) {
      call({origin: null, name: "Notify", args: [text(eventID), text(param)]});
    }
  };
  Object.defineProperty(app, "__vostrel", {value: true});
  window.app = app;
  function isDescendant(w, root) {
    var frames = root.frames;
    for (var i = 0; i < frames.length; ++i) {
      if (frames[i] === w || isDescendant(w, frames[i])) return true;
    }
    return false;
  }
  var names = {click: 1, contextmenu: 1, Notify: 2};
  window.addEventListener("message", function (e) {
    var d = e.data;
    if (!d || typeof d !== "object" || !d.__vostrelApp) return;
    if (!e.source || e.source === window || !isDescendant(e.source, window)) return;
    var m = d.__vostrelApp;
    if (typeof m.name !== "string" || !names.hasOwnProperty(m.name) || !Array.isArray(m.args)) return;
    var args = [];
    for (var i = 0; i < names[m.name]; ++i) args.push(text(m.args[i]));
    call({origin: text(e.origin), name: m.name, args: args});
  }, false);
  connect();
})();
)JS";

// Sub-frames have no channel transport of their own: their calls go to the top frame.
const char* kSubFrameStub = R"JS(
(function () {
  if (window === window.top || (window.app && window.app.__vostrel)) return;
  function text(x) { return (x === undefined || x === null) ? "" : String(x); }
  function post(name, args) {
    try { window.top.postMessage({__vostrelApp: {name: name, args: args}}, "*"); } catch (e) {}
  }
  var app = {
    click: function (data) { post("click", [text(data)]); },
    contextmenu: function (data) { post("contextmenu", [text(data)]); },
    Notify: function (eventID, param) { post("Notify", [text(eventID), text(param)]); }
  };
  Object.defineProperty(app, "__vostrel", {value: true});
  window.app = app;
})();
)JS";

QString ReadChannelLibrary() {
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_ERROR(VPOS, "qwebchannel.js is missing from the engine's resources");
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

bool IsOwnPageFile(const QUrl& url) {
    if (!url.isLocalFile()) return false;
    const std::string dir = FileUtil::GetProgramDir();
    return FileUtil::IsPathInside(dir, url.toLocalFile().toStdString());
}

}  // namespace

BridgeTrust GetBridgeTrust(const QUrl& url) {
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        return SessionContext::GetInstance().IsServiceUrl(url.toString().toStdString())
                   ? BridgeTrust::Service
                   : BridgeTrust::Outside;
    }
    if (scheme == QLatin1String("qrc") || IsOwnPageFile(url)) return BridgeTrust::OwnPage;
    return BridgeTrust::Outside;
}

BridgeTrust GetBridgeTrustOfOrigin(const QString& origin) {
    // A file page reports the opaque origin "null": it cannot be told apart from a sandboxed
    // frame of any site, so it counts as outside.
    if (origin.isEmpty() || origin == QLatin1String("null")) return BridgeTrust::Outside;
    return GetBridgeTrust(QUrl(origin + QLatin1Char('/')));
}

QString AppBridgeTopFrameScript() {
    static const QString source = ReadChannelLibrary() + QString::fromUtf8(kTopFrameStub);
    return source;
}

QString AppBridgeSubFrameScript() {
    return QString::fromUtf8(kSubFrameStub);
}

void InstallAppBridgeScripts(QWebEngineScriptCollection& scripts) {
    QWebEngineScript top;
    top.setName(QStringLiteral("vostrel-app-top"));
    top.setSourceCode(AppBridgeTopFrameScript());
    top.setInjectionPoint(QWebEngineScript::DocumentCreation);
    top.setWorldId(QWebEngineScript::MainWorld);
    top.setRunsOnSubFrames(false);
    scripts.insert(top);

    QWebEngineScript sub;
    sub.setName(QStringLiteral("vostrel-app-sub"));
    sub.setSourceCode(AppBridgeSubFrameScript());
    sub.setInjectionPoint(QWebEngineScript::DocumentCreation);
    sub.setWorldId(QWebEngineScript::MainWorld);
    sub.setRunsOnSubFrames(true);
    scripts.insert(sub);
}

TTestExtension::TTestExtension(QWebEnginePage* page)
    : QObject(page), m_page(page), m_channel(new QWebChannel(this)) {
    m_channel->registerObject(QStringLiteral("app"), this);
    if (page) page->setWebChannel(m_channel, QWebEngineScript::MainWorld);
}

TTestExtension::~TTestExtension() = default;

BridgeTrust TTestExtension::PageTrust() {
    if (!m_page) return BridgeTrust::Outside;
    const QUrl url = m_page->url();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (url != m_trustUrl || now - m_trustAt > 1000) {
        m_trustUrl = url;
        m_trust = GetBridgeTrust(url);
        m_trustAt = now;
    }
    return m_trust;
}

void TTestExtension::click(const QString& data) {
    Deliver(PageTrust(), QStringLiteral("click"), {data});
}

void TTestExtension::contextmenu(const QString& data) {
    Deliver(PageTrust(), QStringLiteral("contextmenu"), {data});
}

void TTestExtension::Notify(const QString& eventID, const QString& param) {
    Deliver(PageTrust(), QStringLiteral("Notify"), {eventID, param});
}

void TTestExtension::relay(const QString& origin, const QString& name, const QStringList& args) {
    if (m_topFrameOnly) {
        ++m_refused;
        LOG_WARN(VPOS, "app call of a sub-frame refused: " + name.left(16).toStdString() + " from " +
                           QUrl(origin).host().toStdString());
        return;
    }
    // A frame is trusted no more than the page that holds it.
    BridgeTrust trust = PageTrust();
    if (trust != BridgeTrust::Outside) trust = GetBridgeTrustOfOrigin(origin);
    const int count = name == QLatin1String("Notify") ? 2 : 1;
    QStringList fixed = args.mid(0, count);
    while (fixed.size() < count) fixed.append(QString());
    Deliver(trust, name, fixed);
}

void TTestExtension::Deliver(BridgeTrust trust, const QString& name, const QStringList& args) {
    if (name != QLatin1String("click") && name != QLatin1String("contextmenu") &&
        name != QLatin1String("Notify"))
        return;
    if (trust == BridgeTrust::Outside) {
        const bool allowed = name == QLatin1String("Notify") && m_outsideEvents.contains(args.value(0));
        if (!allowed) {
            ++m_refused;
            // The page's address and the call's name only: parameters may hold personal text.
            const QString event = name == QLatin1String("Notify") ? args.value(0).left(64) : QString();
            LOG_WARN(VPOS, "app call refused for an outside page: " + name.toStdString() + " " +
                               event.toStdString() + " from " +
                               (m_page ? m_page->url().host().toStdString() : std::string()));
            return;
        }
    }
    if (m_handler) m_handler(name, args);
    emit processMessage(name, args);
}

}  // namespace Quillmead::Vostrel
