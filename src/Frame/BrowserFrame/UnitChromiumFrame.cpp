/*
 * Hosts one web engine page in a widget and decides what that page may load, open, download or be
 * granted. An address goes through LoadUrl, which records it and then waits for the browser, holds
 * back the first load or loads at once; all these ways end in LoadUrlInMainFrame, which takes the
 * recorded address. Signals of the page come back to drive the spinner, the repair of an unwanted
 * blank page, proxy logins and popups. A locked register of hosts and their pages lets the picture
 * hook tell, on whatever thread it runs, whether a request comes from a page whose pictures are
 * cached.
 */
#include "Frame/BrowserFrame/UnitChromiumFrame.h"

#include <QAuthenticator>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>
#include <map>
#include <mutex>

#include "Common/config/AppConfig.h"
#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/CommonChromium.h"
#include "Frame/BrowserFrame/PageLoadSequence.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/BrowserFrame/UnitSpinIndicatorFrame.h"
#include "model/TextUtils.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "session/IEProxyHelper.h"
#include "session/SessionContext.h"
#include "ui/CommonUi.h"

namespace Quillmead::Vostrel {

namespace {

const QString kBlank = QStringLiteral("about:blank");
// Host-name prefix of the call-center product: its popups always open in the web browser.
const QString kCallCenterHostPrefix = QStringLiteral("callcenter.");
std::atomic<int> g_liveFrames{0};

// Without query and fragment: page addresses carry visitor values that stay out of the log.
std::string FrameLogAddress(const QUrl& url) {
    // User name and password in the address are dropped as well.
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString()
        .toStdString();
}

}  // namespace

bool IsDesktopAddress(const QUrl& url) {
    return !DesktopLinkAddress(url).isEmpty();
}

// Surrounding blanks are removed before the scheme is judged. A refused address is logged by its
// scheme alone, and true is returned only when the browser launch reports success.
bool OpenPageAddressOnDesktop(const QString& address) {
    const QUrl url(address.trimmed());
    if (!IsDesktopAddress(url)) {
        LOG_WARN(VPOS, "page address not handed to the desktop: scheme " + url.scheme().toStdString());
        return false;
    }
    return LaunchDefaultBrowserWithUrl(url.toString(QUrl::FullyEncoded).toStdString());
}

namespace {

// Every page host with the page it shows, for the profile's request hook (user-interface thread,
// but locked: the engine may call its hooks elsewhere).
struct PageHostPages {
    std::mutex lock;
    std::map<const TChromiumFrame*, QUrl> shown;
    std::map<const void*, QUrl> caching;  // other hosts, whose pictures are always cached
};

PageHostPages& PageHosts() {
    static PageHostPages hosts;
    return hosts;
}

void ShowsPage(const TChromiumFrame* frame, const QUrl& url) {
    std::lock_guard<std::mutex> g(PageHosts().lock);
    // The fragment is cut here and in CachePageHostPicture because the two addresses are compared
    // whole; a jump to an anchor within the page would otherwise end the match.
    PageHosts().shown[frame] = url.adjusted(QUrl::RemoveFragment);
}

}  // namespace

// An empty page takes the host out of the register. The host pointer serves only as a key and is
// not followed.
void SetPictureCachingPage(const void* host, const QUrl& page) {
    std::lock_guard<std::mutex> g(PageHosts().lock);
    if (page.isEmpty())
        PageHosts().caching.erase(host);
    else
        PageHosts().caching[host] = page.adjusted(QUrl::RemoveFragment);
}

// Requests are matched by the address of their top page, not by the frame that made them: when two
// frames show the same page and one of them caches, the pictures of both are inserted.
void CachePageHostPicture(const QWebEngineUrlRequestInfo& info) {
    if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeImage) return;
    if (!AppConfig::GetGeneralConfig()->UsePictureCache) return;
    const std::string url = info.requestUrl().toString().toStdString();
    if (IsBase64Data(url)) return;
    const QUrl page = info.firstPartyUrl().adjusted(QUrl::RemoveFragment);
    bool caches = false;
    {
        std::lock_guard<std::mutex> g(PageHosts().lock);
        // The frame is read through its raw pointer, which holds only because the destructor
        // removes its entry under this same lock.
        for (const auto& [frame, shown] : PageHosts().shown)
            if (shown == page && frame->cachePictures.load()) caches = true;
        for (const auto& [host, shown] : PageHosts().caching)
            if (shown == page) caches = true;
    }
    if (!caches) return;
    // Called after the lock is released, so a slow insert does not hold up page changes, and one
    // that comes back to the register does not deadlock on the non-recursive mutex.
    if (auto insert = GetPageHostServices().InsertPicture) insert(url);
}

