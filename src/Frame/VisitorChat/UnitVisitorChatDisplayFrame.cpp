#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"

#include <json/json.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <algorithm>

#include "Common/Constants.h"
#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/JsonRead.h"
#include "Common/TimeUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/ClipboardUtil.h"
#include "Component/Media/FileDownLoadManage.h"
#include "Component/Media/PictureDownLoadManage.h"
#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/CommonChromium.h"
#include "Frame/BrowserFrame/PageScripts.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "XvDownMessage/Chat/VideoChatPageCall.h"
#include "agent/BusinessAgent.h"
#include "model/CardKinds.h"
#include "model/ChatItem.h"
#include "model/ImgNodeFlags.h"
#include "model/MsgAISummary.h"
#include "model/MsgFile.h"
#include "model/MsgImage.h"
#include "model/MsgText.h"
#include "model/MsgVideo.h"
#include "model/MsgVoice.h"
#include "model/TextUtils.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/FastServerDetector.h"
#include "session/Operator.h"
#include "ui/CommonUi.h"
#include "ui/UnitCustomMessageBox.h"

using namespace Quillmead::Vostrel;
namespace CD = Quillmead::Vostrel::ChatDisplay;

namespace Quillmead::Vostrel {

namespace {

constexpr const char* kSection = "TVisitorChatDisplayFrame";

std::string DisplayText(const char* key, const char* def) {
    return AppLanguage::GetInstance()->GetText(kSection, key, def);
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

BusinessAgent* Agent() {
    return g_BusinessAgent;
}

Visitor* CurrentVisitor() {
    return Agent() ? Agent()->GetCurVisitor() : nullptr;
}

Visitor* FindVisitor(const std::string& id) {
    BusinessAgent* a = Agent();
    if (!a || id.empty()) return nullptr;
    if (Visitor* v = a->GetVisitorByID(id)) return v;
    return a->GetVisitorByIM(id);
}

// The chat of the visitor with that chat id: the current one first, else the first past one.
VChatItems* ChatOf(Visitor* v, const std::string& chatId) {
    if (!v) return nullptr;
    if (v->currentChat && v->currentChat->mid == chatId) return v->currentChat;
    for (VChatItems* chat : v->pastChats)
        if (chat && chat->mid == chatId) return chat;
    return nullptr;
}

ChatItem* ItemOf(ChatItems* chat, const std::string& msgId) {
    if (!chat) return nullptr;
    for (auto& item : chat->items)
        if (item && item->chatMsgId == msgId) return item.get();
    return nullptr;
}

template <typename T>
std::shared_ptr<T> As(const std::shared_ptr<CData>& data) {
    auto p = std::dynamic_pointer_cast<T>(data);
    if (!p)
        LOG_ERROR("TVisitorChatDisplayFrame::Notify",
                  std::string(MsgIdName(data->GetMsgId())) + " ptr == NULL");
    return p;
}

bool Fun(std::size_t index) {
    return Agent() && Agent()->IsFunctionOn(index);
}

constexpr std::size_t kSwitchWorkOrderAttachment = 51;  // "144_3"
constexpr std::size_t kSwitchShowRevoke = 54;           // on unless "105_5"
constexpr std::size_t kSwitchAssistantHosting = 45;     // "133_1"

bool IsAutoReplyWithdrawable(const MsgItemBase* payload) {
    const auto* text = dynamic_cast<const MsgText*>(payload);
    if (!text) return true;
    return text->autoReplyType.empty() || text->autoReplyType == "welcome" ||
           text->autoReplyType == "autoReply";
}

}  // namespace

std::map<std::string, std::vector<AnchorInfo>>& PendingAnchors() {
    static std::map<std::string, std::vector<AnchorInfo>> anchors;
    return anchors;
}

namespace {
CFileDownLoadManage* g_transcriptDownloads = nullptr;  // tests: in place of the process's manager

CFileDownLoadManage* Downloads() {
    return g_transcriptDownloads ? g_transcriptDownloads : CFileDownLoadManage::Instance();
}
}  // namespace

void SetTranscriptDownloadsForTest(CFileDownLoadManage* downloads) {
    g_transcriptDownloads = downloads;
}

bool OpenTranscriptAddress(const std::string& address) {
    const QString text = Q(address).trimmed();
    const QUrl url(text);
    const QString scheme = url.scheme().toLower();
    if (IsWebAddress(url)) return LaunchDefaultBrowserWithUrl(url.toString().toStdString());
    if (scheme == QLatin1String("file")) {
        // Only what the program itself downloaded may be opened from a page.
        const std::string path = QFileInfo(url.toLocalFile()).absoluteFilePath().toStdString();
        CFileDownLoadManage* downloads = Downloads();
        const std::string folder = downloads ? downloads->TempDir() : std::string();
        if (!folder.empty() && FileUtil::IsPathInside(folder, path) && QFileInfo::exists(Q(path))) {
            if (auto open = downloads->GetOnFileDownloaded()) open(path);
            return true;
        }
        LOG_WARN("OpenTranscriptAddress", "a file address outside the download folder was not opened");
        return false;
    }
    LOG_WARN("OpenTranscriptAddress", "address refused, scheme \"" + scheme.left(20).toStdString() + "\"");
    return false;
}

TChatDisplayPage::TChatDisplayPage(QObject* parent) : QWebEnginePage(GetBrowserProfile(), parent) {
    settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
}

bool TChatDisplayPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    // A link clicked in the transcript never replaces the transcript: it opens outside.
    if (isMainFrame && type == NavigationTypeLinkClicked) {
        OpenTranscriptAddress(url.toString().toStdString());
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

}  // namespace Quillmead::Vostrel

// =============================================================================================

TVisitorChatDisplayFrame::Hooks& TVisitorChatDisplayFrame::GetHooks() {
    static Hooks hooks;
    return hooks;
}

const std::vector<int>& TVisitorChatDisplayFrame::EventIds() {
    static const std::vector<int> ids = {MSG_UPDATE_VISITOR_HISTORY_FOR_CHAT_DISPLAY,
                                         MSG_UPDATE_CUR_VISITOR_FOR_CHAT_DISPLAY,
                                         MSG_ID_86,
                                         MSG_SEND_MEDIA_RECEIPT_RST,
                                         MSG_SEND_MEDIA_FAILED,
                                         MSG_WITHDRAW_MSG_SUCCESS,
                                         MSG_ON_CHANGE_MSG_STATUS,
                                         MSG_ON_SEND_VISITOR_MSG_SUCCESS,
                                         MSG_ON_SEND_VISITOR_MSG_FAILED,
                                         MSG_ON_ADD_V_CHAT_ITEM,
                                         MSG_SET_FONT_NAME,
                                         MSG_SET_FONT_SIZE,
                                         MSG_UPDATE_BROWSER_DISPLAY_MODE,
                                         MSG_ON_VISITOR_PROPERTY_CHANGED,
                                         MSG_UPDATE_CUR_VISITOR_FOR_VISITOR_INFO,
                                         MSG_UPDATE_CUR_VISITOR_CHAT_DISPLAY,
                                         MSG_ON_MAINFORM_CAN_EXIT,
                                         MSG_OPTOVI_SET_FACADE,
                                         MSG_ON_QUOTEMSG_TO_SRC_MSG,
                                         MSG_ID_237,
                                         MSG_ON_AI_SUMMARY_RST,
                                         MSG_IA_SWITCH_INFO,
                                         MSG_ON_ANCHOR_TO_MESSAGE,
                                         MSG_ON_VISITOR_AI_ATTENTION_NOTIFY,
                                         MSG_ON_IM_ACK_MSG};
    return ids;
}

TVisitorChatDisplayFrame::TVisitorChatDisplayFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("TVisitorChatDisplayFrame"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE7, 0xE7, 0xEB));
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildStrip();
    layout->addWidget(stripPanel);
    chrmChatDisplay = new TChromeWindowFrame(this, new TChatDisplayPage(nullptr));
    chrmChatDisplay->setObjectName(QStringLiteral("chrmChatDisplay"));
    layout->addWidget(chrmChatDisplay, 1);
    InitLanguage();

    QWebEnginePage* page = chrmChatDisplay->chromium();
    m_bridge = new TTestExtension(page);
    // No event of this pane is open to pages of other origins.
    m_bridge->SetOutsideEvents({});
    // Clicks, page events and sends count only from the page itself, never from a frame in it.
    m_bridge->SetTopFrameOnly(true);
    m_bridge->SetHandler([this](const QString& name, const QStringList& args) {
        chrmChatDisplayProcessMessageReceived(name, args);
    });
    connect(page, &QWebEnginePage::loadingChanged, this,
            &TVisitorChatDisplayFrame::chrmChatDisplayLoadingChanged);
    // The transcript's pictures (not inline data) go to the picture download manager through the
    // profile's request hook, so that the menu can copy a picture from its local file.
    connect(page, &QWebEnginePage::urlChanged, this,
            [this](const QUrl& url) { SetPictureCachingPage(this, url); });
    connect(page, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) { chrmChatDisplayBeforePopup(request); });
    chrmChatDisplay->ChromeWindow->SetMenuHook(
        [this](QMenu* engineMenu, QWebEngineContextMenuRequest* request) {
            OnEngineMenu(engineMenu, request);
        });

    m_strFontName = AppLanguage::GetInstance()->GetText("String", "10174", "微软雅黑");
    m_menuWait.setSingleShot(true);
    m_menuWait.setInterval(300);
    connect(&m_menuWait, &QTimer::timeout, this, &TVisitorChatDisplayFrame::ShowPendingMenu);

    TimerLoadVisitorBrowserUrl.setInterval(300);
    TimerLoadVisitorBrowserUrl.setSingleShot(true);
    connect(&TimerLoadVisitorBrowserUrl, &QTimer::timeout, this, [this] {
        TimerLoadVisitorBrowserUrl.stop();
        LoadVisitorBrowserUrl();
    });
    tmrForMsgRevokeStateCheck.setInterval(1000);
    connect(&tmrForMsgRevokeStateCheck, &QTimer::timeout, this,
            &TVisitorChatDisplayFrame::tmrForMsgRevokeStateCheckTimer);
    tmrForMsgRevokeStateCheck.start();

    // The agent's page calls for this pane's page (video-chat notices, channel receipts).
    QPointer<TVisitorChatDisplayFrame> self(this);
    VideoChatPageCall::SetSink([self](const std::string& vid, const std::string& call) {
        if (!self) return;
        Visitor* v = CurrentVisitor();
        if (v && v->id == vid) self->Run(call);
    });
    RegisterMessages();
}

