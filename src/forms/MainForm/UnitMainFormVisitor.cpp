// The chat side of the main window: typing preview, current visitor, visitor events, input toolbar
// state, the visitor list menu, sending, fonts and input menus.
#include <QAction>
#include <QFont>

#include "forms/MainForm/UnitMainForm.h"
#include "ui/NotBuilt.h"

using Quillmead::Vostrel::OChatItems;
using Quillmead::Vostrel::Operator;
using Quillmead::Vostrel::Visitor;

// ---- typing preview ----

void TMainForm::OnCurChaterInstantMessageImpl(const std::string& visitorId, const std::string& text) {
    VOSTREL_NOT_BUILT("TMainForm::OnCurChaterInstantMessageImpl");
    (void)visitorId;
    (void)text;
}

bool TMainForm::CanViewInstantMessage() {
    VOSTREL_NOT_BUILT("TMainForm::CanViewInstantMessage");
    return false;
}

void TMainForm::ActionChatInputViewInstantMessageUpdate(QAction* action) {
    VOSTREL_NOT_BUILT("TMainForm::ActionChatInputViewInstantMessageUpdate");
    (void)action;
}

void TMainForm::InitInstantTypingMemo() {
    VOSTREL_NOT_BUILT("TMainForm::InitInstantTypingMemo");
}

void TMainForm::PopupInstantTypingCopyClick() {
    VOSTREL_NOT_BUILT("TMainForm::PopupInstantTypingCopyClick");
}

int TMainForm::MeasureTextWidth(const QFont* font, const QString& text) {
    VOSTREL_NOT_BUILT("TMainForm::MeasureTextWidth");
    (void)font;
    (void)text;
    return 0;
}

// ---- current visitor and chat selection ----

void TMainForm::OnCurVisitorChangingImpl(Quillmead::Vostrel::Visitor* oldVisitor,
                                         Quillmead::Vostrel::Visitor* newVisitor) {
    VOSTREL_NOT_BUILT("TMainForm::OnCurVisitorChangingImpl");
    (void)oldVisitor;
    (void)newVisitor;
}

void TMainForm::UpdateCurVisitorForChatInputImpl() {
    VOSTREL_NOT_BUILT("TMainForm::UpdateCurVisitorForChatInputImpl");
}

void TMainForm::UpdateCurVisitorForVisitorListImpl() {
    VOSTREL_NOT_BUILT("TMainForm::UpdateCurVisitorForVisitorListImpl");
}

void TMainForm::UpdateCurVisitorForFAQImpl() {
    VOSTREL_NOT_BUILT("TMainForm::UpdateCurVisitorForFAQImpl");
}

void TMainForm::OnAddOpChatItemImpl(Quillmead::Vostrel::OChatItems* chat) {
    VOSTREL_NOT_BUILT("TMainForm::OnAddOpChatItemImpl");
    (void)chat;
}

void TMainForm::OnUpdateOPUnReadChatNumImpl(Quillmead::Vostrel::OChatItems* chat) {
    VOSTREL_NOT_BUILT("TMainForm::OnUpdateOPUnReadChatNumImpl");
    (void)chat;
}

void TMainForm::OnCurVisitorStateChangedImpl() {
    VOSTREL_NOT_BUILT("TMainForm::OnCurVisitorStateChangedImpl");
}

void TMainForm::HandleReaderMsg(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleReaderMsg");
    (void)data;
}

void TMainForm::OnTitlebarTransferChatClick(const std::string& visitorId) {
    VOSTREL_NOT_BUILT("TMainForm::OnTitlebarTransferChatClick");
    (void)visitorId;
}

void TMainForm::GoToNextOrPreChatMeVisitor() {
    VOSTREL_NOT_BUILT("TMainForm::GoToNextOrPreChatMeVisitor");
}

void TMainForm::SelectVisitorChat() {
    VOSTREL_NOT_BUILT("TMainForm::SelectVisitorChat");
}

