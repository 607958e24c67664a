// The main window's event table: event id to handler, the registration with the bus, and the
// handlers whose work is the window's own (capture, panel switches, title-bar list clicks,
// visibility, unread counting). Every handler casts the payload to the class of its event and
// logs and drops a payload of another class.

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <span>

#include "Common/config/AppConfig.h"
#include "Common/config/EvalueConfig.h"
#include "Component/Capture/CaptureGate.h"
#include "Controls/ShortCutManager.h"
#include "Controls/UnitShadow.h"
#include "Controls/UnitSlideButton.h"
#include "Frame/BrowserFrame/PageLoadSequence.h"
#include "Frame/BrowserFrame/UnitWebPageFrame.h"
#include "Frame/MainFrame/UnitMainActionFrame.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/OperatorChat/UnitOperatorChatFrame.h"
#include "Frame/Tray/UnitTrayFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLookup.h"
#include "forms/MainForm/PreviewFormManager.h"
#include "forms/MainForm/UnitMainForm.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "session/Operator.h"
#include "ui/CommonUi.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::Visitor;

namespace {

// The handler's cast: null (and one error line naming the handler) for a payload of another class.
template <class T>
std::shared_ptr<T> Payload(const std::shared_ptr<CData>& data, const char* handler) {
    auto p = std::dynamic_pointer_cast<T>(data);
    if (!p) LOG_ERROR(std::string("TMainForm::") + handler, "ptrData == NULL");
    return p;
}

// The event table in groups; the registration takes them in this order.
using HandlerRow = std::pair<int, TMainForm::TMsgHandler>;

// The chat input, pictures, the connection and the capture.
constexpr HandlerRow kInputAndPictureHandlers[] = {
    {MSG_RICH_EDIT_FONT_INFO, &TMainForm::HandleUpdateRichEditFontInfo},
    {MSG_SEND_CHAT_ASSIST_INFO, &TMainForm::HandleSendChatAssistMsg},
    {MSG_NET_SPEED_TEST_INFO, &TMainForm::HandleNetSpeedTest},
    {MSG_CONNECTION_STATUS_INFO, &TMainForm::HandleConnectionStatus},
    {MSG_ON_RELOGIN_SUCCESS, &TMainForm::HandleReloginSuccess},
    {MSG_ON_SHOW_ZOOM_IMG, &TMainForm::HandleShowZoomImg},
    {MSG_ON_PIC_LIST_PREVIEW, &TMainForm::HandlePicListPreview},
    {MSG_ON_CHROME_POPUP_WINDOW_CLOSED, &TMainForm::HandleChromePopupWindowClosed},
    {MSG_ON_DOWNLOAD_CHANEL_PIC_COMPLETED, &TMainForm::HandleDonwChanelPicComplete},
    {MSG_ON_DOWNLOAD_NAVIGATION_ICO_COMPLETED, &TMainForm::HandleDonwNavigationIconComplete},
    {MSG_SET_AUTO_COMPLETE_TYPE, &TMainForm::HandleSetAutoCompleteTypeMsg},
    {MSG_ID_50, &TMainForm::HandleUpdateAutoSearchsMsg},
    {MSG_ID_13, &TMainForm::HandleGetChatSubjectDownMsg},
    {MSG_SET_PANEL_VOICE_VISIBLE, &TMainForm::HandleSetPanelVoiceVisibleMsg},
    {MSG_ON_SEND_MSG_SET, &TMainForm::HandleSendMsgSetClickMsg},
    {MSG_ID_31, &TMainForm::HandleHideForCaptureMsg},
    {MSG_ON_DEAL_WITH_SCREEN_CAPTURE, &TMainForm::HandleDealWithScreenCaptureMsg},
    {MSG_ON_VIEW_INSTANT_MESSAGE, &TMainForm::HandleViewInstantMessageMsg},
    {MSG_WECHAT_CHANNEL_CHANGE, &TMainForm::HandleWechatChannelChangeMsg},
    {MSG_CUSTOM_STATUS_INFO, &TMainForm::HandleCustomStatusMsg},
};

// Visits, the page buttons, uploads, the input menus and the account.
constexpr HandlerRow kPageAndUploadHandlers[] = {
    {MSG_VISITOR_SEND_MSG_TO_ME, &TMainForm::HandleVisitorSendMsgToMeMsg},
    {MSG_ON_VISITING_WEB, &TMainForm::HandleOnVisitingWebMsg},
    {MSG_MY_DY_ADD_BUTTON, &TMainForm::HandleMyDyAddButtonMsg},
    {MSG_ON_MY_DY_ADD_BUTTON_COMPLETED, &TMainForm::HandleOnMyDyAddButtonCompletedMsg},
    {MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE, &TMainForm::HandleOnControlMainformFuctionByTypeMsg},
    {MSG_UPLOAD_EXCEL_RST, &TMainForm::HandleUploadExcelRstMsg},
    {MSG_SEND_FILE_TO_FILE_SERVER_RST, &TMainForm::HandleSendFileToFileserverRstMsg},
    {MSG_ON_PANEL_DISPLAY_MODE_VISIBLE, &TMainForm::HandleOnPanelDisplayModeVisibleMsg},
    {MSG_ON_POPUP_MENU_CAPTURE, &TMainForm::HandleOnPopupMenuCaptureMsg},
    {MSG_ON_SEND_MSG_CLICK, &TMainForm::HandleSendMsgClickMsg},
    {MSG_ON_MY_INVITE_REFUSED, &TMainForm::HandleMyInviteRefusedMsg},
    {MSG_ON_FLOW_CAPACITY_INFO, &TMainForm::HandleOnFlowCapacityInfoMsg},
    {MSG_ON_ACCOUNT_TYPE_INFO, &TMainForm::HandleOnAccountTypeInfoMsg},
    {MSG_ON_CHANGE_VIEW_MODE, &TMainForm::HandleOnChangeViewModeMsg},
};

// The title bar's clicks and the window's showing, hiding and exit.
constexpr HandlerRow kTitlebarAndWindowHandlers[] = {
    {MSG_ON_TITLEBAR_WAITFOR_CHAT_CLICK, &TMainForm::HandleOnTitlebarWaitforChatClickMsg},
    {MSG_ON_TITLEBAR_CHAT_WITH_ME_CLICK, &TMainForm::HandleOnTitlebarChatWithMeClickMsg},
    {MSG_ON_TITLEBAR_TRANSFER_CHAT_CLICK, &TMainForm::HandleOnTitlebarTransferChatClickMsg},
    {MSG_ON_TITLEBAR_REFRESH_CLICK, &TMainForm::HandleOnTitlebarRefreshClickMsg},
    {MSG_ON_TITLEBAR_CLOSE_CLICK, &TMainForm::HandleOnTitlebarCloseClickMsg},
    {MSG_ON_TITLEBAR_MAX_CLICK, &TMainForm::HandleOnTitlebarMaxClickMsg},
    {MSG_ON_TITLEBAR_MIN_CLICK, &TMainForm::HandleOnTitlebarMinClickMsg},
    {MSG_ON_SHOW_HIDE_MAIN_FORM, &TMainForm::HandleOnShowHideMainFormMsg},
    {MSG_ON_EXIT_APP, &TMainForm::HandleExitAppMsg},
};

// Visitors and their chats, the operator's logout, display mode and unread counts.
constexpr HandlerRow kVisitorAndChatHandlers[] = {
    {MSG_ON_VISITOR_DESTROYED, &TMainForm::HandleOnVisitorDestroyedMsg},
    {MSG_ID_81, &TMainForm::HandleCurVisitorStateChangedMsg},
    {MSG_ON_VISITOR_CHATTING_WITH_OTHERS, &TMainForm::HandleOnVisitorChattingWithOthersMsg},
    {MSG_ON_VISITOR_CHATTING_WITH_ME, &TMainForm::HandleOnVisitorChattingWithMeMsg},
    {MSG_ON_OPER_TRANS_CHAT_TO_ME, &TMainForm::HandleOperTransChatToMeMsg},
    {MSG_ON_MY_TRANSFER_REFUSED, &TMainForm::HandleOnMyTransferRefusedMsg},
    {MSG_VISITOR_OFFLINE, &TMainForm::HandleVisitorOfflineMsg},
    {MSG_ON_CUR_CHATER_INSTANT_MESSAGE, &TMainForm::HandleOnCurChaterInstantMessageMsg},
    {MSG_SYSTEM_INFO, &TMainForm::HandleSystemInfoMsg},
    {MSG_ON_OPERATOR_ME_LOGOUT, &TMainForm::HandleOnOperatorMeLogoutMsg},
    {MSG_ON_ACTION_VIEW_INSTANT_MESSAGE_UPDATE, &TMainForm::HandleActionViewInstantMessageUpdateMsg},
    {MSG_OPTOVI_SET_FACADE, &TMainForm::HandleDisplayMode},
    {MSG_ON_UN_READ_MSG_COUNT, &TMainForm::HandleUnReadMsgCount},
    {MSG_ON_READER_MSG, &TMainForm::HandleReaderMsg},
};

// The work pages and the call center.
constexpr HandlerRow kWorkPageAndCallHandlers[] = {
    {MSG_ON_WORK_SHEET_NOTIFY, &TMainForm::HandleWorkSheetNotifyMsg},
    {MSG_ON_CHANGE_TO_WORK_SHEET_PAGE, &TMainForm::HandleChangeToWorkSheetPage},
    {MSG_ON_SEND_THIRD_FUM, &TMainForm::HandleSendThirdFum},
    {MSG_ON_OUT_CALL_TASK_NOTIFY, &TMainForm::HandleOutCallTaskNotifyMsg},
    {MSG_ON_CHANGE_TO_OUT_CALL_TASK_PAGE, &TMainForm::HandleChangeToOutCallTaskPage},
    {MSG_WORK_BENCH_NOTIFY, &TMainForm::HandleWorkBenchNotifyMsg},
    {MSG_CHANGE_TO_WORK_BENCH_PAGE, &TMainForm::HandleChangeToWorkBenchPage},
    {MSG_QUALITY_INSPECTION_NOTIFY, &TMainForm::HandleQualityInspectionNotifyMsg},
    {MSG_ON_QUALITY_INSPECTION_NOTIFY_CLICK, &TMainForm::HandleQualityInspectionNotifyClickMsg},
    {MSG_ON_CHANGE_TO_CHAT_MANAGE_PAGE, &TMainForm::HandleChangeToChatManageMsg},
    {MSG_ON_CHANGE_TO_LEAVE_WORD_PAGE, &TMainForm::HandleChangeToLeaveWordMsg},
    {MSG_ON_CALL_PHONE, &TMainForm::HandleSelectCallCenterMsg},
    {MSG_ON_CHANGE_TO_CALL_CENTER_PAGE, &TMainForm::HandleChangeToCallCenterPage},
    {MSG_CALL_BACK_REMIND_NOTIFY, &TMainForm::HandleCallBackRemind},
    {MSG_ON_CHANGE_TO_CALL_RECORD_PAGE, &TMainForm::HandleChangeToCallRecordPage},
    {MSG_ON_CHANGE_TO_KNOWLEGE_BASE_PAGE, &TMainForm::HandleChangeToKnowlegeBasePage},
    {MSG_ON_CALL_BACK, &TMainForm::HandleSelectCallCenterMsg},
    {MSG_ON_SET_OPERATOR_STATUS_FAILED_RST, &TMainForm::HandleSetOperatorStatusFailedRst},
    {MSG_CALL_NOTICE, &TMainForm::HandleOnCallNotice},
};

}  // namespace

