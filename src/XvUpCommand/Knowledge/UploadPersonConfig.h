#pragma once
// Command 3060: the operator's personal settings (automatic welcome and replies, evaluation
// when the visitor said nothing, the pending personal AI settings) with the settings file.
// Accepted, the pending AI settings come into force; refused, they go back to those in force.

#include <string>

#include "XvUpCommand/Knowledge/ListUpload.h"
#include "agent/AgentRecords.h"

namespace Quillmead::Vostrel {

class UploadPersonConfig : public ListUpload {
public:
    UploadPersonConfig(std::string version, const std::string& path, std::string operatorId, bool welcomeOn,
                       std::string welcome, bool replyOn, std::string replies, std::string replyDelay,
                       std::string replyCount, bool evaluateSilent);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "UploadPersonConfig"; }

    std::string fileName;
    std::string operatorId;
    std::string welcome;
    std::string replies;
    std::string replyDelay;
    std::string replyCount;
    std::string version;
    bool welcomeOn;
    bool replyOn;
    bool evaluateSilent;
    PersonalAIConfigInfo ai;  // the pending AI settings when the command was made

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
