/*
 * Wraps events in payload objects and hands them to the shared message center. Control goes from a
 * poster through Publish, which builds the payload and sends it; two posters bypass that helper
 * because they lend receivers the addresses of caller variables and must clear them afterwards.
 * The table posters are generated from the macro lists in the header, the others are written out
 * one by one, and a last group has empty bodies. The shared state in this file is the work-order
 * check with its mutex, which has to be installed before OnCreatedWorkorder can raise its event.
 */
#include "runtime/Listener.h"

#include <memory>
#include <mutex>
#include <utility>

#include "runtime/Loger.h"
#include "runtime/MsgCenter.h"

namespace {

// Builds the payload with its event id first, then the poster's values, and publishes it.
template <class T, class... Args>
void Publish(int id, Args&&... args) {
    // The id goes out twice, as the routing argument of SendMsg and inside the payload, and both
    // come from the same parameter. The other arguments are matched to T's constructor by
    // position, so a list that no constructor accepts fails to compile here. No handle is kept:
    // once SendMsg returns, the payload lives on only if somebody else holds a copy of the shared
    // pointer.
    CMsgCenter::GetInstance()->SendMsg(id, std::make_shared<T>(id, std::forward<Args>(args)...));
}

// Guards g_workOrderForChat, which SetWorkOrderForChatCheck writes and OnCreatedWorkorder reads.
// It is held for the assignment or the copy, never while the check itself runs.
std::mutex g_workOrderCheckLock;
// Empty until SetWorkOrderForChatCheck stores a function. It is one value for the whole process,
// shared by all Listener instances.
std::function<bool()> g_workOrderForChat;

}  // namespace

// ---- Table posters ----

#define VOSTREL_DEFINE_BARE(name, id) \
    void Listener::name() {           \
        Publish<CData>(id);           \
    }
// Each DEFINE macro must keep the parameter list of the DECLARE macro for the same table in the
// header, since both are expanded over the same rows. If they drift apart, the definition matches
// no declared member and the build fails.
#define VOSTREL_DEFINE_STRING(name, id)            \
    void Listener::name(const std::string& text) { \
        Publish<CNormalStringData>(id, text);      \
    }
#define VOSTREL_DEFINE_STRING2(name, id)                                       \
    void Listener::name(const std::string& first, const std::string& second) { \
        Publish<CNormalString2Data>(id, first, second);                        \
    }
#define VOSTREL_DEFINE_STRING_BOOL(name, id)                  \
    void Listener::name(const std::string& text, bool flag) { \
        Publish<CNormalStringBoolData>(id, text, flag);       \
    }
#define VOSTREL_DEFINE_BOOL(name, id)       \
    void Listener::name(bool flag) {        \
        Publish<CNormalBoolData>(id, flag); \
    }
#define VOSTREL_DEFINE_INT(name, id)          \
    void Listener::name(std::int32_t value) { \
        Publish<CNormalIntData>(id, value);   \
    }
// The cast to void* drops the static type, so a receiver has to cast back to the pointer type
// named in the row for that event id. A null pointer is passed through unchanged.
#define VOSTREL_DEFINE_PTR(name, id, type)                       \
    void Listener::name(type* object) {                          \
        Publish<CNormalPtrData>(id, static_cast<void*>(object)); \
    }

// No semicolons follow, because each row expands to complete function definitions. For example,
// X(OnExitApp, MSG_ON_EXIT_APP) becomes Listener::OnExitApp(bool flag), which publishes a
// CNormalBoolData built from that id and the flag.
VOSTREL_LISTENER_BARE_POSTERS(VOSTREL_DEFINE_BARE)
VOSTREL_LISTENER_STRING_POSTERS(VOSTREL_DEFINE_STRING)
VOSTREL_LISTENER_STRING2_POSTERS(VOSTREL_DEFINE_STRING2)
VOSTREL_LISTENER_STRING_BOOL_POSTERS(VOSTREL_DEFINE_STRING_BOOL)
VOSTREL_LISTENER_BOOL_POSTERS(VOSTREL_DEFINE_BOOL)
VOSTREL_LISTENER_INT_POSTERS(VOSTREL_DEFINE_INT)
VOSTREL_LISTENER_PTR_POSTERS(VOSTREL_DEFINE_PTR)

