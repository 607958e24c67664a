#include "forms/MainForm/UnitBrowserPreviewForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainterPath>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWindow>

#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/Media/ImageFormat.h"
#include "Component/Media/PictureDownLoadManage.h"
#include "Component/PictureUtil.h"
#include "Controls/ControlFonts.h"
#include "Controls/ImageButton.h"
#include "Controls/TCControls.h"
#include "Controls/UnitShadow.h"
#include "Frame/BrowserFrame/CommonChromium.h"
#include "Frame/BrowserFrame/Loader/PageHostServices.h"
#include "Frame/BrowserFrame/PageScripts.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "agent/AgentFaces.h"
#include "agent/AgentOperatorCalls.h"
#include "model/CommonFunc.h"
#include "model/TextUtils.h"
#include "runtime/Loger.h"
#include "session/FastServerDetector.h"
#include "ui/CommonUi.h"
#include "ui/LineBreaks.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

namespace Quillmead::Vostrel {

namespace {

constexpr int kBorderBand = 6;
constexpr int kTitleRoom = 284;

QString PreviewText(const char* section, int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(section, key, def));
}

bool IsCustomerFirm() {
    const auto& check = GetPageHostServices().IsDevToolsCompany;
    return check && check();
}

bool IsDataAddress(const std::string& a) {
    return a.find("data:image/") != std::string::npos && a.find(";base64") != std::string::npos;
}

std::string LocalFileAddress(std::string path) {
    path = StringUtil::ReplaceAll(path, "\\", "/");
    path = StringUtil::ReplaceAll(path, "./", "");
    return "file:///" + path;
}

std::string LocalPathOf(const std::string& url, bool ignoringSign) {
    const auto& local = GetPageHostServices().GetPictureLocalPath;
    if (!local) return {};
    std::string path = local(url);
    if (path.empty() && ignoringSign) {
        const std::string plain = CPictureDownLoadManage::RemoveSignParam(url);
        if (plain != url) path = local(plain);
    }
    return path;
}

bool ErrorPictureData(std::string& data) {
    const std::string file = FileUtil::GetProgramDir() + "ico/picturesError.png";
    if (!QFileInfo::exists(QString::fromStdString(file))) {
        LOG_ERROR("wForm::Show ", "文件不存在");
        return false;
    }
    return GetImgBase64Data(file, data) && !data.empty();
}

TImageButton* TitleButton(QWidget* parent, const char* name, const QString& picture, const QString& hint) {
    auto* b = new TImageButton(parent);
    b->setObjectName(name);
    b->setFixedSize(22, 24);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(hint);
    b->SetPictures(Pictures::Pixmap(picture, QSize(22, 22), parent),
                   Pictures::Pixmap(picture, QSize(22, 22), parent, Palette::BlueInk));
    return b;
}

void SetButtonPicture(TImageButton* b, const QString& picture) {
    b->SetPictures(Pictures::Pixmap(picture, QSize(22, 22), b),
                   Pictures::Pixmap(picture, QSize(22, 22), b, Palette::BlueInk));
    b->update();
}

}  // namespace

Qt::Edges PreviewResizeEdges(const QPoint& at, const QSize& size) {
    const int x = at.x(), y = at.y(), w = size.width(), h = size.height();
    const bool left = x >= 0 && x <= kBorderBand;
    const bool right = x >= w - kBorderBand;
    const bool top = y >= 0 && y <= kBorderBand;
    const bool bottom = y >= h - kBorderBand;
    if (right && bottom) return Qt::RightEdge | Qt::BottomEdge;
    if (left && top) return Qt::LeftEdge | Qt::TopEdge;
    if (left && bottom) return Qt::LeftEdge | Qt::BottomEdge;
    if (right && top) return Qt::RightEdge | Qt::TopEdge;
    if (right) return Qt::RightEdge;
    if (bottom) return Qt::BottomEdge;
    if (top) return Qt::TopEdge;
    if (left) return Qt::LeftEdge;
    return {};
}

