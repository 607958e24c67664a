#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "runtime/Listener.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"

namespace {

using namespace Quillmead::Vostrel;

// Listens on every event number while it lives and keeps what arrived.
class Recorder : public IMsgBase {
public:
    Recorder() {
        for (int id = 0; id < 256; ++id) CMsgCenter::GetInstance()->RegMsg(id, this);
    }
    ~Recorder() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>& data) override {
        received.push_back(data);
        if (onNotify) onNotify(data);
    }
    std::vector<CDataPtr> received;
    std::function<void(const CDataPtr&)> onNotify;
};

// Distinct addresses standing in for the model objects payloads only point at.
int g_objects[8];
template <class T>
T* Fake(int i) {
    return reinterpret_cast<T*>(&g_objects[i]);
}

// The payload as its exact class; a failure when the class differs.
template <class T>
const T* As(const CDataPtr& d) {
    EXPECT_TRUE(d && typeid(*d) == typeid(T))
        << "payload is " << (d ? typeid(*d).name() : "empty") << ", expected " << typeid(T).name();
    return d && typeid(*d) == typeid(T) ? static_cast<const T*>(d.get()) : nullptr;
}

struct PosterCase {
    const char* poster;
    int id;  // the number the windows and the service agree on, written out
    std::function<void(Listener&)> post;
    std::function<void(const CDataPtr&)> check;
};

#define CHECK_AS(T, p)     \
    const T* p = As<T>(d); \
    ASSERT_NE(p, nullptr)