void TMainForm::RegisterMsgHandlers() {
    MsgHandlerMap.clear();
    m_msgIds.clear();
    for (std::span<const HandlerRow> group : {std::span<const HandlerRow>(kInputAndPictureHandlers),
                                              std::span<const HandlerRow>(kPageAndUploadHandlers),
                                              std::span<const HandlerRow>(kTitlebarAndWindowHandlers),
                                              std::span<const HandlerRow>(kVisitorAndChatHandlers),
                                              std::span<const HandlerRow>(kWorkPageAndCallHandlers)})
        for (const auto& [id, handler] : group) {
            MsgHandlerMap[id] = handler;
            m_msgIds.push_back(id);
        }
}

std::vector<int> TMainForm::MsgHandlerIds() const {
    return m_msgIds;
}

void TMainForm::RegisterMsgCenterIds() {
    if (m_registered) return;
    m_registered = true;
    for (int id : m_msgIds) CMsgCenter::GetInstance()->RegMsg(id, this);
}

void TMainForm::UnRegisterMsgCenterIds() {
    if (!m_registered) return;
    m_registered = false;
    for (int id : m_msgIds) CMsgCenter::GetInstance()->UnRegMsg(id, this);
}

void TMainForm::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    // The id is the payload's, whatever id it was sent under.
    auto it = MsgHandlerMap.find(data->GetMsgId());
    if (it == MsgHandlerMap.end()) return;
    // A copy: the handler may outlive the sender's reference (a posted step keeps it).
    const std::shared_ptr<CData> copy = data;
    (this->*(it->second))(copy);
}

