#include "Frame/CannedContent/UnitPersonalFaqManageFrame.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>

#include "Frame/CannedContent/UnitFaqManageFrame.h"
#include "agent/AgentAccess.h"
#include "runtime/MsgId.h"

using Quillmead::Vostrel::CurrentAgentAccess;

TPersonalFaqManageFrame::TPersonalFaqManageFrame(QWidget* owner)
    : TFaqPageFrame(
          owner, 1, MSG_PERSON_FAQ_UPLOAD_DONE,
          {"TPersonalFaqManageFrame", "个人常用语", "个人常用语设置成功", "个人常用语设置失败,请重试"}) {
    if (auto* agent = CurrentAgentAccess()) {
        QPointer<TPersonalFaqManageFrame> self(this);
        agent->OnPersonFaqInfoComing = [self](PersonFAQ*) {
            if (self) self->OnPersonFaqInfoComingImpl();
        };
    }
    // A click on the character counter reloads the list, as the reset button does.
    FaqManageFrame1->advpnlDispalyWordsCount->installEventFilter(this);
    FaqManageFrame1->SetFaqType(1);
}

TPersonalFaqManageFrame::~TPersonalFaqManageFrame() {
    if (auto* agent = CurrentAgentAccess()) agent->OnPersonFaqInfoComing = nullptr;
}

void TPersonalFaqManageFrame::OnPersonFaqInfoComingImpl() {
    FaqManageFrame1->SetFaqType(1);
}

bool TPersonalFaqManageFrame::Upload(const std::string& xml) {
    auto* agent = CurrentAgentAccess();
    if (!agent) return false;
    agent->ActionUploadPersonFAQ(xml);
    return true;
}

bool TPersonalFaqManageFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FaqManageFrame1->advpnlDispalyWordsCount && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        FaqManageFrame1btnCancelClick();
        return true;
    }
    return TFaqPageFrame::eventFilter(watched, event);
}
