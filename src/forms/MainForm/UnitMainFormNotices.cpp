// The notices and pages of the main window: timed loads, service notices, pictures, dynamic pages,
// popup windows, page switching and work notices.
#include <QAction>
#include <QFont>

#include "forms/MainForm/UnitMainForm.h"
#include "ui/NotBuilt.h"

using Quillmead::Vostrel::OChatItems;
using Quillmead::Vostrel::Operator;
using Quillmead::Vostrel::Visitor;

// ---- log clean-up launch and timed loads ----

void TMainForm::timerForTidewellTimer() {
    VOSTREL_NOT_BUILT("TMainForm::timerForTidewellTimer");
}

void TMainForm::MainFormFrame1TimerLoadTimer() {
    VOSTREL_NOT_BUILT("TMainForm::MainFormFrame1TimerLoadTimer");
}

void TMainForm::MainFormFrame1Timer_UpdateOpListTimer() {
    VOSTREL_NOT_BUILT("TMainForm::MainFormFrame1Timer_UpdateOpListTimer");
}

// ---- service notices ----

void TMainForm::OnSystemInfoImpl(bool bubble, const std::string& type, const std::string& copyText,
                                 bool contact, const std::string& message) {
    VOSTREL_NOT_BUILT("TMainForm::OnSystemInfoImpl");
    (void)bubble;
    (void)type;
    (void)copyText;
    (void)contact;
    (void)message;
}

void TMainForm::OnAccountTypeInfoImpl(int accountType, const std::string& accountName,
                                      const std::string& text, int signal) {
    VOSTREL_NOT_BUILT("TMainForm::OnAccountTypeInfoImpl");
    (void)accountType;
    (void)accountName;
    (void)text;
    (void)signal;
}

void TMainForm::HandleSetOperatorStatusFailedRst(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleSetOperatorStatusFailedRst");
    (void)data;
}

void TMainForm::HandleOnCallNotice(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleOnCallNotice");
    (void)data;
}

void TMainForm::OnCallNoticeImpl(const std::string& text, int kind) {
    VOSTREL_NOT_BUILT("TMainForm::OnCallNoticeImpl");
    (void)text;
    (void)kind;
}

bool TMainForm::NotifyUploadExcelRst(int listKind, bool exportResult, const std::string& address,
                                     bool success) {
    VOSTREL_NOT_BUILT("TMainForm::NotifyUploadExcelRst");
    (void)listKind;
    (void)exportResult;
    (void)address;
    (void)success;
    return false;
}

void TMainForm::DealWithFaqExcel(int listKind, bool exportResult, const std::string& address, bool success) {
    VOSTREL_NOT_BUILT("TMainForm::DealWithFaqExcel");
    (void)listKind;
    (void)exportResult;
    (void)address;
    (void)success;
}

void TMainForm::DealWithChatSubjectExcel(int listKind, bool exportResult, const std::string& address,
                                         bool success) {
    VOSTREL_NOT_BUILT("TMainForm::DealWithChatSubjectExcel");
    (void)listKind;
    (void)exportResult;
    (void)address;
    (void)success;
}

void TMainForm::OnCustomStatusImpl(const std::vector<StatusInfo>& list) {
    VOSTREL_NOT_BUILT("TMainForm::OnCustomStatusImpl");
    (void)list;
}

void TMainForm::OnFlowCapacityInfoImpl(std::int64_t bnfc, std::int64_t tfc, std::int64_t cfc) {
    VOSTREL_NOT_BUILT("TMainForm::OnFlowCapacityInfoImpl");
    (void)bnfc;
    (void)tfc;
    (void)cfc;
}

// ---- pictures and attachments ----

void TMainForm::Static_DbClickImgFunCallBack(void* context, const std::string& picturePath) {
    VOSTREL_NOT_BUILT("TMainForm::Static_DbClickImgFunCallBack");
    (void)context;
    (void)picturePath;
}

void TMainForm::ShowZoomImg(const std::string& path) {
    VOSTREL_NOT_BUILT("TMainForm::ShowZoomImg");
    (void)path;
}

void TMainForm::HandlePicListPreview(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandlePicListPreview");
    (void)data;
}

