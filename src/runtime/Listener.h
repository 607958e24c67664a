/*
 * Declares the interface through which the program raises its events, with the events of simple
 * shape held in macro tables. A row pairs a method name with an event id, and the same rows are
 * expanded into declarations here and into definitions in Listener.cpp, so one edit changes both.
 * Events with other values have methods declared singly. Data flows from caller to receivers,
 * except in two posters whose reference parameters bring a result back. A small interface covers
 * the Excel result, and a static setter installs the check that event 233 depends on.
 */
#pragma once
// The event posters. Listener is stateless: each poster wraps its arguments, in order, into its
// payload (built with its event id) and publishes it with CMsgCenter::SendMsg, so every receiver
// has run when the poster returns. Posters are meant for the user-interface thread: other threads
// bind a poster (by value or by pointer) with its arguments and hand it to dispatch_main.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "runtime/PayloadRecords.h"

// The view of the Excel up-command that the poster of MSG_UPLOAD_EXCEL_RST needs. The command
// class belongs to the protocol layer, above this one; it implements this interface so that the
// poster can read its result and free it (through the virtual destructor) without knowing it.
class IUploadExcelResult {
public:
    // OnUploadExcelRst deletes the command through a pointer to this interface, so without a
    // virtual destructor the implementing class would not be destroyed properly. The command must
    // come from new, since a default unique_ptr does the deleting.
    virtual ~IUploadExcelResult() = default;
    // Returned by value, so the text does not depend on the command's lifetime. ExcelKindFromType
    // compares it as a whole string; a value outside the five known ones still leads to an event,
    // with kind -1.
    virtual std::string GetExcelType() const = 0;      // "0" .. "4"
    // Only the exact text "2" yields export flag 0 in OnUploadExcelRst, so an empty string counts
    // as an export and yields 1.
    virtual std::string GetProcessType() const = 0;    // "2" import, anything else export
    // Read once, after the two type texts, and passed on whatever the success flag says.
    virtual std::string GetResultContent() const = 0;  // for an export the workbook's address
};

// Posters with one fixed payload class, as tables: X(poster, event id[, pointer type]).

