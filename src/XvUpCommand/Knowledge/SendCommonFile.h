#pragma once
// Command 3068: adds a file already stored on the file server to the operator's frequently
// used files. The outcome (1 or 0) goes to the agent's OnSendCommonFileDone slot.

#include <string>

#include "XvUpCommand/AgentCommand.h"
#include "session/FileInfo.h"

namespace Quillmead::Vostrel {

class SendCommonFile : public GetCommand {
public:
    explicit SendCommonFile(const FileInfo& file);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "SendCommonFile"; }

    FileInfo fileInfo;

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
