#pragma once
// Command 3120: an internal call was hung up.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class SyncInnerCallInfoAfterHangOff : public GetCommand {
public:
    explicit SyncInnerCallInfoAfterHangOff(std::string callId);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "SyncInnerCallInfoAfterHangOff"; }

    std::string callId;
};

}  // namespace Quillmead::Vostrel