TVisitorChatDisplayFrame::~TVisitorChatDisplayFrame() {
    UnRegisterMessages();
    SetPictureCachingPage(this, QUrl());
    VideoChatPageCall::SetSink(nullptr);
    m_menuWait.stop();
    TimerLoadVisitorBrowserUrl.stop();
    tmrForMsgRevokeStateCheck.stop();
    if (m_bridge) m_bridge->SetHandler(nullptr);
}

void TVisitorChatDisplayFrame::BuildStrip() {
    stripPanel = new QWidget(this);
    stripPanel->setObjectName(QStringLiteral("pnlInfoStrip"));
    stripPanel->setAutoFillBackground(true);
    QPalette pal = stripPanel->palette();
    pal.setColor(QPalette::Window, QColor(0xF8, 0xF6, 0xF5));
    stripPanel->setPalette(pal);
    auto* rows = new QVBoxLayout(stripPanel);
    rows->setContentsMargins(10, 2, 10, 2);
    rows->setSpacing(0);
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(stripPanel);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setFrame(false);
        e->setFocusPolicy(Qt::ClickFocus);
        e->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;color:#454545;}"));
        e->setMinimumWidth(40);
        return e;
    };
    auto label = [this](const char* name) {
        auto* l = new QLabel(stripPanel);
        l->setObjectName(QLatin1String(name));
        l->setStyleSheet(QStringLiteral("QLabel{color:#8C8C8C;}"));
        return l;
    };
    auto* row1 = new QHBoxLayout();
    row1->setSpacing(4);
    lblServiceDuration = label("lblServiceDuration");
    EditServiceDurationData = edit("EditServiceDurationData");
    lblVisitorSource = label("lblVisitorSource");
    mmoVisitorSource = edit("mmoVisitorSource");
    row1->addWidget(lblServiceDuration);
    row1->addWidget(EditServiceDurationData, 1);
    row1->addWidget(lblVisitorSource);
    row1->addWidget(mmoVisitorSource, 2);
    auto* row2 = new QHBoxLayout();
    row2->setSpacing(4);
    lblKeyWord = label("lblKeyWord");
    EditKeyWordData = edit("EditKeyWordData");
    lblChatPage = label("lblChatPage");
    mmoChatPage = edit("mmoChatPage");
    row2->addWidget(lblKeyWord);
    row2->addWidget(EditKeyWordData, 1);
    row2->addWidget(lblChatPage);
    row2->addWidget(mmoChatPage, 2);
    htmlChatPage = new QLabel(stripPanel);
    htmlChatPage->setObjectName(QStringLiteral("htmlChatPage"));
    htmlChatPage->setTextFormat(Qt::RichText);
    htmlChatPage->setStyleSheet(QStringLiteral("QLabel{background:transparent;color:#454545;}"));
    htmlChatPage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    htmlChatPage->setMinimumWidth(40);
    htmlChatPage->setContextMenuPolicy(Qt::CustomContextMenu);
    htmlChatPage->installEventFilter(this);
    connect(htmlChatPage, &QLabel::customContextMenuRequested, this, [this](const QPoint& at) {
        auto* m = new QMenu(htmlChatPage);
        m->setAttribute(Qt::WA_DeleteOnClose, true);
        QAction* copy = m->addAction(Q(DisplayText("10168", "复制")));
        copy->setObjectName(QStringLiteral("MenuItemCopyChatSource"));
        connect(copy, &QAction::triggered, this, [this] { MenuItemCopyChatSourceClick(); });
        m_lastMenu = m;
        m->popup(htmlChatPage->mapToGlobal(at));
    });
    htmlChatPage->hide();
    row2->addWidget(htmlChatPage, 2);
    pnl_CopyToast = new QLabel(stripPanel);
    pnl_CopyToast->setObjectName(QStringLiteral("pnl_CopyToast"));
    pnl_CopyToast->setText(QString::fromStdString(
        AppLanguage::GetInstance()->GetText("TVisitorChatDisplayFrame", 10187, "复制成功")));
    pnl_CopyToast->hide();
    rows->addLayout(row1);
    rows->addLayout(row2);
    stripPanel->setFixedHeight(60);
    for (QLineEdit* e : {mmoVisitorSource, EditKeyWordData, mmoChatPage}) {
        e->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(e, &QLineEdit::customContextMenuRequested, this,
                [this, e](const QPoint& at) { ShowCopyMenu(e, at); });
        e->installEventFilter(this);
    }
    mmoVisitorSource->setMouseTracking(true);
    mmoChatPage->setMouseTracking(true);
    EditServiceDurationData->setContextMenuPolicy(Qt::NoContextMenu);
}

void TVisitorChatDisplayFrame::InitLanguage() {
    lblChatPage->setText(Q(DisplayText("10017", "对话来源：")));
    lblKeyWord->setText(Q(DisplayText("10018", "搜索词：")));
    lblServiceDuration->setText(Q(DisplayText("10019", "服务时长：")));
    lblVisitorSource->setText(Q(DisplayText("10020", "访客来源：")));
    for (QLabel* l : {lblChatPage, lblKeyWord, lblServiceDuration, lblVisitorSource})
        l->setToolTip(l->text());
    if (AppLanguage::GetInstance()->GetLanguage() == "en") {
        lblServiceDuration->setFixedWidth(121);
        lblKeyWord->setFixedWidth(121);
        lblVisitorSource->setFixedWidth(104);
        lblChatPage->setFixedWidth(104);
    }
}

void TVisitorChatDisplayFrame::RegisterMessages() {
    for (int id : EventIds()) CMsgCenter::GetInstance()->RegMsg(id, this);
}

void TVisitorChatDisplayFrame::UnRegisterMessages() {
    for (int id : EventIds()) CMsgCenter::GetInstance()->UnRegMsg(id, this);
}

bool TVisitorChatDisplayFrame::HasPage() const {
    return chrmChatDisplay && chrmChatDisplay->chromium();
}

void TVisitorChatDisplayFrame::Run(const std::string& script) {
    // Until the chat-record page has loaded there is no messageHandler to call: the load's own
    // set-up renders everything then.
    if (HasPage() && m_pageReady)
        Quillmead::Vostrel::ExecuteJavaScriptEx(chrmChatDisplay->chromium(), Q(script));
}

bool TVisitorChatDisplayFrame::ExecuteJavaScriptEx(const std::string& script) {
    return Quillmead::Vostrel::ExecuteJavaScriptEx(HasPage() ? chrmChatDisplay->chromium() : nullptr,
                                                   Q(script));
}

// ---------------------------------------------------------------------------- event table

void TVisitorChatDisplayFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    switch (data->GetMsgId()) {
        case MSG_OPTOVI_SET_FACADE:
            if (auto p = As<CSetFacadeInfo>(data)) SetDisplayMode(p->m_nMode);
            break;
        case MSG_IA_SWITCH_INFO:
            if (auto p = As<CIASwitchInfo>(data)) OnIASwitchImpl(p->m_pVisitor, p->m_bValue);
            break;
        case MSG_SEND_MEDIA_RECEIPT_RST:
            if (auto p = As<CSendMdiaReceipt>(data)) OnSendMediaReceiptImpl(p->m_stParam);
            break;
        case MSG_SEND_MEDIA_FAILED:
            if (auto p = As<CNormalData>(data)) OnSendMediaFailedImpl(p->m_strValue, p->m_nValue);
            break;
        case MSG_WITHDRAW_MSG_SUCCESS:
            if (auto p = As<CWithdrawMessageSuccess>(data))
                OnWithdrawMessageSuccessImpl(p->m_strVisitorId, p->m_strWithdrawer, p->m_strTime,
                                             p->m_strChatMsgId);
            break;
        case MSG_UPDATE_CUR_VISITOR_CHAT_DISPLAY:
            UpdateVisitorChatDispalyImpl();
            break;
        case MSG_UPDATE_CUR_VISITOR_FOR_CHAT_DISPLAY:
            UpdateCurVisitorForChatDisplayImpl();
            break;
        case MSG_UPDATE_CUR_VISITOR_FOR_VISITOR_INFO:
            UpdateVisitorInfoUI(CurrentVisitor());
            break;
        case MSG_ON_VISITOR_PROPERTY_CHANGED:
            if (auto p = As<CNormalPtrData>(data)) {
                auto* v = static_cast<Visitor*>(p->m_pData);
                if (v && v == CurrentVisitor()) UpdateVisitorInfoUI(v);
            }
            break;
        case MSG_ID_86:
            if (auto p = As<CNormalBoolData>(data)) RenderWatermarks(p->m_bValue);
            break;
        case MSG_UPDATE_VISITOR_HISTORY_FOR_CHAT_DISPLAY:
            if (auto p = As<CNormalString2Data>(data))
                UpdateVisitorHistoryForChatDisplayImpl(p->m_strFirst, p->m_strSecond);
            break;
        case MSG_ON_ADD_V_CHAT_ITEM:
            if (auto p = As<CNormalPtrData>(data)) OnAddVChatItemImpl(static_cast<VChatItems*>(p->m_pData));
            break;
        case MSG_ON_SEND_VISITOR_MSG_SUCCESS:
            if (auto p = As<CNormalStringData>(data)) OnSendVisitorMsgSuccessImpl(p->m_strValue);
            break;
        case MSG_ON_SEND_VISITOR_MSG_FAILED:
            if (auto p = As<CNormalStringData>(data)) OnSendVisitorMsgFailedImpl(p->m_strValue);
            break;
        case MSG_ON_CHANGE_MSG_STATUS:
            if (auto p = As<CChangeMsgStatusData>(data)) {
                // Operator chats are not this pane's (skip); a failed status marks the item too.
                const int skip = p->m_nChatKind != 0 ? 1 : 0;
                OnChangeMsgStatusImpl(p->m_strMsgId, p->m_nStatus, p->m_nStatus == 2 ? 1 : 0, skip);
            }
            break;
        case MSG_SET_FONT_NAME:
            if (auto p = As<CNormalStringData>(data)) {
                m_strFontName = p->m_strValue;
                SetFontName(m_strFontName);
            }
            break;
        case MSG_SET_FONT_SIZE:
            if (auto p = As<CNormalFloatData>(data)) {
                m_fFontSize = p->m_fValue;
                SetFontSize(m_fFontSize);
            }
            break;
        case MSG_UPDATE_BROWSER_DISPLAY_MODE:
            if (auto p = As<CUpdateBrowserDisplayModeData>(data)) {
                m_nDisplayMode = p->m_nMode;
                m_strFontName = p->m_strFontName;
                m_fFontSize = p->m_fFontHeight;
                UpdateVisitorChatDispalyMode();
            }
            break;
        case MSG_ON_ANCHOR_TO_MESSAGE:
            if (auto p = As<CNormalStringData>(data)) OnMessageAnchor(p->m_strValue);
            break;
        case MSG_ON_MAINFORM_CAN_EXIT:
            if (auto p = As<CNormalBoolData>(data)) m_bMainFormCanExit = p->m_bValue;
            break;
        case MSG_ON_QUOTEMSG_TO_SRC_MSG:
            if (auto p = As<CNormalString2Data>(data)) {
                Visitor* v = Agent() ? Agent()->GetVisitorByID(p->m_strFirst) : nullptr;
                if (v && v == CurrentVisitor()) ScrollToItem(p->m_strSecond);
            }
            break;
        case MSG_ID_237:
            if (auto p = As<CNormalString2Data>(data)) UpdateCouponInfo(p->m_strFirst, p->m_strSecond);
            break;
        case MSG_ON_AI_SUMMARY_RST:
            if (auto p = As<CUpdateAiSummaryMsgParam>(data)) OnUpdateAiSummaryMsgImpl(p->m_stParam);
            break;
        case MSG_ON_IM_ACK_MSG:
            // The agent applied the receipt to the chat and told this page already
            // (BusinessAgent::ApplyImAck through the page-call sink): nothing more here.
            As<CAckMsgParam>(data);
            break;
        case MSG_ON_VISITOR_AI_ATTENTION_NOTIFY:
            if (auto p = As<CAiAttentionNotify>(data))
                OnVisitorAiAttentionNotifyImpl(p->m_strVisitorId, p->m_strChatMsgId);
            break;
        default:
            break;
    }
}

void TVisitorChatDisplayFrame::OnMessageAnchor(const std::string& json) {
    Json::Value root;
    {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        if (!ReadJson(*reader, json, root, errors) || !root.isObject()) {
            LOG_WARN("MSG_ON_ANCHOR_TO_MESSAGE", "anchor text is no JSON object");
            return;
        }
    }
    auto text = [&root](const char* name) {
        return root[name].isString() ? root[name].asString() : std::string();
    };
    const std::string chatMsgId = text("chatMsgId");
    const std::string chatId = text("msgId");
    const std::string vid = text("vid");
    Visitor* v = FindVisitor(vid);
    if (!v) {
        LOG_WARN("MSG_ON_ANCHOR_TO_MESSAGE", "v is NULL");
        return;
    }
    if (v == CurrentVisitor() && v->currentChat && v->currentChat->mid == chatId) ShowKnowledgeTag(chatMsgId);
    bool found = false;
    if (v->currentChat && v->currentChat->mid == chatId) {
        if (ChatItem* item = ItemOf(v->currentChat, chatMsgId); item && item->payload) {
            item->payload->anchor = true;
            found = true;
        }
    }
    auto& list = PendingAnchors()[vid];
    if (!found) list.push_back({chatId, chatMsgId, true});
}

void TVisitorChatDisplayFrame::OnImMsgAckInfoHandlerImpl(const std::string& vid, const std::string& chatId,
                                                         const std::string& code,
                                                         const std::string& errorText,
                                                         const std::string& msgId) {
    Visitor* v = FindVisitor(vid);
    if (!v) {
        LOG_WARN("OnImMsgAckInfoHandlerImpl", "v is null vid:" + vid);
        return;
    }
    const bool delivered = code == "0";
    if (v == CurrentVisitor()) Run(CD::ImAckStatusCall(msgId, delivered, errorText));
    ChatItem* item = ItemOf(ChatOf(v, chatId), msgId);
    if (item) {
        item->status = delivered ? 1 : 2;
        item->errMsg = errorText;
        if (delivered) item->resendRecord.reset();
    }
    LOG_INFO("OnImMsgAckInfoHandlerImpl", std::string("isSuccess :") + (item ? "true" : "false"));
}

// ---------------------------------------------------------------------------- rendering

void TVisitorChatDisplayFrame::ShowKnowledgeTag(const std::string& msgId) {
    ExecuteJavaScriptEx(CD::ShowKnowledgeTagCall(msgId));
}

void TVisitorChatDisplayFrame::UpdateVisitorChatDispalyImpl() {
    LOG_TRACE("TVisitorChatDisplayFrame::UpdateVisitorChatDispalyImpl", "IN");
    Run("window.messageHandler.emptyRecord()");
    UpdateVisitorChatDispalyMode();
    Visitor* v = CurrentVisitor();
    if (!v || !v->IsInChatSession()) return;
    v->chatPics.clear();
    SetCanQuoteMsg(v->supQuote && Agent() && Agent()->CanSendMsgToCurVisitor());
    SetCanRevokeMsg(CanRevokeMsg(v));
    Run(std::string("window.messageHandler.isNeedShowMsgReaded(") +
        (Visitor::IsNeedShowMsgReaded(v) ? "true" : "false") + ")");
    std::string items;
    auto add = [&](std::string chunk) {
        // A chat without items adds nothing: a bare separator would make the list no JSON, and
        // the page would be sent none of it.
        if (chunk.empty()) return;
        InsertFlagToImgNode(chunk);
        GetSrcFromImgTag(chunk, v->chatPics, true);
        if (!items.empty()) items += ",";
        items += chunk;
    };
    std::string& cursor = m_historyCursor[v->id];
    bool started = false;
    for (VChatItems* chat : v->pastChats) {
        if (!chat) continue;
        if (!started && !cursor.empty() && chat->mid == cursor) started = true;
        if (started) add(GetChatItemsJson(*chat, true));
    }
    if (v->currentChat) {
        add(GetChatItemsJson(*v->currentChat, false));
        if (cursor.empty()) cursor = v->currentChat->mid;
    } else if (v->state == VisitorState::Ended && !v->pastChats.empty()) {
        std::string end = v->pastChats.back()->GetChatEndedJson();
        if (!end.empty()) add(end);
    }
    Run(MakeMessageHandlerRenderJs(items, v->channelType.str(), true, false, false, true));
    if (v->hasMoreHistory)
        Run(CD::ViewHistoryCall(cursor, 0));
    else
        Run("window.messageHandler.historyOver();");
    ApplyPendingAnchors();
    LOG_TRACE("TVisitorChatDisplayFrame::UpdateVisitorChatDispalyImpl", "OUT");
}

std::string TVisitorChatDisplayFrame::HistoryCursor(const std::string& vid) const {
    auto it = m_historyCursor.find(vid);
    return it == m_historyCursor.end() ? std::string() : it->second;
}

void TVisitorChatDisplayFrame::ApplyPendingAnchors() {
    Visitor* v = CurrentVisitor();
    if (!v) return;
    auto& all = PendingAnchors();
    auto it = all.find(v->id);
    if (it == all.end()) return;
    for (const AnchorInfo& a : it->second) {
        ChatItem* item = ItemOf(v->currentChat, a.msgId);
        if (item && item->payload) {
            item->payload->anchor = true;
            if (a.show) ShowKnowledgeTag(a.msgId);
        }
    }
    all.erase(it);
}

void TVisitorChatDisplayFrame::ScrollToItem(const std::string& msgId) {
    ExecuteJavaScriptEx(CD::ScrollToItemCall(msgId));
}

void TVisitorChatDisplayFrame::UpdateVisitorChatDispalyMode() {
    const int facade = m_nDisplayMode == 1 ? 1 : 0;
    if (auto* font = AppConfig::GetFontConfig()) font->iFacade = facade;
    Run("window.messageHandler.changeFacade(" + std::to_string(facade) + ")");
    Run(CD::ChangeFontSizeCall(m_fFontSize));
    Run(CD::ChangeFontCall(m_strFontName));
}

void TVisitorChatDisplayFrame::SetDisplayMode(int mode) {
    m_nDisplayMode = mode;
    UpdateVisitorChatDispalyMode();
}

void TVisitorChatDisplayFrame::SetFontName(const std::string& name) {
    Run(CD::ChangeFontCall(name));
}

void TVisitorChatDisplayFrame::SetFontSize(float size) {
    Run(CD::ChangeFontSizeCall(size));
}

