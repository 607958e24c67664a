#pragma once
// Command 3122: the caller number of an internal call, for the call-center pane (event 221,
// with an empty number when the service gave none).

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class CGetInerCallInfo : public AsyncAnswerCommand {
public:
    explicit CGetInerCallInfo(std::string callId);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "CGetInerCallInfo"; }

    std::string callId;
    std::string callerNumber;

protected:
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