QString TBrowserPreviewForm::BuildPageUrl(const std::string& fastServer, const std::string& language,
                                          bool jspDebug, bool customerFirm, const std::string& programDir) {
    const std::string lang = EncodeHelper::Encode2URLParamValue(language);
    if (customerFirm) {
        // Only the program's own file, never a path from outside.
        const QString file = QString::fromStdString(programDir + "Data/Chat/preview.html");
        return QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) +
               "?lang=" + QString::fromStdString(lang) + "&isQovant=true";
    }
    return QString::fromStdString(fastServer + "/chatClient/refactor/serviceRecords/" +
                                  (jspDebug ? "src" : "dist") + "/preview." + (jspDebug ? "jsp" : "html") +
                                  "?lang=" + lang);
}

TBrowserPreviewForm::TBrowserPreviewForm(QWidget* owner)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    // The owner only names the application's main form: the preview stays up while it is minimised.
    (void)owner;
    setObjectName("BrowserPreviewForm");
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setMinimumSize(kPreviewMinWidth, kPreviewMinHeight);
    resize(kPreviewMinWidth, kPreviewMinHeight);
    setMouseTracking(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    BuildTitleBar(layout);
    BuildPageArea(layout);
    UpdateControlsFont(this);
    QFont title = LabelSendPictureInfo->font();
    title.setPixelSize(14);
    LabelSendPictureInfo->setFont(title);
    LabelSendDate->setFont(title);

    const std::string lang = GetWebLanguageCode(AppLanguage::GetInstance()->GetLanguage());
    pageUrl = BuildPageUrl(TFastServerDetector::GetInstance()->GetFixedFastServerUrl(), lang,
                           AppConfig::GetGeneralConfig()->IsUseJspDebugMode, IsCustomerFirm(),
                           FileUtil::GetProgramDir());
    setWindowTitle(PreviewText("TBrowserPreviewForm", 10000, "预览"));
    UpdateMaxButton();

    ConnectPage();
    ConnectButtons();

    shadowForm = new TShadowForm(this);
    shadowForm->BindOwner(1);

    tmrLoadBrowserHtml.setSingleShot(true);
    tmrLoadBrowserHtml.setInterval(500);
    connect(&tmrLoadBrowserHtml, &QTimer::timeout, this, [this] {
        if (!loadStarted) StartPageLoad();
    });
    // The gallery page is requested on the first show, not while the window waits hidden: a hidden
    // page host loading at start-up holds back the main window's own pages.
}

// The title strip: who sent the picture and when, and the pin, minimise, maximise and close
// buttons.
void TBrowserPreviewForm::BuildTitleBar(QVBoxLayout* layout) {
    AdvPanelTitle = new QWidget(this);
    AdvPanelTitle->setObjectName("AdvPanelTitle");
    AdvPanelTitle->setFixedHeight(kPreviewTitleHeight);
    AdvPanelTitle->installEventFilter(this);
    auto* row = new QHBoxLayout(AdvPanelTitle);
    row->setContentsMargins(16, 6, 26, 6);
    row->setSpacing(8);
    LabelSendPictureInfo = new QLabel(AdvPanelTitle);
    LabelSendPictureInfo->setObjectName("LabelSendPictureInfo");
    LabelSendPictureInfo->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::Css(Palette::TextStrong)));
    LabelSendPictureInfo->installEventFilter(this);
    LabelSendDate = new QLabel(AdvPanelTitle);
    LabelSendDate->setObjectName("LabelSendDate");
    LabelSendDate->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::Css(Palette::TextSecondary)));
    LabelSendDate->installEventFilter(this);
    row->addWidget(LabelSendPictureInfo);
    row->addSpacing(1);
    row->addWidget(LabelSendDate);
    row->addStretch(1);
    btnTopMost = TitleButton(AdvPanelTitle, "btnTopMost", "pin", PreviewText("String", 10182, "置顶"));
    WindowsMin = TitleButton(AdvPanelTitle, "WindowsMin", "minimise", PreviewText("String", 10162, "最小化"));
    WindowsMax = TitleButton(AdvPanelTitle, "WindowsMax", "maximise", QString());
    CloseApplication =
        TitleButton(AdvPanelTitle, "CloseApplication", "close", PreviewText("String", 10163, "关闭"));
    row->addWidget(btnTopMost);
    row->addWidget(WindowsMin);
    row->addWidget(WindowsMax);
    row->addWidget(CloseApplication);
    auto* titleHolder = new QWidget(this);
    auto* titleLayout = new QVBoxLayout(titleHolder);
    titleLayout->setContentsMargins(kPreviewSideMargin, kPreviewTitleTopMargin, kPreviewSideMargin, 0);
    titleLayout->addWidget(AdvPanelTitle);
    layout->addWidget(titleHolder);
}

