#pragma once
// Event payloads. Each derives CData and is built with its event id first, then its fields in the
// order given; fields are public. Receivers cast the shared CData down with
// std::dynamic_pointer_cast and ignore an empty result. Raw pointers in payloads are non-owning
// views unless a class says otherwise; a receiver keeps no payload after Notify returns.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/MsgCenter.h"
#include "runtime/MsgId.h"
#include "runtime/PayloadRecords.h"

// ================================ Generic payloads ================================

class CNormalBoolData : public CData {
public:
    CNormalBoolData(int id, bool value) : CData(id), m_bValue(value) {}
    ~CNormalBoolData() override;
    bool m_bValue;
};

class CNormalIntData : public CData {
public:
    CNormalIntData(int id, std::int32_t value) : CData(id), m_nValue(value) {}
    ~CNormalIntData() override;
    std::int32_t m_nValue;
};

class CNormalFloatData : public CData {
public:
    CNormalFloatData(int id, float value) : CData(id), m_fValue(value) {}
    ~CNormalFloatData() override;
    float m_fValue;
};

class CNormalStringData : public CData {
public:
    CNormalStringData(int id, std::string value) : CData(id), m_strValue(std::move(value)) {}
    ~CNormalStringData() override;
    std::string m_strValue;
};

class CNormalString2Data : public CData {
public:
    CNormalString2Data(int id, std::string first, std::string second)
        : CData(id), m_strFirst(std::move(first)), m_strSecond(std::move(second)) {}
    ~CNormalString2Data() override;
    std::string m_strFirst;
    std::string m_strSecond;
};

class CNormalStringBoolData : public CData {
public:
    CNormalStringBoolData(int id, std::string value, bool flag)
        : CData(id), m_strValue(std::move(value)), m_bValue(flag) {}
    ~CNormalStringBoolData() override;
    std::string m_strValue;
    bool m_bValue;
};

class CNormalString2BoolData : public CData {
public:
    CNormalString2BoolData(int id, std::string first, std::string second, bool flag)
        : CData(id), m_strFirst(std::move(first)), m_strSecond(std::move(second)), m_bValue(flag) {}
    ~CNormalString2BoolData() override;
    std::string m_strFirst;
    std::string m_strSecond;
    bool m_bValue;
};

// One untyped object pointer, never owned by the payload. Who owns the object depends on the
// event: the finished download tasks of 9, 10, 150 and 151 are taken over and deleted by the
// receiving window; the FunctionControl of 90 is not taken over by the poster; visitors, chats
// and lists always belong to the business agent.
class CNormalPtrData : public CData {
public:
    CNormalPtrData(int id, void* data) : CData(id), m_pData(data) {}
    ~CNormalPtrData() override;
    void* m_pData;
};

class CNormalPtr2Data : public CData {
public:
    CNormalPtr2Data(int id, void* first, void* second) : CData(id), m_pFirst(first), m_pSecond(second) {}
    ~CNormalPtr2Data() override;
    void* m_pFirst;
    void* m_pSecond;
};

// One screen point in pixels.
class CNormalPointData : public CData {
public:
    CNormalPointData(int id, int x, int y) : CData(id), m_nX(x), m_nY(y) {}
    ~CNormalPointData() override;
    int m_nX;
    int m_nY;
};

// An int, a pointer and a text; each event uses the members it needs: 60 the pointer (Visitor*)
// and the text (reason), 96 the int (logout code) and the text, 44 the int (flag) and the text
// (message id).
class CNormalData : public CData {
public:
    CNormalData(int id, int value, void* data, std::string text)
        : CData(id), m_nValue(value), m_pData(data), m_strValue(std::move(text)) {}
    CNormalData(int id, void* data, std::string text) : CNormalData(id, 0, data, std::move(text)) {}
    CNormalData(int id, int value, std::string text) : CNormalData(id, value, nullptr, std::move(text)) {}
    ~CNormalData() override;
    int m_nValue;
    void* m_pData;
    std::string m_strValue;
};

// ================================ Event-specific payloads ================================

// 0: owns the request; destroying the payload frees it with its texts, never the knowledge item.
class CListenerSendChatAssistInfo : public CData {
public:
    CListenerSendChatAssistInfo(int id, std::unique_ptr<stChatAssist> request)
        : CData(id), m_pChatAssist(std::move(request)) {}
    ~CListenerSendChatAssistInfo() override;
    std::unique_ptr<stChatAssist> m_pChatAssist;
};