const std::vector<PosterCase>& Cases() {
    static const std::vector<PosterCase> cases = {
        // Generic payloads.
        {"OnSetPanelVoiceVisible", 14, [](Listener& l) { l.OnSetPanelVoiceVisible(true); },
         [](const CDataPtr& d) {
             CHECK_AS(CNormalBoolData, p);
             EXPECT_TRUE(p->m_bValue);
         }},
        {"OnChangeViewMode", 140, [](Listener& l) { l.OnChangeViewMode(-3); },
         [](const CDataPtr& d) {
             CHECK_AS(CNormalIntData, p);
             EXPECT_EQ(p->m_nValue, -3);
         }},
        {"OnSetFontSize", 135, [](Listener& l) { l.OnSetFontSize(10.5f); },
         [](const CDataPtr& d) {
             CHECK_AS(CNormalFloatData, p);
             EXPECT_FLOAT_EQ(p->m_fValue, 10.5f);
         }},
        {"OnCurVisitorChanged", 157, [](Listener& l) { l.OnCurVisitorChanged("cm-1"); },
         [](const CDataPtr& d) {
             CHECK_AS(CNormalStringData, p);
             EXPECT_EQ(p->m_strValue, "cm-1");
         }},
        {"OnMainNavPageChange", 130, [](Listener& l) { l.OnMainNavPageChange("callPage"); },
         [](const CDataPtr& d) {
             CHECK_AS(CNormalStringData, p);
             EXPECT_EQ(p->m_strValue, "callPage");
         }},
        {"OnNeedAttentionMsg", 181, [](Listener& l) { l.OnNeedAttentionMsg("v1", "dropped"); },
         [](const CDataPtr& d) {
             CHECK_AS(CNormalStringData, p);
             EXPECT_EQ(p->m_strValue, "v1");
         }},
        {"OnQuotemsgToSrcMsg", 236, [](Listener& l) { l.OnQuotemsgToSrcMsg("v1", "m1"); },
         [](const CDataPtr& d) {
             CHECK_AS(CNormalString2Data, p);
             EXPECT_EQ(p->m_strFirst, "v1");
             EXPECT_EQ(p->m_strSecond, "m1");
         }},
        {"OnMsg231", 231, [](Listener& l) { l.OnMsg231("http://f/x.doc"); },
         [](const CDataPtr& d) {
             CHECK_AS(CNormalString2Data, p);
             EXPECT_EQ(p->m_strFirst, "");
             EXPECT_EQ(p->m_strSecond, "http://f/x.doc");
         }},
        {"OnMsg219", 219, [](Listener& l) { l.OnMsg219(false, "bad number"); },
         [](const CDataPtr& d) {
             CHECK_AS(CNormalStringBoolData, p);
             EXPECT_EQ(p->m_strValue, "bad number");
             EXPECT_FALSE(p->m_bValue);
         }},
        {"OnAiBeautifyOver", 241, [](Listener& l) { l.OnAiBeautifyOver("v2", true); },
         [](const CDataPtr& d) {
             CHECK_AS(CNormalStringBoolData, p);
             EXPECT_EQ(p->m_strValue, "v2");
             EXPECT_TRUE(p->m_bValue);
         }},
        {"OnVisitorOffline", 53, [](Listener& l) { l.OnVisitorOffline(Fake<Visitor>(0)); },
         [](const CDataPtr& d) {
             CHECK_AS(CNormalPtrData, p);
             EXPECT_EQ(p->m_pData, Fake<void>(0));
         }},
        {"OnDownloadHeadshotCompleted", 151,
         [](Listener& l) { l.OnDownloadHeadshotCompleted(Fake<DownloadHeadShot>(1)); },
         [](const CDataPtr& d) {
             CHECK_AS(CNormalPtrData, p);
             EXPECT_EQ(p->m_pData, Fake<void>(1));
         }},
        {"OnVisitorChattingWithOthers", 82,
         [](Listener& l) { l.OnVisitorChattingWithOthers(Fake<Visitor>(0), Fake<Operator>(1)); },
         [](const CDataPtr& d) {
             CHECK_AS(CNormalPtr2Data, p);
             EXPECT_EQ(p->m_pFirst, Fake<void>(0));
             EXPECT_EQ(p->m_pSecond, Fake<void>(1));
         }},
        {"OnPopupMenuCapture", 117, [](Listener& l) { l.OnPopupMenuCapture(640, -20); },
         [](const CDataPtr& d) {
             CHECK_AS(CNormalPointData, p);
             EXPECT_EQ(p->m_nX, 640);
             EXPECT_EQ(p->m_nY, -20);
         }},
        {"OnMyTransferRefused", 60, [](Listener& l) { l.OnMyTransferRefused(Fake<Visitor>(2), "busy"); },
         [](const CDataPtr& d) {
             CHECK_AS(CNormalData, p);
             EXPECT_EQ(p->m_pData, Fake<void>(2));
             EXPECT_EQ(p->m_strValue, "busy");
         }},
        {"OnOperatorMeLogout", 96, [](Listener& l) { l.OnOperatorMeLogout(4, "logged in elsewhere"); },
         [](const CDataPtr& d) {
             CHECK_AS(CNormalData, p);
             EXPECT_EQ(p->m_nValue, 4);
             EXPECT_EQ(p->m_pData, nullptr);
             EXPECT_EQ(p->m_strValue, "logged in elsewhere");
         }},
        {"OnMsg245", 245, [](Listener& l) { l.OnMsg245(); },
         [](const CDataPtr& d) { EXPECT_NE(As<CData>(d), nullptr); }},
        {"OnPersonalConfigMsg", 248, [](Listener& l) { l.OnPersonalConfigMsg(); },
         [](const CDataPtr& d) { EXPECT_NE(As<CData>(d), nullptr); }},

        // Event-specific payloads.
        {"OnSendChatAssistInfo", 0,
         [](Listener& l) { l.OnSendChatAssistInfo(new stChatAssist(2, "hello", "question?")); },
         [](const CDataPtr& d) {
             CHECK_AS(CListenerSendChatAssistInfo, p);
             ASSERT_NE(p->m_pChatAssist, nullptr);
             EXPECT_EQ(p->m_pChatAssist->kind, 2);
             EXPECT_EQ(p->m_pChatAssist->content, "hello");
             EXPECT_EQ(p->m_pChatAssist->keyWord, "question?");
             EXPECT_EQ(p->m_pChatAssist->extra, nullptr);
             EXPECT_EQ(p->m_pChatAssist->sid, "");
         }},
        {"OnNetSpeedTestInfo", 1, [](Listener& l) { l.OnNetSpeedTestInfo(new SendNetSpeed(700)); },
         [](const CDataPtr& d) {
             CHECK_AS(CListenerNetSpeedTestInfo, p);
             ASSERT_NE(p->m_pNetSpeed, nullptr);
             EXPECT_EQ(p->m_pNetSpeed->GetGrade(), 1);
             EXPECT_EQ(p->m_pNetSpeed->roundTrip, 700);
         }},
        {"OnConnectionStatusInfo", 2, [](Listener& l) { l.OnConnectionStatusInfo(EM_CONNECTION_LOST); },
         [](const CDataPtr& d) {
             CHECK_AS(CConnectionStatusInfo, p);
             EXPECT_EQ(p->m_eStatus, 0);
         }},
        {"OnRichEditFontInfo", 3, [](Listener& l) { l.OnRichEditFontInfo("", "SimSun"); },
         [](const CDataPtr& d) {
             CHECK_AS(CRichEditFontInfo, p);
             EXPECT_EQ(p->m_strSize, "");
             EXPECT_EQ(p->m_strName, "SimSun");
         }},
        {"OnOptoviSetFacade", 4, [](Listener& l) { l.OnOptoviSetFacade(1); },
         [](const CDataPtr& d) {
             CHECK_AS(CSetFacadeInfo, p);
             EXPECT_EQ(p->m_nMode, 1);
         }},
        {"OnSetAutoCompleteType", 12, [](Listener& l) { l.OnSetAutoCompleteType(2, 5); },
         [](const CDataPtr& d) {
             CHECK_AS(CSetAutoCompleteType, p);
             EXPECT_EQ(p->m_nType, 2);
             EXPECT_EQ(p->m_nCount, 5);
         }},
        {"OnChatSubjectUploadDone", 21,
         [](Listener& l) { l.OnChatSubjectUploadDone(Fake<UploadChatSubject>(3), -2); },
         [](const CDataPtr& d) {
             CHECK_AS(CUploadChatSubject, p);
             EXPECT_EQ(p->m_pCommand, Fake<UploadChatSubject>(3));
             EXPECT_EQ(p->m_nResult, -2);
         }},
        {"OnWechatChannelChange", 32,
         [](Listener& l) { l.OnWechatChannelChange(1, "wx", "Shop", "http://i", "png"); },
         [](const CDataPtr& d) {
             CHECK_AS(CWechatChannelChange, p);
             EXPECT_EQ(p->m_nOperation, 1);
             EXPECT_EQ(p->m_strSubType, "wx");
             EXPECT_EQ(p->m_strName, "Shop");
             EXPECT_EQ(p->m_strPicUrl, "http://i");
             EXPECT_EQ(p->m_strIconType, "png");
         }},
        {"OnEvaluateInfo", 33, [](Listener& l) { l.OnEvaluateInfo("v1", "c1"); },
         [](const CDataPtr& d) {
             CHECK_AS(CEvaluateInfo, p);
             EXPECT_EQ(p->m_strVisitorId, "v1");
             EXPECT_EQ(p->m_strMsgId, "c1");
         }},
        {"OnIaContentInfo", 34, [](Listener& l) { l.OnIaContentInfo("v3"); },
         [](const CDataPtr& d) {
             CHECK_AS(CIAContentInfo, p);
             EXPECT_EQ(p->m_strVisitorId, "v3");
         }},
        {"OnIaSwitchInfo", 35, [](Listener& l) { l.OnIaSwitchInfo(nullptr, true); },
         [](const CDataPtr& d) {
             CHECK_AS(CIASwitchInfo, p);
             EXPECT_EQ(p->m_pVisitor, nullptr);
             EXPECT_TRUE(p->m_bValue);
         }},
        {"OnSendMediaReceiptRst", 43,
         [](Listener& l) {
             l.OnSendMediaReceiptRst(
                 {"v1", "cm9", "http://m", "12", 640, 480, "img1", 3, "chat7", "http://t"});
         },
         [](const CDataPtr& d) {
             CHECK_AS(CSendMdiaReceipt, p);
             const auto& r = p->m_stParam;
             EXPECT_EQ(r.vid, "v1");
             EXPECT_EQ(r.targetId, "cm9");
             EXPECT_EQ(r.mediaUrl, "http://m");
             EXPECT_EQ(r.mediaTime, "12");
             EXPECT_EQ(r.width, 640);
             EXPECT_EQ(r.height, 480);
             EXPECT_EQ(r.imageId, "img1");
             EXPECT_EQ(r.totype, 3);
             EXPECT_EQ(r.mid, "chat7");
             EXPECT_EQ(r.thumbImageUrl, "http://t");
         }},
        {"OnSystemInfo", 48, [](Listener& l) { l.OnSystemInfo(false, "lcn", "text", true, "rec-1"); },
         [](const CDataPtr& d) {
             CHECK_AS(CSystemInfo, p);
             EXPECT_FALSE(p->m_bBubble);
             EXPECT_EQ(p->m_strType, "lcn");
             EXPECT_EQ(p->m_strContent, "text");
             EXPECT_TRUE(p->m_bContact);
             EXPECT_EQ(p->m_strCopyText, "rec-1");
         }},
        {"OnVisitorSendMsgToMe", 54, [](Listener& l) { l.OnVisitorSendMsgToMe("v1", "hi"); },
         [](const CDataPtr& d) {
             CHECK_AS(CVisitorSendMsgToMe, p);
             EXPECT_EQ(p->m_strVisitorId, "v1");
             EXPECT_EQ(p->m_strText, "hi");
         }},
        {"OnVisitorWaitForChatting", 55, [](Listener& l) { l.OnVisitorWaitForChatting("v4"); },
         [](const CDataPtr& d) {
             CHECK_AS(CVisitorWaitForChattingInfo, p);
             EXPECT_EQ(p->m_strVisitorId, "v4");
         }},
        {"OnUpdateWeiboMsgCount", 57, [](Listener& l) { l.OnUpdateWeiboMsgCount(12); },
         [](const CDataPtr& d) {
             CHECK_AS(CWeiboMsgCount, p);
             EXPECT_EQ(p->m_nCount, 12);
         }},
        {"OnWithdrawMsgSuccess", 58, [](Listener& l) { l.OnWithdrawMsgSuccess("v1", "Ann", "12:00", "cm2"); },
         [](const CDataPtr& d) {
             CHECK_AS(CWithdrawMessageSuccess, p);
             EXPECT_EQ(p->m_strVisitorId, "v1");
             EXPECT_EQ(p->m_strWithdrawer, "Ann");
             EXPECT_EQ(p->m_strTime, "12:00");
             EXPECT_EQ(p->m_strChatMsgId, "cm2");
         }},
        {"OnOperTransChatToMe", 59,
         [](Listener& l) { l.OnOperTransChatToMe(Fake<Operator>(1), Fake<Visitor>(0), "why"); },
         [](const CDataPtr& d) {
             CHECK_AS(COperatorTransferChatToMeData, p);
             EXPECT_EQ(p->m_pOperator, Fake<Operator>(1));
             EXPECT_EQ(p->m_pVisitor, Fake<Visitor>(0));
             EXPECT_EQ(p->m_strReason, "why");
         }},
        {"OnOperatorListInfo", 76, [](Listener& l) { l.OnOperatorListInfo(); },
         [](const CDataPtr& d) { EXPECT_NE(As<COperatorListInfo>(d), nullptr); }},
        {"OnHeadShotInfo", 77, [](Listener& l) { l.OnHeadShotInfo("http://h", "jpg"); },
         [](const CDataPtr& d) {
             CHECK_AS(CHeadShotInfo, p);
             EXPECT_EQ(p->m_strUrl, "http://h");
             EXPECT_EQ(p->m_strType, "jpg");
         }},
        {"OnCustomStatusInfo", 78,
         [](Listener& l) {
             // The poster's records go away at once: the payload holds copies.
             auto busy = std::make_unique<StatusInfo>();
             busy->name = "busy";
             busy->statusCode = "12";
             l.OnCustomStatusInfo({busy.get(), nullptr});
         },
         [](const CDataPtr& d) {
             CHECK_AS(CCustomStatusInfo, p);
             ASSERT_EQ(p->m_lstStatus.size(), 1u);
             EXPECT_EQ(p->m_lstStatus[0].name, "busy");
             EXPECT_EQ(p->m_lstStatus[0].statusCode, "12");
         }},
        {"OnUpdateUserName", 79, [](Listener& l) { l.OnUpdateUserName("c1", "138", "Bob"); },
         [](const CDataPtr& d) {
             CHECK_AS(COnUpdateUserName, p);
             EXPECT_EQ(p->m_strCid, "c1");
             EXPECT_EQ(p->m_strPhone, "138");
             EXPECT_EQ(p->m_strName, "Bob");
         }},
        {"OnWaitForEvalueComing", 85,
         [](Listener& l) { l.OnWaitForEvalueComing(Fake<TWaitForEvalue>(6), 1, true); },
         [](const CDataPtr& d) {
             CHECK_AS(COnWaitForEvalueComing, p);
             EXPECT_EQ(p->m_pEntry, Fake<TWaitForEvalue>(6));
             EXPECT_EQ(p->m_nNumber, 1);
             EXPECT_TRUE(p->m_bShow);
         }},
        {"OnFlowCapacityInfo", 87, [](Listener& l) { l.OnFlowCapacityInfo(5000000000LL, -1, 0); },
         [](const CDataPtr& d) {
             CHECK_AS(COnFlowCapacityInfo, p);
             EXPECT_EQ(p->m_nBnfc, 5000000000LL);
             EXPECT_EQ(p->m_nTfc, -1);
             EXPECT_EQ(p->m_nCfc, 0);
         }},
        {"OnAccountTypeInfo", 88, [](Listener& l) { l.OnAccountTypeInfo(2, "trial", 1, "expires"); },
         [](const CDataPtr& d) {
             CHECK_AS(COnAccountTypeInfo, p);
             EXPECT_EQ(p->m_nType, 2);
             EXPECT_EQ(p->m_strName, "trial");
             EXPECT_EQ(p->m_nShow, 1);
             EXPECT_EQ(p->m_strNotice, "expires");
         }},
        {"OnOperatorSendMsgToMe", 100,
         [](Listener& l) {
             l.OnOperatorSendMsgToMe({2, "g7"}, "op3", "body");
         },
         [](const CDataPtr& d) {
             CHECK_AS(COperatorSendMsgToMe, p);
             EXPECT_EQ(p->m_chatId, (OpChatID{2, "g7"}));
             EXPECT_EQ(p->m_strSenderId, "op3");
             EXPECT_EQ(p->m_strBody, "body");
         }},
        {"OnMyDyAddButton", 109,
         [](Listener& l) {
             l.OnMyDyAddButton(KDynamicWebPageInfo(DYNAMIC_PAGE_FLOAT_PANEL, "crm", "k1", true, "3018",
                                                   "a.png", "b.png", 2, nullptr));
         },
         [](const CDataPtr& d) {
             CHECK_AS(CmyDyAddButton, p);
             EXPECT_EQ(p->m_info.type, DYNAMIC_PAGE_FLOAT_PANEL);
             EXPECT_EQ(p->m_info.name, "crm");
             EXPECT_EQ(p->m_info.urlKey, "k1");
             EXPECT_TRUE(p->m_info.refresh);
             EXPECT_EQ(p->m_info.cmd, "3018");
             EXPECT_EQ(p->m_info.icon, "a.png");
             EXPECT_EQ(p->m_info.iconCheck, "b.png");
             EXPECT_EQ(p->m_info.openStyle, 2);
             EXPECT_EQ(p->m_info.frame, nullptr);
         }},
        {"OnSendFileToFileServerRst", 114,
         [](Listener& l) { l.OnSendFileToFileServerRst(Fake<SendFileToFileServer>(7)); },
         [](const CDataPtr& d) {
             CHECK_AS(CSendFileToFileServerRst, p);
             EXPECT_EQ(p->m_pCommand, Fake<SendFileToFileServer>(7));
         }},
        {"OnFollowUpNumUpdate", 115, [](Listener& l) { l.OnFollowUpNumUpdate("3", "wo", "todo"); },
         [](const CDataPtr& d) {
             CHECK_AS(CFollowUpNumUpdateData, p);
             EXPECT_EQ(p->m_strCount, "3");
             EXPECT_EQ(p->m_strUrlKey, "wo");
             EXPECT_EQ(p->m_strText, "todo");
         }},
        {"OnChangeMsgStatus", 124,
         [](Listener& l) { l.OnChangeMsgStatus("m5", 3, 1, Fake<OChatItems>(2), 9); },
         [](const CDataPtr& d) {
             CHECK_AS(CChangeMsgStatusData, p);
             EXPECT_EQ(p->m_strMsgId, "m5");
             EXPECT_EQ(p->m_nStatus, 3);
             EXPECT_EQ(p->m_nChatKind, 1);
             EXPECT_EQ(p->m_pOwner, Fake<void>(2));
             EXPECT_EQ(p->m_nValue, 9);
         }},
        {"OnUpdateBrowserDisplayMode", 136,
         [](Listener& l) { l.OnUpdateBrowserDisplayMode(1, "Arial", -12.0f); },
         [](const CDataPtr& d) {
             CHECK_AS(CUpdateBrowserDisplayModeData, p);
             EXPECT_EQ(p->m_nMode, 1);
             EXPECT_EQ(p->m_strFontName, "Arial");
             EXPECT_FLOAT_EQ(p->m_fFontHeight, -12.0f);
         }},
        {"OnAddRelatedCustomStatusInfoTray", 159,
         [](Listener& l) { l.OnAddRelatedCustomStatusInfoTray("Lunch", 6, "/ico/5_21.png"); },
         [](const CDataPtr& d) {
             CHECK_AS(CAddTrayCustomStatusInfoData, p);
             EXPECT_EQ(p->m_strName, "Lunch");
             EXPECT_EQ(p->m_nImageIndex, 6);
             EXPECT_EQ(p->m_strIconFile, "/ico/5_21.png");
         }},
        {"OnReaderMsg", 179, [](Listener& l) { l.OnReaderMsg("v1", "m1", "cm1"); },
         [](const CDataPtr& d) {
             CHECK_AS(CReadMsgNotify, p);
             EXPECT_EQ(p->m_strVisitorId, "v1");
             EXPECT_EQ(p->m_strMsgId, "m1");
             EXPECT_EQ(p->m_strChatMsgId, "cm1");
         }},
        {"OnWorkSheetNotify", 184, [](Listener& l) { l.OnWorkSheetNotify("o1", "w1", "late", true); },
         [](const CDataPtr& d) {
             CHECK_AS(COnWorkSheetNotify, p);
             EXPECT_EQ(p->m_strOid, "o1");
             EXPECT_EQ(p->m_strWoid, "w1");
             EXPECT_EQ(p->m_strText, "late");
             EXPECT_TRUE(p->m_bOverTime);
         }},
        // The poster takes the type before the text; the payload holds it last.
        {"OnOutCallTaskNotify", 187, [](Listener& l) { l.OnOutCallTaskNotify("n1", "a1", 2, "call back"); },
         [](const CDataPtr& d) {
             CHECK_AS(COnOutCallTaskNotify, p);
             EXPECT_EQ(p->m_strNoticeId, "n1");
             EXPECT_EQ(p->m_strAccepterId, "a1");
             EXPECT_EQ(p->m_strText, "call back");
             EXPECT_EQ(p->m_nType, 2);
         }},
        {"OnChangeToWorkBenchPage", 194, [](Listener& l) { l.OnChangeToWorkBenchPage("n2", "a2", true); },
         [](const CDataPtr& d) {
             CHECK_AS(CChangeToWorkBenchPage, p);
             EXPECT_EQ(p->m_strNotifyId, "n2");
             EXPECT_EQ(p->m_strAccepterId, "a2");
             EXPECT_TRUE(p->m_bCallBackRemind);
         }},
        {"OnWorkBenchNotify", 198, [](Listener& l) { l.OnWorkBenchNotify("t", "n3", "a3"); },
         [](const CDataPtr& d) {
             CHECK_AS(CWorkBenchNotify, p);
             EXPECT_EQ(p->m_strText, "t");
             EXPECT_EQ(p->m_strNotifyId, "n3");
             EXPECT_EQ(p->m_strAccepterId, "a3");
         }},
        {"OnQualityInspectionNotify", 200,
         [](Listener& l) { l.OnQualityInspectionNotify("t", "n", "a", "u", "p", "c"); },
         [](const CDataPtr& d) {
             CHECK_AS(CQualityInspectionNotify, p);
             EXPECT_EQ(p->m_strText + p->m_strNotifyId + p->m_strAccepterId + p->m_strUniqueId +
                           p->m_strPrplType + p->m_strCheckId,
                       "tnaupc");
         }},
        {"OnQualityInspectionNotifyClick", 201,
         [](Listener& l) { l.OnQualityInspectionNotifyClick("n", "a", "u", "p", "c"); },
         [](const CDataPtr& d) {
             CHECK_AS(CQualityInspectionNotify, p);
             EXPECT_EQ(p->m_strText, "");
             EXPECT_EQ(p->m_strNotifyId, "n");
             EXPECT_EQ(p->m_strCheckId, "c");
         }},
        // The poster takes (status text, flag); the payload holds the flag first.
        {"OnNotifyCallcenterStatus", 207, [](Listener& l) { l.OnNotifyCallcenterStatus("ringing", false); },
         [](const CDataPtr& d) {
             CHECK_AS(CHandleCallCenterStatus, p);
             EXPECT_FALSE(p->m_bFlag);
             EXPECT_EQ(p->m_strStatus, "ringing");
         }},
        {"OnNotifyGetCallDetailInfo", 215, [](Listener& l) { l.OnNotifyGetCallDetailInfo("r1", "c1"); },
         [](const CDataPtr& d) {
             CHECK_AS(COnNotifyGetCallDetailInfo, p);
             EXPECT_EQ(p->m_strCallRecordId, "r1");
             EXPECT_EQ(p->m_strCallId, "c1");
         }},
        // The poster takes (type, telephone, success, reply); the payload (type, success, reply, telephone).
        {"OnSendVerCodeDoneInfo", 220, [](Listener& l) { l.OnSendVerCodeDoneInfo("1", "555", true, "{}"); },
         [](const CDataPtr& d) {
             CHECK_AS(CSendVerCodeDoneInfo, p);
             EXPECT_EQ(p->m_strType, "1");
             EXPECT_TRUE(p->m_bSuccess);
             EXPECT_EQ(p->m_strReply, "{}");
             EXPECT_EQ(p->m_strTelephone, "555");
         }},
        {"OnCallBackRemindNotify", 222, [](Listener& l) { l.OnCallBackRemindNotify("in1", "remind"); },
         [](const CDataPtr& d) {
             CHECK_AS(CCallBackRemindNotify, p);
             EXPECT_EQ(p->m_strCallRecordId, "in1");
             EXPECT_EQ(p->m_strText, "remind");
         }},
        {"OnCallNotice", 226, [](Listener& l) { l.OnCallNotice(1, "log in now"); },
         [](const CDataPtr& d) {
             CHECK_AS(CCallNotice, p);
             EXPECT_EQ(p->m_nKind, 1);
             EXPECT_EQ(p->m_strText, "log in now");
         }},
        {"OnInnerCallHangOffInfo", 227, [](Listener& l) { l.OnInnerCallHangOffInfo(3, true, "op9"); },
         [](const CDataPtr& d) {
             CHECK_AS(CInnerCallHangOffInfo, p);
             EXPECT_EQ(p->m_nType, 3);
             EXPECT_TRUE(p->m_bCaller);
             EXPECT_EQ(p->m_strOtherOperatorId, "op9");
         }},
        {"OnInnerCallInfo", 228,
         [](Listener& l) {
             l.OnInnerCallInfo({"i", "r", "ca", "cd", "n", "p", "ci", "ivr", "g", true, false});
         },
         [](const CDataPtr& d) {
             CHECK_AS(CInnerCallInfo, p);
             EXPECT_EQ(p->m_info.innerId, "i");
             EXPECT_EQ(p->m_info.callGroup, "g");
             EXPECT_TRUE(p->m_info.isVip);
             EXPECT_FALSE(p->m_info.isRepeatedCall);
         }},
        {"OnCallInner", 229, [](Listener& l) { l.OnCallInner("8001"); },
         [](const CDataPtr& d) {
             CHECK_AS(COnCallInner, p);
             EXPECT_EQ(p->m_strNumber, "8001");
         }},
        {"OnPushCardCompleteParam", 238, [](Listener& l) { l.OnPushCardCompleteParam("v1", "goods", ""); },
         [](const CDataPtr& d) {
             CHECK_AS(CPushCardCompleteParam, p);
             EXPECT_EQ(p->m_strVisitorId, "v1");
             EXPECT_EQ(p->m_strMsgType, "goods");
             EXPECT_EQ(p->m_strAnswer, "");
         }},
        {"OnAiAutoInputResultParam", 239,
         [](Listener& l) {
             l.OnAiAutoInputResultParam("v1", "q1", 1, 2, 4, {"a", "b"});
         },
         [](const CDataPtr& d) {
             CHECK_AS(CAiAutoInputResultParam, p);
             EXPECT_EQ(p->m_strVisitorId, "v1");
             EXPECT_EQ(p->m_strReqChatId, "q1");
             EXPECT_EQ(p->m_nKind, 1);
             EXPECT_EQ(p->m_nStatus, 2);
             EXPECT_EQ(p->m_nRealStatus, 4);
             EXPECT_EQ(p->m_lstResult, (std::vector<std::string>{"a", "b"}));
         }},
        {"OnAiTextCorrectOver", 242, [](Listener& l) { l.OnAiTextCorrectOver("v1", "s1", "fixed", true); },
         [](const CDataPtr& d) {
             CHECK_AS(CTextCorrectInfo, p);
             EXPECT_EQ(p->m_strVisitorId, "v1");
             EXPECT_EQ(p->m_strSerialNumber, "s1");
             EXPECT_EQ(p->m_strAnswer, "fixed");
             EXPECT_TRUE(p->m_bSuccess);
         }},
        {"OnAiSummaryRst", 244,
         [](Listener& l) {
             l.OnAiSummaryRst({"v1", "cm1", "q1", 1700000000123LL, "success", "{\"s\":1}", "review", false});
         },
         [](const CDataPtr& d) {
             CHECK_AS(CUpdateAiSummaryMsgParam, p);
             EXPECT_EQ(p->m_stParam.vid, "v1");
             EXPECT_EQ(p->m_stParam.chatMsgId, "cm1");
             EXPECT_EQ(p->m_stParam.reqChatId, "q1");
             EXPECT_EQ(p->m_stParam.time, 1700000000123LL);
             EXPECT_EQ(p->m_stParam.status, "success");
             EXPECT_EQ(p->m_stParam.result, "{\"s\":1}");
             EXPECT_EQ(p->m_stParam.type, "review");
             EXPECT_FALSE(p->m_stParam.pageOnly);
         }},
        {"OnImAckMsg", 249,
         [](Listener& l) {
             l.OnImAckMsg({"0", "cm1", "v1", "m1", ""});
         },
         [](const CDataPtr& d) {
             CHECK_AS(CAckMsgParam, p);
             EXPECT_EQ(p->m_strStatus, "0");
             EXPECT_EQ(p->m_strChatMsgId, "cm1");
             EXPECT_EQ(p->m_strVisitorId, "v1");
             EXPECT_EQ(p->m_strMsgId, "m1");
             EXPECT_EQ(p->m_strErrorMsg, "");
         }},
        {"OnVisitorAiAttentionNotify", 250,
         [](Listener& l) { l.OnVisitorAiAttentionNotify("v1", "cm1", 2, "calm down", "be kind"); },
         [](const CDataPtr& d) {
             CHECK_AS(CAiAttentionNotify, p);
             EXPECT_EQ(p->m_strVisitorId, "v1");
             EXPECT_EQ(p->m_strChatMsgId, "cm1");
             EXPECT_EQ(p->m_nKind, 2);
             EXPECT_EQ(p->m_strTip, "calm down");
             EXPECT_EQ(p->m_strOpTip, "be kind");
         }},
    };
    return cases;
}

