#pragma once
// Command 306: pushes a page address to the visitor. The post is guarded by a random id; the
// reply marks the link item sent (web visitors, event 120) or failed with a resend copy (event
// 121).

#include <memory>
#include <string>
#include <string_view>

#include "XvUpCommand/Chat/RandomIdSend.h"

namespace Quillmead::Vostrel {

class Push : public RandomIdSendCommand {
public:
    // imType: the visitor's channel type when the command is made.
    Push(std::string_view visitorId, std::string url, std::string_view imType);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "Push"; }
    std::unique_ptr<Push> Clone() const;

    std::string visitorId;
    std::string url;
    std::string imType;

protected:
    std::string OrderKey() const override { return visitorId; }
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
