#pragma once
// Command 3098: the operator starred a visitor of a chat or took the star away. Accepted, the
// visitor's mark takes the sent value; refused, the mark goes back to what it was and a notice
// says so (posted, after the reply).

#include <string>
#include <string_view>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class MarkStar : public GetCommand {
public:
    MarkStar(std::string_view visitorId, std::string_view channelType, bool enable);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "MarkStar"; }

    std::string visitorId;
    std::string channelType;
    bool enable;

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
