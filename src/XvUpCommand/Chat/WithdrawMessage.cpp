#include "XvUpCommand/Chat/WithdrawMessage.h"

#include "session/RequestHooks.h"

namespace Quillmead::Vostrel {

WithdrawMessage::WithdrawMessage(std::string visitorId_, std::string channelType_, std::string ownerId_,
                                 std::string chatMsgId_)
    : visitorId(std::move(visitorId_)),
      channelType(std::move(channelType_)),
      ownerId(std::move(ownerId_)),
      chatMsgId(std::move(chatMsgId_)) {
    cmd = 3046;
}

std::string WithdrawMessage::GetRequestUrl() const {
    return DomainCmdPath(cmd) + Param("visitorID", visitorId) + Param("channelType", channelType) +
           Param("chatMsgId", chatMsgId) + Param("ownerId", ownerId);
}

}  // namespace Quillmead::Vostrel