// 1: owns the measurement and frees it with itself.
class CListenerNetSpeedTestInfo : public CData {
public:
    CListenerNetSpeedTestInfo(int id, std::unique_ptr<SendNetSpeed> speed)
        : CData(id), m_pNetSpeed(std::move(speed)) {}
    ~CListenerNetSpeedTestInfo() override;
    std::unique_ptr<SendNetSpeed> m_pNetSpeed;
};

// 2
class CConnectionStatusInfo : public CData {
public:
    CConnectionStatusInfo(int id, EM_CONNECTION_STATUS status) : CData(id), m_eStatus(status) {}
    ~CConnectionStatusInfo() override;
    EM_CONNECTION_STATUS m_eStatus;
};

// 3: one of the two texts is set.
class CRichEditFontInfo : public CData {
public:
    CRichEditFontInfo(int id, std::string size, std::string name)
        : CData(id), m_strSize(std::move(size)), m_strName(std::move(name)) {}
    ~CRichEditFontInfo() override;
    std::string m_strSize;
    std::string m_strName;
};

// 4
class CSetFacadeInfo : public CData {
public:
    CSetFacadeInfo(int id, int mode) : CData(id), m_nMode(mode) {}
    ~CSetFacadeInfo() override;
    int m_nMode;  // display mode (layout 0 or 1)
};

// 12
class CSetAutoCompleteType : public CData {
public:
    CSetAutoCompleteType(int id, int type, int count) : CData(id), m_nType(type), m_nCount(count) {}
    ~CSetAutoCompleteType() override;
    int m_nType;   // E_AUTO_COMPLETE_TYPE
    int m_nCount;  // count of leading characters (search length limit)
};

// 21: the finished upload command is referenced, not owned.
class CUploadChatSubject : public CData {
public:
    CUploadChatSubject(int id, UploadChatSubject* command, std::int32_t result)
        : CData(id), m_pCommand(command), m_nResult(result) {}
    ~CUploadChatSubject() override;
    UploadChatSubject* m_pCommand;
    std::int32_t m_nResult;  // >= 1 success, -2 a text too long, anything else failure
};

// 32
class CWechatChannelChange : public CData {
public:
    CWechatChannelChange(int id, int operation, std::string subType, std::string name, std::string picUrl,
                         std::string iconType)
        : CData(id),
          m_nOperation(operation),
          m_strSubType(std::move(subType)),
          m_strName(std::move(name)),
          m_strPicUrl(std::move(picUrl)),
          m_strIconType(std::move(iconType)) {}
    ~CWechatChannelChange() override;
    int m_nOperation;
    std::string m_strSubType;  // channel flag
    std::string m_strName;
    std::string m_strPicUrl;    // icon address
    std::string m_strIconType;  // icon file type
};

// 33
class CEvaluateInfo : public CData {
public:
    CEvaluateInfo(int id, std::string visitorId, std::string msgId)
        : CData(id), m_strVisitorId(std::move(visitorId)), m_strMsgId(std::move(msgId)) {}
    ~CEvaluateInfo() override;
    std::string m_strVisitorId;
    std::string m_strMsgId;  // the evaluated chat's id
};

// 34
class CIAContentInfo : public CData {
public:
    CIAContentInfo(int id, std::string visitorId) : CData(id), m_strVisitorId(std::move(visitorId)) {}
    ~CIAContentInfo() override;
    std::string m_strVisitorId;
};

// 35
class CIASwitchInfo : public CData {
public:
    CIASwitchInfo(int id, Quillmead::Vostrel::Visitor* visitor, bool on)
        : CData(id), m_pVisitor(visitor), m_bValue(on) {}
    ~CIASwitchInfo() override;
    Quillmead::Vostrel::Visitor* m_pVisitor;  // may be null
    bool m_bValue;
};

// 43: a copy of the receipt.
class CSendMdiaReceipt : public CData {
public:
    CSendMdiaReceipt(int id, ST_SEND_MEDIA_RECEIPT_PARAM receipt)
        : CData(id), m_stParam(std::move(receipt)) {}
    ~CSendMdiaReceipt() override;
    ST_SEND_MEDIA_RECEIPT_PARAM m_stParam;
};