void TMainForm::SelectOpeartorChat() {
    VOSTREL_NOT_BUILT("TMainForm::SelectOpeartorChat");
}

void TMainForm::SelectWorkBench(const std::string& suffix) {
    VOSTREL_NOT_BUILT("TMainForm::SelectWorkBench");
    (void)suffix;
}

void TMainForm::OnShortCut(int hotKeyId) {
    VOSTREL_NOT_BUILT("TMainForm::OnShortCut");
    (void)hotKeyId;
}

int TMainForm::GetWaitingVisitorCount() {
    VOSTREL_NOT_BUILT("TMainForm::GetWaitingVisitorCount");
    return 0;
}

// ---- visitor events ----

void TMainForm::OperatorTransferChatToMeImpl(Quillmead::Vostrel::Operator* op,
                                             Quillmead::Vostrel::Visitor* visitor, const std::string& text) {
    VOSTREL_NOT_BUILT("TMainForm::OperatorTransferChatToMeImpl");
    (void)op;
    (void)visitor;
    (void)text;
}

void TMainForm::OnMyTransferRefusedImpl(Quillmead::Vostrel::Visitor* visitor, const std::string& reason) {
    VOSTREL_NOT_BUILT("TMainForm::OnMyTransferRefusedImpl");
    (void)visitor;
    (void)reason;
}

void TMainForm::OnMyInviteRefusedImpl(Quillmead::Vostrel::Visitor* visitor) {
    VOSTREL_NOT_BUILT("TMainForm::OnMyInviteRefusedImpl");
    (void)visitor;
}

void TMainForm::OnVisitorVisitingWebImpl(Quillmead::Vostrel::Visitor* visitor) {
    VOSTREL_NOT_BUILT("TMainForm::OnVisitorVisitingWebImpl");
    (void)visitor;
}

void TMainForm::OnVisitorChattingWithMeImpl(Quillmead::Vostrel::Visitor* visitor) {
    VOSTREL_NOT_BUILT("TMainForm::OnVisitorChattingWithMeImpl");
    (void)visitor;
}

void TMainForm::OnVisitorChattingWithOthersImpl(Quillmead::Vostrel::Visitor* visitor,
                                                Quillmead::Vostrel::Operator* op) {
    VOSTREL_NOT_BUILT("TMainForm::OnVisitorChattingWithOthersImpl");
    (void)visitor;
    (void)op;
}

void TMainForm::OnVisitorOfflineImpl(Quillmead::Vostrel::Visitor* visitor) {
    VOSTREL_NOT_BUILT("TMainForm::OnVisitorOfflineImpl");
    (void)visitor;
}

void TMainForm::OnVisitorSendMsgToMeImpl(Quillmead::Vostrel::Visitor* visitor, const std::string& text,
                                         int flag) {
    VOSTREL_NOT_BUILT("TMainForm::OnVisitorSendMsgToMeImpl");
    (void)visitor;
    (void)text;
    (void)flag;
}

void TMainForm::OnVisitorDestroyedImpl(Quillmead::Vostrel::Visitor* visitor) {
    VOSTREL_NOT_BUILT("TMainForm::OnVisitorDestroyedImpl");
    (void)visitor;
}

void TMainForm::OnVisitorStartAutoReplyImpl(const std::string& visitorId) {
    VOSTREL_NOT_BUILT("TMainForm::OnVisitorStartAutoReplyImpl");
    (void)visitorId;
}

// ---- chat input toolbar state ----

void TMainForm::UpdateUI() {
    VOSTREL_NOT_BUILT("TMainForm::UpdateUI");
}

void TMainForm::UpdateChatInputUI() {
    VOSTREL_NOT_BUILT("TMainForm::UpdateChatInputUI");
}

void TMainForm::UpdateOperatorChatUI() {
    VOSTREL_NOT_BUILT("TMainForm::UpdateOperatorChatUI");
}

