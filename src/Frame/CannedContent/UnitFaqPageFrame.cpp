/*
 * Embeds the canned-reply tree editor and drives the saving of its list: the confirm button leads
 * through the page's checks to a subclass's Upload, and the outcome comes back later as a message
 * through Notify. The busy state spans the time between the two, with the wait cursor shown and
 * buttons disabled. HandleUploadResult ends it, takes a new snapshot on success and reports the
 * outcome to the settings window. Save-all goes through the same confirm button, so both ways of
 * saving meet the same checks.
 */
#include "Frame/CannedContent/UnitFaqPageFrame.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include "Common/language/AppLanguage.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Frame/CannedContent/TreeEditorParts.h"
#include "Frame/CannedContent/UnitCommonReplySettingForm.h"
#include "Frame/CannedContent/UnitFaqManageFrame.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "ui/UnitCustomMessageBox.h"

TFaqPageFrame::TFaqPageFrame(QWidget* owner, int faqType, int uploadDoneEvent, Texts texts)
    : QFrame(owner), m_faqType(faqType), m_uploadDoneEvent(uploadDoneEvent), m_texts(texts) {
    setObjectName(QString::fromLatin1(texts.section));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FaqManageFrame1 = new TFaqManageFrame(this);
    FaqManageFrame1->setObjectName("FaqManageFrame1");
    layout->addWidget(FaqManageFrame1);
    connect(FaqManageFrame1->PopupBottomFrame1->ButtonConfirm, &QPushButton::clicked, this,
            [this] { FaqManageFrame1btnConfirmClick(); });
    connect(FaqManageFrame1->PopupBottomFrame1->ButtonCancel, &QPushButton::clicked, this,
            [this] { FaqManageFrame1btnCancelClick(); });
    // Registered last, because the handlers of both messages use FaqManageFrame1.
    RegisterMessages();
}

TFaqPageFrame::~TFaqPageFrame() {
    UnregisterMessages();
    // Override cursors form an application-wide stack, so a page destroyed during an upload must
    // take its own off or the wait cursor would outlive it.
    if (m_busy) QApplication::restoreOverrideCursor();
}

void TFaqPageFrame::RegisterMessages() {
    CMsgCenter::GetInstance()->RegMsg(m_uploadDoneEvent, this);
    CMsgCenter::GetInstance()->RegMsg(MSG_SAVE_ALL_CONFIG, this);
}

void TFaqPageFrame::UnregisterMessages() {
    CMsgCenter::GetInstance()->UnRegAll(this);
}

QString TFaqPageFrame::Text(int key, const char* def) const {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(m_texts.section, key, def));
}

void TFaqPageFrame::ShowNotice(const QString& text) const {
    ShowCustomMessageBox(text.toStdString(),
                         AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知"), 3);
}

bool TFaqPageFrame::IsModified() const {
    return FaqManageFrame1->IsModified();
}

void TFaqPageFrame::SetBusy(bool busy) {
    if (!TreeEditorParts::SwitchBusyCursor(m_busy, busy)) return;
    FaqManageFrame1->PopupBottomFrame1->ButtonConfirm->setEnabled(!busy);
    if (BusyDisablesReset()) FaqManageFrame1->PopupBottomFrame1->ButtonCancel->setEnabled(!busy);
}

void TFaqPageFrame::FaqManageFrame1btnConfirmClick() {
    if (!CanSave()) return;
    std::string reason;
    if (FaqManageFrame1->CheckInput(reason)) {
        ShowNotice(Text(10000, m_texts.noun) + ": " + QString::fromStdString(reason));
        return;
    }
    if (FaqManageFrame1->IsModified()) {
        // Busy starts only when Upload reports that something was sent; otherwise no result would
        // arrive to end it.
        if (Upload(FaqManageFrame1->GetItemsXml())) SetBusy(true);
        return;
    }
    ShowNotice(Text(10001, "您未做任何修改!"));
}

void TFaqPageFrame::FaqManageFrame1btnCancelClick() {
    FaqManageFrame1->SetFaqType(m_faqType);
}

void TFaqPageFrame::HandleUploadResult(bool success) {
    if (success) {
        // Only a successful upload moves the snapshot. After a failure the old one stays, so the
        // edits still count as changes and can be sent again.
        FaqManageFrame1->SaveSnapshot();
        ShowNotice(Text(10002, m_texts.saved));
    } else {
        ShowNotice(Text(10003, m_texts.failed));
    }
    SetBusy(false);
    TCommonReplySettingForm::PostUpdateResult(success);
}

void TFaqPageFrame::SaveIfModified() {
    // A second upload of content that is still on its way would only repeat it.
    if (m_busy || !FaqManageFrame1->IsModified()) return;
    // Going through the button keeps CanSave and CheckInput in the path, and click() has no effect
    // while the button is disabled.
    FaqManageFrame1->PopupBottomFrame1->ButtonConfirm->click();
}

void TFaqPageFrame::Notify(const std::shared_ptr<CData>& data) {
    const std::string where = std::string(m_texts.section) + "::Notify";
    if (!data) return;
    if (data->GetMsgId() == m_uploadDoneEvent) {
        auto result = std::dynamic_pointer_cast<CNormalBoolData>(data);
        if (!result) {
            LOG_ERROR(where, std::string(MsgIdName(m_uploadDoneEvent)) + " ptrData == NULL");
            return;
        }
        HandleUploadResult(result->m_bValue);
    } else if (data->GetMsgId() == MSG_SAVE_ALL_CONFIG) {
        SaveIfModified();
    }
}