TEST(Listener, EachPosterPublishesOneEventWithItsNumberPayloadClassAndFields) {
    Listener listener;
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.poster);
        Recorder rec;
        c.post(listener);
        ASSERT_EQ(rec.received.size(), 1u);
        ASSERT_TRUE(rec.received[0]);
        EXPECT_EQ(rec.received[0]->GetMsgId(), c.id);
        c.check(rec.received[0]);
    }
}

// Every table poster publishes the payload class of its table under a number of its own.
TEST(Listener, TablePostersUseTheirPayloadClassAndDistinctNumbers) {
    Listener l;
    std::map<int, std::string> owner;
    auto run = [&](const char* name, const std::type_info& cls, const std::function<void()>& post) {
        SCOPED_TRACE(name);
        Recorder rec;
        post();
        ASSERT_EQ(rec.received.size(), 1u);
        EXPECT_EQ(typeid(*rec.received[0]), cls);
        const int id = rec.received[0]->GetMsgId();
        EXPECT_STRNE(MsgIdName(id), "MSG_UNKNOWN");
        auto [it, fresh] = owner.emplace(id, name);
        EXPECT_TRUE(fresh) << "number " << id << " also posted by " << it->second;
    };
#define RUN_BARE(name, id) run(#name, typeid(CData), [&] { l.name(); });
#define RUN_STRING(name, id) run(#name, typeid(CNormalStringData), [&] { l.name("x"); });
#define RUN_STRING2(name, id) run(#name, typeid(CNormalString2Data), [&] { l.name("x", "y"); });
#define RUN_STRING_BOOL(name, id) run(#name, typeid(CNormalStringBoolData), [&] { l.name("x", true); });
#define RUN_BOOL(name, id) run(#name, typeid(CNormalBoolData), [&] { l.name(true); });
#define RUN_INT(name, id) run(#name, typeid(CNormalIntData), [&] { l.name(1); });
#define RUN_PTR(name, id, type) run(#name, typeid(CNormalPtrData), [&] { l.name(nullptr); });
    VOSTREL_LISTENER_BARE_POSTERS(RUN_BARE)
    VOSTREL_LISTENER_STRING_POSTERS(RUN_STRING)
    VOSTREL_LISTENER_STRING2_POSTERS(RUN_STRING2)
    VOSTREL_LISTENER_STRING_BOOL_POSTERS(RUN_STRING_BOOL)
    VOSTREL_LISTENER_BOOL_POSTERS(RUN_BOOL)
    VOSTREL_LISTENER_INT_POSTERS(RUN_INT)
    VOSTREL_LISTENER_PTR_POSTERS(RUN_PTR)
#undef RUN_BARE
#undef RUN_STRING
#undef RUN_STRING2
#undef RUN_STRING_BOOL
#undef RUN_BOOL
#undef RUN_INT
#undef RUN_PTR
    // The posters written out must not reuse a table poster's number either.
    for (const auto& c : Cases()) {
        auto it = owner.find(c.id);
        if (it != owner.end() && it->second != c.poster)
            ADD_FAILURE() << c.poster << " and " << it->second << " share number " << c.id;
    }
}

