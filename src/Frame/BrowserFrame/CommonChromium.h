#pragma once
// What every embedded browser pane shares so that all panes treat the service's pages alike:
// the request hook (the interface language on every request, the login session cookie only on
// requests that the service's own pages or the program make to the service's own hosts,
// "mailto:" refused), running a script in a page, and the popup rule that shows pictures in the
// preview window and downloads known file types instead of opening browser windows.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWebEngineCookieStore>
#include <QWebEngineUrlRequestInterceptor>
#include <functional>
#include <mutex>
#include <set>
#include <string>

class QNetworkCookie;
class QWebEnginePage;
class QWebEngineProfile;

namespace Quillmead::Vostrel {

// The interface language code sent as Accept-Language ("zh", "zh_TW", "en", "ja", "ko"): the
// loaded pack's language unless one was set here. Safe from any thread.
void SetCommonChromiumLanguage(const std::string& code);
std::string GetCommonChromiumLanguage();

// What a request to one of the service's servers (SessionContext::IsServiceUrl) may carry of the
// operator's session. Only the service's own pages and the program's own pages act with it: a
// page of any other origin shown in a pane (a visitor's page, a partner's page) must not send
// commands in the operator's name.
enum class SessionCookieUse {
    NotService,  // no request to the service: nothing to add
    Send,        // made by a trusted page or by the program itself: the session goes along
    Withhold,    // made by another page: it goes without; the engine keeps the stored cookie back
    Refuse,      // made by another page where the engine would still attach the stored cookie
                 // (a page of the service's own site, or a navigation begun elsewhere): blocked
};

// The facts of one request as the engine reports them.
struct SessionRequest {
    QUrl url;
    QUrl initiator;   // the origin that made it; empty for the program's own loads and opaque origins
    QUrl firstParty;  // the top page; for a navigation the page it starts from (or began with)
    bool mainFrame = false;
    bool cookieStored = false;  // the session cookie is in the cookie store for the url's host
};
SessionCookieUse ClassifySessionRequest(const SessionRequest& request);

// Whether the engine may count the two addresses as one site (same scheme, same registrable
// domain), erring towards "same": a name's last two labels, an address's whole host.
bool IsSameSiteApprox(const QUrl& a, const QUrl& b);

// The request hook installed on a profile: every pane of that profile goes through it. It puts
// the interface language on every request and the session cookie on the requests of
// ClassifySessionRequest's Send, and blocks its Refuse and "mailto:" addresses. The session
// cookie also goes into the profile's cookie store, since the engine replaces a request's cookie
// header with the store's cookies of that host (the pages' own): HttpOnly, SameSite strict, on
// https Secure, without expiry. A session cookie the service sets itself is made the same. The
// store's cookie filter keeps the service's cookies from the requests of pages whose top page is
// another site's, and from servers on another port or scheme of a host that holds the session
// cookie (cookies know no ports).
class CommonChromiumInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    // Installs itself on the profile (which must outlive it).
    explicit CommonChromiumInterceptor(QWebEngineProfile* profile);
    ~CommonChromiumInterceptor() override;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    // Requests refused so far (tests, diagnostics).
    int RefusedCount() const;

private:
    bool HasSessionCookie(const QString& host) const;
    void StoreSessionCookie(const QUrl& url, const std::string& sessionId);
    void OnCookieAdded(const QNetworkCookie& cookie);
    static QString CookieKey(const QNetworkCookie& cookie, const QString& host);
    bool AllowCookieAccess(const QUrl& firstParty, const QUrl& url) const;

    QPointer<QWebEngineCookieStore> m_store;
    mutable std::mutex m_lock;    // the cookie filter runs on the engine's network thread
    std::string m_sessionId;      // the session the hosts below hold
    std::set<QString> m_origins;  // origins whose session cookie has been handed to the store
    std::set<QString> m_hosts;    // hosts whose store holds the session cookie
    std::set<QString> m_written;  // session cookies this hook wrote (host, path, name, value)
    int m_refused = 0;
};

// Runs the script in the page's main frame; false (and one Error line with the script) when
// there is no page.
bool ExecuteJavaScriptEx(QWebEnginePage* page, const QString& code);

// The client side of the popup rule; the main window fills it at creation. Any hook may be
// empty: a missing test recognises nothing, a missing action does nothing.
struct CommonChromiumPopupHooks {
    std::function<bool(const std::string& url)> IsFileUrl;
    std::function<bool(const std::string& url)> IsPictureUrl;
    std::function<std::string(const std::string& url)> GetLocalPath;  // "" when not downloaded
    std::function<void(const std::string& url)> InsertDownload;
    std::function<void(const std::string& localPath)> OnFileReady;  // opens the file
    std::function<void(const std::string& url)> ShowPreview;        // runs on the UI thread
};
CommonChromiumPopupHooks& GetCommonChromiumPopupHooks();

// True when the address was dealt with here (the pane must not open a window); false when the
// pane applies its own handling. Work-order jump links always go to the pane. A picture or a file
// is taken only on the operator's action (`userInitiated`: a click, not a page's script), and a
// file is fetched only from the service's own servers, whence its pages come; a pop-up refused
// so is dealt with (dropped), with a log line for the first few.
bool CommonChromiumBeforePopUp(const QString& targetUrl, bool userInitiated);

}  // namespace Quillmead::Vostrel