// The line under the title and the gallery page.
void TBrowserPreviewForm::BuildPageArea(QVBoxLayout* layout) {
    AdvPanel2 = new QFrame(this);
    AdvPanel2->setObjectName("AdvPanel2");
    AdvPanel2->setFixedHeight(kPreviewLineHeight);
    AdvPanel2->setStyleSheet(QStringLiteral("background: %1;").arg(Palette::Css(Palette::LineMist)));
    layout->addWidget(AdvPanel2);

    auto* pageHolder = new QWidget(this);
    auto* pageLayout = new QVBoxLayout(pageHolder);
    pageLayout->setContentsMargins(kPreviewSideMargin, 0, kPreviewSideMargin, kPreviewBottomMargin);
    chrmfrm1 = new TChromiumFrame(pageHolder);
    chrmfrm1->setObjectName("chrmfrm1");
    pageLayout->addWidget(chrmfrm1);
    layout->addWidget(pageHolder, 1);
}

// The page's messages, console, load end, popups and menu, and its reports.
void TBrowserPreviewForm::ConnectPage() {
    chrmfrm1->SetMessageHandler(
        [this](const QString& name, const QStringList& args) { return OnPageMessage(name, args); });
    chrmfrm1->OnConsoleMessage = [](int severity, const QString& message) {
        if (severity > 3)
            LOG_ERROR("ConsoleMessage[level=" + std::to_string(severity) + "]", message.toStdString());
    };
    if (QWebEnginePage* page = chrmfrm1->Page())
        connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) { OnLoadEnd(ok); });
    // The window's own popup rule in place of the page host's.
    if (QWebEnginePage* page = chrmfrm1->Page()) {
        disconnect(page, &QWebEnginePage::newWindowRequested, chrmfrm1, nullptr);
        connect(page, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
            ChromeWindowFrame1chromiumBeforePopup(request);
        });
    }
    // The window's own menu in place of the page host's.
    chrmfrm1->ChromeWindowFrame1->ChromeWindow->SetMenuHook(
        [this](QMenu* menu, QWebEngineContextMenuRequest* request) {
            chrmfrm1Chromium1BeforeContextMenu(menu, request);
        });
    // The page's reports are acted on one turn later, with their values (messages 1250, 1251).
    connect(
        this, &TBrowserPreviewForm::SendInfoReported, this,
        [this](const QString& name, const QString& time) {
            DisplaySendInfo(name.toStdString(), time.toStdString());
        },
        Qt::QueuedConnection);
    connect(
        this, &TBrowserPreviewForm::PictureSizeReported, this,
        [this](int width, int height) { FitToPicture(width, height); }, Qt::QueuedConnection);
}

// The title buttons and the window's keys.
void TBrowserPreviewForm::ConnectButtons() {
    connect(CloseApplication, &QAbstractButton::clicked, this, [this] { HidePreviewWindow(); });
    connect(WindowsMin, &QAbstractButton::clicked, this, [this] {
        if (shadowForm) shadowForm->hide();
        showMinimized();
    });
    connect(WindowsMax, &QAbstractButton::clicked, this, [this] { WindowsMaxClick(); });
    connect(btnTopMost, &QAbstractButton::clicked, this, [this] {
        SetPinned(!fixedOnTop);
        SetButtonPicture(btnTopMost, fixedOnTop ? "pin-on" : "pin");
    });

    // Esc hides the window wherever the focus is in it (the page included); Ctrl+E also has the
    // page loaded again on the next show.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { HidePreviewWindow(); });
    auto* reload = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    reload->setContext(Qt::WindowShortcut);
    connect(reload, &QShortcut::activated, this, [this] { ReloadPageNextShow(); });
}

TBrowserPreviewForm::~TBrowserPreviewForm() {
    tmrLoadBrowserHtml.stop();
    ReleasePinnedHandle();
    if (chrmfrm1) chrmfrm1->SetMessageHandler({});
}

void TBrowserPreviewForm::StartPageLoad() {
    loadStarted = true;
    chrmfrm1->LoadUrl(pageUrl);
}

