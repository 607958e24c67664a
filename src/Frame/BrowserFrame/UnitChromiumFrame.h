#pragma once
// The page host: one web page of the service inside a window of the client. It wraps a
// TChromeWindowFrame and adds what a service page needs around it: the loading rules (the
// latest address wins, the first load waits half a second or the general setting's time, a
// page that falls back to about:blank is loaded again), a loading spinner, the picture-cache
// request hook, answers to proxy authentication, popups and outside schemes (an outside page's
// only from the operator's own action, and only web addresses), certificate and load errors,
// its own context menu and downloads, the page's file dialogs, the page-to-client events of the
// script object `app` and the client's scripts into the page.
//
// Everything here runs on the user-interface thread: Qt delivers the page's signals there.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWebEnginePage>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Frame/BrowserFrame/Loader/PageHostServices.h"

class QAuthenticator;
class QMenu;
class QWebEngineContextMenuRequest;
class QWebEngineDownloadRequest;
class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;
class QWebEngineUrlRequestInfo;

namespace Quillmead::Vostrel {

class TChromeWindowFrame;
class TChromiumFrame;
class TSpinIndicatorFrame;
class TTestExtension;

// A picture request of a page, seen by the profile's request hook (the engine skips a page's own
// hook once the profile's has changed the request, and the profile's always sets headers):
// queued with the picture download manager when a page host that caches pictures shows the
// requesting page.
void CachePageHostPicture(const QWebEngineUrlRequestInfo& info);
// A page host of another kind whose pictures are always cached (the chat transcript): recorded
// with the page it shows; an empty address forgets the host.
void SetPictureCachingPage(const void* host, const QUrl& page);

// Page addresses handed to the desktop: what the link rule (DesktopLinkAddress) lets out.
bool IsDesktopAddress(const QUrl& url);
bool OpenPageAddressOnDesktop(const QString& url);
// A page of another origin than the service's and the program's (BridgeTrust::Outside) opens an
// address outside its pane (the web browser, a preview, a download) only from the operator's own
// click or key in it, and only a web address.
bool OutsidePageMayOpen(const QUrl& target, bool userGesture);

// The file-dialog filter of a page's accepted types: entries "description|pat;pat", in the
// fixed group order, all files last; nothing for an empty list.
void TranslateJSFilterToLocalFilter(const QStringList& accepted, QStringList& entries);
// One entry in Qt's filter form: "description (*.a *.b)".
QString ToQtFileFilter(const QString& entry);
// The chosen save name with the extension of the chosen entry (1-based index) appended when the
// entry lists patterns in parentheses and the name has none of them; the last entry (all files)
// and indexes below 1 leave the name as it is.
QString AppendFilterExtension(const QString& name, const QStringList& entries, int filterIndex);

// The page of a page host.
class TChromiumPage : public QWebEnginePage {
    Q_OBJECT
public:
    TChromiumPage(QWebEngineProfile* profile, TChromiumFrame* host);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                            const QStringList& acceptedMimeTypes) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override;

private:
    QPointer<TChromiumFrame> m_host;
};

class TChromiumFrame : public QWidget {
    Q_OBJECT
public:
    explicit TChromiumFrame(QWidget* owner = nullptr);
    ~TChromiumFrame() override;

    // ---- loading ----
    void LoadUrl(const QString& url);
    void EnabledProgressBar(bool on) { showProgress = on; }
    void EnablePictureDownload(bool on) { pictureDownload = on; }
    void SetPageUrl(const QString& url);
    // The address recorded last is `url`, and its load is held back, under way or has shown it:
    // LoadUrl(url) would only load it once more.
    bool LoadsOrShows(const QString& url) const;
    void SetSaveFileExtension(const QString& extension) { saveFileExtension = extension.toLower(); }

    // ---- script calls ----
    bool ExecuteJavaScriptEx(const QString& code);
    void DomExecute();
    bool IsLoadingCompleted() const { return loadingCompleted; }
    void ResetLoadingCompleted() { loadingCompleted = false; }
    // Called in a turn of its own once the page says it has loaded ("loadingCompleted").
    std::function<void()> OnLoadingCompleted;

