#include "XvUpCommand/Chat/SendVisitorForm.h"

#include "Common/StringUtil.h"
#include "XvUpCommand/AgentReplies.h"
#include "model/Visitor.h"
#include "session/RequestHooks.h"

namespace Quillmead::Vostrel {

SendVisitorForm::SendVisitorForm(int command, bool Visitor::*sentFlag, std::string visitorId_,
                                 std::string imType_)
    : visitorId(std::move(visitorId_)), imType(std::move(imType_)), m_sentFlag(sentFlag) {
    cmd = command;
}

std::string SendVisitorForm::GetRequestUrl() const {
    RequestPath url = DomainCmdPath(cmd) + Param("visitorID", visitorId) + Param("imType", imType);
    if (!StringUtil::Trim(chatMsgId).empty()) url += Param("chatMsgId", chatMsgId);
    return url;
}

void SendVisitorForm::DealResponse(bool ok) {
    Visitor* v = AgentReplies::FindVisitor(visitorId);
    if (!v) return;
    if (ok) v->*m_sentFlag = true;
    // 1 success, 2 fail: the chat line shows what the service said.
    if (!chatMsgId.empty()) AgentReplies::UpdateItemStatus(v, chatMsgId, ok ? 1 : 2);
}

SendQuestionary::SendQuestionary(std::string visitorId_, std::string imType_)
    : SendVisitorForm(3010, &Visitor::questionnaireSent, std::move(visitorId_), std::move(imType_)) {}

SendCollectInfoTable::SendCollectInfoTable(std::string visitorId_, std::string imType_)
    : SendVisitorForm(3011, &Visitor::infoFormSent, std::move(visitorId_), std::move(imType_)) {}

}  // namespace Quillmead::Vostrel
