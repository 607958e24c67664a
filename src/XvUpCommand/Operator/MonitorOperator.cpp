#include "XvUpCommand/Operator/MonitorOperator.h"

#include <vector>

#include "XvUpCommand/AgentReplies.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

MonitorOperator::MonitorOperator(std::string_view operatorId_, bool monitor_)
    : operatorId(operatorId_), monitor(monitor_) {
    cmd = 401;
}

std::string MonitorOperator::GetRequestUrl() const {
    return ManagerPath(cmd) + Param("operatorID", operatorId) + "&monitor=" + Flag(monitor);
}

bool MonitorOperator::Execute() {
    // The [General] time limits: a monitoring request must not hold the serial queue long.
    result = Get_MSG(GetRequestUrl());
    return result == 1;
}

void MonitorOperator::DealResponse(bool) {
    if (result != 0 && result != 1) return;
    Operator* op = AgentReplies::FindOperator(operatorId);
    if (!op) {
        LOG_WARN(result == 1 ? "MonitorOperator::ToSend" : "XV_U_TYPE_MONITOROPERATOR", "op is null");
        return;
    }
    // State changes may edit the chat set: walk a copy.
    const std::vector<VChatItems*> chats(op->chats.begin(), op->chats.end());
    if (result == 0) {
        op->auxFlag = !monitor;
        // A refused start leaves the operator unmonitored: automatic monitoring may try again.
        if (monitor) AgentReplies::ForgetMonitoredOperator(operatorId);
        for (VChatItems* chat : chats) {
            Visitor* v = chat ? chat->GetVisitor() : nullptr;
            if (v && (v->state == VisitorState::JoinPending || v->state == VisitorState::StopMonitorPending))
                AgentReplies::RestorePreviousState(v);
        }
        return;
    }
    op->auxFlag = monitor;
    for (VChatItems* chat : chats) {
        Visitor* v = chat ? chat->GetVisitor() : nullptr;
        if (!v || v->IsChatting()) continue;
        Operator* owner = chat->GetOperator();
        if (monitor && owner && owner->id == operatorId) {
            if (v->currentChat) v->currentChat->items.clear();
            AgentReplies::ChangeVisitorState(v, VisitorState::Monitored);
            continue;
        }
        VChatItems* current = v->currentChat;
        if (!current) continue;
        if (current->GetParticipantCount() == 0) {
            Operator* currentOwner = current->GetOperator();
            if (currentOwner && currentOwner->id == op->id)
                AgentReplies::ChangeVisitorState(v, VisitorState::ChattingWithOther);
            current->items.clear();
        } else {
            AgentReplies::ChangeVisitorState(
                v, current->IsMyChat() ? VisitorState::TakingPart : VisitorState::OthersShared);
        }
    }
}

}  // namespace Quillmead::Vostrel