void TMainForm::ShowPicList(const std::string& json) {
    VOSTREL_NOT_BUILT("TMainForm::ShowPicList");
    (void)json;
}

void TMainForm::OnWechatChannelChangeImpl(int kind, const std::string& flag, const std::string& fileType,
                                          const std::string& iconUrl, const std::string& name) {
    VOSTREL_NOT_BUILT("TMainForm::OnWechatChannelChangeImpl");
    (void)kind;
    (void)flag;
    (void)fileType;
    (void)iconUrl;
    (void)name;
}

void TMainForm::HandleDonwChanelPicComplete(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleDonwChanelPicComplete");
    (void)data;
}

void TMainForm::RemoveChannelPic(const std::string& flag) {
    VOSTREL_NOT_BUILT("TMainForm::RemoveChannelPic");
    (void)flag;
}

void TMainForm::PostOpenAttachmentFile(const std::string& path) {
    VOSTREL_NOT_BUILT("TMainForm::PostOpenAttachmentFile");
    (void)path;
}

void TMainForm::OnOpenAttachmentFileMsg(const QString& path) {
    VOSTREL_NOT_BUILT("TMainForm::OnOpenAttachmentFileMsg");
    (void)path;
}

// ---- dynamic pages and float panel ----

void TMainForm::HandleDonwNavigationIconComplete(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleDonwNavigationIconComplete");
    (void)data;
}

void TMainForm::myDyAddButtonImpl(const KDynamicWebPageInfo& info) {
    VOSTREL_NOT_BUILT("TMainForm::myDyAddButtonImpl");
    (void)info;
}

void TMainForm::myDyAddButtonCompleted() {
    VOSTREL_NOT_BUILT("TMainForm::myDyAddButtonCompleted");
}

void TMainForm::AddToFloatPanelArea(const KDynamicWebPageInfo& info) {
    VOSTREL_NOT_BUILT("TMainForm::AddToFloatPanelArea");
    (void)info;
}

void TMainForm::AddToDynamicWebPageMap(const KDynamicWebPageInfo& info) {
    VOSTREL_NOT_BUILT("TMainForm::AddToDynamicWebPageMap");
    (void)info;
}

void TMainForm::FloatPanelAdvGlowButtonClick(QWidget* sender) {
    VOSTREL_NOT_BUILT("TMainForm::FloatPanelAdvGlowButtonClick");
    (void)sender;
}

std::string TMainForm::GetDynamicPageUrlByName(Quillmead::Vostrel::Visitor* visitor,
                                               const std::string& urlKey, const std::string& cmd,
                                               bool withVisitor) {
    VOSTREL_NOT_BUILT("TMainForm::GetDynamicPageUrlByName");
    (void)visitor;
    (void)urlKey;
    (void)cmd;
    (void)withVisitor;
    return {};
}

void TMainForm::FloatSmoothPanelEndMoveSize() {
    VOSTREL_NOT_BUILT("TMainForm::FloatSmoothPanelEndMoveSize");
}

void TMainForm::BringFloatPanelToFront() {
    VOSTREL_NOT_BUILT("TMainForm::BringFloatPanelToFront");
}

void TMainForm::FreshPage() {
    VOSTREL_NOT_BUILT("TMainForm::FreshPage");
}

void TMainForm::OnControlMainFormFuctionByTypeImpl(FunctionControl* functions) {
    VOSTREL_NOT_BUILT("TMainForm::OnControlMainFormFuctionByTypeImpl");
    (void)functions;
}

// ---- popup browser windows ----

void TMainForm::NotifyChromePopupWindowUpdatePage(const std::string& name, const std::string& url,
                                                  bool refresh) {
    VOSTREL_NOT_BUILT("TMainForm::NotifyChromePopupWindowUpdatePage");
    (void)name;
    (void)url;
    (void)refresh;
}

void TMainForm::OnChromePopupWindowClosed(const std::string& name) {
    VOSTREL_NOT_BUILT("TMainForm::OnChromePopupWindowClosed");
    (void)name;
}

// ---- navigation page switching ----

void TMainForm::TMainNavigationFrame1AdvSmoothListBox1ItemChanged() {
    VOSTREL_NOT_BUILT("TMainForm::TMainNavigationFrame1AdvSmoothListBox1ItemChanged");
}

