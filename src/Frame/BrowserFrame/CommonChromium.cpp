#include "Frame/BrowserFrame/CommonChromium.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkCookie>
#include <QPointer>
#include <QThread>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <atomic>

#include "Common/language/AppLanguage.h"
#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "session/SessionContext.h"
#include "ui/CommonUi.h"

namespace Quillmead::Vostrel {

namespace {

const QByteArray kSessionCookieName = QByteArrayLiteral("JSESSIONID");

struct LanguageState {
    std::mutex lock;
    std::string language;  // empty: the user-interface language of the language texts
};

LanguageState& Language() {
    static LanguageState state;
    return state;
}

bool IsServiceAddress(const QUrl& url) {
    return IsWebAddress(url) && SessionContext::GetInstance().IsServiceUrl(url.toString().toStdString());
}

bool IsTrustedPage(const QUrl& url) {
    return GetBridgeTrust(url) != BridgeTrust::Outside;
}

bool IsTrustedInitiator(const QUrl& initiator, const QUrl& firstParty) {
    if (initiator.isEmpty()) return true;
    // A file page's origin names no folder: it is the program's own page when its top page is.
    if (initiator.scheme() == QLatin1String("file"))
        return GetBridgeTrust(firstParty) == BridgeTrust::OwnPage;
    return IsTrustedPage(initiator);
}

// The registrable part of a host as far as it can be told without the suffix list: an address
// whole, a name by its last two labels (which every registrable domain ends in).
QString SiteOf(const QUrl& url) {
    const QString host = url.host().toLower();
    if (host.isEmpty() || !QHostAddress(host).isNull()) return host;
    const QStringList labels = host.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    return labels.size() <= 2 ? labels.join(QLatin1Char('.'))
                              : labels.mid(labels.size() - 2).join(QLatin1Char('.'));
}

// Host, port and path only: page addresses carry session and visitor values.
std::string LogAddress(const QUrl& url) {
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString()
        .toStdString();
}

}  // namespace

void SetCommonChromiumLanguage(const std::string& code) {
    auto& state = Language();
    std::lock_guard<std::mutex> guard(state.lock);
    state.language = code;
}

std::string GetCommonChromiumLanguage() {
    auto& state = Language();
    std::lock_guard<std::mutex> guard(state.lock);
    // Not kept: the language loaded now, also after a switch of the language pack.
    if (state.language.empty()) return AppLanguage::GetInstance()->GetLanguage();
    return state.language;
}

bool IsSameSiteApprox(const QUrl& a, const QUrl& b) {
    const QString site = SiteOf(a);
    return !site.isEmpty() && site == SiteOf(b);
}

SessionCookieUse ClassifySessionRequest(const SessionRequest& request) {
    if (!IsServiceAddress(request.url)) return SessionCookieUse::NotService;
    const bool firstPartyTrusted = request.firstParty.isEmpty() || IsTrustedPage(request.firstParty);
    if (firstPartyTrusted && IsTrustedInitiator(request.initiator, request.firstParty))
        return SessionCookieUse::Send;
    if (!request.cookieStored) return SessionCookieUse::Withhold;
    // What the engine would still attach by itself: the strict cookie goes with requests it takes
    // for same-site (no initiator, or one of the service's site), and the cookie filter keeps it
    // only from the sub-resources of another site's top page.
    const bool sameSiteInitiator =
        request.initiator.isEmpty() || IsSameSiteApprox(request.initiator, request.url);
    if (sameSiteInitiator && (request.mainFrame || firstPartyTrusted)) return SessionCookieUse::Refuse;
    return SessionCookieUse::Withhold;
}

CommonChromiumInterceptor::CommonChromiumInterceptor(QWebEngineProfile* profile)
    : QWebEngineUrlRequestInterceptor(profile), m_store(profile ? profile->cookieStore() : nullptr) {
    if (!profile) return;
    profile->setUrlRequestInterceptor(this);
    m_store->setCookieFilter([this](const QWebEngineCookieStore::FilterRequest& request) {
        return AllowCookieAccess(request.firstPartyUrl, request.origin);
    });
    connect(m_store, &QWebEngineCookieStore::cookieAdded, this, &CommonChromiumInterceptor::OnCookieAdded);
}

CommonChromiumInterceptor::~CommonChromiumInterceptor() {
    if (m_store) m_store->setCookieFilter(nullptr);
}

int CommonChromiumInterceptor::RefusedCount() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_refused;
}

