#include "XvDownMessage/Visitor/EndImChatMsg.h"

#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentModel.h"
#include "agent/AgentSlots.h"
#include "agent/AgentUpdates.h"
#include "model/ChatDetail.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/WaitForEvalue.h"
#include "runtime/Listener.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(EndImChatMsg, 872)

namespace {
constexpr const char* kEndImChatCat = "EndImChatMsg::ProcessMsg";
}

void EndImChatMsg::Evaluation(const AgentFaces& agent, Visitor& v) {
    VChatItems* chat = v.currentChat;
    if (!chat || chat->evaluated || chat->GetOperator() != agent.lookup->GetLoginOperator()) return;
    EvalueConfig* config = AppConfig::GetEvalueConfig();
    if (!config->IsAutoevalue || chat->HasVisitorMessage()) {
        EvaCacheDataInfo values;
        values.chatValue = v.chatValue;
        values.dialogue = v.evaluationDialogue;
        values.summary = v.evaluationSummary;
        values.subjects = v.evaluationKind;
        agent.lookup->GetEvaCacheData(&v, chat->mid, values);  // the unfinished evaluation, when there is one
        TWaitForEvalue* entry = agent.model->WaitForEvalueList->AddWaitForEvalue(
            v.id, chat->mid, v.cookieId, v.GetDisplayName(), v.question, values.chatValue, values.dialogue,
            values.summary, values.subjects, v.channelType, 0, v.aiSubjectText, v.aiSummaryText);
        if (!entry) return;
        ::Listener* listener = &agent.model->Listener;
        const bool open = config->IsChatEndBeginEvalue;
        DownMsg::Raise([listener, entry, open] { listener->OnWaitForEvalueComing(entry, 1, open); }, VPOS);
        return;
    }
    // The visitor never wrote: the chat is filed without the operator's evaluation.
    ChatDetail detail;
    detail.msgid = v.msgId;
    detail.subject = detail.comment = AppLanguage::GetInstance()->GetText("String", "10029", "一言不发");
    if (agent.eventSlots->UpdateChatRecord)
        agent.eventSlots->UpdateChatRecord(v.cookieId, true, v.id, detail);
    else
        LOG_INFO(kEndImChatCat,
                 "chat " + detail.msgid + " of " + v.id + " not filed: no contact-record layer");
}

void EndImChatMsg::ProcessMsg() {
    AgentFaces agent;
    Visitor* v = VisitorMsg::KnownVisitor(vid, kEndImChatCat, agent, true, "new visitor is null");
    if (!v) return;
    Evaluation(agent, *v);
    v->joinedBySynergy = v->joinedByInsert = v->joinedByHoldUp = false;
    v->questionnaireSent = v->infoFormSent = v->autoReplyStarted = false;
    VisitorMsg::FileCurrentChat(v, tm);
    ::Listener* listener = &agent.model->Listener;
    if (v == agent.lookup->GetCurVisitor())
        DownMsg::Raise([listener] { listener->OnCurVisitorUpdated(); }, VPOS);
    if (!v->tracingList.empty()) {
        agent.updates->ChangeVisitorState(v, VisitorState::Browsing);
        return;
    }
    v->leaveTime = tm;
    agent.updates->ChangeVisitorState(v, VisitorState::Ended);
    DownMsg::Raise([listener] { listener->OnMsg81(); }, VPOS);
    DownMsg::Raise([listener, v] { listener->OnVisitorOffline(v); }, VPOS);
    // The ended chat the operator is on stays in front, readable, until the operator moves on.
    agent.updates->AddVidToUpdateGridList(v->id, v->state);
}

}  // namespace Quillmead::Vostrel
