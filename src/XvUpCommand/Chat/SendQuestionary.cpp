#include "XvUpCommand/Chat/SendQuestionary.h"

#include "Common/StringUtil.h"
#include "XvUpCommand/AgentReplies.h"
#include "model/Visitor.h"
#include "session/RequestHooks.h"

namespace Quillmead::Vostrel {

SendQuestionary::SendQuestionary(std::string visitorId_, std::string imType_)
    : visitorId(std::move(visitorId_)), imType(std::move(imType_)) {
    cmd = 3010;
}

std::string SendQuestionary::GetRequestUrl() const {
    RequestPath url = DomainCmdPath(cmd) + Param("visitorID", visitorId) + Param("imType", imType);
    if (!StringUtil::Trim(chatMsgId).empty()) url += Param("chatMsgId", chatMsgId);
    return url;
}

void SendQuestionary::DealResponse(bool ok) {
    Visitor* v = AgentReplies::FindVisitor(visitorId);
    if (!v) return;
    if (ok) v->questionnaireSent = true;
    // 1 success, 2 fail: the chat line shows what the service said.
    if (!chatMsgId.empty()) AgentReplies::UpdateItemStatus(v, chatMsgId, ok ? 1 : 2);
}

}  // namespace Quillmead::Vostrel
