/*
 * Shows the record of a chat between operators in an embedded web page and keeps that page in step
 * with the program. Calls go out as scripts to the page's window.messageHandler; clicks and
 * context menus come back through OnPageMessage, and program messages arrive through Notify. The
 * chat, font and display mode are kept in the frame, so OnLoadEnd can send them again to a freshly
 * loaded page. A load is asked for by LoadOperatorChatUrl, which retries by timer until there is a
 * page, and the records are rendered once OnDomExecute fires.
 */
#include "Frame/OperatorChat/UnitOperatorChatDisplayFrame.h"

#include <QAction>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QMenu>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <cstdio>

#include "Common/Constants.h"
#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/Media/FileDownLoadManage.h"
#include "Controls/ControlFonts.h"
#include "Frame/BrowserFrame/CommonChromium.h"
#include "Frame/BrowserFrame/PageScripts.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/ChatRecordPage.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentTrace.h"
#include "model/ChatItem.h"
#include "model/ChatPic.h"
#include "model/ImgNodeFlags.h"
#include "model/OChatItems.h"
#include "model/TextUtils.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/FastServerDetector.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"

using namespace Quillmead::Vostrel;

namespace {

// The constructor registers these ids and the destructor unregisters the same list, so the two
// cannot drift apart. An id added here also needs a case in Notify, whose default branch ignores
// it.
constexpr int kRegistered[] = {MSG_ON_SEND_OPERATOR_MSG_SUCCESS, MSG_ON_SEND_OPERATOR_MSG_FAILED,
                               MSG_ON_CHANGE_MSG_STATUS, MSG_UPDATE_BROWSER_DISPLAY_MODE};

// A script string literal of the text, every character a script string cannot hold escaped.
std::string Quoted(const std::string& text) {
    // The quotes are added here, so callers must not put their own around the result.
    // OnChangeMsgStatusImpl writes its quotes by hand and therefore calls EscapeJsString directly.
    return "\"" + EscapeJsString(text) + "\"";
}

// The family the page is told for a face: the installed one the face stands for, the one the
// pane's own controls draw with (the page knows nothing of the stand-ins and would fall back to
// its serif default for a face it lacks).
std::string PageFace(const std::string& face) {
    return QFontInfo(QFont(QString::fromStdString(face))).family().toStdString();
}

// Addresses from the page open only as web addresses; a file the program downloaded only shows
// its folder, and no other local file shows anything.
void OpenFromPage(const QString& address) {
    // Trimmed first, so that blank text ends here and spaces around an address do not spoil its
    // parsing.
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) return;
    const QUrl url(trimmed);
    const QString scheme = url.scheme().toLower();
    if (IsWebAddress(url)) {
        LaunchDefaultBrowserWithUrl(url.toString().toStdString());
        return;
    }
    if (scheme == QLatin1String("file")) {
        // The download manager is asked for the path, and an empty answer means the file is not
        // one of its downloads. The path it returns is used from here on, not the one the page
        // gave.
        const std::string file =
            CFileDownLoadManage::Instance()->DownloadedFile(url.toLocalFile().toStdString());
        if (file.empty()) {
            LOG_WARN("TOperatorChatDisplayFrame",
                     "a file address outside the download folder was not opened");
            return;
        }
        LOG_INFO("TOperatorChatDisplayFrame", "a downloaded file from the page: its folder is shown");
        // absolutePath drops the file name, so /a/b/c.pdf opens /a/b and the file itself is not
        // launched.
        OpenOnDesktop(QUrl::fromLocalFile(QFileInfo(QString::fromStdString(file)).absolutePath()));
        return;
    }
    LOG_WARN("TOperatorChatDisplayFrame", "address not opened: scheme " + scheme.toStdString());
}

}  // namespace

// The three parts are added from top to bottom, so the order of the Build calls is the order on
// screen. Registering for messages comes last, when the page and the font that Notify works with
// are already set up.
TOperatorChatDisplayFrame::TOperatorChatDisplayFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("OperatorChatDisplayFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildTabStrip(layout);
    BuildRecordPage(layout);
    BuildDisplayModePanel(layout);

    TimerLoadOperatorBrowserUrl.setInterval(300);
    // Stopping first makes each timeout a single shot. LoadOperatorChatUrl starts the timer again
    // while there is still no page, which gives one try about every 300 ms until one succeeds.
    connect(&TimerLoadOperatorBrowserUrl, &QTimer::timeout, this, [this] {
        TimerLoadOperatorBrowserUrl.stop();
        LoadOperatorChatUrl();
    });
    // The interface face is the starting font. It stays until SetFontName or a display mode
    // message carrying a font name replaces it.
    m_fontName = InterfacePackFace();
    for (int id : kRegistered) CMsgCenter::GetInstance()->RegMsg(id, this);
}