// No arguments; a bare CData.
#define VOSTREL_LISTENER_BARE_POSTERS(X)                                                          \
    X(OnReloginSuccess, MSG_ON_RELOGIN_SUCCESS)                                                   \
    X(OnHeadMaskClick, MSG_ON_HEAD_MASK_CLICK)                                                    \
    X(OnMsg13, MSG_ID_13)                                                                         \
    X(OnFaqMaterialMsg, MSG_ON_FAQ_MATERIAL_MSG)                                                  \
    X(OnMessageLogging, MSG_ON_MESSAGE_LOGGING)                                                   \
    X(OnSendMsgClick, MSG_ON_SEND_MSG_CLICK)                                                      \
    X(OnVoiceChat, MSG_ON_VOICE_CHAT)                                                             \
    X(OnViewInstantMessage, MSG_ON_VIEW_INSTANT_MESSAGE)                                          \
    X(OnDealWithScreenCapture, MSG_ON_DEAL_WITH_SCREEN_CAPTURE)                                   \
    X(OnMsg31, MSG_ID_31)                                                                         \
    X(OnMsg50, MSG_ID_50)                                                                         \
    X(OnUpdateCurVisitorAssistantArea, MSG_UPDATE_CUR_VISITOR_ASSISTANT_AREA)                     \
    X(OnUpdateCurVisitorChatDisplay, MSG_UPDATE_CUR_VISITOR_CHAT_DISPLAY)                         \
    X(OnUpdateCurVisitorForChatDisplay, MSG_UPDATE_CUR_VISITOR_FOR_CHAT_DISPLAY)                  \
    X(OnUpdateCurVisitorForVisitorActivityArea, MSG_UPDATE_CUR_VISITOR_FOR_VISITOR_ACTIVITY_AREA) \
    X(OnMsg71, MSG_ID_71)                                                                         \
    X(OnUpdateCurVisitorForVisitorInfo, MSG_UPDATE_CUR_VISITOR_FOR_VISITOR_INFO)                  \
    X(OnMsg81, MSG_ID_81)                                                                         \
    X(OnMsg94, MSG_ID_94)                                                                         \
    X(OnCurTracingListChanged, MSG_ON_CUR_TRACING_LIST_CHANGED)                                   \
    X(OnCurOperatorStatusChanged, MSG_ON_CUR_OPERATOR_STATUS_CHANGED)                             \
    X(OnMsg106, MSG_ID_106)                                                                       \
    X(OnClientInfoMsg, MSG_ON_CLIENT_INFO_MSG)                                                    \
    X(OnMyDyAddButtonCompleted, MSG_ON_MY_DY_ADD_BUTTON_COMPLETED)                                \
    X(OnUpdateCurVisitorForNavigationBar, MSG_UPDATE_CUR_VISITOR_FOR_NAVIGATION_BAR)              \
    X(OnMsg133, MSG_ID_133)                                                                       \
    X(OnOptimizeClick, MSG_ON_OPTIMIZE_CLICK)                                                     \
    X(OnTitlebarRefreshClick, MSG_ON_TITLEBAR_REFRESH_CLICK)                                      \
    X(OnTitlebarCloseClick, MSG_ON_TITLEBAR_CLOSE_CLICK)                                          \
    X(OnTitlebarMinClick, MSG_ON_TITLEBAR_MIN_CLICK)                                              \
    X(OnWaitForEvalueChange, MSG_ON_WAIT_FOR_EVALUE_CHANGE)                                       \
    X(OnMsg149, MSG_ID_149)                                                                       \
    X(OnShowHideMainForm, MSG_ON_SHOW_HIDE_MAIN_FORM)                                             \
    X(OnMsg155, MSG_ID_155)                                                                       \
    X(OnMsg158, MSG_ID_158)                                                                       \
    X(OnUpdateVisitorInfoToUi, MSG_UPDATE_VISITOR_INFO_TO_UI)                                     \
    X(OnSaveAllConfig, MSG_SAVE_ALL_CONFIG)                                                       \
    X(OnMsg176, MSG_ID_176)                                                                       \
    X(OnMsg182, MSG_ID_182)                                                                       \
    X(OnMsg183, MSG_ID_183)                                                                       \
    X(OnMsg213, MSG_ID_213)                                                                       \
    X(OnHandleWorksheet, MSG_ON_HANDLE_WORKSHEET)                                                 \
    X(OnOperatorStatusInfo, MSG_ON_OPERATOR_STATUS_INFO)                                          \
    X(OnXhsCard, MSG_ON_XHS_CARD)                                                                 \
    X(OnMsg245, MSG_ON_CUR_VISITOR_CHANGED)                                                       \
    X(OnMsg247, MSG_ID_247)                                                                       \
    X(OnPersonalConfigMsg, MSG_ON_PERSONAL_CONFIG_MSG)