void TVisitorChatDisplayFrame::SetCanQuoteMsg(bool flag) {
    m_bCanQuoteMsg = flag;
    Run(CD::FunControlCall("canQuoteMsg", flag));
}

void TVisitorChatDisplayFrame::SetCanRevokeMsg(bool flag) {
    Run(CD::FunControlCall("canRevokeMsg", flag));
}

bool TVisitorChatDisplayFrame::CanRevokeMsg(const Visitor* v) {
    using namespace VisitorState;
    if (!v) return false;
    const int st = v->state;
    if (st != Chatting && st != TransferPending && st != TakingPart && st != ChattingShared &&
        st != Monitored)
        return false;
    const bool channel = v->channelType == "web" || v->channelType == "webphone" || v->IsWechatKf() ||
                         v->IsDouyin() || v->IsXiaohongshu() || Visitor::IsNewSdkVisitor(v);
    if (!channel || v->IsWeCom()) return false;
    BusinessAgent* a = Agent();
    const Operator* me = a ? a->LoginOperator.get() : nullptr;
    if (!me) return false;
    const Operator* owner = v->currentChat ? v->currentChat->GetOperator() : nullptr;
    const bool mine = owner && owner->id == me->id;
    if (!CD::MayWithdraw(*me, mine, false)) return false;
    return v->supRevoke;
}

void TVisitorChatDisplayFrame::SetSearchable(bool searchable) {
    if (!HasPage()) return;
    BusinessAgent* a = Agent();
    bool on = searchable;
    if (Fun(kSwitchAssistantHosting))
        on = false;
    else if (!a || !a->CanSearchChatHistory())
        on = false;
    Run(CD::FunControlCall("searchable", on));
}

// ---------------------------------------------------------------------------- loading, history

void TVisitorChatDisplayFrame::InitDisplay() {
    TimerLoadVisitorBrowserUrl.start();
}

QString TVisitorChatDisplayFrame::VisitorBrowserUrl() const {
    const GeneralConfig* general = AppConfig::GetGeneralConfig();
    CD::RecordPageParams p;
    p.local = general && general->IsUseLocalResource;
    p.jspDebug = general && general->IsUseJspDebugMode;
    p.serverBase = TFastServerDetector::GetInstance()->GetFixedFastServerUrl();
    p.programDir = FileUtil::GetProgramDir();
    p.uiLanguage = AppLanguage::GetInstance()->GetLanguage();
    if (BusinessAgent* a = Agent()) {
        if (a->LoginOperator) {
            p.operatorId = a->LoginOperator->id;
            p.operatorName = a->LoginOperator->name;
        }
        p.aiRight = a->CanUseChatRecordAI();
        p.salesRobot = a->IsFunctionOn(kSwitchAssistantHosting);
    }
    return Q(CD::ChatRecordPageUrl(p));
}

void TVisitorChatDisplayFrame::EnsureVisitorBrowserUrl() {
    if (HasPage() && chrmChatDisplay->LoadsOrShows(VisitorBrowserUrl())) return;
    LoadVisitorBrowserUrl();
}

void TVisitorChatDisplayFrame::LoadVisitorBrowserUrl() {
    LOG_TRACE("TVisitorChatDisplayFrame::LoadVisitorBrowserUrl", "IN");
    if (!HasPage()) {
        LOG_WARN("LoadVisitorBrowserUrl", "The browser is NULL!");
        TimerLoadVisitorBrowserUrl.start();
        return;
    }
    // This load is the one a pending retry would make.
    TimerLoadVisitorBrowserUrl.stop();
    const QString url = VisitorBrowserUrl();
    chrmChatDisplay->chromium()->triggerAction(QWebEnginePage::Stop);
    // The page about to be replaced takes no more calls.
    m_pageReady = false;
    LOG_INFO("TVisitorChatDisplayFrame::LoadVisitorBrowserUrl:", "chat-record page requested");
    chrmChatDisplay->LoadUrlEx(url);
    LOG_TRACE("TVisitorChatDisplayFrame::LoadVisitorBrowserUrl", "OUT");
}

void TVisitorChatDisplayFrame::ReloadPage() {
    if (!HasPage()) return;
    chrmChatDisplay->chromium()->triggerAction(QWebEnginePage::Stop);
    chrmChatDisplay->chromium()->triggerAction(QWebEnginePage::Reload);
}

void TVisitorChatDisplayFrame::UpdateVisitorHistoryForChatDisplayImpl(const std::string& vid,
                                                                      const std::string& chatId) {
    Visitor* v = Agent() ? Agent()->GetVisitorByID(vid) : nullptr;
    if (!v) return;
    std::string& cursor = m_historyCursor[v->id];
    if (cursor.empty()) {
        // Nothing of the visitor has been shown yet (a chat taken up again after a restart,
        // opened later): the restored chats are shown from the first chat of the answer on, at
        // once when the visitor is the one in front.
        const bool restored = std::any_of(v->pastChats.begin(), v->pastChats.end(),
                                          [&](const VChatItems* c) { return c && c->mid == chatId; });
        if (!restored) return;
        cursor = chatId;
        if (v == CurrentVisitor() && v->IsInChatSession() && HasPage()) UpdateVisitorChatDispalyImpl();
        return;
    }
    bool started = v->currentChat && cursor == v->currentChat->mid;
    std::string collected;
    for (auto it = v->pastChats.rbegin(); it != v->pastChats.rend(); ++it) {
        VChatItems* chat = *it;
        if (!chat) continue;
        if (started) {
            std::string items = GetChatItemsJson(*chat, true);
            if (!items.empty()) {
                InsertFlagToImgNode(items);
                GetSrcFromImgTag(items, v->chatPics, false);
                collected = collected.empty() ? items : items + "," + collected;
            }
            cursor = chat->mid;
        }
        if (cursor == chat->mid && !started) started = true;
        if (chat->mid == chatId) break;
    }
    if (v == CurrentVisitor() && v->IsInChatSession() && HasPage()) {
        Run("window.messageHandler.historyOver();");
        Run(MakeMessageHandlerRenderJs(collected, v->channelType.str(), false, true, false, false));
        if (v->hasMoreHistory) Run(CD::ViewHistoryCall(cursor, 1));
    }
}

void TVisitorChatDisplayFrame::RenderWatermarks(bool on) {
    if (!on || !Agent()) return;
    const BusinessAgent* a = Agent();
    Run(CD::WatermarkCall(a->CompanyID, a->LoginOperator ? a->LoginOperator->name : std::string()));
}

void TVisitorChatDisplayFrame::chrmChatDisplayLoadingChanged(const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        m_pageReady = false;
        return;
    }
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
        LOG_ERROR("chrmChatDisplayLoadError", "errorText:" + info.errorString().toStdString() +
                                                  " failedUrl:" + info.url().host().toStdString() +
                                                  "errorCode:" + std::to_string(info.errorCode()));
        const GeneralConfig* general = AppConfig::GetGeneralConfig();
        // A local page has no HTTP status; a server page counts only when it came with 200.
        if (!(general && general->IsUseLocalResource && info.url().isLocalFile())) return;
    }
    if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus) return;
    if (info.url().scheme() == QLatin1String("about")) return;
    chrmChatDisplayLoadEnd();
}

void TVisitorChatDisplayFrame::chrmChatDisplayLoadEnd() {
    ++m_countedLoads;
    m_pageReady = true;
    BusinessAgent* a = Agent();
    if (a && Fun(kSwitchWorkOrderAttachment) && a->HasWorkOrderRight())
        Run(CD::FunControlCall("canAddAttachment", true));
    if (a && !Fun(kSwitchShowRevoke)) Run(CD::FunControlCall("showRevokeMsg", false));
    if (a) {
        if (a->AIRobotSummaryEnabled) Run(CD::FunControlCall("AIRobotSummary", true));
        if (a->AIChatTransferSummaryEnabled) Run(CD::FunControlCall("AIChatTransferSummary", true));
        if (a->AIChatReviewEnabled) Run(CD::FunControlCall("AIChatReview", true));
        if (a->AIChatHistoryEnabled) Run(CD::FunControlCall("AIChatHistory", true));
    }
    DomExecute();
    UpdateVisitorChatDispalyImpl();
    SetFontName(m_strFontName);
    SetFontSize(m_fFontSize);
    if (Visitor* v = CurrentVisitor()) SetSearchable(v->IsChatting());
    if (a && a->IsShowWatermark()) RenderWatermarks(true);
    if (a) Run(CD::OperatorInfoCall(a->LoginOperator ? a->LoginOperator->name : std::string()));
    OnIASwitchImpl(CurrentVisitor(), false);
}

void TVisitorChatDisplayFrame::chrmChatDisplayBeforePopup(QWebEngineNewWindowRequest& request) {
    // No window of the engine's own opens: pictures and files go to the program's viewers,
    // anything else outside by the address rule.
    const QString url = request.requestedUrl().toString();
    if (CommonChromiumBeforePopUp(url)) return;
    OpenTranscriptAddress(url.toStdString());
}

// ---------------------------------------------------------------------------- items

void TVisitorChatDisplayFrame::OnAddVChatItemImpl(VChatItems* chat) {
    if (!chat || chat->items.empty()) return;
    Visitor* v = chat->GetVisitor();
    if (!v) return;
    // Items filed into a past chat (a history reply) reach the page with the history event,
    // above what it shows; only the chat in progress grows at the bottom.
    if (v == CurrentVisitor() && chat == v->currentChat) {
        ChatItem* item = chat->items.back().get();
        const BusinessAgent* a = Agent();
        const std::string me = a && a->LoginOperator ? a->LoginOperator->id : std::string();
        const bool incoming = item->authorKind == ChatAuthor::Visitor || item->authorKind == ChatAuthor::AI ||
                              (item->authorKind == ChatAuthor::Operator && item->authorId != me);
        std::string script = MakeMessageHandlerRenderJs(item->ToJson(false), v->channelType.str(), true,
                                                        incoming, incoming, false);
        InsertFlagToImgNode(script);
        GetSrcFromImgTag(script, v->chatPics, true);
        Run(script);
        ApplyPendingAnchors();
    }
    dispatch_main([chat] { Listener().OnUnReadMsgCount(chat); }, VPOS, false);
}

