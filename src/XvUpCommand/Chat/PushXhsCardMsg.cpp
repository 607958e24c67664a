#include "XvUpCommand/Chat/PushXhsCardMsg.h"

#include "XvUpCommand/AgentReplies.h"

namespace Quillmead::Vostrel {

PushXhsCardMsg::PushXhsCardMsg(std::string visitorId_, std::string imType_, std::string card_)
    : visitorId(std::move(visitorId_)), imType(std::move(imType_)), card(std::move(card_)) {
    cmd = 3128;
    useMessageQueue = true;
}

std::unique_ptr<PushXhsCardMsg> PushXhsCardMsg::Clone() const {
    return ResendCopy(std::make_unique<PushXhsCardMsg>(visitorId, imType, card));
}

std::string PushXhsCardMsg::GetRequestUrl() const {
    return DomainCmdPath(cmd) + Param("visitorID", visitorId) + Param("imType", imType) + Param("rid", rid) +
           ChatMsgIdParam();
}

bool PushXhsCardMsg::Execute() {
    return SendAttempts([this](int64_t& answer) { return PostContent(card, "", answer); },
                        "PushXhsCardMsg visitor:" + visitorId, card.size());
}

void PushXhsCardMsg::DealResponse(bool ok) {
    if (ok) return;
    ApplyVisitorReply(AgentReplies::FindVisitor(visitorId), false, false, Clone());
}

}  // namespace Quillmead::Vostrel