// One text; CNormalStringData.
#define VOSTREL_LISTENER_STRING_POSTERS(X)                                                   \
    X(OnChromePopupWindowClosed, MSG_ON_CHROME_POPUP_WINDOW_CLOSED)                          \
    X(OnShowZoomImg, MSG_ON_SHOW_ZOOM_IMG)                                                   \
    X(OnPicListPreview, MSG_ON_PIC_LIST_PREVIEW)                                             \
    X(OnFreshChatAndCallNumber, MSG_FRESH_CHAT_AND_CALL_NUMBER)                              \
    X(OnRefreshContactInfo, MSG_REFRESH_CONTACT_INFO)                                        \
    X(OnCurOperatorStatusChangedDescription, MSG_ON_CUR_OPERATOR_STATUS_CHANGED_DESCRIPTION) \
    X(OnSendVisitorMsgSuccess, MSG_ON_SEND_VISITOR_MSG_SUCCESS)                              \
    X(OnSendVisitorMsgFailed, MSG_ON_SEND_VISITOR_MSG_FAILED)                                \
    X(OnSendOperatorMsgSuccess, MSG_ON_SEND_OPERATOR_MSG_SUCCESS)                            \
    X(OnSendOperatorMsgFailed, MSG_ON_SEND_OPERATOR_MSG_FAILED)                              \
    X(OnUiSetChatAssistantActivePage, MSG_UI_SET_CHAT_ASSISTANT_ACTIVE_PAGE)                 \
    X(OnMainNavPageChange, MSG_ON_MAIN_NAV_PAGE_CHANGE)                                      \
    X(OnUiNotifyFaqSearch, MSG_UI_NOTIFY_FAQ_SEARCH)                                         \
    X(OnSetFontName, MSG_SET_FONT_NAME)                                                      \
    X(OnTitlebarWaitforChatClick, MSG_ON_TITLEBAR_WAITFOR_CHAT_CLICK)                        \
    X(OnTitlebarChatWithMeClick, MSG_ON_TITLEBAR_CHAT_WITH_ME_CLICK)                         \
    X(OnTitlebarTransferChatClick, MSG_ON_TITLEBAR_TRANSFER_CHAT_CLICK)                      \
    X(OnAnchorToMessage, MSG_ON_ANCHOR_TO_MESSAGE)                                           \
    X(OnCurVisitorChanged, MSG_ID_157)                                                       \
    X(OnVisitroeSearchChange, MSG_VISITROE_SEARCH_CHANGE)                                    \
    X(OnChangeToOutCallTaskPage, MSG_ON_CHANGE_TO_OUT_CALL_TASK_PAGE)                        \
    X(OnReplyMessage, MSG_ON_REPLY_MESSAGE)                                                  \
    X(OnSendThirdFum, MSG_ON_SEND_THIRD_FUM)                                                 \
    X(OnChangeToLeaveWordPage, MSG_ON_CHANGE_TO_LEAVE_WORD_PAGE)                             \
    X(OnFlodCallingModule, MSG_ON_FLOD_CALLING_MODULE)                                       \
    X(OnCallPhone, MSG_ON_CALL_PHONE)                                                        \
    X(OnAudioUrlClick, MSG_ON_AUDIO_URL_CLICK)                                               \
    X(OnLoadHeadFile, MSG_ON_LOAD_HEAD_FILE)                                                 \
    X(OnChangeCallRecordEvaluation, MSG_ON_CHANGE_CALL_RECORD_EVALUATION)                    \
    X(OnCallBack, MSG_ON_CALL_BACK)                                                          \
    X(OnChangeToCallRecordPage, MSG_ON_CHANGE_TO_CALL_RECORD_PAGE)                           \
    X(OnInnerCallIn, MSG_ON_INNER_CALL_IN)                                                   \
    X(OnOrderNotice, MSG_ON_ORDER_NOTICE)

// Two texts, in order; CNormalString2Data.
#define VOSTREL_LISTENER_STRING2_POSTERS(X)                                              \
    X(OnIaSwitchResponse, MSG_ON_IA_SWITCH_RESPONSE)                                     \
    X(OnCurChaterInstantMessage, MSG_ON_CUR_CHATER_INSTANT_MESSAGE)                      \
    X(OnSetOperatorStatusFailedRst, MSG_ON_SET_OPERATOR_STATUS_FAILED_RST)               \
    X(OnChangeCallStatusToChat, MSG_ON_CHANGE_CALL_STATUS_TO_CHAT)                       \
    X(OnUpdateVisitorHistoryForChatDisplay, MSG_UPDATE_VISITOR_HISTORY_FOR_CHAT_DISPLAY) \
    X(OnUiNotifyDomclickSearch, MSG_UI_NOTIFY_DOMCLICK_SEARCH)                           \
    X(OnChangeToWorkSheetPage, MSG_ON_CHANGE_TO_WORK_SHEET_PAGE)                         \
    X(OnVerificationCodeImage, MSG_ON_VERIFICATION_CODE_IMAGE)                           \
    X(OnChangeToCallCenterPage, MSG_ON_CHANGE_TO_CALL_CENTER_PAGE)                       \
    X(OnGetInnerCallInfo, MSG_ON_GET_INNER_CALL_INFO)                                    \
    X(OnQuotemsgToSrcMsg, MSG_ON_QUOTEMSG_TO_SRC_MSG)                                    \
    X(OnMsg237, MSG_ID_237)

// A text and a flag; CNormalStringBoolData.
#define VOSTREL_LISTENER_STRING_BOOL_POSTERS(X)                    \
    X(OnChangeToChatManagePage, MSG_ON_CHANGE_TO_CHAT_MANAGE_PAGE) \
    X(OnAiBeautifyOver, MSG_ON_AI_BEAUTIFY_OVER)

