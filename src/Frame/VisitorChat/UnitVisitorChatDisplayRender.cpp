// The transcript pane: rendering the current visitor's chats, the page's look and switches,
// loading the chat-record page and the history the operator asks for.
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
#include "Frame/VisitorChat/ChatDisplayFrameShared.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "XvDownMessage/Chat/VideoChatPageCall.h"
#include "agent/AgentChecks.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSettings.h"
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
using namespace Quillmead::Vostrel::TranscriptPane;
namespace CD = Quillmead::Vostrel::ChatDisplay;

// ---------------------------------------------------------------------------- rendering

void TVisitorChatDisplayFrame::ShowKnowledgeTag(const std::string& msgId) {
    ExecuteJavaScriptEx(CD::ShowKnowledgeTagCall(msgId));
}

void TVisitorChatDisplayFrame::UpdateVisitorChatDispalyImpl() {
    LOG_TRACE("TVisitorChatDisplayFrame::UpdateVisitorChatDispalyImpl", "IN");
    // The page is emptied before the checks below, so a visitor without a chat to show leaves a
    // blank pane and not the previous visitor's messages.
    Run("window.messageHandler.emptyRecord()");
    UpdateVisitorChatDispalyMode();
    Visitor* v = CurrentVisitor();
    // A chat that ended while the pane showed it stays readable until the operator moves on,
    // whatever the visitor went on to (a web visitor who leaves the chat browses on).
    const bool endedInFront = v && !v->currentChat && v->id == m_chatShownOf && ShowsPastChat(*v);
    if (!v || (!v->IsInChatSession() && !endedInFront)) {
        // With no chat to show the pane forgets whose chat it had, so an ended chat is not brought
        // back by a later drawing.
        m_chatShownOf.clear();
        return;
    }
    // Remembered while the chat is running. This is what lets endedInFront hold on the first
    // drawing after the chat has ended.
    if (v->currentChat) m_chatShownOf = v->id;
    // The list is built again from the chunks drawn below; without this each redraw would list the
    // same pictures once more.
    v->chatPics.clear();
    // The quote and withdrawal switches go out before the items, so the page has them when it
    // draws the messages.
    SetCanQuoteMsg(v->supQuote && Agent() && Agent().checks->CanSendMsgToCurVisitor());
    SetCanRevokeMsg(CanRevokeMsg(v));
    Run(std::string("window.messageHandler.isNeedShowMsgReaded(") +
        (Visitor::IsNeedShowMsgReaded(v) ? "true" : "false") + ")");
    std::string items;
    auto add = [&](std::string chunk) {
        // A chat without items adds nothing: a bare separator would make the list no JSON, and
        // the page would be sent none of it.
        if (chunk.empty()) return;
        // Marks go in before the pictures are read, as in OnAddVChatItemImpl, so the list and the
        // page share the same tags.
        InsertFlagToImgNode(chunk);
        GetSrcFromImgTag(chunk, v->chatPics, true);
        if (!items.empty()) items += ",";
        items += chunk;
    };
    // This is a reference into the map, and a visitor not seen before gets an empty entry. The
    // cursor holds the mid of the earliest chat shown, and what is set below is kept for the next
    // drawing.
    std::string& cursor = m_historyCursor[v->id];
    bool started = false;
    // Past chats run from oldest to newest and are drawn from the cursor on. With c1, c2, c3 and
    // the cursor at c2, c2 and c3 are drawn and c1 stays behind the history link. An empty cursor
    // draws none of them.
    for (VChatItems* chat : v->pastChats) {
        if (!chat) continue;
        if (!started && !cursor.empty() && chat->mid == cursor) started = true;
        if (started) add(GetChatItemsJson(*chat, true));
    }
    if (v->currentChat) {
        add(GetChatItemsJson(*v->currentChat, false));
        // On the first showing the chat in progress becomes the starting point, and earlier chats
        // come only when history is loaded.
        if (cursor.empty()) cursor = v->currentChat->mid;
    } else if ((v->state == VisitorState::Ended || endedInFront) && !v->pastChats.empty()) {
        // With no chat in progress, the end notice of the latest past chat closes the list. It
        // goes through add like the rest, so its separator is right.
        std::string end = v->pastChats.back()->GetChatEndedJson();
        if (!end.empty()) add(end);
    }
    // All the chunks go to the page in a single call, even when items is empty.
    Run(MakeMessageHandlerRenderJs(items, v->channelType.str(), true, false, false, true));
    // The link for more history names the cursor, so the next request goes on from the earliest
    // chat shown.
    if (v->hasMoreHistory)
        Run(CD::ViewHistoryCall(cursor, 0));
    else
        Run("window.messageHandler.historyOver();");
    ApplyPendingAnchors();
    LOG_TRACE("TVisitorChatDisplayFrame::UpdateVisitorChatDispalyImpl", "OUT");
}