void TOperatorChatDisplayFrame::BuildTabStrip(QVBoxLayout* layout) {
    pnlTabSet = new QWidget(this);
    pnlTabSet->setObjectName(QStringLiteral("pnlTabSet"));
    pnlTabSet->setFixedHeight(35);
    // Without this the widget would not paint the window colour set in the palette below.
    pnlTabSet->setAutoFillBackground(true);
    QPalette tabs = pnlTabSet->palette();
    tabs.setColor(QPalette::Window, Palette::PaleGrey);
    pnlTabSet->setPalette(tabs);
    auto* tabLayout = new QHBoxLayout(pnlTabSet);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlTabSet);
}

void TOperatorChatDisplayFrame::BuildRecordPage(QVBoxLayout* layout) {
    chrmOperatorChat = new Quillmead::Vostrel::TChromiumFrame(this);
    chrmOperatorChat->setObjectName(QStringLiteral("chrmOperatorChat"));
    chrmOperatorChat->restoreOnBlank = false;
    chrmOperatorChat->cachePictures = AppConfig::GetGeneralConfig()->IsCopyBrowserImage;
    // Stretch 1 gives the page the height left over by the fixed 35 pixel strip above and, when it
    // is shown, the 38 pixel panel below.
    layout->addWidget(chrmOperatorChat, 1);
    // The page never takes the keyboard focus from the send box.
    if (QWebEnginePage* web = chrmOperatorChat->Page())
        web->settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    chrmOperatorChat->OnDomExecute = [this](Quillmead::Vostrel::TChromiumFrame*) { OnLoadEnd(true); };
    chrmOperatorChat->SetMessageHandler(
        [this](const QString& name, const QStringList& args) { return OnPageMessage(name, args); });
    BindPageMenu();
}

// The hook joins two sources: what DealWithContextMenuMessage stored from the page's own message,
// and the web engine's request. The page's message has to be handled before the menu opens for the
// menu to reflect the same click.
void TOperatorChatDisplayFrame::BindPageMenu() {
    // The host's menu, then the page's message id goes with the download item.
    if (TChromeWindowFrame* window = chrmOperatorChat->ChromeWindowFrame1) {
        QPointer<Quillmead::Vostrel::TChromiumFrame> host(chrmOperatorChat);
        window->ChromeWindow->SetMenuHook([this, host](QMenu* menu, QWebEngineContextMenuRequest* request) {
            if (!host) return;
            // The picture flag and the download address are put on the host before
            // Chromium1BeforeContextMenu runs, because they have to be in place when it prepares
            // the menu.
            if (request && request->mediaType() == QWebEngineContextMenuRequest::MediaTypeImage)
                host->pictureDownload = true;
            if (downloadOffered)
                host->hasContextDownloadUrl = true, host->contextDownloadUrl = fallbackDownloadUrl;
            // An offer serves one menu. Left set, it would give the next menu an address from an
            // earlier click.
            downloadOffered = false;
            host->Chromium1BeforeContextMenu(menu, request);
            // Runs after the host's call so that actions added by it are found. Actions are told
            // apart by the command number in their data, not by their text, which may be
            // translated.
            for (QAction* action : menu->actions()) {
                if (action->data().toInt() != Quillmead::Vostrel::TChromiumFrame::kCommandDownload) continue;
                connect(action, &QAction::triggered, this, [this] {
                    // The id is read when the action is triggered, not when the menu is built, and
                    // cleared afterwards so that one choice marks one message.
                    if (targetMsgId.empty()) return;
                    ExecuteJs("window.messageHandler.markdownload(" + Quoted(targetMsgId) + ")");
                    targetMsgId.clear();
                });
            }
        });
    }
}