void TMainForm::DispatchHotKey(int hotKeyId) {
    OnShortCut(hotKeyId);
}

bool TMainForm::event(QEvent* event) {
    // The hot-key layer posts its presses to the window it was handed (message 786, the hot
    // key's number in wParam).
    if (event->type() == TWindowMessageEvent::TypeOf(ShortCutManager::kWmHotKey)) {
        DispatchHotKey(static_cast<int>(static_cast<TWindowMessageEvent*>(event)->WParam()));
        return true;
    }
    if (event->type() == QEvent::Paint && !m_firstPaintSeen) {
        m_firstPaintSeen = true;
        // After this paint has reached the screen and the page in front has loaded: the engine's
        // steps of its load wait for turns of this thread that the work would take first.
        Quillmead::Vostrel::WhenLoadHasEnded(FrontStartPage(), this, [this] { RunAfterFirstPaint(); });
    }
    return QWidget::event(event);
}

// ---- handlers whose work is the window's own ----

void TMainForm::HandleUpdateAutoSearchsMsg(const std::shared_ptr<CData>&) {
    UpdateAllAutoSearchs();
}

void TMainForm::HandleSetPanelVoiceVisibleMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalBoolData>(data, "HandleSetPanelVoiceVisibleMsg"))
        PanelVoice->setVisible(p->m_bValue);
}

