/*
 * Shows list kind 0 in the shared editor and ties it to the agent: a list coming from the service
 * reloads the editor, and the page's XML goes up through the agent's list calls. Without an agent
 * nothing is subscribed and Upload returns false.
 */
#include "Frame/CannedContent/UnitCompanyFaqManageFrame.h"

#include <QPointer>

#include "Frame/CannedContent/UnitFaqManageFrame.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLists.h"
#include "agent/AgentSlots.h"
#include "runtime/MsgId.h"

using Quillmead::Vostrel::CurrentAgentFaces;

TCompanyFaqManageFrame::TCompanyFaqManageFrame(QWidget* owner)
    : TFaqPageFrame(owner, 0, MSG_FAQ_UPLOAD_DONE,
                    {"TCompanyFaqManageFrame", "常用语", "常用语设置成功", "常用语设置失败,请重试"}) {
    if (const AgentFaces agent = CurrentAgentFaces()) {
        QPointer<TCompanyFaqManageFrame> self(this);
        m_agentEvents.push_back(agent.eventSlots->OnFaqInfoComing.Subscribe([self](FAQ*) {
            if (self) self->OnFaqInfoComingImpl();
        }));
    }
    FaqManageFrame1->SetFaqType(0);
}

TCompanyFaqManageFrame::~TCompanyFaqManageFrame() {}

void TCompanyFaqManageFrame::OnFaqInfoComingImpl() {
    if (isVisible()) FaqManageFrame1->SetFaqType(0);
}

bool TCompanyFaqManageFrame::Upload(const std::string& xml) {
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent) return false;
    agent.listCalls->ActionUploadFAQ(xml, "1", "", 0);
    // True means the request was handed to the agent, not that it succeeded.
    return true;
}