bool TVisitorChatDisplayFrame::ShowsPastChat(const Visitor& v) const {
    // HistoryCursor only reads, so asking about an unknown visitor adds no entry to the map, as
    // indexing it would.
    const std::string cursor = HistoryCursor(v.id);
    return !cursor.empty() && std::any_of(v.pastChats.begin(), v.pastChats.end(),
                                          [&](const VChatItems* c) { return c && c->mid == cursor; });
}

void TVisitorChatDisplayFrame::UpdateCurVisitorForChatDisplayImpl() {
    Visitor* v = CurrentVisitor();
    // This must come before the drawing, which reads m_chatShownOf. When another visitor comes to
    // the front, the ended chat of the previous one is no longer held open.
    if (!v || v->id != m_chatShownOf) m_chatShownOf.clear();
    UpdateVisitorChatDispalyImpl();
}

std::string TVisitorChatDisplayFrame::HistoryCursor(const std::string& vid) const {
    // An unknown visitor gives an empty string, which the callers read as nothing shown yet.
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
        // Only the chat in progress is searched, so an anchor on a message of a past chat marks
        // nothing.
        ChatItem* item = ItemOf(v->currentChat, a.msgId);
        if (item && item->payload) {
            // The mark is kept in the payload even when the tag is not to be shown now.
            item->payload->anchor = true;
            if (a.show) ShowKnowledgeTag(a.msgId);
        }
    }
    // The visitor's whole entry goes, along with anchors whose message was not found, so each set
    // is tried once.
    all.erase(it);
}

void TVisitorChatDisplayFrame::ScrollToItem(const std::string& msgId) {
    ExecuteJavaScriptEx(CD::ScrollToItemCall(msgId));
}

void TVisitorChatDisplayFrame::UpdateVisitorChatDispalyMode() {
    // The page knows two looks: mode 1 gives 1, and any other value, such as 0 or 5, gives 0.
    const int facade = m_nDisplayMode == 1 ? 1 : 0;
    // The look is written to the font configuration too, so setting the mode reaches beyond this
    // pane.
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
    // Withdrawing needs a chat in one of these five states; in any other the answer is no,
    // whatever the channel or the operator's rights.
    const int st = v->state;
    if (st != Chatting && st != TransferPending && st != TakingPart && st != ChattingShared &&
        st != Monitored)
        return false;
    const bool channel = v->channelType == "web" || v->channelType == "webphone" || v->IsWechatKf() ||
                         v->IsDouyin() || v->IsXiaohongshu() || Visitor::IsNewSdkVisitor(v);
    // WeCom is shut out even when one of the tests above let the visitor through.
    if (!channel || v->IsWeCom()) return false;
    const AgentFaces a = Agent();
    const Operator* me = a ? a.identity->LoginOperator.get() : nullptr;
    if (!me) return false;
    // A missing current chat or a chat without an operator counts as not the operator's own.
    // MayWithdraw then decides whether this operator may withdraw there all the same.
    const Operator* owner = v->currentChat ? v->currentChat->GetOperator() : nullptr;
    const bool mine = owner && owner->id == me->id;
    if (!CD::MayWithdraw(*me, mine, false)) return false;
    return v->supRevoke;
}

void TVisitorChatDisplayFrame::SetSearchable(bool searchable) {
    if (!HasPage()) return;
    const AgentFaces a = Agent();
    // The caller's wish can only be narrowed: the hosting switch or a missing right turns search
    // off, and nothing here turns a false into true.
    bool on = searchable;
    if (Fun(kSwitchAssistantHosting))
        on = false;
    else if (!a || !a.checks->CanSearchChatHistory())
        on = false;
    Run(CD::FunControlCall("searchable", on));
}

// ---------------------------------------------------------------------------- loading, history

void TVisitorChatDisplayFrame::InitDisplay() {
    // The page is not loaded here; starting the timer leaves that for later, when the browser may
    // be ready.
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
    // Without an agent the operator's id and name and the two rights keep their defaults, and an
    // address is still built.
    if (const AgentFaces a = Agent()) {
        if (a.identity->LoginOperator) {
            p.operatorId = a.identity->LoginOperator->id;
            p.operatorName = a.identity->LoginOperator->name;
        }
        p.aiRight = a.checks->CanUseChatRecordAI();
        p.salesRobot = a.settings->IsFunctionOn(kSwitchAssistantHosting);
    }
    return Q(CD::ChatRecordPageUrl(p));
}

