// The transcript pane: its shared helpers, the transcript page, construction, the bus events and
// the page calls. Rendering and history, items, the page's clicks, the menu and the info strip
// are in the pane's other files (see the class header).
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
#include "Controls/ControlFonts.h"
#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/CommonChromium.h"
#include "Frame/BrowserFrame/PageScripts.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/VisitorChat/ChatDisplayFrameShared.h"
#include "XvDownMessage/Chat/VideoChatPageCall.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSettings.h"
#include "agent/AgentUpdates.h"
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
#include "ui/Palette.h"
#include "ui/UnitCustomMessageBox.h"

using namespace Quillmead::Vostrel;
namespace CD = Quillmead::Vostrel::ChatDisplay;

namespace Quillmead::Vostrel {

namespace TranscriptPane {

namespace {
// The language section in which DisplayText looks up its keys.
constexpr const char* kSection = "TVisitorChatDisplayFrame";
}  // namespace

std::string DisplayText(const char* key, const char* def) {
    return AppLanguage::GetInstance()->GetText(kSection, key, def);
}

// Asked for anew on each call and not kept, as the agent can be absent. Callers test the result
// before they use a member of it.
AgentFaces Agent() {
    return CurrentAgentFaces();
}

// Null while there is no agent, so callers need a single check for both cases.
Visitor* CurrentVisitor() {
    return Agent() ? Agent().lookup->GetCurVisitor() : nullptr;
}

// The id is tried as a visitor id first and as an IM account second, so callers may hold either.
// An empty id is answered with null before any lookup.
Visitor* FindVisitor(const std::string& id) {
    const AgentFaces a = Agent();
    if (!a || id.empty()) return nullptr;
    if (Visitor* v = a.lookup->GetVisitorByID(id)) return v;
    return a.lookup->GetVisitorByIM(id);
}

// Looks in the open chat first and then in the past ones. Null for a null visitor or an unknown
// id, which allows the chained form ItemOf(ChatOf(v, chatId), msgId) without checks in between.
VChatItems* ChatOf(Visitor* v, const std::string& chatId) {
    if (!v) return nullptr;
    if (v->currentChat && v->currentChat->mid == chatId) return v->currentChat;
    for (VChatItems* chat : v->pastChats)
        if (chat && chat->mid == chatId) return chat;
    return nullptr;
}

// Returns the first item with the id and skips empty entries. The pointer is borrowed: the chat's
// list still owns the item, so it must not be deleted or kept beyond the item's life.
ChatItem* ItemOf(ChatItems* chat, const std::string& msgId) {
    if (!chat) return nullptr;
    for (auto& item : chat->items)
        if (item && item->chatMsgId == msgId) return item.get();
    return nullptr;
}

// Without an agent every function counts as off.
bool Fun(std::size_t index) {
    return Agent() && Agent().settings->IsFunctionOn(index);
}

// Only texts can be refused. The cast gives null for other kinds and for a null payload, and both
// count as withdrawable. A text passes when its autoReplyType is empty, "welcome" or "autoReply";
// any other value is refused.
bool IsAutoReplyWithdrawable(const MsgItemBase* payload) {
    const auto* text = dynamic_cast<const MsgText*>(payload);
    if (!text) return true;
    return text->autoReplyType.empty() || text->autoReplyType == "welcome" ||
           text->autoReplyType == "autoReply";
}

// The result may be null; callers test it before use.
CFileDownLoadManage* Downloads() {
    return CFileDownLoadManage::Instance();
}

}  // namespace TranscriptPane

using namespace TranscriptPane;

// Anchors for messages not found in a visitor's open chat, by the visitor id they arrived with.
// There is one map for the whole process, made on the first call and handed out by reference, so
// every caller works on the same lists.
std::map<std::string, std::vector<AnchorInfo>>& PendingAnchors() {
    static std::map<std::string, std::vector<AnchorInfo>> anchors;
    return anchors;
}

// The single gate for addresses that come from the transcript, used by download clicks and by
// links. Web addresses go to the default browser, whose result is returned; file addresses open
// only if the download manager knows them; other schemes are refused with false.
bool OpenTranscriptAddress(const std::string& address) {
    const QString text = Q(address).trimmed();
    const QUrl url(text);
    const QString scheme = url.scheme().toLower();
    if (IsWebAddress(url)) return LaunchDefaultBrowserWithUrl(url.toString().toStdString());
    if (scheme == QLatin1String("file")) {
        // Only what the program itself downloaded may be opened from a page.
        CFileDownLoadManage* downloads = Downloads();
        const std::string path = downloads ? downloads->DownloadedFile(url.toLocalFile().toStdString()) : "";
        if (!path.empty()) {
            // True means the address was accepted. Opening is left to the download manager's
            // callback, which is tested because it may be unset.
            if (auto open = downloads->GetOnFileDownloaded()) open(path);
            return true;
        }
        LOG_WARN("OpenTranscriptAddress", "a file address outside the download folder was not opened");
        return false;
    }
    // Logs at most 20 characters of the scheme and not the address, so text from a page cannot
    // flood the log.
    LOG_WARN("OpenTranscriptAddress", "address refused, scheme \"" + scheme.left(20).toStdString() + "\"");
    return false;
}

TChatDisplayPage::TChatDisplayPage(QObject* parent) : QWebEnginePage(GetBrowserProfile(), parent) {
    // Otherwise a navigation would pull the keyboard focus into the page while the operator is
    // typing in the input box.
    settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
}

bool TChatDisplayPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    // A link clicked in the transcript never replaces the transcript: it opens outside.
    if (isMainFrame && type == NavigationTypeLinkClicked) {
        // The navigation is cancelled whether or not the address could be opened, so a refused
        // link leaves the transcript in place too.
        OpenTranscriptAddress(url.toString().toStdString());
        return false;
    }
    // Loads started by the program, reloads and navigations inside frames keep the engine's
    // default handling.
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

}  // namespace Quillmead::Vostrel

