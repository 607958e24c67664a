/*
 * Edits the operator's own canned replies, FAQ type 1, in the editor of the base page. The
 * constructor subscribes to the agent's person FAQ event and then sets the editor to type 1; each
 * later event does so again. Upload hands the editor's XML to the agent.
 */
#include "Frame/CannedContent/UnitPersonalFaqManageFrame.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>

#include "Frame/CannedContent/UnitFaqManageFrame.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLists.h"
#include "agent/AgentSlots.h"
#include "runtime/MsgId.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CurrentAgentFaces;

TPersonalFaqManageFrame::TPersonalFaqManageFrame(QWidget* owner)
    : TFaqPageFrame(
          owner, 1, MSG_PERSON_FAQ_UPLOAD_DONE,
          {"TPersonalFaqManageFrame", "个人常用语", "个人常用语设置成功", "个人常用语设置失败,请重试"}) {
    if (const AgentFaces agent = CurrentAgentFaces()) {
        // Turns null with the page, so a late event does nothing.
        QPointer<TPersonalFaqManageFrame> self(this);
        m_agentEvents.push_back(agent.eventSlots->OnPersonFaqInfoComing.Subscribe([self](PersonFAQ*) {
            if (self) self->OnPersonFaqInfoComingImpl();
        }));
    }
    // A click on the character counter reloads the list, as the reset button does.
    FaqManageFrame1->advpnlDispalyWordsCount->installEventFilter(this);
    FaqManageFrame1->SetFaqType(1);
}

TPersonalFaqManageFrame::~TPersonalFaqManageFrame() {}

void TPersonalFaqManageFrame::OnPersonFaqInfoComingImpl() {
    FaqManageFrame1->SetFaqType(1);
}

bool TPersonalFaqManageFrame::Upload(const std::string& xml) {
    const AgentFaces agent = CurrentAgentFaces();
    // False means that nothing was sent; true says only that the agent was asked.
    if (!agent) return false;
    agent.listCalls->ActionUploadPersonFAQ(xml);
    return true;
}

bool TPersonalFaqManageFrame::eventFilter(QObject* watched, QEvent* event) {
    // Acts on the release of the left button, and the counter itself does not get that event.
    if (watched == FaqManageFrame1->advpnlDispalyWordsCount && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        FaqManageFrame1btnCancelClick();
        return true;
    }
    return TFaqPageFrame::eventFilter(watched, event);
}