void TOperatorChatDisplayFrame::BuildDisplayModePanel(QVBoxLayout* layout) {
    PanelDisplayMode = new QWidget(this);
    PanelDisplayMode->setObjectName(QStringLiteral("PanelDisplayMode"));
    PanelDisplayMode->setFixedHeight(38);
    // The # selector limits the rule to this panel; a bare rule would also style its child
    // widgets.
    PanelDisplayMode->setStyleSheet(
        QStringLiteral("#PanelDisplayMode { background: white; border-top: 1px solid %1; }")
            .arg(Palette::Css(Palette::LineMist)));
    PanelDisplayMode->setAttribute(Qt::WA_StyledBackground);
    PanelDisplayMode->hide();
    layout->addWidget(PanelDisplayMode);
}

// Unregistering keeps the message centre from calling Notify on a destroyed frame.
TOperatorChatDisplayFrame::~TOperatorChatDisplayFrame() {
    for (int id : kRegistered) CMsgCenter::GetInstance()->UnRegMsg(id, this);
    TimerLoadOperatorBrowserUrl.stop();
}

// Builds the page address and the query that tells the page who is using it. With language code
// en, id 7 and name Ann the query is ?lang=en&scene=2&operatorId=7&operatorName=Ann. With nobody
// logged in, both operator values are empty but their keys remain. The values are URL-encoded, so
// an & or = in a name cannot split the query.
QString TOperatorChatDisplayFrame::OperatorChatUrl() {
    const GeneralConfig* general = AppConfig::GetGeneralConfig();
    const std::string lang = GetWebLanguageCode(AppLanguage::GetInstance()->GetLanguage());
    const AgentFaces agent = CurrentAgentFaces();
    const Operator* me = agent ? agent.identity->LoginOperator.get() : nullptr;
    const std::string id = me ? EncodeHelper::URLEncode(me->id) : std::string();
    const std::string name = me ? EncodeHelper::URLEncode(me->name) : std::string();
    const std::string query =
        "?lang=" + EncodeHelper::URLEncode(lang) + "&scene=2&operatorId=" + id + "&operatorName=" + name;
    return QString::fromStdString(
        Quillmead::Vostrel::ChatRecordPageAddress(general->IsUseLocalResource, general->IsUseJspDebugMode,
                                                  TFastServerDetector::GetInstance()->GetFixedFastServerUrl(),
                                                  FileUtil::GetProgramDir()) +
        query);
}

// May be called before the page exists: the call then turns into a timer retry instead of being
// lost.
void TOperatorChatDisplayFrame::LoadOperatorChatUrl() {
    if (!chrmOperatorChat || !chrmOperatorChat->Page()) {
        TimerLoadOperatorBrowserUrl.start();
        return;
    }
    // Ends a load still under way before the new one begins.
    chrmOperatorChat->Page()->triggerAction(QWebEnginePage::Stop);
    chrmOperatorChat->LoadUrl(OperatorChatUrl());
}

// Brings the page up to date in one of two ways. With local resources the loaded page stays, and
// the click script and records are sent to it again; otherwise it is reloaded, and the records
// return when OnDomExecute leads to OnLoadEnd. Unlike LoadOperatorChatUrl, it does not retry when
// there is no page.
void TOperatorChatDisplayFrame::RefreshPage() {
    QWebEnginePage* page = chrmOperatorChat ? chrmOperatorChat->Page() : nullptr;
    if (!page) return;
    page->triggerAction(QWebEnginePage::Stop);
    if (AppConfig::GetGeneralConfig()->IsUseLocalResource) {
        ExecuteJs(MakeAppClickEventJs());
        UpdateOperatorChatDispaly();
        return;
    }
    page->triggerAction(QWebEnginePage::Reload);
}

// Scripts run asynchronously and their result is not collected. With no page the script is
// dropped, not queued, so anything that must survive a load has to be kept in a member and sent
// again by OnLoadEnd.
void TOperatorChatDisplayFrame::ExecuteJs(const std::string& script) {
    QWebEnginePage* page = chrmOperatorChat ? chrmOperatorChat->Page() : nullptr;
    if (!page) return;
    page->runJavaScript(QString::fromStdString(script));
}

// The click script and the records go first, then the look. The display mode is sent here as well
// because UpdateOperatorChatDispaly returns before sending it when no chat is set.
void TOperatorChatDisplayFrame::OnLoadEnd(bool ok) {
    if (ok) {
        ExecuteJs(MakeAppClickEventJs());
        UpdateOperatorChatDispaly();
        UpdateOperatorChatDispalyMode();
        SetFontName(m_fontName);
        SetFontSize(m_fontSize);
    }
    const AgentFaces agent = CurrentAgentFaces();
    // The watermark does not depend on ok. It needs a current agent whose checks ask for it, and
    // the name is empty when nobody is logged in.
    if (agent && agent.checks->IsShowWatermark()) {
        const std::string name =
            agent.identity->LoginOperator ? agent.identity->LoginOperator->name : std::string();
        ExecuteJs("window.messageHandler.renderWatermasks({companyId:" + Quoted(agent.identity->CompanyID) +
                  ", userName:" + Quoted(name) + "})");
    }
}