    // ---- page events ----
    // A message of the page's script object; windows that take some messages themselves bind
    // a handler that returns true for those and passes the others on to this one.
    bool ChromeWindowFrame1chromiumProcessMessageReceived(const QString& name, const QStringList& args);
    bool ParseContextMenuText(const QString& text);
    void HandleNotify(const QString& event, const QString& param);
    // A console line of the page (engine severity: 2 info, 3 warning, 4 error); the host's
    // own log keeps only where script errors came from.
    std::function<void(int severity, const QString& message)> OnConsoleMessage;
    using MessageHandler = std::function<bool(const QString& name, const QStringList& args)>;
    void SetMessageHandler(MessageHandler handler) { m_messageHandler = std::move(handler); }
    // The Notify events an outside page shown here may raise (default: "loadingCompleted").
    void SetOutsidePageEvents(const QStringList& events);
    // While set (the main window sets it for its lifetime), a page asks to send content to the
    // visitor ("SendThirdFUM") only from the pane the operator has in front: a frame that is not
    // visible, or whose window is minimised, is refused with a Warn line.
    static void SetVisitorSendsOnlyInFront(bool on);
    bool MaySendToVisitor() const;

    // ---- context menu ----
    void Chromium1BeforeContextMenu(QMenu* menu, QWebEngineContextMenuRequest* request);

    TChromeWindowFrame* ChromeWindowFrame1 = nullptr;
    TSpinIndicatorFrame* SpinIndicatorFrame1 = nullptr;
    QTimer TimerLoadUrl;
    TTestExtension* Bridge() const { return m_bridge; }
    QWebEnginePage* Page() const;

    // State (the names other windows use).
    QString pageUrl = QStringLiteral("about:blank");
    bool restoreOnBlank = true;
    bool pictureDownload = true;
    std::atomic<bool> cachePictures{false};
    QString contextDownloadUrl;
    bool showRefreshItem = true;
    bool keepForwardItem = true;
    bool keepBackItem = true;
    bool showProgress = false;
    bool firstLoadPending = true;
    QString saveFileExtension;
    QString reloadUrl = QStringLiteral("about:blank");
    std::function<void(TChromiumFrame*)> OnDomExecute;
    QStringList contextMenuFields;
    bool hasContextDownloadUrl = false;
    bool loadingCompleted = false;

    // Command ids of the page host's own menu items.
    static constexpr int kCommandRefresh = 102;
    static constexpr int kCommandCopy = 113;
    static constexpr int kCommandDownload = 7241220;
    static constexpr int kCommandInspect = 7241222;
    void Chromium1ContextMenuCommand(int command, const QString& mediaUrl, bool isPicture);
    // A host that serves some menu commands itself; true when it took the command.
    std::function<bool(int command)> OnContextMenuCommand;

    // ---- file dialogs (tests replace the dialogs) ----
    QStringList Chromium1FileDialog(int mode, const QString& title, const QString& defaultPath,
                                    const QStringList& accepted);
    struct FileDialogRunner {
        // Returns the chosen files (empty: cancelled); for a save, *filterIndex gets the 1-based entry.
        std::function<QStringList(bool save, bool multiple, const QString& title, const QString& folder,
                                  const QString& name, const QStringList& entries, int* filterIndex)>
            run;
    };
    static QString LastSaveFolder();
    // The save dialog's suggested name: "file" + local time + extension when an extension was
    // set (which it then forgets), else the page's name.
    QString TakeSuggestedSaveName(const QString& defaultPath);

    // Frames whose deferred steps are still queued: tests use it to see nothing runs late.
    static int LiveFrames();

private:
    friend class TChromiumPage;
    void LoadUrlInMainFrame(const QString& url);
    void TimerLoadUrlTimer();
    void Chromium1AddressChange(const QUrl& url);
    void Chromium1LoadStart();
    void TChromiumFrame1Chromium1LoadEnd(bool ok);
    void Chromium1LoadError(const QWebEngineLoadingInfo& info);
    void StopSpinner();
    void TChromiumFrame1Chromium1GetAuthCredentials(const QUrl& url, QAuthenticator* auth,
                                                    const QString& proxyHost);
    void ChromeWindowFrame1chromiumBeforePopup(QWebEngineNewWindowRequest& request);
    void TChromiumFrame1Chromium1BeforeDownload(QWebEngineDownloadRequest* download);
    void Chromium1ProtocolExecution(const QUrl& url);
    // OutsidePageMayOpen for outside pages (with a Warn line when not), true for the others.
    bool PageMayOpen(const QUrl& target, bool userGesture) const;
    void OnFeaturePermission(const QUrl& origin, QWebEnginePage::Feature feature);
    void ShowAttachmentsNotice(const std::string& text);
    void resizeEvent(QResizeEvent* event) override;

    TChromiumPage* m_page = nullptr;
    TTestExtension* m_bridge = nullptr;
    bool m_firstLoadQueued = false;  // the held-back first load is waiting to run
    MessageHandler m_messageHandler;
};

}  // namespace Quillmead::Vostrel