void TVisitorChatDisplayFrame::EnsureVisitorBrowserUrl() {
    // The address is built anew for the comparison, so a change of language, server or operator
    // that alters it leads to a new load, while an unchanged one keeps the page and its content.
    if (HasPage() && chrmChatDisplay->LoadsOrShows(VisitorBrowserUrl())) return;
    LoadVisitorBrowserUrl();
}

void TVisitorChatDisplayFrame::LoadVisitorBrowserUrl() {
    LOG_TRACE("TVisitorChatDisplayFrame::LoadVisitorBrowserUrl", "IN");
    // Without a browser the timer is started again, so the load is put off and not lost.
    if (!HasPage()) {
        LOG_WARN("LoadVisitorBrowserUrl", "The browser is NULL!");
        TimerLoadVisitorBrowserUrl.start();
        return;
    }
    // This load is the one a pending retry would make.
    TimerLoadVisitorBrowserUrl.stop();
    const QString url = VisitorBrowserUrl();
    // A load still under way is stopped first, so that its end is not taken for the end of the new
    // one.
    chrmChatDisplay->chromium()->triggerAction(QWebEnginePage::Stop);
    // The page about to be replaced takes no more calls.
    m_pageReady = false;
    LOG_INFO("TVisitorChatDisplayFrame::LoadVisitorBrowserUrl:", "chat-record page requested");
    // From here until chrmChatDisplayLoadEnd sets it again, m_pageReady stays false.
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
    Visitor* v = Agent() ? Agent().lookup->GetVisitorByID(vid) : nullptr;
    if (!v) return;
    // As in the drawing, this is a reference, so moving the cursor below changes what later
    // drawings and requests start from.
    std::string& cursor = m_historyCursor[v->id];
    if (v->currentChat && !chatId.empty() && chatId == v->currentChat->mid) {
        // The answer began with the chat going on (taken up again after a restart): its earlier
        // messages are among its own items now, and the whole chat is drawn again.
        if (cursor.empty()) cursor = chatId;
        // For a visitor in the background only the cursor is set, and the chat is drawn when that
        // visitor comes to the front.
        if (v == CurrentVisitor() && v->IsInChatSession() && HasPage()) UpdateVisitorChatDispalyImpl();
        return;
    }
    if (cursor.empty()) {
        // Nothing of the visitor has been shown yet (a chat taken up again after a restart,
        // opened later): the restored chats are shown from the first chat of the answer on, at
        // once when the visitor is the one in front.
        const bool restored = std::any_of(v->pastChats.begin(), v->pastChats.end(),
                                          [&](const VChatItems* c) { return c && c->mid == chatId; });
        // The answer names a chat the visitor does not have, so the cursor stays empty instead of
        // pointing at nothing.
        if (!restored) return;
        cursor = chatId;
        if (v == CurrentVisitor() && v->IsInChatSession() && HasPage()) UpdateVisitorChatDispalyImpl();
        return;
    }
    // If the chat in progress is the earliest one shown, all the past chats are still to come and
    // collecting starts at once. Otherwise it starts after the chat the cursor names.
    bool started = v->currentChat && cursor == v->currentChat->mid;
    std::string collected;
    // The walk goes from the newest chat to the oldest. With c1, c2, c3, the cursor at c3 and
    // chatId c1, c3 only switches collecting on, c2 is taken, then c1 is put before it, giving
    // "c1,c2" and the cursor at c1.
    for (auto it = v->pastChats.rbegin(); it != v->pastChats.rend(); ++it) {
        VChatItems* chat = *it;
        if (!chat) continue;
        if (started) {
            std::string items = GetChatItemsJson(*chat, true);
            if (!items.empty()) {
                InsertFlagToImgNode(items);
                GetSrcFromImgTag(items, v->chatPics, false);
                // Each older chat goes in front, so the page gets the chunks in order of time
                // although the walk runs backwards.
                collected = collected.empty() ? items : items + "," + collected;
            }
            // The cursor moves on over a chat without items as well, so the next request does not
            // ask for it again.
            cursor = chat->mid;
        }
        // This test stands after the collecting step so that the cursor's own chat, which is on
        // the page already, is not added twice.
        if (cursor == chat->mid && !started) started = true;
        // The answer reaches back to chatId and no further; chats older than that wait for the
        // next request.
        if (chat->mid == chatId) break;
    }
    // For a visitor in the background the cursor and the picture list have moved on all the same,
    // and the next full drawing shows these chats from the cursor on.
    if (v == CurrentVisitor() && v->IsInChatSession() && HasPage()) {
        // The old history link is closed before the items go in, and a new one for the moved
        // cursor follows only if there is more to load.
        Run("window.messageHandler.historyOver();");
        Run(MakeMessageHandlerRenderJs(collected, v->channelType.str(), false, true, false, false));
        if (v->hasMoreHistory) Run(CD::ViewHistoryCall(cursor, 1));
    }
}

