#pragma once
// What every embedded browser pane shares so that all panes treat the service's pages alike:
// the request hook (the interface language on every request, the login session cookie on the
// service's own hosts only, "mailto:" refused), running a script in a page, and the popup
// rule that shows pictures in the preview window and downloads known file types instead of
// opening browser windows.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <functional>
#include <string>

class QWebEngineCookieStore;
class QWebEnginePage;
class QWebEngineProfile;

namespace Quillmead::Vostrel {

// The interface language code sent as Accept-Language ("zh", "zh_TW", "en", "ja", "ko"); set
// when the language pack loads. Safe from any thread.
void SetCommonChromiumLanguage(const std::string& code);
std::string GetCommonChromiumLanguage();

// The body of every pane's before-resource-load step. The session cookie goes only to the
// service's own servers (SessionContext::IsServiceUrl); `store` (may be null) then receives it,
// HttpOnly and, on https, Secure, for the request's origin.
void CommonChromiumBeforeResourceLoad(QWebEngineUrlRequestInfo& info, QWebEngineCookieStore* store);

// The request hook installed on a profile: every pane of that profile goes through it.
class CommonChromiumInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    // Installs itself on the profile (which must outlive it).
    explicit CommonChromiumInterceptor(QWebEngineProfile* profile);
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    QWebEngineCookieStore* m_store;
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
// pane applies its own handling. Work-order jump links always go to the pane.
bool CommonChromiumBeforePopUp(const QString& targetUrl);

}  // namespace Quillmead::Vostrel