// 48: in the producer's order. The bubble flag is false for level-0 messages; the type is the
// form code ("puc", "lcn", "mg", ...); the contact flag is the message's cats flag; the copy
// text (the chat record id to copy) is set for level 0 only.
class CSystemInfo : public CData {
public:
    CSystemInfo(int id, bool bubble, std::string type, std::string content, bool contact,
                std::string copyText)
        : CData(id),
          m_bBubble(bubble),
          m_strType(std::move(type)),
          m_strContent(std::move(content)),
          m_bContact(contact),
          m_strCopyText(std::move(copyText)) {}
    ~CSystemInfo() override;
    bool m_bBubble;
    std::string m_strType;
    std::string m_strContent;
    bool m_bContact;
    std::string m_strCopyText;
};

// 54
class CVisitorSendMsgToMe : public CData {
public:
    CVisitorSendMsgToMe(int id, std::string visitorId, std::string text)
        : CData(id), m_strVisitorId(std::move(visitorId)), m_strText(std::move(text)) {}
    ~CVisitorSendMsgToMe() override;
    std::string m_strVisitorId;
    std::string m_strText;
};

// 55
class CVisitorWaitForChattingInfo : public CData {
public:
    CVisitorWaitForChattingInfo(int id, std::string visitorId)
        : CData(id), m_strVisitorId(std::move(visitorId)) {}
    ~CVisitorWaitForChattingInfo() override;
    std::string m_strVisitorId;
};

// 57
class CWeiboMsgCount : public CData {
public:
    CWeiboMsgCount(int id, std::int32_t count) : CData(id), m_nCount(count) {}
    ~CWeiboMsgCount() override;
    std::int32_t m_nCount;
};

// 58
class CWithdrawMessageSuccess : public CData {
public:
    CWithdrawMessageSuccess(int id, std::string visitorId, std::string withdrawer, std::string time,
                            std::string chatMsgId)
        : CData(id),
          m_strVisitorId(std::move(visitorId)),
          m_strWithdrawer(std::move(withdrawer)),
          m_strTime(std::move(time)),
          m_strChatMsgId(std::move(chatMsgId)) {}
    ~CWithdrawMessageSuccess() override;
    std::string m_strVisitorId;
    std::string m_strWithdrawer;  // name of who withdrew
    std::string m_strTime;
    std::string m_strChatMsgId;
};

// 59
class COperatorTransferChatToMeData : public CData {
public:
    COperatorTransferChatToMeData(int id, Quillmead::Vostrel::Operator* op,
                                  Quillmead::Vostrel::Visitor* visitor, std::string reason)
        : CData(id), m_pOperator(op), m_pVisitor(visitor), m_strReason(std::move(reason)) {}
    ~COperatorTransferChatToMeData() override;
    Quillmead::Vostrel::Operator* m_pOperator;  // the offering operator
    Quillmead::Vostrel::Visitor* m_pVisitor;
    std::string m_strReason;
};

// 76: no fields; receivers test the class and read the list from the business agent.
class COperatorListInfo : public CData {
public:
    explicit COperatorListInfo(int id) : CData(id) {}
    ~COperatorListInfo() override;
};

// 77
class CHeadShotInfo : public CData {
public:
    CHeadShotInfo(int id, std::string url, std::string type)
        : CData(id), m_strUrl(std::move(url)), m_strType(std::move(type)) {}
    ~CHeadShotInfo() override;
    std::string m_strUrl;
    std::string m_strType;  // picture type (file extension)
};

// 78: copies of the records, owned by the payload: any number of receivers may read them, and
// none has to free them.
class CCustomStatusInfo : public CData {
public:
    // Copies every record the list names (null entries are skipped).
    CCustomStatusInfo(int id, const StatusInfoList& list);
    ~CCustomStatusInfo() override;
    std::vector<StatusInfo> m_lstStatus;
};

// 79
class COnUpdateUserName : public CData {
public:
    COnUpdateUserName(int id, std::string cid, std::string phone, std::string name)
        : CData(id), m_strCid(std::move(cid)), m_strPhone(std::move(phone)), m_strName(std::move(name)) {}
    ~COnUpdateUserName() override;
    std::string m_strCid;
    std::string m_strPhone;  // "ph"
    std::string m_strName;
};