void TMainForm::HandleOnPanelDisplayModeVisibleMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalBoolData>(data, "HandleOnPanelDisplayModeVisibleMsg")) {
        PanelDisplayMode->setVisible(p->m_bValue);
        m_displayBarByOperator = true;
        m_displayBarAside = false;
    }
}

void TMainForm::HandleViewInstantMessageMsg(const std::shared_ptr<CData>&) {
    ClearTypingText();
    Panel_InstantMsg->setVisible(AppConfig::GetEvalueConfig()->IsViewInstantTyping);
}

void TMainForm::HandleOnPopupMenuCaptureMsg(const std::shared_ptr<CData>& data) {
    auto p = Payload<CNormalPointData>(data, "HandleOnPopupMenuCaptureMsg");
    if (!p) return;
    // Opened after the send returns: a menu's loop never runs inside the bus.
    QMenu* menu = MainFormFrame1->PopupMenu_Capture;
    const QPoint at(p->m_nX, p->m_nY);
    QTimer::singleShot(0, menu, [menu, at] { menu->popup(at); });
}

void TMainForm::HandleHideForCaptureMsg(const std::shared_ptr<CData>&) {
    PreviewFormManager* preview = PreviewFormManager::GetInstance();
    PreviewWasVisible = preview->IsVisible();
    PreviewWasTopMost = preview->IsTopMost();
    if (!MainFormFrame1->MenuItem_IsHideMainForm->isChecked()) return;
    const bool inFront = isActiveWindow() || VisitorChatInputFrame1->HasEmoticonPicker() ||
                         OperatorChatFrame1->HasEmoticonPicker() || preview->IsForeground();
    if (!inFront) return;
    hide();
    if (ShadowForm) ShadowForm->hide();
    if (VisitorChatInputFrame1->HasEmoticonPicker()) VisitorChatInputFrame1->HideEmoticonPicker();
    if (OperatorChatFrame1->HasEmoticonPicker()) OperatorChatFrame1->HideEmoticonPicker();
    preview->SetVisible(false, false);
    // The capture goes on once the screen has been repainted without the windows; the window's
    // thread keeps running meanwhile.
    const int hideMs = AppConfig::GetGeneralConfig()->CaptureHidePause();
    Quillmead::Vostrel::CaptureGate::HoldFor(hideMs);
    std::weak_ptr<bool> alive = m_alive;
    QTimer::singleShot(hideMs, this, [this, alive] {
        if (!alive.lock()) return;
        if (OnCaptureReady) OnCaptureReady();
    });
}