TChromiumPage::TChromiumPage(QWebEngineProfile* profile, TChromiumFrame* host)
    : QWebEnginePage(profile, host), m_host(host) {}

// Schemes outside the list never reach the engine: the host is told of them and the navigation is
// refused, so a "mailto" link leaves the current page in place.
bool TChromiumPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    static const QStringList engineSchemes = {"http", "https", "about", "data",
                                              "blob", "qrc",   "file",  "javascript"};
    if (!engineSchemes.contains(url.scheme().toLower())) {
        if (m_host) m_host->Chromium1ProtocolExecution(url);
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QStringList TChromiumPage::chooseFiles(FileSelectionMode mode, const QStringList&,
                                       const QStringList& accepted) {
    if (!m_host) return {};
    return m_host->Chromium1FileDialog(mode == FileSelectOpenMultiple ? 1 : 0, QString(), QString(),
                                       accepted);
}

void TChromiumPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                             int line, const QString& source) {
    // The hook gets 4 for an error, 3 for a warning and 2 for the rest.
    if (m_host && m_host->OnConsoleMessage)
        m_host->OnConsoleMessage(level == ErrorMessageLevel     ? 4
                                 : level == WarningMessageLevel ? 3
                                                                : 2,
                                 message);
    // The message itself may hold page data; where it came from is enough to look further.
    if (level == ErrorMessageLevel)
        LOG_DEBUG(VPOS, "page script error at " + FrameLogAddress(QUrl(source)) + ":" + std::to_string(line));
}

TChromiumFrame::TChromiumFrame(QWidget* owner) : QWidget(owner) {
    ++g_liveFrames;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The page has to exist first, as the window frame and the bridge are both built on it.
    m_page = new TChromiumPage(GetBrowserProfile(), this);
    ChromeWindowFrame1 = new TChromeWindowFrame(this, m_page);
    layout->addWidget(ChromeWindowFrame1);
    SpinIndicatorFrame1 = new TSpinIndicatorFrame(this);
    m_bridge = new TTestExtension(m_page);
    m_bridge->SetHandler([this](const QString& name, const QStringList& args) {
        ChromeWindowFrame1chromiumProcessMessageReceived(name, args);
    });
    connect(m_page, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) { ShowsPage(this, url); });
    ChromeWindowFrame1->ChromeWindow->SetMenuHook([this](QMenu* menu, QWebEngineContextMenuRequest* request) {
        Chromium1BeforeContextMenu(menu, request);
    });

    TimerLoadUrl.setInterval(100);
    connect(&TimerLoadUrl, &QTimer::timeout, this, &TChromiumFrame::TimerLoadUrlTimer);
    connect(m_page, &QWebEnginePage::urlChanged, this, &TChromiumFrame::Chromium1AddressChange);
    connect(m_page, &QWebEnginePage::loadStarted, this, &TChromiumFrame::Chromium1LoadStart);
    connect(m_page, &QWebEnginePage::loadFinished, this, &TChromiumFrame::TChromiumFrame1Chromium1LoadEnd);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &TChromiumFrame::Chromium1LoadError);
    connect(m_page, &QWebEnginePage::proxyAuthenticationRequired, this,
            &TChromiumFrame::TChromiumFrame1Chromium1GetAuthCredentials);
    connect(m_page, &QWebEnginePage::newWindowRequested, this,
            &TChromiumFrame::ChromeWindowFrame1chromiumBeforePopup);
    connect(m_page, &QWebEnginePage::featurePermissionRequested, this, &TChromiumFrame::OnFeaturePermission);
    connect(m_page, &QWebEnginePage::certificateError, this, [](const QWebEngineCertificateError& error) {
        LOG_ERROR("TChromiumFrame::CertificateError",
                  "ErrorCode: " + std::to_string(static_cast<int>(error.type())) +
                      "Url: " + FrameLogAddress(error.url()));
        // The signal passes a const object and rejecting is not a const call, so a copy carries
        // the answer. The certificate is refused in every case, with no question to the operator.
        QWebEngineCertificateError copy = error;
        copy.rejectCertificate();
    });
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                // A normal end is no error. Other ends are only logged here; the page is not
                // loaded again.
                if (status == QWebEnginePage::NormalTerminationStatus) return;
                LOG_ERROR(VPOS, "page renderer ended (" + std::to_string(code) +
                                    "): " + FrameLogAddress(QUrl(pageUrl)));
            });
    // The signal belongs to the profile, not to the page, so the slot also hears of downloads
    // started by other pages on the same profile.
    connect(m_page->profile(), &QWebEngineProfile::downloadRequested, this,
            &TChromiumFrame::TChromiumFrame1Chromium1BeforeDownload);
    // This is a default that can be replaced; the load-end handler calls whatever is stored and
    // skips an empty function.
    OnDomExecute = [](TChromiumFrame* frame) { frame->DomExecute(); };
    SetPageUrl(kBlank);
}

