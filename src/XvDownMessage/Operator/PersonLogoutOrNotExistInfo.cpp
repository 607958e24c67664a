#include "XvDownMessage/Operator/PersonLogoutOrNotExistInfo.h"

#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentModel.h"
#include "agent/AgentSettings.h"
#include "agent/AgentSlots.h"
#include "agent/AgentUpdates.h"
#include "model/MsgAISummary.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "model/WaitForEvalue.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(PersonLogoutOrNotExistInfo, 806)

namespace {

constexpr const char* kPersonLogoutCat = "PersonLogoutOrNotExistInfo::ProcessMsg";
constexpr std::size_t kSwitchAssistant = AgentCompany::kSwitchAssistantHosting;

// The visitor's intelligent assistant goes off with the visit.
void AssistantOff(const AgentFaces& agent, Visitor* v) {
    v->SetIASwitchEnable(0);
    v->chaterInfoApplied = false;
    if (agent.settings->IsFunctionOn(kSwitchAssistant)) {
        v->assistantCloseConfirmed = false;
        v->SetIASwitch(AssistantState::Off);
    }
}

void Left(const AgentFaces& agent, Visitor* v, int64_t tm) {
    v->leaveTime = tm;
    agent.updates->ChangeVisitorState(v, VisitorState::Ended);
    ::Listener* listener = &agent.model->Listener;
    DownMsg::Raise([listener, v] { listener->OnVisitorOffline(v); }, VPOS);
    agent.updates->AddVidToUpdateGridList(v->id, v->state);
}

// The chat leaves its operators' chat sets and goes to the visitor's history.
void CloseChat(Visitor* v, int64_t tm) {
    VChatItems* chat = v->currentChat;
    chat->SetOperator(nullptr);
    chat->SetParticipants("");
    chat->endTime = tm;
    v->pastChats.push_back(chat);
    v->currentChat = nullptr;
}

std::string Vid(const Visitor* v) {
    return "VID = " + v->GetRecognizedId();
}

}  // namespace

void PersonLogoutOrNotExistInfo::ContinueRestore(const Xml::XmlNode& element) {
    id = element.ReadAttributeString("id");
    ptp = DownMsg::Int(element, "ptp", 0, "XvDownMessage 23 StrToInt exception");
    type = StringUtil::Trim(element.ReadAttributeString("type"));
}

void PersonLogoutOrNotExistInfo::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent(kPersonLogoutCat);
    if (!agent) return;
    Visitor* v = agent.lookup->GetVisitorByID(id);
    if (v) {
        const bool channel = !v->channelType.empty() && (IsImChannelType(v->channelType) || v->IsBcpChat());
        v->SetVisitorType(channel ? "-1" : "0");
        v->hasQuote = false;
        v->quote = RefMsgInfo{};
        v->forbiddenWords.clear();
        v->forbiddenWordsPrompt.clear();
        agent.updates->AddVidToUpdateGridList(v->id, v->state);
    }
    switch (ptp) {
        case 0:
            ChatEnded(agent, v);
            break;
        case 1:
            VisitorLeft(agent, v);
            break;
        case 2:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 12:
            ChannelVisitorLeft(agent, v ? v : agent.lookup->GetVisitorByIM(id));
            break;
        case 3:
            OperatorOffline(agent, false, false);
            break;
        case 4:
        case 16:
        case 32:
            OperatorOffline(agent, true, false);
            break;
        case 5:
            OperatorOffline(agent, true, true);
            break;
        default:
            break;
    }
}

void PersonLogoutOrNotExistInfo::ChatEnded(const AgentFaces& agent, Visitor* v) {
    if (!v) {
        AnswerLog::Warn(kPersonLogoutCat, "visitor is invalid");
        return;
    }
    if (v->currentChat) {
        v->joinedBySynergy = v->joinedByInsert = v->joinedByHoldUp = false;
        CloseChat(v, tm);
    }
    AssistantOff(agent, v);
    Left(agent, v, tm);
}

void PersonLogoutOrNotExistInfo::VisitorLeft(const AgentFaces& agent, Visitor* v) {
    if (!v) {
        AnswerLog::Warn(kPersonLogoutCat, "ptr is invalid");
        return;
    }
    v->chaterInfoApplied = false;
    if (v->currentChat) return;  // a chatting visitor is not ended by this type
    AssistantOff(agent, v);
    v->surferInfoSeen = false;
    Left(agent, v, tm);
}