#undef VOSTREL_DEFINE_BARE
#undef VOSTREL_DEFINE_STRING
#undef VOSTREL_DEFINE_STRING2
#undef VOSTREL_DEFINE_STRING_BOOL
#undef VOSTREL_DEFINE_BOOL
#undef VOSTREL_DEFINE_INT
#undef VOSTREL_DEFINE_PTR

// ---- Posters with a payload of their own ----

void Listener::OnSendChatAssistInfo(stChatAssist* request) {
    // Owned from here on, also when nobody listens.
    Publish<CListenerSendChatAssistInfo>(MSG_SEND_CHAT_ASSIST_INFO, std::unique_ptr<stChatAssist>(request));
}

void Listener::OnNetSpeedTestInfo(SendNetSpeed* speed) {
    // The raw pointer is wrapped before the payload is allocated, so the object is freed even if
    // that allocation throws. Ownership starts only when this call runs: a bound call that is
    // dropped without running leaves the object to whoever bound it.
    Publish<CListenerNetSpeedTestInfo>(MSG_NET_SPEED_TEST_INFO, std::unique_ptr<SendNetSpeed>(speed));
}

void Listener::OnConnectionStatusInfo(EM_CONNECTION_STATUS status) {
    Publish<CConnectionStatusInfo>(MSG_CONNECTION_STATUS_INFO, status);
}

void Listener::OnRichEditFontInfo(const std::string& size, const std::string& name) {
    Publish<CRichEditFontInfo>(MSG_RICH_EDIT_FONT_INFO, size, name);
}

void Listener::OnOptoviSetFacade(int mode) {
    Publish<CSetFacadeInfo>(MSG_OPTOVI_SET_FACADE, mode);
}

void Listener::OnSetAutoCompleteType(int type, int count) {
    Publish<CSetAutoCompleteType>(MSG_SET_AUTO_COMPLETE_TYPE, type, count);
}

void Listener::OnChatSubjectUploadDone(UploadChatSubject* command, std::int32_t result) {
    // A null command ends here without an event, so this poster never sends receivers a null
    // pointer under this id.
    if (nullptr == command) return;
    Publish<CUploadChatSubject>(MSG_CHAT_SUBJECT_UPLOAD_DONE, command, result);
}

void Listener::OnWechatChannelChange(int operation, const std::string& subType, const std::string& name,
                                     const std::string& picUrl, const std::string& iconType) {
    Publish<CWechatChannelChange>(MSG_WECHAT_CHANNEL_CHANGE, operation, subType, name, picUrl, iconType);
}

void Listener::OnEvaluateInfo(const std::string& visitorId, const std::string& msgId) {
    Publish<CEvaluateInfo>(MSG_EVALUATE_INFO, visitorId, msgId);
}

void Listener::OnIaContentInfo(const std::string& visitorId) {
    Publish<CIAContentInfo>(MSG_IA_CONTENT_INFO, visitorId);
}

void Listener::OnIaSwitchInfo(Quillmead::Vostrel::Visitor* visitor, bool on) {
    Publish<CIASwitchInfo>(MSG_IA_SWITCH_INFO, visitor, on);
}

void Listener::OnSendMediaReceiptRst(const ST_SEND_MEDIA_RECEIPT_PARAM& receipt) {
    Publish<CSendMdiaReceipt>(MSG_SEND_MEDIA_RECEIPT_RST, receipt);
}

void Listener::OnSystemInfo(bool bubble, const std::string& type, const std::string& content, bool contact,
                            const std::string& copyText) {
    Publish<CSystemInfo>(MSG_SYSTEM_INFO, bubble, type, content, contact, copyText);
}