TChromiumFrame::~TChromiumFrame() {
    // The timer and the register entry go first, so that neither a retry nor the picture hook
    // meets a half-destroyed frame. The window frame, built on the page, is then deleted by hand,
    // ahead of the children Qt destroys after this body.
    TimerLoadUrl.stop();
    {
        std::lock_guard<std::mutex> g(PageHosts().lock);
        PageHosts().shown.erase(this);
    }
    delete ChromeWindowFrame1;
    ChromeWindowFrame1 = nullptr;
    m_page = nullptr;
    --g_liveFrames;
}

int TChromiumFrame::LiveFrames() {
    return g_liveFrames.load();
}

QWebEnginePage* TChromiumFrame::Page() const {
    return m_page;
}

void TChromiumFrame::SetOutsidePageEvents(const QStringList& events) {
    m_bridge->SetOutsideEvents(QSet<QString>(events.begin(), events.end()));
}

void TChromiumFrame::SetPageUrl(const QString& url) {
    pageUrl = url;
    reloadUrl = url;
}

void TChromiumFrame::LoadUrl(const QString& url) {
    // A frame starts on the blank page, so asking for it again needs no load.
    if (pageUrl == kBlank && url == kBlank) return;
    SetPageUrl(url);
    // The browser is not ready yet: the address is already recorded, and the timer calls LoadUrl
    // again every 100 ms until it is.
    if (!ChromeWindowFrame1->IsBrowserCreated() || !m_page) {
        TimerLoadUrl.start();
        return;
    }
    // Switches the blank-page repair off until the engine reports a real address, so a blank page
    // seen on the way to the new one does not start a second load.
    if (pageUrl.toLower() != kBlank) restoreOnBlank = false;
    if (firstLoadPending) {
        // One held-back load: the later asks before it runs only change the address it loads.
        if (m_firstLoadQueued) return;
        m_firstLoadQueued = true;
        // The frame may be destroyed during the delay; the guarded pointer is then null and the
        // queued call does nothing.
        QPointer<TChromiumFrame> self(this);
        dispatch_main_after(
            [self, url] {
                // Not when a load has run since (the hold-back turned off and a direct load).
                if (self && self->m_firstLoadQueued) self->LoadUrlInMainFrame(url);
            },
            VPOS, TChromeWindowFrame::FirstLoadDelaySeconds(), true);
        return;
    }
    LoadUrlInMainFrame(url);
}