// One flag; CNormalBoolData.
#define VOSTREL_LISTENER_BOOL_POSTERS(X)                            \
    X(OnSetPanelVoiceVisible, MSG_SET_PANEL_VOICE_VISIBLE)          \
    X(OnFavorUploadDone, MSG_FAVOR_UPLOAD_DONE)                     \
    X(OnGroupFaqUploadDone, MSG_GROUP_FAQ_UPLOAD_DONE)              \
    X(OnPersonFaqUploadDone, MSG_PERSON_FAQ_UPLOAD_DONE)            \
    X(OnFaqUploadDone, MSG_FAQ_UPLOAD_DONE)                         \
    X(OnMsg86, MSG_ID_86)                                           \
    X(OnPanelDisplayModeVisible, MSG_ON_PANEL_DISPLAY_MODE_VISIBLE) \
    X(OnUiNotifyMsgSendEnabled, MSG_UI_NOTIFY_MSG_SEND_ENABLED)     \
    X(OnTitlebarMaxClick, MSG_ON_TITLEBAR_MAX_CLICK)                \
    X(OnExitApp, MSG_ON_EXIT_APP)                                   \
    X(OnMainformCanExit, MSG_ON_MAINFORM_CAN_EXIT)                  \
    X(OnMsg178, MSG_ID_178)                                         \
    X(OnWorkBenchRemind, MSG_ON_WORK_BENCH_REMIND)                  \
    X(OnMsg199, MSG_ID_199)                                         \
    X(OnAiInputSwitch, MSG_ON_AI_INPUT_SWITCH)

// One 32-bit number; CNormalIntData.
#define VOSTREL_LISTENER_INT_POSTERS(X)                       \
    X(OnUnreplyLeaveWordHint, MSG_ON_UNREPLY_LEAVE_WORD_HINT) \
    X(OnChangeViewMode, MSG_ON_CHANGE_VIEW_MODE)              \
    X(OnSetAppTrayIconIndex, MSG_ON_SET_APP_TRAY_ICON_INDEX)

// One object pointer of the given type; CNormalPtrData (see there for who owns the object).
#define VOSTREL_LISTENER_PTR_POSTERS(X)                                                                      \
    X(OnDownloadChanelPicCompleted, MSG_ON_DOWNLOAD_CHANEL_PIC_COMPLETED,                                    \
      Quillmead::Vostrel::DownloadChanelPic)                                                                 \
    X(OnDownloadNavigationIcoCompleted, MSG_ON_DOWNLOAD_NAVIGATION_ICO_COMPLETED,                            \
      Quillmead::Vostrel::DownloadNavigationIco)                                                             \
    X(OnActionViewInstantMessageUpdate, MSG_ON_ACTION_VIEW_INSTANT_MESSAGE_UPDATE, void)                     \
    X(OnSendMsgSet, MSG_ON_SEND_MSG_SET, void)                                                               \
    X(OnMyInviteRefused, MSG_ON_MY_INVITE_REFUSED, Quillmead::Vostrel::Visitor)                              \
    X(OnVisitorOffline, MSG_VISITOR_OFFLINE, Quillmead::Vostrel::Visitor)                                    \
    X(OnVisitorDestroyed, MSG_ON_VISITOR_DESTROYED, Quillmead::Vostrel::Visitor)                             \
    X(OnVisitorChattingWithMe, MSG_ON_VISITOR_CHATTING_WITH_ME, Quillmead::Vostrel::Visitor)                 \
    X(OnVisitorPropertyChanged, MSG_ON_VISITOR_PROPERTY_CHANGED, Quillmead::Vostrel::Visitor)                \
    X(OnFavorInfoComing, MSG_ON_FAVOR_INFO_COMING, Favor)                                                    \
    X(OnControlMainformFuctionByType, MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE, FunctionControl)              \
    X(OnFaqInfoComing, MSG_ON_FAQ_INFO_COMING, FAQ)                                                          \
    X(OnFufInfoComing, MSG_ON_FUF_INFO_COMING, FUF)                                                          \
    X(OnPersonFaqInfoComing, MSG_ON_PERSON_FAQ_INFO_COMING, PersonFAQ)                                       \
    X(OnMsg98, MSG_ID_98, GroupFAQ)                                                                          \
    X(OnMsg99, MSG_ID_99, FAQ)                                                                               \
    X(OnCannedUrlInfoComing, MSG_ON_CANNED_URL_INFO_COMING, CannedUrl)                                       \
    X(OnVisitingWeb, MSG_ON_VISITING_WEB, Quillmead::Vostrel::Visitor)                                       \
    X(OnAddVChatItem, MSG_ON_ADD_V_CHAT_ITEM, Quillmead::Vostrel::VChatItems)                                \
    X(OnDownloadStatusIcoCompleted, MSG_ON_DOWNLOAD_STATUS_ICO_COMPLETED,                                    \
      Quillmead::Vostrel::DownloadStatusIco)                                                                 \
    X(OnDownloadHeadshotCompleted, MSG_ON_DOWNLOAD_HEADSHOT_COMPLETED, Quillmead::Vostrel::DownloadHeadShot) \
    X(OnUnReadMsgCount, MSG_ON_UN_READ_MSG_COUNT, Quillmead::Vostrel::VChatItems)