void TBrowserPreviewForm::OnLoadEnd(bool ok) {
    pageLoaded = ok;
    if (!ok) return;
    chrmfrm1->ExecuteJavaScriptEx(QString::fromStdString(MakeCloseWindowClickJs()));
    if (!galleryScript.empty()) chrmfrm1->ExecuteJavaScriptEx(QString::fromStdString(galleryScript));
}

bool TBrowserPreviewForm::OnPageMessage(const QString& name, const QStringList& args) {
    if (name != QLatin1String("click")) return false;
    const GalleryClick click = ParseGalleryClick(args.value(0).toStdString());
    switch (click.kind) {
        case GalleryClick::Kind::SendInfo:
            emit SendInfoReported(QString::fromStdString(click.name), QString::fromStdString(click.time));
            break;
        case GalleryClick::Kind::Size:
            if (click.width > 0 && click.height > 0) emit PictureSizeReported(click.width, click.height);
            break;
        case GalleryClick::Kind::BadSize:
            LOG_ERROR("TBrowserPreviewForm::chrmfrm1Chromium1ProcessMessageReceived",
                      "the picture size is no integer");
            break;
        case GalleryClick::Kind::Ignored:
            break;
    }
    return click.Handled();
}

void TBrowserPreviewForm::ChromeWindowFrame1chromiumBeforePopup(QWebEngineNewWindowRequest& request) {
    const QUrl target = request.requestedUrl();
    // The gallery opens no window of the engine's own: a request not taken here is dropped.
    if (IsCustomerFirm()) {
        if (IsWebAddress(target))
            LaunchDefaultBrowserWithUrl(target.toString().toStdString());
        else
            LOG_WARN("TBrowserPreviewForm::ChromeWindowFrame1chromiumBeforePopup",
                     "popup refused: scheme " + target.scheme().left(20).toStdString());
        return;
    }
    if (CommonChromiumBeforePopUp(target.toString(), request.isUserInitiated())) return;
    LOG_INFO("TBrowserPreviewForm::ChromeWindowFrame1chromiumBeforePopup",
             "popup dropped: scheme " + target.scheme().left(20).toStdString());
}

void TBrowserPreviewForm::RunGalleryScript() {
    if (!galleryScript.empty() && chrmfrm1->Page() && pageLoaded)
        chrmfrm1->ExecuteJavaScriptEx(QString::fromStdString(galleryScript));
    if (chrmfrm1->focusPolicy() != Qt::NoFocus || chrmfrm1->focusProxy()) chrmfrm1->setFocus();
}

void TBrowserPreviewForm::ResetLoading() {
    if (chrmfrm1->Page()) chrmfrm1->ExecuteJavaScriptEx(QStringLiteral("previewHandler.resetLoading()"));
}

void TBrowserPreviewForm::HidePreviewWindow() {
    ResetLoading();
    hide();
    if (shadowForm) shadowForm->hide();
}

void TBrowserPreviewForm::ReloadPageNextShow() {
    loadStarted = false;
    pageLoaded = false;
    HidePreviewWindow();
}

void TBrowserPreviewForm::FocusAndFront() {
    chrmfrm1->setFocus();
    raise();
    activateWindow();
}

void TBrowserPreviewForm::SetPinned(bool pinned) {
    if (pinned == fixedOnTop) return;
    fixedOnTop = pinned;
    // While pinned, the agent knows the window: its modal forms take it out of the top-most
    // band for their time.
    if (pinned && CurrentAgentFaces()) {
        QPointer<TBrowserPreviewForm> self(this);
        CurrentAgentFaces().operators->PinWindow(
            this, [self] { return self && self->isVisible(); },
            [self](bool on) {
                if (self) self->SetTopMostBand(on);
            });
    } else if (!pinned) {
        ReleasePinnedHandle();
    }
    SetTopMostBand(pinned);
}

void TBrowserPreviewForm::ReleasePinnedHandle() {
    if (CurrentAgentFaces()) CurrentAgentFaces().operators->UnpinWindow(this);
}