// True also while the load is only planned, in the delayed call or the waiting timer, so a caller
// can avoid asking twice for the same address. A different address, or the blank page, gives false
// at once.
bool TChromiumFrame::LoadsOrShows(const QString& url) const {
    if (url != pageUrl || url == kBlank) return false;
    // The qualified name is needed: inside the class the member hides the namespace function of
    // the same name.
    return m_firstLoadQueued || TimerLoadUrl.isActive() ||
           Quillmead::Vostrel::LoadsOrShows(m_page, QUrl(url));
}

void TChromiumFrame::TimerLoadUrlTimer() {
    if (!m_page) return;
    // Stopped before LoadUrl, which starts it again if the browser is still missing; stopping
    // afterwards would cancel that retry.
    TimerLoadUrl.stop();
    LoadUrl(pageUrl);
}

void TChromiumFrame::LoadUrlInMainFrame(const QString&) {
    // Clearing the flag cancels a delayed call still on its way, because its lambda tests the flag
    // before loading.
    m_firstLoadQueued = false;
    if (!m_page) return;
    // The recorded address, not the argument: a delayed load ends on the latest address. Qt
    // replaces the document by itself, so no blank page is loaded in front of it.
    if (showProgress) SpinIndicatorFrame1->Start();
    // Known before the load starts: the page's first pictures may be asked for on the engine's
    // network thread before its change of address reaches this thread.
    ShowsPage(this, QUrl(pageUrl));
    LoadInMainFrame(m_page, QUrl(pageUrl));
    firstLoadPending = false;
}

void TChromiumFrame::Chromium1AddressChange(const QUrl& url) {
    if (url.toString() != kBlank) {
        // A real page is shown: from now on a fall-back to the blank page is repaired.
        if (!url.isEmpty()) restoreOnBlank = true;
        return;
    }
    // If the page falls back to blank after a real one was shown, the recorded address is loaded
    // again. When the blank page was asked for, pageUrl is blank too and nothing is repaired. An
    // empty address has already returned above without changing the flag.
    if (restoreOnBlank) {
        if (!pageUrl.isEmpty() && pageUrl != kBlank && m_page) LoadInMainFrame(m_page, QUrl(pageUrl));
    }
}

void TChromiumFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SpinIndicatorFrame1->move(width() / 2 - SpinIndicatorFrame1->width() / 2,
                              height() / 2 - SpinIndicatorFrame1->height() / 2);
}

void TChromiumFrame::Chromium1LoadStart() {
    if (showProgress) SpinIndicatorFrame1->Start();
}

// A failed load can come here from both the error and the end handler; the second call finds the
// spinner at rest and does nothing.
void TChromiumFrame::StopSpinner() {
    if (SpinIndicatorFrame1->isVisible() || SpinIndicatorFrame1->IsAnimating()) SpinIndicatorFrame1->Stop();
}

// The success flag is not looked at, so OnDomExecute runs after a failed load too.
void TChromiumFrame::TChromiumFrame1Chromium1LoadEnd(bool) {
    StopSpinner();
    if (OnDomExecute) OnDomExecute(this);
}

void TChromiumFrame::Chromium1LoadError(const QWebEngineLoadingInfo& info) {
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus) return;
    LOG_ERROR("TChromiumFrame::Chromium1LoadError",
              info.errorString().toStdString() + " " + FrameLogAddress(info.url()));
    StopSpinner();
}

void TChromiumFrame::TChromiumFrame1Chromium1GetAuthCredentials(const QUrl&, QAuthenticator* auth,
                                                                const QString& proxyHost) {
    ProxyConfig* proxy = AppConfig::GetProxyConfig();
    LOG_INFO("Chrome GetAuthCredentials",
             "isProxy=1, host=" + proxyHost.toStdString() + ", realm=" + auth->realm().toStdString());
    // The stored account belongs to the configured proxy: any other proxy that asks gets the
    // operator's answer, never the stored password.
    std::string configuredHost;
    // Type 2 has its host in Server, and type 1 takes the one IEProxyHelper reports. With another
    // type the name stays empty, which always leads to the question below.
    if (proxy->Type == 2) configuredHost = proxy->Server;
    if (proxy->Type == 1) configuredHost = IEProxyHelper::GetProxyHost();
    std::string user = proxy->User;
    std::string password = proxy->Password;
    if (configuredHost.empty() || proxyHost.toStdString() != configuredHost) {
        auto ask = GetPageHostServices().AskProxyAccount;
        if (!ask || !ask(user, password)) return;  // the engine refuses the challenge
        proxy->User = user;
        proxy->Password = password;
    }
    auth->setUser(QString::fromStdString(user));
    auth->setPassword(QString::fromStdString(password));
}