void TVisitorChatDisplayFrame::OnSendMediaReceiptImpl(const ST_SEND_MEDIA_RECEIPT_PARAM& r) {
    const std::string script = CD::ReplaceMaterialCall(r.targetId, r.imageId, r.mediaUrl, r.mediaTime,
                                                       r.width, r.height, r.thumbImageUrl);
    if (r.totype != 3) return;
    Visitor* v = FindVisitor(r.vid);
    if (!v) return;
    std::string url = r.mediaUrl, thumb = r.thumbImageUrl, full;
    bool isThumb = false;
    std::string original = r.thumbImageUrl;
    GetOriginalPicUrl(original, thumb, full, isThumb);
    std::string fullSize = original.empty() || original == r.thumbImageUrl ? r.mediaUrl : original;
    if (!r.imageId.empty()) {
        for (auto it = v->chatPics.rbegin(); it != v->chatPics.rend(); ++it) {
            if (it->tagId == r.imageId || it->imgId == r.imageId) {
                it->picUrl = fullSize;
                it->spare.clear();
                break;
            }
        }
    }
    if (v == CurrentVisitor()) Run(script);
    VChatItems* chat = ChatOf(v, r.mid);
    if (!chat) return;
    ChatItem* item = ItemOf(chat, r.targetId);
    if (!item) return;
    if (!IsImChannelType(v->channelType.str())) item->status = 1;
    MsgItemBase* payload = item->payload.get();
    if (auto* text = dynamic_cast<MsgText*>(payload)) {
        text->content =
            CD::ReplacePictureTags(text->content, r.imageId, r.thumbImageUrl, r.mediaUrl, r.width, r.height);
    } else if (auto* image = dynamic_cast<MsgImage*>(payload)) {
        image->url = r.mediaUrl;
        if (!r.thumbImageUrl.empty()) image->src = r.thumbImageUrl;
    } else if (auto* file = dynamic_cast<MsgFile*>(payload)) {
        file->url = r.mediaUrl;
        file->width = r.width;
        file->height = r.height;
    } else if (auto* video = dynamic_cast<MsgVideo*>(payload)) {
        video->url = r.mediaUrl;
        if (!r.thumbImageUrl.empty()) video->poster = r.thumbImageUrl;
    } else if (auto* voice = dynamic_cast<MsgVoice*>(payload)) {
        voice->url = r.mediaUrl;
        try {
            voice->duration = std::stoi(r.mediaTime);
        } catch (const std::exception& e) {
            LOG_ERROR("convert VoiceTm", e.what());
            voice->duration = 0;
        }
    }
}

void TVisitorChatDisplayFrame::OnUpdateAiSummaryMsgImpl(const ST_UPDATE_SUMMARY_PARAM& p) {
    const std::string script = CD::ReplaceAiSummaryCall(p.chatMsgId, p.type, p.result, p.status);
    Visitor* v = FindVisitor(p.vid);
    if (!v) {
        LOG_ERROR("OnUpdateAiSummaryMsgImpl", "v is NULL");
        return;
    }
    if (v == CurrentVisitor()) Run(script);
    if (p.pageOnly) return;
    ChatItem* item = ItemOf(ChatOf(v, p.reqChatId), p.chatMsgId);
    if (!item) return;
    item->status = 1;
    if (auto* summary = dynamic_cast<MsgAISummary*>(item->payload.get())) {
        summary->des = p.result;
        summary->summaryStatus = p.status;
    }
}

void TVisitorChatDisplayFrame::OnChangeMsgStatusImpl(const std::string& msgId, int status, int markFailed,
                                                     int skip) {
    if (msgId.empty()) {
        LOG_WARN("OnChangeMsgStatusImpl", "The MessageID is empty.");
        return;
    }
    if (skip != 0) return;
    Run(CD::ChangeStatusCall(msgId, status));
    if (markFailed != 0)
        if (ChatItem* item = FindChatItemByMsgId(msgId)) item->status = 2;
}

void TVisitorChatDisplayFrame::OnSendMediaFailedImpl(const std::string& msgId, int flag) {
    if (msgId.empty()) {
        LOG_WARN("OnSendMediaFailedImpl", "The MessageID is empty");
        return;
    }
    if (flag == 0) Run(CD::MsgIdCall("sendFail", msgId));
}

void TVisitorChatDisplayFrame::OnSendVisitorMsgSuccessImpl(const std::string& msgId) {
    if (!msgId.empty()) Run(CD::MsgIdCall("resendSuccess", msgId));
}

void TVisitorChatDisplayFrame::OnSendVisitorMsgFailedImpl(const std::string& msgId) {
    if (!msgId.empty()) Run(CD::MsgIdCall("sendFail", msgId));
}

void TVisitorChatDisplayFrame::DeleteMessage(const std::string& msgId) {
    Run(CD::MsgIdCall("deleteMessage", msgId));
}

void TVisitorChatDisplayFrame::UpdateCouponInfo(const std::string& couponId, const std::string& deadline) {
    if (!couponId.empty()) Run(CD::CouponCall(couponId, deadline));
}

ChatItem* TVisitorChatDisplayFrame::FindChatItemByMsgId(const std::string& msgId) const {
    Visitor* v = CurrentVisitor();
    if (!v) return nullptr;
    if (ChatItem* item = ItemOf(v->currentChat, msgId)) return item;
    for (VChatItems* chat : v->pastChats)
        if (ChatItem* item = ItemOf(chat, msgId)) return item;
    return nullptr;
}

// ---------------------------------------------------------------------------- withdrawals, assistant

void TVisitorChatDisplayFrame::OnWithdrawMessageSuccessImpl(const std::string& vid, const std::string& name,
                                                            const std::string& time,
                                                            const std::string& msgId) {
    Visitor* v = Agent() ? Agent()->GetVisitorByID(vid) : nullptr;
    const auto trimmed = QString::fromStdString(msgId).trimmed();
    if (!v || trimmed.isEmpty()) return;
    if (v == CurrentVisitor()) Run(CD::WithdrawnCall(msgId, name, time, v->channelType.str()));
    SetChatPicWithdrawn(v->chatPics, msgId, true);
    auto mark = [&](ChatItem* item) {
        item->recalled = true;
        item->recallName = name;
        item->recallTime = time;
        item->VChannelType = v->channelType.str();
    };
    if (ChatItem* item = ItemOf(v->currentChat, msgId)) {
        mark(item);
        SetQuoteDataRevokeFlag(v, msgId, true);
        return;
    }
    for (VChatItems* chat : v->pastChats)
        if (ChatItem* item = ItemOf(chat, msgId)) mark(item);
}

void TVisitorChatDisplayFrame::SetQuoteDataRevokeFlag(Visitor* v, const std::string& msgId, bool flag) {
    if (!v || !v->currentChat) {
        LOG_ERROR("SetQuoteDataRevokeFlag", "NULL == v || NULL == v->Chats");
        return;
    }
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    for (auto& item : v->currentChat->items) {
        if (!item || !item->payload || item->payload->quoteData.empty()) continue;
        Json::Value root;
        std::string errors;
        if (!ReadJson(*reader, item->payload->quoteData, root, errors) || !root.isObject()) {
            LOG_ERROR("SetQuoteDataRevokeFlag", "catch error: " + errors.substr(0, 200));
            continue;
        }
        if (!root["chatMsgId"].isString() || root["chatMsgId"].asString() != msgId) continue;
        root.removeMember("quoteRevoke");
        root["quoteRevoke"] = flag ? "1" : "0";
        item->payload->quoteData = Json::writeString(writer, root);
    }
}

void TVisitorChatDisplayFrame::OnIASwitchImpl(Visitor* visitor, bool) {
    Visitor* cur = CurrentVisitor();
    if (!cur) {
        LOG_WARN("OnIASwitchImpl", "The curVisitor is NULL");
        SetIAStatus(3);
        return;
    }
    if (visitor != cur) {
        LOG_INFO("OnIASwitchImpl", "The v is not the curvisitor");
        return;
    }
    if (!Fun(kSwitchAssistantHosting)) return;
    if (!cur->currentChat || !cur->masFlag || !cur->currentChat->IsMyChat() || cur->IsGroupChat())
        SetIAStatus(3);
    else
        SetIAStatus(cur->iaState == 1 ? 1 : 0);
}

void TVisitorChatDisplayFrame::SetIAStatus(int status) {
    std::string text;
    switch (status) {
        case 0:
            text = "close";
            break;
        case 1:
            text = "open";
            break;
        case 3:
            text = "disable";
            break;
        default:
            LOG_ERROR("SetIAStatus", "Unknown status!");
            return;
    }
    std::string reason;
    if (Fun(kSwitchAssistantHosting) && text == "close") reason = DisplayText("10181", "本通对话无法开启");
    Visitor* v = CurrentVisitor();
    if (text == "close" && v && v->IsWeCom() && v->IsGroupChat())
        reason = DisplayText("10182", "企微群聊不支持使用智能助理");
    Run(CD::AssistantStateCall(text, reason));
}

void TVisitorChatDisplayFrame::OnAISwitchClick() {
    Visitor* v = CurrentVisitor();
    if (!v) {
        LOG_WARN("OnAISwitchClick", "The v is NULL");
        return;
    }
    if (Fun(kSwitchAssistantHosting) && v->iaState == 1) Agent()->CloseAssistant(v->id, v->channelType.str());
}