void TBrowserPreviewForm::chrmfrm1Chromium1BeforeContextMenu(QMenu* menu,
                                                             QWebEngineContextMenuRequest* request) {
    QWebEnginePage* page = chrmfrm1->Page();
    if (!menu || !page) return;
    // The engine's own picture, link and page-saving items would copy or fetch past the rule
    // below; with back and forward they leave the menu.
    for (QWebEnginePage::WebAction a :
         {QWebEnginePage::Back, QWebEnginePage::Forward, QWebEnginePage::CopyImageToClipboard,
          QWebEnginePage::CopyImageUrlToClipboard, QWebEnginePage::DownloadImageToDisk,
          QWebEnginePage::CopyLinkToClipboard, QWebEnginePage::DownloadLinkToDisk,
          QWebEnginePage::OpenLinkInThisWindow, QWebEnginePage::OpenLinkInNewWindow,
          QWebEnginePage::OpenLinkInNewTab, QWebEnginePage::OpenLinkInNewBackgroundTab,
          QWebEnginePage::CopyMediaUrlToClipboard, QWebEnginePage::DownloadMediaToDisk,
          QWebEnginePage::SavePage, QWebEnginePage::InspectElement})
        menu->removeAction(page->action(a));
    const auto dropLeadingSeparators = [menu] {
        while (!menu->actions().isEmpty() && menu->actions().first()->isSeparator())
            menu->removeAction(menu->actions().first());
    };
    dropLeadingSeparators();

    const bool picture = request && request->mediaType() == QWebEngineContextMenuRequest::MediaTypeImage;
    const QString mediaUrl = request ? request->mediaUrl().toString(QUrl::FullyEncoded) : QString();
    const bool selection = request && !request->selectedText().isEmpty();
    // New items go before the last one, in the order they are made.
    QAction* before = menu->actions().isEmpty() ? nullptr : menu->actions().last();
    const auto add = [&](int command, const QString& text) {
        auto* action = new QAction(text, menu);
        action->setObjectName(command == TChromiumFrame::kCommandCopy ? "PreviewCopy" : "PreviewInspect");
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command, mediaUrl, picture] {
            chrmfrm1->Chromium1ContextMenuCommand(command, mediaUrl, picture);
        });
        menu->insertAction(before, action);
        return action;
    };
    if (!menu->actions().contains(page->action(QWebEnginePage::Copy))) {
        if (picture && AppConfig::GetGeneralConfig()->IsCopyBrowserImage) {
            QAction* copy = add(TChromiumFrame::kCommandCopy, PreviewText("TChromiumFrame", 10016, "复制"));
            const auto& has = GetPageHostServices().HasPicture;
            const bool known = has && has(mediaUrl.toStdString());
            if (!known && !IsBase64Data(mediaUrl.toStdString())) copy->setEnabled(false);
        } else if (selection) {
            add(TChromiumFrame::kCommandCopy, PreviewText("TChromiumFrame", 10016, "复制"));
        }
    }
    QAction* reload = page->action(QWebEnginePage::Reload);
    if (menu->actions().indexOf(reload) > 0) menu->removeAction(reload);
    reload->setText(PreviewText("TChromiumFrame", 10001, "刷新"));
    const auto& devTools = GetPageHostServices().IsDevToolsCompany;
    if (AppConfig::GetGeneralConfig()->IsUseChromeDevTool || (devTools && devTools()))
        add(TChromiumFrame::kCommandInspect, PreviewText("TVisitorChatDisplayFrame", 10180, "审查元素"));
    dropLeadingSeparators();
    while (!menu->actions().isEmpty() && menu->actions().last()->isSeparator())
        menu->removeAction(menu->actions().last());
}

void TBrowserPreviewForm::SetTopMostBand(bool topMost) {
    const bool visible = isVisible();
    // Pinned, the window also belongs to the main window (a window of the dialog kind, which the
    // window manager learns the owner of): a manager that lifts a borderless window filling the
    // screen over the top-most band (openbox does) lifts the windows it owns with it.
    Qt::WindowFlags flags = (windowFlags() & ~Qt::WindowType_Mask) | (topMost ? Qt::Dialog : Qt::Window);
    flags.setFlag(Qt::WindowStaysOnTopHint, topMost);
    QWindow* owner = nullptr;
    if (topMost)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isVisible() && w->inherits("TMainForm")) owner = w->windowHandle();
    if (flags == windowFlags() && (!windowHandle() || windowHandle()->transientParent() == owner)) {
        if (!topMost && visible) raise();
        return;
    }
    const QRect place = geometry();
    if (visible) hide();
    setWindowFlags(flags);
    winId();  // the native window, told its owner before it maps again
    if (windowHandle()) windowHandle()->setTransientParent(owner);
    if (visible) {
        // Shown again where it was, without taking the keys.
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        setGeometry(place);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
        if (!topMost) raise();
    }
}