// Has no data members, so any instance does the same work and copying one costs next to nothing.
// When a poster is bound by pointer, the instance has to live until the queued call has run, and
// so do objects passed to it as pointer arguments. Names are not a reliable key to the ids:
// OnCurVisitorChanged raises MSG_ID_157, while MSG_ON_CUR_VISITOR_CHANGED comes from OnMsg245, so
// look up the row.
class Listener {
public:
// The DECLARE macros ignore the id. It is in their parameter lists because the same rows also feed
// the DEFINE macros, which need it.
#define VOSTREL_DECLARE_BARE(name, id) void name();
// A char pointer given here turns into a temporary std::string that lives until the call returns,
// which covers the whole send. The pointer must not be null, because a std::string cannot be built
// from a null pointer.
#define VOSTREL_DECLARE_STRING(name, id) void name(const std::string& text);
// The compiler cannot tell the two texts apart, so what first and second mean is an agreement
// between caller and receivers for each event.
#define VOSTREL_DECLARE_STRING2(name, id) void name(const std::string& first, const std::string& second);
// Pointers and numbers convert to bool without a cast, so a string literal passed as the second
// argument compiles and means true.
#define VOSTREL_DECLARE_STRING_BOOL(name, id) void name(const std::string& text, bool flag);
#define VOSTREL_DECLARE_BOOL(name, id) void name(bool flag);
// The width is fixed at 32 bits. A 64-bit count passed in is narrowed by the implicit conversion,
// so the caller has to check its range first.
#define VOSTREL_DECLARE_INT(name, id) void name(std::int32_t value);
// The row's third argument becomes the parameter type, which makes the compiler reject a pointer
// to an unrelated class. Rows that name void accept any non-const object pointer and lose that
// check. A forward declaration of the type is enough, as only the address is used.
#define VOSTREL_DECLARE_PTR(name, id, type) void name(type* object);
    // To add an event of a known shape, give it an id and add a row to the matching table; the
    // declaration and the definition follow from it. A new shape needs a table, a DECLARE and a
    // DEFINE macro, and an expansion in both places. The helper macros are undefined below so that
    // they do not leak into files that include this header, while the tables stay visible.
    VOSTREL_LISTENER_BARE_POSTERS(VOSTREL_DECLARE_BARE)
    VOSTREL_LISTENER_STRING_POSTERS(VOSTREL_DECLARE_STRING)
    VOSTREL_LISTENER_STRING2_POSTERS(VOSTREL_DECLARE_STRING2)
    VOSTREL_LISTENER_STRING_BOOL_POSTERS(VOSTREL_DECLARE_STRING_BOOL)
    VOSTREL_LISTENER_BOOL_POSTERS(VOSTREL_DECLARE_BOOL)
    VOSTREL_LISTENER_INT_POSTERS(VOSTREL_DECLARE_INT)
    VOSTREL_LISTENER_PTR_POSTERS(VOSTREL_DECLARE_PTR)
#undef VOSTREL_DECLARE_BARE
#undef VOSTREL_DECLARE_STRING
#undef VOSTREL_DECLARE_STRING2
#undef VOSTREL_DECLARE_STRING_BOOL
#undef VOSTREL_DECLARE_BOOL
#undef VOSTREL_DECLARE_INT
#undef VOSTREL_DECLARE_PTR

    // ---- Posters with a payload of their own (event id in the comment) ----

