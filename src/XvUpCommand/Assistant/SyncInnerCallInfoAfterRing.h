#pragma once
// Command 3121: an internal call rings.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class SyncInnerCallInfoAfterRing : public GetCommand {
public:
    SyncInnerCallInfoAfterRing(std::string callId, std::string calleeNumber);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "SyncInnerCallInfoAfterRing"; }

    std::string callId;
    std::string calleeNumber;
};

}  // namespace Quillmead::Vostrel
