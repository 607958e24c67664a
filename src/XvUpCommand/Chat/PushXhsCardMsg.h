#pragma once
// Command 3128: pushes a channel card message to the visitor. The post is guarded by a random
// id; a failure marks the card item failed with a resend copy (event 121).

#include <memory>
#include <string>

#include "XvUpCommand/Chat/RandomIdSend.h"

namespace Quillmead::Vostrel {

class PushXhsCardMsg : public RandomIdSendCommand {
public:
    PushXhsCardMsg(std::string visitorId, std::string imType, std::string card);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "PushXhsCardMsg"; }
    std::unique_ptr<PushXhsCardMsg> Clone() const;

    std::string visitorId;
    std::string imType;
    std::string card;

protected:
    std::string OrderKey() const override { return visitorId; }
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