void Listener::OnVisitorSendMsgToMe(const std::string& visitorId, const std::string& text) {
    Publish<CVisitorSendMsgToMe>(MSG_VISITOR_SEND_MSG_TO_ME, visitorId, text);
}

void Listener::OnVisitorWaitForChatting(const std::string& visitorId) {
    Publish<CVisitorWaitForChattingInfo>(MSG_VISITOR_WAIT_FOR_CHATTING, visitorId);
}

void Listener::OnUpdateWeiboMsgCount(std::int32_t count) {
    Publish<CWeiboMsgCount>(MSG_UPDATE_WEIBO_MSG_COUNT, count);
}

void Listener::OnWithdrawMsgSuccess(const std::string& visitorId, const std::string& withdrawer,
                                    const std::string& time, const std::string& chatMsgId) {
    Publish<CWithdrawMessageSuccess>(MSG_WITHDRAW_MSG_SUCCESS, visitorId, withdrawer, time, chatMsgId);
}

void Listener::OnOperTransChatToMe(Quillmead::Vostrel::Operator* op, Quillmead::Vostrel::Visitor* visitor,
                                   const std::string& reason) {
    Publish<COperatorTransferChatToMeData>(MSG_ON_OPER_TRANS_CHAT_TO_ME, op, visitor, reason);
}

void Listener::OnMyTransferRefused(Quillmead::Vostrel::Visitor* visitor, const std::string& reason) {
    // CNormalData is used for two shapes: here a pointer and a text, in OnOperatorMeLogout a
    // number and a text. A receiver has to go by the event id to know which kind of first value it
    // holds.
    Publish<CNormalData>(MSG_ON_MY_TRANSFER_REFUSED, static_cast<void*>(visitor), reason);
}

void Listener::OnOperatorListInfo() {
    Publish<COperatorListInfo>(MSG_OPERATOR_LIST_INFO);
}

void Listener::OnHeadShotInfo(const std::string& url, const std::string& type) {
    Publish<CHeadShotInfo>(MSG_HEAD_SHOT_INFO, url, type);
}

void Listener::OnCustomStatusInfo(const StatusInfoList& list) {
    Publish<CCustomStatusInfo>(MSG_CUSTOM_STATUS_INFO, list);
}

void Listener::OnUpdateUserName(const std::string& cid, const std::string& phone, const std::string& name) {
    Publish<COnUpdateUserName>(MSG_ON_UPDATE_USER_NAME, cid, phone, name);
}

void Listener::OnVisitorChattingWithOthers(Quillmead::Vostrel::Visitor* visitor,
                                           Quillmead::Vostrel::Operator* owner) {
    // Both pointers lose their type, so only their position tells a receiver that the first is the
    // visitor and the second the owner. Swapping them would still compile.
    Publish<CNormalPtr2Data>(MSG_ON_VISITOR_CHATTING_WITH_OTHERS, static_cast<void*>(visitor),
                             static_cast<void*>(owner));
}

void Listener::OnWaitForEvalueComing(Quillmead::Vostrel::TWaitForEvalue* entry, int number, bool show) {
    Publish<COnWaitForEvalueComing>(MSG_ON_WAIT_FOR_EVALUE_COMING, entry, number, show);
}

void Listener::OnFlowCapacityInfo(std::int64_t bnfc, std::int64_t tfc, std::int64_t cfc) {
    Publish<COnFlowCapacityInfo>(MSG_ON_FLOW_CAPACITY_INFO, bnfc, tfc, cfc);
}

void Listener::OnAccountTypeInfo(int type, const std::string& name, int show, const std::string& notice) {
    Publish<COnAccountTypeInfo>(MSG_ON_ACCOUNT_TYPE_INFO, type, name, show, notice);
}

void Listener::OnOperatorMeLogout(int code, const std::string& text) {
    Publish<CNormalData>(MSG_ON_OPERATOR_ME_LOGOUT, code, text);
}

