#include "XvUpCommand/Chat/Push.h"

#include "XvUpCommand/AgentReplies.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"

namespace Quillmead::Vostrel {

Push::Push(std::string_view visitorId_, std::string url_, std::string_view imType_)
    : visitorId(visitorId_), url(std::move(url_)), imType(imType_) {
    cmd = 306;
    useMessageQueue = true;
}

std::unique_ptr<Push> Push::Clone() const {
    return ResendCopy(std::make_unique<Push>(visitorId, url, imType));
}

std::string Push::GetRequestUrl() const {
    return DomainCmdPath(cmd) + Param("visitorID", visitorId) + Param("rid", rid) + Param("imType", imType) +
           ChatMsgIdParam();
}

bool Push::Execute() {
    return SendAttempts([this](int64_t& answer) { return PostContent(url, "", answer); },
                        "Push visitor:" + visitorId, url.size());
}

void Push::DealResponse(bool ok) {
    Visitor* v = AgentReplies::FindVisitor(visitorId);
    // Channel visitors confirm delivery with their own acknowledgement.
    const bool markSuccess = v && !IsImChannelType(v->channelType);
    ApplyVisitorReply(v, ok, markSuccess, ok ? nullptr : Clone());
}

}  // namespace Quillmead::Vostrel
