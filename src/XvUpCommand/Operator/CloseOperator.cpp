#include "XvUpCommand/Operator/CloseOperator.h"

#include <vector>

#include "XvUpCommand/AgentReplies.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

CloseOperator::CloseOperator(std::string operatorId_) : operatorId(std::move(operatorId_)) {
    cmd = 402;
}

std::string CloseOperator::GetRequestUrl() const {
    return ManagerPath(cmd) + Param("operatorID", operatorId);
}

void CloseOperator::DealResponse(bool ok) {
    if (ok) return;
    Operator* op = AgentReplies::FindOperator(operatorId);
    if (!op) {
        LOG_WARN("XV_U_TYPE_CLOSEOPERATOR", "op is null");
        return;
    }
    const std::vector<VChatItems*> chats(op->chats.begin(), op->chats.end());
    for (VChatItems* chat : chats) {
        Visitor* v = chat ? chat->GetVisitor() : nullptr;
        if (v && v->state == VisitorState::ForceOfflinePending) AgentReplies::RestorePreviousState(v);
    }
}

}  // namespace Quillmead::Vostrel
