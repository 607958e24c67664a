// The operator actions that move files: a local file pushed into a visitor's or an operator
// chat (uploaded first; the upload's completion sends the file message), frequently used files,
// recorded voice and the uploads of the edited canned content.

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "Common/EncodingUtil.h"
#include "Common/ParamString.h"
#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "XvUpCommand/Knowledge/DelFreUFile.h"
#include "XvUpCommand/Knowledge/SendFileToFileServer.h"
#include "XvUpCommand/Knowledge/UploadCannedUrl.h"
#include "XvUpCommand/Knowledge/UploadFAQ.h"
#include "XvUpCommand/Knowledge/UploadFavor.h"
#include "XvUpCommand/Knowledge/UploadPersonConfig.h"
#include "XvUpCommand/Knowledge/UploadPersonFAQ.h"
#include "XvUpCommand/Knowledge/UploadPreparation.h"
#include "agent/BusinessAgent.h"
#include "model/CommonFunc.h"
#include "model/OChatItems.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {

namespace {

constexpr int64_t kMegabyte = 1048576;

std::string FileText(const char* key, const char* def, const std::string& value) {
    return Quillmead::Util::ParamString::FillParams(AppLanguage::GetInstance()->GetText("String", key, def),
                                                    value);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Offers a file upload to the observer slot, prepares its file and sends it; the size of the
// prepared file.
int64_t SendFileUpload(BusinessAgent& agent, std::unique_ptr<SendFileToFileServer> command) {
    PrepareUploadFile(*command, "", true);
    const int64_t size = command->file.size;
    agent.ActionUploadFilesToFileServer(std::move(command));
    return size;
}

}  // namespace

bool BusinessAgent::CheckFileType(const std::string& path, std::string& extension) const {
    const size_t dot = path.rfind('.');
    extension =
        StringUtil::LowerCase(StringUtil::Trim(dot == std::string::npos ? path : path.substr(dot + 1)));
    if (AcceptFileSuffixes.empty()) return true;
    // Whole entries only: "do" must not pass a list holding "doc".
    for (const std::string& entry : StringUtil::Split(AcceptFileSuffixes, ','))
        if (!extension.empty() && StringUtil::SameText(StringUtil::Trim(entry), extension)) return true;
    return false;
}

void BusinessAgent::ActionPushFile(const std::string& path, int maxSizeMb, int mode) {
    static constexpr const char* kCat = "ActionPushFile";
    AgentTrace trace("BusinessAgent::ActionPushFile", __LINE__);
    if (mode == 1) {
        auto command =
            std::make_unique<SendFileToFileServer>(path, CompanyID, kSendCommonFile, "", "", "", "", "");
        PrepareUploadFile(*command, NameOf(path), true);
        ActionUploadFilesToFileServer(std::move(command));
        return;
    }
    if (mode != 0) return;
    Visitor* v = GetCurVisitor();
    if (!v || !v->currentChat) return;
    if (!PassAssistantGate(v)) return;
    const int kind = GetFileTypeByExt(path);
    const std::string imageId = kind == FileKind::Picture ? GenerateImImageName() : std::string();
    auto command = std::make_unique<SendFileToFileServer>(
        path, CompanyID, kSendFileToVisitor, v->currentChat->mid, imageId, "", v->id, v->channelType);
    command->chatMsgId = GenerateMessageID();
    std::string extension;
    if (!CheckFileType(path, extension)) {
        v->currentChat->AddTextItem(SystemItem(), FileText("10183", "您不能传送此类文件(0)", extension), "",
                                    "", "", "");
        LOG_WARN(kCat, "abnormal return:wrong file tpye:" + extension);
        return;
    }
    if (command->file.size > static_cast<int64_t>(maxSizeMb) * kMegabyte) {
        v->currentChat->AddTextItem(
            SystemItem(), FileText("10089", "您不能传送超过(0)M的文件。", std::to_string(maxSizeMb)), "", "",
            "", "");
        LOG_WARN(kCat, "abnormal return:beyond size");
        return;
    }
    const std::string id = command->chatMsgId;
    const int64_t size = SendFileUpload(*this, std::move(command));
    const SendInfo own = OwnItem(id);
    switch (kind) {
        case 1:
            v->currentChat->AddImageItem(own, "", imageId, "", "", "");
            break;
        case 2:
            v->currentChat->AddVoiceItem(own, "", "", 1, "", false, "");
            break;
        case 3:
            v->currentChat->AddVideoItem(own, "", "", "", "");
            break;
        default:
            v->currentChat->AddFileItem(own, "", path, static_cast<int>(size), 0, 0, "");
            break;
    }
}

void BusinessAgent::ActionPushFileToOperator(const OpChatID& target, const std::string& path) {
    static constexpr const char* kCat = "ActionPushFileToOperator";
    AgentTrace trace("BusinessAgent::ActionPushFileToOperator", __LINE__);
    OChatItems* chat = GetOpChatItems(target);
    std::string extension;
    if (!CheckFileType(path, extension)) {
        chat->AddTextItem(SystemItem(), FileText("10183", "您不能传送此类文件(0)", extension), "", "", "");
        LOG_WARN(kCat, "abnormal return:wrong file tpye:" + extension);
        return;
    }
    const int purpose = target.kind == OpChatKind::OneOperator  ? kSendFileToOperator
                        : target.kind == OpChatKind::SkillGroup ? kSendFileToSkillGroup
                                                                : kSendFileToAllOperators;
    const int kind = GetFileTypeByExt(path);
    const std::string imageId = kind == FileKind::Picture ? GenerateImImageName() : std::string();
    auto command =
        std::make_unique<SendFileToFileServer>(path, CompanyID, purpose, "", imageId, "", target.id, "");
    command->chatMsgId = GenerateMessageID();
    if (command->file.size > static_cast<int64_t>(MaxSendFileLength) * kMegabyte) {
        chat->AddTextItem(SystemItem(),
                          FileText("10089", "您不能传送超过(0)M的文件。", std::to_string(MaxSendFileLength)),
                          "", "", "");
        return;
    }
    const std::string id = command->chatMsgId;
    const int64_t size = SendFileUpload(*this, std::move(command));
    if (kind == FileKind::Picture)
        chat->AddImageItem(OwnItem(id), "", "", "0", imageId);
    else
        chat->AddFileItem(OwnItem(id), "", NameOf(path), static_cast<int>(size), 0, 0);
}

void BusinessAgent::ActionUploadFilesToFileServer(const std::string& path, int purpose,
                                                  const std::string& chatId, const std::string& imageId,
                                                  const std::string& chatMsgId, const std::string& vid,
                                                  const std::string& channelType) {
    auto command = std::make_unique<SendFileToFileServer>(path, CompanyID, purpose, chatId, imageId,
                                                          chatMsgId, vid, channelType);
    PrepareUploadFile(*command, "", true);
    ActionUploadFilesToFileServer(std::move(command));
}

void BusinessAgent::ActionSendFreUFile(const FileInfo& file, const std::string& vid,
                                       const std::string& channelType) {
    AgentTrace trace("BusinessAgent::ActionSendFreUFile", __LINE__);
    Visitor* v = GetVisitorByID(vid);
    if (!v || !v->currentChat || !PassAssistantGate(v)) return;
    const std::string id = GenerateMessageID();
    ActionSendFileToVisitor(file, vid, channelType, id, v->currentChat->mid);
    const SendInfo own = OwnItem(id);
    if (file.fileType == "1")
        v->currentChat->AddImageItem(own, "", file.imageId, "", "", "");
    else if (file.fileType == "2")
        v->currentChat->AddVoiceItem(own, "", "", 1, "", false, "");
    else if (file.fileType == "3")
        v->currentChat->AddVideoItem(own, "", "", "", "");
    else
        v->currentChat->AddFileItem(own, "", file.name, static_cast<int>(file.size), 0, 0, "");
}

void BusinessAgent::ActionDelFreUFile(const std::string& fileId) {
    AgentTrace trace("BusinessAgent::ActionDelFreUFile", __LINE__);
    auto command = std::make_unique<DelFreUFile>();
    command->content = EncodeHelper::URLEncode(fileId);
    SendUpCommand(std::move(command));
}

void BusinessAgent::ActionPushVoiceChat(const std::string& path) {
    static constexpr const char* kCat = "ActionPushVoiceChat";
    AgentTrace trace("BusinessAgent::ActionPushVoiceChat", __LINE__);
    Visitor* v = GetCurVisitor();
    if (!v || !v->currentChat) {
        LOG_WARN(kCat, "abnormal return:visitor or chats is null");
        return;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        LOG_WARN(kCat, "abnormal return:fs is null");
        return;
    }
    ActionSendVoiceMsgToIm(v, "1", "", std::to_string(size), path);
}

void BusinessAgent::ActionUploadFAQ(const std::string& xml, const std::string& faqType,
                                    const std::string& skillId, int skillType) {
    AgentTrace trace("BusinessAgent::ActionUploadFAQ", __LINE__);
    SendUpCommand(std::make_unique<UploadFAQ>(xml, faqType, skillId, skillType));
}

void BusinessAgent::ActionUploadPersonFAQ(const std::string& xml) {
    AgentTrace trace("BusinessAgent::ActionUploadPersonFAQ", __LINE__);
    SendUpCommand(std::make_unique<UploadPersonFAQ>(xml));
}

void BusinessAgent::ActionUploadPersonConfig(const std::string& path, bool welcomeOn,
                                             const std::string& welcome, bool replyOn,
                                             const std::string& replies, const std::string& replyDelay,
                                             const std::string& replyCount, bool evaluateSilent) {
    AgentTrace trace("BusinessAgent::ActionUploadPersonConfig", __LINE__);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    SendUpCommand(std::make_unique<UploadPersonConfig>(
        std::to_string(GetServerTimestamp()), path, LoginOperator ? LoginOperator->id : std::string(),
        welcomeOn, welcome, replyOn, replies, replyDelay, replyCount, evaluateSilent));
}

void BusinessAgent::ActionUploadCannedUrl(const std::string& xml) {
    AgentTrace trace("BusinessAgent::ActionUploadCannedUrl", __LINE__);
    SendUpCommand(std::make_unique<UploadCannedUrl>(xml));
}

void BusinessAgent::ActionUploadFavor(const std::string& xml) {
    AgentTrace trace("BusinessAgent::ActionUploadFavor", __LINE__);
    SendUpCommand(std::make_unique<UploadFavor>(xml));
}

}  // namespace Quillmead::Vostrel