TEST(Listener, ResultSlotsAreFilledByTheReceiverDuringTheCall) {
    Recorder rec;
    CDataPtr kept;
    rec.onNotify = [&](const CDataPtr& d) {
        kept = d;  // a receiver that (wrongly) keeps the payload
        if (auto p = std::dynamic_pointer_cast<CAddOpFrameCustomStatusInfoData>(d)) {
            EXPECT_EQ(p->m_strStatusCode, "21");
            EXPECT_EQ(p->m_strName, "Lunch");
            EXPECT_EQ(p->m_strIconFile, "/ico/5_21.png");
            if (p->m_pImageIndex) *p->m_pImageIndex = 7;
        }
        if (auto p = std::dynamic_pointer_cast<CChangeTrayIconStatusInfoData>(d)) {
            EXPECT_EQ(p->m_nStatus, 2);
            if (p->m_pIconFile) *p->m_pIconFile = "busy.ico";
            if (p->m_pCaption) *p->m_pCaption = "Busy";
        }
    };
    Listener listener;

    // Bound the way callers hand it to dispatch_main in the sent form.
    std::int32_t index = -1;
    std::function<void()> call = std::bind(&Listener::OnAddRelatedCustomStatusInfoOpFrame, listener, true,
                                           std::ref(index), "21", "Lunch", "/ico/5_21.png");
    call();
    EXPECT_EQ(index, 7);
    auto op = std::dynamic_pointer_cast<CAddOpFrameCustomStatusInfoData>(kept);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->GetMsgId(), 160);
    EXPECT_EQ(op->m_pImageIndex, nullptr) << "the caller's slot must not stay reachable after the call";

    std::string icon, caption;
    listener.OnChangeTrayIconStatusInfo(2, icon, caption);
    EXPECT_EQ(icon, "busy.ico");
    EXPECT_EQ(caption, "Busy");
    auto tray = std::dynamic_pointer_cast<CChangeTrayIconStatusInfoData>(kept);
    ASSERT_TRUE(tray);
    EXPECT_EQ(tray->GetMsgId(), 161);
    EXPECT_EQ(tray->m_pIconFile, nullptr);
    EXPECT_EQ(tray->m_pCaption, nullptr);
}