void Listener::OnOperatorSendMsgToMe(const Quillmead::Vostrel::OpChatID& chatId, const std::string& senderId,
                                     const std::string& body) {
    Publish<COperatorSendMsgToMe>(MSG_OPERATOR_SEND_MSG_TO_ME, chatId, senderId, body);
}

void Listener::OnMyDyAddButton(const KDynamicWebPageInfo& info) {
    Publish<CmyDyAddButton>(MSG_MY_DY_ADD_BUTTON, info);
}

// Matches the text exactly instead of converting it to a number, because the result is not the
// same number: "1" gives 2 and "3" gives 1. Texts such as "", "01" or " 1" fall through to -1.
int Listener::ExcelKindFromType(const std::string& excelType) {
    if (excelType == "0") return 0;  // company canned replies
    if (excelType == "1") return 2;  // personal canned replies
    if (excelType == "2") return 3;  // company business subjects
    if (excelType == "3") return 1;  // group canned replies
    if (excelType == "4") return 4;  // group business subjects
    return -1;
}

// The order is fixed: take ownership, read what the event needs, publish, and free the command on
// return. The payload is given values read from the command, not its pointer. After the call the
// caller's pointer must not be used, and a bound call must run only once, as each run deletes the
// command.
void Listener::OnUploadExcelRst(IUploadExcelResult* command, bool success) {
    if (nullptr == command) return;
    std::unique_ptr<IUploadExcelResult> owned(command);  // the command ends here on every path
    const std::string excelType = owned->GetExcelType();
    const int kind = ExcelKindFromType(excelType);
    // An unknown type is only logged; the event still goes out with kind -1, so receivers have to
    // be ready for that value.
    if (kind < 0) LOG_WARN("Listener::OnUploadExcelRst", "unknown excel type: " + excelType);
    // Process type "2" gives 0; every other text, the empty one included, gives 1.
    const int exportFlag = owned->GetProcessType() == "2" ? 0 : 1;
    Publish<CUploadExcel>(MSG_UPLOAD_EXCEL_RST, kind, exportFlag, success, owned->GetResultContent());
}

// Both pointers go into the payload unchecked. The nullptr default of the second parameter applies
// to direct calls only; std::bind on the member pointer needs that argument spelled out. Inside
// this function the name free means the parameter, not the C library function.
void Listener::OnSendFileToFileServerRst(SendFileToFileServer* command, void (*free)(SendFileToFileServer*)) {
    Publish<CSendFileToFileServerRst>(MSG_SEND_FILE_TO_FILE_SERVER_RST, command, free);
}

void Listener::OnFollowUpNumUpdate(const std::string& count, const std::string& urlKey,
                                   const std::string& text) {
    Publish<CFollowUpNumUpdateData>(MSG_ON_FOLLOW_UP_NUM_UPDATE, count, urlKey, text);
}

void Listener::OnPopupMenuCapture(int x, int y) {
    Publish<CNormalPointData>(MSG_ON_POPUP_MENU_CAPTURE, x, y);
}

void Listener::OnChangeMsgStatus(const std::string& msgId, int status, int chatKind, void* owner, int value) {
    Publish<CChangeMsgStatusData>(MSG_ON_CHANGE_MSG_STATUS, msgId, status, chatKind, owner, value);
}

void Listener::OnSetFontSize(float size) {
    Publish<CNormalFloatData>(MSG_SET_FONT_SIZE, size);
}

void Listener::OnUpdateBrowserDisplayMode(std::int32_t mode, const std::string& fontName, float fontHeight) {
    Publish<CUpdateBrowserDisplayModeData>(MSG_UPDATE_BROWSER_DISPLAY_MODE, mode, fontName, fontHeight);
}

void Listener::OnAddRelatedCustomStatusInfoTray(const std::string& name, int imageIndex,
                                                const std::string& iconFile) {
    Publish<CAddTrayCustomStatusInfoData>(MSG_ADD_RELATED_CUSTOM_STATUS_INFO_TRAY, name, imageIndex,
                                          iconFile);
}