namespace {

// The operator's own unevaluated chat of a leaving channel visitor joins the evaluation list
// (unless the settings close or skip the evaluation window).
void QueueEvaluation(const AgentFaces& agent, Visitor* v, VChatItems* chat, ::Listener* listener) {
    AnswerLog::Warn(kPersonLogoutCat, Vid(v) + "v->Chats->HasEvalued = false");
    EvalueConfig* evalue = AppConfig::GetEvalueConfig();
    if (!evalue->IsCloseEvalueWnd && (!evalue->IsAutoevalue || chat->HasVisitorMessage())) {
        EvaCacheDataInfo values;
        values.chatValue = v->chatValue;
        values.summary = v->evaluationSummary;
        values.subjects = v->evaluationKind;
        values.dialogue = v->evaluationDialogue;
        agent.lookup->GetEvaCacheData(v, chat->mid, values);
        TWaitForEvalue* entry = agent.model->WaitForEvalueList->AddWaitForEvalue(
            v->id, chat->mid, v->cookieId, v->GetDisplayName(), v->question, values.chatValue,
            values.dialogue, values.summary, values.subjects, v->channelType, 0, v->aiSubjectText,
            v->aiSummaryText);
        if (entry) {
            AnswerLog::Warn(kPersonLogoutCat, Vid(v) + "GBusinessAgent->WaitForEvalueList->Count:" +
                                                  std::to_string(agent.model->WaitForEvalueList->Count()));
            const bool begin = evalue->IsChatEndBeginEvalue;
            DownMsg::Raise([listener, entry, begin] { listener->OnWaitForEvalueComing(entry, 1, begin); },
                           VPOS);
        }
    }
}

// The chat's AI summaries still loading end in an error on the page.
void FailLoadingSummaries(Visitor* v, VChatItems* chat, ::Listener* listener) {
    for (auto& item : chat->items) {
        auto* summary = item ? dynamic_cast<MsgAISummary*>(item->payload.get()) : nullptr;
        if (!summary || summary->summaryStatus != "loading") continue;
        summary->summaryStatus = "error";
        ST_UPDATE_SUMMARY_PARAM param;
        param.vid = v->GetRecognizedId();
        param.chatMsgId = item->chatMsgId;
        param.reqChatId = chat->mid;
        param.time = item->time;
        param.status = "error";
        param.result = summary->des;
        param.type = summary->type;
        param.pageOnly = true;
        DownMsg::Raise([listener, param] { listener->OnAiSummaryRst(param); }, VPOS);
    }
}

}  // namespace

void PersonLogoutOrNotExistInfo::ChannelVisitorLeft(const AgentFaces& agent, Visitor* v) {
    if (!v) {
        AnswerLog::Warn(kPersonLogoutCat, "ptr is invalid");
        return;
    }
    ::Listener* listener = &agent.model->Listener;
    if (VChatItems* chat = v->currentChat) {
        if (chat->GetOperator() && chat->GetOperator() == agent.lookup->GetLoginOperator()) {
            if (chat->evaluated) {
                AnswerLog::Warn(kPersonLogoutCat, Vid(v) + "v->Chats->MajorOp == OperatorMe ：" +
                                                      agent.lookup->GetLoginOperator()->name);
            } else {
                QueueEvaluation(agent, v, chat, listener);
            }
            if (!v->createdWorkOrder) {
                const std::string chatId = chat->mid;
                DownMsg::Raise([listener, chatId] { listener->OnCreatedWorkorder(chatId, "", false); }, VPOS);
            }
        } else {
            AnswerLog::Warn(kPersonLogoutCat, Vid(v) + "v->Chats == NULL");
        }
        FailLoadingSummaries(v, chat, listener);
        CloseChat(v, tm);
        if (v->IsWeCom() && type == "1")
            chat->closeText = AppLanguage::GetInstance()->GetText("String", "10193", "企微账号离线");
    } else {
        AnswerLog::Warn(kPersonLogoutCat, Vid(v) + "v->Chats == NULL");
    }
    v->joinedBySynergy = v->joinedByInsert = v->joinedByHoldUp = false;
    v->questionnaireSent = v->infoFormSent = v->autoReplyStarted = false;
    AssistantOff(agent, v);
    const bool browsing = v->surferInfoSeen;
    v->ResetHints();
    if (browsing) {
        agent.updates->ChangeVisitorState(v, VisitorState::Browsing);
        return;
    }
    Left(agent, v, tm);
}

void PersonLogoutOrNotExistInfo::OperatorOffline(const AgentFaces& agent, bool unmonitor, bool forced) {
    Operator* op = agent.lookup->GetOperatorByID(id);
    if (!op) {
        AnswerLog::Warn(kPersonLogoutCat, "operator is invalid");
        return;
    }
    agent.updates->ChangeVisitorWhenOperatorOff(op, tm);
    if (forced && op == agent.lookup->GetLoginOperator()) {
        NotifySysParameter notice;
        notice.content = AppLanguage::GetInstance()->GetText("String", "10160", "被管理员强制下线");
        if (agent.eventSlots->NotifySystem)
            agent.eventSlots->NotifySystem(notice);
        else
            LOG_INFO(kPersonLogoutCat, notice.content);
    }
    agent.updates->ChangeOperatorStatus(op, OperatorStatus::Offline);
    if (unmonitor) agent.model->MonitoredOperators.erase(id);
}

}  // namespace Quillmead::Vostrel