bool CommonChromiumInterceptor::HasSessionCookie(const QString& host) const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_hosts.count(host.toLower()) != 0;
}

void CommonChromiumInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const QUrl url = info.requestUrl();
    info.setHttpHeader("Accept-Language", QByteArray::fromStdString(GetCommonChromiumLanguage()));
    if (url.toString().contains(QLatin1String("mailto:"))) {
        info.block(true);
        return;
    }
    SessionRequest request;
    request.url = url;
    request.initiator = info.initiator();
    request.firstParty = info.firstPartyUrl();
    request.mainFrame = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
    request.cookieStored = HasSessionCookie(url.host());
    switch (ClassifySessionRequest(request)) {
        case SessionCookieUse::Send: {
            const std::string sessionId = SessionContext::GetInstance().GetSessionId();
            info.setHttpHeader("Cookie", kSessionCookieName + '=' + QByteArray::fromStdString(sessionId));
            if (!sessionId.empty()) StoreSessionCookie(url, sessionId);
            CachePageHostPicture(info);
            return;
        }
        case SessionCookieUse::Refuse: {
            info.block(true);
            {
                std::lock_guard<std::mutex> guard(m_lock);
                ++m_refused;
            }
            const QUrl from = request.initiator.isEmpty() ? request.firstParty : request.initiator;
            LOG_WARN(VPOS,
                     "request to the service refused: another page's, it would carry the operator's "
                     "session: " +
                         LogAddress(url) + " from " + from.host().toStdString());
            return;
        }
        case SessionCookieUse::Withhold:
        case SessionCookieUse::NotService:
            CachePageHostPicture(info);
            return;
    }
}

void CommonChromiumInterceptor::StoreSessionCookie(const QUrl& url, const std::string& sessionId) {
    if (!m_store) return;
    const QUrl origin =
        url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_sessionId != sessionId) {
            m_origins.clear();
            m_sessionId = sessionId;
        }
        if (!m_origins.insert(origin.toString()).second) return;
        m_hosts.insert(url.host().toLower());
    }
    QNetworkCookie cookie(kSessionCookieName, QByteArray::fromStdString(sessionId));
    cookie.setPath(QStringLiteral("/"));
    cookie.setHttpOnly(true);
    cookie.setSecure(url.scheme() == QLatin1String("https"));
    cookie.setSameSitePolicy(QNetworkCookie::SameSite::Strict);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_written.insert(CookieKey(cookie, url.host().toLower()));
    }
    QPointer<QWebEngineCookieStore> store = m_store;
    if (QThread::currentThread() == store->thread()) {
        store->setCookie(cookie, origin);
    } else {
        QMetaObject::invokeMethod(
            store,
            [store, cookie, origin] {
                if (store) store->setCookie(cookie, origin);
            },
            Qt::QueuedConnection);
    }
}

QString CommonChromiumInterceptor::CookieKey(const QNetworkCookie& cookie, const QString& host) {
    return host + QLatin1Char('\n') + cookie.path() + QLatin1Char('\n') + QString::fromUtf8(cookie.name()) +
           QLatin1Char('\n') + QString::fromUtf8(cookie.value());
}