// Does not use Publish, because it needs its own handle on the payload after the send. A caller
// that binds this poster with std::bind must wrap the index in std::ref; otherwise receivers write
// to the bound copy and the caller's variable stays unchanged.
void Listener::OnAddRelatedCustomStatusInfoOpFrame(bool hasPicture, std::int32_t& imageIndex,
                                                   const std::string& statusCode, const std::string& name,
                                                   const std::string& iconFile) {
    // The payload carries the address of the caller's variable, not its value. If no receiver
    // writes through it, imageIndex keeps what the caller put there, so give it a meaningful
    // default before the call.
    auto data = std::make_shared<CAddOpFrameCustomStatusInfoData>(
        MSG_ADD_RELATED_CUSTOM_STATUS_INFO_OP_FRAME, hasPicture, &imageIndex, statusCode, name, iconFile);
    CMsgCenter::GetInstance()->SendMsg(data->GetMsgId(), data);
    data->m_pImageIndex =
        nullptr;  // the slot is the caller's; a payload kept past the send must not reach it
}

// Both strings go in by address and are filled through the payload, so one that no receiver sets
// stays as the caller left it. They have the same type, so only the order, icon file and then
// caption, keeps them apart.
void Listener::OnChangeTrayIconStatusInfo(int status, std::string& iconFile, std::string& caption) {
    auto data = std::make_shared<CChangeTrayIconStatusInfoData>(MSG_CHANGE_TRAY_ICON_STATUS_INFO, status,
                                                                &iconFile, &caption);
    CMsgCenter::GetInstance()->SendMsg(data->GetMsgId(), data);
    // The strings may be locals of the caller, so a receiver that kept the payload would otherwise
    // hold addresses of destroyed objects. The reset must come after SendMsg, since before it
    // receivers would find null instead of the strings.
    data->m_pIconFile = nullptr;
    data->m_pCaption = nullptr;
}

void Listener::OnReaderMsg(const std::string& visitorId, const std::string& msgId,
                           const std::string& chatMsgId) {
    Publish<CReadMsgNotify>(MSG_ON_READER_MSG, visitorId, msgId, chatMsgId);
}

void Listener::OnNeedAttentionMsg(const std::string& visitorId, const std::string& /*text*/) {
    Publish<CNormalStringData>(MSG_ON_NEED_ATTENTION_MSG, visitorId);
}

void Listener::OnWorkSheetNotify(const std::string& oid, const std::string& woid, const std::string& text,
                                 bool overTime) {
    Publish<COnWorkSheetNotify>(MSG_ON_WORK_SHEET_NOTIFY, oid, woid, text, overTime);
}

void Listener::OnOutCallTaskNotify(const std::string& noticeId, const std::string& accepterId, int type,
                                   const std::string& text) {
    // The payload takes the text before the type, the reverse of this poster's parameters.
    Publish<COnOutCallTaskNotify>(MSG_ON_OUT_CALL_TASK_NOTIFY, noticeId, accepterId, text, type);
}

void Listener::OnChangeToWorkBenchPage(const std::string& notifyId, const std::string& accepterId,
                                       bool callBackRemind) {
    Publish<CChangeToWorkBenchPage>(MSG_CHANGE_TO_WORK_BENCH_PAGE, notifyId, accepterId, callBackRemind);
}

void Listener::OnWorkBenchNotify(const std::string& text, const std::string& notifyId,
                                 const std::string& accepterId) {
    Publish<CWorkBenchNotify>(MSG_WORK_BENCH_NOTIFY, text, notifyId, accepterId);
}

void Listener::OnQualityInspectionNotify(const std::string& text, const std::string& notifyId,
                                         const std::string& accepterId, const std::string& uniqueId,
                                         const std::string& prplType, const std::string& checkId) {
    Publish<CQualityInspectionNotify>(MSG_QUALITY_INSPECTION_NOTIFY, text, notifyId, accepterId, uniqueId,
                                      prplType, checkId);
}