    void OnSendChatAssistInfo(stChatAssist* request);          // 0; the payload takes the request over
    // The object must have been created with new, as a unique_ptr deletes it. It may already be
    // gone when the call returns, so read anything still needed from it beforehand. Null is
    // accepted and becomes an empty unique_ptr.
    void OnNetSpeedTestInfo(SendNetSpeed* speed);              // 1; the payload takes the object over
    void OnConnectionStatusInfo(EM_CONNECTION_STATUS status);  // 2
    // The size is a text here, while OnSetFontSize takes a float, so a caller that has a number
    // must format it first.
    void OnRichEditFontInfo(const std::string& size, const std::string& name);  // 3
    void OnOptoviSetFacade(int mode);                                           // 4
    void OnSetAutoCompleteType(int type, int count);                            // 12; E_AUTO_COMPLETE_TYPE
    // 21; nothing when the command is null; the command is not freed.
    void OnChatSubjectUploadDone(UploadChatSubject* command, std::int32_t result);
    // The four texts after operation have one type, so only their order keeps subType, name,
    // picUrl and iconType apart, both in the call and in the payload.
    void OnWechatChannelChange(int operation, const std::string& subType, const std::string& name,
                               const std::string& picUrl, const std::string& iconType);  // 32
    void OnEvaluateInfo(const std::string& visitorId, const std::string& msgId);         // 33
    void OnIaContentInfo(const std::string& visitorId);                                  // 34
    // The visitor goes to receivers as a raw pointer without a null check, and this call takes no
    // ownership of it.
    void OnIaSwitchInfo(Quillmead::Vostrel::Visitor* visitor, bool on);                  // 35
    void OnSendMediaReceiptRst(const ST_SEND_MEDIA_RECEIPT_PARAM& receipt);              // 43
    void OnSystemInfo(bool bubble, const std::string& type, const std::string& content, bool contact,
                      const std::string& copyText);                                    // 48
    void OnVisitorSendMsgToMe(const std::string& visitorId, const std::string& text);  // 54
    void OnVisitorWaitForChatting(const std::string& visitorId);                       // 55
    void OnUpdateWeiboMsgCount(std::int32_t count);                                    // 57
    void OnWithdrawMsgSuccess(const std::string& visitorId, const std::string& withdrawer,
                              const std::string& time,
                              const std::string& chatMsgId);  // 58
    // Neither pointer is tested for null and neither object is freed here; both have to stay valid
    // while the receivers run.
    void OnOperTransChatToMe(Quillmead::Vostrel::Operator* op, Quillmead::Vostrel::Visitor* visitor,
                             const std::string& reason);                                               // 59
    void OnMyTransferRefused(Quillmead::Vostrel::Visitor* visitor, const std::string& reason);         // 60
    // Carries no values besides the id, yet uses a payload class of its own instead of a bare
    // CData, which is why it is not in the first table.
    void OnOperatorListInfo();                                                                         // 76
    void OnHeadShotInfo(const std::string& url, const std::string& type);                              // 77
    void OnCustomStatusInfo(const StatusInfoList& list);                                               // 78
    void OnUpdateUserName(const std::string& cid, const std::string& phone, const std::string& name);  // 79
    void OnVisitorChattingWithOthers(Quillmead::Vostrel::Visitor* visitor,
                                     Quillmead::Vostrel::Operator* owner);                           // 82
    // number and show come from the caller and are not checked against entry, so keeping the three
    // consistent is the caller's task.
    void OnWaitForEvalueComing(Quillmead::Vostrel::TWaitForEvalue* entry, int number, bool show);    // 85
    // The amounts are published unchanged: no unit is converted and negative values pass. The
    // three parameters share one type and differ only by position.
    void OnFlowCapacityInfo(std::int64_t bnfc, std::int64_t tfc, std::int64_t cfc);                  // 87
    // show is an int, not a bool, and is passed on as the number given, so receivers may see
    // values other than 0 and 1.
    void OnAccountTypeInfo(int type, const std::string& name, int show, const std::string& notice);  // 88
    // No value of code is singled out: 0 and negative numbers are published like the rest.
    void OnOperatorMeLogout(int code, const std::string& text);                                      // 96
    void OnOperatorSendMsgToMe(const Quillmead::Vostrel::OpChatID& chatId, const std::string& senderId,
                               const std::string& body);    // 100
    void OnMyDyAddButton(const KDynamicWebPageInfo& info);  // 109
    // 111: maps the Excel kind, publishes, then frees the command; nothing when it is null.
    void OnUploadExcelRst(IUploadExcelResult* command, bool success);
    // 114; with a free function the payload owns the command until a receiver takes it.
    void OnSendFileToFileServerRst(SendFileToFileServer* command,
                                   void (*free)(SendFileToFileServer*) = nullptr);
    void OnFollowUpNumUpdate(const std::string& count, const std::string& urlKey,
                             const std::string& text);  // 115
    void OnPopupMenuCapture(int x, int y);              // 117; screen pixels
    // owner is untyped. This poster neither reads it nor records its class, so caller and
    // receivers have to agree on what it points to.
    void OnChangeMsgStatus(const std::string& msgId, int status, int chatKind, void* owner,
                           int value);                                                                  // 124
    // Takes the number as given: no lower or upper limit is applied, so zero and negative sizes
    // reach receivers too.
    void OnSetFontSize(float size);                                                                     // 135
    // Mode, font name and font height go out together in one event, so a receiver can apply them
    // in one step instead of combining several events.
    void OnUpdateBrowserDisplayMode(std::int32_t mode, const std::string& fontName, float fontHeight);  // 136
    // imageIndex is an input here, unlike in the op-frame variant below, where a receiver supplies
    // it.
    void OnAddRelatedCustomStatusInfoTray(const std::string& name, int imageIndex,
                                          const std::string& iconFile);  // 159
    // 160: a receiver writes the picture's image index into imageIndex during the call.
    void OnAddRelatedCustomStatusInfoOpFrame(bool hasPicture, std::int32_t& imageIndex,
                                             const std::string& statusCode, const std::string& name,
                                             const std::string& iconFile);
    // 161: a receiver fills iconFile and caption during the call.
    void OnChangeTrayIconStatusInfo(int status, std::string& iconFile, std::string& caption);
    void OnReaderMsg(const std::string& visitorId, const std::string& msgId,
                     const std::string& chatMsgId);  // 179
    // Two calls that differ only in text raise identical events.
    void OnNeedAttentionMsg(const std::string& visitorId,
                            const std::string& text);  // 181; the text is dropped
    void OnWorkSheetNotify(const std::string& oid, const std::string& woid, const std::string& text,
                           bool overTime);  // 184
    void OnOutCallTaskNotify(const std::string& noticeId, const std::string& accepterId, int type,
                             const std::string& text);  // 187
    void OnChangeToWorkBenchPage(const std::string& notifyId, const std::string& accepterId,
                                 bool callBackRemind);  // 194
    // The text comes first here and in OnQualityInspectionNotify, while in event 187 above it
    // comes last. All three arguments are strings, so a call with another order compiles and
    // delivers the values under the wrong names.
    void OnWorkBenchNotify(const std::string& text, const std::string& notifyId,
                           const std::string& accepterId);  // 198
    // The five arguments after text are the same ones the click poster below takes, so a caller
    // that keeps them can raise event 201 later for the same notice.
    void OnQualityInspectionNotify(const std::string& text, const std::string& notifyId,
                                   const std::string& accepterId, const std::string& uniqueId,
                                   const std::string& prplType,
                                   const std::string& checkId);  // 200
    // 201: the payload's text is empty, the five arguments follow it.
    void OnQualityInspectionNotifyClick(const std::string& notifyId, const std::string& accepterId,
                                        const std::string& uniqueId, const std::string& prplType,
                                        const std::string& checkId);
    void OnNotifyCallcenterStatus(const std::string& status, bool flag);                         // 207
    void OnNotifyGetCallDetailInfo(const std::string& callRecordId, const std::string& callId);  // 215
    // The flag comes first here but last in OnNotifyCallcenterStatus above. Mixing up the two
    // orders does not compile, because a bool does not convert to std::string.
    void OnMsg219(bool success, const std::string& text);                                        // 219
    // Both outcomes use this one event. Nothing is filtered on success, so receivers have to test
    // the flag before they interpret reply.
    void OnSendVerCodeDoneInfo(const std::string& type, const std::string& telephone, bool success,
                               const std::string& reply);                                             // 220
    void OnCallBackRemindNotify(const std::string& callRecordId, const std::string& text);            // 222
    // kind is not checked against a range, so a value that receivers do not know still raises the
    // event.
    void OnCallNotice(int kind, const std::string& text);                                             // 226
    // caller is a yes-or-no flag, not an id; the only id passed is otherOperatorId.
    void OnInnerCallHangOffInfo(std::int32_t type, bool caller, const std::string& otherOperatorId);  // 227
    void OnInnerCallInfo(const CALL_ITEM_DETAIL_INFO& info);                                          // 228
    void OnCallInner(const std::string& number);                                                      // 229
    void OnMsg231(const std::string& text);  // 231; first text empty, second the argument
    // 233; raised only while the work-order-for-chat check says yes (see SetWorkOrderForChatCheck).
    void OnCreatedWorkorder(const std::string& msgId, const std::string& callId, bool flag);
    void OnPushCardCompleteParam(const std::string& visitorId, const std::string& msgType,
                                 const std::string& answer);  // 238
    // An empty results list does not stop the event, so receivers have to test the size before
    // taking the first element. status and realStatus are passed separately and are not compared
    // here, so they may differ.
    void OnAiAutoInputResultParam(const std::string& visitorId, const std::string& reqChatId, int kind,
                                  int status, int realStatus,
                                  const std::vector<std::string>& results);  // 239
    // The event goes out with success false as well, and answer is then passed on as it is.
    // serialNumber lets a receiver match the outcome to a particular request.
    void OnAiTextCorrectOver(const std::string& visitorId, const std::string& serialNumber,
                             const std::string& answer, bool success);  // 242
    void OnAiSummaryRst(const ST_UPDATE_SUMMARY_PARAM& param);          // 244
    void OnImAckMsg(const ST_IM_ACK_MSG_PARAM& ack);                    // 249
    // tip and opTip are separate texts and neither is checked, so either may arrive empty.
    void OnVisitorAiAttentionNotify(const std::string& visitorId, const std::string& chatMsgId,
                                    std::int32_t kind, const std::string& tip,
                                    const std::string& opTip);  // 250

