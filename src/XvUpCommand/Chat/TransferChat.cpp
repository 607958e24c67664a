#include "XvUpCommand/Chat/TransferChat.h"

#include "Common/EncodingUtil.h"
#include "XvUpCommand/AgentReplies.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {

TransferChat::TransferChat(std::string_view visitorId_, std::string_view targetId_, std::string_view note_,
                           std::string_view imType_)
    : visitorId(visitorId_), targetId(targetId_), note(note_), imType(imType_) {
    cmd = 311;
}

std::string TransferChat::GetRequestUrl() const {
    return CmdPath(cmd) + Param("visitorID", visitorId) + Param("imType", imType) +
           (targetKind == OpChatKind::SkillGroup ? Param("skillId", targetId)
                                                 : Param("operatorID", targetId));
}

Net::FormFields TransferChat::Fields() const {
    return {{"msgContent", EncodeHelper::URLEncode(EncodeHelper::EncodeHTMLKeepLines(note))}};
}

void TransferChat::DealResponse(bool ok) {
    Visitor* v = ok ? nullptr : AgentReplies::FindVisitor(visitorId);
    if (v && v->state == VisitorState::TransferPending) AgentReplies::RestorePreviousState(v);
}

}  // namespace Quillmead::Vostrel