void Listener::OnQualityInspectionNotifyClick(const std::string& notifyId, const std::string& accepterId,
                                              const std::string& uniqueId, const std::string& prplType,
                                              const std::string& checkId) {
    // The empty string fills the text position, so that notifyId to checkId land in the same
    // places as in OnQualityInspectionNotify and one payload class serves both events.
    Publish<CQualityInspectionNotify>(MSG_ON_QUALITY_INSPECTION_NOTIFY_CLICK, std::string(), notifyId,
                                      accepterId, uniqueId, prplType, checkId);
}

void Listener::OnNotifyCallcenterStatus(const std::string& status, bool flag) {
    // Flag and status change places here, because the payload's constructor starts with the flag.
    Publish<CHandleCallCenterStatus>(MSG_ON_NOTIFY_CALLCENTER_STATUS, flag, status);
}

void Listener::OnNotifyGetCallDetailInfo(const std::string& callRecordId, const std::string& callId) {
    Publish<COnNotifyGetCallDetailInfo>(MSG_ON_NOTIFY_GET_CALL_DETAIL_INFO, callRecordId, callId);
}

void Listener::OnMsg219(bool success, const std::string& text) {
    Publish<CNormalStringBoolData>(MSG_ID_219, text, success);
}

void Listener::OnSendVerCodeDoneInfo(const std::string& type, const std::string& telephone, bool success,
                                     const std::string& reply) {
    // The order is not that of the parameters: telephone moves from second to last. A call with
    // ("a", "b", true, "c") builds the payload from "a", true, "c", "b". Reply and telephone are
    // both strings, so exchanging them would compile unnoticed.
    Publish<CSendVerCodeDoneInfo>(MSG_SEND_VER_CODE_DONE_INFO, type, success, reply, telephone);
}

void Listener::OnCallBackRemindNotify(const std::string& callRecordId, const std::string& text) {
    Publish<CCallBackRemindNotify>(MSG_CALL_BACK_REMIND_NOTIFY, callRecordId, text);
}

void Listener::OnCallNotice(int kind, const std::string& text) {
    Publish<CCallNotice>(MSG_CALL_NOTICE, kind, text);
}

void Listener::OnInnerCallHangOffInfo(std::int32_t type, bool caller, const std::string& otherOperatorId) {
    Publish<CInnerCallHangOffInfo>(MSG_INNER_CALL_HANG_OFF_INFO, type, caller, otherOperatorId);
}

void Listener::OnInnerCallInfo(const CALL_ITEM_DETAIL_INFO& info) {
    Publish<CInnerCallInfo>(MSG_INNER_CALL_INFO, info);
}

void Listener::OnCallInner(const std::string& number) {
    Publish<COnCallInner>(MSG_ON_CALL_INNER, number);
}

void Listener::OnMsg231(const std::string& text) {
    // The argument goes in as the second text, so OnMsg231("abc") publishes "" and "abc".
    Publish<CNormalString2Data>(MSG_ID_231, std::string(), text);
}

void Listener::SetWorkOrderForChatCheck(std::function<bool()> check) {
    std::lock_guard<std::mutex> g(g_workOrderCheckLock);
    // Replaces the earlier check under the lock. A call to OnCreatedWorkorder that has already
    // taken its copy still runs the old one.
    g_workOrderForChat = std::move(check);
}

void Listener::OnCreatedWorkorder(const std::string& msgId, const std::string& callId, bool flag) {
    std::function<bool()> check;
    {
        std::lock_guard<std::mutex> g(g_workOrderCheckLock);
        // Copying under the lock and calling after its release lets the check run for long, or
        // install another check, without blocking others or deadlocking on the mutex, which is not
        // recursive.
        check = g_workOrderForChat;
    }
    // Calling an empty std::function throws std::bad_function_call, so this test has to come
    // before the call. The event is dropped with a warning.
    if (!check) {
        LOG_WARN("Listener::OnCreatedWorkorder", "abnormal return: no work-order-for-chat check installed");
        return;
    }
    // The check is asked again for each event. A check that says no drops the event silently,
    // unlike the missing check above, which is logged.
    if (!check()) return;
    Publish<CNormalString2BoolData>(MSG_ON_CREATED_WORKORDER, msgId, callId, flag);
}