bool TMainForm::CaptureHidden() const {
    return Quillmead::Vostrel::CaptureGate::RemainingMs() > 0;
}

void TMainForm::HandleDealWithScreenCaptureMsg(const std::shared_ptr<CData>&) {
    PreviewFormManager* preview = PreviewFormManager::GetInstance();
    if (PreviewWasVisible) preview->SetVisible(true, false);
    if (PreviewWasTopMost) preview->SetTopMost(true);
    if (!isVisible()) show();
    if (ShadowForm && !ShadowForm->isVisible() && ShadowShown) UpdateShadowPlacement();
}

void TMainForm::HandleOnTitlebarWaitforChatClickMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalStringData>(data, "HandleOnTitlebarWaitforChatClickMsg"))
        OnTitlebarWaitforChatClick(p->m_strValue);
}

void TMainForm::HandleOnTitlebarChatWithMeClickMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalStringData>(data, "HandleOnTitlebarChatWithMeClickMsg"))
        OnTitlebarChatWithMeClick(p->m_strValue);
}

void TMainForm::OnTitlebarWaitforChatClick(const std::string& visitorId) {
    if (!m_agent) return;
    AcceptWaitingVisitor(m_agent.lookup->GetVisitorByID(visitorId));
}

void TMainForm::AcceptWaitingVisitor(Visitor* visitor) {
    if (!m_agent || !visitor) return;
    if (!m_agent.checks->CanReceiveOnline()) return;
    // The chat comes in front, listed and on its page, before the accept: what the operator types
    // next is for it.
    TVisitorChatToolbarFrame1->ResetSearchEditText(false);
    m_agent.chat->SetCurVisitor(visitor);
    TMainNavigationFrame1->SelectItemByIndex(1);
    if (QAction* accept = TVisitorChatToolbarFrame1->ActionAcceptChat) accept->trigger();
}

void TMainForm::OnTitlebarChatWithMeClick(const std::string& visitorId) {
    if (!m_agent) return;
    Visitor* visitor = m_agent.lookup->GetVisitorByID(visitorId);
    if (!visitor) return;
    if (!VisitorListFrame1->SearchText().empty()) TVisitorChatToolbarFrame1->ResetSearchEditText(true);
    m_agent.chat->SetCurVisitor(visitor);
    TMainNavigationFrame1->SelectItemByIndex(1);
    if (visitor->currentChat && CurPageType == MAIN_PAGE_VISITOR_CHAT) visitor->SetNewMsgCount(0);
}

// The pages told whether the window can be seen (close, minimise, show).
void TMainForm::TellPageVisibility(bool visible) {
    if (CurNavPageType == 19)
        WebPageFrame1->UpdateWindowVisibilityState(19, visible);
    else if (CurNavPageType == 47)
        UpdateWorkBenchVisibility(visible);
}