void TVisitorChatDisplayFrame::OnVisitorAiAttentionNotifyImpl(const std::string& vid,
                                                              const std::string& msgId) {
    Visitor* v = Agent() ? Agent()->GetVisitorByID(vid) : nullptr;
    if (!v || v != CurrentVisitor()) {
        LOG_ERROR("OnVisitorAiAttentionNotifyImpl", "Visitor not found: " + vid);
        return;
    }
    ChatItem* item = Agent()->FindChatItemByMsgID(v, msgId);
    if (!item) {
        LOG_ERROR("OnVisitorAiAttentionNotifyImpl", "ChatItem not found: " + msgId);
        return;
    }
    const auto notes = item->GetAttentions();
    if (notes.empty()) {
        LOG_ERROR("OnVisitorAiAttentionNotifyImpl", "vecAttationInfo is empty");
        return;
    }
    for (const auto& note : notes)
        Run(CD::AttentionCall(GetAttentionTypeName(note.type), msgId, note.content));
}

void TVisitorChatDisplayFrame::tmrForMsgRevokeStateCheckTimer() {
    BusinessAgent* a = Agent();
    if (!a || a->IsLogout) return;
    Visitor* v = a->GetCurVisitor();
    if (!v || !v->currentChat || v->currentChat->items.empty()) return;
    for (auto& item : v->currentChat->items) {
        if (!item) continue;
        for (const auto& note : item->attentions) {
            if (note.type != Attention::SpeechCompliance || item->CanWithdraw()) continue;
            // Each message's retract button is hidden once.
            if (!m_retractHidden.insert(item->chatMsgId).second) continue;
            Run(CD::HideRetractCall(item->chatMsgId));
        }
    }
}

// ---------------------------------------------------------------------------- page messages

bool TVisitorChatDisplayFrame::chrmChatDisplayProcessMessageReceived(const QString& name,
                                                                     const QStringList& args) {
    const std::string a0 = args.value(0).toStdString();
    QPointer<TVisitorChatDisplayFrame> self(this);
    if (name == QLatin1String("click")) {
        // Handled after the bridge's call has returned.
        QMetaObject::invokeMethod(
            this,
            [self, a0] {
                if (self) self->DealWithDomClick(a0);
            },
            Qt::QueuedConnection);
        return true;
    }
    if (name == QLatin1String("contextmenu")) {
        const bool result = DealWithMessageWithdraw(a0);
        m_reportFresh = true;
        if (m_menuWaiting) ShowPendingMenu();
        return result;
    }
    if (name == QLatin1String("Notify")) {
        const std::string a1 = args.value(1).toStdString();
        QMetaObject::invokeMethod(
            this,
            [self, a0, a1] {
                if (self) self->HandleNotify(a0, a1);
            },
            Qt::QueuedConnection);
        return true;
    }
    return false;
}

void TVisitorChatDisplayFrame::HandleNotify(const std::string& event, const std::string& data) {
    BusinessAgent* a = Agent();
    if (event == "rendered") {
        if (OnPageRendered) OnPageRendered(data);
    } else if (event == "AddAttachments") {
        if (!data.empty()) dispatch_main([data] { Listener().OnMsg231(data); }, VPOS, true);
    } else if (event == "quoteMsgImgPreview") {
        Visitor* v = CurrentVisitor();
        if (!v) {
            LOG_ERROR("quoteMsgImgPreview ", "CurVisitor is NULL");
            return;
        }
        const std::string url =
            data.find("url") != std::string::npos ? GetValueFromCommaText(data, "url") : "";
        if (url.empty()) {
            LOG_ERROR("quoteMsgImgPreview ", "url is IsEmpty");
            return;
        }
        const bool known = std::any_of(v->chatPics.begin(), v->chatPics.end(), [&](const ChatPic& p) {
            return p.picUrl == url || p.srcUrl == url || p.dataSrc == url;
        });
        if (!known) {
            LOG_ERROR("quoteMsgImgPreview ", "iCurIndex < 0");
            return;
        }
        const ChatPicList copy = v->chatPics;
        QTimer::singleShot(200, this, [copy, url] {
            if (GetHooks().ShowPictures) GetHooks().ShowPictures(copy, url, std::string());
        });
    } else if (event == "IKnownTip") {
        int type = 0;
        if (data == "AIRobotSummary") type = 1;
        if (data == "AIChatTransferSummary") type = 2;
        if (data == "AIChatReview") type = 4;
        if (data == "AIChatHistory") type = 5;
        if (type != 0 && a) a->ActionCloseNewFeatures(type);
    } else if (event == "AnchorPosition") {
        if (!data.empty()) dispatch_main([data] { Listener().OnCurVisitorChanged(data); }, VPOS, true);
    } else if (event == "Recall") {
        if (data.empty()) return;
        menu.msgId = data;
        HandleWithdrawMessage();
    } else if (event == "editData" || event == "sendData") {
        if (data.empty()) return;
        const int kind = event == "sendData" ? 1 : 2;
        dispatch_main([kind, data] { Listener().OnSendChatAssistInfo(new stChatAssist(kind, data)); }, VPOS,
                      true);
    }
}

void TVisitorChatDisplayFrame::DomExecute() {
    Run(MakeAppClickEventJs());
}

void TVisitorChatDisplayFrame::DealWithDomClick(const std::string& report) {
    const std::vector<std::string> parts = CD::SplitReport(report);
    if (parts.size() < 2) {
        LOG_WARN("DealWithDomClick", "The count of m_BrowserClickList < 0");
        return;
    }
    const std::string& kind = parts[0];
    BusinessAgent* a = Agent();
    Visitor* v = CurrentVisitor();
    if (kind == ChatPageEvent::kTextBoxSearch) {
        std::string text;
        for (size_t i = 1; i < parts.size(); ++i) text += (i > 1 ? "," : "") + parts[i];
        if (text.empty() || !a || !a->CanGetFaqLoreXML()) return;
        if (!v) {
            LOG_WARN("STR_WEBCLICK_SEARCH_KNOWLEDGE", "The v is NULL");
            return;
        }
        const std::string page = DisplayText("10052", "知识推荐");
        Listener().OnUiSetChatAssistantActivePage(page);
        DoOperatorDomClick(v->id, text);
    } else if (kind == ChatPageEvent::kExternal) {
        const std::string& address = parts[1];
        std::string picId;
        if (parts.size() > 2) {
            picId = parts.back();
            for (size_t i = 2; i < parts.size(); ++i)
                if (!parts[i].empty() && parts[i].rfind("imgid", 0) == 0) {
                    picId = parts[i];
                    break;
                }
        }
        if (parts.size() >= 4) {
            const int w = std::atoi(parts[2].c_str());
            const int h = std::atoi(parts[3].c_str());
            if (w > 5000 || h > 5000) {
                ExecuteJavaScriptEx("window.messageHandler.forbidTips();");
                return;
            }
        }
        if (v && GetHooks().ShowPictures) GetHooks().ShowPictures(v->chatPics, address, picId);
    } else if (kind == ChatPageEvent::kVideo || kind == "clicktype=playfile") {
        if (parts.size() != 2) return;
        std::string address = parts[1];
        if (address.find("fileurl") != std::string::npos) address = GetValueFromCommaText(report, "fileurl");
        CFileDownLoadManage* downloads = Downloads();
        if (!downloads) return;
        const std::string local = downloads->GetLocalPath(address);
        if (!local.empty() && QFileInfo::exists(Q(local))) {
            if (auto open = downloads->GetOnFileDownloaded()) open(local);
        } else {
            downloads->Insert(address);
        }
    } else if (kind == ChatPageEvent::kDownloadClick) {
        if (parts.size() != 2) return;
        OpenTranscriptAddress(parts[1]);
    } else if (kind == ChatPageEvent::kHistoryChat) {
        if (parts.size() != 2) return;
        if (!v) {
            LOG_WARN("STR_WEBCLICK_HISTORY", "The v is NULL");
            return;
        }
        a->ActionGetHistoryMessage(v, parts[1], "", v->GetImAccount(), "", 0, "", 0);
    } else if (kind == ChatPageEvent::kVoice) {
        if (!v) {
            LOG_WARN("STR_WEBCLICK_VOICE", "The v is NULL");
            return;
        }
        if (!v->currentChat || parts.size() != 2) return;
        for (auto& item : v->currentChat->items)
            if (item && item->chatMsgId == parts[1])
                if (auto* voice = dynamic_cast<MsgVoice*>(item->payload.get())) {
                    voice->read = true;
                    break;
                }
    } else if (kind == ChatPageEvent::kResend) {
        if (!v) {
            LOG_WARN("STR_WEBCLICK_RESEND", "The v is NULL");
            return;
        }
        if (v->IsChatting()) {
            if (!v->currentChat || parts.size() != 2 || parts[1].empty()) return;
            auto& items = v->currentChat->items;
            auto it = std::find_if(items.begin(), items.end(), [&](const std::unique_ptr<ChatItem>& i) {
                return i && i->chatMsgId == parts[1];
            });
            if (it == items.end()) return;
            std::unique_ptr<ChatItem> item = std::move(*it);
            items.erase(it);
            a->ResendMessage(item->resendRecord);
            DeleteMessage(parts[1]);
            item->time = a->GetServerTimestamp();
            item->status = 0;
            items.push_back(std::move(item));
            OnAddVChatItemImpl(v->currentChat);
        } else if (v->state == VisitorState::Ended) {
            ShowMessageBoxLater(
                AppLanguage::GetInstance()->GetText("String", "10165", "对话已结束，不支持消息重发。"));
        }
    } else if (kind == ChatPageEvent::kAiSwitch) {
        OnAISwitchClick();
    } else if (kind == ChatPageEvent::kReply) {
        std::string data = report;
        for (size_t pos; (pos = data.find("reply,")) != std::string::npos;) data.erase(pos, 6);
        Listener().OnReplyMessage(DecodeHelper::Decode2URLParamValue(data));
    } else if (kind == ChatPageEvent::kRefMsgClick) {
        ChatItem* item = FindChatItemByMsgId(parts[1]);
        if (v && item && item->payload && v->IsChatting()) {
            v->hasQuote = true;
            v->quote.msgId = parts[1];
            std::string author = item->GetAuthorDisplayName();
            if (a && a->LoginOperator && author == a->LoginOperator->name)
                author = DisplayText("10184", "我");
            if (item->authorKind == ChatAuthor::AI)
                author = AppLanguage::GetInstance()->GetText("String", "10179", "智能助理");
            if (item->authorKind == ChatAuthor::Robot)
                author = AppLanguage::GetInstance()->GetText("String", "10180", "智能客服");
            v->quote.quoteData = item->payload->ToSendJson(parts[1], author);
            v->quote.showText =
                DisplayText("10185", "回复") + " " + author + "：" + item->payload->GetContentText();
            dispatch_main([] { Listener().OnMsg213(); }, VPOS, true);
        } else {
            LOG_ERROR("STR_WEBCLICK_REF_MSG ", " strMsgid:" + parts[1]);
        }
    }
}