void TBrowserPreviewForm::WindowsMaxClick() {
    if (isMaximized())
        showNormal();
    else
        showMaximized();
    UpdateMaxButton();
}

void TBrowserPreviewForm::UpdateMaxButton() {
    if (isMaximized()) {
        SetButtonPicture(WindowsMax, "restore");
        WindowsMax->setToolTip(PreviewText("TMainTitlebarFrame", 10160, "还原"));
    } else {
        SetButtonPicture(WindowsMax, "maximise");
        WindowsMax->setToolTip(PreviewText("TMainTitlebarFrame", 10159, "最大化"));
    }
}

void TBrowserPreviewForm::FitToPicture(int pictureWidth, int pictureHeight) {
    if (isMaximized()) return;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect work = screen->availableGeometry();
    const PreviewSize size = FitPreviewSize(pictureWidth, pictureHeight, work.width(), work.height());
    if (size.width != width() || size.height != height()) resize(size.width, size.height);
    move(work.left() + (work.width() - width()) / 2, work.top() + (work.height() - height()) / 2);
}

void TBrowserPreviewForm::ParseSendInfo(const std::string& text) {
    sendInfoText = text;
    std::string name, time;
    if (ParsePicSendInfo(text, name, time)) DisplaySendInfo(name, time);
}

void TBrowserPreviewForm::DisplaySendInfo(const std::string& name, const std::string& time) {
    QString suffix = PreviewText("TBrowserPreviewForm", 10001, "发送的图片");
    // Where the text's script spaces its words, the sender's name and the text are two words.
    if (!suffix.isEmpty() && !LineBreaks::RunsWithoutSpaces(suffix.front().unicode())) suffix.prepend(' ');
    const QFont font = LabelSendPictureInfo->font();
    const int room = kTitleRoom - QFontMetrics(font).horizontalAdvance(suffix);
    QString fitted;
    const QString qname = QString::fromStdString(name).trimmed();
    if (!TCControls::FitTextToWidth(&font, qname, room, fitted, qname.size())) {
        fitted = qname.size() > 16 ? qname.left(16) + "..." : qname;
    }
    LabelSendPictureInfo->setText(fitted + suffix);
    LabelSendDate->setText(QString::fromStdString(time).trimmed());
}

void TBrowserPreviewForm::RestoreIfMinimised() {
    if (isMinimized()) showNormal();
}

void TBrowserPreviewForm::ShowOrRun() {
    if (isVisible()) {
        RunGalleryScript();
        raise();
        activateWindow();
    } else {
        show();
    }
}

void TBrowserPreviewForm::ShowPicture(const std::string& address, int width, int height) {
    if (address.empty()) return;
    LabelSendPictureInfo->clear();
    LabelSendDate->clear();
    RestoreIfMinimised();
    const std::string local = LocalPathOf(address, false);
    std::string src;
    if (!AppConfig::GetGeneralConfig()->IsCopyBrowserImage || local.empty()) {
        src = IsDataAddress(address) ? address : MakeAttachmentDownloadUrl(address);
    } else if (IsCustomerFirm()) {
        src = LocalFileAddress(local);
    } else if (!GetImgBase64Data(local, src) || src.empty()) {
        src = MakeAttachmentDownloadUrl(address);
    }
    src = StringUtil::ReplaceAll(src, "\\", "/");
    FitToPicture(width, height);
    GalleryItem item;
    item.src = src;
    item.url = address;
    item.width = width > 0 ? width : 150;
    item.height = height > 0 ? height : 150;
    SetGalleryScript(MakeGalleryScript({item}, 0, false));
    if (!local.empty()) {
        const QString suffix = QFileInfo(QString::fromStdString(local)).suffix();
        if (!suffix.isEmpty()) chrmfrm1->SetSaveFileExtension("." + suffix);
    }
    ShowOrRun();
}