void TMainForm::HandleOnTitlebarCloseClickMsg(const std::shared_ptr<CData>&) {
    TellPageVisibility(false);
    close();
}

void TMainForm::HandleOnTitlebarMinClickMsg(const std::shared_ptr<CData>&) {
    TellPageVisibility(false);
    showMinimized();
}

void TMainForm::HandleOnShowHideMainFormMsg(const std::shared_ptr<CData>&) {
    // The tray's click hides a window in view; a hidden window is only reachable from the tray,
    // so without one the window is brought forward instead.
    if (isVisible() && !isMinimized() && TTrayFrame1 && TTrayFrame1->HasTrayIcon()) {
        TellPageVisibility(false);
        hide();
        if (ShadowForm) ShadowForm->hide();
        return;
    }
    TellPageVisibility(true);
    RestoreApp();
}

void TMainForm::HandleDisplayMode(const std::shared_ptr<CData>& data) {
    auto p = Payload<CSetFacadeInfo>(data, "HandleDisplayMode");
    if (!p) return;
    if (!DisplayModeSwitch) {
        m_heldFacadeMode = p->m_nMode == 1 ? 1 : 0;  // the switch takes it when made
        return;
    }
    DisplayModeSwitch->SetState(p->m_nMode == 1 ? bsLeft : bsRight);
}

void TMainForm::HandleUnReadMsgCount(const std::shared_ptr<CData>& data) {
    auto p = Payload<CNormalPtrData>(data, "HandleUnReadMsgCount");
    if (!p || !p->m_pData || !m_agent) return;
    auto* chat = static_cast<Quillmead::Vostrel::VChatItems*>(p->m_pData);
    if (chat->items.empty()) return;
    const Quillmead::Vostrel::ChatItem* item = chat->items.back().get();
    const bool looking = isActiveWindow() && !isMinimized() && CurPageType == MAIN_PAGE_VISITOR_CHAT &&
                         chat->GetVisitor() == m_agent.lookup->GetCurVisitor();
    if (looking) return;
    const std::string me =
        m_agent.identity->LoginOperator ? m_agent.identity->LoginOperator->id : std::string();
    bool counts = false;
    namespace ChatAuthor = Quillmead::Vostrel::ChatAuthor;
    switch (item->authorKind) {
        case ChatAuthor::Operator:
            counts = item->authorId != me && !item->massMessage;
            break;
        case ChatAuthor::Visitor:
            counts = item->auxText.empty();
            break;
        case ChatAuthor::AI:
        case ChatAuthor::ImCompanySide:
            counts = true;
            break;
        default:
            break;
    }
    if (counts) chat->unreadCount += 1;
}

void TMainForm::HandleUploadExcelRstMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CUploadExcel>(data, "HandleUploadExcelRstMsg"))
        ShowUploadExcelResult(p->m_nKind, p->m_nExport, p->m_bSuccess, p->m_strResult);
}

void TMainForm::ShowUploadExcelResult(int kind, int exportFlag, bool success, const std::string& result) {
    const bool cannedReplies = kind == 0 || kind == 1 || kind == 2;
    const int id = cannedReplies ? MSG_UPLOAD_FAQ_EXCEL_RST : MSG_UPLOAD_CHAT_SUBJECT_EXCEL_RST;
    // An open management window takes the result first.
    auto copy = std::make_shared<CUploadExcel>(id, kind, exportFlag, success, result);
    if (CMsgCenter::GetInstance()->SendMsg(id, copy)) return;
    if (cannedReplies)
        DealWithFaqExcel(kind, exportFlag != 0, result, success);
    else
        DealWithChatSubjectExcel(kind, exportFlag != 0, result, success);
}

void TMainForm::HandleSendFileToFileserverRstMsg(const std::shared_ptr<CData>& data) {
    auto p = Payload<CSendFileToFileServerRst>(data, "HandleSendFileToFileserverRstMsg");
    if (p && m_agent) m_agent.chat->UpdataMsgPicUrl(p->m_pCommand);
}