// =============================================================================================

TVisitorChatDisplayFrame::Hooks& TVisitorChatDisplayFrame::GetHooks() {
    // One set shared by all panes. A hook may be unset, so callers test it before calling.
    static Hooks hooks;
    return hooks;
}

const std::vector<int>& TVisitorChatDisplayFrame::EventIds() {
    // The one list for both registering and unregistering, which keeps the two in step. A new
    // event needs its id here and a case in one of the three Notify tables; with only one of them
    // it has no effect.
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

// Builds the pane from top to bottom: the strip, then the page below it. The order matters:
// WirePage uses chrmChatDisplay, and the message centre is joined last so that no event meets a
// half-built pane.
TVisitorChatDisplayFrame::TVisitorChatDisplayFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("TVisitorChatDisplayFrame"));
    // A child widget paints its palette's window colour only with this set.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Palette::LinePale);
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildStrip();
    layout->addWidget(stripPanel);
    chrmChatDisplay = new TChromeWindowFrame(this, new TChatDisplayPage(nullptr));
    chrmChatDisplay->setObjectName(QStringLiteral("chrmChatDisplay"));
    // The stretch of 1 gives the page all the height the strip leaves.
    layout->addWidget(chrmChatDisplay, 1);
    InitLanguage();

    WirePage();
    m_strFontName = InterfacePackFace();
    StartTimers();

    // The agent's page calls for this pane's page (video-chat notices, channel receipts).
    QPointer<TVisitorChatDisplayFrame> self(this);
    // The sink is shared by the process and not owned by the pane, hence the guarded pointer. A
    // call for a visitor who is not in front is dropped, because the page shows another chat.
    VideoChatPageCall::SetSink([self](const std::string& vid, const std::string& call) {
        if (!self) return;
        Visitor* v = CurrentVisitor();
        if (v && v->id == vid) self->Run(call);
    });
    RegisterMessages();
}

// The transcript page's bridge (its clicks, events and sends), its loads, pictures, pop-ups and
// right-click.
void TVisitorChatDisplayFrame::WirePage() {
    QWebEnginePage* page = chrmChatDisplay->chromium();
    // Made as a child of the page and therefore destroyed with it.
    m_bridge = new TTestExtension(page);
    // No event of this pane is open to pages of other origins.
    m_bridge->SetOutsideEvents({});
    // Clicks, page events and sends count only from the page itself, never from a frame in it.
    m_bridge->SetTopFrameOnly(true);
    // Captures the bare pane pointer, which is why the destructor takes the handler away again.
    // The handler's true or false is not passed on.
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
}