void TMainForm::RefreshNavigationScrollMarks() {
    VOSTREL_NOT_BUILT("TMainForm::RefreshNavigationScrollMarks");
}

void TMainForm::SetChatInputActive(bool active) {
    VOSTREL_NOT_BUILT("TMainForm::SetChatInputActive");
    (void)active;
}

void TMainForm::MainFormFrame1Timer_ChatInputToolBarEnabledTimer() {
    VOSTREL_NOT_BUILT("TMainForm::MainFormFrame1Timer_ChatInputToolBarEnabledTimer");
}

void TMainForm::MainFormFrame1ActionChatInputTransferLoginExecute() {
    VOSTREL_NOT_BUILT("TMainForm::MainFormFrame1ActionChatInputTransferLoginExecute");
}

void TMainForm::OnGetChatSubjectDownImpl() {
    VOSTREL_NOT_BUILT("TMainForm::OnGetChatSubjectDownImpl");
}

void TMainForm::OnGetChatDetailResult(Quillmead::Vostrel::ChatDetail detail) {
    VOSTREL_NOT_BUILT("TMainForm::OnGetChatDetailResult");
    (void)detail;
}

void TMainForm::OnGetContactDetailResult(Quillmead::Vostrel::ContactDetail detail) {
    VOSTREL_NOT_BUILT("TMainForm::OnGetContactDetailResult");
    (void)detail;
}

void TMainForm::OnListChatDescByVIDResult(std::vector<Quillmead::Vostrel::ChatDesc> list,
                                          const std::string& visitorId) {
    VOSTREL_NOT_BUILT("TMainForm::OnListChatDescByVIDResult");
    (void)list;
    (void)visitorId;
}

// ---- visitor list context menu ----

void TMainForm::VisitorListFrame1PopupMenuVisitorListPopup() {
    VOSTREL_NOT_BUILT("TMainForm::VisitorListFrame1PopupMenuVisitorListPopup");
}

void TMainForm::VisitorListFrame1MenuItemAcceptWaitForLongerVisitorClick() {
    VOSTREL_NOT_BUILT("TMainForm::VisitorListFrame1MenuItemAcceptWaitForLongerVisitorClick");
}

void TMainForm::UpdateVisitorListMenuUI() {
    VOSTREL_NOT_BUILT("TMainForm::UpdateVisitorListMenuUI");
}

void TMainForm::FilterQueueGrid() {
    VOSTREL_NOT_BUILT("TMainForm::FilterQueueGrid");
}

// ---- sending to the current visitor ----

void TMainForm::SendMsgToCurVisitor(std::string& text, bool canned) {
    VOSTREL_NOT_BUILT("TMainForm::SendMsgToCurVisitor");
    (void)text;
    (void)canned;
}

void TMainForm::PushUrlToCurVisitor(const std::string& url) {
    VOSTREL_NOT_BUILT("TMainForm::PushUrlToCurVisitor");
    (void)url;
}

void TMainForm::PushFileToCurVisitor(const std::string& fileText) {
    VOSTREL_NOT_BUILT("TMainForm::PushFileToCurVisitor");
    (void)fileText;
}

void TMainForm::SendMaterialToCurVisitor(const std::string& material) {
    VOSTREL_NOT_BUILT("TMainForm::SendMaterialToCurVisitor");
    (void)material;
}

void TMainForm::HandleSendChatAssistMsg(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleSendChatAssistMsg");
    (void)data;
}

void TMainForm::SendFreUFileDoneImpl(int result) {
    VOSTREL_NOT_BUILT("TMainForm::SendFreUFileDoneImpl");
    (void)result;
}

// ---- chat fonts ----

void TMainForm::ParaseStringToFont() {
    VOSTREL_NOT_BUILT("TMainForm::ParaseStringToFont");
}

void TMainForm::InitRichEditFont() {
    VOSTREL_NOT_BUILT("TMainForm::InitRichEditFont");
}