// ---- unpacking handlers of the other blocks' operations ----

void TMainForm::HandleShowZoomImg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalStringData>(data, "HandleShowZoomImg")) ShowZoomImg(p->m_strValue);
}

void TMainForm::HandleChromePopupWindowClosed(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalStringData>(data, "HandleChromePopupWindowClosed"))
        OnChromePopupWindowClosed(p->m_strValue);
}

void TMainForm::HandleSetAutoCompleteTypeMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CSetAutoCompleteType>(data, "HandleSetAutoCompleteTypeMsg"))
        OnUpdateAutoCompleteEnabled(p->m_nType, p->m_nCount);
}

void TMainForm::HandleGetChatSubjectDownMsg(const std::shared_ptr<CData>&) {
    OnGetChatSubjectDownImpl();
}

void TMainForm::HandleSendMsgSetClickMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalPtrData>(data, "HandleSendMsgSetClickMsg"))
        btnSendMsgSetClick(static_cast<QWidget*>(p->m_pData));
}

void TMainForm::HandleWechatChannelChangeMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CWechatChannelChange>(data, "HandleWechatChannelChangeMsg"))
        OnWechatChannelChangeImpl(p->m_nOperation, p->m_strSubType, p->m_strIconType, p->m_strPicUrl,
                                  p->m_strName);
}

void TMainForm::HandleCustomStatusMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CCustomStatusInfo>(data, "HandleCustomStatusMsg"))
        OnCustomStatusImpl(p->m_lstStatus);
}

void TMainForm::HandleVisitorSendMsgToMeMsg(const std::shared_ptr<CData>& data) {
    auto p = Payload<CVisitorSendMsgToMe>(data, "HandleVisitorSendMsgToMeMsg");
    if (!p || !m_agent) return;
    if (Visitor* visitor = m_agent.lookup->GetVisitorByID(p->m_strVisitorId))
        OnVisitorSendMsgToMeImpl(visitor, p->m_strText, 0);
}

void TMainForm::HandleOnVisitingWebMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalPtrData>(data, "HandleOnVisitingWebMsg"))
        OnVisitorVisitingWebImpl(static_cast<Visitor*>(p->m_pData));
}

void TMainForm::HandleMyDyAddButtonMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CmyDyAddButton>(data, "HandleMyDyAddButtonMsg")) myDyAddButtonImpl(p->m_info);
}

void TMainForm::HandleOnMyDyAddButtonCompletedMsg(const std::shared_ptr<CData>&) {
    myDyAddButtonCompleted();
}

void TMainForm::HandleOnControlMainformFuctionByTypeMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalPtrData>(data, "HandleOnControlMainformFuctionByTypeMsg"))
        OnControlMainFormFuctionByTypeImpl(static_cast<FunctionControl*>(p->m_pData));
}

void TMainForm::HandleSendMsgClickMsg(const std::shared_ptr<CData>&) {
    GoToNextOrPreChatMeVisitor();
}

void TMainForm::HandleMyInviteRefusedMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalPtrData>(data, "HandleMyInviteRefusedMsg"))
        OnMyInviteRefusedImpl(static_cast<Visitor*>(p->m_pData));
}

void TMainForm::HandleOnFlowCapacityInfoMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<COnFlowCapacityInfo>(data, "HandleOnFlowCapacityInfoMsg"))
        OnFlowCapacityInfoImpl(p->m_nBnfc, p->m_nTfc, p->m_nCfc);
}

void TMainForm::HandleOnAccountTypeInfoMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<COnAccountTypeInfo>(data, "HandleOnAccountTypeInfoMsg"))
        OnAccountTypeInfoImpl(p->m_nType, p->m_strName, p->m_strNotice, p->m_nShow);
}

void TMainForm::HandleOnChangeViewModeMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalIntData>(data, "HandleOnChangeViewModeMsg")) OnChangeViewMode(p->m_nValue);
}