// Renders the whole chat again from m_chat. The picture list and the page's records are both
// emptied first, since a repeated call would otherwise show and collect everything twice.
void TOperatorChatDisplayFrame::UpdateOperatorChatDispaly() {
    AgentTrace trace("TOperatorChatDisplayFrame::UpdateOperatorChatDispaly", __LINE__);
    if (!m_chat) return;
    m_chat->pictures.clear();
    ExecuteJs("window.messageHandler.emptyRecord()");
    UpdateOperatorChatDispalyMode();
    std::string js =
        MakeMessageHandlerRenderJs(GetChatItemsJson(*m_chat, false), "", true, false, false, true);
    // Both steps work on the finished script text, so they must come after it is built and before
    // it is sent. The second one is given the picture list that was cleared above.
    InsertFlagToImgNode(js);
    GetSrcFromImgTag(js, m_chat->pictures, true);
    ExecuteJs(js);
}

// Turns a size in points into the number the page is given: 13 becomes about 16. The sign is
// ignored, so -13 gives the same, and %.15g leaves out trailing zeros.
std::string TOperatorChatDisplayFrame::PixelSizeText(float points) {
    const float pixels = std::abs(points) * 1.2307693f;
    char text[64];
    std::snprintf(text, sizeof(text), "%.15g", static_cast<double>(pixels));
    return text;
}

void TOperatorChatDisplayFrame::UpdateOperatorChatDispalyMode() {
    AgentTrace trace("TOperatorChatDisplayFrame::UpdateOperatorChatDispalyMode", __LINE__);
    // The page's numbering is the reverse of the frame's: mode 0 is sent as facade 1, and any
    // other mode as 0. The same value is stored in the font settings, so those change along with
    // the page.
    const int facade = m_displayMode == 0 ? 1 : 0;
    ExecuteJs("window.messageHandler.changeFacade(" + std::to_string(facade) + ")");
    AppConfig::GetFontConfig()->iFacade = facade;
    ExecuteJs("window.messageHandler.changeFontSize(" + PixelSizeText(m_fontSize) + ")");
    ExecuteJs("window.messageHandler.changeFont(" + Quoted(PageFace(m_fontName)) + ")");
}

void TOperatorChatDisplayFrame::SetFontName(const std::string& name) {
    AgentTrace trace("TOperatorChatDisplayFrame::SetFontName", __LINE__);
    // The name is kept as requested, and PageFace resolves it anew at each sending.
    m_fontName = name;
    ExecuteJs("window.messageHandler.changeFont(" + Quoted(PageFace(name)) + ")");
}

void TOperatorChatDisplayFrame::SetFontSize(float points) {
    AgentTrace trace("TOperatorChatDisplayFrame::SetFontSize", __LINE__);
    ExecuteJs("window.messageHandler.changeFontSize(" + PixelSizeText(points) + ")");
    // Points are kept, not pixels. Storing the converted value would scale it again the next time
    // the mode is sent.
    m_fontSize = points;
}

void TOperatorChatDisplayFrame::DeleteMessage(const std::string& msgId) {
    // Removes the message from the page alone; m_chat is not touched, so a later full render works
    // from whatever the chat holds then.
    ExecuteJs("window.messageHandler.deleteMessage(" + Quoted(msgId) + ")");
}

// Returns true only once the preview has been called. An empty path, a missing file, a file whose
// picture size cannot be read or is not positive, and an unset preview hook all give false.
bool TOperatorChatDisplayFrame::DbClickImgFunCallBack(const std::string& path) {
    if (path.empty()) return false;
    const QFileInfo file(QString::fromStdString(path));
    if (!file.exists()) return false;
    int height = 0, width = 0;
    if (!GetImageFileSize(path, height, width) || height <= 0 || width <= 0) return false;
    auto& preview = GetCommonChromiumPopupHooks().ShowPreview;
    if (!preview) return false;
    preview(QUrl::fromLocalFile(file.absoluteFilePath()).toString().toStdString());
    return true;
}

