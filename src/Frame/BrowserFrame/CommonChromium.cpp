#include "Frame/BrowserFrame/CommonChromium.h"

#include <QDateTime>
#include <QFileInfo>
#include <QNetworkCookie>
#include <QThread>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <mutex>
#include <set>

#include "Common/language/AppLanguage.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

namespace {

struct CookieState {
    std::mutex lock;
    std::string language;   // empty: the user-interface language of the language texts
    std::string sessionId;  // the session the origins below hold
    // Origins whose cookie store already holds the current session cookie.
    std::set<std::string> origins;
};

CookieState& State() {
    static CookieState state;
    return state;
}

void StoreSessionCookie(QWebEngineCookieStore* store, const QUrl& url, const std::string& sessionId) {
    const QUrl origin =
        url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    const std::string key = origin.toString().toStdString();
    {
        auto& state = State();
        std::lock_guard<std::mutex> guard(state.lock);
        if (state.sessionId != sessionId) {
            state.origins.clear();
            state.sessionId = sessionId;
        }
        if (!state.origins.insert(key).second) return;
    }
    QNetworkCookie cookie("JSESSIONID", QByteArray::fromStdString(sessionId));
    cookie.setPath("/");
    cookie.setHttpOnly(true);
    cookie.setSecure(url.scheme() == QLatin1String("https"));
    if (QThread::currentThread() == store->thread()) {
        store->setCookie(cookie, origin);
    } else {
        QMetaObject::invokeMethod(
            store, [store, cookie, origin] { store->setCookie(cookie, origin); }, Qt::QueuedConnection);
    }
}

}  // namespace

void SetCommonChromiumLanguage(const std::string& code) {
    auto& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.language = code;
}

std::string GetCommonChromiumLanguage() {
    auto& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.language.empty()) state.language = AppLanguage::GetInstance()->GetLanguage();
    return state.language;
}

void CommonChromiumBeforeResourceLoad(QWebEngineUrlRequestInfo& info, QWebEngineCookieStore* store) {
    const QUrl url = info.requestUrl();
    info.setHttpHeader("Accept-Language", QByteArray::fromStdString(GetCommonChromiumLanguage()));
    // The session id is the operator's login: it goes only to the service itself, never to the
    // third-party scripts, pictures and links that pages and visitors bring in.
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    const SessionContext& session = SessionContext::GetInstance();
    if (web && session.IsServiceUrl(url.toString().toStdString())) {
        const std::string sessionId = session.GetSessionId();
        info.setHttpHeader("Cookie", QByteArray("JSESSIONID=") + QByteArray::fromStdString(sessionId));
        if (store) StoreSessionCookie(store, url, sessionId);
    }
    if (url.toString().contains(QLatin1String("mailto:"))) info.block(true);
}

CommonChromiumInterceptor::CommonChromiumInterceptor(QWebEngineProfile* profile)
    : QWebEngineUrlRequestInterceptor(profile), m_store(profile ? profile->cookieStore() : nullptr) {
    if (profile) profile->setUrlRequestInterceptor(this);
}

void CommonChromiumInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
    CommonChromiumBeforeResourceLoad(info, m_store);
    CachePageHostPicture(info);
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

bool CommonChromiumBeforePopUp(const QString& targetUrl) {
    const std::string url = targetUrl.toStdString();
    if (url.find("work/api/v6/visitor/jumpOrder") != std::string::npos) return false;
    const CommonChromiumPopupHooks& hooks = GetCommonChromiumPopupHooks();
    if (!hooks.IsFileUrl || !hooks.IsFileUrl(url)) return false;

    if (hooks.IsPictureUrl && hooks.IsPictureUrl(url)) {
        if (!url.empty() && hooks.ShowPreview) {
            auto show = hooks.ShowPreview;
            dispatch_main([show, url] { show(url); }, VPOS, true);
        }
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