void TVisitorChatDisplayFrame::StartTimers() {
    // The longest wait for the page's right-click report. If it arrives within 300 ms it shows the
    // menu itself; otherwise the timeout does.
    m_menuWait.setSingleShot(true);
    m_menuWait.setInterval(300);
    connect(&m_menuWait, &QTimer::timeout, this, &TVisitorChatDisplayFrame::ShowPendingMenu);

    // Single-shot: starting it again while it runs begins the 300 ms anew, so several requests in
    // quick succession end in one load.
    TimerLoadVisitorBrowserUrl.setInterval(300);
    TimerLoadVisitorBrowserUrl.setSingleShot(true);
    connect(&TimerLoadVisitorBrowserUrl, &QTimer::timeout, this, [this] {
        TimerLoadVisitorBrowserUrl.stop();
        LoadVisitorBrowserUrl();
    });
    // The only repeating timer of the three and the only one started here; it ticks once a second
    // until the pane is destroyed.
    tmrForMsgRevokeStateCheck.setInterval(1000);
    connect(&tmrForMsgRevokeStateCheck, &QTimer::timeout, this,
            &TVisitorChatDisplayFrame::tmrForMsgRevokeStateCheckTimer);
    tmrForMsgRevokeStateCheck.start();
}

// Cuts every path by which something outside could still call the pane, before its members and
// child widgets are destroyed. The message centre comes first, so that no event arrives during the
// remaining steps.
TVisitorChatDisplayFrame::~TVisitorChatDisplayFrame() {
    UnRegisterMessages();
    SetPictureCachingPage(this, QUrl());
    VideoChatPageCall::SetSink(nullptr);
    m_menuWait.stop();
    TimerLoadVisitorBrowserUrl.stop();
    tmrForMsgRevokeStateCheck.stop();
    // The bridge lives with the page, which may outlast this body. Without this it could call into
    // a pane that is already gone.
    if (m_bridge) m_bridge->SetHandler(nullptr);
}

void TVisitorChatDisplayFrame::RegisterMessages() {
    for (int id : EventIds()) CMsgCenter::GetInstance()->RegMsg(id, this);
}

void TVisitorChatDisplayFrame::UnRegisterMessages() {
    for (int id : EventIds()) CMsgCenter::GetInstance()->UnRegMsg(id, this);
}

// Both the frame and its engine page must exist. Run and ExecuteJavaScriptEx rely on this before
// they ask for the page.
bool TVisitorChatDisplayFrame::HasPage() const {
    return chrmChatDisplay && chrmChatDisplay->chromium();
}

// A script that comes too early is dropped, not queued, and the caller is not told.
void TVisitorChatDisplayFrame::Run(const std::string& script) {
    // Until the chat-record page has loaded there is no messageHandler to call: the load's own
    // set-up renders everything then.
    if (HasPage() && m_pageReady)
        Quillmead::Vostrel::ExecuteJavaScriptEx(chrmChatDisplay->chromium(), Q(script));
}

// Unlike Run it does not wait for m_pageReady, so it also reaches a page that is still being set
// up. Without a page it passes null on and returns the shared function's answer.
bool TVisitorChatDisplayFrame::ExecuteJavaScriptEx(const std::string& script) {
    return Quillmead::Vostrel::ExecuteJavaScriptEx(HasPage() ? chrmChatDisplay->chromium() : nullptr,
                                                   Q(script));
}

// ---------------------------------------------------------------------------- event table

void TVisitorChatDisplayFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    // Each table answers true as soon as it knows the id, even if the data had the wrong type, so
    // the later ones are not asked. An id must therefore stand in one table only.
    if (NotifyLookEvent(data) || NotifyVisitorEvent(data)) return;
    NotifyItemEvent(data);
}

// The look and the window: facade, fonts, display mode, watermark, exit.
bool TVisitorChatDisplayFrame::NotifyLookEvent(const std::shared_ptr<CData>& data) {
    // In each of these tables As gives a null pointer when the data does not fit the id. The case
    // then does nothing but still counts as handled.
    switch (data->GetMsgId()) {
        case MSG_OPTOVI_SET_FACADE:
            if (auto p = As<CSetFacadeInfo>(data)) SetDisplayMode(p->m_nMode);
            return true;
        case MSG_SET_FONT_NAME:
            if (auto p = As<CNormalStringData>(data)) {
                // Kept as well as applied, so the value is still known after this call.
                m_strFontName = p->m_strValue;
                SetFontName(m_strFontName);
            }
            return true;
        case MSG_SET_FONT_SIZE:
            if (auto p = As<CNormalFloatData>(data)) {
                m_fFontSize = p->m_fValue;
                SetFontSize(m_fFontSize);
            }
            return true;
        case MSG_UPDATE_BROWSER_DISPLAY_MODE:
            if (auto p = As<CUpdateBrowserDisplayModeData>(data)) {
                // Mode, font name and size are all stored before the single update. That call
                // takes no arguments and can work only from the stored values.
                m_nDisplayMode = p->m_nMode;
                m_strFontName = p->m_strFontName;
                m_fFontSize = p->m_fFontHeight;
                UpdateVisitorChatDispalyMode();
            }
            return true;
        case MSG_ID_86:
            if (auto p = As<CNormalBoolData>(data)) RenderWatermarks(p->m_bValue);
            return true;
        case MSG_ON_MAINFORM_CAN_EXIT:
            if (auto p = As<CNormalBoolData>(data)) m_bMainFormCanExit = p->m_bValue;
            return true;
        default:
            return false;
    }
}