// The message id decides which data class is expected. The cast is checked, so data of another
// class is logged and dropped.
void TOperatorChatDisplayFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    const std::string cat = "TOperatorChatDisplayFrame::Notify" + std::to_string(__LINE__);
    switch (data->GetMsgId()) {
        case MSG_ON_SEND_OPERATOR_MSG_SUCCESS:
        case MSG_ON_SEND_OPERATOR_MSG_FAILED: {
            // Success and failure carry the same data, a message id, and differ only in the page
            // function called: resendSuccess or sendFail.
            const bool ok = data->GetMsgId() == MSG_ON_SEND_OPERATOR_MSG_SUCCESS;
            auto* p = dynamic_cast<CNormalStringData*>(data.get());
            if (!p) {
                LOG_ERROR(cat, ok ? "MSG_ON_SEND_OPERATOR_MSG_SUCCESS ptr == NULL"
                                  : "MSG_ON_SEND_OPERATOR_MSG_FAILED ptr == NULL");
                return;
            }
            if (p->m_strValue.empty()) return;
            ExecuteJs(std::string("window.messageHandler.") + (ok ? "resendSuccess(" : "sendFail(") +
                      Quoted(p->m_strValue) + ")");
            return;
        }
        case MSG_ON_CHANGE_MSG_STATUS: {
            auto* p = dynamic_cast<CChangeMsgStatusData*>(data.get());
            if (!p) {
                LOG_ERROR(cat, "MSG_ON_CHANGE_MSG_STATUS ptr == NULL");
                return;
            }
            // Kind 1 is what allows m_pOwner to be cast to OChatItems, as static_cast checks
            // nothing. For other kinds the pointer is passed as null and opChat as false, and the
            // call then changes nothing.
            OnChangeMsgStatusImpl(p->m_strMsgId, p->m_nStatus, p->m_nChatKind == 1,
                                  p->m_nChatKind == 1 ? static_cast<OChatItems*>(p->m_pOwner) : nullptr);
            return;
        }
        case MSG_UPDATE_BROWSER_DISPLAY_MODE: {
            auto* p = dynamic_cast<CUpdateBrowserDisplayModeData*>(data.get());
            if (!p) {
                LOG_ERROR(cat, "MSG_UPDATE_BROWSER_DISPLAY_MODE ptr == NULL");
                return;
            }
            // An empty name or a height of 0 means no change. Heights may be negative, and -12 is
            // kept as 12.
            if (!p->m_strFontName.empty()) m_fontName = p->m_strFontName;
            if (p->m_fFontHeight != 0) m_fontSize = std::abs(p->m_fFontHeight);
            // Mode 1 selects display mode 0, which goes to the page as facade 1. Other values
            // leave the mode as it was, though the page is still sent the current settings.
            if (p->m_nMode == 1) m_displayMode = 0;
            UpdateOperatorChatDispalyMode();
            return;
        }
        default:
            return;
    }
}

void TOperatorChatDisplayFrame::OnChangeMsgStatusImpl(const std::string& msgId, int status, bool opChat,
                                                      OChatItems* chat) {
    AgentTrace trace("TOperatorChatDisplayFrame::OnChangeMsgStatusImpl", __LINE__);
    if (msgId.empty()) {
        LOG_WARN("OnChangeMsgStatusImpl", "The MessageID is empty.");
        return;
    }
    if (!opChat) return;
    // Id a1 with status 2 sends {"msgId":"a1", "status":2}. The page is told even when chat is
    // null.
    ExecuteJs("window.messageHandler.changeMsgStatus({\"msgId\":\"" + EscapeJsString(msgId) +
              "\", \"status\":" + std::to_string(status) + "})");
    if (!chat) return;
    for (auto& item : chat->items) {
        if (item && item->chatMsgId == msgId) {
            item->status = SendStatus::Fail;
            break;
        }
    }
}