// 85: the entry is referenced (the evaluation window works on the listed entry itself).
class COnWaitForEvalueComing : public CData {
public:
    COnWaitForEvalueComing(int id, Quillmead::Vostrel::TWaitForEvalue* entry, int number, bool show)
        : CData(id), m_pEntry(entry), m_nNumber(number), m_bShow(show) {}
    ~COnWaitForEvalueComing() override;
    Quillmead::Vostrel::TWaitForEvalue* m_pEntry;
    int m_nNumber;
    bool m_bShow;  // open the evaluation window at once
};

// 87
class COnFlowCapacityInfo : public CData {
public:
    COnFlowCapacityInfo(int id, std::int64_t bnfc, std::int64_t tfc, std::int64_t cfc)
        : CData(id), m_nBnfc(bnfc), m_nTfc(tfc), m_nCfc(cfc) {}
    ~COnFlowCapacityInfo() override;
    std::int64_t m_nBnfc;
    std::int64_t m_nTfc;
    std::int64_t m_nCfc;
};

// 88
class COnAccountTypeInfo : public CData {
public:
    COnAccountTypeInfo(int id, int type, std::string name, int show, std::string notice)
        : CData(id),
          m_nType(type),
          m_strName(std::move(name)),
          m_nShow(show),
          m_strNotice(std::move(notice)) {}
    ~COnAccountTypeInfo() override;
    int m_nType;
    std::string m_strName;
    int m_nShow;  // 0 show, 1 hide
    std::string m_strNotice;
};

// 100
class COperatorSendMsgToMe : public CData {
public:
    COperatorSendMsgToMe(int id, Quillmead::Vostrel::OpChatID chatId, std::string senderId, std::string body)
        : CData(id),
          m_chatId(std::move(chatId)),
          m_strSenderId(std::move(senderId)),
          m_strBody(std::move(body)) {}
    ~COperatorSendMsgToMe() override;
    Quillmead::Vostrel::OpChatID m_chatId;
    std::string m_strSenderId;
    std::string m_strBody;
};

// 109: a copy of the page record.
class CmyDyAddButton : public CData {
public:
    CmyDyAddButton(int id, KDynamicWebPageInfo info) : CData(id), m_info(std::move(info)) {}
    ~CmyDyAddButton() override;
    KDynamicWebPageInfo m_info;
};

// 111, 112, 113
class CUploadExcel : public CData {
public:
    CUploadExcel(int id, int kind, int exportFlag, bool success, std::string result)
        : CData(id),
          m_nKind(kind),
          m_nExport(exportFlag),
          m_bSuccess(success),
          m_strResult(std::move(result)) {}
    ~CUploadExcel() override;
    // 0 company, 1 group, 2 personal canned replies; 3 company, 4 group business subjects;
    // -1 for an Excel type the client does not know.
    int m_nKind;
    int m_nExport;  // 0 import, 1 export
    bool m_bSuccess;
    std::string m_strResult;  // for an export the address of the workbook
};

// 114: the receiver that takes the upload command over sets m_pCommand to null; a command
// nobody took goes with the payload through the publisher's free function (none: not owned).
class CSendFileToFileServerRst : public CData {
public:
    using Free = void (*)(SendFileToFileServer*);
    CSendFileToFileServerRst(int id, SendFileToFileServer* command, Free free = nullptr)
        : CData(id), m_pCommand(command), m_free(free) {}
    ~CSendFileToFileServerRst() override;
    SendFileToFileServer* m_pCommand;

private:
    Free m_free;
};

// 115
class CFollowUpNumUpdateData : public CData {
public:
    CFollowUpNumUpdateData(int id, std::string count, std::string urlKey, std::string text)
        : CData(id),
          m_strCount(std::move(count)),
          m_strUrlKey(std::move(urlKey)),
          m_strText(std::move(text)) {}
    ~CFollowUpNumUpdateData() override;
    std::string m_strCount;  // decimal
    std::string m_strUrlKey;
    std::string m_strText;
};

// 124
class CChangeMsgStatusData : public CData {
public:
    CChangeMsgStatusData(int id, std::string msgId, int status, int chatKind, void* owner, int value)
        : CData(id),
          m_strMsgId(std::move(msgId)),
          m_nStatus(status),
          m_nChatKind(chatKind),
          m_pOwner(owner),
          m_nValue(value) {}
    ~CChangeMsgStatusData() override;
    std::string m_strMsgId;
    int m_nStatus;    // 0 sending, 1 success, 2 failed, 3 failed and resendable
    int m_nChatKind;  // 0: m_pOwner is a Visitor*, 1: an OChatItems*
    void* m_pOwner;
    int m_nValue;
};