// The visitor in front: what the page and the strip show of it, history, anchors.
bool TVisitorChatDisplayFrame::NotifyVisitorEvent(const std::shared_ptr<CData>& data) {
    // Many of these events concern the visitor in front only. Where the event names a visitor, the
    // case compares it with CurrentVisitor first, or leaves that to the function it calls.
    switch (data->GetMsgId()) {
        case MSG_IA_SWITCH_INFO:
            if (auto p = As<CIASwitchInfo>(data)) OnIASwitchImpl(p->m_pVisitor, p->m_bValue);
            return true;
        case MSG_UPDATE_CUR_VISITOR_CHAT_DISPLAY:
            UpdateVisitorChatDispalyImpl();
            return true;
        case MSG_UPDATE_CUR_VISITOR_FOR_CHAT_DISPLAY:
            UpdateCurVisitorForChatDisplayImpl();
            return true;
        case MSG_UPDATE_CUR_VISITOR_FOR_VISITOR_INFO:
            UpdateVisitorInfoUI(CurrentVisitor());
            return true;
        case MSG_ON_VISITOR_PROPERTY_CHANGED:
            if (auto p = As<CNormalPtrData>(data)) {
                // The data carries an untyped pointer, so the cast relies on the sender having
                // posted a Visitor under this id. It is compared with the current visitor before
                // anything reads through it, so a pointer to another visitor is only compared.
                auto* v = static_cast<Visitor*>(p->m_pData);
                if (v && v == CurrentVisitor()) UpdateVisitorInfoUI(v);
            }
            return true;
        case MSG_UPDATE_VISITOR_HISTORY_FOR_CHAT_DISPLAY:
            if (auto p = As<CNormalString2Data>(data))
                UpdateVisitorHistoryForChatDisplayImpl(p->m_strFirst, p->m_strSecond);
            return true;
        case MSG_ON_ANCHOR_TO_MESSAGE:
            if (auto p = As<CNormalStringData>(data)) OnMessageAnchor(p->m_strValue);
            return true;
        case MSG_ON_QUOTEMSG_TO_SRC_MSG:
            if (auto p = As<CNormalString2Data>(data)) {
                // The first string is the visitor's id and the second the message to scroll to.
                // Only the visitor id is looked up here, without the IM account that FindVisitor
                // also accepts. A quote of a visitor not in front is ignored.
                Visitor* v = Agent() ? Agent().lookup->GetVisitorByID(p->m_strFirst) : nullptr;
                if (v && v == CurrentVisitor()) ScrollToItem(p->m_strSecond);
            }
            return true;
        case MSG_ON_VISITOR_AI_ATTENTION_NOTIFY:
            if (auto p = As<CAiAttentionNotify>(data))
                OnVisitorAiAttentionNotifyImpl(p->m_strVisitorId, p->m_strChatMsgId);
            return true;
        default:
            return false;
    }
}