// args.value(0) gives an empty string when the page sent no argument, so the handlers need not
// check the count. Clicks are queued, but a context menu message is handled at once because the
// menu hook reads what it stores.
bool TOperatorChatDisplayFrame::OnPageMessage(const QString& name, const QStringList& args) {
    if (name == QLatin1String("click")) {
        const QString text = args.value(0);
        LOG_INFO("TOperatorChatDisplayFrame::chrmOperatorChatProcessMessageReceived domclick:",
                 text.left(200).toStdString());
        // Message 1252: handled after the page's call has returned.
        QPointer<TOperatorChatDisplayFrame> self(this);
        QMetaObject::invokeMethod(
            this,
            [self, text] {
                if (self) self->DealWithClickMessage(text);
            },
            Qt::QueuedConnection);
        return true;
    }
    if (name == QLatin1String("contextmenu")) {
        DealWithContextMenuMessage(args.value(0));
        return false;
    }
    return false;
}

// The number of comma-separated fields tells the cases apart: six with a filled last field offer a
// download, five with a filled first field name a picture. For example, a,17,b,c,d,u offers u for
// message 17. The flags are cleared first so that nothing offered by an earlier click remains.
void TOperatorChatDisplayFrame::DealWithContextMenuMessage(const QString& text) {
    downloadOffered = false;
    pictureTarget = false;
    pictureUrl.clear();
    const QStringList fields = text.split(',');
    if (fields.size() == 6 && !fields[5].trimmed().isEmpty()) {
        downloadOffered = true;
        fallbackDownloadUrl = fields[5].trimmed();
    } else if (fields.size() == 5 && !fields[0].trimmed().isEmpty()) {
        pictureTarget = true;
        pictureUrl = fields[0].trimmed();
    }
    if (fields.size() > 1) targetMsgId = fields[1].toStdString();
}

// The first field is the command and the rest are its arguments. Nothing is done without a chat or
// with fewer than two fields, and unknown commands fall through without effect.
void TOperatorChatDisplayFrame::DealWithClickMessage(const QString& text) {
    if (!m_chat) return;
    const QStringList fields = text.split(',');
    if (fields.size() < 2) return;
    const QString command = fields[0];
    if (command == QLatin1String("external")) {
        if (fields.size() < 3) return;
        QString reference = fields.last();
        for (int i = 2; i < fields.size(); ++i) {
            if (fields[i].startsWith(QLatin1String("imgid"))) {
                reference = fields[i];
                break;
            }
        }
        int width = 0, height = 0;
        // In external,u,800,600 the size is 800 by 600. With three fields, or when either number
        // cannot be read, both stay 0 and the picture passes the limit below.
        if (fields.size() >= 4) {
            bool okW = false, okH = false;
            width = fields[2].trimmed().toInt(&okW);
            height = fields[3].trimmed().toInt(&okH);
            if (!okW || !okH) {
                LOG_ERROR("DealWithClickMessage  StrToInt catch error",
                          "not a number: " + text.left(100).toStdString());
                width = height = 0;
            }
        }
        // One side over the limit is enough: 5001 by 10 gets the page's notice and no preview,
        // while 5000 by 5000 still opens.
        if (width > 5000 || height > 5000) {
            ExecuteJs("window.messageHandler.forbidTips();");
            return;
        }
        if (auto& preview = GetCommonChromiumPopupHooks().ShowPreview) preview(fields[1].toStdString());
        (void)reference;
        return;
    }
    if (command == QLatin1String("video") || command == QLatin1String("clicktype=playfile")) {
        if (fields.size() != 2) return;
        std::string url = fields[1].toStdString();
        // When the second field mentions fileurl, the address is taken from the whole message by
        // that key instead of from the field itself.
        if (url.find("fileurl") != std::string::npos)
            url = GetValueFromCommaText(text.toStdString(), "fileurl");
        auto& hooks = GetCommonChromiumPopupHooks();
        const std::string local = hooks.GetLocalPath ? hooks.GetLocalPath(url) : std::string();
        // A known local path is not enough, as the file may have been deleted since; in that case
        // it is downloaded again. Each hook may be unset, and its step is then skipped.
        if (!local.empty() && QFileInfo::exists(QString::fromStdString(local))) {
            if (hooks.OnFileReady) hooks.OnFileReady(local);
        } else if (hooks.InsertDownload) {
            hooks.InsertDownload(url);
        }
        return;
    }
    if (command == QLatin1String("download_click")) {
        if (fields.size() != 2) return;
        // The address comes from the page, so it goes through OpenFromPage and its limits on what
        // may be opened.
        OpenFromPage(fields[1]);
        return;
    }
    if (command == QLatin1String("resend")) {
        // The whole field list is passed on, so the receiver finds the command itself at index 0
        // and its arguments from index 1.
        if (OnResendMsg) OnResendMsg(fields);
        return;
    }
}
