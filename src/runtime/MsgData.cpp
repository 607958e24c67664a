/*
 * Defines how the event payloads are destroyed, nearly all by the defaulted destructor, which
 * releases string, vector and unique_ptr members and leaves alone whatever a raw pointer names.
 * Two definitions do more: one constructor copies records out of a list of pointers, and one
 * destructor may release an upload command. A payload travels as a shared_ptr to CData, whose
 * destructor is virtual, so the matching destructor here runs when the last holder lets go, on
 * that holder's thread.
 */
#include "runtime/MsgData.h"

// The destructors are defined here so that each payload's vtable and type information, which the
// receivers' dynamic casts compare, are emitted once, in this unit.
CNormalBoolData::~CNormalBoolData() = default;
CNormalIntData::~CNormalIntData() = default;
CNormalFloatData::~CNormalFloatData() = default;
CNormalStringData::~CNormalStringData() = default;
CNormalString2Data::~CNormalString2Data() = default;
CNormalStringBoolData::~CNormalStringBoolData() = default;
CNormalString2BoolData::~CNormalString2BoolData() = default;
// Nothing is deleted through m_pData: a void* carries no type, so the object's owner has to
// destroy it through its real one.
CNormalPtrData::~CNormalPtrData() = default;
CNormalPtr2Data::~CNormalPtr2Data() = default;
CNormalPointData::~CNormalPointData() = default;
CNormalData::~CNormalData() = default;
CListenerSendChatAssistInfo::~CListenerSendChatAssistInfo() = default;
CListenerNetSpeedTestInfo::~CListenerNetSpeedTestInfo() = default;
CConnectionStatusInfo::~CConnectionStatusInfo() = default;
CRichEditFontInfo::~CRichEditFontInfo() = default;
CSetFacadeInfo::~CSetFacadeInfo() = default;
CSetAutoCompleteType::~CSetAutoCompleteType() = default;
CUploadChatSubject::~CUploadChatSubject() = default;
CWechatChannelChange::~CWechatChannelChange() = default;
CEvaluateInfo::~CEvaluateInfo() = default;
CIAContentInfo::~CIAContentInfo() = default;
CIASwitchInfo::~CIASwitchInfo() = default;
CSendMdiaReceipt::~CSendMdiaReceipt() = default;
CSystemInfo::~CSystemInfo() = default;
CVisitorSendMsgToMe::~CVisitorSendMsgToMe() = default;
CVisitorWaitForChattingInfo::~CVisitorWaitForChattingInfo() = default;
CWeiboMsgCount::~CWeiboMsgCount() = default;
CWithdrawMessageSuccess::~CWithdrawMessageSuccess() = default;
COperatorTransferChatToMeData::~COperatorTransferChatToMeData() = default;
COperatorListInfo::~COperatorListInfo() = default;
CHeadShotInfo::~CHeadShotInfo() = default;
CCustomStatusInfo::CCustomStatusInfo(int id, const StatusInfoList& list) : CData(id) {
    // The list size is an upper bound, since null entries take no place: five entries with two
    // nulls reserve room for five and store three.
    m_lstStatus.reserve(list.size());
    // Skipping nulls closes up the positions: a list of A, null, B gives A at 0 and B at 1, so an
    // index here need not match one in the source list.
    for (const StatusInfo* record : list)
        if (record) m_lstStatus.push_back(*record);
}
CCustomStatusInfo::~CCustomStatusInfo() = default;
COnUpdateUserName::~COnUpdateUserName() = default;
COnWaitForEvalueComing::~COnWaitForEvalueComing() = default;
COnFlowCapacityInfo::~COnFlowCapacityInfo() = default;
COnAccountTypeInfo::~COnAccountTypeInfo() = default;
COperatorSendMsgToMe::~COperatorSendMsgToMe() = default;
CmyDyAddButton::~CmyDyAddButton() = default;
CUploadExcel::~CUploadExcel() = default;
CSendFileToFileServerRst::~CSendFileToFileServerRst() {
    // A null command was taken over or never given; a null m_free, the constructor's default,
    // leaves the command to its owner. Listeners of one send share this payload and run in turn,
    // so those after a taker find null.
    if (m_pCommand && m_free) m_free(m_pCommand);
}
CFollowUpNumUpdateData::~CFollowUpNumUpdateData() = default;
CChangeMsgStatusData::~CChangeMsgStatusData() = default;
CUpdateBrowserDisplayModeData::~CUpdateBrowserDisplayModeData() = default;
CAddTrayCustomStatusInfoData::~CAddTrayCustomStatusInfoData() = default;
CAddOpFrameCustomStatusInfoData::~CAddOpFrameCustomStatusInfoData() = default;
// The result slots are not touched here, so a payload that outlives the texts they pointed to can
// still be destroyed.
CChangeTrayIconStatusInfoData::~CChangeTrayIconStatusInfoData() = default;
CReadMsgNotify::~CReadMsgNotify() = default;
COnWorkSheetNotify::~COnWorkSheetNotify() = default;
COnOutCallTaskNotify::~COnOutCallTaskNotify() = default;
CChangeToWorkBenchPage::~CChangeToWorkBenchPage() = default;
CWorkBenchNotify::~CWorkBenchNotify() = default;
CQualityInspectionNotify::~CQualityInspectionNotify() = default;
CHandleCallCenterStatus::~CHandleCallCenterStatus() = default;
COnNotifyGetCallDetailInfo::~COnNotifyGetCallDetailInfo() = default;
CSendVerCodeDoneInfo::~CSendVerCodeDoneInfo() = default;
CCallBackRemindNotify::~CCallBackRemindNotify() = default;
CCallNotice::~CCallNotice() = default;
CInnerCallHangOffInfo::~CInnerCallHangOffInfo() = default;
CInnerCallInfo::~CInnerCallInfo() = default;
COnCallInner::~COnCallInner() = default;
CPushCardCompleteParam::~CPushCardCompleteParam() = default;
CAiAutoInputResultParam::~CAiAutoInputResultParam() = default;
CTextCorrectInfo::~CTextCorrectInfo() = default;
CUpdateAiSummaryMsgParam::~CUpdateAiSummaryMsgParam() = default;
CAckMsgParam::~CAckMsgParam() = default;
CAiAttentionNotify::~CAiAttentionNotify() = default;