// Items: receipts, sends, statuses, withdrawals, coupons, summaries.
bool TVisitorChatDisplayFrame::NotifyItemEvent(const std::shared_ptr<CData>& data) {
    // The last table: an id unknown here as well is dropped without a log line.
    switch (data->GetMsgId()) {
        case MSG_SEND_MEDIA_RECEIPT_RST:
            if (auto p = As<CSendMdiaReceipt>(data)) OnSendMediaReceiptImpl(p->m_stParam);
            return true;
        case MSG_SEND_MEDIA_FAILED:
            if (auto p = As<CNormalData>(data)) OnSendMediaFailedImpl(p->m_strValue, p->m_nValue);
            return true;
        case MSG_WITHDRAW_MSG_SUCCESS:
            if (auto p = As<CWithdrawMessageSuccess>(data))
                OnWithdrawMessageSuccessImpl(p->m_strVisitorId, p->m_strWithdrawer, p->m_strTime,
                                             p->m_strChatMsgId);
            return true;
        case MSG_ON_ADD_V_CHAT_ITEM:
            // The same data class as for a changed visitor property, but here the pointer must be
            // a VChatItems. The message id alone decides the type.
            if (auto p = As<CNormalPtrData>(data)) OnAddVChatItemImpl(static_cast<VChatItems*>(p->m_pData));
            return true;
        case MSG_ON_SEND_VISITOR_MSG_SUCCESS:
            if (auto p = As<CNormalStringData>(data)) OnSendVisitorMsgSuccessImpl(p->m_strValue);
            return true;
        case MSG_ON_SEND_VISITOR_MSG_FAILED:
            if (auto p = As<CNormalStringData>(data)) OnSendVisitorMsgFailedImpl(p->m_strValue);
            return true;
        case MSG_ON_CHANGE_MSG_STATUS:
            if (auto p = As<CChangeMsgStatusData>(data)) {
                // Operator chats are not this pane's (skip); a failed status marks the item too.
                const int skip = p->m_nChatKind != 0 ? 1 : 0;
                // For a failed message with chat kind 0 the last two arguments are 1 and 0; for a
                // delivered one with chat kind 2 they are 0 and 1.
                OnChangeMsgStatusImpl(p->m_strMsgId, p->m_nStatus, p->m_nStatus == SendStatus::Fail ? 1 : 0,
                                      skip);
            }
            return true;
        case MSG_ID_237:
            if (auto p = As<CNormalString2Data>(data)) UpdateCouponInfo(p->m_strFirst, p->m_strSecond);
            return true;
        case MSG_ON_AI_SUMMARY_RST:
            if (auto p = As<CUpdateAiSummaryMsgParam>(data)) OnUpdateAiSummaryMsgImpl(p->m_stParam);
            return true;
        case MSG_ON_IM_ACK_MSG:
            // The agent applied the receipt to the chat and told this page already
            // (AgentUpdates::ApplyImAck through the page-call sink): nothing more here.
            As<CAckMsgParam>(data);
            return true;
        default:
            return false;
    }
}

// Marks a message as an anchor from a JSON object with the strings vid, msgId and chatMsgId. Note
// the names: msgId holds the id of the chat and is compared with its mid, while chatMsgId names
// the message.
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
    // A member that is missing or is no string reads as "". An empty vid then finds no visitor and
    // ends the call below.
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
    // The page is told only if it shows this very chat. The mark in the data below is made for
    // visitors in the background too.
    if (v == CurrentVisitor() && v->currentChat && v->currentChat->mid == chatId) ShowKnowledgeTag(chatMsgId);
    bool found = false;
    if (v->currentChat && v->currentChat->mid == chatId) {
        // An item without content cannot carry the mark and counts as not found.
        if (ChatItem* item = ItemOf(v->currentChat, chatMsgId); item && item->payload) {
            item->payload->anchor = true;
            found = true;
        }
    }
    // A message that is not in the open chat, for instance one of a past chat, is noted for later.
    // The key is the vid as it arrived. Repeated anchors are added again, since nothing here looks
    // for duplicates.
    auto& list = PendingAnchors()[vid];
    if (!found) list.push_back({chatId, chatMsgId, true});
}

// Applies the delivery answer for one message in two places: on the page if the visitor is in
// front, and in the chat's item in any case, so that a visitor opened later shows the right state.
void TVisitorChatDisplayFrame::OnImMsgAckInfoHandlerImpl(const std::string& vid, const std::string& chatId,
                                                         const std::string& code,
                                                         const std::string& errorText,
                                                         const std::string& msgId) {
    Visitor* v = FindVisitor(vid);
    if (!v) {
        LOG_WARN("OnImMsgAckInfoHandlerImpl", "v is null vid:" + vid);
        return;
    }
    // Only the exact text "0" means delivered; an empty code counts as a failure.
    const bool delivered = code == "0";
    if (v == CurrentVisitor()) Run(CD::ImAckStatusCall(msgId, delivered, errorText));
    // The chat may be the open one or a past one. If it or the message is unknown, item is null
    // and only the page has been told.
    ChatItem* item = ItemOf(ChatOf(v, chatId), msgId);
    if (item) {
        item->status = delivered ? 1 : 2;
        // Written on success too, which replaces the text of an earlier failure.
        item->errMsg = errorText;
        // The record is needed only to send again. After a failure it stays, because OnResendClick
        // hands it to ResendMessage.
        if (delivered) item->resendRecord.reset();
    }
    // The logged flag tells whether the item was found, not whether the message was delivered.
    LOG_INFO("OnImMsgAckInfoHandlerImpl", std::string("isSuccess :") + (item ? "true" : "false"));
}