// 136
class CUpdateBrowserDisplayModeData : public CData {
public:
    CUpdateBrowserDisplayModeData(int id, std::int32_t mode, std::string fontName, float fontHeight)
        : CData(id), m_nMode(mode), m_strFontName(std::move(fontName)), m_fFontHeight(fontHeight) {}
    ~CUpdateBrowserDisplayModeData() override;
    std::int32_t m_nMode;  // BrowserDisplayMode 0 or 1
    std::string m_strFontName;
    float m_fFontHeight;  // negative: character height in pixels
};

// 159
class CAddTrayCustomStatusInfoData : public CData {
public:
    CAddTrayCustomStatusInfoData(int id, std::string name, int imageIndex, std::string iconFile)
        : CData(id),
          m_strName(std::move(name)),
          m_nImageIndex(imageIndex),
          m_strIconFile(std::move(iconFile)) {}
    ~CAddTrayCustomStatusInfoData() override;
    std::string m_strName;
    int m_nImageIndex;
    std::string m_strIconFile;
};

// 160: the receiver writes the picture's image index into the result slot during the send.
// The sender passes (flag, slot, status code, name, file) and the operator chat frame reads the
// name as the picture's key and the code as the status; the fields follow the sender's order and
// are read by name, so both sides agree whatever order a reader lists them in.
class CAddOpFrameCustomStatusInfoData : public CData {
public:
    CAddOpFrameCustomStatusInfoData(int id, bool hasPicture, std::int32_t* imageIndex, std::string statusCode,
                                    std::string name, std::string iconFile)
        : CData(id),
          m_bHasPicture(hasPicture),
          m_pImageIndex(imageIndex),
          m_strStatusCode(std::move(statusCode)),
          m_strName(std::move(name)),
          m_strIconFile(std::move(iconFile)) {}
    ~CAddOpFrameCustomStatusInfoData() override;
    bool m_bHasPicture;
    std::int32_t* m_pImageIndex;  // result slot; null once the send has returned
    std::string m_strStatusCode;  // decimal
    std::string m_strName;
    std::string m_strIconFile;
};

// 161: the receiver fills the two texts during the send.
class CChangeTrayIconStatusInfoData : public CData {
public:
    CChangeTrayIconStatusInfoData(int id, int status, std::string* iconFile, std::string* caption)
        : CData(id), m_nStatus(status), m_pIconFile(iconFile), m_pCaption(caption) {}
    ~CChangeTrayIconStatusInfoData() override;
    int m_nStatus;
    std::string* m_pIconFile;  // result slots; null once the send has returned
    std::string* m_pCaption;
};

// 179
class CReadMsgNotify : public CData {
public:
    CReadMsgNotify(int id, std::string visitorId, std::string msgId, std::string chatMsgId)
        : CData(id),
          m_strVisitorId(std::move(visitorId)),
          m_strMsgId(std::move(msgId)),
          m_strChatMsgId(std::move(chatMsgId)) {}
    ~CReadMsgNotify() override;
    std::string m_strVisitorId;
    std::string m_strMsgId;
    std::string m_strChatMsgId;
};

// 184
class COnWorkSheetNotify : public CData {
public:
    COnWorkSheetNotify(int id, std::string oid, std::string woid, std::string text, bool overTime)
        : CData(id),
          m_strOid(std::move(oid)),
          m_strWoid(std::move(woid)),
          m_strText(std::move(text)),
          m_bOverTime(overTime) {}
    ~COnWorkSheetNotify() override;
    std::string m_strOid;
    std::string m_strWoid;
    std::string m_strText;
    bool m_bOverTime;
};

// 187
class COnOutCallTaskNotify : public CData {
public:
    COnOutCallTaskNotify(int id, std::string noticeId, std::string accepterId, std::string text, int type)
        : CData(id),
          m_strNoticeId(std::move(noticeId)),
          m_strAccepterId(std::move(accepterId)),
          m_strText(std::move(text)),
          m_nType(type) {}
    ~COnOutCallTaskNotify() override;
    std::string m_strNoticeId;
    std::string m_strAccepterId;
    std::string m_strText;
    int m_nType;  // notifyType; -1 when the attribute was no number
};