std::string TBrowserPreviewForm::ListSource(PreviewPic& entry, int& width, int& height) {
    if (entry.localPath.empty()) entry.localPath = LocalPathOf(entry.url, true);
    std::string src;
    const bool exists =
        !entry.localPath.empty() && QFileInfo::exists(QString::fromStdString(entry.localPath));
    if (!exists) {
        src = entry.url;
    } else if (IsCustomerFirm()) {
        src = LocalFileAddress(entry.localPath);
    } else if (!GetImgBase64Data(entry.localPath, src) || src.empty()) {
        if (!ErrorPictureData(src)) src = entry.url;
    }
    width = height = 100;
    try {
        std::string path = entry.localPath;
        if (!path.empty()) FixImageFileExtension(path);
        if (!Quillmead::Component::GetPictureSize(path, width, height)) width = height = 0;
    } catch (const std::exception& e) {
        LOG_ERROR("TBrowserPreviewForm::Show", e.what());
        src = entry.url;
    }
    if (width < 1) width = 400;
    if (height < 1) height = 600;
    if (src.find('\\') != std::string::npos) src = StringUtil::ReplaceAll(src, "\\", "/");
    return src;
}

void TBrowserPreviewForm::ShowPictureListAt(PreviewPicList& list, int position) {
    if (position < 0 || position >= static_cast<int>(list.size())) {
        LOG_ERROR("TBrowserPreviewForm::Show ", "iCurIndex error");
        return;
    }
    RestoreIfMinimised();
    SetGalleryScript(MakeGalleryScript(GalleryItemsOf(list, position), position, true));
    ParseSendInfo(sendInfoText);
    ShowOrRun();
}

std::vector<GalleryItem> TBrowserPreviewForm::GalleryItemsOf(PreviewPicList& list, int position) {
    std::vector<GalleryItem> items;
    items.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        PreviewPic& entry = list[i];
        GalleryItem item;
        item.src = ListSource(entry, item.width, item.height);
        item.url = entry.url;
        item.sendInfo = entry.sendInfo;
        item.withdrawn = entry.withdrawn;
        if (static_cast<int>(i) == position) {
            FitToPicture(item.width, item.height);
            std::string info = entry.sendInfo;
            std::erase(info, '"');
            sendInfoText = "picSendInfo:" + info;
        }
        items.push_back(std::move(item));
    }
    return items;
}

void TBrowserPreviewForm::ShowPictureList(PreviewPicList& list, const std::string& address,
                                          const std::string& imageId) {
    int current = -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (GalleryEntryMatches(list[i], address, imageId)) current = static_cast<int>(i);
    if (current < 0) {
        LOG_ERROR("Show(list<VisitorChatPic> ", "没有找到当前匹配的图片");
        return;
    }
    ShowPictureListAt(list, current);
}

void TBrowserPreviewForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!loadStarted) StartPageLoad();
    RunGalleryScript();
}

void TBrowserPreviewForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 3, 3);
    setMask(isMaximized() ? QRegion(rect()) : QRegion(path.toFillPolygon().toPolygon()));
}

void TBrowserPreviewForm::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !isMaximized() && windowHandle()) {
        const Qt::Edges edges = PreviewResizeEdges(event->position().toPoint(), size());
        if (edges) {
            windowHandle()->startSystemResize(edges);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void TBrowserPreviewForm::mouseMoveEvent(QMouseEvent* event) {
    const Qt::Edges e = PreviewResizeEdges(event->position().toPoint(), size());
    if (e == (Qt::LeftEdge | Qt::TopEdge) || e == (Qt::RightEdge | Qt::BottomEdge))
        setCursor(Qt::SizeFDiagCursor);
    else if (e == (Qt::RightEdge | Qt::TopEdge) || e == (Qt::LeftEdge | Qt::BottomEdge))
        setCursor(Qt::SizeBDiagCursor);
    else if (e & (Qt::LeftEdge | Qt::RightEdge))
        setCursor(Qt::SizeHorCursor);
    else if (e & (Qt::TopEdge | Qt::BottomEdge))
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

bool TBrowserPreviewForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == AdvPanelTitle || watched == LabelSendPictureInfo || watched == LabelSendDate) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            WindowsMaxClick();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton && !isMaximized() && windowHandle()) {
                windowHandle()->startSystemMove();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TBrowserPreviewForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        UpdateMaxButton();
        if (shadowForm) {
            if (isMinimized() || isMaximized())
                shadowForm->hide();
            else if (isVisible())
                shadowForm->ShowBelowOwner();
        }
    }
}

}  // namespace Quillmead::Vostrel