void CommonChromiumInterceptor::OnCookieAdded(const QNetworkCookie& cookie) {
    const bool domainCookie = cookie.domain().startsWith(QLatin1Char('.'));
    const QString host = (domainCookie ? cookie.domain().mid(1) : cookie.domain()).toLower();
    const QString key = CookieKey(cookie, host);
    // The engine reports no SameSite policy: a cookie this hook wrote itself is told by its key.
    const bool asWritten = !cookie.expirationDate().isValid() && cookie.isHttpOnly();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const bool session =
            cookie.name() == kSessionCookieName
                ? m_hosts.count(host) != 0
                : !m_sessionId.empty() && cookie.value() == QByteArray::fromStdString(m_sessionId);
        if (!session || !m_store) return;
        if (asWritten && m_written.count(key)) return;
        if (m_written.size() > 64) m_written.clear();
        m_written.insert(key);
    }
    // The service's own session cookie: like the client's, for this run only (no expiry) and sent
    // only within the service's site.
    QNetworkCookie fixed = cookie;
    fixed.setExpirationDate(QDateTime());
    fixed.setHttpOnly(true);
    fixed.setSameSitePolicy(QNetworkCookie::SameSite::Strict);
    if (!domainCookie) fixed.setDomain(QString());
    QUrl origin;
    origin.setScheme(cookie.isSecure() ? QStringLiteral("https") : QStringLiteral("http"));
    origin.setHost(host);
    origin.setPath(cookie.path().isEmpty() ? QStringLiteral("/") : cookie.path());
    m_store->setCookie(fixed, origin);
    LOG_INFO(VPOS, "the service's session cookie of " + host.toStdString() + " is kept for this run only");
}

bool CommonChromiumInterceptor::AllowCookieAccess(const QUrl& firstParty, const QUrl& url) const {
    if (!IsWebAddress(url)) return true;
    // The service's cookies are for its own pages and the program's: another site's page (and what
    // it embeds) neither sends nor sets them.
    if (IsServiceAddress(url)) return firstParty.isEmpty() || IsTrustedPage(firstParty);
    // Cookies know no ports: a server on another port of a host that holds the session cookie
    // would receive it.
    return !HasSessionCookie(url.host());
}

bool ExecuteJavaScriptEx(QWebEnginePage* page, const QString& code) {
    if (!page) {
        LOG_ERROR("ExecuteJavaScriptEx failed ", code.toStdString());
        return false;
    }
    page->runJavaScript(code);
    return true;
}

CommonChromiumPopupHooks& GetCommonChromiumPopupHooks() {
    static CommonChromiumPopupHooks hooks;
    return hooks;
}

namespace {

// The first refusals of each kind get a line each, then one a hundred: a page may open pop-ups
// without end.
void SayPopupRefused(std::atomic<unsigned>& count, const std::string& why, const QUrl& target) {
    const unsigned n = ++count;
    if (n > 5 && n % 100 != 0) return;
    LOG_WARN("CommonChromiumBeforePopUp", "pop-up to a file refused (" + std::to_string(n) +
                                              " so far): " + why + ": " + LogAddress(target));
}

std::atomic<unsigned> g_withoutAction{0};
std::atomic<unsigned> g_elsewhere{0};

}  // namespace

bool CommonChromiumBeforePopUp(const QString& targetUrl, bool userInitiated) {
    const std::string url = targetUrl.toStdString();
    if (url.find("work/api/v6/visitor/jumpOrder") != std::string::npos) return false;
    const CommonChromiumPopupHooks& hooks = GetCommonChromiumPopupHooks();
    if (!hooks.IsFileUrl || !hooks.IsFileUrl(url)) return false;
    if (!userInitiated) {
        SayPopupRefused(g_withoutAction, "no action of the operator's opened it", QUrl(targetUrl));
        return true;
    }

    if (hooks.IsPictureUrl && hooks.IsPictureUrl(url)) {
        if (!url.empty() && hooks.ShowPreview) {
            auto show = hooks.ShowPreview;
            dispatch_main([show, url] { show(url); }, VPOS, true);
        }
        return true;
    }
    if (!IsServiceAddress(QUrl(targetUrl))) {
        SayPopupRefused(g_elsewhere, "not one of the service's servers", QUrl(targetUrl));
        return true;
    }
    const std::string local = hooks.GetLocalPath ? hooks.GetLocalPath(url) : std::string();
    if (!local.empty() && QFileInfo::exists(QString::fromStdString(local))) {
        if (hooks.OnFileReady) hooks.OnFileReady(local);
    } else if (hooks.InsertDownload) {
        hooks.InsertDownload(url);
    }
    return true;
}

}  // namespace Quillmead::Vostrel
