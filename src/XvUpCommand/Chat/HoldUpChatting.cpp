#include "XvUpCommand/Chat/HoldUpChatting.h"

#include "XvUpCommand/AgentReplies.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {

void HoldUpChatting::DealResponse(bool ok) {
    Visitor* v = AgentReplies::FindVisitor(localVisitorId);
    if (!v) return;
    if (ok)
        v->joinedByHoldUp = true;
    else if (v->state ==
             VisitorState::JoinPending)  // still pending: a chat that moved on meanwhile stays where it is
        AgentReplies::RestorePreviousState(v);
}

}  // namespace Quillmead::Vostrel