// The payload is the only owner of the request and the measurement: they live exactly as long as
// the last holder of the payload (the sanitizer build reports a leak or a double free). The
// knowledge item a request points at is never freed with it: here it points at static storage,
// which a delete would abort on.
TEST(Listener, OwnedRecordsLiveAndDieWithThePayload) {
    Listener listener;
    {
        auto* item = reinterpret_cast<FaqLoreDataItem*>(&g_objects[0]);
        auto* request = new stChatAssist(12, "answer", "question", item);
        request->sid = "sid-1";
        CDataPtr kept;
        {
            Recorder rec;
            rec.onNotify = [&](const CDataPtr& d) { kept = d; };
            listener.OnSendChatAssistInfo(request);
        }
        auto p = std::dynamic_pointer_cast<CListenerSendChatAssistInfo>(kept);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->m_pChatAssist.get(), request);
        EXPECT_EQ(p->m_pChatAssist->extra, item);
        EXPECT_EQ(p->m_pChatAssist->sid, "sid-1");
    }
    // Nobody listening: the payload still takes the objects over and frees them.
    listener.OnSendChatAssistInfo(new stChatAssist(1, std::string(1000, 'x')));
    listener.OnNetSpeedTestInfo(new SendNetSpeed(-1));
}

TEST(Listener, NetSpeedGrades) {
    const struct {
        int ms, grade;
    } cases[] = {{-1, -1}, {0, 0}, {299, 0}, {300, 1}, {799, 1}, {800, 2}, {60000, 2}};
    for (const auto& c : cases) EXPECT_EQ(SendNetSpeed(c.ms).GetGrade(), c.grade) << c.ms;
}

