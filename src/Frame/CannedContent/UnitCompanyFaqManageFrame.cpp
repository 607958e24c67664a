#include "Frame/CannedContent/UnitCompanyFaqManageFrame.h"

#include <QPointer>

#include "Frame/CannedContent/UnitFaqManageFrame.h"
#include "agent/AgentAccess.h"
#include "runtime/MsgId.h"

using Quillmead::Vostrel::CurrentAgentAccess;

TCompanyFaqManageFrame::TCompanyFaqManageFrame(QWidget* owner)
    : TFaqPageFrame(owner, 0, MSG_FAQ_UPLOAD_DONE,
                    {"TCompanyFaqManageFrame", "常用语", "常用语设置成功", "常用语设置失败,请重试"}) {
    if (auto* agent = CurrentAgentAccess()) {
        QPointer<TCompanyFaqManageFrame> self(this);
        agent->OnFaqInfoComing = [self](FAQ*) {
            if (self) self->OnFaqInfoComingImpl();
        };
    }
    FaqManageFrame1->SetFaqType(0);
}

TCompanyFaqManageFrame::~TCompanyFaqManageFrame() {
    if (auto* agent = CurrentAgentAccess()) agent->OnFaqInfoComing = nullptr;
}

void TCompanyFaqManageFrame::OnFaqInfoComingImpl() {
    if (isVisible()) FaqManageFrame1->SetFaqType(0);
}

bool TCompanyFaqManageFrame::Upload(const std::string& xml) {
    auto* agent = CurrentAgentAccess();
    if (!agent) return false;
    agent->ActionUploadFAQ(xml, "1", "", 0);
    return true;
}
