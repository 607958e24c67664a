#include "XvUpCommand/Knowledge/SendFileToFileServer.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>

#include "Common/Md5.h"
#include "XvUpCommand/AgentCommand.h"
#include "XvUpCommand/AgentReplies.h"
#include "XvUpCommand/Knowledge/UploadPreparation.h"
#include "platform/image/ImageFile.h"
#include "platform/xml/NativeXml.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/PostFile.h"
#include "session/SessionContext.h"

using namespace Quillmead::Vostrel;

namespace {

std::string Position(int line, const char* method) {
    return std::string(__FILE__) + " Line " + std::to_string(line) + " " + method;
}

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtensionOf(const std::string& path) {
    const std::string name = FileNameOf(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

}  // namespace

SendFileToFileServer::SendFileToFileServer(const std::string& localPath, const std::string& companyId_,
                                           int sendKind_, const std::string& chatId_,
                                           const std::string& imageId, const std::string& chatMsgId_,
                                           const std::string& targetId_, const std::string& channelType_)
    : chatMsgId(chatMsgId_),
      targetId(targetId_),
      sendKind(sendKind_),
      channelType(channelType_),
      companyId(companyId_),
      chatId(chatId_) {
    cmd = 3037;
    file.localPath = localPath;
    file.imageId = imageId;
    file.name = FileNameOf(localPath);
    file.extension = ExtensionOf(localPath);
    subject = (sendKind == kSendCommonFile || sendKind == kSendWelcomePicture) ? "1" : "2";
    ReadFileSize();
}

void SendFileToFileServer::ReadFileSize() {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file.localPath, ec);
    if (ec) {
        LOG_ERROR("SendFileToFileServer::ReadFile", "cannot read " + file.localPath);
        return;
    }
    // 64-bit: files of 4 GB and more keep their size, so a size check never sees a wrapped value.
    file.size = static_cast<int64_t>(bytes);
}

ST_SEND_MEDIA_RECEIPT_PARAM SendFileToFileServer::MediaReceipt(int totype) const {
    ST_SEND_MEDIA_RECEIPT_PARAM receipt;
    receipt.vid = targetId;
    receipt.targetId = chatMsgId;
    receipt.mediaUrl = file.fileUrl;
    receipt.width = file.width;
    receipt.height = file.height;
    receipt.imageId = file.imageId;
    receipt.totype = totype;
    receipt.mid = chatId;
    receipt.thumbImageUrl = file.thumbUrl;
    return receipt;
}

int SendFileToFileServer::OperatorPictureChatKind() const {
    switch (sendKind) {
        case kSendOperatorPicture:
            return OpChatKind::OneOperator;
        case kSendAllOperatorsPicture:
            return OpChatKind::Everyone;
        case kSendSkillGroupPicture:
            return OpChatKind::SkillGroup;
        default:
            return -1;
    }
}

std::unique_ptr<SendFileToFileServer> SendFileToFileServer::MakeResendCopy() const {
    auto copy = std::make_unique<SendFileToFileServer>(file.localPath, companyId, sendKind, chatId,
                                                       file.imageId, chatMsgId, targetId, channelType);
    copy->file.digest = file.digest;
    copy->file.name = file.name;
    copy->file.extension = file.extension;
    return copy;
}

void SendFileToFileServer::PrepareImage(const std::string& displayName, bool firstPass) {
    PrepareUploadFile(*this, displayName, firstPass);
}

std::string SendFileToFileServer::GetRequestUrl() const {
    const std::string operatorId = SessionContext::GetInstance().GetCurrentOperatorId().value_or("");
    std::string url = Param("name", file.name) + Param("ext", file.extension) + Param("subject", subject) +
                      Param("companyId", companyId) + Param("md5", file.digest) +
                      Param("imageId", file.imageId) + Param("chatMsgId", chatMsgId) +
                      Param("OperatorId", operatorId);
    if (IsCompressibleImage(file.extension)) {
        int height = 0, width = 0;
        Quillmead::Image::GetImageFileSize(file.localPath, height, width);
        url += Param("height", std::to_string(height)) + Param("width", std::to_string(width));
    }
    return url;
}

void SendFileToFileServer::ReadAnswer(const std::string& answer) {
    if (answer == "-2") {
        success = "-2";
        tip.clear();
        return;
    }
    Quillmead::Xml::NativeXml doc;
    Quillmead::Xml::XmlNode receipt;
    if (!answer.empty() && doc.ReadFromString(answer) && doc.Root()) {
        receipt = doc.Root().Name() == "msg" ? doc.Root() : doc.Root().FindNode("msg");
    }
    if (!receipt) {
        if (!answer.empty())
            LOG_WARN("SendFileToFileServer::ReadAnswer", "unreadable answer: " + answer.substr(0, 200));
        success = "0";
        tip.clear();
        return;
    }
    file.width = receipt.ReadAttributeInteger("width", 0);
    file.height = receipt.ReadAttributeInteger("height", 0);
    file.fileUrl = receipt.ReadAttributeString("mediaUrl");
    file.thumbUrl = receipt.ReadAttributeString("thumbImageUrl");
    file.mediaTime = receipt.ReadAttributeString("mediaTime");
    file.fileType = receipt.ReadAttributeString("type");
    file.fileId = receipt.ReadAttributeString("fileId");
    success = receipt.ReadAttributeString("success");
    tip = receipt.ReadAttributeString("tip");
    if (file.fileUrl.empty() && success != "-2") {
        LOG_WARN("SendFileToFileServer::ReadAnswer", "receipt without a file address");
        success = "0";
    }
}

void SendFileToFileServer::Upload() {
    std::string answer;
    if (file.digest.empty() && !GetMd5HexOfFile(file.localPath, file.digest))
        LOG_ERROR("SendFileToFileServer::Upload", "cannot read " + file.localPath);
    try {
        // The post's own flag is not needed: a failed post answers "-2" or nothing.
        PostFile(this, file.localPath, answer, true);
    } catch (const std::exception& e) {
        LOG_ERROR("SendFileToFileServer::Upload", e.what());
        answer.clear();
    }
    ReadAnswer(answer);
}

void SendFileToFileServer::ToSend() {
    // One owner at a time: the task, then the callback or the event's receiver. A task or event
    // that is dropped (the program is stopping) frees the command with its holder.
    auto holder = std::make_shared<std::unique_ptr<SendFileToFileServer>>(this);
    dispatch_async_background(
        [holder] {
            std::unique_ptr<SendFileToFileServer> self = std::move(*holder);
            if (!self) return;
            self->Upload();
            if (self->OnUploadDone) {
                auto done = self->OnUploadDone;
                done(self.release());
                return;
            }
            ::Listener* listener = &AgentReplies::GetListener();
            auto handed = std::make_shared<std::unique_ptr<SendFileToFileServer>>(std::move(self));
            // The event's receiver takes the command over and hands it to the agent's completion
            // handler; a command nobody took goes with the event's payload, and one whose posted
            // call is dropped unrun with its holder.
            dispatch_main(
                [listener, handed] {
                    listener->OnSendFileToFileServerRst(
                        handed->release(), [](SendFileToFileServer* command) { delete command; });
                },
                Position(__LINE__, "task::DealResponse"), true);
        },
        Position(__LINE__, "SendFileToFileServer::ToSend"));
}