void TVisitorChatDisplayFrame::ShowMessageBoxLater(const std::string& text) {
    // The box runs its own loop: never inside the bridge's or a timer's call.
    QTimer::singleShot(0, this, [text] {
        ShowCustomMessageBox(text, AppLanguage::GetInstance()->GetText("String", "10044", "Vostrel通知"), 3);
    });
}

bool TVisitorChatDisplayFrame::DealWithMessageWithdraw(const std::string& report) {
    CD::RightClickFacts facts;
    BusinessAgent* a = Agent();
    facts.visitor = CurrentVisitor();
    facts.me = a ? a->LoginOperator.get() : nullptr;
    facts.serverNowMs = a ? a->GetServerTimestamp() : 0;
    m_pMenuVisitor = CurrentVisitor();
    return CD::EvaluateRightClick(report, facts, menu);
}

void TVisitorChatDisplayFrame::HandleWithdrawMessage() {
    ChatItem* item = FindChatItemByMsgId(menu.msgId);
    if (!item) {
        LOG_ERROR("HandleWithdrawMessage", "ChatItem not found: " + menu.msgId);
        return;
    }
    BusinessAgent* a = Agent();
    Visitor* v = CurrentVisitor();
    if (a && v && CD::WithinWithdrawLimit(item->time, a->GetServerTimestamp(), v->revokeLimitSeconds)) {
        a->ActionWithdrawMessage(v, menu.msgId, item->authorId);
        SetChatPicWithdrawn(v->chatPics, menu.msgId, true);
        if (v->hasQuote && v->quote.msgId.str() == menu.msgId) {
            v->quote.msgId.clear();
            v->quote.quoteData.clear();
            v->quote.showText = DisplayText("10186", "回复：消息已撤回");
            dispatch_main([] { Listener().OnMsg213(); }, VPOS, true);
        }
        return;
    }
    const int minutes = a ? a->WithdrawTimeLimit : 0;
    ShowMessageBoxLater(DisplayText("10170", "消息发送时间超过") + std::to_string(minutes) +
                        DisplayText("10171", "分钟, 不可撤回"));
}

void TVisitorChatDisplayFrame::DoOperatorDomClick(const std::string& vid, const std::string& text) {
    QString t = QString::fromStdString(text);
    t.replace(QChar(0x00A0), QChar(' '));
    const std::string trimmed = t.trimmed().toStdString();
    if (trimmed.empty()) return;
    QTimer::singleShot(100, this, [vid, trimmed] { Listener().OnUiNotifyDomclickSearch(vid, trimmed); });
}

// ---------------------------------------------------------------------------- context menu

void TVisitorChatDisplayFrame::OnEngineMenu(QMenu* engineMenu, QWebEngineContextMenuRequest* request) {
    // The engine's menu is not shown: the pane's own is built once the page's report of the
    // spot has come as well (the two arrive on separate ways, in either order).
    for (QAction* action : engineMenu->actions()) engineMenu->removeAction(action);
    m_menuSpot = MenuSpot();
    if (request) {
        m_menuSpot.picture = request->mediaType() == QWebEngineContextMenuRequest::MediaTypeImage;
        m_menuSpot.hasSelection = !request->selectedText().isEmpty();
        m_menuSpot.mediaUrl = request->mediaUrl().toString();
    }
    m_menuSpot.globalPos = QCursor::pos();
    if (request && chrmChatDisplay && chrmChatDisplay->ChromeWindow)
        m_menuSpot.globalPos = chrmChatDisplay->ChromeWindow->mapToGlobal(request->position());
    m_menuWaiting = true;
    if (m_reportFresh)
        QTimer::singleShot(0, this, &TVisitorChatDisplayFrame::ShowPendingMenu);
    else
        m_menuWait.start();
}

void TVisitorChatDisplayFrame::ShowPendingMenu() {
    if (!m_menuWaiting) return;
    m_menuWaiting = false;
    m_reportFresh = false;
    m_menuWait.stop();
    QMenu* built = chrmChatDisplayBeforeContextMenu(m_menuSpot);
    if (!built) return;
    if (built->actions().isEmpty()) {
        delete built;
        return;
    }
    built->popup(m_menuSpot.globalPos);
}

std::string TVisitorChatDisplayFrame::GetMenuResourceUrl() const {
    if (menu.hasPicUrl && !QString::fromStdString(menu.picUrl).trimmed().isEmpty()) return menu.picUrl;
    const std::string source = m_menuSpot.mediaUrl.toStdString();
    if (!QString::fromStdString(source).trimmed().isEmpty() && source.find("file:") == std::string::npos)
        return source;
    return menu.fileUrl;
}

QMenu* TVisitorChatDisplayFrame::chrmChatDisplayBeforeContextMenu(const MenuSpot& spot) {
    auto* m = new QMenu(chrmChatDisplay ? static_cast<QWidget*>(chrmChatDisplay->ChromeWindow) : this);
    m->setObjectName(QStringLiteral("TranscriptMenu"));
    m->setAttribute(Qt::WA_DeleteOnClose, true);
    m_lastMenu = m;
    auto add = [this, m](int id, const std::string& text) {
        QAction* action = m->addAction(Q(text));
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { chrmChatDisplayContextMenuCommand(id); });
        return action;
    };
    BusinessAgent* a = Agent();
    Visitor* v = CurrentVisitor();
    if (spot.picture) {
        QAction* copy = add(kCmdCopy, DisplayText("10168", "复制"));
        const std::string src = spot.mediaUrl.toStdString();
        // A base64 picture copies from itself; another one only from the picture cache.
        const bool base64 = src.find("base64,") != std::string::npos;
        CPictureDownLoadManage* pictures = base64 ? nullptr : CPictureDownLoadManage::Instance();
        copy->setEnabled(base64 || (pictures && pictures->Has(src)));
    } else if (spot.hasSelection) {
        add(kCmdCopy, DisplayText("10168", "复制"));
    }
    if (spot.picture || menu.canDownload) {
        menu.canDownload = false;
        add(kCmdDownload, DisplayText("10117", "下载"));
        const std::string resource = GetMenuResourceUrl();
        if (a && Fun(kSwitchWorkOrderAttachment) && a->HasWorkOrderRight() && !resource.empty() &&
            resource.find("/emotion/") == std::string::npos) {
            ChatItem* item = v ? a->FindChatItemByMsgID(v, menu.msgId) : nullptr;
            const std::string type = item && item->payload ? item->payload->GetTypeName() : std::string();
            if (type == "text" || type == "file" || type == "audio" || type == "video") {
                if (m_workOrderText.empty()) m_workOrderText = DisplayText("10183", "添加到工单附件");
                add(kCmdWorkOrder, m_workOrderText);
            }
        }
    }
    if (!spot.picture && !spot.hasSelection) add(kCmdRefresh, DisplayText("10118", "刷新"));
    if (menu.canWithdraw) {
        ChatItem* item = v && a ? a->FindChatItemByMsgID(v, menu.msgId) : nullptr;
        if (v && v->supRevoke && item && IsAutoReplyWithdrawable(item->payload.get()))
            add(kCmdWithdraw, DisplayText("10163", "撤回"));
    }
    menu.canWithdraw = false;
    if (menu.showReply) add(kCmdReply, "回复");
    menu.showReply = false;
    const GeneralConfig* general = AppConfig::GetGeneralConfig();
    if ((general && general->IsUseChromeDevTool) || (a && a->IsDevToolsCompany()))
        add(kCmdInspect, DisplayText("10180", "审查元素"));
    return m;
}

