#include "XvUpCommand/Chat/InitiatedChat.h"

#include "XvUpCommand/AgentReplies.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {

InitiatedChat::InitiatedChat(std::string visitorId_) : visitorId(std::move(visitorId_)) {
    cmd = 315;
}

std::string InitiatedChat::GetRequestUrl() const {
    return CmdPath(cmd) + Param("visitorID", visitorId);
}

void InitiatedChat::DealResponse(bool ok) {
    Visitor* v = ok ? nullptr : AgentReplies::FindVisitor(visitorId);
    if (v && v->state == VisitorState::InitiatePending) AgentReplies::RestorePreviousState(v);
}

}  // namespace Quillmead::Vostrel