// 194
class CChangeToWorkBenchPage : public CData {
public:
    CChangeToWorkBenchPage(int id, std::string notifyId, std::string accepterId, bool callBackRemind)
        : CData(id),
          m_strNotifyId(std::move(notifyId)),
          m_strAccepterId(std::move(accepterId)),
          m_bCallBackRemind(callBackRemind) {}
    ~CChangeToWorkBenchPage() override;
    std::string m_strNotifyId;
    std::string m_strAccepterId;
    bool m_bCallBackRemind;
};

// 198
class CWorkBenchNotify : public CData {
public:
    CWorkBenchNotify(int id, std::string text, std::string notifyId, std::string accepterId)
        : CData(id),
          m_strText(std::move(text)),
          m_strNotifyId(std::move(notifyId)),
          m_strAccepterId(std::move(accepterId)) {}
    ~CWorkBenchNotify() override;
    std::string m_strText;
    std::string m_strNotifyId;
    std::string m_strAccepterId;
};

// 200, 201 (201 leaves the text empty)
class CQualityInspectionNotify : public CData {
public:
    CQualityInspectionNotify(int id, std::string text, std::string notifyId, std::string accepterId,
                             std::string uniqueId, std::string prplType, std::string checkId)
        : CData(id),
          m_strText(std::move(text)),
          m_strNotifyId(std::move(notifyId)),
          m_strAccepterId(std::move(accepterId)),
          m_strUniqueId(std::move(uniqueId)),
          m_strPrplType(std::move(prplType)),
          m_strCheckId(std::move(checkId)) {}
    ~CQualityInspectionNotify() override;
    std::string m_strText;
    std::string m_strNotifyId;
    std::string m_strAccepterId;
    std::string m_strUniqueId;
    std::string m_strPrplType;
    std::string m_strCheckId;
};

// 207
class CHandleCallCenterStatus : public CData {
public:
    CHandleCallCenterStatus(int id, bool flag, std::string status)
        : CData(id), m_bFlag(flag), m_strStatus(std::move(status)) {}
    ~CHandleCallCenterStatus() override;
    bool m_bFlag;  // no call ringing, connected or dialled: the operator may change status
    std::string m_strStatus;
};

// 215
class COnNotifyGetCallDetailInfo : public CData {
public:
    COnNotifyGetCallDetailInfo(int id, std::string callRecordId, std::string callId)
        : CData(id), m_strCallRecordId(std::move(callRecordId)), m_strCallId(std::move(callId)) {}
    ~COnNotifyGetCallDetailInfo() override;
    std::string m_strCallRecordId;
    std::string m_strCallId;
};

// 220
class CSendVerCodeDoneInfo : public CData {
public:
    CSendVerCodeDoneInfo(int id, std::string type, bool success, std::string reply, std::string telephone)
        : CData(id),
          m_strType(std::move(type)),
          m_bSuccess(success),
          m_strReply(std::move(reply)),
          m_strTelephone(std::move(telephone)) {}
    ~CSendVerCodeDoneInfo() override;
    std::string m_strType;  // "0" code request, "1" code check
    bool m_bSuccess;
    std::string m_strReply;  // the service's JSON answer
    std::string m_strTelephone;
};

// 222
class CCallBackRemindNotify : public CData {
public:
    CCallBackRemindNotify(int id, std::string callRecordId, std::string text)
        : CData(id), m_strCallRecordId(std::move(callRecordId)), m_strText(std::move(text)) {}
    ~CCallBackRemindNotify() override;
    std::string m_strCallRecordId;  // "innerId"
    std::string m_strText;
};

// 226
class CCallNotice : public CData {
public:
    CCallNotice(int id, int kind, std::string text) : CData(id), m_nKind(kind), m_strText(std::move(text)) {}
    ~CCallNotice() override;
    int m_nKind;  // 0 a passing notice, 1 a notice offering to log in
    std::string m_strText;
};

// 227
class CInnerCallHangOffInfo : public CData {
public:
    CInnerCallHangOffInfo(int id, std::int32_t type, bool caller, std::string otherOperatorId)
        : CData(id), m_nType(type), m_bCaller(caller), m_strOtherOperatorId(std::move(otherOperatorId)) {}
    ~CInnerCallHangOffInfo() override;
    std::int32_t m_nType;  // INNER_CALL_HANG_OFF_TYPE
    bool m_bCaller;        // this operator placed the call
    std::string m_strOtherOperatorId;
};