bool TVisitorChatDisplayFrame::chrmChatDisplayContextMenuCommand(int command) {
    switch (command) {
        case kCmdRefresh: {
            if (!HasPage()) return false;
            const GeneralConfig* general = AppConfig::GetGeneralConfig();
            if (general && general->IsUseLocalResource) {
                DomExecute();
                UpdateVisitorChatDispalyImpl();
            } else {
                chrmChatDisplay->chromium()->triggerAction(QWebEnginePage::Reload);
            }
            return true;
        }
        case kCmdCopy: {
            const QString src = m_menuSpot.mediaUrl;
            if (!m_menuSpot.picture || src.isEmpty()) {
                if (HasPage()) chrmChatDisplay->chromium()->triggerAction(QWebEnginePage::Copy);
                return false;
            }
            if (CopyBase64ImageToClipboard(src)) return false;
            CPictureDownLoadManage* pictures = CPictureDownLoadManage::Instance();
            const std::string local = pictures ? pictures->GetLocalPath(src.toStdString()) : std::string();
            if (local.empty()) return false;
            CopyFileToClipboard(Q(local));
            return true;
        }
        case kCmdDownload: {
            if (!menu.msgId.empty()) {
                Run(CD::MsgIdCall("markdownload", menu.msgId));
                menu.msgId.clear();
            }
            std::string address;
            if (menu.hasPicUrl && !QString::fromStdString(menu.picUrl).trimmed().isEmpty())
                address = menu.picUrl;
            else if (!m_menuSpot.mediaUrl.trimmed().isEmpty())
                address = m_menuSpot.mediaUrl.toStdString();
            else
                address = menu.fileUrl;
            if (address.find("file:") != std::string::npos)
                OpenTranscriptAddress(address);
            else if (!address.empty())
                LaunchDefaultBrowserWithUrl(MakeAttachmentDownloadUrl(address));
            return true;
        }
        case kCmdWithdraw:
            HandleWithdrawMessage();
            return false;
        case kCmdInspect:
            if (chrmChatDisplay) chrmChatDisplay->TimerShowDevTools.start();
            return false;
        case kCmdReply:
            Listener().OnReplyMessage(menu.replyData);
            return false;
        case kCmdWorkOrder: {
            const std::string address = GetMenuResourceUrl();
            if (address.empty()) return false;
            dispatch_main([address] { Listener().OnMsg231(address); }, VPOS, true);
            return true;
        }
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------- info strip

void TVisitorChatDisplayFrame::UpdateServiceDuration(Visitor* v) {
    // The duration of the chat in progress, "hh:mm:ss"; empty without one or before its start is
    // known.
    const bool started = v && v->currentChat && v->currentChat->startTime > 0;
    const std::string text =
        started ? TimeUtil::SecondsToTimeText(v->currentChat->GetChatDuration()) : std::string();
    EditServiceDurationData->setText(Q(text));
    EditServiceDurationData->setToolTip(Q(text));
}

bool TVisitorChatDisplayFrame::IsLink(const std::string& text) {
    if (QString::fromStdString(text).trimmed().isEmpty()) {
        LOG_WARN("IsLink", "The strContent is empty .");
        return false;
    }
    return QString::fromStdString(text).left(4).toLower() == QLatin1String("http");
}

void TVisitorChatDisplayFrame::SetFontColor(QLineEdit* edit, bool link) {
    if (edit == mmoVisitorSource || edit == mmoChatPage) m_bLinkHover = false;
    edit->setStyleSheet(link ? QStringLiteral("QLineEdit{background:transparent;color:#3E77D5;}")
                             : QStringLiteral("QLineEdit{background:transparent;color:#454545;}"));
    QFont f = edit->font();
    f.setUnderline(false);
    edit->setFont(f);
    edit->unsetCursor();
}

void TVisitorChatDisplayFrame::UpdateVisitorInfoUI(Visitor* v) {
    if (!v) {
        htmlChatPage->hide();
        mmoChatPage->show();
        for (QLineEdit* e : {EditKeyWordData, mmoChatPage, mmoVisitorSource}) {
            e->clear();
            e->setToolTip(QString());
            SetFontColor(e, false);
        }
        m_chatPageAddress.clear();
        m_chatPageCompany.clear();
        UpdateServiceDuration(nullptr);
        return;
    }
    const bool keyword = !(IsImChannelType(v->channelType.str()) && !v->IsBcpChat());
    lblKeyWord->setVisible(keyword);
    EditKeyWordData->setVisible(keyword);
    const std::string enter = v->enterUrl.str();
    if (v->IsWeCom()) {
        // The address and the company are the visitor's own texts: escaped before the colour
        // markup goes round the company.
        m_chatPageAddress = Q(enter);
        m_chatPageCompany = Q(v->corporationName.str());
        mmoChatPage->hide();
        mmoChatPage->clear();
        mmoChatPage->setToolTip(QString());
        htmlChatPage->show();
        htmlChatPage->setToolTip((m_chatPageAddress + QLatin1Char('@') + m_chatPageCompany).toHtmlEscaped());
        ElideChatPageMarkup();
    } else {
        m_chatPageAddress.clear();
        m_chatPageCompany.clear();
        htmlChatPage->hide();
        htmlChatPage->clear();
        mmoChatPage->show();
        const bool link = enter.find("http") != std::string::npos;
        const std::string page = link && !v->pageTitle.empty() ? v->pageTitle : enter;
        mmoChatPage->setText(Q(page));
        mmoChatPage->setToolTip(Q(page));
        mmoChatPage->setCursorPosition(0);
        SetFontColor(mmoChatPage, link);
    }
    EditKeyWordData->setText(Q(v->keyword.str()));
    EditKeyWordData->setToolTip(Q(v->keyword.str()));
    EditKeyWordData->setCursorPosition(0);
    const std::string source = v->GetVisitorSource();
    mmoVisitorSource->setText(Q(source));
    mmoVisitorSource->setToolTip(Q(source));
    mmoVisitorSource->setCursorPosition(0);
    SetFontColor(mmoVisitorSource, IsLink(source));
    UpdateServiceDuration(v);
}

void TVisitorChatDisplayFrame::ElideChatPageMarkup() {
    // Rich text is not elided by the label: the plain "address@company" is elided to the width
    // and split again where the company starts.
    const QString whole = m_chatPageAddress + QLatin1Char('@') + m_chatPageCompany;
    const int width = std::max(0, htmlChatPage->contentsRect().width());
    QString shown = htmlChatPage->fontMetrics().elidedText(whole, Qt::ElideRight, std::max(width, 1));
    if (shown.isEmpty()) shown = whole.left(1);
    const qsizetype head = std::min(m_chatPageAddress.size(), shown.size());
    htmlChatPage->setText(shown.left(head).toHtmlEscaped() + QStringLiteral("<FONT color=\"#FF8B02\">") +
                          shown.mid(head).toHtmlEscaped() + QStringLiteral("</FONT>"));
}

void TVisitorChatDisplayFrame::MenuItemCopyChatSourceClick() {
    Visitor* v = CurrentVisitor();
    if (!v || !v->IsWeCom()) return;
    QApplication::clipboard()->setText(Q(v->enterUrl.str() + "@" + v->corporationName.str()));
}

std::string TVisitorChatDisplayFrame::LinkTextOf(const QLineEdit* edit) const {
    Visitor* v = CurrentVisitor();
    if (!v) return {};
    if (edit == mmoVisitorSource) return v->GetVisitorSource();
    if (edit == mmoChatPage && !v->IsWeCom()) return v->enterUrl.str();
    return {};
}

void TVisitorChatDisplayFrame::SetLinkHover(QLineEdit* edit, bool hover) {
    edit->setStyleSheet(hover ? QStringLiteral("QLineEdit{background:transparent;color:#0060FF;}")
                              : QStringLiteral("QLineEdit{background:transparent;color:#3E77D5;}"));
    QFont f = edit->font();
    f.setUnderline(hover);
    edit->setFont(f);
    if (hover)
        edit->setCursor(Qt::PointingHandCursor);
    else
        edit->unsetCursor();
    m_bLinkHover = hover;
}

void TVisitorChatDisplayFrame::StripMouseMove(QLineEdit* edit, int x) {
    const std::string link = LinkTextOf(edit);
    if (link.empty() || !IsLink(link)) return;
    // Only the horizontal position counts: over the shown text, or past its end.
    const int textWidth = edit->fontMetrics().horizontalAdvance(edit->text());
    const int left = edit->contentsRect().left() + edit->textMargins().left() + 2;
    const bool over = x >= 0 && x <= left + textWidth;
    if (over && !m_bLinkHover)
        SetLinkHover(edit, true);
    else if (!over && m_bLinkHover)
        SetLinkHover(edit, false);
}

void TVisitorChatDisplayFrame::StripMouseLeave(QLineEdit* edit) {
    pnl_CopyToast->hide();
    const std::string link = LinkTextOf(edit);
    if (link.empty() || !IsLink(link)) return;
    SetLinkHover(edit, false);
}

void TVisitorChatDisplayFrame::StripClick(QLineEdit* edit) {
    if (!m_bLinkHover || !CurrentVisitor()) return;
    try {
        const std::string link = LinkTextOf(edit);
        if (link.empty() || !IsLink(link)) return;
        QString address = Q(link);
        address.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
        OpenTranscriptAddress(address.toStdString());
    } catch (const std::exception& e) {
        LOG_ERROR("TVisitorChatDisplayFrame::mmoChatPageClick", e.what());
    }
}

bool TVisitorChatDisplayFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == htmlChatPage) {
        if (event->type() == QEvent::Resize && htmlChatPage->isVisible()) ElideChatPageMarkup();
        return QWidget::eventFilter(watched, event);
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == mmoVisitorSource || edit == mmoChatPage) {
        switch (event->type()) {
            case QEvent::MouseMove:
                StripMouseMove(edit, static_cast<QMouseEvent*>(event)->position().toPoint().x());
                break;
            case QEvent::Leave:
                StripMouseLeave(edit);
                break;
            case QEvent::MouseButtonRelease:
                // A text selection is not a click.
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !edit->hasSelectedText())
                    StripClick(edit);
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TVisitorChatDisplayFrame::ShowCopyMenu(QLineEdit* edit, const QPoint& at) {
    // Only a selection is offered for copying.
    if (!edit->hasSelectedText()) return;
    const QString text = edit->selectedText();
    auto* m = new QMenu(edit);
    m->setAttribute(Qt::WA_DeleteOnClose, true);
    QAction* copy = m->addAction(Q(DisplayText("10168", "复制")));
    connect(copy, &QAction::triggered, this, [text] { QApplication::clipboard()->setText(text); });
    m_lastMenu = m;
    m->popup(edit->mapToGlobal(at));
}