void TMainForm::SaveRichEditFont(const QFont& font) {
    VOSTREL_NOT_BUILT("TMainForm::SaveRichEditFont");
    (void)font;
}

void TMainForm::HandleUpdateRichEditFontInfo(const std::shared_ptr<CData>& data) {
    VOSTREL_NOT_BUILT("TMainForm::HandleUpdateRichEditFontInfo");
    (void)data;
}

void TMainForm::ComboFontNameChange() {
    VOSTREL_NOT_BUILT("TMainForm::ComboFontNameChange");
}

void TMainForm::ComboFontSizeChange() {
    VOSTREL_NOT_BUILT("TMainForm::ComboFontSizeChange");
}

void TMainForm::CreateFontCombo() {
    VOSTREL_NOT_BUILT("TMainForm::CreateFontCombo");
}

void TMainForm::UploadPersonConfigOnFontChange() {
    VOSTREL_NOT_BUILT("TMainForm::UploadPersonConfigOnFontChange");
}

// ---- input menus, auto-complete, voice ----

void TMainForm::btnSendMsgSetClick(QWidget* control) {
    VOSTREL_NOT_BUILT("TMainForm::btnSendMsgSetClick");
    (void)control;
}

void TMainForm::MainFormFrame1PopupMenu_SetKeyPopup() {
    VOSTREL_NOT_BUILT("TMainForm::MainFormFrame1PopupMenu_SetKeyPopup");
}

void TMainForm::MainFormFrame1MenuItem_Key_OtherSerClick() {
    VOSTREL_NOT_BUILT("TMainForm::MainFormFrame1MenuItem_Key_OtherSerClick");
}

void TMainForm::MainFormFrame1PopupMenu_RichEditPopup() {
    VOSTREL_NOT_BUILT("TMainForm::MainFormFrame1PopupMenu_RichEditPopup");
}

void TMainForm::MainFormFrame1MenuItemCutClick() {
    VOSTREL_NOT_BUILT("TMainForm::MainFormFrame1MenuItemCutClick");
}

void TMainForm::MainFormFrame1MenuItemCopyClick() {
    VOSTREL_NOT_BUILT("TMainForm::MainFormFrame1MenuItemCopyClick");
}

void TMainForm::MainFormFrame1MenuItemPasteClick() {
    VOSTREL_NOT_BUILT("TMainForm::MainFormFrame1MenuItemPasteClick");
}

void TMainForm::InitAutoComplete() {
    VOSTREL_NOT_BUILT("TMainForm::InitAutoComplete");
}

void TMainForm::OnUpdateAutoCompleteEnabled(int type, int count) {
    VOSTREL_NOT_BUILT("TMainForm::OnUpdateAutoCompleteEnabled");
    (void)type;
    (void)count;
}

void TMainForm::UpdateAllAutoSearchs() {
    VOSTREL_NOT_BUILT("TMainForm::UpdateAllAutoSearchs");
}

void TMainForm::OnAutoSearchCmdDoneImpl(bool success) {
    VOSTREL_NOT_BUILT("TMainForm::OnAutoSearchCmdDoneImpl");
    (void)success;
}

void TMainForm::AutoCompleteListMouseMove() {
    VOSTREL_NOT_BUILT("TMainForm::AutoCompleteListMouseMove");
}

void TMainForm::AutoCompleteListMouseLeave() {
    VOSTREL_NOT_BUILT("TMainForm::AutoCompleteListMouseLeave");
}

void TMainForm::VisitorChatInputFrame1SpeedButtonVoiceChatClick() {
    VOSTREL_NOT_BUILT("TMainForm::VisitorChatInputFrame1SpeedButtonVoiceChatClick");
}

void TMainForm::TimerInstantInputPicTimer() {
    VOSTREL_NOT_BUILT("TMainForm::TimerInstantInputPicTimer");
}
