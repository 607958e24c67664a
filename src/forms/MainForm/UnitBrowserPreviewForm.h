#pragma once
// The picture and file preview window: a borderless, resizable top-level window with its own
// title row (sender and time of the picture, pin, minimise, maximise, close) over the service's
// gallery page. The client hands the page its pictures as one script; the page reports back which
// picture it shows and how large it is. Only PreviewFormManager makes, shows and destroys it.

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <string>

#include "forms/MainForm/PreviewGallery.h"

class QLabel;
class QFrame;
class QMenu;
class QVBoxLayout;
class QWebEngineContextMenuRequest;
class QWebEngineNewWindowRequest;
class TImageButton;
class TShadowForm;

namespace Quillmead::Vostrel {

class TChromiumFrame;

class TBrowserPreviewForm : public QWidget {
    Q_OBJECT
public:
    explicit TBrowserPreviewForm(QWidget* owner = nullptr);
    ~TBrowserPreviewForm() override;

    // The gallery page: the program's own local page for the customer firm, else the service's.
    static QString BuildPageUrl(const std::string& fastServer, const std::string& language, bool jspDebug,
                                bool customerFirm, const std::string& programDir);

    // ---- what the manager calls ----
    void ShowPicture(const std::string& address, int width, int height);
    void ShowPictureList(PreviewPicList& list, const std::string& address, const std::string& imageId);
    void ShowPictureListAt(PreviewPicList& list, int position);
    // The gallery's entries of the list: each picture's size read and its address (a data
    // address of the local file where there is one) built; the entry at position sets the
    // window's size and sender line.
    std::vector<GalleryItem> GalleryItemsOf(PreviewPicList& list, int position);
    void HidePreviewWindow();
    void FocusAndFront();
    bool IsPinned() const { return fixedOnTop; }
    // The top-most band without touching the pin (the manager's SetTopMost).
    void SetTopMostBand(bool topMost);

    // ---- the gallery steps ----
    void SetGalleryScript(std::string script) { galleryScript = std::move(script); }
    const std::string& GalleryScript() const { return galleryScript; }
    void RunGalleryScript();
    void FitToPicture(int pictureWidth, int pictureHeight);
    void ParseSendInfo(const std::string& text);
    void DisplaySendInfo(const std::string& name, const std::string& time);
    const QString& PageUrl() const { return pageUrl; }
    bool LoadStarted() const { return loadStarted; }

    QWidget* AdvPanelTitle = nullptr;
    QLabel* LabelSendPictureInfo = nullptr;
    QLabel* LabelSendDate = nullptr;
    TImageButton* CloseApplication = nullptr;
    TImageButton* WindowsMax = nullptr;
    TImageButton* WindowsMin = nullptr;
    TImageButton* btnTopMost = nullptr;
    QFrame* AdvPanel2 = nullptr;
    TChromiumFrame* chrmfrm1 = nullptr;
    TShadowForm* shadowForm = nullptr;
    QTimer tmrLoadBrowserHtml;

signals:
    // The page's reports, delivered one event-loop turn later with their values.
    void SendInfoReported(const QString& name, const QString& time);
    void PictureSizeReported(int width, int height);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The steps of the constructor, in its order.
    void BuildTitleBar(QVBoxLayout* layout);
    void BuildPageArea(QVBoxLayout* layout);
    void ConnectPage();
    void ConnectButtons();
    void StartPageLoad();
    void OnLoadEnd(bool ok);
    bool OnPageMessage(const QString& name, const QStringList& args);
    void SetPinned(bool pinned);
    void ReleasePinnedHandle();
    // The window's context menu: the page host's items less navigation and the engine's picture
    // items, a copy command for pictures (enabled for data addresses and downloaded pictures)
    // and selections, inspect only where developer tools are allowed.
    void chrmfrm1Chromium1BeforeContextMenu(QMenu* menu, QWebEngineContextMenuRequest* request);
    // Popups: the customer firm's web addresses go to the operator's web browser; for everyone
    // else the shared popup rule decides (files, pictures); nothing else opens.
    void ChromeWindowFrame1chromiumBeforePopup(QWebEngineNewWindowRequest& request);
    void WindowsMaxClick();
    void UpdateMaxButton();
    void ResetLoading();
    void ShowOrRun();
    void RestoreIfMinimised();
    std::string ListSource(PreviewPic& entry, int& width, int& height);
    void ReloadPageNextShow();

    QString pageUrl;
    std::string galleryScript;
    std::string sendInfoText;
    bool fixedOnTop = false;
    bool loadStarted = false;
    bool pageLoaded = false;  // the gallery page has loaded: scripts can run now
};

// The window edges a press at a point of the window (its own coordinates) grabs for resizing:
// the 6-pixel band along the border, corners first.
Qt::Edges PreviewResizeEdges(const QPoint& at, const QSize& size);

}  // namespace Quillmead::Vostrel