    // ---- Empty posters: bound and run like the others, they publish nothing ----

    void OnVideoChatForOperator(const std::string& visitorId, const std::string& videoUrl,
                                const std::string& elementId);
    // Calling this, or OnCurVisitorUpdated below, refreshes nothing by itself. A caller that wants
    // receivers to run has to use a poster that has an event id.
    void OnVisitorListChanged();
    void OnCurVisitorUpdated();
    void OnVisitorCurPageChanged(Quillmead::Vostrel::Visitor* visitor, const std::string& pageUrl);
    // The pointer is not dereferenced and endType is not looked at, so no argument changes the
    // outcome, a null visitor included.
    void OnEndCoBrowser(Quillmead::Vostrel::Visitor* visitor, int endType);
    void OnCoBrowserChanged(const std::string& text, bool flag, const std::string& visitorId);
    // Neither this poster nor OnTrustfulVisitorInfoUrl reads or releases the message, so passing
    // it here does not end the caller's duty to free it.
    void OnTrustfulVisitor(Quillmead::Vostrel::XvDownMessage* message);
    void OnTrustfulVisitorInfoUrl(Quillmead::Vostrel::XvDownMessage* message);
    // The account is taken by reference so this layer needs no definition of it; a bound call
    // holds (and releases) its own copy.
    void OnImAddFriendPromptAct0(const Quillmead::Vostrel::ImSrvAccount& account);
    // A reference to an incomplete type is enough while the body does not use the account. A body
    // that read its fields would need the full definition included in Listener.cpp.
    void OnImAddFriendPromptAct1(const Quillmead::Vostrel::ImSrvAccount& account);
    void OnUndoNumber(const std::string& text);
    void OnUnReplyWeiboCount(const std::string& text);
    void OnRemoteForOperatorMsg(const std::string& visitorId, const std::string& type);
    // Both arguments are dropped, so no value of openFlag makes this call open or announce the
    // url.
    void OnTollisGoodsInformation(const std::string& url, int openFlag);

    // ---- Helpers ----

    // Workbook kind of an Excel type: "0" 0, "1" 2, "2" 3, "3" 1, "4" 4; -1 for anything else.
    static int ExcelKindFromType(const std::string& excelType);
    // The business agent installs its work-order-for-chat check here; until then event 233 is
    // not raised. An empty function removes the check.
    static void SetWorkOrderForChatCheck(std::function<bool()> check);
};
