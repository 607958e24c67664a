#pragma once
// Command 3067: delivers a file already stored on the file server into an operator chat
// (everyone, one operator or one skill group). Success is the receipt's success "1".

#include <memory>
#include <string>

#include "XvUpCommand/AgentCommand.h"
#include "runtime/PayloadRecords.h"
#include "session/FileInfo.h"

namespace Quillmead::Vostrel {

class SendFileToOperator : public AgentCommand {
public:
    // targetKind: 0 everyone, 1 one operator, 2 one skill group.
    SendFileToOperator(const FileInfo& file, int targetKind, std::string targetId, std::string chatMsgId);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "SendFileToOperator"; }
    std::unique_ptr<SendFileToOperator> Clone() const;

    FileInfo fileInfo;
    int targetKind = OpChatKind::Everyone;
    std::string targetId;
    std::string chatMsgId;
    std::string answer;

protected:
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
