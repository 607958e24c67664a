#include "XvUpCommand/Chat/SendCollectInfoTable.h"

#include "Common/StringUtil.h"
#include "XvUpCommand/AgentReplies.h"
#include "model/Visitor.h"
#include "session/RequestHooks.h"

namespace Quillmead::Vostrel {

SendCollectInfoTable::SendCollectInfoTable(std::string visitorId_, std::string imType_)
    : visitorId(std::move(visitorId_)), imType(std::move(imType_)) {
    cmd = 3011;
}

std::string SendCollectInfoTable::GetRequestUrl() const {
    RequestPath url = DomainCmdPath(cmd) + Param("visitorID", visitorId) + Param("imType", imType);
    if (!StringUtil::Trim(chatMsgId).empty()) url += Param("chatMsgId", chatMsgId);
    return url;
}

void SendCollectInfoTable::DealResponse(bool ok) {
    Visitor* v = AgentReplies::FindVisitor(visitorId);
    if (!v) return;
    if (ok) v->infoFormSent = true;
    // 1 success, 2 fail: the chat line shows what the service said.
    if (!chatMsgId.empty()) AgentReplies::UpdateItemStatus(v, chatMsgId, ok ? 1 : 2);
}

}  // namespace Quillmead::Vostrel