void TMainForm::HandleOnTitlebarTransferChatClickMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalStringData>(data, "HandleOnTitlebarTransferChatClickMsg"))
        OnTitlebarTransferChatClick(p->m_strValue);
}

void TMainForm::HandleOnTitlebarRefreshClickMsg(const std::shared_ptr<CData>&) {
    OnTitlebarRefreshClick();
}

void TMainForm::HandleOnTitlebarMaxClickMsg(const std::shared_ptr<CData>& data) {
    auto p = Payload<CNormalBoolData>(data, "HandleOnTitlebarMaxClickMsg");
    if (!p) return;
    OnTitlebarMaxClick(p->m_bValue);
    TVisitorChatToolbarFrame1->SetWindowState(p->m_bValue ? "MAX" : "MIN");
}

void TMainForm::HandleExitAppMsg(const std::shared_ptr<CData>& data) {
    if (!Payload<CNormalBoolData>(data, "HandleExitAppMsg")) return;
    // The exit question is a box: it opens after the send has returned.
    std::weak_ptr<bool> alive = m_alive;
    QTimer::singleShot(0, this, [this, alive] {
        if (alive.lock()) ExitApp();
    });
}

void TMainForm::HandleOnVisitorDestroyedMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalPtrData>(data, "HandleOnVisitorDestroyedMsg"))
        OnVisitorDestroyedImpl(static_cast<Visitor*>(p->m_pData));
}

void TMainForm::HandleCurVisitorStateChangedMsg(const std::shared_ptr<CData>&) {
    OnCurVisitorStateChangedImpl();
}

void TMainForm::HandleOnVisitorChattingWithOthersMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalPtr2Data>(data, "HandleOnVisitorChattingWithOthersMsg"))
        OnVisitorChattingWithOthersImpl(static_cast<Visitor*>(p->m_pFirst),
                                        static_cast<Quillmead::Vostrel::Operator*>(p->m_pSecond));
}

void TMainForm::HandleOnVisitorChattingWithMeMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalPtrData>(data, "HandleOnVisitorChattingWithMeMsg"))
        OnVisitorChattingWithMeImpl(static_cast<Visitor*>(p->m_pData));
}

void TMainForm::HandleOperTransChatToMeMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<COperatorTransferChatToMeData>(data, "HandleOperTransChatToMeMsg"))
        OperatorTransferChatToMeImpl(p->m_pOperator, p->m_pVisitor, p->m_strReason);
}

void TMainForm::HandleOnMyTransferRefusedMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalData>(data, "HandleOnMyTransferRefusedMsg"))
        OnMyTransferRefusedImpl(static_cast<Visitor*>(p->m_pData), p->m_strValue);
}

void TMainForm::HandleVisitorOfflineMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalPtrData>(data, "HandleVisitorOfflineMsg"))
        OnVisitorOfflineImpl(static_cast<Visitor*>(p->m_pData));
}

void TMainForm::HandleOnCurChaterInstantMessageMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalString2Data>(data, "HandleOnCurChaterInstantMessageMsg"))
        OnCurChaterInstantMessageImpl(p->m_strFirst, p->m_strSecond);
}

void TMainForm::HandleSystemInfoMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CSystemInfo>(data, "HandleSystemInfoMsg"))
        OnSystemInfoImpl(p->m_bBubble, p->m_strType, p->m_strCopyText, p->m_bContact, p->m_strContent);
}

void TMainForm::HandleOnOperatorMeLogoutMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalData>(data, "HandleOnOperatorMeLogoutMsg"))
        OnOperatorMeLogoutImpl(p->m_nValue, p->m_strValue);
}

void TMainForm::HandleActionViewInstantMessageUpdateMsg(const std::shared_ptr<CData>& data) {
    if (auto p = Payload<CNormalPtrData>(data, "HandleActionViewInstantMessageUpdateMsg"))
        ActionChatInputViewInstantMessageUpdate(static_cast<QAction*>(p->m_pData));
}