void TVisitorChatDisplayFrame::RenderWatermarks(bool on) {
    // Only switching on does something here; a call with false leaves the page as it is.
    if (!on || !Agent()) return;
    const AgentFaces a = Agent();
    Run(CD::WatermarkCall(a.identity->CompanyID,
                          a.identity->LoginOperator ? a.identity->LoginOperator->name : std::string()));
}

void TVisitorChatDisplayFrame::chrmChatDisplayLoadingChanged(const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        // A reload begun by the engine or the menu passes here as well, so calls are held back
        // from the page that is going away.
        m_pageReady = false;
        return;
    }
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
        // Only the host of the failed address is logged, because the full one can carry the
        // operator's name and id.
        LOG_ERROR("chrmChatDisplayLoadError", "errorText:" + info.errorString().toStdString() +
                                                  " failedUrl:" + info.url().host().toStdString() +
                                                  "errorCode:" + std::to_string(info.errorCode()));
        const GeneralConfig* general = AppConfig::GetGeneralConfig();
        // A local page has no HTTP status; a server page counts only when it came with 200.
        if (!(general && general->IsUseLocalResource && info.url().isLocalFile())) return;
    }
    // A stopped load is usually one this pane broke off itself before loading again, so it must
    // not count as a finished page.
    if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus) return;
    // A blank about: page has none of the transcript's script, and marking it ready would send
    // calls into nothing.
    if (info.url().scheme() == QLatin1String("about")) return;
    chrmChatDisplayLoadEnd();
}

void TVisitorChatDisplayFrame::chrmChatDisplayLoadEnd() {
    ++m_countedLoads;
    // Set before the calls below, as they are meant for the page that has just loaded.
    m_pageReady = true;
    const AgentFaces a = Agent();
    // A fresh page knows none of the program's switches, so they are sent after every load. Only
    // values that differ from the page's own start are sent, such as true here and false for
    // showRevokeMsg.
    if (a && Fun(kSwitchWorkOrderAttachment) && a.checks->HasWorkOrderRight())
        Run(CD::FunControlCall("canAddAttachment", true));
    if (a && !Fun(kSwitchShowRevoke)) Run(CD::FunControlCall("showRevokeMsg", false));
    if (a) {
        if (a.company->AIRobotSummaryEnabled) Run(CD::FunControlCall("AIRobotSummary", true));
        if (a.company->AIChatTransferSummaryEnabled) Run(CD::FunControlCall("AIChatTransferSummary", true));
        if (a.company->AIChatReviewEnabled) Run(CD::FunControlCall("AIChatReview", true));
        if (a.company->AIChatHistoryEnabled) Run(CD::FunControlCall("AIChatHistory", true));
    }
    DomExecute();
    // The chats are drawn after the switches above, so the messages are laid out with the right
    // functions from the start.
    UpdateVisitorChatDispalyImpl();
    SetFontName(m_strFontName);
    SetFontSize(m_fFontSize);
    // Search depends on the visitor in front being in a chat; with no visitor nothing is sent.
    if (Visitor* v = CurrentVisitor()) SetSearchable(v->IsChatting());
    if (a && a.checks->IsShowWatermark()) RenderWatermarks(true);
    if (a)
        Run(CD::OperatorInfoCall(a.identity->LoginOperator ? a.identity->LoginOperator->name
                                                           : std::string()));
    // Passing the visitor in front gets the call past the check for other visitors. With none in
    // front the assistant's switch is set to "disable".
    OnIASwitchImpl(CurrentVisitor(), false);
}

void TVisitorChatDisplayFrame::chrmChatDisplayBeforePopup(QWebEngineNewWindowRequest& request) {
    // No window of the engine's own opens: pictures and files go to the program's viewers,
    // anything else outside by the address rule.
    const QString url = request.requestedUrl().toString();
    // A true answer means the address has been dealt with, and the general address rule must not
    // open it a second time.
    if (CommonChromiumBeforePopUp(url, request.isUserInitiated())) return;
    OpenTranscriptAddress(url.toStdString());
}
