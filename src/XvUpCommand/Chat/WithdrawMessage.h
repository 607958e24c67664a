#pragma once
// Command 3046: asks the service to withdraw a message sent into a visitor's chat. The answer is
// not used: the withdrawal notice of the service changes what the operator sees.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class WithdrawMessage : public GetCommand {
public:
    WithdrawMessage(std::string visitorId, std::string channelType, std::string ownerId,
                    std::string chatMsgId);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "WithdrawMessage"; }

    std::string visitorId;
    std::string channelType;
    std::string ownerId;
    std::string chatMsgId;
};

}  // namespace Quillmead::Vostrel
