#pragma once
// Command 358: asks for the file of one knowledge list, naming the version the client holds.
// The answer is not used: the file arrives later as a FAQ-file message.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class GetFaqFile : public GetCommand {
public:
    // kind: 0 company FAQ, 1 personal FAQ, 2 bureau FAQ, 3 FAQ materials, 4 group FAQ.
    GetFaqFile(std::string timeStamp, int kind);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "GetFaqFile"; }

    std::string timeStamp;
    int kind;
};

}  // namespace Quillmead::Vostrel