class FakeUploadExcel : public IUploadExcelResult {
public:
    FakeUploadExcel(std::string excel, std::string process, std::string result, int* destroyed)
        : m_excel(std::move(excel)),
          m_process(std::move(process)),
          m_result(std::move(result)),
          m_destroyed(destroyed) {}
    ~FakeUploadExcel() override { ++*m_destroyed; }
    std::string GetExcelType() const override { return m_excel; }
    std::string GetProcessType() const override { return m_process; }
    std::string GetResultContent() const override { return m_result; }

private:
    std::string m_excel, m_process, m_result;
    int* m_destroyed;
};

TEST(Listener, UploadExcelResultMapsTheKindAndFreesTheCommand) {
    const struct {
        const char* excelType;
        const char* processType;
        int kind, exportFlag;
    } cases[] = {
        {"0", "2", 0, 0}, {"1", "1", 2, 1},  {"2", "2", 3, 0}, {"3", "1", 1, 1},
        {"4", "", 4, 1},  {"7", "2", -1, 0},  // unknown Excel type: still reported, as kind -1
    };
    Listener listener;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.excelType);
        int destroyed = 0;
        Recorder rec;
        listener.OnUploadExcelRst(
            new FakeUploadExcel(c.excelType, c.processType, "http://x.xlsx", &destroyed), true);
        EXPECT_EQ(destroyed, 1);
        ASSERT_EQ(rec.received.size(), 1u);
        const CUploadExcel* p = As<CUploadExcel>(rec.received[0]);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetMsgId(), 111);
        EXPECT_EQ(p->m_nKind, c.kind);
        EXPECT_EQ(p->m_nExport, c.exportFlag);
        EXPECT_TRUE(p->m_bSuccess);
        EXPECT_EQ(p->m_strResult, "http://x.xlsx");
    }
    int destroyed = 0;
    listener.OnUploadExcelRst(new FakeUploadExcel("0", "2", "", &destroyed), false);  // nobody listening
    EXPECT_EQ(destroyed, 1);
}

