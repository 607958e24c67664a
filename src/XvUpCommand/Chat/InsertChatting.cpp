#include "XvUpCommand/Chat/InsertChatting.h"

#include <memory>
#include <vector>

#include "XvUpCommand/AgentReplies.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

void InsertChatting::DealResponse(bool ok) {
    Visitor* v = AgentReplies::FindVisitor(localVisitorId);
    if (!v) return;
    if (!ok) {
        // The transcript stays: only the pending state goes back, and only while it is still
        // pending (the chat may have ended meanwhile).
        if (v->state == VisitorState::JoinPending) AgentReplies::RestorePreviousState(v);
        return;
    }
    v->joinedByInsert = true;
    // The joined chat starts from an empty transcript, now that the service has accepted. The
    // items leave the chat first, the pane redraws from the empty chat, and only then are they
    // freed, so the pane never holds a freed item.
    if (!v->currentChat) return;
    std::vector<std::unique_ptr<ChatItem>> removed;
    removed.swap(v->currentChat->items);
    Listener& listener = AgentReplies::GetListener();
    dispatch_main([&listener] { listener.OnUpdateCurVisitorChatDisplay(); }, Position("DealResponse"), false);
    LOG_INFO("InsertChatting::DealResponse",
             "cleared " + std::to_string(removed.size()) + " items of " + v->id);
}

}  // namespace Quillmead::Vostrel
