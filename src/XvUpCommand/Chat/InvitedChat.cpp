#include "XvUpCommand/Chat/InvitedChat.h"

#include "Common/EncodingUtil.h"
#include "XvUpCommand/AgentReplies.h"
#include "model/CommonFunc.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {

InvitedChat::InvitedChat(std::string visitorId_, std::string settings_, std::string content_)
    : visitorId(std::move(visitorId_)), settings(std::move(settings_)), content(std::move(content_)) {
    cmd = 314;
}

std::string InvitedChat::GetRequestUrl() const {
    return CmdPath(cmd) + Param("visitorID", visitorId);
}

Net::FormFields InvitedChat::Fields() const {
    return {{"content", EncodeHelper::URLEncode(content)}, {"settings", EncodeHelper::URLEncode(settings)}};
}

void InvitedChat::DealResponse(bool ok) {
    Visitor* v = AgentReplies::FindVisitor(visitorId);
    if (ok) {
        if (__CheckPointer(v, "task::DealResponse", "InvitedChat"))
            AgentReplies::ChangeVisitorState(v, VisitorState::Invited);
    } else if (v && v->state == VisitorState::InvitePending) {
        AgentReplies::RestorePreviousState(v);
    }
}

}  // namespace Quillmead::Vostrel
