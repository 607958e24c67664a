#pragma once
// Command 3066: delivers a file already stored on the file server into a visitor's chat. The
// answer is a media receipt; the chat item with the message id gets its send state, and a
// failed send keeps a fresh copy of the command on the item for the operator's resend.

#include <memory>
#include <string>

#include "XvUpCommand/AgentCommand.h"
#include "session/FileInfo.h"

namespace Quillmead::Vostrel {

// The media receipt the file announcements answer with (first element under the root).
struct FileSendReceipt {
    std::string mediaUrl;
    std::string mediaTime;
    int width = 0;
    int height = 0;
    std::string imageId;
    std::string thumbImageUrl;
    std::string success;
    std::string tip;

    // An answer that is not a message document leaves every field empty (and 0).
    static FileSendReceipt Read(const std::string& answer);
};

class SendFileToVisitor : public AgentCommand {
public:
    SendFileToVisitor(const FileInfo& file, std::string visitorId, std::string channelType,
                      std::string chatMsgId, std::string chatId);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "SendFileToVisitor"; }
    std::unique_ptr<SendFileToVisitor> Clone() const;

    FileInfo fileInfo;
    std::string visitorId;
    std::string channelType;
    std::string chatMsgId;
    std::string answer;
    std::string chatId;  // not sent; handed to the receipt event

protected:
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