void TMainForm::TMainNavigationFrame1AdvSmoothListBox1Scroll(double currentPosition, double endPosition) {
    VOSTREL_NOT_BUILT("TMainForm::TMainNavigationFrame1AdvSmoothListBox1Scroll");
    (void)currentPosition;
    (void)endPosition;
}

void TMainForm::tmrForLoadWorkBenchTimer() {
    VOSTREL_NOT_BUILT("TMainForm::tmrForLoadWorkBenchTimer");
}

void TMainForm::OnTitlebarRefreshClick() {
    VOSTREL_NOT_BUILT("TMainForm::OnTitlebarRefreshClick");
}

void TMainForm::ChangeToWorkSheetPage(const std::string& workOrderId, const std::string& params) {
    VOSTREL_NOT_BUILT("TMainForm::ChangeToWorkSheetPage");
    (void)workOrderId;
    (void)params;
}

void TMainForm::ChangeToChatManagePage(const std::string& params, bool callRecords) {
    VOSTREL_NOT_BUILT("TMainForm::ChangeToChatManagePage");
    (void)params;
    (void)callRecords;
}

void TMainForm::ChangeToLeaveWordPage(const std::string& params) {
    VOSTREL_NOT_BUILT("TMainForm::ChangeToLeaveWordPage");
    (void)params;
}

void TMainForm::SelectCallCenterPage() {
    VOSTREL_NOT_BUILT("TMainForm::SelectCallCenterPage");
}

void TMainForm::UpdateWorkBenchVisibility(bool visible) {
    VOSTREL_NOT_BUILT("TMainForm::UpdateWorkBenchVisibility");
    (void)visible;
}

bool TMainForm::IsWorkBenchAvailable() const {
    VOSTREL_NOT_BUILT("TMainForm::IsWorkBenchAvailable");
    return false;
}

void TMainForm::BringMainFormToFront() {
    VOSTREL_NOT_BUILT("TMainForm::BringMainFormToFront");
}

void TMainForm::HandleChangeToWorkSheetPage(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleChangeToWorkSheetPage");
    (void)data;
}

void TMainForm::HandleChangeToWorkBenchPage(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleChangeToWorkBenchPage");
    (void)data;
}

void TMainForm::HandleChangeToChatManageMsg(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleChangeToChatManageMsg");
    (void)data;
}

void TMainForm::HandleChangeToLeaveWordMsg(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleChangeToLeaveWordMsg");
    (void)data;
}

void TMainForm::HandleChangeToCallRecordPage(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleChangeToCallRecordPage");
    (void)data;
}

void TMainForm::HandleChangeToKnowlegeBasePage(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleChangeToKnowlegeBasePage");
    (void)data;
}

void TMainForm::HandleChangeToOutCallTaskPage(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleChangeToOutCallTaskPage");
    (void)data;
}

void TMainForm::HandleChangeToCallCenterPage(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleChangeToCallCenterPage");
    (void)data;
}

void TMainForm::HandleSelectCallCenterMsg(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleSelectCallCenterMsg");
    (void)data;
}

// ---- work notices ----

void TMainForm::HandleWorkSheetNotifyMsg(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleWorkSheetNotifyMsg");
    (void)data;
}

void TMainForm::HandleOutCallTaskNotifyMsg(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleOutCallTaskNotifyMsg");
    (void)data;
}

void TMainForm::HandleWorkBenchNotifyMsg(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleWorkBenchNotifyMsg");
    (void)data;
}

void TMainForm::HandleQualityInspectionNotifyMsg(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleQualityInspectionNotifyMsg");
    (void)data;
}

void TMainForm::HandleQualityInspectionNotifyClickMsg(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleQualityInspectionNotifyClickMsg");
    (void)data;
}

void TMainForm::HandleCallBackRemind(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleCallBackRemind");
    (void)data;
}

void TMainForm::HandleSendThirdFum(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleSendThirdFum");
    (void)data;
}

void TMainForm::Timer_WaitForCallTimer() {
    VOSTREL_NOT_BUILT("TMainForm::Timer_WaitForCallTimer");
}

void TMainForm::tmrDownloadStatusIcoTimer() {
    VOSTREL_NOT_BUILT("TMainForm::tmrDownloadStatusIcoTimer");
}