void Listener::OnPushCardCompleteParam(const std::string& visitorId, const std::string& msgType,
                                       const std::string& answer) {
    // The event id does not follow the poster's name, so search for MSG_ON_SEND_CARD_COMPLETE when
    // looking for receivers.
    Publish<CPushCardCompleteParam>(MSG_ON_SEND_CARD_COMPLETE, visitorId, msgType, answer);
}

void Listener::OnAiAutoInputResultParam(const std::string& visitorId, const std::string& reqChatId, int kind,
                                        int status, int realStatus, const std::vector<std::string>& results) {
    Publish<CAiAutoInputResultParam>(MSG_AI_AUTO_INPUT_RESULT_PARAM, visitorId, reqChatId, kind, status,
                                     realStatus, results);
}

void Listener::OnAiTextCorrectOver(const std::string& visitorId, const std::string& serialNumber,
                                   const std::string& answer, bool success) {
    Publish<CTextCorrectInfo>(MSG_ON_AI_TEXT_CORRECT_OVER, visitorId, serialNumber, answer, success);
}

void Listener::OnAiSummaryRst(const ST_UPDATE_SUMMARY_PARAM& param) {
    Publish<CUpdateAiSummaryMsgParam>(MSG_ON_AI_SUMMARY_RST, param);
}

void Listener::OnImAckMsg(const ST_IM_ACK_MSG_PARAM& ack) {
    // The struct is taken apart and handed over as five values, status first, while OnAiSummaryRst
    // passes its struct whole. A field added to ST_IM_ACK_MSG_PARAM does not reach receivers until
    // it is added here and to CAckMsgParam.
    Publish<CAckMsgParam>(MSG_ON_IM_ACK_MSG, ack.status, ack.chatMsgId, ack.vid, ack.msgId, ack.errorMsg);
}

void Listener::OnVisitorAiAttentionNotify(const std::string& visitorId, const std::string& chatMsgId,
                                          std::int32_t kind, const std::string& tip,
                                          const std::string& opTip) {
    Publish<CAiAttentionNotify>(MSG_ON_VISITOR_AI_ATTENTION_NOTIFY, visitorId, chatMsgId, kind, tip, opTip);
}

// ---- Empty posters ----

void Listener::OnVideoChatForOperator(const std::string&, const std::string&, const std::string&) {}
// Parameters in this group are unnamed because none is read. To make one of these raise an event,
// it needs an event id and a payload class as well as a body.
void Listener::OnVisitorListChanged() {}
void Listener::OnCurVisitorUpdated() {}
void Listener::OnVisitorCurPageChanged(Quillmead::Vostrel::Visitor*, const std::string&) {}
void Listener::OnEndCoBrowser(Quillmead::Vostrel::Visitor*, int) {}
void Listener::OnCoBrowserChanged(const std::string&, bool, const std::string&) {}
void Listener::OnTrustfulVisitor(Quillmead::Vostrel::XvDownMessage*) {}
void Listener::OnTrustfulVisitorInfoUrl(Quillmead::Vostrel::XvDownMessage*) {}
void Listener::OnImAddFriendPromptAct0(const Quillmead::Vostrel::ImSrvAccount&) {}
void Listener::OnImAddFriendPromptAct1(const Quillmead::Vostrel::ImSrvAccount&) {}
void Listener::OnUndoNumber(const std::string&) {}
void Listener::OnUnReplyWeiboCount(const std::string&) {}
void Listener::OnRemoteForOperatorMsg(const std::string&, const std::string&) {}
void Listener::OnTollisGoodsInformation(const std::string&, int) {}