TEST(Listener, NullCommandsAndEmptyPostersPublishNothing) {
    Recorder rec;
    Listener l;
    l.OnUploadExcelRst(nullptr, true);
    l.OnChatSubjectUploadDone(nullptr, 1);
    l.OnVideoChatForOperator("v1", "-1", "el");
    l.OnVisitorListChanged();
    l.OnCurVisitorUpdated();
    l.OnVisitorCurPageChanged(Fake<Visitor>(0), "http://p");
    l.OnEndCoBrowser(Fake<Visitor>(0), 1);
    l.OnCoBrowserChanged("t", true, "v1");
    l.OnTrustfulVisitor(Fake<XvDownMessage>(1));
    l.OnTrustfulVisitorInfoUrl(Fake<XvDownMessage>(1));
    l.OnImAddFriendPromptAct0(*Fake<ImSrvAccount>(2));
    l.OnImAddFriendPromptAct1(*Fake<ImSrvAccount>(2));
    l.OnUndoNumber("1");
    l.OnUnReplyWeiboCount("2");
    l.OnRemoteForOperatorMsg("v1", "t");
    l.OnTollisGoodsInformation("http://g", 1);
    EXPECT_TRUE(rec.received.empty());
}

TEST(Listener, CreatedWorkorderOnlyWhileTheWorkOrderCheckSaysYes) {
    Listener l;
    Recorder rec;
    l.OnCreatedWorkorder("m1", "c1", true);  // no check installed
    bool allowed = false;
    Listener::SetWorkOrderForChatCheck([&] { return allowed; });
    l.OnCreatedWorkorder("m1", "c1", true);
    EXPECT_TRUE(rec.received.empty());
    allowed = true;
    l.OnCreatedWorkorder("m2", "c2", true);
    Listener::SetWorkOrderForChatCheck(nullptr);
    ASSERT_EQ(rec.received.size(), 1u);
    const auto* p = As<CNormalString2BoolData>(rec.received[0]);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetMsgId(), 233);
    EXPECT_EQ(p->m_strFirst, "m2");
    EXPECT_EQ(p->m_strSecond, "c2");
    EXPECT_TRUE(p->m_bValue);
}