// All conditions must hold: a valid web address without a user's action is refused, and so is a
// "tel" address with one.
bool OutsidePageMayOpen(const QUrl& target, bool userGesture) {
    const QString scheme = target.scheme().toLower();
    return userGesture && target.isValid() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool TChromiumFrame::PageMayOpen(const QUrl& target, bool userGesture) const {
    // The limits bind only pages rated Outside, judged by the address the page shows now and not
    // by the one recorded for loading.
    if (!m_page || GetBridgeTrust(m_page->url()) != BridgeTrust::Outside) return true;
    if (OutsidePageMayOpen(target, userGesture)) return true;
    // Host and scheme only: the address may carry the visitor's values.
    const std::string page = m_page->url().host().toStdString();
    // Asked again as if the user had acted, just to pick the log text: true means only the action
    // was missing, false means the address itself is not allowed.
    if (OutsidePageMayOpen(target, true))
        LOG_WARN(VPOS, "outside page may not open a window without the operator's action: page " + page +
                           ", target " + target.host().toStdString());
    else
        LOG_WARN(VPOS, "outside page may not open " + target.scheme().left(20).toStdString() +
                           " addresses: page " + page);
    return false;
}

// Returning without giving the request a page makes the engine open no window. Hosts with the
// call-center prefix skip CommonChromiumBeforePopUp; for others, a true result from it means the
// popup is dealt with.
void TChromiumFrame::ChromeWindowFrame1chromiumBeforePopup(QWebEngineNewWindowRequest& request) {
    if (!PageMayOpen(request.requestedUrl(), request.isUserInitiated())) return;
    const QString url = request.requestedUrl().toString();
    const bool callCenter = url.startsWith(QLatin1String("http://") + kCallCenterHostPrefix) ||
                            url.startsWith(QLatin1String("https://") + kCallCenterHostPrefix);
    if (!callCenter && CommonChromiumBeforePopUp(url, request.isUserInitiated())) return;
    // No window of the engine's own: the operator's web browser opens it (web addresses only).
    OpenPageAddressOnDesktop(url);
}

void TChromiumFrame::Chromium1ProtocolExecution(const QUrl& url) {
    // No engine scheme: never one an outside page may hand to the desktop.
    if (!PageMayOpen(url, false)) return;
    const QString scheme = url.scheme().toLower();
    // Of the schemes the engine does not load, only these two go on to the desktop; others are
    // logged by name and dropped.
    if (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel"))
        OpenPageAddressOnDesktop(url.toString());
    else
        LOG_WARN(VPOS, "outside scheme refused: " + scheme.toStdString());
}

void TChromiumFrame::OnFeaturePermission(const QUrl& origin, QWebEnginePage::Feature feature) {
    const bool media = feature == QWebEnginePage::MediaAudioCapture ||
                       feature == QWebEnginePage::MediaVideoCapture ||
                       feature == QWebEnginePage::MediaAudioVideoCapture;
    // The origin that asks is rated, not the page around it, so an outside frame embedded in a
    // service page is denied the microphone. Camera and microphone are granted to a service origin
    // without a question, and other features, such as location, are denied even to it.
    const bool service = GetBridgeTrust(origin) == BridgeTrust::Service;
    m_page->setFeaturePermission(
        origin, feature,
        media && service ? QWebEnginePage::PermissionGrantedByUser : QWebEnginePage::PermissionDeniedByUser);
}

}  // namespace Quillmead::Vostrel