// 228: a copy of the call details.
class CInnerCallInfo : public CData {
public:
    CInnerCallInfo(int id, CALL_ITEM_DETAIL_INFO info) : CData(id), m_info(std::move(info)) {}
    ~CInnerCallInfo() override;
    CALL_ITEM_DETAIL_INFO m_info;
};

// 229
class COnCallInner : public CData {
public:
    COnCallInner(int id, std::string number) : CData(id), m_strNumber(std::move(number)) {}
    ~COnCallInner() override;
    std::string m_strNumber;  // call-center (seat) number of the operator to call
};

// 238
class CPushCardCompleteParam : public CData {
public:
    CPushCardCompleteParam(int id, std::string visitorId, std::string msgType, std::string answer)
        : CData(id),
          m_strVisitorId(std::move(visitorId)),
          m_strMsgType(std::move(msgType)),
          m_strAnswer(std::move(answer)) {}
    ~CPushCardCompleteParam() override;
    std::string m_strVisitorId;
    std::string m_strMsgType;  // the jsonMsgType pushed
    std::string m_strAnswer;   // the service's whole answer; empty when none came
};

// 239
class CAiAutoInputResultParam : public CData {
public:
    CAiAutoInputResultParam(int id, std::string visitorId, std::string reqChatId, int kind, int status,
                            int realStatus, std::vector<std::string> results)
        : CData(id),
          m_strVisitorId(std::move(visitorId)),
          m_strReqChatId(std::move(reqChatId)),
          m_nKind(kind),
          m_nStatus(status),
          m_nRealStatus(realStatus),
          m_lstResult(std::move(results)) {}
    ~CAiAutoInputResultParam() override;
    std::string m_strVisitorId;
    std::string m_strReqChatId;
    int m_nKind;        // AI_REQ_TYPE
    int m_nStatus;      // 1 ok, 2 in progress, 3 and 4 error
    int m_nRealStatus;  // AUTO_INPUT_RET_STATUS
    std::vector<std::string> m_lstResult;
};

// 242
class CTextCorrectInfo : public CData {
public:
    CTextCorrectInfo(int id, std::string visitorId, std::string serialNumber, std::string answer,
                     bool success)
        : CData(id),
          m_strVisitorId(std::move(visitorId)),
          m_strSerialNumber(std::move(serialNumber)),
          m_strAnswer(std::move(answer)),
          m_bSuccess(success) {}
    ~CTextCorrectInfo() override;
    std::string m_strVisitorId;
    std::string m_strSerialNumber;
    std::string m_strAnswer;
    bool m_bSuccess;
};

// 244: a copy of the summary record.
class CUpdateAiSummaryMsgParam : public CData {
public:
    CUpdateAiSummaryMsgParam(int id, ST_UPDATE_SUMMARY_PARAM param)
        : CData(id), m_stParam(std::move(param)) {}
    ~CUpdateAiSummaryMsgParam() override;
    ST_UPDATE_SUMMARY_PARAM m_stParam;
};

// 249
class CAckMsgParam : public CData {
public:
    CAckMsgParam(int id, std::string status, std::string chatMsgId, std::string visitorId, std::string msgId,
                 std::string errorMsg)
        : CData(id),
          m_strStatus(std::move(status)),
          m_strChatMsgId(std::move(chatMsgId)),
          m_strVisitorId(std::move(visitorId)),
          m_strMsgId(std::move(msgId)),
          m_strErrorMsg(std::move(errorMsg)) {}
    ~CAckMsgParam() override;
    std::string m_strStatus;  // "0" delivered
    std::string m_strChatMsgId;
    std::string m_strVisitorId;
    std::string m_strMsgId;
    std::string m_strErrorMsg;
};

// 250
class CAiAttentionNotify : public CData {
public:
    CAiAttentionNotify(int id, std::string visitorId, std::string chatMsgId, std::int32_t kind,
                       std::string tip, std::string opTip)
        : CData(id),
          m_strVisitorId(std::move(visitorId)),
          m_strChatMsgId(std::move(chatMsgId)),
          m_nKind(kind),
          m_strTip(std::move(tip)),
          m_strOpTip(std::move(opTip)) {}
    ~CAiAttentionNotify() override;
    std::string m_strVisitorId;
    std::string m_strChatMsgId;
    std::int32_t m_nKind;  // AttentionType
    std::string m_strTip;
    std::string m_strOpTip;
};