TEST(MsgId, NumbersAndNamesOfTheCatalogue) {
    const struct {
        int id;
        int number;
        const char* name;
    } cases[] = {
        {MSG_SEND_CHAT_ASSIST_INFO, 0, "MSG_SEND_CHAT_ASSIST_INFO"},
        {MSG_ON_DOWNLOAD_CHANEL_PIC_COMPLETED, 9, "MSG_ON_DOWNLOAD_CHANEL_PIC_COMPLETED"},
        {MSG_ID_157, 157, "MSG_ID_157"},
        {MSG_VISITROE_SEARCH_CHANGE, 168, "MSG_VISITROE_SEARCH_CHANGE"},
        {MSG_ON_NOTIFY_CALLCENTER_STATUS, 207, "MSG_ON_NOTIFY_CALLCENTER_STATUS"},
        {MSG_ON_CHANGE_TO_KNOWLEGE_BASE_PAGE, 225, "MSG_ON_CHANGE_TO_KNOWLEGE_BASE_PAGE"},
        {MSG_ON_SEND_CARD_COMPLETE, 238, "MSG_ON_SEND_CARD_COMPLETE"},
        {MSG_ON_CUR_VISITOR_CHANGED, 245, "MSG_ON_CUR_VISITOR_CHANGED"},
        {MSG_ON_VISITOR_AI_ATTENTION_NOTIFY, 250, "MSG_ON_VISITOR_AI_ATTENTION_NOTIFY"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.id, c.number) << c.name;
        EXPECT_STREQ(MsgIdName(c.number), c.name);
    }
    for (int unnamed : {-1, 24, 185, 251, 9001}) EXPECT_STREQ(MsgIdName(unnamed), "MSG_UNKNOWN") << unnamed;
    EXPECT_EQ(EM_CONNECTION_LOST, 0);
    EXPECT_EQ(EM_CONNECTION_BACK, 1);
}

}  // namespace
